/*
 * Drives the part-programming window end to end through its real widgets, with a fixture that
 * replaces the face views' static tool chooser and saves a default tool file before each test.
 * Most tests open a saved part, build a CSplitterFrame on it, and act through keys, clicks,
 * Execute and a dialog runner that fills and accepts modal dialogs without showing them. The
 * message stub records and answers each message box, so answers must be queued before the step
 * that raises them. Several tests save the part, open it again and save once more, then compare
 * the file's bytes to prove the format round-trips.
 */
#include "partprog/ui/SplitterFrame.h"

#include "partprog/DetailSettings.h"
#include "partprog/ui/FaceView.h"
#include "partprog/ui/PartView.h"
#include "partprog/ui/PatternView.h"
#include "partprog/ui/RadioGroup.h"
#include "partprog/ui/StencilDlg.h"
#include "partprog/ui/StencilListView.h"
#include "partprog/ui/TriangDlg.h"
#include "partprog/ui/AngleDlg.h"
#include "partprog/ui/RefDialog.h"
#include "model/ui/DimDlg.h"
#include "partprog/FaceTool.h"
#include "partprog/ui/TabView.h"
#include "model/ToolDoc.h"
#include "fw/qt/ChildMenus.h"
#include "fw/core/RecordingDrawContext.h"

#include "LenboxFactory.h"
#include "PartProgSupport.h"
#include "tests/fw/QtApp.h"
#include "tests/support/HexBytes.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QDropEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

class PartProgWindowTest : public PartProgTest {
protected:
    // The chooser is process-wide state, so the constructor keeps the one it replaces and the
    // destructor puts it back; the lambda counts each time a face asks for a tool and returns an
    // empty name.
    PartProgWindowTest() : previousChooser(CFaceView::SetToolChooser([this](QWidget*) { ++toolAsks; return std::string(); }))
    {
        // Saved under the name "13_16RD" so faces that look for that tool file find it; a test
        // that deletes the tools directory relies on this being the only tool file present.
        CToolDoc tool;
        tool.SetToolData(0.8125, 0, "RD", 0, 0);
        EXPECT_TRUE(tool.OnSaveDocument(CToolDoc::GetToolFilePath("13_16RD")));
    }
    // Restoring here undoes the replacement even when a test fails partway through.
    ~PartProgWindowTest() override { CFaceView::SetToolChooser(std::move(previousChooser)); }

    // The part saved and opened again, as File Open gives it.
    CPartDoc& OpenSavedPart(const std::string& type, const std::string& size, double length)
    {
        // Saving, closing and opening by path makes the document the one the document template
        // reads from disk, not the one built in memory.
        CPartDoc& made = NewPart(type, size, length);
        EXPECT_TRUE(made.OnFileSave());
        const std::string path = made.GetPathName();
        made.OnCloseDocument();
        // The second argument is false, so the document is opened without its own window; each
        // test builds the frame itself.
        auto* doc = static_cast<CPartDoc*>(parts->OpenDocumentFile(path, false));
        EXPECT_NE(doc, nullptr);
        return *doc;
    }
    // Fills the form the way a user would before Add: X and U positions, the X count as text, and
    // the X increment, all in decimal inches.
    static void Type(CPatternView& view, double x, double u, int countX, double incrementX)
    {
        // The U increment and the U count are left as they are, so every pattern added through
        // this helper has a single row.
        view.Lenbox(CPatternView::IDC_X_POSITION).SetDecimalInches(x);
        view.Lenbox(CPatternView::IDC_U_POSITION).SetDecimalInches(u);
        view.CountEdit(CPatternView::IDC_COUNT_X).setText(QString::number(countX));
        view.Lenbox(CPatternView::IDC_X_INCREMENT).SetDecimalInches(incrementX);
    }
    // Reads the file from the temporary drive, so bytes are compared exactly and not through a
    // parser.
    static std::string FileBytes(const std::filesystem::path& path) { return TempDrives::Get(path); }

    // Kept for the fixture's lifetime; the tests' lenbox lookups depend on it.
    test::LenboxFactory lenboxes;
    // Shared with each frame, so a click on the Lines or Planes radio groups can be checked here
    // after the frame is gone.
    DetailSettings details;
    // Counts calls to the replaced chooser; it stays 0 while every face finds its tool file.
    int toolAsks = 0;
    // Holds the chooser that was installed before this fixture, for the destructor.
    CFaceView::ToolChooser previousChooser;
};

// With the tool file gone, one error is shown and each of the three faces then falls back to
// asking the chooser.
TEST_F(PartProgWindowTest, AToolFileThatIsMissingIsToldOnceBeforeTheFacesAskForTheirTools)
{
    CPartDoc& doc = OpenSavedPart("W ", "12X26", 240);
    // Removes the whole tools directory, so the fixture's tool file cannot be found during frame
    // construction.
    std::filesystem::remove_all(drives.C() / "Kestrom/Tools");
    // Queues one OK; a second message box would find no answer queued, which the size check below
    // also catches.
    messages->Answer(fw::IDOK);
    auto frame = std::make_unique<CSplitterFrame>(doc, details);
    ASSERT_EQ(frame->TabView().GetPageCount(), 3);
    ASSERT_EQ(messages->Shown().size(), 1u);
    // The path printed uses the tool name the faces look for, with a ".tl" extension.
    EXPECT_EQ(messages->Shown()[0].text, "ERROR: File Not Found -- On File C:\\Kestrom\\Tools\\13_16RD.tl");
    EXPECT_EQ(messages->Beeps(), std::vector<unsigned>{fw::MB_ICONEXCLAMATION});
    // The chooser returns an empty name, so each face keeps the RD type checked below.
    EXPECT_EQ(toolAsks, 3);   // each face still chooses its own tool
    for (int page = 0; page < 3; ++page)
        EXPECT_EQ(frame->TabView().GetPage(page)->GetTool()->GetType(), "RD");   // the default
}

