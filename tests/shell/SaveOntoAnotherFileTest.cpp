// A document saved from its window onto a file that exists and is not the file it was opened from
// or last saved to: part, shape, tool and machine windows ask first, naming the file; No leaves
// the file as it was and the window with what was typed, Yes replaces the file. A document saved
// back to its own file (under another name too: through a link) asks nothing. A new mult takes the next free name instead.
// Saved at the exit, a document goes to the file its key names, as Ctrl+S saves it; a new one
// whose key names no file is refused as Ctrl+S refuses it, and the exit stops. A new document
// joins the recent files only once it is saved.

#include "machmult/ui/MachineView.h"
#include "machmult/ui/MultView.h"
#include "model/ToolDoc.h"
#include "model/ui/ShapeView.h"
#include "model/ui/ToolView.h"
#include "partprog/ui/PartView.h"
#include "shell/ui/ChildFrame.h"
#include "shell/ui/DimensionControl.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/SplashWnd.h"
#include "shell/ui/VarnexProgram.h"
#include "shell/VarnexStrings.h"
#include "tests/fw/RewriteInPlace.h"
#include "tests/fw/TempDrives.h"
#include "tests/machmult/MultTestSupport.h"
#include "tests/machmult/UiTestSupport.h"
#include "tests/shell/QtFixture.h"
#include "tests/fw/TestFileEnv.h"

#include "fw/core/CommitGroup.h"
#include "fw/core/WinPath.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <tuple>

namespace {

namespace fs = std::filesystem;

const std::string kBytesBefore = "the file that was there before";

// The file's inode: an atomic save puts a new one in place.
ino_t FileInode(const fs::path& file)
{
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Types over what the field holds, key by key.
void TypeOver(QLineEdit& field, const char* text)
{
    field.selectAll();
    QTest::keyClicks(&field, text);
}

// One kind of document, made anew in its window with the key of an existing file.
struct ReplaceKind {
    const char* name;
    int newCode;                      // the navigator's code that opens a new window
    const char* newPath;              // and the group it is made in, or none
    std::string file;                 // the file the typed key names
    std::function<void(QWidget&)> type;          // types the key (and what a save needs)
    std::function<QLineEdit&(QWidget&)> keyField;   // a field that holds a typed key
    QString keyText;                  // what it holds
    std::function<void(QWidget&)> touch = [](QWidget&) {};   // an edit that enables Save, key kept
};

std::vector<ReplaceKind> ReplaceKinds()
{
    CToolDoc tool;
    tool.SetToolData(0.5, 0, "RD", 0, 1);
    return {
        {"part", 0x11, "C:\\Kestrom\\Jobs\\J1\\G1\\NULL", "C:\\Kestrom\\Jobs\\J1\\G1\\N1.prt",
         [](QWidget& form) {
             auto& view = dynamic_cast<CPartView&>(form);
             TypeOver(view.Edit(CPartView::IDC_MARK), "N1");
             view.OnFieldChanged(CPartView::IDC_MARK);
             view.TypeCombo().setCurrentText("W ");
             view.Edit(CPartView::IDC_DESC).setText("12X26");
             ASSERT_TRUE(view.LookUpShape());
         },
         [](QWidget& form) -> QLineEdit& { return dynamic_cast<CPartView&>(form).Edit(CPartView::IDC_MARK); }, "N1"},
        {"shape", 0x13, nullptr, "C:\\Kestrom\\Shapes\\W 14X30.shp",
         [](QWidget& form) {
             auto& view = dynamic_cast<CShapeView&>(form);
             view.TypeCombo().setCurrentText("W");
             TypeOver(view.DescEdit(), "14X30");
         },
         [](QWidget& form) -> QLineEdit& { return dynamic_cast<CShapeView&>(form).DescEdit(); }, "14X30"},
        {"tool", 0x14, nullptr, CToolDoc::GetToolFilePath(tool.GetShortName()),
         [](QWidget& form) {
             auto& view = dynamic_cast<CToolView&>(form);
             view.SystemButton(1).click();
             QTest::keyClicks(view.SizeA().GetControl(), "0.5");
             view.TypeCombo().setCurrentText("RD");
         },
         [](QWidget& form) -> QLineEdit& { return *dynamic_cast<CToolView&>(form).TypeCombo().lineEdit(); }, "RD",
         [](QWidget& form) {   // another system and back: modified, the same tool
             auto& view = dynamic_cast<CToolView&>(form);
             view.SystemButton(2).click();
             view.SystemButton(1).click();
         }},
        {"machine", 0x15, nullptr, "C:\\Kestrom\\Machines\\LINE2.mch",
         [](QWidget& form) {
             uitest::Click(form, 1031);   // Beam Line
             uitest::Type(uitest::Control<QLineEdit>(form, 1104), "LINE2");
         },
         [](QWidget& form) -> QLineEdit& { return uitest::Control<QLineEdit>(form, 1104); }, "LINE2"},
    };
}

// Save/New in a document's window.
void SaveNew(CChildFrame& frame)
{
    for (QAction* action : frame.findChildren<QAction*>())
        if (action->text().remove('&') == "Save/New") {
            action->trigger();
            return;
        }
    ADD_FAILURE() << "no Save/New";
}

// A key typed anew, and left in its field, in the window of a document saved under the key of its
// ReplaceKind (in the same order): after Save/New where the save locked the key. What the kind's
// key field then holds, the name the document still goes by, and the file the key names.
struct RetypedKey {
    std::function<void(CChildFrame&)> type;
    QString keyText;
    std::string name;
    std::string file;
};

std::vector<RetypedKey> RetypedKeys()
{
    CToolDoc tool;
    tool.SetToolData(0.5, 0, "SQ", 0, 1);
    return {
        {[](CChildFrame& frame) {
             SaveNew(frame);
             TypeOver(dynamic_cast<CPartView&>(*frame.View()).Edit(CPartView::IDC_MARK), "N2");
         },
         "N2", "Part", "C:\\Kestrom\\Jobs\\J1\\G1\\N2.prt"},
        {[](CChildFrame& frame) {
             SaveNew(frame);
             TypeOver(dynamic_cast<CShapeView&>(*frame.View()).DescEdit(), "14X31");
         },
         "14X31", "Shape", "C:\\Kestrom\\Shapes\\W 14X31.shp"},
        {[](CChildFrame& frame) { dynamic_cast<CToolView&>(*frame.View()).TypeCombo().setCurrentText("SQ"); },
         "SQ", "0.5in.RD.tl", CToolDoc::GetToolFilePath(tool.GetShortName())},
        {[](CChildFrame& frame) {
             SaveNew(frame);
             TypeOver(uitest::Control<QLineEdit>(*frame.View(), 1104), "LINE3");
         },
         "LINE3", "Machine", "C:\\Kestrom\\Machines\\LINE3.mch"},
    };
}

// The shape W 12X26 and the machine PUNCH1 that the kinds' keys use.
void PutShapeAndMachine(const TempDrives& drives)
{
    const multtest::Bytes shape = multtest::ShapeFile("W ", "12X26", modeltest::k12, modeltest::k4, 0);
    const multtest::Bytes machine = multtest::MachineFile("PUNCH1", 3);
    TempDrives::Put(drives.C() / "Kestrom/Shapes/W 12X26.shp", std::string(shape.begin(), shape.end()));
    TempDrives::Put(drives.C() / "Kestrom/Machines/PUNCH1.mch", std::string(machine.begin(), machine.end()));
}

void StartProgram(VarnexProgram& program)
{
    program.Start({});
    if (CSplashWnd* splash = CSplashWnd::Instance())   // a key takes the splash away
        QTest::keyClick(splash, Qt::Key_Escape);
}

// Ctrl+S in the window, its field focused as the user's typing left it.
void PressCtrlS(VarnexProgram& program, CChildFrame& frame, QWidget& field)
{
    field.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(field.window()));
    program.MainFrame()->MdiArea().setActiveSubWindow(&frame);
    frame.UpdateCommands();   // as the program does while idle
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_S, Qt::ControlModifier);
}

