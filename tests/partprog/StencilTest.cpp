/*
 * Tests the stencil dialog and the stencil list view of a part. The dialog tests cover tab order,
 * display in each measuring system, the 26-character text limit and what OK and Cancel keep. The
 * list fixture writes a W 12X26 shape file to a temporary drive, builds the part, adds three marks
 * and shows them. Its dialog runner is replaced by a DialogScript, so double clicks open a
 * scripted dialog that records what it was shown. A second CountingView checks that other views
 * are told of each change, and of no refused or cancelled one.
 */
#include "partprog/ui/StencilDlg.h"
#include "partprog/ui/StencilListView.h"

#include "partprog/PartDoc.h"

#include "fw/core/AppProfile.h"
#include "fw/core/Archive.h"
#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "model/ModelClasses.h"
#include "model/ShapeDoc.h"

#include "LenboxFactory.h"
#include "PartProgSupport.h"
#include "tests/fw/TempDrives.h"
#include "tests/support/TabChain.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// ---- the stencil dialog

class StencilDlgTest : public testing::Test {
protected:
    // Declared before the dialog so the factory exists when the dialog creates its lenboxes;
    // Control reaches the control behind a lenbox through it.
    test::LenboxFactory factory;
    CStencilDlg dialog;

    static lenbox::CLenboxCtrl& Control(CLenbox& lenbox) { return test::LenboxFactory::Of(lenbox); }
};

TEST_F(StencilDlgTest, TabVisitsThePositionsThenTheText)
{
    EXPECT_EQ(TabChain(dialog), (QStringList{QString::number(CStencilDlg::IDC_X_POSITION),
                                             QString::number(CStencilDlg::IDC_U_POSITION),
                                             QString::number(CStencilDlg::IDC_TEXT), "OK", "Cancel"}));
}

TEST_F(StencilDlgTest, ShowsTheMarkInTheMeasuringSystem)
{
    // About 0.0197 inch, so a value shown rounded to a whole millimetre still passes.
    const double kHalfMillimetre = 0.5 / 25.4 + 1e-9;   // the metric form shows whole millimetres
    for (int system : {0, 1, 2}) {
        CStencilDlg shown;
        shown.SetX(40.5);
        shown.SetU(3.25);
        shown.SetText("PIECE 7");
        shown.SetMeasuringSystem(system);
        shown.open();
        EXPECT_EQ(shown.windowTitle(), "Edit Stencil");
        // Each control's object name is its control id as text.
        EXPECT_EQ(Control(shown.GetXLenbox()).objectName(), "1040");
        EXPECT_EQ(Control(shown.GetULenbox()).objectName(), "1041");
        EXPECT_EQ(shown.TextEdit().objectName(), "1174");
        for (CLenbox* lenbox : {&shown.GetXLenbox(), &shown.GetULenbox()})
            EXPECT_EQ(Control(*lenbox).GetDimensionType(), system);
        EXPECT_NEAR(Control(shown.GetXLenbox()).GetDecimalInches(), 40.5, kHalfMillimetre) << system;
        EXPECT_NEAR(Control(shown.GetULenbox()).GetDecimalInches(), 3.25, kHalfMillimetre) << system;
        EXPECT_EQ(shown.TextEdit().text(), "PIECE 7");
        shown.reject();
    }
}

// The 27th keystroke is dropped by the edit, and accept copies the 26 remaining characters into
// GetText.
TEST_F(StencilDlgTest, ATwentySeventhCharacterCannotBeTyped)
{
    dialog.open();
    QTest::keyClicks(&dialog.TextEdit(), QString(27, QLatin1Char('W')));
    EXPECT_EQ(dialog.TextEdit().text(), QString(26, QLatin1Char('W')));
    dialog.accept();
    EXPECT_EQ(dialog.GetText(), std::string(26, 'W'));
}