// One user session on a W part: holes on two faces, a stencil mark and detailing, then a save
// whose bytes survive a reopen and resave.
TEST_F(PartProgWindowTest, NewUserProgramsAWBeamFaceByFaceAndTheFileReadsBackTheSame)
{
    CPartDoc& doc = OpenSavedPart("W ", "12X26", 240);
    auto frame = std::make_unique<CSplitterFrame>(doc, details);
    // Only the stencil dialog is filled; any other dialog the frame runs is rejected, so an
    // unexpected one changes nothing.
    frame->SetDialogRunner([](QDialog& dialog) {
        auto* stencil = dynamic_cast<CStencilDlg*>(&dialog);
        if (!stencil)
            return int(QDialog::Rejected);
        stencil->SetX(30);
        stencil->SetU(2);
        stencil->SetText("B12");
        return int(QDialog::Accepted);
    });
    frame->resize(1100, 760);
    frame->show();
    // The fixture saved the tool file, so no face needed the chooser.
    EXPECT_EQ(toolAsks, 0);   // every face found "13_16RD"
    CTabView& tabs = frame->TabView();
    ASSERT_EQ(tabs.GetPageCount(), 3);
    EXPECT_EQ(tabs.GetCurrentPage(), 1);   // a beam opens on "Web"
    EXPECT_EQ(tabs.TabBar().tabText(1), "Web");
    CPatternView& form = frame->PatternView();
    // The form's tool line mirrors the current face's tool description.
    EXPECT_EQ(form.ToolText().text().toStdString(), frame->CurrentFaceView()->GetTool()->GetDescription());
    // Opening the window must not mark the part modified; the save near the end relies on the flag
    // turning true only through edits.
    EXPECT_FALSE(doc.IsModified());

    // Three holes on the web, at 12, 60 and 120 inches, 3 inches up.
    for (double x : {12.0, 60.0, 120.0}) {
        // One hole per Add: count 1, increment 0.
        Type(form, x, 3, 1, 0);
        QTest::mouseClick(&form.Button(CPatternView::IDC_ADD), Qt::LeftButton);
    }
    EXPECT_EQ(doc.GetPartShape()->GetWebList().GetCount(), 3u);
    // The first marker shows ">>" once the face has a current pattern.
    EXPECT_EQ(form.Marker(0).text(), ">>");
    EXPECT_EQ(frame->StatusPane(2).text(), "Pattern Type A");
    EXPECT_EQ(frame->StatusPane(3).text(), "Start X = 0\"");   // the plane's start, zero shown

    // Shift+Tab from the web goes to the top flange; two holes there.
    QTest::keyClick(frame->CurrentFaceView(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(tabs.GetCurrentPage(), 0);
    // The class name confirms the face shown is the top flange view, not only that the tab index
    // changed.
    EXPECT_EQ(frame->CurrentFaceView()->Kind().className, std::string("CBeamTFView"));
    // The form edits the top flange's list now; Add would otherwise go to the web.
    EXPECT_EQ(form.Editor().GetFaceList(), &doc.GetPartShape()->GetTopFlangeList());
    EXPECT_EQ(form.Marker(0).text(), "");   // nothing programmed on this face yet
    // Count 2 with increment 6 makes one pattern of two holes, at 24 and 30, so the list grows by
    // one.
    Type(form, 24, 1, 2, 6);
    QTest::mouseClick(&form.Button(CPatternView::IDC_ADD), Qt::LeftButton);
    Type(form, 200, 1, 1, 0);
    QTest::mouseClick(&form.Button(CPatternView::IDC_ADD), Qt::LeftButton);
    EXPECT_EQ(doc.GetPartShape()->GetTopFlangeList().GetCount(), 2u);

    // Tab back to the web: its last pattern is current again.
    QTest::keyClick(frame->CurrentFaceView(), Qt::Key_Tab);
    EXPECT_EQ(tabs.GetCurrentPage(), 1);
    // Returning to the web brings back its last added pattern, the one at X 120.
    EXPECT_EQ(form.Editor().GetCurrent()->GetStartX().GetValue(), 120);

    // A stencil mark, then the detail lines of every pattern for the picture.
    ASSERT_TRUE(frame->Execute(ID_STENCIL));
    EXPECT_EQ(doc.GetPartShape()->GetStencilList().GetCount(), 1u);
    // Button 2 of Lines and button 1 of Planes are the choices the details object reports as all
    // lines and current planes.
    form.LinesGroup().Button(2).click();
    form.PlanesGroup().Button(1).click();
    EXPECT_TRUE(details.AllLines());
    EXPECT_TRUE(details.CurrentPlanes());

    // Only when the screenshot variable names a directory; Shift+Tab then Tab repaints both faces
    // and ends on the web before the grab.
    if (const char* shots = std::getenv("VARNEX_SHOTS")) {
        QTest::keyClick(frame->CurrentFaceView(), Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(frame->CurrentFaceView(), Qt::Key_Tab);
        frame->grab().toImage().save(QString(shots) + "/i18-partprog.png");
    }

    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.OnFileSave());
    const std::string path = doc.GetPathName();
    // Read before the frame is destroyed, so the bytes are those of this save alone.
    const std::string saved = FileBytes(drives.C() / "Kestrom/Jobs/J1/G1/B12.prt");
    // The frame goes first, so the reopened document is the only open view of the file.
    frame.reset();

    auto* reopened = static_cast<CPartDoc*>(parts->OpenDocumentFile(path, false));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetPartShape()->GetWebList().GetCount(), 3u);
    EXPECT_EQ(reopened->GetPartShape()->GetTopFlangeList().GetCount(), 2u);
    EXPECT_EQ(reopened->GetPartShape()->GetStencilList().GetCount(), 1u);
    // Saving the reopened part to the same path must write the same bytes, so nothing is lost or
    // reordered on read.
    ASSERT_TRUE(reopened->OnSaveDocument(path));
    EXPECT_EQ(FileBytes(drives.C() / "Kestrom/Jobs/J1/G1/B12.prt"), saved);
}

// Front and back layouts added on the web with the face's tool, a tool of every kind in every
// measuring system: the part opened again holds each layout's tool as it was added, its measuring
// system with it, and saves the same bytes.
TEST_F(PartProgWindowTest, LayoutsOpenAgainWithTheToolsTheyWereAddedWith)
{
    CPartDoc& doc = OpenSavedPart("W ", "12X26", 240);
    auto frame = std::make_unique<CSplitterFrame>(doc, details);
    CPatternView& form = frame->PatternView();
    std::string chosen;
    // Replaces the fixture's counting chooser for this test; each ID_CHOOSE_TOOL then gets
    // whatever name is in chosen.
    const CFaceView::ToolChooser before = CFaceView::SetToolChooser([&chosen](QWidget*) { return chosen; });
    double x = 2;
    // Three measuring systems times seven tool types give 21 tools, each adding a front and a back
    // layout: 42 patterns.
    for (const int system : {0, 1, 2})
        for (const std::string type : {"RD", "SQ", "SL", "CR", "HX", "HC", "VC"}) {
            CToolDoc tool;
            // Round tools get 0 for the second size; 20 / 25.4 and 35 / 25.4 are 20 mm and 35 mm
            // written in inches.
            tool.SetToolData(20 / 25.4, type == "RD" ? 0 : 35 / 25.4, type, 0, system);   // 20 x 35 mm
            // Saved with an empty path; the tool's short name is then read back and given to the
            // chooser.
            ASSERT_TRUE(tool.OnSaveDocument("")) << type << system;
            chosen = tool.GetShortName();
            ASSERT_TRUE(frame->Execute(ID_CHOOSE_TOOL)) << chosen;
            for (const int operation : {CPattern::frontLayout, CPattern::backLayout}) {
                form.OperationGroup().Button(operation).click();
                // The operation value is passed as U, so the front and back layouts of one tool
                // sit at different U.
                Type(form, x, operation, 1, 0);
                QTest::mouseClick(&form.Button(CPatternView::IDC_ADD), Qt::LeftButton);
            }
            // Each tool gets its own X, 6 inches on from the last: 2, 8, 14 and so on.
            x += 6;
        }
    // Puts back the fixture's chooser so its destructor restores the original.
    CFaceView::SetToolChooser(before);
    // The unique pointers own each copy, so they stay valid after the document is closed below.
    std::vector<std::unique_ptr<CPartTool>> added;
    int backLayouts = 0;
    for (const CPattern& pattern : doc.GetPartShape()->GetWebList()) {
        // Every pattern added here is a layout, so none may read back as a hole.
        EXPECT_NE(pattern.GetOperation(), CPattern::hole);
        // The comparison adds 1 for each back layout; 21 are expected, one per tool.
        backLayouts += pattern.GetOperation() == CPattern::backLayout;
        added.push_back(CPartTool::CopyOfKind(*pattern.GetTool()));
    }
    ASSERT_EQ(added.size(), 42u);
    EXPECT_EQ(backLayouts, 21);
    ASSERT_TRUE(doc.OnFileSave());
    const std::string path = doc.GetPathName();
    const std::string saved = FileBytes(drives.C() / "Kestrom/Jobs/J1/G1/B12.prt");
    frame.reset();
    doc.OnCloseDocument();

    auto* reopened = static_cast<CPartDoc*>(parts->OpenDocumentFile(path, false));
    ASSERT_NE(reopened, nullptr);
    // No message on reopening: every layout's tool was read from the part file itself.
    EXPECT_TRUE(messages->Shown().empty());
    const CPatternList& web = reopened->GetPartShape()->GetWebList();
    ASSERT_EQ(web.GetCount(), added.size());
    // The web list keeps the order of addition, so the saved copies are walked in step with it.
    auto was = added.begin();
    for (const CPattern& pattern : web) {
        const CPartTool& is = *pattern.GetTool();
        const CPartTool& typed = **was++;
        // Each property is checked separately so a failure names the field that differs, along
        // with the tool.
        EXPECT_TRUE(is.IsEqual(typed)) << typed.GetShortName();
        EXPECT_EQ(is.GetMeasuringSystem(), typed.GetMeasuringSystem()) << typed.GetShortName();
        EXPECT_EQ(is.GetDescription(), typed.GetDescription()) << typed.GetShortName();
        EXPECT_EQ(is.GetShortName(), typed.GetShortName());
        EXPECT_EQ(is.GetKind(), typed.GetKind()) << typed.GetShortName();
        EXPECT_EQ(is.GetMachineUnits(), typed.GetMachineUnits()) << typed.GetShortName();
    }
    ASSERT_TRUE(reopened->OnSaveDocument(path));
    EXPECT_EQ(FileBytes(drives.C() / "Kestrom/Jobs/J1/G1/B12.prt"), saved);
}

// Command enabling, routing to the face view or form, the count check, the global tool and the
// stencil list's single instance.
TEST_F(PartProgWindowTest, CommandStatesRoutingAndTheStencilListOpensOnce)
{
    CPartDoc& doc = OpenSavedPart("W ", "12X26", 240);
    CSplitterFrame frame(doc, details);
    // With an unmodified part and nothing programmed, the save, flip, rotate, mirror, face copy
    // and triangulate commands start greyed.
    for (int command : {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_SAVE_NEW,
                        ID_FLIP, ID_FLOP, ID_ROTATE,
                        ID_MIRROR, ID_FACE_COPY, ID_TRIANGULATE})
        EXPECT_FALSE(frame.Action(command)->isEnabled()) << command;
    EXPECT_TRUE(frame.Action(ID_TOP)->isEnabled());
    // 29 is the toolbar's entry count as the frame reports it.
    EXPECT_EQ(frame.ToolBarActions().size(), 29u);
    // The part's key fields stay locked until OnClose, which sets the flag back to 1 at the end of
    // this test.
    EXPECT_EQ(doc.GetKeyFieldsFlag(), 0);   // locked while the window is open

    // A count that is not 0 to 9999 is refused when the field is left and by Add, and nothing is added.
    QLineEdit& countX = frame.PatternView().CountEdit(CPatternView::IDC_COUNT_X);
    countX.setText("-1");
    // Two OKs: one for the refused Add and one for leaving the field.
    messages->Answer(fw::IDOK).Answer(fw::IDOK);
    EXPECT_FALSE(frame.PatternView().Add());
    emit countX.editingFinished();
    // Processes the queued editing-finished handling so its message is shown before the count
    // check.
    QCoreApplication::processEvents();
    ASSERT_EQ(messages->Shown().size(), 2u);
    // The second message is the one raised by leaving the field; both refuse the same out-of-range
    // count.
    EXPECT_EQ(messages->Shown()[1].text, CPatternView::kCountMessage);
    EXPECT_TRUE(doc.GetPartShape()->GetWebList().IsEmpty());

    // Reference-plane commands go to the current face view: Bottom on the web is at the depth.
    ASSERT_TRUE(frame.Execute(ID_BOTTOM));
    // The web's depth here is 12 inches, so Bottom starts the plane's U at 12 and counts downward.
    EXPECT_EQ(frame.CurrentFaceView()->GetRefPlane().GetStartU().GetValue(), 12);
    EXPECT_EQ(frame.CurrentFaceView()->GetRefPlane().GetUDirection(), '-');
    // ... and the pattern commands to the form.
    Type(frame.PatternView(), 10, 0, 1, 0);
    // Adding a pattern enables Mirror; Face Copy stays greyed on a web, as the next check shows.
    ASSERT_TRUE(frame.PatternView().Add());
    EXPECT_TRUE(frame.Action(ID_MIRROR)->isEnabled());
    EXPECT_FALSE(frame.Action(ID_FACE_COPY)->isEnabled());   // never on a beam web
    // Delete Pattern asks for confirmation first, answered here.
    messages->Answer(fw::IDOK);
    ASSERT_TRUE(frame.Execute(ID_DELETE_PATTERN));
    EXPECT_TRUE(doc.GetPartShape()->GetWebList().IsEmpty());
    EXPECT_EQ(frame.StatusPane(1).text(), "");
    // With no current pattern, the Start X pane is hidden, not blanked.
    EXPECT_TRUE(frame.StatusPane(3).isHidden());
    // Nothing current: nothing stale is drawn, and "Current" detailing of an empty face is quiet.
    frame.PatternView().LinesGroup().Button(1).click();
    frame.PatternView().PlanesGroup().Button(1).click();
    // Two repaints of an empty face with current-only detailing: the first builds the drawing and
    // the second reuses it, and neither may beep.
    frame.CurrentFaceView()->grab();
    frame.CurrentFaceView()->grab();
    EXPECT_TRUE(messages->Beeps().empty());

    // Choose Global Tool: the chosen tool reaches every face, by copy.
    {
        CToolDoc square;
        square.SetToolData(1, 0, "SQ", 0, 0);
        // Saved under "1-SQ", the name the temporary chooser below returns.
        ASSERT_TRUE(square.OnSaveDocument(CToolDoc::GetToolFilePath("1-SQ")));
    }
    const CFaceView::ToolChooser before = CFaceView::SetToolChooser([](QWidget*) { return std::string("1-SQ"); });
    ASSERT_TRUE(frame.Execute(ID_CHOOSE_GLOBAL_TOOL));
    // Restored at once so later steps see the fixture's chooser again.
    CFaceView::SetToolChooser(before);
    for (int i = 0; i < frame.TabView().GetPageCount(); ++i)
        EXPECT_EQ(frame.TabView().GetPage(i)->GetTool()->GetType(), "SQ") << i;
    EXPECT_EQ(frame.PatternView().ToolText().text().toStdString(), frame.CurrentFaceView()->GetTool()->GetDescription());

    ASSERT_TRUE(frame.Execute(ID_STENCIL_LIST));
    CStencilListView* list = frame.StencilList();
    ASSERT_NE(list, nullptr);
    // A second Execute only shows the list again; the pointer and the count of list views stay the
    // same.
    ASSERT_TRUE(frame.Execute(ID_STENCIL_LIST));
    EXPECT_EQ(frame.StencilList(), list);
    EXPECT_EQ(frame.findChildren<CStencilListView*>().size(), 1);
    // Deleting the list from outside must clear the frame's pointer, so the next Execute creates a
    // new one.
    delete list;
    EXPECT_EQ(frame.StencilList(), nullptr);
    ASSERT_TRUE(frame.Execute(ID_STENCIL_LIST));
    EXPECT_NE(frame.StencilList(), nullptr);
    frame.OnClose();
    EXPECT_EQ(doc.GetKeyFieldsFlag(), 1);
}

// Once a tab is clicked, Tab and Shift+Tab move between faces and wrap, and the scroll keys scroll
// the current face without leaving the tab strip.
TEST_F(PartProgWindowTest, AfterAClickOnATabTheTabStripTakesTabShiftTabAndTheScrollKeys)
{
    // A 1200-inch part is wider than the 900-pixel window, so the face has a horizontal scroll
    // range to test.
    CPartDoc& doc = OpenSavedPart("W ", "12X26", 1200);
    CSplitterFrame frame(doc, details);
    frame.resize(900, 700);
    frame.show();
    frame.activateWindow();
    // Keys go to the focus widget, so the window must be active before any key is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    CTabView& tabs = frame.TabView();
    ASSERT_EQ(tabs.GetPageCount(), 3);
    QWidget* field = frame.PatternView().Lenbox(CPatternView::IDC_X_POSITION).GetControl();
    // Focus starts in the form so the test can show that a tab click takes it away.
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());

    // A click on "Top Flange": Tab goes to the next tab, not to a field of the form.
    QTabBar& bar = tabs.TabBar();
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(0).center());
    EXPECT_EQ(tabs.GetCurrentPage(), 0);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int page;
    } steps[] = {
        {Qt::Key_Tab, Qt::NoModifier, 1},
        {Qt::Key_Tab, Qt::NoModifier, 2},
        {Qt::Key_Tab, Qt::NoModifier, 0},          // after the last the first
        {Qt::Key_Tab, Qt::ShiftModifier, 2},       // before the first the last
        {Qt::Key_Backtab, Qt::ShiftModifier, 1},
    };
    for (const auto& step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
        EXPECT_EQ(tabs.GetCurrentPage(), step.page) << step.key << " " << step.page;
        EXPECT_EQ(frame.CurrentFaceView(), tabs.GetPage(step.page));
        // After each step the focus must still be outside the form.
        EXPECT_FALSE(frame.PatternView().isAncestorOf(QApplication::focusWidget()));
    }

    // The scroll keys scroll the current face; the tab stays.
    QScrollBar& scroll = *tabs.GetPage(1)->horizontalScrollBar();
    // Fails early if the face fits the window, since no scroll key would then move anything.
    ASSERT_GT(scroll.maximum(), scroll.minimum());
    ASSERT_EQ(scroll.value(), scroll.minimum());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    EXPECT_GT(scroll.value(), scroll.minimum());
    const int end = scroll.value();
    // Left scrolls back from the end and Right returns to it, so the one step is the same size
    // both ways.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_LT(scroll.value(), end);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(scroll.value(), end);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    EXPECT_EQ(scroll.value(), scroll.minimum());
    EXPECT_EQ(tabs.GetCurrentPage(), 1);
    frame.OnClose();
}