void CloseWindow(CChildFrame& frame)
{
    frame.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class SaveOntoAnotherFileTest : public test::QtFixture {
protected:
    SaveOntoAnotherFileTest()
    {
        InstallDimensionControl();
        PutShapeAndMachine(drives);
        StartProgram(program);
    }

    QList<QMdiSubWindow*> Windows() { return program.MainFrame()->MdiArea().subWindowList(); }
    CChildFrame* Only()
    {
        const QList<QMdiSubWindow*> windows = Windows();
        return windows.size() == 1 ? dynamic_cast<CChildFrame*>(windows[0]) : nullptr;
    }
    // The navigator's new document of a kind in its own window, its key typed; none when no one
    // window opened.
    CChildFrame* NewTyped(const ReplaceKind& kind)
    {
        program.App().DoNavAction(kind.newCode, kind.newPath);
        CChildFrame* frame = Only();
        if (frame)
            kind.type(*frame->View());
        return frame;
    }
    static fs::path Native(const std::string& file)
    {
        std::string relative = file.substr(3);
        std::replace(relative.begin(), relative.end(), '\\', '/');
        return relative;
    }
    fs::path OnDisk(const std::string& file) const { return drives.C() / Native(file); }
    void CtrlS(CChildFrame& frame, QWidget& field) { PressCtrlS(program, frame, field); }
    void Close(CChildFrame& frame) { CloseWindow(frame); }
    // The question whether to replace a file, as shown and answered.
    static fw::ShownMessage Question(const std::string& text, int answer)
    {
        return {text, fw::kMessageCaption, fw::MB_YESNO | fw::MB_ICONEXCLAMATION | fw::MB_DEFBUTTON2, answer};
    }
    // Ctrl+S of a modified window whose file (holding held) is not one its document may
    // write over: the question comes; No keeps that file and the window with its key (and the edit `showsEdit` looks for,
    // if given), still modified; Yes replaces the file, and a save after it writes its own file
    // again without a question.
    void NoKeepsYesReplaces(CChildFrame& frame, const ReplaceKind& kind, const std::string& question,
                            const std::function<bool(const QWidget&)>& showsEdit = {},
                            const std::string& held = kBytesBefore)
    {
        const fs::path file = OnDisk(kind.file);
        QWidget& view = *frame.View();
        QLineEdit& key = kind.keyField(view);
        const std::size_t before = messages->Shown().size();
        messages->Answer(fw::IDNO);
        CtrlS(frame, key);
        ASSERT_EQ(messages->Shown().size(), before + 1);
        EXPECT_EQ(messages->Shown().back(), Question(question, fw::IDNO));
        EXPECT_EQ(TempDrives::Get(file), held);
        EXPECT_EQ(Only(), &frame);
        EXPECT_EQ(key.text(), kind.keyText);
        if (showsEdit) {
            EXPECT_TRUE(showsEdit(view));
        }
        EXPECT_TRUE(frame.Document()->IsModified());
        frame.UpdateCommands();   // as the program does while idle
        EXPECT_TRUE(frame.isWindowModified());

        messages->Answer(fw::IDYES);
        CtrlS(frame, key);
        ASSERT_EQ(messages->Shown().size(), before + 2);
        EXPECT_EQ(messages->Shown().back(), Question(question, fw::IDYES));
        EXPECT_NE(TempDrives::Get(file), held);
        EXPECT_FALSE(frame.Document()->IsModified());

        const ino_t replaced = FileInode(file);
        kind.touch(view);
        CtrlS(frame, key);
        EXPECT_NE(FileInode(file), replaced);
        EXPECT_EQ(messages->Shown().size(), before + 2);
    }

    TempDrives drives;
    VarnexProgram program{VarnexProgram::Standard({}, nullptr)};
};

} // namespace