// OK copies the controls back into the dialog's values; Cancel leaves the values set before open.
TEST_F(StencilDlgTest, OkTakesTheControlsAndCancelKeepsTheValues)
{
    for (bool ok : {true, false}) {
        CStencilDlg edit;
        edit.SetX(10);
        edit.SetU(2);
        edit.SetText("OLD");
        edit.open();
        Control(edit.GetXLenbox()).SetDecimalInches(36.5);
        Control(edit.GetULenbox()).SetDecimalInches(4);
        edit.TextEdit().setText("NEW");
        ok ? edit.accept() : edit.reject();
        EXPECT_EQ(edit.GetX(), ok ? 36.5 : 10) << ok;
        EXPECT_EQ(edit.GetU(), ok ? 4 : 2) << ok;
        EXPECT_EQ(edit.GetText(), ok ? "NEW" : "OLD") << ok;
    }
}

// ---- the stencil list

// What the stencil dialog was given, and what the script typed into it before OK (no answer:
// Cancel).
struct DialogScript {
    struct Shown {
        double x, u;
        std::string text;
        int measuringSystem;
    };
    struct Answer {
        double x, u;
        std::string text;
    };
    std::vector<Shown> shown;
    std::optional<Answer> answer;

    // Returns the dialog's result, so the view sees an accept or a reject as it would from running
    // the dialog itself.
    int operator()(CStencilDlg& dialog)
    {
        dialog.open();
        // Captured before any change, so shown holds what the view put into the dialog.
        shown.push_back({test::LenboxFactory::Of(dialog.GetXLenbox()).GetDecimalInches(),
                         test::LenboxFactory::Of(dialog.GetULenbox()).GetDecimalInches(),
                         dialog.TextEdit().text().toStdString(), dialog.GetMeasuringSystem()});
        if (!answer) {
            dialog.reject();
            return dialog.result();
        }
        test::LenboxFactory::Of(dialog.GetXLenbox()).SetDecimalInches(answer->x);
        test::LenboxFactory::Of(dialog.GetULenbox()).SetDecimalInches(answer->u);
        dialog.TextEdit().setText(QString::fromStdString(answer->text));
        dialog.accept();
        return dialog.result();
    }
};

// A W 12X26 part in decimal inches with the marks A at (10, 2), B at (20, 1) and C at (30, 3),
// shown in the list.
class StencilListViewTest : public testing::Test {
protected:
    // Keeps what SetAppProfile returns and hands it back in the destructor, so the in-memory
    // profile lasts only for this test.
    StencilListViewTest() : profile(fw::SetAppProfile(std::make_unique<fw::MemoryProfile>()))
    {
        RegisterModelClasses();
        // Runs first so the shape file is on the temporary drive when BuildShape asks for that
        // shape.
        PutShape();
        // The header's system is used for new marks only: an edited mark's dialog reports 0, a new
        // mark's reports 1.
        doc.Header().measuringSystem = 1;
        EXPECT_TRUE(doc.BuildShape("W ", "12X26"));
        // Added out of order (B, A, C); the stencil list keeps them sorted by X, as kABC shows.
        for (const auto& [x, u, text] : {std::tuple{20.0, 1.0, "B"}, {10.0, 2.0, "A"}, {30.0, 3.0, "C"}}) {
            auto mark = std::make_unique<CStencilPattern>(x, u, text, 0);
            EXPECT_TRUE(doc.AddStencil(mark));
        }
        // Cleared so IsModified reflects only what the test itself does.
        doc.SetModifiedFlag(false);
        doc.AddView(&view);
        doc.AddView(&other);
        // std::ref makes the view call this fixture's script, so its shown and answer are the ones
        // the tests read.
        view.SetDialogRunner(std::ref(script));
        view.resize(600, 300);
        view.show();
        view.OnInitialUpdate();
    }
    ~StencilListViewTest() override { fw::SetAppProfile(std::move(profile)); }

    // Serialises a beam shape into an archive and writes its bytes as the shape file on drive C.
    void PutShape() const
    {
        CShapeDoc shape;
        shape.SetShapeData("W ", "12X26", 12, 0.5, 4, 1, 2, 26, "W 12X26", shapeBeam, 1);
        fw::Archive ar;
        shape.Serialize(ar);
        const std::vector<std::uint8_t> bytes = ar.TakeBytes();
        TempDrives::Put(drives.C() / "Kestrom/Shapes/W 12X26.shp", std::string(bytes.begin(), bytes.end()));
    }