// Right after a click on a tab the tab strip has the scroll keys: they scroll the face shown, and
// the tab and the focus stay.
TEST_F(PartProgWindowTest, AfterAClickOnATabTheScrollKeysScrollItsFace)
{
    CPartDoc& doc = OpenSavedPart("W ", "12X26", 1200);
    CSplitterFrame frame(doc, details);
    frame.resize(900, 700);
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    CTabView& tabs = frame.TabView();
    QTabBar& bar = tabs.TabBar();
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(0).center());
    ASSERT_EQ(tabs.GetCurrentPage(), 0);
    // The click put focus on the tab bar; each step checks it is still there.
    ASSERT_TRUE(bar.hasFocus());

    QScrollBar& scroll = *tabs.GetPage(0)->horizontalScrollBar();
    const int start = scroll.minimum();
    // End is expected at maximum minus a page plus 1, not below the minimum; with minimum 0,
    // maximum 1000, page 200 and step 20 the steps expect 801, 601, 801, 0, 20, 40, 20 and 0.
    const int end = std::max(scroll.maximum() - scroll.pageStep() + 1, start);
    const int step = scroll.singleStep();
    // Guarantees Page Up from the end does not stop at the minimum, so the expected value is
    // exact.
    ASSERT_GT(end - scroll.pageStep(), start);
    ASSERT_EQ(scroll.value(), start);
    const struct {
        Qt::Key key;
        int value;
    } steps[] = {
        {Qt::Key_End, end},   {Qt::Key_PageUp, end - scroll.pageStep()}, {Qt::Key_PageDown, end},
        {Qt::Key_Home, start}, {Qt::Key_Right, start + step},            {Qt::Key_Down, start + 2 * step},
        {Qt::Key_Left, start + step}, {Qt::Key_Up, start},
    };
    for (const auto& s : steps) {
        QTest::keyClick(QApplication::focusWidget(), s.key);
        EXPECT_EQ(scroll.value(), s.value) << s.key;
        EXPECT_EQ(tabs.GetCurrentPage(), 0) << s.key;
        EXPECT_TRUE(bar.hasFocus()) << s.key;
    }
    frame.OnClose();
}