TEST_F(SaveOntoAnotherFileTest, ANewDocumentSavedOntoAnotherFileAsksAndNoKeepsTheFileAndTheWindow)
{
    for (const ReplaceKind& kind : ReplaceKinds()) {
        SCOPED_TRACE(kind.name);
        const fs::path file = OnDisk(kind.file);
        TempDrives::Put(file, kBytesBefore);
        CChildFrame* frame = NewTyped(kind);
        ASSERT_NE(frame, nullptr);

        const std::size_t before = messages->Shown().size();
        ASSERT_NO_FATAL_FAILURE(NoKeepsYesReplaces(*frame, kind, kind.file + " exists already. Replace it?"));

        // Opened from the file it was saved to and saved: no question.
        Close(*frame);
        ASSERT_TRUE(Windows().isEmpty());
        program.Documents().OpenFile(kind.file);
        frame = Only();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(kind.keyField(*frame->View()).text(), kind.keyText);
        const ino_t opened = FileInode(file);
        kind.touch(*frame->View());
        CtrlS(*frame, kind.keyField(*frame->View()));
        EXPECT_NE(FileInode(file), opened);
        EXPECT_EQ(messages->Shown().size(), before + 2);
        Close(*frame);
    }

    // A part opened through a link to its job folder is saved back to its own file, named by its
    // key fields, without a question.
    fs::create_directory_symlink("J1", drives.C() / "Kestrom/Jobs/CUR");
    const fs::path part = OnDisk("C:\\Kestrom\\Jobs\\J1\\G1\\N1.prt");
    const std::size_t before = messages->Shown().size();
    program.Documents().OpenFile("C:\\Kestrom\\Jobs\\CUR\\G1\\N1.prt");
    CChildFrame* frame = Only();
    ASSERT_NE(frame, nullptr);
    const ino_t opened = FileInode(part);
    CtrlS(*frame, dynamic_cast<CPartView&>(*frame->View()).Edit(CPartView::IDC_QUANTITY));
    EXPECT_NE(FileInode(part), opened);
    EXPECT_EQ(messages->Shown().size(), before);
    Close(*frame);
}

TEST_F(SaveOntoAnotherFileTest, ANewMultUnderAnExistingMultsKeyTakesTheNextFreeName)
{
    const fs::path existing = drives.C() / "Kestrom/Jobs/J1/G2/M 1.mlt";
    TempDrives::Put(existing, kBytesBefore);
    program.App().DoNavAction(0x12, "C:\\Kestrom\\Jobs\\J1\\G2\\NULL");
    CChildFrame* frame = Only();
    ASSERT_NE(frame, nullptr);
    QWidget& view = *frame->View();
    uitest::Control<QComboBox>(view, machui::CMultView::IDC_SHAPE).setEditText("W");
    uitest::Type(uitest::Control<QLineEdit>(view, machui::CMultView::IDC_SIZE), "12X26");
    dynamic_cast<machui::CMultView&>(view).OnFieldChanged(machui::CMultView::IDC_SIZE);
    QComboBox& machine = uitest::Control<QComboBox>(view, machui::CMultView::IDC_MACHINE);
    machine.setCurrentIndex(machine.findText("PUNCH1"));
    emit machine.activated(machine.currentIndex());
    QLineEdit& mark = uitest::Control<QLineEdit>(view, machui::CMultView::IDC_MARK);
    uitest::Type(mark, "M");

    CtrlS(*frame, mark);
    EXPECT_TRUE(messages->Shown().empty());
    EXPECT_EQ(TempDrives::Get(existing), kBytesBefore);
    EXPECT_TRUE(fs::exists(drives.C() / "Kestrom/Jobs/J1/G2/M 2.mlt"));
    EXPECT_FALSE(frame->Document()->IsModified());
}

