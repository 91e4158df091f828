/*
 * Drives the whole program from outside, as a user would, and checks what the user sees. The
 * program object is started, then worked through navigator codes given to DoNavAction, menu and
 * toolbar actions, and keys. The checks cover its windows, menus, message boxes, profile entries
 * and the files on a temporary C: drive. ProgramTest holds that drive and the helpers that write
 * the sample part B12 and the sample mult kMultM1. The scripted message service (messages) answers
 * each box with a queued button and records its text. DocumentWindowTest adds the seven kinds of
 * document window and their profile keys, so one test can open a window of every kind and check
 * sizes, places and Save commands.
 */
#include "shell/ui/VarnexProgram.h"
#include "shell/ui/MainFrame.h"
#include "model/CommandIds.h"
#include "shell/ui/ChildFrame.h"
#include "shell/ui/DimensionControl.h"
#include "shell/ui/FrameAccelerators.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/SplashWnd.h"
#include "machmult/MachineDoc.h"
#include "model/ShapeDoc.h"
#include "model/ToolDoc.h"
#include "machmult/IMultDoc.h"
#include "machmult/ui/HandMultView.h"
#include "machmult/ui/HmultSplitterFrame.h"
#include "machmult/ui/MachineView.h"
#include "model/ui/ShapeView.h"
#include "model/ui/ToolView.h"
#include "machmult/ui/ModalRunner.h"
#include "machmult/ui/MultView.h"
#include "machmult/ui/PartListView.h"
#include "machmult/PartDragPayload.h"
#include "partprog/IPartDoc.h"
#include "partprog/PartDoc.h"
#include "partprog/ui/FaceView.h"
#include "partprog/ui/PartView.h"
#include "partprog/ui/PatternView.h"
#include "partprog/ui/RadioGroup.h"
#include "partprog/ui/SplitterFrame.h"
#include "partprog/ui/TabView.h"
#include "partprog/FaceTool.h"
#include "fw/core/Archive.h"
#include "shell/VarnexStrings.h"
#include "tests/fw/TempDrives.h"
#include "tests/machmult/MultTestSupport.h"
#include "tests/shell/QtFixture.h"
#include "tests/shell/TestDocument.h"
#include "tests/support/MenuKeys.h"
#include "tests/support/TempHome.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QSplitter>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QDropEvent>
#include <QTest>
#include <QDockWidget>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QToolBar>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <set>

namespace {

using Calls = std::vector<std::string>;

// Each test gets its own fixture, so the drives member and the answers queued in the scripted
// message service belong to one test only. The profile written through Profile() stays for the
// whole test: programs built one after another in a loop read what the earlier ones wrote.
class ProgramTest : public test::QtFixture {
protected:
    // The program's "C:\..." paths resolve under drives.C(). The helpers write files there and
    // then open them by their C: names, and the tests read them back with TempDrives::Get to see
    // whether a save reached the disk.
    TempDrives drives;

    // The faces find their default tool file, and Choose Tool answers Cancel while it lives; the
    // chooser before it comes back after.
    struct NoToolChooser {
        // The member initializer of before runs ahead of this body, so the Cancel chooser is
        // already in place when the tool file is saved. The file holds a tool of size 0.8125
        // (13/16) of type "RD", stored under the path GetToolFilePath gives for "13_16RD". The
        // tests declare the object before they build the program, so it outlives the program and
        // restores the chooser only after every face is gone.
        NoToolChooser()
        {
            CToolDoc tool;
            tool.SetToolData(0.8125, 0, "RD", 0, 0);
            EXPECT_TRUE(tool.OnSaveDocument(CToolDoc::GetToolFilePath("13_16RD")));
        }
        // SetToolChooser returns the chooser it replaces. Putting that one back keeps a chooser
        // set by one test from reaching the next.
        ~NoToolChooser() { CFaceView::SetToolChooser(before); }
        // It is declared after the constructor but initialised before the constructor body runs.
        // Any chooser a test installs later and puts back still leaves this Cancel chooser in
        // place until the destructor.
        CFaceView::ToolChooser before = CFaceView::SetToolChooser([](QWidget*) { return std::string(); });
    };

    // A program whose shape template has the test document and view.
    static VarnexProgram::Options Options()
    {
        // Only the shape template is replaced: its documents become test::TextDoc and its windows
        // hold a test::TextView. Every other template keeps what a default Options gives, which in
        // these tests makes those documents answer "cannot be opened yet".
        VarnexProgram::Options options;
        // The factory ignores the MultDocServices it is given and makes a plain text document for
        // each new or opened shape.
        options.documents[TemplateId::shape] = [](MultDocServices&) { return std::make_unique<test::TextDoc>(); };
        // The braced list gives one view factory, so each shape window holds exactly one TextView.
        // The tests type into it with setText and read it back with text().
        options.frames[TemplateId::shape] = {[](fw::Document&) { return new test::TextView; }};
        return options;
    }

    // The list comes in creation order, so index 0 is the first window opened and back() the last.
    // It needs a main frame, so it cannot be used on a program started with /Embedding, whose
    // MainFrame() is null.
    static QList<QMdiSubWindow*> Windows(VarnexProgram& program) { return program.MainFrame()->MdiArea().subWindowList(); }
    // A new part (made in the group given, or by File > New) saved as B14 is titled "B14.prt".
    void ExpectNewPartTitledAfterSave(const char* group);

    // Part B12 (2 off, W 12X26) saved as "C:\Kestrom\Jobs\NONE\NONE\B12.prt".
    // Mult kMultM1 of that quantity on a W 12X26 stock and machine PUNCH1.
    static constexpr const char* kMultM1 = "C:\\Kestrom\\Jobs\\J1\\G1\\M 1.mlt";
    // Writes the W 12X26 shape file and the PUNCH1 machine file that the mult refers to, then
    // saves a mult built from the sample record with the quantity given. The mult is saved to the
    // path BuildMultPath derives from its record. The mult-window tests check that this path
    // equals kMultM1. If it did not, opening kMultM1 would find no file.
    void SaveMultM1(std::uint32_t quantity) const
    {
        // The shape type is "W " with its trailing space. The shape file's name is that type
        // followed by the size, "W 12X26.shp", which is the name the mult and part records look
        // up.
        const multtest::Bytes shape = multtest::ShapeFile("W ", "12X26", modeltest::k12, modeltest::k4, 0);
        const multtest::Bytes machine = multtest::MachineFile("PUNCH1", 3);
        TempDrives::Put(drives.C() / "Kestrom/Shapes/W 12X26.shp", std::string(shape.begin(), shape.end()));
        TempDrives::Put(drives.C() / "Kestrom/Machines/PUNCH1.mch", std::string(machine.begin(), machine.end()));
        // The quantity argument is the only field changed from the sample record. Callers pass 1
        // or 2 and compare nothing else of the record.
        CMultDoc saved;
        MultRecord data = multtest::SampleMultRecord("PUNCH1");
        data.quantity = quantity;
        ASSERT_TRUE(saved.SetMultData(data));
        std::filesystem::remove(drives.C() / "Kestrom/Jobs/J1/G1/M 1.mlt");   // made anew each time
        // ASSERT_TRUE here ends only this helper on failure. The calling test goes on, and its
        // later checks on the mult window fail in its place.
        ASSERT_TRUE(saved.OnSaveDocument(saved.BuildMultPath()));
    }

    // Part B12 saved and opened as a pattern file: the one part programming window, or null.
    CChildFrame* OpenB12Pattern(VarnexProgram& program) const
    {
        // Writes B12.prt with its shape, then copies its bytes unchanged to B12.pat. The same part
        // content is then opened through the template picked by the ".pat" extension rather than
        // the part template.
        SaveB12();
        const std::filesystem::path folder = drives.C() / "Kestrom/Jobs/NONE/NONE";
        TempDrives::Put(folder / "B12.pat", TempDrives::Get(folder / "B12.prt"));
        // Opening goes through the document manager, as a file opened by name does, not through a
        // navigator code.
        program.Documents().OpenFile("C:\\Kestrom\\Jobs\\NONE\\NONE\\B12.pat");
        const QList<QMdiSubWindow*> windows = Windows(program);
        // The window is returned only when exactly one sub-window exists. An extra window, for
        // example a Part Information window opened beside it, makes the caller's ASSERT_NE fail
        // rather than return the wrong frame.
        return windows.size() == 1 ? dynamic_cast<CChildFrame*>(windows[0]) : nullptr;
    }

    // The shape is written from a CShapeDoc serialized through fw::Archive, so the part's shape
    // lookup reads the same bytes a shape document would save. The part is then saved with no path
    // given.
    void SaveB12() const
    {
        CShapeDoc shape;
        // "W " keeps its trailing space. It must match the part record's shapeDesctp below, or the
        // part would name a shape file that is not there.
        shape.SetShapeData("W ", "12X26", 12, 0.5, 4, 1, 2, 26, "W12 X 26", shapeBeam, 1);
        fw::Archive ar;
        shape.Serialize(ar);
        const std::vector<std::uint8_t> bytes = ar.TakeBytes();
        TempDrives::Put(drives.C() / "Kestrom/Shapes/W 12X26.shp", std::string(bytes.begin(), bytes.end()));
        CPartDoc part;
        // Only the mark, quantity and shape fields are set; no job or group is given. The save
        // then places the file in Jobs\NONE\NONE, named after the mark, as the removal line and
        // the paths the tests open show.
        PartRecord record;
        record.mark = "B12";
        record.quantity = 2;
        record.shapeDesctp = "W ";
        record.shapeDesc = "12X26";
        // SetPartRecord can refuse the record. The ASSERT stops the helper before a save of a part
        // that was never filled.
        ASSERT_TRUE(part.SetPartRecord(record));
        std::filesystem::remove(drives.C() / "Kestrom/Jobs/NONE/NONE/B12.prt");   // made anew each time
        ASSERT_TRUE(part.OnFileSave());
    }
};

// View > <command> is offered for the active window that has the toolbar and shows or hides it.
void ExpectViewTogglesToolBar(VarnexProgram& program, QWidget& window, const char* command, const char* title)
{
    // The toolbar is found by its object name, which the window sets to the same text as its
    // title, such as "Hand Mult Tools".
    auto* bar = window.findChild<QToolBar*>(QString::fromLatin1(title));
    ASSERT_NE(bar, nullptr);
    QMenu* view = nullptr;
    // The View menu is found by its "&View" text. If several match, the loop keeps the last one.
    for (QAction* menu : program.MainFrame()->menuBar()->actions())
        if (menu->text() == "&View")
            view = menu->menu();
    ASSERT_NE(view, nullptr);
    // Command looks the action up in the main frame by its command id string. The toggle is the
    // main window's own action, so the check also covers its link to the active child window.
    QAction* toggle = program.MainFrame()->Command(command);
    ASSERT_NE(toggle, nullptr);
    // Emitting aboutToShow runs the menu's update handlers without popping the menu up, so the
    // action's enabled and checked state is brought in line with the active window's toolbar
    // before it is read.
    emit view->aboutToShow();
    ASSERT_TRUE(toggle->isEnabled());
    EXPECT_TRUE(toggle->isChecked());
    // After each trigger the bar's isHidden is checked directly. The menu is refreshed again
    // before the check mark is read, because the mark only follows the bar when the menu updates.
    toggle->trigger();
    EXPECT_TRUE(bar->isHidden());
    emit view->aboutToShow();
    EXPECT_FALSE(toggle->isChecked());
    toggle->trigger();
    EXPECT_FALSE(bar->isHidden());
}

// With no arguments Start shows the main frame. With no window placement in the fresh profile, the
// frame comes up maximized. The five top-level menus are File, View, Machine, Window and Help, as
// the merged-menu test lists them.
TEST_F(ProgramTest, StartsWithItsMainWindowMenusToolbarNavigatorAndTemplatesInOrder)
{
    VarnexProgram program(Options());
    ASSERT_TRUE(program.Start({}));
    CMainFrame* frame = program.MainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->isMaximized());   // no placement stored yet
    EXPECT_EQ(frame->menuBar()->actions().size(), 5);
    EXPECT_FALSE(frame->ToolBar().actions().isEmpty());
    // The navigator is a dock widget on the left side of the main window.
    EXPECT_EQ(frame->dockWidgetArea(&frame->NavigatorBar()), Qt::LeftDockWidgetArea);

    // Each entry joins a template's document name and filter extension, so the list shows both the
    // order of registration and the duplicates: four "Pattern.pat" and three "Mult.mlt" templates.
    std::vector<std::string> names;
    for (const auto& t : program.Documents().Manager().GetTemplates())
        names.push_back(t->GetDocString(fw::DocTemplate::docName) + t->GetFilterExtension());
    EXPECT_EQ(names, (std::vector<std::string>{"Part.prt", "Pattern.pat", "Pattern.pat", "Pattern.pat", "Mult.mlt",
                                               "Mult.mlt", "Mult.mlt", "Shape.shp", "Tool.tl", "Machine.mch",
                                               "Pattern.pat"}));
    // A path ending in an upper-case ".MLT" still finds the template registered as
    // TemplateId::mult, not one of the other two with the same name and extension, so matching by
    // extension ignores case.
    EXPECT_EQ(program.Documents().Manager().FindTemplate("C:\\J\\M 1.MLT"),
              &program.Documents().Template(TemplateId::mult));
}

TEST_F(ProgramTest, EmbeddingStartsWithoutAWindow)
{
    // The count taken before the loop lets the check below show that neither flag leaves any
    // top-level widget behind, hidden ones included.
    const auto before = QApplication::topLevelWidgets().size();
    for (const char* flag : {"/Embedding", "/Automation"}) {
        // A new program is built and destroyed on each pass, so the second flag starts from the
        // same state as the first.
        VarnexProgram program(Options());
        ASSERT_TRUE(program.Start({flag}));
        EXPECT_EQ(program.MainFrame(), nullptr);
        EXPECT_FALSE(program.App().HasMainWindow());
        EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
    }
}

TEST_F(ProgramTest, ItemsWithoutTheirDocumentsSayTheyCannotBeOpenedYet)
{
    // Start's result is not checked here. The earlier test covers it, and every case below needs
    // only App() and the message service.
    VarnexProgram program(Options());
    program.Start({});
    struct Case {
        int code;
        const char* path;
        const char* text;
    };
    // Each case is a navigator code, the path it carries (null where none) and the single message
    // it must show. Under the Options program only the shape template is real, so part, mult, tool
    // and machine items answer that they cannot be opened yet.
    const Case cases[] = {
        {0x11, "C:\\Kestrom\\Jobs\\J1\\G1\\NULL", "Part documents cannot be opened yet."},
        {0x12, nullptr, "Mult documents cannot be opened yet."},
        {0x14, nullptr, "Tool documents cannot be opened yet."},
        {0x15, nullptr, "Machine documents cannot be opened yet."},
        {0x21, "C:\\Kestrom\\Jobs\\J1\\G1\\B12.prt", "Part documents cannot be opened yet."},
        {0x22, kMultM1, "Mult documents cannot be opened yet."},
        {0x51, "C:\\J\\G\\B12.prt|",
         "The part file C:\\J\\G\\B12.prt could not be read; no further opposite-hand parts are made."},
        {0x21, "C:\\J\\G\\B12.txt", "ERROR: Invalid File -- On File C:\\J\\G\\B12.txt"},
    };
    for (const Case& c : cases) {
        // One OK is queued per case, so each box is answered and no answer carries over to the
        // next case.
        messages->Answer(fw::IDOK);
        program.App().DoNavAction(c.code, c.path);
        ASSERT_FALSE(messages->Shown().empty());
        // On a failure the code is printed in hex, the form the cases are written in.
        EXPECT_EQ(messages->Shown().back().text, c.text) << std::hex << c.code;
    }
    // One message per case in all: no code shows a second box after its first.
    EXPECT_EQ(messages->Shown().size(), std::size(cases));
    // Nothing that failed to open leaves a window or a document in any template.
    EXPECT_TRUE(Windows(program).isEmpty());
    for (const auto& t : program.Documents().Manager().GetTemplates())
        EXPECT_TRUE(t->GetDocuments().empty());
}

TEST_F(ProgramTest, ReportCodesOpenOneReportWindowAndPrintCodesPrint)
{
    VarnexProgram program(Options());
    program.Start({});
    // Both codes are given the Jobs folder. Only one report window is current afterwards, so the
    // second code does not add a second report.
    program.App().DoNavAction(0xB0, "C:\\Kestrom\\Jobs");
    program.App().DoNavAction(0xC0, "C:\\Kestrom\\Jobs");
    // Flushing deferred deletes removes any window the second code replaced, so Current() is read
    // once only live windows remain.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(program.Reports().Current());
    EXPECT_EQ(program.Reports().Current()->View().Kind(), ReportKind::parts);

    // The process id in the name keeps runs that happen at the same time from writing one PDF.
    const QString pdf = QDir::temp().filePath(QStringLiteral("varnex-program-print-%1.pdf").arg(QCoreApplication::applicationPid()));
    // Printing goes to this PDF file instead of a printer, so a file on disk shows that a print
    // took place.
    program.Printers().SetPdfOutput(pdf);
    std::vector<int> asked;
    // The part dialog records its detailsAvailable value, asks for a cover page and returns true
    // to go on. The mult dialog records 2 and returns false, which cancels that print.
    program.Printing().SetDialogs([&](PartPrintOptions& o) { asked.push_back(o.detailsAvailable); o.coverPage = 1; return true; },
                                  [&](MultPrintOptions&) { asked.push_back(2); return false; });
    messages->Answer(fw::IDOK);
    // One OK is queued for the single message the part print shows. That message names the part
    // file, as checked below.
    program.App().DoNavAction(0x41, "C:\\J\\G\\B12.prt|");
    program.App().DoNavAction(0x32, "C:\\J\\G\\M 1.mlt|");   // options cancelled: nothing printed
    // {1, 2}: the part dialog ran once and was offered details (1), then the mult dialog ran once.
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_NE(messages->Shown()[0].text.find("C:\\J\\G\\B12.prt"), std::string::npos);
    // The PDF exists, so the part print produced output even though the mult print was cancelled.
    EXPECT_TRUE(QFile::exists(pdf));
    QFile::remove(pdf);
}