// A plate has one face; Flip, Flop and Rotate are enabled, and rotating the plane by a right angle
// is refused.
TEST_F(PartProgWindowTest, PlatesFlipFlopAndRotateAndRefuseRightAngles)
{
    CPartDoc& doc = OpenSavedPart("PL", "1_2X12", 120);
    CSplitterFrame frame(doc, details);
    ASSERT_EQ(frame.TabView().GetPageCount(), 1);
    EXPECT_EQ(frame.TabView().GetCurrentPage(), 0);
    // With one page, Tab has no other face to go to.
    QTest::keyClick(frame.CurrentFaceView(), Qt::Key_Tab);   // one face: stays
    EXPECT_EQ(frame.TabView().GetCurrentPage(), 0);
    for (int command : {ID_FLIP, ID_FLOP, ID_ROTATE})
        EXPECT_TRUE(frame.Action(command)->isEnabled()) << command;
    Type(frame.PatternView(), 10, 2, 1, 0);
    ASSERT_TRUE(frame.PatternView().Add());
    // Cleared so the check below proves Rotate itself marks the part modified.
    doc.SetModifiedFlag(false);
    ASSERT_TRUE(frame.Execute(ID_ROTATE));
    EXPECT_TRUE(doc.IsModified());
    // After Rotate the length shown in the form is 12 inches, down from the 120 the part was
    // created with.
    EXPECT_EQ(frame.PatternView().Lenbox(CPatternView::IDC_LENGTH).GetDecimalInches(), 12);

    // One OK for each refused rotation; both show the same message.
    messages->Answer(fw::IDOK).Answer(fw::IDOK);
    EXPECT_FALSE(frame.CurrentFaceView()->RotatePlane(-90, false));
    // The angles -90 and 270 are both refused, whatever the second argument is.
    EXPECT_FALSE(frame.CurrentFaceView()->RotatePlane(270, true));
    ASSERT_EQ(messages->Shown().size(), 2u);
    EXPECT_EQ(messages->Shown()[0].text, kNoRightAngles);
    // 45 degrees is accepted, with no further message queued or needed.
    EXPECT_TRUE(frame.CurrentFaceView()->RotatePlane(45, false));
}