TEST_F(SaveOntoAnotherFileTest, AfterSaveNewAMarkNamingAnExistingPartAsksEvenForThePartJustSaved)
{
    const fs::path other = drives.C() / "Kestrom/Jobs/J1/G1/N2.prt";
    TempDrives::Put(other, kBytesBefore);
    const ReplaceKind part = ReplaceKinds().front();
    program.App().DoNavAction(part.newCode, part.newPath);
    CChildFrame* frame = Only();
    ASSERT_NE(frame, nullptr);
    auto& view = dynamic_cast<CPartView&>(*frame->View());
    part.type(view);
    QLineEdit& mark = view.Edit(CPartView::IDC_MARK);
    CtrlS(*frame, mark);   // N1 is not there yet
    ASSERT_TRUE(messages->Shown().empty());
    const fs::path saved = OnDisk(part.file);
    const std::string savedBytes = TempDrives::Get(saved);

    view.ToolBarActions()[1]->trigger();   // Save/New
    const std::tuple<const char*, fs::path, std::string> marks[] = {{"N2", other, kBytesBefore},
                                                                     {"N1", saved, savedBytes}};
    for (const auto& [typed, file, bytes] : marks) {
        TypeOver(mark, typed);
        view.OnFieldChanged(CPartView::IDC_MARK);
        messages->Answer(fw::IDNO);
        CtrlS(*frame, mark);
        ASSERT_FALSE(messages->Shown().empty());
        EXPECT_EQ(messages->Shown().back().text,
                  "C:\\Kestrom\\Jobs\\J1\\G1\\" + std::string(typed) + ".prt exists already. Replace it?");
        EXPECT_EQ(TempDrives::Get(file), bytes);
        EXPECT_EQ(mark.text(), typed);
    }
    EXPECT_EQ(messages->Shown().size(), 2u);
}

// At the exit, a document whose key was typed anew since it was saved goes to the file that key
// names, as Ctrl+S puts it, and takes it as its own: its path and its title. When the exit's commit
// cannot place the files, every document stays modified with what was typed, named by the file
// that was not placed, and the next exit asks about each again and saves it there.
TEST_F(SaveOntoAnotherFileTest, TheExitSavesADocumentWhoseKeyWasTypedAnewUnderThatKey)
{
    const std::vector<ReplaceKind> kinds = ReplaceKinds();
    const std::vector<RetypedKey> retyped = RetypedKeys();
    ASSERT_EQ(kinds.size(), retyped.size());
    std::vector<CChildFrame*> frames;
    std::vector<std::string> savedBytes;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i].name);
        program.App().DoNavAction(kinds[i].newCode, kinds[i].newPath);
        auto* frame = dynamic_cast<CChildFrame*>(Windows().back());
        ASSERT_NE(frame, nullptr);
        kinds[i].type(*frame->View());
        CtrlS(*frame, kinds[i].keyField(*frame->View()));
        EXPECT_EQ(frame->Document()->GetPathName(), kinds[i].file);
        savedBytes.push_back(TempDrives::Get(OnDisk(kinds[i].file)));
        retyped[i].type(*frame);
        frames.push_back(frame);
    }
    ASSERT_TRUE(messages->Shown().empty());

    TestFileEnv failing;
    failing.failing = fw::FileEnv::CommitStep::rename;
    for (std::size_t answer = 0; answer < 1 + kinds.size(); ++answer)
        messages->Answer(fw::IDYES);   // the exit, each document's save
    messages->Answer(fw::IDOK);        // the failure
    program.MainFrame()->Command("ID_APP_EXIT")->trigger();
    ASSERT_EQ(messages->Shown().size(), 2 + kinds.size());
    std::string failure = "These files could not be saved:";
    for (const RetypedKey& key : retyped)
        failure += "\nERROR: Hardware IO Problem -- On File " + key.file;
    EXPECT_EQ(messages->Shown().back().text, failure);
    EXPECT_TRUE(program.MainFrame()->isVisible());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i].name);
        fw::Document& document = *frames[i]->Document();
        const std::string title(fw::WinPath::FileName(retyped[i].file));
        EXPECT_EQ(messages->Shown()[1 + i].text, "Save changes to " + retyped[i].name + "?");
        EXPECT_EQ(document.GetPathName(), retyped[i].file);
        EXPECT_EQ(document.GetTitle(), title);
        EXPECT_TRUE(document.IsModified());
        frames[i]->UpdateCommands();   // as the program does while idle
        EXPECT_EQ(frames[i]->windowTitle().toStdString(), title + "[*]");
        EXPECT_TRUE(frames[i]->isWindowModified());
        EXPECT_EQ(kinds[i].keyField(*frames[i]->View()).text(), retyped[i].keyText);
        EXPECT_FALSE(fs::exists(OnDisk(retyped[i].file)));
        EXPECT_EQ(TempDrives::Get(OnDisk(kinds[i].file)), savedBytes[i]);
    }

    const std::size_t before = messages->Shown().size();
    for (std::size_t answer = 0; answer < 1 + kinds.size(); ++answer)
        messages->Answer(fw::IDYES);
    program.MainFrame()->Command("ID_APP_EXIT")->trigger();
    ASSERT_EQ(messages->Shown().size(), before + 1 + kinds.size());
    EXPECT_FALSE(program.MainFrame()->isVisible());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i].name);
        fw::Document& document = *frames[i]->Document();
        EXPECT_EQ(messages->Shown()[before + 1 + i].text,
                  "Save changes to " + std::string(fw::WinPath::FileName(retyped[i].file)) + "?");
        EXPECT_EQ(document.GetPathName(), retyped[i].file);
        EXPECT_FALSE(document.IsModified());
        EXPECT_TRUE(fs::exists(OnDisk(retyped[i].file)));
        EXPECT_EQ(TempDrives::Get(OnDisk(kinds[i].file)), savedBytes[i]);
    }
}