    // Each row's cells, "X|U|text".
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        const QStandardItemModel& model = view.Rows();
        for (int row = 0; row < model.rowCount(); ++row)
            rows.push_back((model.item(row, 0)->text() + '|' + model.item(row, 1)->text() + '|' +
                            model.item(row, 2)->text()).toStdString());
        return rows;
    }
    // The marks of the part, "text@X,U".
    std::vector<std::string> Marks() const
    {
        std::vector<std::string> marks;
        for (const CStencilPattern& mark : doc.GetPartShape()->GetStencilList())
            marks.push_back(mark.GetText() + '@' + mark.GetX().GetText() + ',' + mark.GetU().GetText());
        return marks;
    }
    // A synthetic left double click sent straight to the viewport, at a point in viewport
    // coordinates.
    void DoubleClick(QPoint at)
    {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(at), view.viewport()->mapToGlobal(QPointF(at)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &event);
    }
    QRect RowRect(int row) const { return view.visualRect(view.Rows().index(row, 0)); }
    void DoubleClickRow(int row) { DoubleClick(RowRect(row).center()); }
    // Adds the row to the selection without clearing rows selected before.
    void Select(int row) const
    {
        view.selectionModel()->select(view.Rows().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    std::unique_ptr<fw::Profile> profile;
    TempDrives drives;
    test::LenboxFactory factory;
    CPartDoc doc;
    CountingView other;
    DialogScript script;
    CStencilListView view;
};

// The marks as the fixture leaves them, for tests that must end with nothing changed.
const std::vector<std::string> kABC = {"A@10 in.,2 in.", "B@20 in.,1 in.", "C@30 in.,3 in."};

// Each column takes its caption from the string table, padding included, and is as wide as the
// caption's text plus 15 pixels; ColumnsWidth is their sum.
TEST_F(StencilListViewTest, ColumnsAreTheCaptionsOfTheStringTableWithTheirTextWidths)
{
    const char* captions[] = {"         X   Position          ", "        U   Position            ",
                              "                 Stencil  String                    "};
    EXPECT_EQ(fw::StringTables::Get("VARNEX").Get(CStencilListView::IDS_STENCIL_COLUMNS),
              std::string(captions[0]) + ',' + captions[1] + ',' + captions[2]);
    ASSERT_EQ(view.Rows().columnCount(), 3);
    int total = 0;
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(view.Rows().headerData(column, Qt::Horizontal).toString(), captions[column]);
        const int width = view.fontMetrics().horizontalAdvance(captions[column]) + 15;
        EXPECT_EQ(view.columnWidth(column), width) << column;
        total += width;
    }
    EXPECT_EQ(view.ColumnsWidth(), total);
    EXPECT_FALSE(view.horizontalHeader()->sectionsClickable());
    EXPECT_FALSE(view.isSortingEnabled());
}

// A mark put straight into the list shows only after UpdateAllViews. It shows in feet and inches:
// 15.5 in. is 1 foot 3 1/2 in., 3.25 is 3 1/4. MarkAt answers null past the last row.
TEST_F(StencilListViewTest, RowsShowEachMarkInItsOwnUnitAndFollowUpdateAllViews)
{
    EXPECT_EQ(Rows(), (std::vector<std::string>{"10 in.|2 in.|A", "20 in.|1 in.|B", "30 in.|3 in.|C"}));

    // An imperial mark added behind the views' back shows once the views are updated.
    auto imperial = std::make_unique<CStencilPattern>(15.5, 3.25, "D", 0);
    ASSERT_TRUE(doc.GetPartShape()->GetStencilList().AddSorted(imperial));
    EXPECT_EQ(view.Rows().rowCount(), 3);
    doc.UpdateAllViews(nullptr);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"10 in.|2 in.|A", "1'3\"1/2|3\"1/4|D", "20 in.|1 in.|B",
                                                "30 in.|3 in.|C"}));
    ASSERT_NE(view.MarkAt(1), nullptr);
    EXPECT_EQ(view.MarkAt(1)->GetText(), "D");
    EXPECT_EQ(view.MarkAt(4), nullptr);
}