// A length left in Part Information goes to the part at once; a Rotate that then changes the
// length shows there, and the next save keeps the rotated length.
TEST_F(PartProgWindowTest, ALengthLeftInThePartFormFollowsARotateAndSavesAsRotated)
{
    // The part starts with length 0; the length only comes from the form typed below.
    CPartDoc& doc = OpenSavedPart("PL", "1_2X12", 0);
    CPartView form;
    doc.AddView(&form);
    // Loads the form's fields from the document before one is edited.
    form.OnInitialUpdate();
    lenbox::CLenboxCtrl& length = test::LenboxFactory::Of(form.Length());
    length.setFocus(Qt::TabFocusReason);
    // "10'" is read as ten feet, stored as 120 inches.
    QTest::keyClicks(&length, "10'");
    // Called directly, the field change writes the length into the header at once, before any
    // window closes.
    form.OnFieldChanged(CPartView::IDC_LENGTH);
    ASSERT_EQ(doc.Header().length.GetValue(), 120.0);

    // The frame opens after the form wrote the length, so the rotate sees 120 and not 0.
    CSplitterFrame frame(doc, details);
    Type(frame.PatternView(), 10, 2, 1, 0);
    ASSERT_TRUE(frame.PatternView().Add());
    ASSERT_TRUE(frame.Execute(ID_ROTATE));
    EXPECT_EQ(doc.Header().length.GetValue(), 12.0);
    // The open form follows the document's change without being reopened.
    EXPECT_EQ(form.Length().GetDecimalInches(), 12.0);
    ASSERT_TRUE(doc.OnFileSave());
    EXPECT_EQ(doc.Header().length.GetValue(), 12.0);
    CPartDoc reread;
    // A separate document reads the file, so the check does not pass on values still in memory.
    ASSERT_TRUE(reread.LoadPart(doc.GetPathName()));
    EXPECT_EQ(reread.Header().length.GetValue(), 12.0);
    EXPECT_TRUE(messages->Shown().empty());
}

// The face view keeps its detailing from one repaint to the next; a Flip moves the patterns in
// place (the same list, current pattern and count) and the view draws them as a fresh one would.
TEST_F(PartProgWindowTest, AFlippedFaceDrawsItsDetailingAsAFreshView)
{
    // The face's stored drawing after a Flip must equal one built from scratch.
    CPartDoc& doc = OpenSavedPart("PL", "1_2X12", 120);
    CSplitterFrame frame(doc, details);
    frame.resize(1100, 760);
    frame.show();
    // Set to all lines before any pattern is added, so every pattern's detailing lines are drawn.
    details.SetLines(DetailSettings::all);
    // Count 3 with increment 4 puts three holes at 10, 14 and 18; the second pattern is one hole
    // at 70.
    Type(frame.PatternView(), 10, 2, 3, 4);
    ASSERT_TRUE(frame.PatternView().Add());
    Type(frame.PatternView(), 70, 5, 1, 0);
    ASSERT_TRUE(frame.PatternView().Add());
    const CFaceView& face = *frame.CurrentFaceView();
    // With kept false the scene's stored layout is dropped and everything is laid out again, as
    // for a fresh view; with true the view's retained layout is used.
    const auto draw = [&face](bool kept) {
        FaceScene scene = face.Scene();
        if (!kept)
            scene.layout = nullptr;
        fw::RecordingDrawContext dc;
        EXPECT_TRUE(scene.Map(dc, face.Viewport()));
        // The clip rectangle is large enough to take in every line, so the recorded lines are the
        // whole drawing.
        scene.Draw(dc, {-100000, -100000, 100000, 100000}, face.Viewport().client);
        return dc.Lines();
    };
    const std::vector<std::string> before = draw(false);
    // Before any change the retained drawing and a fresh one match.
    EXPECT_EQ(draw(true), before);
    ASSERT_TRUE(frame.Execute(ID_FLIP));
    const std::vector<std::string> after = draw(false);
    // The flip must change what is drawn, or the comparison after it proves nothing.
    ASSERT_NE(after, before);
    EXPECT_EQ(draw(true), after);
}

TEST_F(PartProgWindowTest, APartWithoutAProfileOpensNoFaces)
{
    // An empty path gives a part with no profile, so there are no faces to show.
    auto& doc = *static_cast<CPartDoc*>(parts->OpenDocumentFile("", false));
    CSplitterFrame frame(doc, details);
    EXPECT_EQ(frame.TabView().GetPageCount(), 0);
    EXPECT_EQ(frame.CurrentFaceView(), nullptr);
    // Selecting page -1 and moving to the next page on an empty tab view must do nothing.
    frame.TabView().SelectPage(-1);
    frame.TabView().NextPage(false);
    // Commands that need a face return false with no face.
    EXPECT_FALSE(frame.Execute(ID_TOP));
    EXPECT_FALSE(frame.Execute(ID_CHOOSE_GLOBAL_TOOL));
}