namespace {

// A document made by File > New, edited in a field that does not name its file, and what its
// window's Save says while its key fields name no file. fill then types them, naming file; saved,
// the document stands for its file (its key fields lock) but a tool, whose key stays open.
struct UnnamedKind {
    const char* command;
    std::function<void(QWidget&)> edit;
    std::function<bool(const QWidget&)> showsEdit;
    fw::ShownMessage refusal;
    std::function<void(QWidget&)> fill;
    std::string file;
    int savedState = CSmartDoc::stateStored;
};

// Types into the line edit of that id and tells whether it holds what was typed.
std::pair<std::function<void(QWidget&)>, std::function<bool(const QWidget&)>> TypeInto(int id)
{
    return {[id](QWidget& form) { uitest::Type(uitest::Control<QLineEdit>(form, id), "EDITED"); },
            [id](const QWidget& form) { return uitest::Control<QLineEdit>(form, id).text() == "EDITED"; }};
}

fw::ShownMessage Refusal(const std::string& text, unsigned icon)
{
    return {text, fw::kMessageCaption, fw::MB_OK | icon, fw::IDOK};
}

// In the order the exit asks about them: parts, mults, shapes, tools, machines.
std::vector<UnnamedKind> UnnamedKinds()
{
    std::vector<ReplaceKind> named = ReplaceKinds();
    const auto [partEdit, partShows] = TypeInto(CPartView::IDC_REMARKA);
    const auto [multEdit, multShows] = TypeInto(machui::CMultView::IDC_REMARK_A);
    const auto [shapeEdit, shapeShows] = TypeInto(CShapeView::IDC_FORMAL);
    return {
        {"ID_FILE_NEW_PART", partEdit, partShows,
         Refusal("Valid shape must be entered to perform this operation.", fw::MB_ICONERROR), named[0].type,
         "C:\\Kestrom\\Jobs\\NONE\\NONE\\N1.prt"},
        {"ID_FILE_NEW_MULT", multEdit, multShows, Refusal("Must Have Valid Shape A  ", fw::MB_ICONERROR),
         [](QWidget& form) {
             uitest::Control<QComboBox>(form, machui::CMultView::IDC_SHAPE).setEditText("W");
             uitest::Type(uitest::Control<QLineEdit>(form, machui::CMultView::IDC_SIZE), "12X26");
             dynamic_cast<machui::CMultView&>(form).OnFieldChanged(machui::CMultView::IDC_SIZE);
             QComboBox& machine = uitest::Control<QComboBox>(form, machui::CMultView::IDC_MACHINE);
             machine.setCurrentIndex(machine.findText("PUNCH1"));
             emit machine.activated(machine.currentIndex());
             uitest::Type(uitest::Control<QLineEdit>(form, machui::CMultView::IDC_MARK), "M");
         },
         "C:\\Kestrom\\Jobs\\NONE\\NONE\\M 1.mlt"},
        {"ID_FILE_NEW_SHAPE", shapeEdit, shapeShows,
         Refusal("The shape cannot be saved: The designation type is blank.", fw::MB_ICONEXCLAMATION), named[1].type,
         named[1].file},
        {"ID_FILE_NEW_TOOL", [](QWidget& form) { dynamic_cast<CToolView&>(form).SystemButton(2).click(); },
         [](const QWidget& form) { return dynamic_cast<const CToolView&>(form).SystemButton(2).isChecked(); },
         Refusal("ERROR: Invalid File -- On File C:\\Kestrom\\Tools\\.tl", fw::MB_ICONEXCLAMATION), named[2].type,
         named[2].file, CSmartDoc::stateNew},
        {"ID_FILE_NEW_MACHINE", [](QWidget& form) { uitest::EnterLength(form, 1107, 480); },
         [](const QWidget& form) { return uitest::Length(form, 1107).GetDecimalInches() == 480; },
         Refusal(LoadVarnexString(CSmartDoc::IDS_SAVE_ON_TOP_OF_OLD), fw::MB_ICONEXCLAMATION), named[3].type,
         named[3].file},
    };
}

} // namespace