TEST_F(ProgramTest, ShapeDocumentsOpenEditAndSaveInTheirOwnWindows)
{
    VarnexProgram program(Options());
    program.Start({});
    CVarnexApp& app = program.App();

    // The new document gets the default title "Shape1". "[*]" is Qt's marker for the modified
    // state in a window title.
    app.DoNavAction(0x13, nullptr);   // a new shape
    ASSERT_EQ(Windows(program).size(), 1);
    auto* frame = dynamic_cast<CChildFrame*>(Windows(program)[0]);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), "Shape1[*]");
    auto* view = dynamic_cast<test::TextView*>(frame->View());
    ASSERT_NE(view, nullptr);
    view->setText("W 12X26");
    // setText alone does not emit textEdited, so the signal is emitted by hand. That is what a
    // user's typing would send, and it is how the view marks its document modified.
    emit view->textEdited("W 12X26");
    fw::Document* document = frame->Document();
    ASSERT_TRUE(document->IsModified());
    // The Shapes folder is made first, so the save is given a folder that exists.
    std::filesystem::create_directories(drives.C() / "Kestrom" / "Shapes");
    ASSERT_TRUE(document->DoSave("C:\\Kestrom\\Shapes\\W 12X26.shp"));
    // The file holds exactly the bytes the test document writes for that text, 8 bytes in all.
    EXPECT_EQ(TempDrives::Get(drives.C() / "Kestrom" / "Shapes" / "W 12X26.shp"), std::string("\x07W 12X26", 8));

    // Closing the saved document's window asks nothing and closes the document.
    frame->close();
    // close() only schedules the sub-window's deletion. The flush makes it leave the MDI list
    // before the list is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Windows(program).isEmpty());
    EXPECT_TRUE(program.Documents().Template(TemplateId::shape).GetDocuments().empty());

    // Opened again from its file, once: a second open brings the same window forward.
    app.DoNavAction(0x23, "C:\\Kestrom\\Shapes\\W 12X26.shp");
    app.DoNavAction(0x83, "c:\\kestrom\\shapes\\w 12x26.shp");
    ASSERT_EQ(Windows(program).size(), 1);
    EXPECT_EQ(dynamic_cast<test::TextView*>(dynamic_cast<CChildFrame*>(Windows(program)[0])->View())->text(), "W 12X26");
    // The recent-file list keeps the path as first spelled, not the lower-case form of the second
    // request.
    EXPECT_EQ(program.Documents().Manager().GetRecentFiles().front(), "C:\\Kestrom\\Shapes\\W 12X26.shp");
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(ProgramTest, CreateFromAShapeFileGivesAnUntitledCopy)
{
    // The shape file is written before the program starts. A create-from given this path reads it
    // as the copy's template.
    TempDrives::Put(drives.C() / "Kestrom" / "Shapes" / "W 8X10.shp", std::string("\x06W 8X10", 7));
    VarnexProgram program(Options());
    program.Start({});
    // Code 0x13 with a path makes a new document filled from that file, not an open of the file.
    program.App().DoNavAction(0x13, "C:\\Kestrom\\Shapes\\W 8X10.shp");
    ASSERT_EQ(Windows(program).size(), 1);
    auto* copy = static_cast<test::TextDoc*>(dynamic_cast<CChildFrame*>(Windows(program)[0])->Document());
    // An empty path name and the "new" state make the copy untitled. Its title still shows the
    // file it came from.
    EXPECT_EQ(copy->GetPathName(), "");
    EXPECT_EQ(copy->GetTitle(), "W 8X10.shp");
    EXPECT_EQ(copy->text, "W 8X10");
    EXPECT_EQ(copy->GetDocumentState(), CSmartDoc::stateNew);
    EXPECT_FALSE(copy->IsSaveAllowed());   // until a key field names another file

    // Saving the copy over its original is refused.
    messages->Answer(fw::IDOK);
    // The refusal is the document's own check, shown through the message box and answered by the
    // queued OK. The file keeps its original bytes, as the next checks show.
    EXPECT_FALSE(copy->OnSaveDocument("C:\\Kestrom\\Shapes\\W 8X10.shp"));
    EXPECT_EQ(messages->Shown().back().text, LoadVarnexString(CSmartDoc::IDS_SAVE_ON_TOP_OF_OLD));
    EXPECT_EQ(TempDrives::Get(drives.C() / "Kestrom" / "Shapes" / "W 8X10.shp"), std::string("\x06W 8X10", 7));
}

TEST_F(ProgramTest, ClosingAModifiedDocumentsLastWindowAsksToSave)
{
    VarnexProgram program(Options());
    program.Start({});
    program.App().DoNavAction(0x13, nullptr);
    auto* frame = dynamic_cast<CChildFrame*>(Windows(program)[0]);
    // The flag is set directly. Only the modified state matters to the close question, not any
    // typed text.
    frame->Document()->SetModifiedFlag();

    messages->Answer(fw::IDCANCEL);
    // close() returns false when the close is refused. With Cancel the window stays and its
    // document stays in the template.
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(messages->Shown().back().text, "Save changes to Shape1?");
    EXPECT_EQ(program.Documents().Template(TemplateId::shape).GetDocuments().size(), 1u);

    // No closes the window without saving. As it was the document's last window, the document
    // leaves the template too.
    messages->Answer(fw::IDNO);
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(program.Documents().Template(TemplateId::shape).GetDocuments().empty());
}

TEST_F(ProgramTest, RecentFilesComeFromAndGoToTheProfile)
{
    // The entry is written before the program starts, so Start must read the list from the
    // profile.
    Profile().WriteProfileString("Recent File List", "File1", "C:\\S\\A.shp");
    {
        // The program lives only inside this block. Its destruction is what writes the list back,
        // as the checks after the block show.
        VarnexProgram program(Options());
        program.Start({});
        EXPECT_EQ(program.Documents().Manager().GetRecentFiles().size(), 1u);
        // The newest entry goes to the front of the list.
        program.Documents().Manager().AddToRecentFileList("C:\\S\\B.shp");

        // The File menu lists them, most recent first, before Exit.
        QMenu* file = program.MainFrame()->menuBar()->actions().front()->menu();
        // Emitting aboutToShow rebuilds the File menu's recent-file entries without opening the
        // menu.
        emit file->aboutToShow();
        QStringList texts;
        for (QAction* action : file->actions())
            texts << action->text();
        const auto exit = texts.indexOf("E&xit");
        ASSERT_GE(exit, 3);
        // The three entries just above Exit are the files, newest first with "&1" and "&2"
        // prefixes, then the separator, whose text is empty. For example, with Exit at index 5,
        // mid(2, 3) takes indexes 2, 3 and 4.
        EXPECT_EQ(texts.mid(exit - 3, 3), (QStringList{"&1 C:\\S\\B.shp", "&2 C:\\S\\A.shp", ""}));

        // Opening the menu again lists the same, with one separator above the files.
        const auto separators = [file] {
            // Only visible separators count. A hidden separator kept in the menu does not show, so
            // it does not count against the rebuild.
            const QList<QAction*> actions = file->actions();
            return std::count_if(actions.begin(), actions.end(),
                                 [](QAction* a) { return a->isSeparator() && a->isVisible(); });
        };
        const auto before = separators();
        emit file->aboutToShow();
        emit file->aboutToShow();
        // Two more rebuilds leave the separator count unchanged, so each rebuild replaces its
        // entries instead of adding to them.
        EXPECT_EQ(separators(), before);
    }
    // After the program is gone the profile holds both files, newest as File1, in the order the
    // menu showed.
    EXPECT_EQ(Profile().GetProfileString("Recent File List", "File1"), "C:\\S\\B.shp");
    EXPECT_EQ(Profile().GetProfileString("Recent File List", "File2"), "C:\\S\\A.shp");
}

// The list shows each '&' of a path as itself (doubled in the entry's text) and opens the path.
TEST_F(ProgramTest, ARecentFileThatIsNotThereLeavesTheListWhenItsOpenFails)
{
    // The file exists but holds one byte that is not a shape. Its open fails in a way other than a
    // missing file.
    TempDrives::Put(drives.C() / "Kestrom/Shapes/BAD.shp", "x");   // there, but no shape
    const std::string gone = "C:\\Kestrom\\R&D\\GONE.shp", bad = "C:\\Kestrom\\Shapes\\BAD.shp";
    Profile().WriteProfileString("Recent File List", "File1", gone);
    Profile().WriteProfileString("Recent File List", "File2", bad);
    // The standard program, with the real templates, is used from here on, and this is called
    // before each one is built.
    InstallDimensionControl();
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    QMenu* file = program.MainFrame()->menuBar()->actions().front()->menu();
    // The menu is rebuilt before each search, because the first failed open changes the list.
    for (const std::string& path : {gone, bad}) {
        emit file->aboutToShow();
        messages->Answer(fw::IDOK);
        QAction* entry = nullptr;
        for (QAction* action : file->actions())
            if (action->text().endsWith(QString::fromStdString(" " + path).replace("&", "&&")))
                entry = action;
        ASSERT_NE(entry, nullptr) << path;
        // Triggering the entry opens the path as the File menu would. The queued OK answers the
        // one error box the open shows.
        entry->trigger();
    }
    ASSERT_EQ(messages->Shown().size(), 2u);
    // The first message names the path that is not there, in the manager's file-not-found form.
    EXPECT_EQ(messages->Shown()[0].text, "ERROR: File Not Found -- On File " + gone);
    // Only the missing file leaves the list. The file that exists but could not be read stays in
    // it.
    EXPECT_EQ(program.Documents().Manager().GetRecentFiles(), std::deque<std::string>{bad});
    EXPECT_TRUE(Windows(program).isEmpty());
}

TEST_F(ProgramTest, ShapeToolAndMachineWindowsOfThisBuild)
{
    InstallDimensionControl();
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    CVarnexApp& app = program.App();
    struct Case {
        int code;
        unsigned toolBar;
        QStringList commands;
    };
    // Each case is the navigator code for a new document, the number in its toolbar's object name
    // and the toolbar's texts in order. An empty text is a separator.
    const Case cases[] = {
        {0x13, 246, {"&Save", "Save/&New"}},
        {0x14, 247, {"&Save", "Save/&New"}},
        {0x15, 248, {"&Save", "Save/New", "", "&Specifics"}},
    };
    for (const Case& c : cases) {
        // The new document's window becomes the active sub-window, which is how its frame is
        // found.
        app.DoNavAction(c.code, nullptr);
        auto* frame = dynamic_cast<CChildFrame*>(program.MainFrame()->MdiArea().activeSubWindow());
        ASSERT_NE(frame, nullptr) << c.code;
        auto* toolBar = frame->findChild<QToolBar*>(QStringLiteral("ToolBar%1").arg(c.toolBar));
        ASSERT_NE(toolBar, nullptr) << c.code;
        QStringList commands;
        for (QAction* action : toolBar->actions())
            commands << action->text();
        EXPECT_EQ(commands, c.commands);
        // Each of these documents has a single view in its one window.
        EXPECT_EQ(frame->Document()->GetViews().size(), 1u);
    }
    // The windows are in creation order, so 0, 1 and 2 are the shape, tool and machine documents
    // opened by the three cases.
    EXPECT_NE(dynamic_cast<CShapeDoc*>(dynamic_cast<CChildFrame*>(Windows(program)[0])->Document()), nullptr);
    EXPECT_NE(dynamic_cast<CToolDoc*>(dynamic_cast<CChildFrame*>(Windows(program)[1])->Document()), nullptr);
    EXPECT_NE(dynamic_cast<CMachineDoc*>(dynamic_cast<CChildFrame*>(Windows(program)[2])->Document()), nullptr);
    // Starting the standard program registers the shape document's automation class.
    EXPECT_TRUE(fw::ClassRegistry::Instance().IsRegistered("Varnex.ShapeDoc"));
    EXPECT_TRUE(messages->Shown().empty());
}

// By the names the README gives and the session bus serves.
TEST_F(ProgramTest, PartMultAndShapeAutomationObjectsComeFromTheRegistry)
{
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    // Started as an automation server, with no main window. The automation objects are still
    // reachable through the registry.
    ASSERT_TRUE(program.Start({"/Embedding"}));
    // Both the readable name and the class id create the same kind of object.
    for (const char* name : {"Varnex.PartDoc", IPartDoc::kClassId}) {
        std::unique_ptr<IPartDoc> part = fw::ClassRegistry::Instance().CreateAs<IPartDoc>(name);
        ASSERT_NE(part, nullptr) << name;
        EXPECT_EQ(part->RefPlane(1, 2, 0, 0, "+", "-", "B"), fw::S_OK);
        // A part with no shape cannot be saved, so SavePart fails while RefPlane on the same
        // object succeeds.
        EXPECT_EQ(part->SavePart(), fw::E_UNEXPECTED);   // no shape yet
    }
    for (const char* name : {"CMultPart", "CZoneTool", "CPartToolVC", "CStencilPattern", "CTubeMultShape"})
        EXPECT_NE(fw::RuntimeClass::FromName(name), nullptr) << name;
    for (const char* name : {"Varnex.MultDoc", IMultDoc::kClassId}) {
        std::unique_ptr<IMultDoc> mult = fw::ClassRegistry::Instance().CreateAs<IMultDoc>(name);
        ASSERT_NE(mult, nullptr) << name;
        // The checks compare only against the values these calls return; each object is destroyed
        // as its pointer goes out of scope.
        EXPECT_EQ(mult->CheckMachine("NOSUCH"), 1);
        EXPECT_EQ(mult->SaveMult(), 1);   // no shape, no machine
    }
    for (const char* name : {"Varnex.ShapeDoc", IShapeDoc::kClassId}) {
        std::unique_ptr<IShapeDoc> shape = fw::ClassRegistry::Instance().CreateAs<IShapeDoc>(name);
        ASSERT_NE(shape, nullptr) << name;
        // The shape's update call returns 0 for a full set of members.
        EXPECT_EQ(shape->UpdateShapeMembers("W", "12X26", 12.22, 0.23, 6.49, 0.38, 3.5, 26, "W12X26", 0, 0), 0);
    }
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(ProgramTest, MultsOpenInTheMultInformationWindow)
{
    InstallDimensionControl();
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    // The mult file is written after Start. Opening by path reads it only when the code below
    // runs.
    SaveMultM1(2);

    // Two windows result: the saved mult opened from its file, then a new mult. Index 0 is the
    // saved one, index 1 the new one.
    program.App().DoNavAction(0x22, kMultM1);
    program.App().DoNavAction(0x12, nullptr);   // File New > Mult
    ASSERT_EQ(Windows(program).size(), 2);
    const QString marks[] = {"M", "Mult"};
    for (int i = 0; i < 2; ++i) {
        auto* frame = dynamic_cast<CChildFrame*>(Windows(program)[i]);
        ASSERT_NE(frame, nullptr);
        auto* view = dynamic_cast<machui::CMultView*>(frame->View());
        ASSERT_NE(view, nullptr);
        // The mark field, found by the object name "1002", shows the saved mult's mark "M" and the
        // new mult's default "Mult".
        EXPECT_EQ(view->findChild<QLineEdit*>("1002")->text(), marks[i]);
        // The mark can be edited only on the new mult; a saved mult's mark is locked.
        EXPECT_EQ(view->findChild<QLineEdit*>("1002")->isEnabled(), i == 1);
        auto* toolBar = frame->findChild<QToolBar*>(QStringLiteral("ToolBar245"));
        ASSERT_NE(toolBar, nullptr);
        QStringList commands;
        for (QAction* action : toolBar->actions())
            commands << action->text();
        // Both windows share the same toolbar, with the same six entries.
        EXPECT_EQ(commands, (QStringList{"&Save", "Save/New", "", "&Specifics", "Choose Shape", "AutoMult"}));
    }
    // The opened mult's path name equals kMultM1, which also shows that SaveMultM1 saved to that
    // path.
    EXPECT_EQ(dynamic_cast<CChildFrame*>(Windows(program)[0])->Document()->GetPathName(),
              kMultM1);
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(ProgramTest, SpecificsOpensTheHandMultWindowOnTheMult)
{
    InstallDimensionControl();
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    SaveMultM1(1);
    program.App().DoNavAction(0x22, kMultM1);
    ASSERT_EQ(Windows(program).size(), 1);
    auto* info = dynamic_cast<CChildFrame*>(Windows(program)[0]);
    auto* view = dynamic_cast<machui::CMultView*>(info->View());
    ASSERT_NE(view, nullptr);
    std::vector<std::string> dialogs;
    // The Hand Mult Setup dialog would block the test as a modal dialog. The runner records its
    // title and rejects it at once, and the runner in place before is kept to put back.
    const machui::ModalRunner previous = machui::SetModalRunner([&](QDialog& dialog) {
        dialogs.push_back(dialog.windowTitle().toStdString());
        return int(QDialog::Rejected);
    });
    // Index 3 of the toolbar actions is Specifics, after Save, Save/New and the separator.
    view->ToolBarActions()[3]->trigger();   // Specifics
    machui::SetModalRunner(previous);
    // One dialog ran, and rejecting it still opens the hand-mult window.
    EXPECT_EQ(dialogs, std::vector<std::string>{"Hand Mult Setup"});
    ASSERT_EQ(Windows(program).size(), 2);
    auto* frame = dynamic_cast<CChildFrame*>(Windows(program)[1]);
    ASSERT_NE(frame->findChild<machui::CHmultSplitterFrame*>(), nullptr);
    // The hand-mult window shows the same document as the Mult Information window, not a copy.
    EXPECT_EQ(frame->Document(), info->Document());
    EXPECT_TRUE(messages->Shown().empty());
    // The hand-mult window's toolbar can be shown and hidden from the main window's View menu.
    ExpectViewTogglesToolBar(program, *frame, "ID_VIEW_HANDMULT_TOOLS", "Hand Mult Tools");

    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Windows(program).size(), 1);
    // Closing the hand-mult window writes its place under "Layout"/"HMultView", even though the
    // retain option was never set in this test.
    EXPECT_NE(Profile().GetProfileString("Layout", "HMultView", ""), "");
}

TEST_F(ProgramTest, ShapeWindowKeepsItsPlaceWhenRetained)
{
    InstallDimensionControl();
    // The retain flag is what makes the window use the place kept under "Layout" and write it back
    // on close.
    Profile().WriteProfileInt("Current Settings", "Retain Shape Information Window Position", 1);
    Profile().WriteProfileString("Layout", "ShapeView", "20,30,500,700");   // room for the form
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    // The main frame is shown normal at 1600 x 1000, so the kept rectangle fits inside its MDI
    // area and is not moved or clipped.
    program.ShowMainFrame(CVarnexApp::kShowNormal);
    program.MainFrame()->setGeometry(0, 0, 1600, 1000);
    program.App().DoNavAction(0x13, nullptr);
    auto* frame = dynamic_cast<CChildFrame*>(Windows(program)[0]);
    // The kept string is x, y, width and height, the same order as QRect's arguments.
    EXPECT_EQ(frame->geometry(), QRect(20, 30, 500, 700));
    frame->setGeometry(40, 50, 320, 260);
    // CloseFrame writes the window's place back to the profile. The string is built from the new
    // geometry: 40, 50, 320 and 260.
    frame->CloseFrame();
    EXPECT_EQ(Profile().GetProfileString("Layout", "ShapeView"), "40,50,320,260");
}

TEST_F(ProgramTest, ASavedPartOpensInThePartInformationWindow)
{
    InstallDimensionControl();
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    SaveB12();

    program.App().DoNavAction(0x21, "C:\\Kestrom\\Jobs\\NONE\\NONE\\B12.prt");
    ASSERT_EQ(Windows(program).size(), 1);
    auto* frame = dynamic_cast<CChildFrame*>(Windows(program)[0]);
    ASSERT_NE(frame, nullptr);
    auto* view = dynamic_cast<CPartView*>(frame->View());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), "Part Information");
    EXPECT_EQ(view->Edit(CPartView::IDC_MARK).text(), "B12");
    // The mark field is locked for a part that was saved.
    EXPECT_FALSE(view->Edit(CPartView::IDC_MARK).isEnabled());
    // The shape the part names was found, since SaveB12 wrote W 12X26.shp.
    EXPECT_TRUE(view->IsShapeValid());
    EXPECT_EQ(view->Section(0).GetDecimalInches(), 12.0);
    auto* toolBar = frame->findChild<QToolBar*>(QStringLiteral("ToolBar243"));
    ASSERT_NE(toolBar, nullptr);
    QStringList commands;
    for (QAction* action : toolBar->actions())
        commands << action->text();
    // The part toolbar has the five entries a saved mult has, without AutoMult.
    EXPECT_EQ(commands, (QStringList{"&Save", "Save/New", "", "&Specifics", "Choose Shape"}));
    // Loading the file leaves the document unmodified, so closing it now would not ask to save.
    EXPECT_FALSE(frame->Document()->IsModified());
    EXPECT_TRUE(messages->Shown().empty());

    // File New > Part: a new part named "Part" in its own window.
    program.App().DoNavAction(0x11, nullptr);
    ASSERT_EQ(Windows(program).size(), 2);
    auto* part = dynamic_cast<CPartView*>(dynamic_cast<CChildFrame*>(Windows(program)[1])->View());
    ASSERT_NE(part, nullptr);
    // A new part starts with the default mark "Part" and, unlike a saved part, its mark can be
    // edited.
    EXPECT_EQ(part->Edit(CPartView::IDC_MARK).text(), "Part");
    EXPECT_TRUE(part->Edit(CPartView::IDC_MARK).isEnabled());
}

} // namespace