TEST_F(PartProgWindowTest, LayoutRoundTripFollowsTheRetainSetting)
{
    // Layout writes geometry and maximized state to the app profile; whether it is restored
    // depends on the retain setting.
    CPartDoc& doc = OpenSavedPart("W ", "12X26", 240);
    {
        CSplitterFrame frame(doc, details);
        frame.setGeometry(40, 50, 900, 700);
        // Saving is explicit here; the expected string is x, y, width and height joined with
        // commas.
        frame.SaveLayout();
    }
    fw::Profile& profile = fw::AppProfile();
    EXPECT_EQ(profile.GetProfileString("Layout", "PatternView", ""), "40,50,900,700");
    EXPECT_EQ(profile.GetProfileInt("Layout", "MaximizePattern", -1), 0);
    for (int retain : {0, 1}) {
        // Under "Current Settings", 0 leaves the window as it is and 1 restores the saved
        // geometry.
        profile.WriteProfileInt("Current Settings", "Retain Part Programming Window Position", retain);
        CSplitterFrame frame(doc, details);
        frame.setGeometry(0, 0, 500, 400);
        frame.RestoreLayout();
        EXPECT_EQ(frame.geometry(), retain ? QRect(40, 50, 900, 700) : QRect(0, 0, 500, 400)) << retain;
    }
    // A negative width and a non-number make the stored value unusable, so restore keeps the
    // current geometry.
    profile.WriteProfileString("Layout", "PatternView", "40,50,-900,x");
    {
        CSplitterFrame frame(doc, details);
        frame.setGeometry(0, 0, 500, 400);
        frame.RestoreLayout();
        EXPECT_EQ(frame.geometry(), QRect(0, 0, 500, 400));
    }
    // A window closed maximized opens maximized.
    profile.WriteProfileInt("Layout", "MaximizePattern", 1);
    CSplitterFrame frame(doc, details);
    frame.RestoreLayout();
    EXPECT_TRUE(frame.isMaximized());
    // Saving from a maximized window writes 1 back.
    frame.SaveLayout();
    EXPECT_EQ(profile.GetProfileInt("Layout", "MaximizePattern", -1), 1);
}

} // namespace

namespace {

// A level plane as a part file or a shop disk stores it: start 0, 0, directions '+' '+', rise 0,
// run 12 inches, type 'A'. Read as a file is, it keeps its run.
void ReadLevelPlaneWithARun(CRefPlane& plane)
{
    // The bytes are read in stored order by the plane's own Serialize, the way a part file is
    // read.
    fw::Archive ar(Hex("00 00 00 00 00 00 00 00 45  00 00 00 00 00 00 00 00 45  2B 2B "
                       "00 00 00 00 00 00 00 00 45  00 00 00 00 00 00 28 40 45  41"));
    plane.Serialize(ar);
    // ASSERT here ends only this helper; the checks confirm the plane read is level, with the
    // 12-inch run the test needs.
    ASSERT_EQ(plane.GetRise().GetValue(), 0.0);
    ASSERT_EQ(plane.GetRun().GetValue(), 12.0);
}

// An X field takes the distance along the plane, a U field the distance across it. A plane
// without a rise has nothing to triangulate: the command is greyed and writes nothing, also
// where the plane was read with a run (a distance across it would divide by its rise of 0).
TEST_F(PartProgWindowTest, TriangulateWritesTheDistanceAlongTheFieldsAxisIntoTheFocusedField)
{
    CPartDoc& doc = OpenSavedPart("W ", "12X26", 240);
    CSplitterFrame frame(doc, details);
    struct Case {
        // The form field that has focus when Triangulate runs, and the dialog choice it should
        // open with.
        int field;
        int preset;
        // With rise 3 and run 12, 12 along X gives 12 × √(12² + 3²) / 12 = 12.369, and 3 gives 3 ×
        // 12.369 / 12 = 3.092.
        double distance, expected;
    } cases[] = {{CPatternView::IDC_X_POSITION, CTriangDlg::absoluteX, 12, 12.369},
                 {CPatternView::IDC_X_INCREMENT, CTriangDlg::absoluteX, 12, 12.369},
                 {CPatternView::IDC_U_POSITION, CTriangDlg::absoluteU, 3, 3.092},
                 {CPatternView::IDC_U_INCREMENT, CTriangDlg::absoluteU, 3, 3.092}};
    // Points at the case being run, so the runner knows which distance to enter.
    const Case* current = nullptr;
    // -2 is not a choice the dialog gives, so if it is still -2 after Execute the dialog never
    // ran.
    int preset = -2;
    bool levelPlane = false;
    frame.SetDialogRunner([&](QDialog& dialog) {
        // The cast throws if a dialog other than Triangulate is run, which fails the test.
        auto& triang = dynamic_cast<CTriangDlg&>(dialog);
        preset = triang.GetChoice();
        if (levelPlane)   // the distance on the other axis: across a level plane for an X field
            triang.SetChoice(preset == CTriangDlg::absoluteX ? CTriangDlg::absoluteU : CTriangDlg::absoluteX);
        triang.SetDistance(current->distance);
        return int(QDialog::Accepted);
    });
    frame.show();
    frame.activateWindow();
    QCoreApplication::processEvents();
    // The web's plane starts level, so Triangulate starts greyed.
    EXPECT_FALSE(frame.Action(ID_TRIANGULATE)->isEnabled());   // a level plane
    CPatternView& form = frame.PatternView();
    for (const Case& c : cases) {
        current = &c;
        form.Lenbox(c.field).GetControl()->setFocus();
        QCoreApplication::processEvents();
        // The form remembers which length field had focus; Triangulate writes into that one.
        ASSERT_EQ(form.LastFocused(), c.field);
        levelPlane = true;
        // Reads a level plane with a run over the face's own plane, which must stay greyed too.
        ReadLevelPlaneWithARun(frame.CurrentFaceView()->GetRefPlane());
        frame.UpdateCommands();
        EXPECT_FALSE(frame.Action(ID_TRIANGULATE)->isEnabled()) << c.field;
        // 1 is written first so an unchanged 1 after Execute shows nothing was written.
        form.Lenbox(c.field).SetDecimalInches(1);
        preset = -2;
        EXPECT_FALSE(frame.Execute(ID_TRIANGULATE)) << c.field;
        EXPECT_EQ(preset, -2) << c.field << ": the dialog showed";
        EXPECT_EQ(form.Lenbox(c.field).GetDecimalInches(), 1) << c.field;
        levelPlane = false;
        // Rise 3 and run 12 give the plane a slope, enabling the command.
        frame.CurrentFaceView()->GetRefPlane().Set(0, 0, '+', '+', 3, 12, 'A');
        frame.UpdateCommands();
        ASSERT_TRUE(frame.Execute(ID_TRIANGULATE)) << c.field;
        // The dialog opens on the X choice for an X field and on U for a U field.
        EXPECT_EQ(preset, c.preset) << c.field;
        EXPECT_NEAR(form.Lenbox(c.field).GetDecimalInches(), c.expected, 1.0 / 32) << c.field;   // shown to 1/16
    }
    form.CountEdit(CPatternView::IDC_COUNT_X).setFocus();
    QCoreApplication::processEvents();
    // The count field is not a length field, so nothing is recorded and Triangulate has no target.
    EXPECT_EQ(form.LastFocused(), 0);
    EXPECT_FALSE(frame.Execute(ID_TRIANGULATE));
}

TEST_F(PartProgWindowTest, AToolDroppedOnTheFormBecomesTheFaceTool)
{
    CPartDoc& doc = OpenSavedPart("W ", "12X26", 240);
    CSplitterFrame frame(doc, details);
    CToolDoc square;
    square.SetToolData(1, 0, "SQ", 0, 0);
    ASSERT_TRUE(square.OnSaveDocument(CToolDoc::GetToolFilePath("1-SQ")));
    QMimeData data;
    // Two tool paths, each followed by '|'; the first is the square tool saved above.
    data.setData(facetool::kToolListFormat, "C:\\Kestrom\\Tools\\1-SQ.tl|C:\\Kestrom\\Tools\\13_16RD.tl|");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame.PatternView(), &enter);
    // The drag must be accepted on enter, or the drop would not be delivered.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame.PatternView(), &drop);
    // The face takes the square tool, the first one in the dropped list.
    EXPECT_EQ(frame.CurrentFaceView()->GetTool()->GetType(), "SQ");
    EXPECT_EQ(frame.PatternView().ToolText().text().toStdString(), frame.CurrentFaceView()->GetTool()->GetDescription());
}