// A new document whose key fields were never filled, saved at the exit, is refused as its window's
// Save refuses it: the exit stops, and the window stays with what was typed, still modified. Once
// the key fields are filled, the next exit saves it where they name a file and asks about the next.
TEST_F(SaveOntoAnotherFileTest, TheExitRefusesANewDocumentNeverNamedAsItsWindowsSaveDoes)
{
    const std::vector<UnnamedKind> kinds = UnnamedKinds();
    std::vector<CChildFrame*> frames;
    for (const UnnamedKind& kind : kinds) {
        program.MainFrame()->Command(kind.command)->trigger();
        auto* frame = dynamic_cast<CChildFrame*>(Windows().back());
        ASSERT_NE(frame, nullptr) << kind.command;
        kind.edit(*frame->View());
        ASSERT_TRUE(frame->Document()->IsModified()) << kind.command;
        frames.push_back(frame);
    }
    ASSERT_TRUE(messages->Shown().empty());

    // Exit k saves the document filled after exit k - 1 and is refused the save of document k.
    for (std::size_t k = 0; k <= kinds.size(); ++k) {
        SCOPED_TRACE(k);
        std::vector<std::string> asked;
        messages->Answer(fw::IDYES);   // the exit
        if (k > 0) {
            asked.push_back("Save changes to " + frames[k - 1]->Document()->GetTitle() + "?");
            messages->Answer(fw::IDYES);
        }
        if (k < kinds.size()) {
            asked.push_back("Save changes to " + frames[k]->Document()->GetTitle() + "?");
            messages->Answer(fw::IDYES).Answer(fw::IDOK);
        }
        const std::size_t before = messages->Shown().size();
        program.MainFrame()->Command("ID_APP_EXIT")->trigger();
        ASSERT_EQ(messages->Shown().size(), before + 1 + asked.size() + (k < kinds.size() ? 1 : 0));
        for (std::size_t i = 0; i < asked.size(); ++i)
            EXPECT_EQ(messages->Shown()[before + 1 + i].text, asked[i]);
        if (k > 0) {
            fw::Document& saved = *frames[k - 1]->Document();
            EXPECT_TRUE(fs::exists(OnDisk(kinds[k - 1].file)));
            EXPECT_EQ(saved.GetPathName(), kinds[k - 1].file);
            EXPECT_FALSE(saved.IsModified());
            EXPECT_EQ(dynamic_cast<CSmartDoc&>(saved).GetDocumentState(), kinds[k - 1].savedState);
        }
        if (k == kinds.size()) {
            EXPECT_FALSE(program.MainFrame()->isVisible());
            break;
        }
        const UnnamedKind& kind = kinds[k];
        SCOPED_TRACE(kind.command);
        EXPECT_EQ(messages->Shown().back(), kind.refusal);
        EXPECT_TRUE(program.MainFrame()->isVisible());
        EXPECT_EQ(Windows().size(), qsizetype(kinds.size()));
        EXPECT_TRUE(frames[k]->Document()->IsModified());
        EXPECT_TRUE(kind.showsEdit(*frames[k]->View()));
        EXPECT_FALSE(fs::exists(OnDisk(kind.file)));
        kind.fill(*frames[k]->View());
    }
}

namespace {

// The program ended and started again on the same profile and drives, as a user does.
class RecentFileListTest : public test::QtFixture {
protected:
    static constexpr const char* kOpenedBefore = "C:\\Kestrom\\Shapes\\W 12X26.shp";

    RecentFileListTest()
    {
        InstallDimensionControl();
        PutShapeAndMachine(drives);
        Profile().WriteProfileString("Recent File List", "File1", kOpenedBefore);
        Restart();
    }
    void Restart()
    {
        program.reset();
        program.emplace(VarnexProgram::Standard({}, nullptr));
        StartProgram(*program);
    }
    std::deque<std::string> RecentFiles() { return program->Documents().Manager().GetRecentFiles(); }
    CChildFrame* Newest()
    {
        const QList<QMdiSubWindow*> windows = program->MainFrame()->MdiArea().subWindowList();
        return windows.isEmpty() ? nullptr : dynamic_cast<CChildFrame*>(windows.back());
    }
    // Closes the window of a document with what was typed, answering No to saving it.
    void CloseUnsaved(CChildFrame& frame)
    {
        messages->Answer(fw::IDNO);
        CloseWindow(frame);
        EXPECT_EQ(messages->UnusedAnswers(), 0u) << "no question to save what was typed";
    }