TEST_F(ProgramTest, CtrlSSavesTheModifiedPartOfItsOwnWindowOnly)
{
    InstallDimensionControl();
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    SaveB12();
    const std::filesystem::path file = drives.C() / "Kestrom/Jobs/NONE/NONE/B12.prt";
    // The bytes as saved are kept, to tell below whether a file was written again.
    const std::string stored = TempDrives::Get(file);

    const std::filesystem::path copy = drives.C() / "Kestrom/Jobs/NONE/NONE/B13.prt";
    // B13.prt is a byte copy of B12, so the two windows differ only in the file they came from.
    TempDrives::Put(copy, stored);
    program.App().DoNavAction(0x21, "C:\\Kestrom\\Jobs\\NONE\\NONE\\B12.prt");
    // Opening a second part gives a second window with a Save of its own. Ctrl+S then has two
    // possible targets.
    program.App().DoNavAction(0x21, "C:\\Kestrom\\Jobs\\NONE\\NONE\\B13.prt");   // a second window with its Save
    ASSERT_EQ(Windows(program).size(), 2);
    auto* frame = dynamic_cast<CChildFrame*>(Windows(program)[0]);
    auto* other = dynamic_cast<CChildFrame*>(Windows(program)[1]);
    ASSERT_TRUE(frame && other);
    auto* view = dynamic_cast<CPartView*>(frame->View());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(frame->windowTitle(), "B12.prt[*]");

    // With the splash up, the key is sent to it first. Otherwise the splash would take the first
    // key meant for the field.
    if (CSplashWnd* splash = CSplashWnd::Instance())   // a key takes the splash away first
        QTest::keyClick(splash, Qt::Key_Escape);
    QLineEdit& quantity = view->Edit(CPartView::IDC_QUANTITY);
    // The main window must be the active top-level before the field can hold the focus, and the
    // wait makes sure the desktop has made it active.
    quantity.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(quantity.window()));
    // Making B12's window the active sub-window decides which window's Save the shortcut reaches.
    program.MainFrame()->MdiArea().setActiveSubWindow(frame);
    quantity.setFocus();
    quantity.selectAll();
    // The selected text is replaced by "5". The field is never left, so the document gets the
    // value only when Save commits the fields.
    QTest::keyClicks(&quantity, "5");   // taken by the save, which first commits the fields
    QTest::keyClick(&quantity, Qt::Key_S, Qt::ControlModifier);
    // B12's document is saved: no longer modified, its file rewritten and its quantity 5.
    EXPECT_FALSE(frame->Document()->IsModified());
    EXPECT_NE(TempDrives::Get(file), stored);
    EXPECT_EQ(static_cast<CPartDoc*>(frame->Document())->Header().quantity, 5u);
    EXPECT_EQ(frame->windowTitle(), "B12.prt[*]");
    // B13's file keeps its bytes, so Ctrl+S saved only the active window's document.
    EXPECT_EQ(TempDrives::Get(copy), stored);
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(ProgramTest, AfterASaveTheWindowIsTitledWithTheDocumentsName)
{
    VarnexProgram program(Options());
    program.Start({});
    program.App().DoNavAction(0x13, nullptr);
    auto* frame = dynamic_cast<CChildFrame*>(Windows(program)[0]);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), "Shape1[*]");
    std::filesystem::create_directories(drives.C() / "Kestrom" / "Shapes");
    // The save succeeds but does not change the title by itself.
    ASSERT_TRUE(frame->Document()->DoSave("C:\\Kestrom\\Shapes\\W 12X26.shp"));
    // The title follows the document's name only when the frame's commands are updated.
    frame->UpdateCommands();   // as the program does while idle
    EXPECT_EQ(frame->windowTitle(), "W 12X26.shp[*]");
}

TEST_F(ProgramTest, APatternFileOpensInThePartProgrammingWindow)
{
    InstallDimensionControl();
    // The pattern's faces look for their default tool and may ask for a tool. NoToolChooser
    // provides the tool file and answers any request with Cancel.
    const NoToolChooser noChooser;
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    CChildFrame* frame = OpenB12Pattern(program);
    ASSERT_NE(frame, nullptr);
    auto* programming = frame->findChild<CSplitterFrame*>();
    ASSERT_NE(programming, nullptr);
    // The part programming window has three tab pages and opens on page 1.
    EXPECT_EQ(programming->TabView().GetPageCount(), 3);
    EXPECT_EQ(programming->TabView().GetCurrentPage(), 1);
    // The window is maximized because the fresh profile has no "MaximizePattern" entry.
    EXPECT_TRUE(frame->isMaximized());   // no layout stored yet
    EXPECT_TRUE(messages->Shown().empty());
    frame->CloseFrame();
    // Closing a maximized programming window stores 1 under "Layout"/"MaximizePattern".
    EXPECT_EQ(Profile().GetProfileInt("Layout", "MaximizePattern", -1), 1);
}

TEST_F(ProgramTest, SpecificsOpensThePartProgrammingWindowOnThePart)
{
    InstallDimensionControl();
    const NoToolChooser noChooser;
    // With "MaximizePattern" set to 0, the programming window opens normal, as checked below.
    Profile().WriteProfileInt("Layout", "MaximizePattern", 0);
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    SaveB12();
    program.App().DoNavAction(0x21, "C:\\Kestrom\\Jobs\\NONE\\NONE\\B12.prt");
    ASSERT_EQ(Windows(program).size(), 1);
    auto* info = dynamic_cast<CChildFrame*>(Windows(program)[0]);
    auto* view = dynamic_cast<CPartView*>(info->View());
    ASSERT_NE(view, nullptr);
    // Index 3 of the part toolbar is Specifics. On a saved part with a shape, it opens the
    // programming window.
    view->ToolBarActions()[3]->trigger();   // Specifics
    ASSERT_EQ(Windows(program).size(), 2);
    auto* frame = dynamic_cast<CChildFrame*>(Windows(program)[1]);
    auto* programming = frame->findChild<CSplitterFrame*>();
    ASSERT_NE(programming, nullptr);
    // The programming window edits the same document as the Part Information window.
    EXPECT_EQ(frame->Document(), info->Document());
    EXPECT_EQ(programming->TabView().GetPageCount(), 3);
    EXPECT_FALSE(frame->isMaximized());
    // While the programming window is open the part's key-fields flag reads 0. Once it closes the
    // flag reads 1, as checked at the end of the test.
    EXPECT_EQ(static_cast<CPartDoc*>(info->Document())->GetKeyFieldsFlag(), 0);
    EXPECT_TRUE(messages->Shown().empty());
    ExpectViewTogglesToolBar(program, *frame, "ID_VIEW_PROGRAMMING_TOOLS", "Programming Tools");

    // Closing the programming window leaves the part open in its information window.
    frame->close();
    // The deferred delete must run before the window list is read, and before the flag is read
    // again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Windows(program).size(), 1);
    EXPECT_EQ(static_cast<CPartDoc*>(info->Document())->GetKeyFieldsFlag(), 1);
}

TEST_F(ProgramTest, ClosingThePartInformationWindowAsksAboutItsFieldsWhileTheProgrammingWindowStaysOpen)
{
    InstallDimensionControl();
    const NoToolChooser noChooser;
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    SaveB12();
    const std::filesystem::path file = drives.C() / "Kestrom/Jobs/NONE/NONE/B12.prt";
    const std::string stored = TempDrives::Get(file);
    program.App().DoNavAction(0x21, "C:\\Kestrom\\Jobs\\NONE\\NONE\\B12.prt");
    auto* info = dynamic_cast<CChildFrame*>(Windows(program)[0]);
    auto* view = dynamic_cast<CPartView*>(info->View());
    ASSERT_NE(view, nullptr);
    auto* part = static_cast<CPartDoc*>(info->Document());
    // The text goes into the field only; the document still holds the quantity 2 from SaveB12.
    view->Edit(CPartView::IDC_QUANTITY).setText("5");
    view->ToolBarActions()[3]->trigger();   // Specifics takes the form
    ASSERT_EQ(Windows(program).size(), 2);
    // Specifics first writes the form into the document. The quantity becomes 5 and the document
    // counts as modified.
    EXPECT_EQ(part->Header().quantity, 5u);
    EXPECT_TRUE(part->IsModified());

    // A window without fields of its own closes without a question while another shows the part.
    EXPECT_TRUE(Windows(program)[1]->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Windows(program).size(), 1);
    EXPECT_TRUE(messages->Shown().empty());

    // Specifics again opens a fresh programming window, kept as programming for the last close
    // below.
    view->ToolBarActions()[3]->trigger();
    ASSERT_EQ(Windows(program).size(), 2);
    auto* programming = dynamic_cast<CChildFrame*>(Windows(program)[1]);
    // This value is only in the field. Whether it reaches the document depends on the answer to
    // the question below.
    view->Edit(CPartView::IDC_QUANTITY).setText("7");   // typed, not yet in the document

    messages->Answer(fw::IDCANCEL);
    // Cancel on the update question refuses the close. The one box shown is that question.
    EXPECT_FALSE(info->close());   // Cancel keeps the window
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown()[0].text, "Update the Document with these values?");
    messages->Answer(fw::IDNO);
    // No drops the typed value: the document's quantity stays 5, not 7. The document stays open
    // because the programming window still shows it.
    EXPECT_TRUE(info->close());   // No: the typed quantity goes, the document stays open
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Windows(program).size(), 1);
    EXPECT_EQ(part->Header().quantity, 5u);
    // Two boxes so far: the update question answered Cancel, then again answered No.
    EXPECT_EQ(messages->Shown().size(), 2u);

    // The last window asks to save.
    messages->Answer(fw::IDCANCEL);
    EXPECT_FALSE(programming->close());
    // The programming window is the last window on a modified document, so it asks to save, naming
    // the file.
    EXPECT_EQ(messages->Shown().back().text, "Save changes to B12.prt?");
    messages->Answer(fw::IDNO);
    // No closes without saving. The file on disk keeps the bytes it had before the test changed
    // the document.
    EXPECT_TRUE(programming->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Windows(program).empty());
    EXPECT_EQ(TempDrives::Get(file), stored);   // No keeps the file as it was
    // Four boxes in all: two update questions and two save questions.
    EXPECT_EQ(messages->Shown().size(), 4u);
}

TEST_F(ProgramTest, ClosingTheMultFormBesideTheHandMultWindowAsksAboutItsFieldsAndTheLastAsksToSave)
{
    InstallDimensionControl();
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    SaveMultM1(1);
    const std::filesystem::path file = drives.C() / "Kestrom/Jobs/J1/G1/M 1.mlt";
    const std::string stored = TempDrives::Get(file);
    program.App().DoNavAction(0x22, kMultM1);
    auto* info = dynamic_cast<CChildFrame*>(Windows(program)[0]);
    auto* view = dynamic_cast<machui::CMultView*>(info->View());
    ASSERT_NE(view, nullptr);
    // The setup dialog that Specifics shows is rejected at once, so no modal dialog blocks the
    // test. The hand-mult window still opens.
    const machui::ModalRunner previous = machui::SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
    view->ToolBarActions()[3]->trigger();   // Specifics: the hand-mult window
    machui::SetModalRunner(previous);
    ASSERT_EQ(Windows(program).size(), 2);
    auto* handMult = dynamic_cast<CChildFrame*>(Windows(program)[1]);

    // The flag is set directly, so the Mult Information window has changes to ask about.
    info->Document()->SetModifiedFlag();
    messages->Answer(fw::IDCANCEL);
    // Cancel keeps the window open. As the part case showed, the form's own update question comes
    // first.
    EXPECT_FALSE(info->close());
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown()[0].text, "Update the Document with these values?");
    messages->Answer(fw::IDYES);
    // Yes writes the form into the document and closes the window. The document stays open in the
    // hand-mult window.
    EXPECT_TRUE(info->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Windows(program).size(), 1);

    messages->Answer(fw::IDNO);
    // The hand-mult window is now the mult's last window and asks to save. No closes it without
    // saving.
    EXPECT_TRUE(handMult->close());
    EXPECT_EQ(messages->Shown().back().text, "Save changes to M 1.mlt?");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Windows(program).empty());
    // The mult file keeps the bytes SaveMultM1 wrote, so No did not save.
    EXPECT_EQ(TempDrives::Get(file), stored);
}
namespace {

// The titles of the main menu bar.
QStringList MenuTitles(const QMainWindow& window)
{
    // Titles keep their '&' mnemonic markers, so they compare with strings such as "&File".
    QStringList titles;
    for (const QAction* menu : window.menuBar()->actions())
        titles << menu->text();
    return titles;
}

// Returns the menu of the first top-level entry with exactly that text, or null when no entry has
// it.
QMenu* MainMenu(const QMainWindow& window, const QString& title)
{
    for (const QAction* menu : window.menuBar()->actions())
        if (menu->text() == title)
            return menu->menu();
    return nullptr;
}

// Returns the first action of the menu with exactly that text, '&' included, or null. Callers that
// trigger the result at once rely on the entry being there.
QAction* Entry(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

TEST_F(ProgramTest, TheActivePartProgrammingWindowsMenusJoinTheMainMenusAndRunItsCommands)
{
    InstallDimensionControl();
    const NoToolChooser noChooser;
    // With "MaximizePattern" set to 0 the programming window opens normal, so both windows stay
    // visible side by side.
    Profile().WriteProfileInt("Layout", "MaximizePattern", 0);
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    // The main frame is shown normal so its menu bar and focus behave as on a desktop window.
    program.ShowMainFrame(CVarnexApp::kShowNormal);
    SaveB12();
    program.App().DoNavAction(0x21, "C:\\Kestrom\\Jobs\\NONE\\NONE\\B12.prt");
    ASSERT_EQ(Windows(program).size(), 1);
    auto* info = dynamic_cast<CChildFrame*>(Windows(program)[0]);
    auto* partView = dynamic_cast<CPartView*>(info->View());
    ASSERT_NE(partView, nullptr);
    CMainFrame& main = *program.MainFrame();
    const QStringList own{"&File", "&View", "&Machine", "&Window", "&Help"};
    EXPECT_EQ(MenuTitles(main), own);
    QMenu* view = MainMenu(main, "&View");
    ASSERT_NE(view, nullptr);
    // The View menu's own entry count is kept, to measure what the programming window adds to it
    // and takes away.
    const qsizetype ownViewEntries = view->actions().size();

    QAction* specifics = partView->ToolBarActions()[3];
    // The new programming window becomes the current sub-window. The main menu bar then gains the
    // window's Edit and Tools menus between its own menus.
    specifics->trigger();
    ASSERT_EQ(Windows(program).size(), 2);
    auto* frame = dynamic_cast<CChildFrame*>(Windows(program)[1]);
    auto* programming = frame->findChild<CSplitterFrame*>();
    ASSERT_NE(programming, nullptr);
    EXPECT_EQ(main.MdiArea().currentSubWindow(), frame);
    EXPECT_EQ(MenuTitles(main), (QStringList{"&File", "&Edit", "&View", "&Tools", "&Machine", "&Window", "&Help"}));
    // The joined menus are the programming window's own QMenu objects, not copies: Edit is its
    // menu 0 and Tools its menu 2.
    EXPECT_EQ(MainMenu(main, "&Edit"), programming->Menus()[0]);
    EXPECT_EQ(MainMenu(main, "&Tools"), programming->Menus()[2]);

    // View gains the window's entries after a separator; they act on this window.
    ASSERT_EQ(view->actions().size(), ownViewEntries + 4);
    EXPECT_TRUE(view->actions()[ownViewEntries]->isSeparator());
    QAction* material = Entry(*view, "&Material Window");
    // The View entry is the programming window's own action for that command, so triggering it
    // runs the window's command.
    ASSERT_EQ(material, programming->Action(ID_VIEW_MATERIAL_WINDOW));
    material->trigger();
    // Material Window puts the focus in the window's current face view.
    EXPECT_EQ(main.focusWidget(), programming->CurrentFaceView());
    Entry(*view, "&Pattern Window")->trigger();
    EXPECT_TRUE(programming->PatternView().isAncestorOf(main.focusWidget()));
    // Opening View brings the window's entries up to date too.
    programming->Action(ID_STENCIL_LIST)->setEnabled(false);
    emit view->aboutToShow();
    EXPECT_TRUE(programming->Action(ID_STENCIL_LIST)->isEnabled());

    // When the shots environment variable names a folder, the merged menu bar and the Tools and
    // View menus are saved there as images. The test's checks do not depend on this block.
    if (const char* shots = std::getenv("VARNEX_SHOTS")) {
        main.resize(1200, 800);
        frame->showMaximized();
        main.grab().save(QString(shots) + "/partwin-merged-menus.png");
        for (const char* title : {"&Tools", "&View"}) {
            QMenu* menu = MainMenu(main, title);
            menu->popup(main.mapToGlobal(QPoint(200, 20)));
            menu->grab().save(QString(shots) + "/partwin-menu-" + QString(title).mid(1).toLower() + ".png");
            menu->hide();
        }
        frame->showNormal();
    }

    // While the programming window is open the part's Specifics is greyed: one window per part.
    EXPECT_FALSE(specifics->isEnabled());
    specifics->trigger();
    EXPECT_EQ(Windows(program).size(), 2);

    // The part information window active: the menus are the main window's own again.
    main.MdiArea().setActiveSubWindow(info);
    EXPECT_EQ(MenuTitles(main), own);
    EXPECT_EQ(view->actions().size(), ownViewEntries);
    EXPECT_EQ(Entry(*view, "&Material Window"), nullptr);
    main.MdiArea().setActiveSubWindow(frame);
    EXPECT_EQ(view->actions().size(), ownViewEntries + 4);

    // Closed, the window takes its entries along; Specifics opens a new programming window.
    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Windows(program).size(), 1);
    main.MdiArea().setActiveSubWindow(info);
    EXPECT_EQ(MenuTitles(main), own);
    EXPECT_EQ(view->actions().size(), ownViewEntries);
    ASSERT_TRUE(specifics->isEnabled());
    specifics->trigger();
    ASSERT_EQ(Windows(program).size(), 2);
    EXPECT_NE(Windows(program)[1]->findChild<CSplitterFrame*>(), nullptr);
    // Seven titles again, so the new programming window joins its menus just as the first did.
    EXPECT_EQ(MenuTitles(main).size(), 7);
    EXPECT_TRUE(messages->Shown().empty());
}

namespace {

// Makes window the active one of the program with the focus in field.
void FocusInWindow(VarnexProgram& program, QMdiSubWindow& window, QWidget& field)
{
    // A visible splash takes the first key, so it is sent Escape before any keys meant for the
    // field.
    if (CSplashWnd* splash = CSplashWnd::Instance())   // a key takes the splash away first
        QTest::keyClick(splash, Qt::Key_Escape);
    // The field's top-level window must be active before the focus can land in it. Without this,
    // setFocus would leave hasFocus false.
    field.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(field.window()));
    // Making this sub-window active comes before the focus is set, so the MDI area does not move
    // the focus to another window's widget afterwards.
    program.MainFrame()->MdiArea().setActiveSubWindow(&window);
    field.setFocus();
    // An ASSERT here ends only this helper. The caller goes on, and its key presses then reach
    // whatever holds the focus.
    ASSERT_TRUE(field.hasFocus());
}

} // namespace