TEST_F(PartProgWindowTest, PlaneDialogsChangeTheCurrentFacesPlane)
{
    CPartDoc& doc = OpenSavedPart("W ", "12X26", 240);
    CSplitterFrame frame(doc, details);
    // Each dialog type gets its own values and all are accepted: Add X offsets by 6, Customize
    // sets the listed values, Rotate Degrees asks for 90.
    frame.SetDialogRunner([](QDialog& dialog) {
        if (auto* dim = dynamic_cast<CDimDlg*>(&dialog))
            dim->SetLength(6);
        else if (auto* custom = dynamic_cast<CRefDialog*>(&dialog))
            custom->GetValues() = {20, 4, 0, 0, 1, 1, 1, 0};
        else if (auto* angle = dynamic_cast<CAngleDlg*>(&dialog))
            angle->SetAngle(90);
        return int(QDialog::Accepted);
    });
    CRefPlane& plane = frame.CurrentFaceView()->GetRefPlane();
    ASSERT_TRUE(frame.Execute(ID_ADD_X));
    // The plane starts at X 0 on a fresh web, so an offset of 6 gives 6.
    EXPECT_EQ(plane.GetStartX().GetValue(), 6);
    ASSERT_TRUE(frame.Execute(ID_CUSTOMIZE));
    EXPECT_EQ(plane.GetStartX().GetValue(), 20);
    EXPECT_EQ(plane.GetStartU().GetValue(), 4);
    EXPECT_EQ(plane.GetXDirection(), '-');
    EXPECT_EQ(plane.GetUDirection(), '-');
    EXPECT_EQ(plane.GetPatternType(), 'B');
    // The OK is for the refusal of the right angle.
    messages->Answer(fw::IDOK);
    // The command still returns true, since it ran; the refusal shows only in the message and the
    // unchanged rise.
    ASSERT_TRUE(frame.Execute(ID_ROTATE_DEGREES));   // 90: refused, nothing changes
    EXPECT_EQ(messages->Shown().back().text, kNoRightAngles);
    EXPECT_EQ(plane.GetRise().GetValue(), 0);
}

// The entries of a menu and of its submenus, without separators.
void CollectEntries(const QMenu& menu, std::set<QAction*>& entries)
{
    for (QAction* action : menu.actions()) {
        if (action->menu())
            CollectEntries(*action->menu(), entries);
        else if (!action->isSeparator())
            entries.insert(action);
    }
}

// The menus hold the window's own command actions, and the pane commands move the focus between
// the form and the current face.
TEST_F(PartProgWindowTest, MenusCarryTheWindowsCommandsAndThePaneCommandsMoveTheFocus)
{
    CPartDoc& doc = OpenSavedPart("W ", "12X26", 240);
    CSplitterFrame frame(doc, details);
    int stencilDialogs = 0;
    frame.SetDialogRunner([&stencilDialogs](QDialog& dialog) {
        stencilDialogs += dynamic_cast<CStencilDlg*>(&dialog) != nullptr;
        // The stencil dialog is counted and rejected, so triggering the entry changes nothing in
        // the part.
        return int(QDialog::Rejected);
    });
    frame.show();

    QStringList titles;
    std::set<QAction*> entries;
    for (QMenu* menu : frame.Menus()) {
        titles << menu->title();
        // Each menu carries the child-menu object name.
        EXPECT_EQ(menu->objectName(), fw::kChildMenuName);
        CollectEntries(*menu, entries);
    }
    EXPECT_EQ(titles, (QStringList{"&Edit", "&View", "&Tools"}));
    // Every toolbar command but the greyed saves has its menu entry, and so do Delete Pattern
    // and the two pane commands.
    std::set<QAction*> expected{frame.Action(ID_DELETE_PATTERN), frame.Action(ID_VIEW_MATERIAL_WINDOW),
                                frame.Action(ID_VIEW_PATTERN_WINDOW)};
    for (QAction* action : frame.ToolBarActions())
        if (action && action != frame.Action(ID_FILE_SAVE) && action != frame.Action(ID_FILE_SAVE_NEW))
            expected.insert(action);
    EXPECT_EQ(entries, expected);
    QMenu& view = *frame.Menus()[1];
    // The View menu lists exactly the two pane commands and the stencil list, in this order.
    EXPECT_EQ(view.actions(), (QList<QAction*>{frame.Action(ID_VIEW_MATERIAL_WINDOW), frame.Action(ID_VIEW_PATTERN_WINDOW),
                                               frame.Action(ID_STENCIL_LIST)}));

    // An entry runs the window's command.
    frame.Action(ID_STENCIL)->trigger();
    EXPECT_EQ(stencilDialogs, 1);

    // Opening a menu brings its states up to date: a pattern added behind the form's back.
    QMenu& edit = *frame.Menus()[0];
    EXPECT_FALSE(frame.Action(ID_MIRROR)->isEnabled());
    // Added straight to the document, so the form's own command-state update never runs.
    auto pattern = std::make_unique<CPattern>(10, 0, 1, 0, 1, 0, CPattern::hole, &frame.CurrentFaceView()->GetRefPlane(),
                                              frame.CurrentFaceView()->GetTool(), 0);
    ASSERT_TRUE(doc.AddPattern(pattern, doc.GetPartShape()->GetWebList()));
    // Emitting aboutToShow is enough to re-evaluate the states, with no real menu popup.
    emit edit.aboutToShow();
    EXPECT_TRUE(frame.Action(ID_MIRROR)->isEnabled());

    // Pattern Window: the form's first field; Material Window: the current face; Pattern Window
    // again: back to the field focused last.
    frame.Action(ID_VIEW_PATTERN_WINDOW)->trigger();
    ASSERT_NE(frame.focusWidget(), nullptr);
    EXPECT_TRUE(frame.PatternView().isAncestorOf(frame.focusWidget()));
    QLineEdit& countX = frame.PatternView().CountEdit(CPatternView::IDC_COUNT_X);
    // Focus is set by hand so the form records the count field as the field focused last.
    countX.setFocus();
    frame.Action(ID_VIEW_MATERIAL_WINDOW)->trigger();
    EXPECT_EQ(frame.focusWidget(), frame.CurrentFaceView());
    // Tab moves to the next face, so the Material Window check below expects page 2.
    QTest::keyClick(frame.CurrentFaceView(), Qt::Key_Tab);   // the next face
    frame.Action(ID_VIEW_PATTERN_WINDOW)->trigger();
    // The form returns focus to the count field, not to its first field.
    EXPECT_EQ(frame.focusWidget(), &countX);
    frame.Action(ID_VIEW_MATERIAL_WINDOW)->trigger();
    // Material Window goes to whichever face is current now, page 2 after the Tab.
    EXPECT_EQ(frame.focusWidget(), frame.TabView().GetPage(2));
    frame.OnClose();
}