    TempDrives drives;
    std::optional<VarnexProgram> program;
};

// One way to make a new document, and the typing that names its file.
struct NewDocumentWay {
    std::string how;
    std::function<void(VarnexProgram&)> make;
    std::function<void(QWidget&)> typeKey;
};

// File > New of each kind, and the navigator's new item of each kind (in a group for a part and a
// mult).
std::vector<NewDocumentWay> NewDocumentWays()
{
    std::vector<NewDocumentWay> ways;
    for (const UnnamedKind& kind : UnnamedKinds())
        ways.push_back({kind.command, [command = kind.command](VarnexProgram& p) { p.MainFrame()->Command(command)->trigger(); },
                        kind.fill});
    for (const ReplaceKind& kind : ReplaceKinds())
        ways.push_back({std::string("navigator's new ") + kind.name,
                        [code = kind.newCode, path = kind.newPath](VarnexProgram& p) { p.App().DoNavAction(code, path); },
                        kind.type});
    ways.push_back({"navigator's new mult",
                    [](VarnexProgram& p) { p.App().DoNavAction(0x12, "C:\\Kestrom\\Jobs\\J1\\G2\\NULL"); },
                    UnnamedKinds()[1].fill});
    return ways;
}

} // namespace

// A new document, however made and whatever its kind, joins the recent files when it is first
// saved: one closed unsaved, its key typed or not, leaves the list as it was, also for the next
// start of the program. After Save/New the key typed anew names no file until it is saved.
TEST_F(RecentFileListTest, ANewDocumentJoinsTheRecentFilesOnlyOnceSaved)
{
    const std::deque<std::string> before{kOpenedBefore};
    ASSERT_EQ(RecentFiles(), before);
    for (const NewDocumentWay& way : NewDocumentWays()) {
        SCOPED_TRACE(way.how);
        const std::deque<std::string> listed = RecentFiles();
        way.make(*program);
        CChildFrame* frame = Newest();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(RecentFiles(), listed);
        way.typeKey(*frame->View());
        EXPECT_EQ(RecentFiles(), listed);
        CloseUnsaved(*frame);
        EXPECT_EQ(RecentFiles(), listed);
    }
    Restart();
    EXPECT_EQ(RecentFiles(), before);

    const ReplaceKind part = ReplaceKinds().front();
    program->App().DoNavAction(part.newCode, part.newPath);
    CChildFrame* frame = Newest();
    ASSERT_NE(frame, nullptr);
    part.type(*frame->View());
    PressCtrlS(*program, *frame, part.keyField(*frame->View()));
    ASSERT_TRUE(fs::exists(drives.C() / "Kestrom/Jobs/J1/G1/N1.prt"));
    const std::deque<std::string> saved{part.file, kOpenedBefore};
    EXPECT_EQ(RecentFiles(), saved);
    RetypedKeys().front().type(*frame);   // Save/New, then the mark N2
    EXPECT_EQ(RecentFiles(), saved);
    CloseUnsaved(*frame);
    Restart();
    EXPECT_EQ(RecentFiles(), saved);
}

// A document saved from its window whose file another program then put a file of its own in the
// place of: Ctrl+S asks, naming the file; No leaves that file and the window with what was typed,
// still modified, and Yes replaces it. Its own file as it read or wrote it, which nobody touched
// since, it saves over again and again without a question.
TEST_F(SaveOntoAnotherFileTest, ADocumentsFileAnotherProgramReplacedIsReplacedOnlyAfterAsking)
{
    const auto [partEdit, partShows] = TypeInto(CPartView::IDC_REMARKA);
    const auto [shapeEdit, shapeShows] = TypeInto(CShapeView::IDC_FORMAL);
    const std::vector<ReplaceKind> kinds = ReplaceKinds();
    // For each kind (in the order of ReplaceKinds), an edit that keeps the key and whether it shows.
    const std::pair<std::function<void(QWidget&)>, std::function<bool(const QWidget&)>> edits[] = {
        {partEdit, partShows},
        {shapeEdit, shapeShows},
        {kinds[2].touch,
         [](const QWidget& form) { return dynamic_cast<const CToolView&>(form).SystemButton(1).isChecked(); }},
        {[](QWidget& form) { uitest::EnterLength(form, 1107, 480); },
         [](const QWidget& form) { return uitest::Length(form, 1107).GetDecimalInches() == 480; }},
    };
    ASSERT_EQ(std::size(edits), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const ReplaceKind& kind = kinds[i];
        const auto& [edit, showsEdit] = edits[i];
        SCOPED_TRACE(kind.name);
        const fs::path file = OnDisk(kind.file);
        CChildFrame* frame = NewTyped(kind);
        ASSERT_NE(frame, nullptr);
        QWidget& view = *frame->View();
        QLineEdit& key = kind.keyField(view);
        const std::size_t before = messages->Shown().size();
        CtrlS(*frame, key);
        const ino_t saved = FileInode(file);
        kind.touch(view);
        CtrlS(*frame, key);
        EXPECT_NE(FileInode(file), saved);
        ASSERT_EQ(messages->Shown().size(), before);

        TempDrives::Put(file.parent_path() / "other", kBytesBefore);
        fs::rename(file.parent_path() / "other", file);
        edit(view);
        ASSERT_NO_FATAL_FAILURE(NoKeepsYesReplaces(
            *frame, kind, kind.file + " was changed by another program since it was opened. Replace it?", showsEdit));
        Close(*frame);
    }
}