// File > New > Part, and New Part in a group of the navigator.
TEST_F(ProgramTest, ANewPartIsTitledWithItsFileNameOnceSaved)
{
    // The null group stands for File > New. The second value is a path inside the NONE\NONE group,
    // as the navigator would give it. Both must end with the file B14.prt in that same folder.
    for (const char* group : {static_cast<const char*>(nullptr), "C:\\Kestrom\\Jobs\\NONE\\NONE\\NULL"})
        ExpectNewPartTitledAfterSave(group);
}

// Each call builds its own program, so the two groups do not share windows, documents or the
// recent-file list.
void ProgramTest::ExpectNewPartTitledAfterSave(const char* group)
{
    InstallDimensionControl();
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    // The part's own file is not needed; SaveB12 is called for the W 12X26 shape file it writes.
    SaveB12();   // and its shape
    // Removing any B14 left by the earlier call lets the existence check below show that this save
    // wrote the file.
    std::filesystem::remove(drives.C() / "Kestrom/Jobs/NONE/NONE/B14.prt");
    program.App().DoNavAction(0x11, group);
    ASSERT_EQ(Windows(program).size(), 1);
    auto* frame = dynamic_cast<CChildFrame*>(Windows(program)[0]);
    ASSERT_NE(frame, nullptr);
    auto* view = dynamic_cast<CPartView*>(frame->View());
    ASSERT_NE(view, nullptr);

    QLineEdit& mark = view->Edit(CPartView::IDC_MARK);
    FocusInWindow(program, *frame, mark);
    mark.selectAll();
    // Typed keys replace the selected default mark "Part" with "B14".
    QTest::keyClicks(&mark, "B14");
    // The handler a field calls when it is left is called directly, so the document takes the new
    // mark without moving the focus.
    view->OnFieldChanged(CPartView::IDC_MARK);
    view->TypeCombo().setCurrentText("W ");
    view->Edit(CPartView::IDC_DESC).setText("12X26");
    // The shape W 12X26 is found because SaveB12 wrote its file. Without it the save would be
    // refused.
    ASSERT_TRUE(view->LookUpShape());
    // Ctrl+S goes to the mark field, the focused widget, and reaches the active window's Save.
    QTest::keyClick(&mark, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(std::filesystem::exists(drives.C() / "Kestrom/Jobs/NONE/NONE/B14.prt"));
    EXPECT_FALSE(frame->Document()->IsModified());
    frame->UpdateCommands();   // as the program does while idle
    // After the idle update the window shows the saved file's name, and its path is in the
    // NONE\NONE folder.
    EXPECT_EQ(frame->windowTitle(), "B14.prt[*]");
    EXPECT_EQ(frame->Document()->GetPathName(), "C:\\Kestrom\\Jobs\\NONE\\NONE\\B14.prt");
    EXPECT_TRUE(messages->Shown().empty());
}

// A new document edited and closed unnamed keeps its default name in its title and in the
// question, whether its name fields were left blank or never visited.
TEST_F(ProgramTest, ANewDocumentLeftUnnamedIsTitledAndAskedAboutByItsDefaultName)
{
    InstallDimensionControl();
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    // Each case is the main-frame command that makes the new document, the control id used as the
    // field's object name, and the default name the title and the question must show.
    const struct {
        const char* command;
        int field;   // typed into and left: the name field where the document has one
        std::string name;
    } cases[] = {
        {"ID_FILE_NEW_PART", CPartView::IDC_MARK, "Part"},
        {"ID_FILE_NEW_SHAPE", CShapeView::IDC_DESC, "Shape1"},
        {"ID_FILE_NEW_TOOL", CToolView::IDC_ORIENTATION, "Tool1"},
        {"ID_FILE_NEW_MACHINE", 1104, "Machine1"},
    };
    for (const auto& c : cases) {
        // The command is triggered on the main frame, as its menu entry would be. The new
        // document's window becomes the active sub-window.
        program.MainFrame()->Command(c.command)->trigger();
        auto* frame = dynamic_cast<CChildFrame*>(program.MainFrame()->MdiArea().activeSubWindow());
        ASSERT_NE(frame, nullptr) << c.command;
        auto* field = frame->findChild<QLineEdit*>(QString::number(c.field));
        ASSERT_NE(field, nullptr) << c.command;
        FocusInWindow(program, *frame, *field);
        // End, X, Backspace leaves the text as it was, yet the field counts as edited. Tab then
        // leaves it, which posts the change.
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_X);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Tab);
        QCoreApplication::processEvents();   // the field's change, posted as it lost the focus
        // The title keeps the default name: an unchanged or empty name field does not rename the
        // document.
        frame->UpdateCommands();             // as the program does while idle
        EXPECT_EQ(frame->windowTitle().toStdString(), c.name + "[*]");
        EXPECT_TRUE(frame->isWindowModified()) << c.command;

        const std::size_t shown = messages->Shown().size();
        // No answers the save question, so the close goes ahead without writing a file.
        messages->Answer(fw::IDNO);
        EXPECT_TRUE(frame->close()) << c.command;
        // Exactly one box per close: the save question, naming the default name.
        ASSERT_EQ(messages->Shown().size(), shown + 1) << c.command;
        EXPECT_EQ(messages->Shown().back().text, "Save changes to " + c.name + "?");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(messages->Shown().size(), std::size(cases));
    EXPECT_TRUE(Windows(program).isEmpty());
}