// Hovering each programming toolbar button writes its prompt to the status bar, and the button's
// tooltip is the short text.
TEST_F(PartProgWindowTest, TheToolbarButtonsPutTheirPromptsInTheStatusBarAndShowTheirTips)
{
    CPartDoc& doc = OpenSavedPart("W ", "12X26", 240);
    CSplitterFrame frame(doc, details);
    frame.show();
    const struct {
        int command;
        const char* prompt;
        const char* tip;
    } cases[] = {
        {ID_TOP, "Program from the top down", "Top Down"},
        {ID_BOTTOM, "Program from the bottom up", "Bottom Up"},
        {ID_CENTER, "Program from the Center out", "Center Out"},
        {ID_START, "Program from the left end", "Left"},
        {ID_END, "Program from the right end", "Right"},
        {ID_CENTERED_DOWN, "Program vertical centered holes from the top down", "Vertical Down"},
        {ID_CENTERED_UP, "Program vertical centered hoes from the bottom up", "Vertical Up"},
        {ID_CYCLE_TYPE, "Cycles the Pattern Type between [A]bove, [B]elow, and [C]enter", "Pattern Type"},
        {ID_HORIZONTAL, "Set reference plane horizontal", "Horizontal"},
        {ID_CUSTOMIZE, "Customize all Reference Plane Data", "Custom Reference Plane"},
        {ID_ROTATE_DEGREES, "Rotate reference plane to a given angle", "Rotate Degrees"},
        {ID_ADD_X, "Offset the reference plane from its current location", "Add X"},
        {ID_CHOOSE_TOOL, "Choose tool for current face from tool files", "Tool"},
        {ID_FACE_COPY, "Copy current Pattern to the opposite face", "Face Copy"},
    };
    // The toolbar is found by its object name.
    auto* toolBar = frame.findChild<QToolBar*>("Programming Tools");
    ASSERT_NE(toolBar, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        QWidget* button = toolBar->widgetForAction(frame.Action(c.command));
        ASSERT_NE(button, nullptr);
        // Cleared first so a prompt left by the previous button cannot satisfy the check.
        frame.statusBar()->clearMessage();
        // Local, window and global positions are given; the enter event alone is what sets the
        // prompt.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(button, &enter);   // the pointer comes over the button
        EXPECT_EQ(frame.statusBar()->currentMessage(), c.prompt);
        EXPECT_EQ(button->toolTip(), c.tip);
    }
    frame.OnClose();
}

TEST_F(PartProgWindowTest, APlaneOfAMetricPartShowsAndTakesMillimetres)
{
    // NewPart, not reopened: the header's measuring system is set before the frame exists.
    CPartDoc& doc = NewPart("W ", "12X26", 240);
    doc.Header().measuringSystem = 2;
    CSplitterFrame frame(doc, details);
    CRefPlane& plane = frame.CurrentFaceView()->GetRefPlane();
    // The face's plane takes the part's units when the frame is built.
    EXPECT_EQ(plane.GetStartX().GetUnits(), 2);

    int shownSystem = -1;
    frame.SetDialogRunner([&shownSystem](QDialog& dialog) {
        auto* custom = dynamic_cast<CRefDialog*>(&dialog);
        if (!custom)
            return int(QDialog::Rejected);
        // Opened without a modal loop so the lenbox can be typed into and the dialog accepted
        // directly.
        custom->open();
        lenbox::CLenboxCtrl& startX = test::LenboxFactory::Of(custom->GetLenbox(CRefDialog::startX));
        shownSystem = startX.GetDimensionType();
        // 508 mm is stored as 20 inches, 508 / 25.4, and shown back in millimetres.
        EXPECT_TRUE(startX.SetMetricString("508"));
        custom->accept();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(frame.Execute(ID_CUSTOMIZE));
    EXPECT_EQ(shownSystem, 2);
    EXPECT_NEAR(plane.GetStartX().GetValue(), 20, 1e-9);
    // The text keeps the metric unit with no conversion back to inches.
    EXPECT_EQ(plane.GetStartX().GetText(), "508 mm");

    // A pattern takes the plane with its unit; the status bar shows it so.
    Type(frame.PatternView(), 30, 2, 1, 0);
    ASSERT_TRUE(frame.PatternView().Add());
    const CPattern* added = frame.CurrentFaceView()->GetCurrentPattern();
    ASSERT_NE(added, nullptr);
    // The pattern's copy of the plane keeps the metric unit.
    EXPECT_EQ(added->GetRefPlane().GetStartX().GetUnits(), 2);
    EXPECT_EQ(frame.StatusPane(3).text(), "Start X = 508 mm");

    // The part going back to feet and inches takes the face's plane along at the next update.
    doc.Header().measuringSystem = 0;
    // UpdateAllViews is what carries the header's new system to the face's plane.
    doc.UpdateAllViews(nullptr);
    EXPECT_EQ(plane.GetStartX().GetUnits(), 0);
    // Only the unit changes; the stored length is still 20 inches.
    EXPECT_NEAR(plane.GetStartX().GetValue(), 20, 1e-9);
    frame.OnClose();
}

} // namespace