// A document's own file that another program rewrote in place keeping its size and its time of
// last write (so its inode too: as a copy that keeps times does, or a file made to pass for it) is
// no longer the file the document wrote: Ctrl+S asks, No keeps that file, Yes replaces it.
TEST_F(SaveOntoAnotherFileTest, AFileRewrittenInPlaceKeepingItsSizeAndTimeIsReplacedOnlyAfterAsking)
{
    const ReplaceKind part = ReplaceKinds().front();
    const auto [edit, showsEdit] = TypeInto(CPartView::IDC_REMARKA);
    const fs::path file = OnDisk(part.file);
    CChildFrame* frame = NewTyped(part);
    ASSERT_NE(frame, nullptr);
    const std::size_t before = messages->Shown().size();
    CtrlS(*frame, part.keyField(*frame->View()));
    ASSERT_EQ(messages->Shown().size(), before);
    const std::optional<std::string> held = rewrite_in_place::KeepingTime(file);
    ASSERT_TRUE(held.has_value());
    edit(*frame->View());
    ASSERT_NO_FATAL_FAILURE(NoKeepsYesReplaces(
        *frame, part, part.file + " was changed by another program since it was opened. Replace it?", showsEdit, *held));
    Close(*frame);
}

// A part open in one window, unmodified, whose file a new part in another window replaced (under
// the same spelling or another one): when the exit's commit cannot place the new part's file, the
// new part stays modified and the part the exit did not save stays as it was.
TEST_F(SaveOntoAnotherFileTest, TheExitKeepsModifiedOnlyTheDocumentWhoseFileItCouldNotPlace)
{
    const ReplaceKind part = ReplaceKinds().front();
    const auto [edit, showsEdit] = TypeInto(CPartView::IDC_REMARKA);
    program.App().DoNavAction(part.newCode, part.newPath);
    ASSERT_NE(Only(), nullptr);
    part.type(*Only()->View());
    CtrlS(*Only(), part.keyField(*Only()->View()));
    Close(*Only());
    ASSERT_TRUE(fs::exists(OnDisk(part.file)));

    // What File Open is given, and the path the part then goes by (the file's name as on disk).
    const std::pair<const char*, const char*> spellings[] = {
        {"C:\\Kestrom\\Jobs\\J1\\G1\\N1.prt", "C:\\Kestrom\\Jobs\\J1\\G1\\N1.prt"},
        {"c:\\kestrom\\jobs\\j1\\g1\\n1.prt", "c:\\kestrom\\jobs\\j1\\g1\\N1.prt"},
    };
    for (const auto& [opened, path] : spellings) {
        SCOPED_TRACE(opened);
        program.Documents().OpenFile(opened);
        CChildFrame* reader = Only();
        ASSERT_NE(reader, nullptr);
        ASSERT_EQ(reader->Document()->GetPathName(), path);
        program.App().DoNavAction(part.newCode, part.newPath);
        auto* writer = dynamic_cast<CChildFrame*>(Windows().back());
        ASSERT_NE(writer, reader);
        part.type(*writer->View());
        messages->Answer(fw::IDYES);   // replace the file
        CtrlS(*writer, part.keyField(*writer->View()));
        ASSERT_EQ(writer->Document()->GetPathName(), part.file);
        edit(*writer->View());

        const std::size_t before = messages->Shown().size();
        TestFileEnv failing;
        failing.failing = fw::FileEnv::CommitStep::rename;
        messages->Answer(fw::IDYES).Answer(fw::IDYES).Answer(fw::IDOK);   // the exit, the save, the failure
        program.MainFrame()->Command("ID_APP_EXIT")->trigger();
        ASSERT_EQ(messages->Shown().size(), before + 3);
        EXPECT_EQ(messages->Shown().back().text,
                  "These files could not be saved:\nERROR: Hardware IO Problem -- On File " + part.file);
        EXPECT_TRUE(program.MainFrame()->isVisible());
        EXPECT_TRUE(writer->Document()->IsModified());
        EXPECT_TRUE(showsEdit(*writer->View()));
        EXPECT_FALSE(reader->Document()->IsModified());

        messages->Answer(fw::IDNO);   // closing the new part's window: not saved
        Close(*writer);
        Close(*reader);
        ASSERT_TRUE(Windows().isEmpty());
    }
}