// Moving A to X 25 re-sorts it between B and C. The document is marked modified and the other view
// is updated once.
TEST_F(StencilListViewTest, EditingAMarksXResortsIt)
{
    script.answer = {{25, 2, "A"}};
    DoubleClickRow(0);

    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].x, 10);
    EXPECT_EQ(script.shown[0].u, 2);
    EXPECT_EQ(script.shown[0].text, "A");
    EXPECT_EQ(script.shown[0].measuringSystem, 0);
    EXPECT_EQ(Marks(), (std::vector<std::string>{"B@20 in.,1 in.", "A@25 in.,2 in.", "C@30 in.,3 in."}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(other.updates, 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"20 in.|1 in.|B", "25 in.|2 in.|A", "30 in.|3 in.|C"}));
}

// A mark equal to another, a mark without text and a Cancel each leave the marks, the modified
// flag and the other view untouched. Even so, the dialog is shown all three times.
TEST_F(StencilListViewTest, AnEditTheListRefusesOrCancelledKeepsTheMarkAsItWas)
{
    const struct {
        int row;
        std::optional<DialogScript::Answer> answer;   // none: Cancel
    } cases[] = {
        {2, DialogScript::Answer{20, 1, "B"}},   // C made equal to B, at B's place
        {1, DialogScript::Answer{25, 2, ""}},    // B without text
        {0, std::nullopt},
    };
    for (const auto& c : cases) {
        script.answer = c.answer;
        DoubleClickRow(c.row);
        EXPECT_EQ(Marks(), kABC) << c.row;
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(other.updates, 0);
    }
    EXPECT_EQ(script.shown.size(), 3u);
}

// After the edit re-sorts the list, the list's current position still points at the edited mark.
TEST_F(StencilListViewTest, AnEditedMarkStaysTheListsCurrentMark)
{
    CStencilPatternList& list = doc.GetPartShape()->GetStencilList();
    list.SetCurrentPosition(list.FindIndex(0));
    script.answer = {{40, 2, "A2"}};
    DoubleClickRow(0);
    ASSERT_TRUE(list.GetCurrentPosition());
    EXPECT_EQ(list.GetAt(list.GetCurrentPosition())->GetText(), "A2");
}

// Below the rows the dialog opens empty, in the header's measuring system. The new mark is
// inserted in X order.
TEST_F(StencilListViewTest, DoubleClickBelowTheLastRowAsksForANewMark)
{
    const QPoint below = RowRect(2).bottomLeft() + QPoint(5, 20);
    script.answer = {{15, 1.5, "NEW"}};
    DoubleClick(below);

    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].x, 0);
    EXPECT_EQ(script.shown[0].u, 0);
    EXPECT_EQ(script.shown[0].text, "");
    EXPECT_EQ(script.shown[0].measuringSystem, 1);
    EXPECT_EQ(Marks(), (std::vector<std::string>{"A@10 in.,2 in.", "NEW@15 in.,1.5 in.", "B@20 in.,1 in.",
                                                 "C@30 in.,3 in."}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.Rows().rowCount(), 4);

    // A window that handles the request gets it instead.
    int requests = 0;
    QObject::connect(&view, &CStencilListView::NewStencilRequested, [&] { ++requests; });
    DoubleClick(RowRect(3).bottomLeft() + QPoint(5, 20));
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(script.shown.size(), 1u);
}

// Without a selection Delete does nothing. With rows 0 and 2 selected both marks go in one change
// that updates the other view once.
TEST_F(StencilListViewTest, DeleteRemovesTheSelectedMarksAndNothingWithoutASelection)
{
    QTest::keyRelease(&view, Qt::Key_Delete);
    EXPECT_EQ(Marks(), kABC);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(other.updates, 0);

    Select(0);
    Select(2);
    QTest::keyRelease(&view, Qt::Key_Delete);
    EXPECT_EQ(Marks(), (std::vector<std::string>{"B@20 in.,1 in."}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(other.updates, 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"20 in.|1 in.|B"}));
}

// Destroying a view emits Closed and removes it from the document, leaving the fixture's two
// views.
TEST_F(StencilListViewTest, TellsWhenItsWindowIsDestroyed)
{
    int closed = 0;
    {
        CStencilListView list;
        doc.AddView(&list);
        QObject::connect(&list, &CStencilListView::Closed, [&] { ++closed; });
    }
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(doc.GetViews().size(), 2u);
}

} // namespace