// The frame's editing keys, each of its two keys, on the focused field of a document window.
TEST_F(ProgramTest, TheFramesEditingKeysActOnTheFocusedField)
{
    InstallDimensionControl();
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    // A new machine document, whose window has the line edit "1104" used here.
    program.App().DoNavAction(0x15, nullptr);   // File New > Machine
    ASSERT_EQ(Windows(program).size(), 1);
    auto* frame = dynamic_cast<CChildFrame*>(Windows(program)[0]);
    ASSERT_NE(frame, nullptr);
    auto* name = frame->findChild<QLineEdit*>(QStringLiteral("1104"));
    ASSERT_NE(name, nullptr);
    FocusInWindow(program, *frame, *name);

    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Each scheme lists copy, cut, paste and undo. The first uses the Ctrl letter keys; the second
    // uses Ctrl+Insert, Shift+Delete, Shift+Insert and Alt+Backspace.
    const struct {
        Key copy, cut, paste, undo;
    } schemes[] = {
        {{Qt::Key_C, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier},
         {Qt::Key_Z, Qt::ControlModifier}},
        {{Qt::Key_Insert, Qt::ControlModifier},
         {Qt::Key_Delete, Qt::ShiftModifier},
         {Qt::Key_Insert, Qt::ShiftModifier},
         {Qt::Key_Backspace, Qt::AltModifier}},
    };
    const auto press = [name](const Key& k) { QTest::keyClick(name, k.key, k.modifiers); };
    for (const auto& keys : schemes) {
        name->setText("PUNCH");
        name->selectAll();
        // Clearing the clipboard first means the copy check can only pass if the copy key put the
        // text there.
        QApplication::clipboard()->clear();
        press(keys.copy);
        EXPECT_EQ(QApplication::clipboard()->text(), "PUNCH");
        press(keys.cut);
        EXPECT_EQ(name->text(), "");
        // Trace: "PUNCH" selected; copy puts "PUNCH" on the clipboard; cut leaves "". Two pastes
        // give "PUNCHPUNCH", and one undo takes back only the second paste, leaving "PUNCH".
        press(keys.paste);
        press(keys.paste);
        EXPECT_EQ(name->text(), "PUNCHPUNCH");
        press(keys.undo);
        EXPECT_EQ(name->text(), "PUNCH");
    }

    // The table's own commands, as a desktop whose key scheme lacks a key reaches them.
    QAction* undo = FrameAccelerator(*frame, FrameCommand::undo);
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(undo->isEnabled());
    name->setText("A");
    QTest::keyClicks(name, "B");
    // "B" was typed onto "A", so undo returns the field to "A".
    undo->trigger();
    EXPECT_EQ(name->text(), "A");
    name->selectAll();
    FrameAccelerator(*frame, FrameCommand::cut)->trigger();
    EXPECT_EQ(name->text(), "");
    // The cut just before put "A" on the clipboard, so paste brings back "A".
    FrameAccelerator(*frame, FrameCommand::paste)->trigger();
    EXPECT_EQ(name->text(), "A");
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(ProgramTest, F6AndShiftF6MoveTheFocusBetweenThePanesOfASplitWindow)
{
    InstallDimensionControl();
    const NoToolChooser noChooser;
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    // The pattern file opens only the programming window, whose splitter is the one found below.
    CChildFrame* frame = OpenB12Pattern(program);
    ASSERT_NE(frame, nullptr);
    auto* splitter = frame->findChild<QSplitter*>();
    ASSERT_NE(splitter, nullptr);
    ASSERT_EQ(splitter->count(), 2);
    QWidget* top = splitter->widget(0);
    QWidget* bottom = splitter->widget(1);
    // Returns the pane that holds the focus widget, or null when the focus is outside both panes.
    const auto paneOfFocus = [&]() -> QWidget* {
        QWidget* focus = QApplication::focusWidget();
        for (QWidget* pane : {top, bottom})
            if (focus && (focus == pane || pane->isAncestorOf(focus)))
                return pane;
        return nullptr;
    };
    // Walks the focus chain from the top pane to the first visible widget that takes Tab focus.
    // That widget must be inside the top pane for the start of the check to mean anything.
    QWidget* first = top;
    while ((first->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !first->isVisible())
        first = first->nextInFocusChain();
    ASSERT_TRUE(top->isAncestorOf(first) || first == top);
    FocusInWindow(program, *frame, *first);
    ASSERT_EQ(paneOfFocus(), top);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(paneOfFocus(), bottom);
    // With two panes, F6 from the bottom goes back to the top, and Shift+F6 from the top reaches
    // the bottom, the same as a forward step.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(paneOfFocus(), top);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(paneOfFocus(), bottom);
    EXPECT_TRUE(messages->Shown().empty());
}

namespace {

// Part B12 open in its information window with the part programming window beside it; the
// information window's view, or null.
CPartView* OpenB12WithProgramming(VarnexProgram& program)
{
    // The part window is taken as sub-window 0, so this works only when no window is open before
    // the call. B12 must have been saved first.
    program.App().DoNavAction(0x21, "C:\\Kestrom\\Jobs\\NONE\\NONE\\B12.prt");
    auto* info = dynamic_cast<CChildFrame*>(program.MainFrame()->MdiArea().subWindowList().value(0));
    // QList::value returns null past the end, so an open that made no window ends here with null
    // instead of an out-of-range read.
    auto* view = info ? dynamic_cast<CPartView*>(info->View()) : nullptr;
    if (!view)
        return nullptr;
    view->ToolBarActions()[3]->trigger();   // Specifics
    // The view is returned only if Specifics added exactly one window, the programming window.
    return program.MainFrame()->MdiArea().subWindowList().size() == 2 ? view : nullptr;
}

CSplitterFrame* ProgrammingWindow(VarnexProgram& program)
{
    // Index 1 is the window OpenB12WithProgramming added after the part window. Any other window
    // order makes this the wrong window.
    QMdiSubWindow* window = program.MainFrame()->MdiArea().subWindowList().value(1);
    return window ? window->findChild<CSplitterFrame*>() : nullptr;
}

// The Alt+letter keys that a widget's buttons and labels show, each as often as it is shown; with
// windowWide, only those they serve across their window (not kept to their form).
std::multiset<QString> Mnemonics(const QWidget& widget, bool windowWide)
{
    // QKeySequence::mnemonic gives Alt plus the letter after '&', or an empty sequence when there
    // is none. For example, both "&Save" and "&Specifics" give Alt+S, so the multiset counts that
    // key twice.
    std::multiset<QString> keys;
    for (const QAbstractButton* button : widget.findChildren<QAbstractButton*>()) {
        const QKeySequence letter = QKeySequence::mnemonic(button->text());
        // Qt gives a button its mnemonic as its shortcut. A button whose shortcut no longer equals
        // its mnemonic has had it taken away, and is left out when only keys that serve the whole
        // window are wanted.
        if (!letter.isEmpty() && (!windowWide || button->shortcut() == letter))
            keys.insert(letter.toString());
    }
    // A label's mnemonic acts only through its buddy, so labels without one are skipped.
    for (const QLabel* label : widget.findChildren<QLabel*>())
        if (label->buddy() && !QKeySequence::mnemonic(label->text()).isEmpty())
            keys.insert(QKeySequence::mnemonic(label->text()).toString());
    return keys;
}

// The first field of a window's form that takes the focus.
QLineEdit* FirstField(const QMdiSubWindow& window)
{
    // The line edit inside an editable combo box is a child of the combo, so combos are skipped,
    // along with disabled fields and fields that take no focus. The first is taken in findChildren
    // order.
    for (QLineEdit* edit : window.widget()->findChildren<QLineEdit*>())
        if (edit->isEnabled() && edit->focusPolicy() != Qt::NoFocus && !qobject_cast<QComboBox*>(edit->parent()))
            return edit;
    return nullptr;
}

// The button of a window captioned so, or null.
QAbstractButton* Captioned(const QMdiSubWindow& window, const QString& caption)
{
    // The caption is compared with its '&' marker, for example "&Imperial".
    for (QAbstractButton* button : window.widget()->findChildren<QAbstractButton*>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

// The navigator's first control that takes the focus.
QWidget& NavigatorControl(CMainFrame& main)
{
    // Walks the focus chain from the dock's widget until it reaches a widget inside the navigator
    // bar that takes the focus.
    QWidget* navigator = main.NavigatorBar().widget();
    while (!main.NavigatorBar().isAncestorOf(navigator) || navigator->focusPolicy() == Qt::NoFocus)
        navigator = navigator->nextInFocusChain();
    return *navigator;
}

} // namespace

TEST_F(ProgramTest, AddInTheProgrammingWindowKeepsWhatIsTypedInPartInformation)
{
    InstallDimensionControl();
    const NoToolChooser noChooser;
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    SaveB12();
    CPartView* view = OpenB12WithProgramming(program);
    ASSERT_NE(view, nullptr);
    CSplitterFrame* programming = ProgrammingWindow(program);
    ASSERT_NE(programming, nullptr);
    // The pattern view's document is the part both windows show, and its header is read after the
    // save.
    auto* part = static_cast<CPartDoc*>(programming->PatternView().GetDocument());

    // Typed in Part Information and not yet applied, then a pattern added beside it.
    const std::pair<int, QString> typed[] = {
        {CPartView::IDC_QUANTITY, "7"}, {CPartView::IDC_GRADE, "A572"}, {CPartView::IDC_FABCODE, "F9"},
        {CPartView::IDC_REMARKA, "PRIME"}};
    for (const auto& [id, text] : typed)
        view->Edit(id).setText(text);
    view->WebDepthBox().click();
    // An X position is needed for the pattern to be added.
    programming->PatternView().Lenbox(CPatternView::IDC_X_POSITION).SetDecimalInches(6);
    programming->PatternView().Button(CPatternView::IDC_ADD).click();
    // One pattern was added, on the current face.
    ASSERT_EQ(programming->CurrentFaceView()->GetPatternList()->GetCount(), 1);
    for (const auto& [id, text] : typed)
        EXPECT_EQ(view->Edit(id).text(), text) << id;
    EXPECT_TRUE(view->WebDepthBox().isChecked());

    // Saved, the part has both.
    view->ToolBarActions()[0]->trigger();
    EXPECT_EQ(part->Header().quantity, 7u);
    EXPECT_EQ(part->Header().grade, "A572");
    EXPECT_EQ(part->Header().remarkA, "PRIME");
    EXPECT_EQ(part->Header().measureWebDepth, 1);
    EXPECT_FALSE(part->IsModified());
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(ProgramTest, ChangingTheToolKeepsThePatternTypedInTheForm)
{
    InstallDimensionControl();
    const NoToolChooser noChooser;
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    SaveB12();
    // Each change takes a tool of its own, so each shows that it changed the tool.
    for (const std::string type : {"SQ", "HX", "CR"}) {
        CToolDoc tool;
        tool.SetToolData(1, 0, type, 0, 0);
        ASSERT_TRUE(tool.OnSaveDocument(CToolDoc::GetToolFilePath("1-" + type)));
    }
    ASSERT_NE(OpenB12WithProgramming(program), nullptr);
    CSplitterFrame* programming = ProgrammingWindow(program);
    ASSERT_NE(programming, nullptr);
    CPatternView& form = programming->PatternView();

    // A drop reaches the widget that took the drag's entry.
    const auto dropTool = [&form] {
        QMimeData data;
        data.setData(facetool::kToolListFormat, "C:\\Kestrom\\Tools\\1-SQ.tl|");
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &enter);
        ASSERT_TRUE(enter.isAccepted());
        // The drop is sent to the same form that accepted the entry.
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &drop);
    };
    struct Change {
        const char* name;
        const char* type;
        std::function<void()> run;
    };
    // Each change is a name for failure messages, the tool type it must leave on the face, and the
    // action that changes the tool.
    const Change changes[] = {
        {"tool drop", "SQ", dropTool},
        {"Choose Tool", "HX", [&] { ASSERT_TRUE(programming->Execute(ID_CHOOSE_TOOL)); }},
        {"Choose Global Tool", "CR", [&] { ASSERT_TRUE(programming->Execute(ID_CHOOSE_GLOBAL_TOOL)); }},
    };
    std::string chosen;
    // The chooser returns the tool named in chosen, which each pass sets before its change. The
    // chooser it replaces, the Cancel one from NoToolChooser, is kept in none and put back after
    // the loop.
    const CFaceView::ToolChooser none = CFaceView::SetToolChooser([&chosen](QWidget*) { return chosen; });
    // x steps from 50 to 100 to 150, so each pass types and adds its pattern at its own X.
    double x = 50;
    for (const auto& [name, type, change] : changes) {
        chosen = std::string("1-") + type;
        form.Lenbox(CPatternView::IDC_X_POSITION).SetDecimalInches(x);
        form.Lenbox(CPatternView::IDC_U_POSITION).SetDecimalInches(3);
        form.CountEdit(CPatternView::IDC_COUNT_X).setText("4");
        form.Lenbox(CPatternView::IDC_X_INCREMENT).SetDecimalInches(6);
        form.CountEdit(CPatternView::IDC_COUNT_U).setText("2");
        form.Lenbox(CPatternView::IDC_U_INCREMENT).SetDecimalInches(2.5);
        change();
        // The face's tool now has the type of this pass's tool, so the change took effect.
        EXPECT_EQ(programming->CurrentFaceView()->GetTool()->GetType(), type) << name;
        EXPECT_EQ(form.Lenbox(CPatternView::IDC_X_POSITION).GetDecimalInches(), x) << name;
        EXPECT_EQ(form.Lenbox(CPatternView::IDC_U_POSITION).GetDecimalInches(), 3.0) << name;
        EXPECT_EQ(form.CountEdit(CPatternView::IDC_COUNT_X).text(), "4") << name;
        EXPECT_EQ(form.Lenbox(CPatternView::IDC_X_INCREMENT).GetDecimalInches(), 6.0) << name;
        EXPECT_EQ(form.CountEdit(CPatternView::IDC_COUNT_U).text(), "2") << name;
        EXPECT_EQ(form.Lenbox(CPatternView::IDC_U_INCREMENT).GetDecimalInches(), 2.5) << name;
        // Add takes what was typed, with the new tool.
        ASSERT_TRUE(form.Add()) << name;
        const CPattern* added = form.Editor().GetCurrent();
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->GetStartX().GetValue(), x) << name;
        EXPECT_EQ(added->GetCountX(), 4) << name;
        EXPECT_EQ(added->GetCountU(), 2) << name;
        x += 50;
    }
    // The Cancel chooser goes back before the test ends; NoToolChooser's destructor then restores
    // the one before it.
    CFaceView::SetToolChooser(none);
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(ProgramTest, APartAsLongAsTheDocumentTakesOpensSavesAndIsProgrammed)
{
    InstallDimensionControl();
    const NoToolChooser noChooser;
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    SaveB12();   // the shape; the part is made anew
    // The part file from SaveB12 is removed, so the part saved below is the only B12.prt.
    std::filesystem::remove(drives.C() / "Kestrom/Jobs/NONE/NONE/B12.prt");
    {
        // The automation object makes the part, with 1500 as its length, and saves it.
        std::unique_ptr<IPartDoc> made = fw::ClassRegistry::Instance().CreateAs<IPartDoc>("Varnex.PartDoc");
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->SetPartData("", "", "B12", 1, 1500, "W ", "12X26", "A36", "", 0, "", "", 0, 0), fw::S_OK);
        ASSERT_EQ(made->SavePart(), fw::S_OK);
    }
    const std::filesystem::path file = drives.C() / "Kestrom/Jobs/NONE/NONE/B12.prt";
    const std::string stored = TempDrives::Get(file);
    CPartView* view = OpenB12WithProgramming(program);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(messages->Shown().empty());
    // The Part Information window shows the 1500-inch length unchanged.
    EXPECT_EQ(view->Length().GetDecimalInches(), 1500.0);
    CSplitterFrame* programming = ProgrammingWindow(program);
    ASSERT_NE(programming, nullptr);

    // Positions beyond 99'-11" are typed as they are.
    QWidget* x = programming->PatternView().Lenbox(CPatternView::IDC_X_POSITION).GetControl();
    FocusInWindow(program, *Windows(program)[1], *x);
    x->clearFocus();
    // A widget entered by Tab selects its text, so the keys typed replace the field's content
    // instead of adding to it.
    x->setFocus(Qt::TabFocusReason);   // entered by Tab: its text selected
    QTest::keyClicks(x, "110'");
    // 110 feet is 110 x 12 = 1320 inches, past the 99'-11" (1199 inches) a shorter field would
    // allow.
    EXPECT_EQ(programming->PatternView().Lenbox(CPatternView::IDC_X_POSITION).GetDecimalInches(), 1320.0);
    // The pattern added at X 1320 is kept as typed.
    ASSERT_TRUE(programming->PatternView().Add());
    EXPECT_EQ(programming->PatternView().Editor().GetCurrent()->GetStartX().GetValue(), 1320.0);

    view->Edit(CPartView::IDC_QUANTITY).setText("3");
    view->ToolBarActions()[0]->trigger();   // Save
    EXPECT_TRUE(messages->Shown().empty());
    EXPECT_NE(TempDrives::Get(file), stored);
    CPartDoc reread;
    // Reading the file afresh shows that the 1500 length and the quantity 3 typed before Save both
    // reached the disk.
    ASSERT_TRUE(reread.ReadDocumentFile("C:\\Kestrom\\Jobs\\NONE\\NONE\\B12.prt", true, true));
    EXPECT_EQ(reread.Header().length.GetValue(), 1500.0);
    EXPECT_EQ(reread.Header().quantity, 3u);
}

// Opened by a double-click in the navigator or through the document manager, a part whose shape
// file is gone is told so once, by its load, and its Part Information window opens.
TEST_F(ProgramTest, APartWhoseShapeFileIsGoneOpensWithOneMessageNamingTheShape)
{
    InstallDimensionControl();
    SaveB12();
    std::filesystem::remove(drives.C() / "Kestrom/Shapes/W 12X26.shp");
    // Both ways of opening a part are checked, each by a program of its own, with a fresh message
    // scope.
    const std::function<void(VarnexProgram&)> opens[] = {
        [](VarnexProgram& program) { program.App().DoNavAction(0x21, "C:\\Kestrom\\Jobs\\NONE\\NONE\\B12.prt"); },
        [](VarnexProgram& program) { program.Documents().OpenFile("C:\\Kestrom\\Jobs\\NONE\\NONE\\B12.prt"); },
    };
    for (std::size_t i = 0; i < std::size(opens); ++i) {
        VarnexProgram program(VarnexProgram::Standard({}, nullptr));
        program.Start({});
        // While this object lives, boxes go to it and are answered with their defaults. The
        // fixture's messages do not record them, as the test after next shows.
        const fw::ScriptedMessages opening(fw::ScriptedMessageService::WhenUnscripted::AnswerDefault);
        opens[i](program);
        std::vector<std::string> texts;
        for (const fw::ShownMessage& shown : opening->Shown())
            texts.push_back(shown.text);
        // Exactly one box on either path, with its title, the OK button and the answer recorded
        // below.
        ASSERT_EQ(texts, std::vector<std::string>{"Shape  W 12X26  does not Exist"}) << i;
        EXPECT_EQ(opening->Shown()[0], (fw::ShownMessage{"Shape  W 12X26  does not Exist", "SHAPE ERROR", fw::MB_OK, fw::IDOK}));
        ASSERT_EQ(Windows(program).size(), 1) << i;
        // The part still opens in its Part Information window, even without its shape.
        EXPECT_NE(dynamic_cast<CPartView*>(dynamic_cast<CChildFrame*>(Windows(program)[0])->View()), nullptr) << i;
        // The window closes with no question, so the failed shape lookup did not mark the part
        // modified.
        EXPECT_TRUE(Windows(program)[0]->close()) << i;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Opened from its ".pat" file, a part whose shape file is gone is told so once, by its load, and
// no part programming window opens on it. Specifics on such a part, told as its Part Information
// window opened, says why no programming window opens.
TEST_F(ProgramTest, APatternFileWhosePartsShapeFileIsGoneTellsTheShapeOnce)
{
    InstallDimensionControl();
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    SaveB12();
    const std::filesystem::path folder = drives.C() / "Kestrom/Jobs/NONE/NONE";
    // The pattern file is a byte copy of the part file.
    TempDrives::Put(folder / "B12.pat", TempDrives::Get(folder / "B12.prt"));
    std::filesystem::remove(drives.C() / "Kestrom/Shapes/W 12X26.shp");
    {
        const fw::ScriptedMessages opening(fw::ScriptedMessageService::WhenUnscripted::AnswerDefault);
        program.Documents().OpenFile("C:\\Kestrom\\Jobs\\NONE\\NONE\\B12.pat");
        ASSERT_EQ(opening->Shown().size(), 1u);
        EXPECT_EQ(opening->Shown()[0], (fw::ShownMessage{"Shape  W 12X26  does not Exist", "SHAPE ERROR", fw::MB_OK, fw::IDOK}));
        // The pattern open fails after its one message. It leaves no window and no open document
        // under the pattern's path.
        EXPECT_TRUE(Windows(program).isEmpty());
        EXPECT_EQ(program.Documents().Manager().FindOpenDocument("C:\\Kestrom\\Jobs\\NONE\\NONE\\B12.pat"), nullptr);
    }
    {
        const fw::ScriptedMessages opening(fw::ScriptedMessageService::WhenUnscripted::AnswerDefault);
        program.Documents().OpenFile("C:\\Kestrom\\Jobs\\NONE\\NONE\\B12.prt");
        ASSERT_EQ(Windows(program).size(), 1);
        // Specifics on this part shows a second box, giving the reason, and opens no window.
        dynamic_cast<CPartView&>(*dynamic_cast<CChildFrame*>(Windows(program)[0])->View()).ToolBarActions()[3]->trigger();
        std::vector<std::string> texts;
        for (const fw::ShownMessage& shown : opening->Shown())
            texts.push_back(shown.text);
        // Two boxes in order: the shape message from loading, then Specifics' refusal.
        EXPECT_EQ(texts, (std::vector<std::string>{"Shape  W 12X26  does not Exist",
                                                   "Pattern windows cannot be opened: the part has no shape with faces."}));
        EXPECT_EQ(Windows(program).size(), 1);
    }
}

TEST_F(ProgramTest, SavingAPartWhoseShapeIsNotInTheCatalogNamesTheShape)
{
    InstallDimensionControl();
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    SaveB12();
    std::filesystem::remove(drives.C() / "Kestrom/Shapes/W 12X26.shp");
    {
        // Opening tells that the shape is missing; those boxes are answered OK.
        const fw::ScriptedMessages opening(fw::ScriptedMessageService::WhenUnscripted::AnswerDefault);
        // The part is opened while the scoped service answers its boxes. The fixture's messages
        // see none of them.
        program.App().DoNavAction(0x21, "C:\\Kestrom\\Jobs\\NONE\\NONE\\B12.prt");
        ASSERT_FALSE(opening->Shown().empty());
    }
    ASSERT_EQ(Windows(program).size(), 1);
    auto* info = dynamic_cast<CChildFrame*>(Windows(program)[0]);
    auto* view = dynamic_cast<CPartView*>(info->View());
    ASSERT_NE(view, nullptr);
    // Boxes shown while opening went to the scoped service, so the fixture's record starts at
    // zero.
    const std::size_t opened = messages->Shown().size();
    ASSERT_EQ(opened, 0u);
    view->Edit(CPartView::IDC_QUANTITY).setText("5");

    // The last window asks to save; the save is refused for the shape.
    messages->Answer(fw::IDYES).Answer(fw::IDOK);
    // The save is refused, so the close is refused as well.
    EXPECT_FALSE(info->close());
    ASSERT_EQ(messages->Shown().size(), opened + 2);
    EXPECT_EQ(messages->Shown()[opened].text, "Save changes to B12.prt?");
    EXPECT_EQ(messages->Shown()[opened + 1].text,
              "Invalid Shape: there is no shape W 12X26 (C:\\Kestrom\\Shapes\\W 12X26.shp).");
    // The refused save and the refused close leave the typed quantity in its field.
    EXPECT_EQ(view->Edit(CPartView::IDC_QUANTITY).text(), "5");   // nothing typed is lost
}

TEST_F(ProgramTest, SavingAPartWithASizeTypedThatIsNotInTheCatalogNamesTheSizeTyped)
{
    InstallDimensionControl();
    SaveB12();
    const std::filesystem::path file = drives.C() / "Kestrom/Jobs/NONE/NONE/B12.prt";
    const std::string stored = TempDrives::Get(file);
    // Two runs: one where the size field is never left, one where it is left first. Leaving the
    // field makes its own shape lookup and message before the close.
    for (const bool leaveField : {false, true}) {
        VarnexProgram program(VarnexProgram::Standard({}, nullptr));
        program.Start({});
        program.App().DoNavAction(0x21, "C:\\Kestrom\\Jobs\\NONE\\NONE\\B12.prt");
        ASSERT_EQ(Windows(program).size(), 1);
        auto* info = dynamic_cast<CChildFrame*>(Windows(program)[0]);
        auto* view = dynamic_cast<CPartView*>(info->View());
        ASSERT_NE(view, nullptr);
        const std::size_t opened = messages->Shown().size();
        // "14X99" names a shape that has no file. The lookup that looks for it builds the file
        // name from the type "W " and this size.
        view->Edit(CPartView::IDC_DESC).setText("14X99");
        if (leaveField) {
            messages->Answer(fw::IDOK);
            // Leaving the field runs the lookup at once. The queued OK answers the missing-shape
            // box it shows.
            view->OnFieldChanged(CPartView::IDC_DESC);
        }

        // Close, Yes to saving: the shape typed is looked up once and the save is refused for it,
        // told once, by the refusal (with its icon); the part keeps its file.
        messages->Answer(fw::IDYES).Answer(fw::IDOK);
        EXPECT_FALSE(info->close()) << leaveField;
        const std::string missing = "Invalid Shape: there is no shape W 14X99 (C:\\Kestrom\\Shapes\\W 14X99.shp).";
        std::vector<std::string> shown;
        for (std::size_t i = opened; i < messages->Shown().size(); ++i)
            shown.push_back(messages->Shown()[i].text);
        // When the field was left, three boxes: the field's own missing-shape box, the save
        // question and the refusal. Otherwise only the last two.
        const std::vector<std::string> expected =
            leaveField ? std::vector<std::string>{missing, "Save changes to B12.prt?", missing}
                       : std::vector<std::string>{"Save changes to B12.prt?", missing};
        EXPECT_EQ(shown, expected);
        // The last box, the refusal, is an OK box with the exclamation icon.
        EXPECT_EQ(messages->Shown().back().type, fw::MB_OK | fw::MB_ICONEXCLAMATION);
        EXPECT_EQ(view->Edit(CPartView::IDC_DESC).text(), "14X99");
        EXPECT_EQ(TempDrives::Get(file), stored);
        // Every queued answer was used, so no expected box was left unshown.
        EXPECT_EQ(messages->UnusedAnswers(), 0u);
        // No lets the window close without saving, so the next pass starts with no window of this
        // program left over.
        messages->Answer(fw::IDNO);
        EXPECT_TRUE(info->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ProgramTest, TheWindowMenuArrangesListsAndActivatesTheWindows)
{
    InstallDimensionControl();
    const NoToolChooser noChooser;
    Profile().WriteProfileInt("Layout", "MaximizePattern", 0);
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    CMainFrame& main = *program.MainFrame();
    // The main window's own five menus, before any programming window joins its menus.
    EXPECT_EQ(MenuTitles(main), (QStringList{"&File", "&View", "&Machine", "&Window", "&Help"}));
    QMenu* window = MainMenu(main, "&Window");
    ASSERT_NE(window, nullptr);
    emit window->aboutToShow();
    // With no document windows, the Cascade entry is disabled after the menu's update.
    EXPECT_FALSE(Entry(*window, "&Cascade")->isEnabled());   // no window to arrange

    SaveB12();
    CPartView* view = OpenB12WithProgramming(program);
    ASSERT_NE(view, nullptr);
    const QList<QMdiSubWindow*> windows = Windows(program);
    // Window titles are set only in the idle update, so each frame is updated before its title is
    // read.
    for (QMdiSubWindow* child : windows)
        static_cast<CChildFrame*>(child)->UpdateCommands();   // as the program does while idle
    // Two windows of one part are numbered; the modified one is marked.
    EXPECT_EQ(windows[0]->windowTitle(), "B12.prt:1[*]");
    EXPECT_EQ(windows[1]->windowTitle(), "B12.prt:2[*]");
    // Typing in a field marks the window modified once the idle update runs, as checked below.
    view->Edit(CPartView::IDC_QUANTITY).setText("5");
    for (QMdiSubWindow* child : windows)
        static_cast<CChildFrame*>(child)->UpdateCommands();
    EXPECT_TRUE(windows[0]->isWindowModified());

    emit window->aboutToShow();
    for (const char* command : {"&Cascade", "&Tile", "&Arrange Icons"})
        EXPECT_TRUE(Entry(*window, command)->isEnabled()) << command;
    // In the Window menu a modified window's entry ends with '*', and entries are numbered "&1",
    // "&2" in window order. Both entries carry '*' because both windows show the modified
    // document.
    QAction* first = Entry(*window, "&1 B12.prt:1*");
    QAction* second = Entry(*window, "&2 B12.prt:2*");
    ASSERT_TRUE(first && second);
    // The programming window, opened last, is the active one, so its entry is checked.
    EXPECT_TRUE(second->isChecked());
    // Triggering an entry makes its window active.
    first->trigger();
    EXPECT_EQ(main.MdiArea().activeSubWindow(), windows[0]);
    Entry(*window, "&Tile")->trigger();
    // After Tile the two windows do not overlap.
    EXPECT_FALSE(windows[0]->geometry().intersects(windows[1]->geometry()));
    Entry(*window, "&Cascade")->trigger();
    EXPECT_NE(windows[0]->pos(), windows[1]->pos());

    emit window->aboutToShow();   // listed again: the list is replaced, not lengthened
    // Three arrange commands, one separator and one entry per window, 6 in all: each update
    // replaces the window list instead of adding to it.
    EXPECT_EQ(window->actions().size(), 3 + 1 + 2);   // the arrange commands, the separator, the windows
    EXPECT_NE(Entry(*window, "&2 B12.prt:2*"), nullptr);
}

TEST_F(ProgramTest, WindowKeysAndAltFReachTheirWindowsAndMenus)
{
    InstallDimensionControl();
    const NoToolChooser noChooser;
    Profile().WriteProfileInt("Layout", "MaximizePattern", 0);
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    CMainFrame& main = *program.MainFrame();
    SaveB12();
    CPartView* view = OpenB12WithProgramming(program);
    ASSERT_NE(view, nullptr);
    const QList<QMdiSubWindow*> windows = Windows(program);
    CSplitterFrame* programming = ProgrammingWindow(program);
    ASSERT_NE(programming, nullptr);

    // No button of a document window takes the letter of a main menu across its window, and no two
    // controls of a window show one letter.
    std::set<QString> menuKeys;
    // The letters of the main menus and of the programming window's joined Edit and Tools menus. A
    // window button that answers one of these across its window would hide that menu.
    for (const QAction* menu : main.menuBar()->actions())
        menuKeys.insert(QKeySequence::mnemonic(menu->text()).toString());
    for (const QMenu* menu : programming->Menus())   // Edit and Tools while the window is active
        menuKeys.insert(QKeySequence::mnemonic(menu->title()).toString());
    // Four more windows: new mult, shape, tool and machine.
    program.App().DoNavAction(0x12, nullptr);   // a mult, a shape, a tool and a machine besides
    program.App().DoNavAction(0x13, nullptr);
    program.App().DoNavAction(0x14, nullptr);
    program.App().DoNavAction(0x15, nullptr);
    // For each window, no window-wide button letter may be a menu letter, and no letter may show
    // on two controls of the same window.
    for (QMdiSubWindow* child : Windows(program)) {
        for (const QString& key : Mnemonics(*child, true))
            EXPECT_FALSE(menuKeys.contains(key)) << key.toStdString() << " in " << child->windowTitle().toStdString();
        const std::multiset<QString> shown = Mnemonics(*child, false);
        for (const QString& key : shown)
            EXPECT_EQ(shown.count(key), 1u) << key.toStdString() << " in " << child->windowTitle().toStdString();
    }
    // The extra windows are closed, leaving the part window at 0 and the programming window at 1,
    // with which the rest of the test works.
    for (QMdiSubWindow* child : Windows(program).mid(2))
        EXPECT_TRUE(child->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Windows(program).size(), 2);

    // With the focus in the pattern form, Alt+F and Alt+H pick "&Front Layouts" and "&Holes";
    // with it in the face below or in Part Information (whose "&Far" is greyed for a saved part)
    // they open File and Help.
    QWidget* x = programming->PatternView().Lenbox(CPatternView::IDC_X_POSITION).GetControl();
    // The pattern form's operation group has Holes as button 0 and Front Layouts as button 1.
    QRadioButton& holes = programming->PatternView().OperationGroup().Button(0);
    QRadioButton& front = programming->PatternView().OperationGroup().Button(1);
    EXPECT_EQ(holes.text(), "&Holes");
    EXPECT_EQ(front.text(), "&Front Layouts");
    const struct {
        Qt::Key key;
        QRadioButton& button;
        const char* menu;
    } letters[] = {{Qt::Key_F, front, "&File"}, {Qt::Key_H, holes, "&Help"}};
    for (const auto& letter : letters) {
        FocusInWindow(program, *windows[1], *x);
        // The key is sent to the main window's QWindow, so it goes through the application's
        // shortcut handling as a real key would, not straight to a widget.
        QTest::keyClick(main.windowHandle(), letter.key, Qt::AltModifier);
        EXPECT_TRUE(letter.button.isChecked()) << letter.menu;
        EXPECT_TRUE(letter.button.hasFocus()) << letter.menu;
        // The form takes the letter: its radio button is picked and focused, no menu opens, and
        // the X field gets no character.
        EXPECT_FALSE(MainMenu(main, letter.menu)->isVisible()) << letter.menu;
        EXPECT_EQ(programming->PatternView().Lenbox(CPatternView::IDC_X_POSITION).GetDecimalInches(), 0.0);
    }
    // Outside the pattern form, in the face view or the Part Information quantity field, Alt+F and
    // Alt+H open the File and Help menus.
    const std::pair<QMdiSubWindow*, QWidget*> elsewhere[] = {{windows[1], programming->CurrentFaceView()},
                                                              {windows[0], &view->Edit(CPartView::IDC_QUANTITY)}};
    for (const auto& [window, field] : elsewhere)
        for (const auto& letter : letters) {
            FocusInWindow(program, *window, *field);
            QTest::keyClick(main.windowHandle(), letter.key, Qt::AltModifier);
            QMenu* menu = MainMenu(main, letter.menu);
            EXPECT_TRUE(menu->isVisible()) << letter.menu;
            menu->hide();
            // Holes stays checked, the state the letter loop left it in, so the key picked no form
            // button here.
            EXPECT_TRUE(holes.isChecked()) << letter.menu;
        }

    // Ctrl+F6 and Ctrl+Shift+F6 go round the windows; Ctrl+F4 closes the active one.
    FocusInWindow(program, *windows[1], *x);
    // Ctrl+F6 from the programming window goes to window 0; Ctrl+Shift+F6 comes back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(main.MdiArea().activeSubWindow(), windows[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(main.MdiArea().activeSubWindow(), windows[1]);
    // Ctrl+F4 closes the active window, the programming window, leaving one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Windows(program).size(), 1);
    EXPECT_TRUE(messages->Shown().empty());
}

// With the focus in a form, the Alt letter of one of its buttons picks that button and opens no
// menu, though Window, File or Machine take the letter too; a locked button leaves its letter to the
// menu. With the focus in the navigator the letters open their menus and pick nothing.
TEST_F(ProgramTest, AFormsOwnAltLettersPickItsButtonsWhileItHasTheFocusAndOpenTheMenusElsewhere)
{
    InstallDimensionControl();
    std::vector<QAbstractButton*> clicked;
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    CMainFrame& main = *program.MainFrame();
    SaveB12();
    // New part, mult, shape and tool windows, at indexes 0 to 3.
    for (int command : {0x11, 0x12, 0x13, 0x14})   // a new part, mult, shape and tool
        program.App().DoNavAction(command, nullptr);
    // The saved B12 is window 4. On a saved part, unlike a new one, the unit buttons and the Far
    // button are locked.
    program.App().DoNavAction(0x21, "C:\\Kestrom\\Jobs\\NONE\\NONE\\B12.prt");   // its systems and legs locked
    const QList<QMdiSubWindow*> windows = Windows(program);
    ASSERT_EQ(windows.size(), 5);
    // Each button click in every window is recorded, to see which button an Alt letter clicked.
    for (QMdiSubWindow* window : windows)
        for (QAbstractButton* button : window->widget()->findChildren<QAbstractButton*>())
            QObject::connect(button, &QAbstractButton::clicked, button, [&clicked, button] { clicked.push_back(button); });

    struct Letter {
        Qt::Key key;
        const char* caption;
        const char* menu;   // the main menu of that letter, if any
    };
    // The unit-system buttons show on all four new windows. M is also the Machine menu's letter.
    const Letter systems[] = {{Qt::Key_I, "&Imperial", nullptr}, {Qt::Key_D, "&Decimal Inch", nullptr},
                              {Qt::Key_M, "&Metric", "&Machine"}};
    // These buttons are on the part form only. W and F are also the Window and File menu letters.
    const Letter partOnly[] = {{Qt::Key_W, "Measure &Web Depth", "&Window"}, {Qt::Key_F, "&Far", "&File"},
                               {Qt::Key_N, "&Near", nullptr}};
    struct Press {
        QMdiSubWindow* window;   // null: the navigator
        Letter letter;
        bool picks;   // the window's button of that caption, else the menu opens
    };
    std::vector<Press> presses;
    // On each new window, every unit letter picks its button, even the one Machine shares.
    for (QMdiSubWindow* window : windows.mid(0, 4))
        for (const Letter& letter : systems)
            presses.push_back({window, letter, true});
    for (const Letter& letter : partOnly)
        presses.push_back({windows[0], letter, true});
    // On the saved part, Web Depth still picks its button. The locked Far and Metric buttons leave
    // their letters to the File and Machine menus.
    presses.push_back({windows[4], partOnly[0], true});
    presses.push_back({windows[4], partOnly[1], false});
    presses.push_back({windows[4], systems[2], false});
    // From the navigator no letter picks a button. A letter a menu has opens that menu; the others
    // open nothing.
    for (const Letter& letter : partOnly)
        presses.push_back({nullptr, letter, false});
    for (const Letter& letter : systems)
        presses.push_back({nullptr, letter, false});

    for (const Press& press : presses) {
        SCOPED_TRACE(press.letter.caption + std::string(" in ") +
                     (press.window ? press.window->windowTitle().toStdString() : "the navigator"));
        QAbstractButton* button = press.window ? Captioned(*press.window, press.letter.caption) : nullptr;
        if (press.window) {
            ASSERT_NE(button, nullptr);
            ASSERT_NE(FirstField(*press.window), nullptr);
            // The focus goes into the window's first field, so the letter comes from inside that
            // window's form.
            FocusInWindow(program, *press.window, *FirstField(*press.window));
        } else {
            main.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
            NavigatorControl(main).setFocus();
        }
        clicked.clear();
        QTest::keyClick(main.windowHandle(), press.letter.key, Qt::AltModifier);
        // An open main menu is the active popup, so a null popup means no menu opened.
        QWidget* popup = QApplication::activePopupWidget();
        if (press.picks) {
            EXPECT_EQ(clicked, std::vector<QAbstractButton*>{button});
            EXPECT_TRUE(button->hasFocus());
            EXPECT_EQ(popup, nullptr);
        } else {
            EXPECT_TRUE(clicked.empty());
            EXPECT_EQ(popup, press.letter.menu ? MainMenu(main, press.letter.menu) : nullptr);
        }
        // An open menu is hidden so the next key is not taken by it.
        if (popup)
            popup->hide();
    }
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(ProgramTest, CtrlF4AndCtrlWCloseTheDocumentWindowsWhateverTheDesktopsKeyScheme)
{
    InstallDimensionControl();
    const NoToolChooser noChooser;
    Profile().WriteProfileInt("Layout", "MaximizePattern", 0);
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    SaveB12();
    SaveMultM1(1);
    // B12's part and programming windows, at 0 and 1. Then the mult at 2, and the hand-mult window
    // at 3 after Specifics.
    ASSERT_NE(OpenB12WithProgramming(program), nullptr);
    program.App().DoNavAction(0x22, kMultM1);
    ASSERT_EQ(Windows(program).size(), 3);
    auto* mult = dynamic_cast<machui::CMultView*>(static_cast<CChildFrame*>(Windows(program)[2])->View());
    ASSERT_NE(mult, nullptr);
    const machui::ModalRunner previous = machui::SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
    mult->ToolBarActions()[3]->trigger();   // Specifics: the hand-mult window
    machui::SetModalRunner(previous);
    ASSERT_EQ(Windows(program).size(), 4);
    ASSERT_NE(Windows(program)[3]->findChild<machui::CHmultSplitterFrame*>(), nullptr);

    // The keys are the main window's; a window's own Close names Ctrl+F4 but binds no key, so
    // that one action takes each key. The hand-mult, mult, part programming and part windows, the
    // last opened first; the key pressed in a field of the window.
    const QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_W)};
    const auto* closeActive = program.MainFrame()->Command("ID_CLOSE_WINDOW");
    ASSERT_NE(closeActive, nullptr);
    // The close keys are bound once, on the main window's action, so each key has only one action
    // to reach.
    EXPECT_EQ(closeActive->shortcuts(), keys);
    // The windows close last-opened first. The key alternates with the count: 4 and 2 use Ctrl+F4,
    // 3 and 1 use Ctrl+W.
    for (int open = 4; open > 0; --open) {
        QMdiSubWindow* window = Windows(program).value(open - 1);
        ASSERT_NE(window, nullptr);
        const auto* close = window->findChild<QAction*>("ID_WINDOW_CLOSE");
        ASSERT_NE(close, nullptr) << open;
        // The window's own Close binds no key. Its text still shows Ctrl+F4 after a tab, as a menu
        // shows a shortcut.
        EXPECT_TRUE(close->shortcuts().isEmpty()) << open;
        EXPECT_TRUE(close->text().endsWith("\tCtrl+F4")) << open;
        // Walks the focus chain from the window's widget to the first visible, enabled widget
        // inside it that takes Tab focus. That widget is the field the key is pressed in.
        QWidget* field = window->widget();
        while (!window->widget()->isAncestorOf(field) || (field->focusPolicy() & Qt::TabFocus) != Qt::TabFocus ||
               !field->isVisible() || !field->isEnabled())
            field = field->nextInFocusChain();
        FocusInWindow(program, *window, *field);
        QTest::keyClick(field, open % 2 ? Qt::Key_W : Qt::Key_F4, Qt::ControlModifier);
        // The closed window is deleted later, so the flush comes before the count.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(Windows(program).size(), open - 1);
    }
    EXPECT_TRUE(messages->Shown().empty());
}

// Ctrl+F4 and Ctrl+W close the active document window wherever the focus is in the main window;
// a window made active (Ctrl+F6, Ctrl+Shift+F6, closing another) takes the focus, back in the
// widget that last had it. The keys go to the focused widget through the shortcut map, as the
// desktop delivers them.
TEST_F(ProgramTest, CloseKeysReachTheActiveWindowFromAnywhereAndActivationFocusesIt)
{
    InstallDimensionControl();
    const NoToolChooser noChooser;
    Profile().WriteProfileInt("Layout", "MaximizePattern", 0);
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    CMainFrame& main = *program.MainFrame();
    SaveB12();
    const std::filesystem::path folder = drives.C() / "Kestrom/Jobs/NONE/NONE";
    // B13 is a byte copy of B12's file, giving a third window on a document of its own.
    TempDrives::Put(folder / "B13.prt", TempDrives::Get(folder / "B12.prt"));
    CPartView* b12 = OpenB12WithProgramming(program);   // B12's information and programming windows
    ASSERT_NE(b12, nullptr);
    program.App().DoNavAction(0x21, "C:\\Kestrom\\Jobs\\NONE\\NONE\\B13.prt");
    ASSERT_EQ(Windows(program).size(), 3);

    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        // Every QAction under the main window, those of the document windows included, holds each
        // close key at most once in all: exactly one action answers it.
        const QList<QAction*> actions = main.findChildren<QAction*>();
        EXPECT_EQ(std::count_if(actions.begin(), actions.end(), [&](QAction* a) { return a->shortcuts().contains(key); }), 1)
            << key.toString().toStdString();
    }

    QWidget* navigator = &NavigatorControl(main);
    // Each press goes to whatever holds the focus, then flushes deferred deletes so a closed
    // window leaves the list at once.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Returns the sub-window whose widget holds the focus, or null when the focus is outside every
    // document window.
    const auto focusedWindow = [&main]() -> QMdiSubWindow* {
        for (QMdiSubWindow* window : main.MdiArea().subWindowList())
            if (window->widget()->isAncestorOf(QApplication::focusWidget()))
                return window;
        return nullptr;
    };
    // Puts the focus back in the navigator, making the main window active first as FocusInWindow
    // does for a field.
    const auto focusNavigator = [&] {
        if (CSplashWnd* splash = CSplashWnd::Instance())   // a key takes the splash away first
            QTest::keyClick(splash, Qt::Key_Escape);
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        navigator->setFocus();
        ASSERT_TRUE(navigator->hasFocus());
    };

    // With the focus in the navigator: Ctrl+F6 moves it into the window it makes active.
    focusNavigator();
    const QMdiSubWindow* last = main.MdiArea().activeSubWindow();
    press(Qt::Key_F6);
    ASSERT_NE(main.MdiArea().activeSubWindow(), last);
    // The window Ctrl+F6 made active also received the focus, away from the navigator.
    EXPECT_EQ(focusedWindow(), main.MdiArea().activeSubWindow());

    // From the quantity of B12's part window to the next window and back: the quantity again.
    QMdiSubWindow* part = Windows(program)[0];
    QLineEdit& quantity = b12->Edit(CPartView::IDC_QUANTITY);
    FocusInWindow(program, *part, quantity);
    press(Qt::Key_F6);
    EXPECT_NE(main.MdiArea().activeSubWindow(), part);
    EXPECT_EQ(focusedWindow(), main.MdiArea().activeSubWindow());
    press(Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(main.MdiArea().activeSubWindow(), part);
    // Going back with Ctrl+Shift+F6 puts the focus back in the quantity field that last had it in
    // that window.
    EXPECT_TRUE(quantity.hasFocus());

    // Each key closes the active window, from the navigator or from inside; the next one active
    // has the focus.
    const struct {
        bool fromNavigator;
        Qt::Key key;
    } closes[] = {{true, Qt::Key_F4}, {false, Qt::Key_F4}, {true, Qt::Key_W}};
    for (const auto& close : closes) {
        SCOPED_TRACE(Windows(program).size());
        if (close.fromNavigator)
            focusNavigator();
        // The QPointer turns null when the window is deleted, which shows it was closed and not
        // just hidden.
        const QPointer<QMdiSubWindow> closing(main.MdiArea().activeSubWindow());
        ASSERT_FALSE(closing.isNull());
        const qsizetype open = Windows(program).size();
        press(close.key);
        EXPECT_TRUE(closing.isNull());
        ASSERT_EQ(Windows(program).size(), open - 1);
        // The focus check applies only when a window remains after the close. The last close
        // leaves none.
        if (open > 1) {
            EXPECT_EQ(focusedWindow(), main.MdiArea().activeSubWindow());
        }
    }
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(ProgramTest, EveryEntryOfEveryWindowsMenusHasAnAltKeyOfItsOwn)
{
    InstallDimensionControl();
    const NoToolChooser noChooser;
    Profile().WriteProfileInt("Layout", "MaximizePattern", 0);
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    CMainFrame& main = *program.MainFrame();
    SaveB12();
    SaveMultM1(1);
    ASSERT_NE(OpenB12WithProgramming(program), nullptr);
    ASSERT_NE(ProgrammingWindow(program), nullptr);
    program.App().DoNavAction(0x22, kMultM1);
    auto* mult = dynamic_cast<machui::CMultView*>(static_cast<CChildFrame*>(Windows(program)[2])->View());
    ASSERT_NE(mult, nullptr);
    const machui::ModalRunner previous = machui::SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
    mult->ToolBarActions()[3]->trigger();   // Specifics: the hand-mult window
    machui::SetModalRunner(previous);
    program.App().DoNavAction(0x13, nullptr);   // a shape, a tool and a machine besides
    program.App().DoNavAction(0x14, nullptr);
    program.App().DoNavAction(0x15, nullptr);
    // Seven windows: B12's part and programming windows, the mult and hand-mult windows, then
    // shape, tool and machine.
    ASSERT_EQ(Windows(program).size(), 7);

    // The menus of the main window with each window active (the part programming window's
    // menus and entries joined in), filled as they open, and each window's own menu.
    QStringList problems;
    std::set<qsizetype> menuCounts;
    for (QMdiSubWindow* window : Windows(program)) {
        main.MdiArea().setActiveSubWindow(window);
        menuCounts.insert(MenuTitles(main).size());
        // The menu bar's entries are copied into one QMenu, so the checks treat the whole bar as a
        // single menu and compare its titles' letters with each other.
        QMenu bar(QStringLiteral("Menu bar"));
        for (QAction* entry : main.menuBar()->actions()) {
            bar.addAction(entry);
            // Each menu is filled before it is checked, as its update does when it opens.
            emit entry->menu()->aboutToShow();
        }
        ASSERT_NE(window->systemMenu(), nullptr);
        // The system menu gets the window's title, so any problem reported for it names the
        // window.
        window->systemMenu()->setTitle(window->windowTitle());
        for (const QMenu* menu : {static_cast<const QMenu*>(&bar), static_cast<const QMenu*>(window->systemMenu())})
            problems << MnemonicClashes(*menu) << EntriesWithoutKey(*menu);
    }
    // Two sizes only: 5 menus for most windows, 7 while the programming window's two menus are
    // joined in.
    EXPECT_EQ(menuCounts, (std::set<qsizetype>{5, 7}));   // the programming window's two menus joined in
    // The problems are joined into one string, so a failure lists them all.
    EXPECT_EQ(problems.join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(ProgramTest, TheHandMultWindowIsTitledApartFromTheMultWindow)
{
    InstallDimensionControl();
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    SaveMultM1(1);
    program.App().DoNavAction(0x22, kMultM1);
    auto* info = dynamic_cast<CChildFrame*>(Windows(program)[0]);
    auto* view = dynamic_cast<machui::CMultView*>(info->View());
    ASSERT_NE(view, nullptr);
    const machui::ModalRunner previous = machui::SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
    view->ToolBarActions()[3]->trigger();   // Specifics
    machui::SetModalRunner(previous);
    ASSERT_EQ(Windows(program).size(), 2);
    for (QMdiSubWindow* child : Windows(program))
        static_cast<CChildFrame*>(child)->UpdateCommands();
    // The two windows on the mult are numbered after its file name, like the two windows on a
    // part.
    EXPECT_EQ(Windows(program)[0]->windowTitle(), "M 1.mlt:1[*]");
    EXPECT_EQ(Windows(program)[1]->windowTitle(), "M 1.mlt:2[*]");
}

TEST_F(ProgramTest, HelpShowsTheHelpFileInAWindowOfTheProgram)
{
    // A program of an absolute path writes its bus service file on start: into the test's folder.
    const TempHome home(drives.Root());
    // The help file is written in a "bin" folder next to the C: drive's root, the folder the
    // program is given below.
    const std::filesystem::path folder = drives.C().parent_path() / "bin";
    std::filesystem::create_directories(folder);
    TempDrives::Put(folder / "Varnex.html", "<html><body><h2 id=\"handmult\">Hand multing</h2><p>Hold Shift.</p></body></html>");
    // The folder given here is where the program finds its help file.
    VarnexProgram program(VarnexProgram::Standard(folder, nullptr));
    program.Start({});
    program.MainFrame()->Command("ID_HELP")->trigger();
    // The help window is a child of the main frame, found by its type, but shown as a window of
    // its own.
    auto* help = program.MainFrame()->findChild<CHelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->windowTitle(), "Varnex Help");
    EXPECT_TRUE(help->toPlainText().contains("Hold Shift."));
    program.MainFrame()->Command("ID_HELP")->trigger();   // again: the same window
    // A second Help reuses the window: the frame holds only one help window.
    EXPECT_EQ(program.MainFrame()->findChildren<CHelpWindow*>().size(), 1);
    EXPECT_TRUE(messages->Shown().empty());
    if (const char* shots = std::getenv("VARNEX_SHOTS"))
        help->grab().save(QString(shots) + "/help-window.png");
}

namespace {

// The keys the help's Keys section names.
QStringList HelpKeys(const QString& html)
{
    // The Keys section runs from its heading to the next "<h2". Where no heading follows, indexOf
    // gives -1, the length passed to mid is negative, and mid takes the rest of the page. Where
    // the section is missing, the text is empty and no keys are found.
    const qsizetype from = html.indexOf(QStringLiteral("<h2 id=\"keys\">"));
    const QString section = from < 0 ? QString() : html.mid(from, html.indexOf(QStringLiteral("<h2"), from + 1) - from);
    QStringList keys;
    // Each key is the text between "<kbd>" and "</kbd>"; for example "<kbd>Ctrl+S</kbd>" gives
    // "Ctrl+S".
    const QRegularExpression kbd(QStringLiteral("<kbd>([^<]*)</kbd>"));
    for (auto match = kbd.globalMatch(section); match.hasNext();)
        keys << match.next().captured(1);
    return keys;
}

// The words of the help's list item that names the key first, without markup.
QString HelpItemOf(const QString& html, const QString& key)
{
    // Finds the first list item that begins with the key in kbd tags, and returns an empty string
    // when there is none.
    const qsizetype kbd = html.indexOf(QStringLiteral("<li><kbd>") + key + QStringLiteral("</kbd>"));
    if (kbd < 0)
        return {};
    QString item = html.mid(kbd, html.indexOf(QStringLiteral("</li>"), kbd) - kbd);
    // Tags are removed and whitespace collapsed, so the item reads as plain words for a contains
    // check.
    return item.remove(QRegularExpression(QStringLiteral("<[^>]*>"))).simplified();
}

} // namespace

TEST_F(ProgramTest, TheHelpNamesTheKeysThatWorkAndClosesOnEscCtrlWAndCtrlF4)
{
    InstallDimensionControl();
    const NoToolChooser noChooser;
    Profile().WriteProfileInt("Layout", "MaximizePattern", 0);
    const TempHome home(drives.Root());
    const std::filesystem::path folder = drives.C().parent_path() / "bin";
    std::filesystem::create_directories(folder);
    // The help is read from the page in the program's folder, whose path the build gives as a
    // macro, so the real page is checked.
    const std::string shipped = TempDrives::Get(std::filesystem::path(VARNEX_PROGRAM_FOLDER) / "Varnex.html");
    TempDrives::Put(folder / "Varnex.html", shipped);
    VarnexProgram program(VarnexProgram::Standard(folder, nullptr));
    program.Start({});
    CMainFrame& main = *program.MainFrame();
    SaveB12();
    SaveMultM1(1);
    ASSERT_NE(OpenB12WithProgramming(program), nullptr);
    program.App().DoNavAction(0x22, kMultM1);
    ASSERT_EQ(Windows(program).size(), 3);
    auto* mult = dynamic_cast<machui::CMultView*>(static_cast<CChildFrame*>(Windows(program)[2])->View());
    ASSERT_NE(mult, nullptr);
    const machui::ModalRunner previous = machui::SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
    mult->ToolBarActions()[3]->trigger();   // the hand-mult window
    machui::SetModalRunner(previous);
    ASSERT_EQ(Windows(program).size(), 4);
    if (CSplashWnd* splash = CSplashWnd::Instance())   // a key takes the splash away first
        QTest::keyClick(splash, Qt::Key_Escape);
    main.Command("ID_HELP")->trigger();
    // The help window is now open, so its own close keys are counted with the main window's below.
    ASSERT_NE(main.findChild<CHelpWindow*>(), nullptr);

    // Every key of a command in the main window, the document windows and the help is named in
    // the help; every key it names for a command has one. The faces take their keys themselves.
    const QStringList named = HelpKeys(QString::fromStdString(shipped));
    std::set<QString> bound;
    // findChildren reaches the document windows and the help window, both children of the main
    // frame. Each key is kept in the portable text the help page uses, such as "Ctrl+F4".
    for (const QAction* action : main.findChildren<QAction*>())
        for (const QKeySequence& key : action->shortcuts())
            bound.insert(key.toString(QKeySequence::PortableText));
    for (const QString& key : bound)
        EXPECT_TRUE(named.contains(key)) << key.toStdString() << " is not in the help";
    // These keys are named in the help but handled by the widgets themselves, so they hold no
    // action.
    const QStringList ownKeys{"Alt", "Tab", "Shift+Tab", "PgUp", "PgDown", "Home", "End"};
    for (const QString& key : named)
        EXPECT_TRUE(bound.contains(key) || ownKeys.contains(key)) << key.toStdString() << " does nothing";
    // Ctrl+S: the part programming window binds no Save (its Save stays greyed), as the help says.
    ASSERT_NE(ProgrammingWindow(program), nullptr);
    // Window 1 is the part programming window. None of its actions holds the standard Save key.
    for (const QAction* action : Windows(program)[1]->findChildren<QAction*>())
        EXPECT_FALSE(action->shortcuts().contains(QKeySequence(QKeySequence::Save))) << action->text().toStdString();
    EXPECT_TRUE(HelpItemOf(QString::fromStdString(shipped), "Ctrl+S").contains("not save in the part programming window"));

    // Esc, Ctrl+W and Ctrl+F4 close the help as they close the document windows.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W),
                                    QKeySequence(Qt::CTRL | Qt::Key_F4)}) {
        // Each pass opens a new help window, since the previous key closed and deleted the old
        // one.
        main.Command("ID_HELP")->trigger();
        auto* help = main.findChild<CHelpWindow*>();
        ASSERT_NE(help, nullptr);
        help->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        // The key goes to the active help window. After the flush no help window is left.
        QTest::keySequence(help, key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(main.findChild<CHelpWindow*>(), nullptr) << key.toString().toStdString();
    }
    // The help's close keys do not reach the document windows: all four stay open.
    EXPECT_EQ(Windows(program).size(), 4);
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(ProgramTest, HandMultingSaysInTheStatusBarHowToDragFromTheOtherList)
{
    InstallDimensionControl();
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    SaveMultM1(1);
    program.App().DoNavAction(0x22, kMultM1);
    auto* view = dynamic_cast<machui::CMultView*>(dynamic_cast<CChildFrame*>(Windows(program)[0])->View());
    ASSERT_NE(view, nullptr);
    const machui::ModalRunner previous = machui::SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
    view->ToolBarActions()[3]->trigger();   // Specifics
    machui::SetModalRunner(previous);
    ASSERT_EQ(Windows(program).size(), 2);
    auto* hmult = Windows(program)[1]->findChild<machui::CHmultSplitterFrame*>();
    ASSERT_NE(hmult, nullptr);

    QMimeData parts;
    // Only the format matters here; the data is empty.
    parts.setData(kAddToMultFormat, QByteArray());
    QStatusBar& status = *program.MainFrame()->statusBar();
    // Without Shift the entry is refused and the status bar shows the shift-drag tip. With Shift
    // the drag is accepted and the status goes back to "Ready".
    for (const auto& [keys, shown] : {std::pair{Qt::NoModifier, QString(machui::CPartListView::kShiftDragTip)},
                                      {Qt::ShiftModifier, QString("Ready")}}) {
        // The entry is sent to the list's viewport, the widget that takes drops in a scroll view.
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &parts, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(hmult->MultView().viewport(), &enter);
        EXPECT_EQ(enter.isAccepted(), keys == Qt::ShiftModifier);
        EXPECT_EQ(status.currentMessage(), shown);
        // The drag leaves again: the application forgets the list as its drop target before the
        // list goes with the window (a later test's drop would reach the deleted list).
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(hmult->MultView().viewport(), &leave);
    }
}

namespace {

// ---- The document windows' sizes, states and places ----

// The main window as a user's on a 1600 x 1000 screen.
void ShowOnLargeScreen(VarnexProgram& program)
{
    // Escape closes the splash, which would otherwise hold the clicks sent to the windows.
    if (CSplashWnd* splash = CSplashWnd::Instance())   // a key takes the splash away, and with it its hold on clicks
        QTest::keyClick(splash, Qt::Key_Escape);
    program.ShowMainFrame(CVarnexApp::kShowNormal);
    program.MainFrame()->setGeometry(0, 0, 1600, 1000);
    // Processing events lets the new geometry take effect before any document window opens inside
    // it.
    QApplication::processEvents();
}

// Where a part of a window's title bar lies, in the window.
QPoint TitleBarPoint(QMdiSubWindow& window, QStyle::SubControl control)
{
    // The title bar's style option is filled as a sub-window's title bar is drawn, so
    // subControlRect gives the same places as the drawn bar.
    QStyleOptionTitleBar title;
    title.initFrom(&window);
    title.subControls = QStyle::SC_All;
    title.titleBarFlags = window.windowFlags();
    title.titleBarState = window.windowState();
    // A 4-pixel frame border is assumed on each side, so the bar starts 4 pixels in and is 8
    // narrower than the window.
    constexpr int border = 4;
    title.rect = QRect(border, border, window.width() - 2 * border,
                       window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, &window));
    // The centre of the part asked for, in the window's own coordinates.
    return window.style()->subControlRect(QStyle::CC_TitleBar, &title, control, &window).center();
}

// The mouse over a part of a window's title bar, then its button as the desktop delivers it
// (press and release, or press, release, double-click and release).
void MouseOnTitleBar(QMdiSubWindow& window, QStyle::SubControl control, bool twice)
{
    const QPoint at = TitleBarPoint(window, control);
    // Events are sent straight to the window, with the left button as the cause of press, release
    // and double-click. A move reports no button.
    const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
        QMouseEvent event(type, at, window.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    };
    // The move comes first, so the window sees the mouse over that part before the press.
    send(QEvent::MouseMove, Qt::NoButton);
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    // A desktop double-click arrives as press, release, double-click, release, and the events are
    // sent in that order.
    if (twice) {
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
}

void DoubleClickTitle(QMdiSubWindow& window) { MouseOnTitleBar(window, QStyle::SC_TitleBarLabel, true); }

void ClickMaximizeButton(QMdiSubWindow& window) { MouseOnTitleBar(window, QStyle::SC_TitleBarMaxButton, false); }

// Restore in the window's system menu (in the menu bar while the window is maximized).
void RestoreFromSystemMenu(QMdiSubWindow& window)
{
    // Triggers the Restore entry only where it is visible and enabled. Where there is none, the
    // window is left as it is.
    for (QAction* action : window.systemMenu()->actions())
        if (action->text() == "&Restore" && action->isVisible() && action->isEnabled())
            action->trigger();
}

class DocumentWindowTest : public ProgramTest {
protected:
    // The first five kinds, in this order, are also indexes into OpenForm's list of File > New
    // codes.
    enum class Kind { shape, tool, machine, part, mult, handMult, partProgramming };
    struct KindKeys {
        Kind kind;
        const char* retain;   // in "Current Settings"
        const char* place;    // in "Layout"
    };
    // For each kind, the "Current Settings" key that turns on keeping its place, and the "Layout"
    // key that holds the place.
    static constexpr KindKeys kKinds[] = {
        {Kind::shape, "Retain Shape Information Window Position", "ShapeView"},
        {Kind::tool, "Retain Tool Information Window Position", "ToolView"},
        {Kind::machine, "Retain Machine Information Window Position", "MachineView"},
        {Kind::part, "Retain Part Information Window Position", "PartView"},
        {Kind::mult, "Retain Mult Information Window Position", "MultView"},
        {Kind::handMult, "Retain Hand Mult Window Position", "HMultView"},
        {Kind::partProgramming, "Retain Part Programming Window Position", "PatternView"},
    };

    // Opens a window of the kind as a user does; its form, for which the window is sized.
    QWidget* OpenForm(VarnexProgram& program, Kind kind) const
    {
        // Each kind is opened the way a user reaches it, and the form the window is sized for is
        // returned, or null when the window did not open.
        switch (kind) {
        case Kind::handMult: {
            SaveMultM1(1);
            program.App().DoNavAction(0x22, kMultM1);
            // The mult just opened is the last window.
            auto* mult = dynamic_cast<machui::CMultView*>(static_cast<CChildFrame*>(Windows(program).back())->View());
            if (!mult)
                return nullptr;
            // The setup dialog from Specifics is rejected, so no modal dialog blocks, and the
            // runner is put back at once.
            const machui::ModalRunner previous = machui::SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
            mult->ToolBarActions()[3]->trigger();   // Specifics
            machui::SetModalRunner(previous);
            auto* hmult = Windows(program).back()->findChild<machui::CHmultSplitterFrame*>();
            return hmult ? &hmult->HandMultView() : nullptr;
        }
        case Kind::partProgramming: {
            SaveB12();
            // OpenB12WithProgramming expects no window open before it, so this kind only works as
            // the first opened in a program.
            CSplitterFrame* programming = OpenB12WithProgramming(program) ? ProgrammingWindow(program) : nullptr;
            return programming ? &programming->PatternView() : nullptr;
        }
        default: {
            // Indexed by the kind's value: shape 0 gives 0x13, tool 1 gives 0x14, machine 2 gives
            // 0x15, part 3 gives 0x11 and mult 4 gives 0x12.
            const int newItem[] = {0x13, 0x14, 0x15, 0x11, 0x12};   // File > New > Shape, Tool, ...
            program.App().DoNavAction(newItem[int(kind)], nullptr);
            auto* frame = dynamic_cast<CChildFrame*>(Windows(program).back());
            return frame ? frame->View() : nullptr;
        }
        }
    }

    // A window of every kind, opened as a user does, by the name of its kind (the part programming
    // window first: it opens on the first window).
    std::vector<std::pair<const char*, CChildFrame*>> OpenEveryKind(VarnexProgram& program) const
    {
        // Part programming comes first because its helper needs to open the first window. Hand
        // mult comes last and opens its own mult window.
        const std::pair<const char*, Kind> kinds[] = {
            {"part programming", Kind::partProgramming}, {"shape", Kind::shape}, {"tool", Kind::tool},
            {"machine", Kind::machine}, {"part", Kind::part}, {"mult", Kind::mult}, {"hand mult", Kind::handMult},
        };
        std::vector<std::pair<const char*, CChildFrame*>> windows;
        // A kind whose form did not open is skipped, so a short list shows which kinds failed.
        for (const auto& [name, kind] : kinds)
            if (QWidget* form = OpenForm(program, kind))
                windows.emplace_back(name, CChildFrame::Of(form));
        return windows;
    }

    // A form is shown whole when its size is at least its size hint in both directions.
    static void ExpectFits(const QWidget& form, const std::string& what)
    {
        EXPECT_GE(form.width(), form.sizeHint().width()) << what;
        EXPECT_GE(form.height(), form.sizeHint().height()) << what;
    }
};

TEST_F(DocumentWindowTest, EveryWindowOpensNoSmallerThanItsFormAndMaximizesAndRestores)
{
    InstallDimensionControl();
    const NoToolChooser noChooser;
    // Fourteen runs: each kind with its retain option off and on. Each run has its own program but
    // shares the profile written by the one before.
    for (const KindKeys& keys : kKinds) {
        for (const bool retained : {false, true}) {
            // A kept place smaller than the form gives way to the form.
            const std::string what = std::string(keys.place) + (retained ? " retained" : "");
            Profile().WriteProfileInt("Current Settings", keys.retain, retained ? 1 : 0);
            // The kept place is much smaller than any form. Whether it is used or not, the window
            // must still fit its form.
            Profile().WriteProfileString("Layout", keys.place, "30,20,150,100");
            // The programming window would otherwise open maximized, and then its normal size
            // could not be checked.
            Profile().WriteProfileInt("Layout", "MaximizePattern", 0);
            VarnexProgram program(VarnexProgram::Standard({}, nullptr));
            program.Start({});
            ShowOnLargeScreen(program);
            QWidget* form = OpenForm(program, keys.kind);
            ASSERT_NE(form, nullptr) << what;
            CChildFrame* frame = CChildFrame::Of(form);
            ASSERT_NE(frame, nullptr) << what;
            QApplication::processEvents();
            EXPECT_FALSE(frame->isMaximized()) << what;
            ExpectFits(*form, what);
            // The normal geometry is kept, to check that each restore returns the window to it.
            const QRect normal = frame->geometry();

            // Double-clicking the title bar maximizes. Restore from the system menu brings back
            // the same geometry, and the maximize button does the same as the double-click.
            DoubleClickTitle(*frame);
            EXPECT_TRUE(frame->isMaximized()) << what;
            RestoreFromSystemMenu(*frame);
            EXPECT_FALSE(frame->isMaximized()) << what;
            EXPECT_EQ(frame->geometry(), normal) << what;
            ClickMaximizeButton(*frame);
            EXPECT_TRUE(frame->isMaximized()) << what;
            RestoreFromSystemMenu(*frame);
            EXPECT_EQ(frame->geometry(), normal) << what;
            DoubleClickTitle(*frame);
            EXPECT_TRUE(frame->isMaximized()) << what;
        }
    }
    EXPECT_TRUE(messages->Shown().empty());
}

// Fresh profile: B12 programmed (maximized), B13 opened, Window > Cascade, Ctrl+F4 on the
// programming window, Specifics on B12 again.
TEST_F(DocumentWindowTest, TheProgrammingWindowClosedAfterCascadeOpensUsableAndMaximizesAgain)
{
    InstallDimensionControl();
    const NoToolChooser noChooser;
    // A fresh profile: no "MaximizePattern" entry, so the programming window opens maximized.
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    ShowOnLargeScreen(program);
    SaveB12();
    const std::filesystem::path folder = drives.C() / "Kestrom/Jobs/NONE/NONE";
    TempDrives::Put(folder / "B13.prt", TempDrives::Get(folder / "B12.prt"));
    CPartView* b12 = OpenB12WithProgramming(program);
    ASSERT_NE(b12, nullptr);
    EXPECT_TRUE(Windows(program)[1]->isMaximized());
    program.App().DoNavAction(0x21, "C:\\Kestrom\\Jobs\\NONE\\NONE\\B13.prt");
    ASSERT_EQ(Windows(program).size(), 3);
    // Cascade takes the programming window out of its maximized state.
    program.MainFrame()->Command("ID_WINDOW_CASCADE")->trigger();
    const auto closeByKey = [&](QMdiSubWindow& window) {
        // The key is pressed in the programming window's X field, where the window holds the
        // focus.
        QWidget& field = *window.findChild<CSplitterFrame*>()->PatternView().Lenbox(CPatternView::IDC_X_POSITION).GetControl();
        FocusInWindow(program, window, field);
        QTest::keyClick(&field, Qt::Key_F4, Qt::ControlModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    closeByKey(*Windows(program)[1]);
    ASSERT_EQ(Windows(program).size(), 2);
    // Closed while cascaded and not maximized, the window stores 0 under "MaximizePattern".
    EXPECT_EQ(Profile().GetProfileInt("Layout", "MaximizePattern", -1), 0);

    b12->ToolBarActions()[3]->trigger();   // Specifics
    ASSERT_EQ(Windows(program).size(), 3);
    QMdiSubWindow& frame = *Windows(program)[2];
    const CSplitterFrame& window = *frame.findChild<CSplitterFrame*>();
    // With 0 stored the new programming window opens normal and must fit its form. Its tab view
    // must be at least as tall as the form.
    EXPECT_FALSE(frame.isMaximized());
    ExpectFits(window.PatternView(), "form");
    EXPECT_GE(window.TabView().height(), window.PatternView().sizeHint().height());
    const QRect normal = frame.geometry();
    DoubleClickTitle(frame);
    ASSERT_TRUE(frame.isMaximized());
    // Closed after a double-click maximized it, the window stores 1, and the place stored is its
    // normal geometry from before maximizing.
    closeByKey(frame);
    ASSERT_EQ(Windows(program).size(), 2);
    EXPECT_EQ(Profile().GetProfileInt("Layout", "MaximizePattern", -1), 1);
    EXPECT_EQ(Profile().GetProfileString("Layout", "PatternView"),
              QStringLiteral("%1,%2,%3,%4").arg(normal.x()).arg(normal.y()).arg(normal.width()).arg(normal.height()).toStdString());
    b12->ToolBarActions()[3]->trigger();
    // With 1 stored, the next Specifics opens the programming window maximized again.
    EXPECT_TRUE(Windows(program)[2]->isMaximized());
    EXPECT_TRUE(messages->Shown().empty());
}

// The place a window's options keep, by its view.
const char* PlaceKey(const CChildFrame& frame)
{
    // The two split windows are checked first, so they get their own place keys whatever their
    // View() returns.
    if (frame.findChild<CSplitterFrame*>())
        return "PatternView";
    if (frame.findChild<machui::CHmultSplitterFrame*>())
        return "HMultView";
    const QWidget* view = frame.View();
    if (dynamic_cast<const CShapeView*>(view))
        return "ShapeView";
    if (dynamic_cast<const CToolView*>(view))
        return "ToolView";
    if (dynamic_cast<const machui::CMachineView*>(view))
        return "MachineView";
    if (dynamic_cast<const CPartView*>(view))
        return "PartView";
    if (dynamic_cast<const machui::CMultView*>(view))
        return "MultView";
    // Null for any window whose view is none of these kinds.
    return nullptr;
}

TEST_F(DocumentWindowTest, FileExitKeepsThePlacesOfEveryWindowTheOptionsKeep)
{
    InstallDimensionControl();
    const NoToolChooser noChooser;
    Profile().WriteProfileInt("Layout", "MaximizePattern", 0);
    // Every kind keeps its place, so Exit must write all seven.
    for (const KindKeys& keys : kKinds)
        Profile().WriteProfileInt("Current Settings", keys.retain, 1);
    std::map<std::string, std::string> moved;
    {
        VarnexProgram program(VarnexProgram::Standard({}, nullptr));
        program.Start({});
        ShowOnLargeScreen(program);
        // Part programming and hand mult bring the part's and the mult's windows along.
        for (const Kind kind : {Kind::partProgramming, Kind::handMult, Kind::shape, Kind::tool, Kind::machine})
            ASSERT_NE(OpenForm(program, kind), nullptr);
        ASSERT_EQ(Windows(program).size(), 7);
        int step = 0;
        for (QMdiSubWindow* window : Windows(program)) {
            const char* key = PlaceKey(static_cast<CChildFrame&>(*window));
            ASSERT_NE(key, nullptr);
            // Each window goes to its own place: step 0 to (10, 5), step 3 to (55, 35), step 6 to
            // (100, 65).
            window->move(10 + 15 * step, 5 + 10 * step);   // where the user drags it
            ++step;
            const QRect r = window->geometry();
            // The place string is "x,y,width,height" of the moved window's geometry, in the form
            // the profile keeps.
            moved[key] = QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
        }
        ASSERT_EQ(moved.size(), 7u);
        // A second Part Information window, below the moved one: the one on top goes last and is kept.
        QMdiSubWindow* b12 = Windows(program)[0];
        // A second PartView window, moved to its own place. B12's Part Information window is then
        // made active so it is on top.
        program.App().DoNavAction(0x11, nullptr);   // File > New > Part
        Windows(program).back()->move(200, 150);
        program.MainFrame()->MdiArea().setActiveSubWindow(b12);
        // One Yes is queued for the box that Exit shows.
        messages->Answer(fw::IDYES);
        // Exit closes every window and the main frame. The profile is read after the program is
        // destroyed at the end of the block.
        program.MainFrame()->Command("ID_APP_EXIT")->trigger();   // File > Exit > Yes
        EXPECT_FALSE(program.MainFrame()->isVisible());
    }
    // Each place key holds the place of the window moved to it. For PartView that is B12's window,
    // which was on top, not the new part's.
    for (const auto& [key, place] : moved)
        EXPECT_EQ(Profile().GetProfileString("Layout", key), place) << key;
}

TEST_F(DocumentWindowTest, TheHandMultWindowOpensTwiceAsWideAsItsFormWithTheListsAsWide)
{
    InstallDimensionControl();
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    ShowOnLargeScreen(program);
    QWidget* form = OpenForm(program, Kind::handMult);
    ASSERT_NE(form, nullptr);
    const auto& hmult = *CChildFrame::Of(form)->findChild<machui::CHmultSplitterFrame*>();
    const int width = form->sizeHint().width();
    // The hand-mult form has exactly its hinted width, and the potential and mult lists each have
    // that same width beside it.
    EXPECT_EQ(form->width(), width);
    EXPECT_EQ(hmult.PotentialView().width(), width);
    EXPECT_EQ(hmult.MultView().width(), width);
    ExpectFits(*form, "hand mult");
}

// A command's entries in a window as the user meets them: its actions (toolbar buttons, keys)
// named so, those holding the keys given, and the entries of the main menus while the window is
// active.
QList<QAction*> CommandEntries(CMainFrame& main, CChildFrame& frame, const QString& name, const QList<QKeySequence>& keys)
{
    // Names are compared without '&' markers, so "&Save" and "Save" both match "Save", while
    // "Save/&New" matches only "Save/New".
    const auto named = [&name](const QAction* action) { return action->text().remove(QLatin1Char('&')) == name; };
    QList<QAction*> entries;
    // First the window's own actions, such as toolbar buttons, named so or holding exactly the
    // keys given. An empty key list matches by name only.
    for (QAction* action : frame.findChildren<QAction*>())
        if (named(action) || (!keys.isEmpty() && action->shortcuts() == keys))
            entries << action;
    // The window is made active so the main menus hold its joined entries.
    main.MdiArea().setActiveSubWindow(&frame);
    QList<QMenu*> menus;
    for (QAction* entry : main.menuBar()->actions())
        if (entry->menu())
            menus << entry->menu();
    // Menus are walked depth-first, each filled by its update before it is read. Submenus are
    // queued and leaf entries matching the name are added once.
    while (!menus.isEmpty()) {
        QMenu* menu = menus.takeLast();
        emit menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            if (action->menu())
                menus << action->menu();
            else if (named(action) && !entries.contains(action))
                entries << action;
        }
    }
    return entries;
}

// Save, with its Ctrl+S, and Save/New of every window follow the document's save-allowed flag,
// but where the window's own rule stands: the hand-mult window's Save/New is always enabled, the
// part programming window's Save and Save/New never are.
TEST_F(DocumentWindowTest, SaveAndSaveNewOfEveryWindowAreEnabledExactlyWhileTheDocumentMaySave)
{
    InstallDimensionControl();
    const NoToolChooser noChooser;
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    enum Rule { follows, always, never };
    // Each window kind pairs a rule for Save with a rule for Save/New: follow the document's
    // save-allowed flag, always enabled, or never enabled.
    const std::map<std::string, std::pair<Rule, Rule>> rules = {
        {"shape", {follows, follows}},   {"tool", {follows, follows}}, {"machine", {follows, follows}},
        {"part", {follows, follows}},    {"mult", {follows, follows}}, {"hand mult", {follows, always}},
        {"part programming", {never, never}},
    };
    // always gives true, never gives false, and follows gives the flag's value.
    const auto expected = [](Rule rule, bool allowed) { return rule == always || (rule == follows && allowed); };
    const auto windows = OpenEveryKind(program);
    // Every kind opened, so every rule is checked.
    ASSERT_EQ(windows.size(), rules.size());
    for (const auto& [kind, frame] : windows) {
        SCOPED_TRACE(kind);
        auto* doc = dynamic_cast<CSmartDoc*>(frame->Document());
        ASSERT_NE(doc, nullptr);
        const auto [saveRule, saveNewRule] = rules.at(kind);
        const QList<QAction*> saves =
            CommandEntries(*program.MainFrame(), *frame, "Save", QKeySequence::keyBindings(QKeySequence::Save));
        const QList<QAction*> saveNews = CommandEntries(*program.MainFrame(), *frame, "Save/New", {});
        ASSERT_FALSE(saves.isEmpty());
        ASSERT_FALSE(saveNews.isEmpty());
        doc->SetModifiedFlag(true);   // a tool saves only what was changed
        // The flag is set off and then on. After each idle update every Save and Save/New entry
        // must match its rule.
        for (const bool allowed : {false, true}) {
            doc->SetSaveAllowed(allowed);
            frame->UpdateCommands();   // as the program does while idle
            for (QAction* save : saves)
                EXPECT_EQ(save->isEnabled(), expected(saveRule, allowed)) << "Save allowed " << allowed;
            for (QAction* saveNew : saveNews)
                EXPECT_EQ(saveNew->isEnabled(), expected(saveNewRule, allowed)) << "Save/New allowed " << allowed;
        }
    }
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(DocumentWindowTest, EverySaveNewCommandShowsTheSaveNewPrompt)
{
    InstallDimensionControl();
    const NoToolChooser noChooser;
    VarnexProgram program(VarnexProgram::Standard({}, nullptr));
    program.Start({});
    for (const auto& [kind, frame] : OpenEveryKind(program)) {
        const QList<QAction*> saveNews = CommandEntries(*program.MainFrame(), *frame, "Save/New", {});
        ASSERT_FALSE(saveNews.isEmpty()) << kind;
        for (const QAction* saveNew : saveNews) {
            // Every Save/New entry, in toolbars and menus alike, has the same status tip and
            // tooltip.
            EXPECT_EQ(saveNew->statusTip(), "Save the file and edit a new file") << kind;
            EXPECT_EQ(saveNew->toolTip(), "Save/New") << kind;
        }
    }
}

} // namespace
