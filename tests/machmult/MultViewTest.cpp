/*
 * Drives the mult form window (CMultView) as a user would and checks what reaches the mult
 * document: its header fields, path name, save state, stock shape and machine, and the message
 * boxes shown. Each test gets a fresh new document opened through the fixture's template, then
 * builds one or more views on it. Helpers reach controls by id, type into them, and call
 * OnFieldChanged or emit the signals the form listens to, because setting a value from code does
 * not run the form's handlers. Tests that expect a refusal queue an answer with messages->Answer
 * before the step that shows the box, then read messages->Shown() afterwards. Toolbar actions are
 * reached by position in ToolBarActions, so that order is shared by every test.
 */
#include "machmult/ui/MultView.h"

#include "fw/core/DocTemplate.h"
#include "fw/core/DriveMap.h"
#include "records/MultRecord.h"

#include "MultTestSupport.h"
#include "UiTestSupport.h"
#include "tests/support/TabChain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

namespace uitest {
using machui::CMultView;

namespace {

// Text of the box the form shows when a whole-number field such as the sequence is outside its
// range; the sequence tests compare the last box shown against it.
constexpr const char* kWholeRange = "Enter a whole number from 1 to 9999.";
// Every control the form locks on a stored mult, and those that stay open.
const int kLockedWhenStored[] = {1000, 1001, 1002, 1004, 1007, 1008, 1010, 1011, 1027, 1028, 1029};
// Controls that must stay enabled after a save, while the ones above lock; the Save/New test
// checks that the locked list opens again.
const int kOpenWhenStored[] = {1100, 1089, 1006, 1013, 1014};

// Each test gets a new fixture, so the template, the document and the message recorder start empty
// for every test.
class MultViewTest : public multtest::MultFixture {
protected:
    // Makes sure a Qt application exists before any test body creates a widget.
    MultViewTest() { test::QtApp(); }
    test::LenboxFactory lenboxes_;

    // Dereferences the toolbar entry at that position with no bounds check; the helpers below and
    // the shape test's index 4 all depend on this toolbar order.
    QAction& Action(CMultView& view, int index) { return *view.ToolBarActions()[index]; }
    QAction& Save(CMultView& view) { return Action(view, 0); }
    QAction& SaveNew(CMultView& view) { return Action(view, 1); }
    QAction& AutoMult(CMultView& view) { return Action(view, 5); }
    // Controls are looked up by their dialog id; a wrong type or id fails inside the support
    // helper, not here.
    static QComboBox& Combo(CMultView& view, int id) { return Control<QComboBox>(view, id); }
    static QLineEdit& Edit(CMultView& view, int id) { return Control<QLineEdit>(view, id); }
    // Reads a section field in decimal inches; the tests expect 0 when no shape was found.
    static double Section(CMultView& view, int id) { return Length(view, id).GetDecimalInches(); }

    // The machine picked from the list, as the user does.
    static void PickMachine(CMultView& view, const QString& name)
    {
        // findText returns -1 for a name the list lacks, and setting index -1 clears the
        // selection.
        QComboBox& box = Combo(view, CMultView::IDC_MACHINE);
        box.setCurrentIndex(box.findText(name));
        // setCurrentIndex alone does not emit activated, which Qt emits only for user picks, so it
        // is emitted here to reach the form's machine handler.
        emit box.activated(box.currentIndex());
    }
    static void EnterShape(CMultView& view, const QString& type, const QString& size)
    {
        // Neither setting the text nor typing looks the shape up; the direct OnFieldChanged call
        // on the size field runs the lookup the form would run when the field is left.
        Combo(view, CMultView::IDC_SHAPE).setEditText(type);
        Type(Edit(view, CMultView::IDC_SIZE), size);
        view.OnFieldChanged(CMultView::IDC_SIZE);
    }
    // A new mult ready to save: shape W 12X26 found, machine PUNCH1 chosen, the job typed.
    static void FillNewMult(CMultView& view)
    {
        // Shape found, machine picked and a key field (the job) edited are the three conditions
        // the saving test below shows Save needs.
        EnterShape(view, "W", "12X26");
        PickMachine(view, "PUNCH1");
        Type(Edit(view, CMultView::IDC_JOB), "J1");
    }

    // A new mult as File New makes it, through the mult template.
    fw::DocTemplate template_{"\nMult\nMult\nMult (*.mlt)\n.mlt\nVarnex.Mult\nVarnex Mult",
                              [] { return std::make_unique<CMultDoc>(); }};
    // Declared after template_, so the template is built first; the initializer depends on that
    // member order. The cast relies on the template's factory making CMultDoc.
    CMultDoc& doc_ = *static_cast<CMultDoc*>(template_.OpenDocumentFile("", false));
};

TEST_F(MultViewTest, ANewMultOpensAtTheSequenceWithTheMarkMult)
{
    // Adds DRILL2 to the machines the fixture already provides, so the list at the end holds both.
    PutMachine("DRILL2", multtest::MachineFile("DRILL2", 4));
    CMultView view(doc_);
    view.show();
    view.activateWindow();
    // hasFocus only reports true inside the active window, so the focus check needs this wait to
    // succeed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));

    EXPECT_TRUE(Control<QSpinBox>(view, CMultView::IDC_SEQUENCE).hasFocus());
    EXPECT_EQ(Edit(view, CMultView::IDC_MARK).text(), "Mult");
    EXPECT_EQ(doc_.GetTitle(), "Mult");
    EXPECT_EQ(Control<QSpinBox>(view, CMultView::IDC_SEQUENCE).value(), 1);
    // A fresh mult has no shape and no machine, so the document refuses saving and Save is
    // disabled.
    EXPECT_FALSE(doc_.IsSaveAllowed());
    EXPECT_FALSE(Save(view).isEnabled());

    QStringList machines;
    for (int i = 0; i < Combo(view, CMultView::IDC_MACHINE).count(); ++i)
        machines << Combo(view, CMultView::IDC_MACHINE).itemText(i);
    EXPECT_EQ(machines, (QStringList{"DRILL2", "PUNCH1"}));
    EXPECT_EQ(Combo(view, CMultView::IDC_MACHINE).currentText(), "");
    // The shape list is filled with its designations while the edit text stays empty.
    EXPECT_EQ(Combo(view, CMultView::IDC_SHAPE).count(), 12);
    EXPECT_EQ(Combo(view, CMultView::IDC_SHAPE).currentText(), "");

    QTest::keyClicks(QApplication::focusWidget(), "2");   // the 1 shown is selected: typing replaces it
    EXPECT_EQ(Control<QSpinBox>(view, CMultView::IDC_SEQUENCE).value(), 2);
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(MultViewTest, TheSequenceTakesOneTo9999)
{
    CMultView view(doc_);
    const struct {
        int sequence;
        bool accepted;
    } cases[] = {{0, false}, {10000, false}, {9999, true}, {1, true}};
    for (const auto& c : cases) {
        const std::string before = doc_.GetPathName();
        SetWhole(view, CMultView::IDC_SEQUENCE, c.sequence);
        // The box is shown inside OnFieldChanged, so its answer is queued first.
        if (!c.accepted)
            messages->Answer(fw::IDOK);
        view.OnFieldChanged(CMultView::IDC_SEQUENCE);
        if (c.accepted) {
            // An accepted sequence renames the new mult at once: blank job and group give NONE,
            // the mark is still the default Mult, so 9999 gives Mult 9999.mlt.
            EXPECT_EQ(doc_.GetPathName(), "C:\\Kestrom\\Jobs\\NONE\\NONE\\Mult " + std::to_string(c.sequence) + ".mlt");
        } else {
            EXPECT_EQ(doc_.GetPathName(), before) << c.sequence;
            EXPECT_EQ(messages->Shown().back().text, kWholeRange);
        }
    }
    // One box for each refused case and none for the accepted ones.
    EXPECT_EQ(messages->Shown().size(), 2u);
}

TEST_F(MultViewTest, SavingIsAllowedOnceTheShapeIsFoundTheMachineChosenAndAKeyFieldEdited)
{
    const struct {
        const char* size;
        bool machine;
        bool keyEdited;
        bool allowed;
    } cases[] = {
        {"12X26", true, true, true},
        {"99X99", true, true, false},
        {"12X26", false, true, false},
        {"12X26", true, false, false},
    };
    // Each case opens its own document so no shape or machine carries over from the last case.
    for (const auto& c : cases) {
        CMultDoc& doc = *static_cast<CMultDoc*>(template_.OpenDocumentFile("", false));
        CMultView view(doc);
        EnterShape(view, "W", c.size);
        if (c.machine)
            PickMachine(view, "PUNCH1");
        if (c.keyEdited)
            Type(Edit(view, CMultView::IDC_GROUP), "G1");
        EXPECT_EQ(doc.IsSaveAllowed(), c.allowed) << c.size << c.machine << c.keyEdited;
        EXPECT_EQ(Save(view).isEnabled(), c.allowed);
        // Only 12X26 is in the catalog; for it the depth reads 12 and the flange thickness 1, for
        // the others both stay 0.
        const bool found = std::string(c.size) == "12X26";
        EXPECT_EQ(Section(view, CMultView::IDC_D), found ? 12.0 : 0.0);
        EXPECT_EQ(Section(view, CMultView::IDC_TF), found ? 1.0 : 0.0);
        EXPECT_EQ(doc.GetShape() != nullptr, found);
    }
    EXPECT_TRUE(messages->Shown().empty());
}

// The designation typed is the mult's, found in the catalog or not; without a shape the mult
// can't be saved, and a shape found before stays its stock shape.
TEST_F(MultViewTest, TheDesignationTypedIsTheMultsWhetherTheCatalogHasItOrNot)
{
    CMultView view(doc_);
    // Machine and job are set once, so across the cases only the shape decides whether Save is
    // enabled.
    PickMachine(view, "PUNCH1");
    Type(Edit(view, CMultView::IDC_JOB), "J1");
    const struct {
        const char* type;
        const char* size;
        bool found;
    } cases[] = {{"W", "", false}, {"W", "99X999", false}, {"W", "12X26", true}, {"W", "99X999", false},
                 {"L", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.size);
        EnterShape(view, c.type, c.size);
        // Taking the form into the document must succeed for every designation, found or not.
        ASSERT_TRUE(view.UpdateDocument());   // as Save, Save/New and AutoMult take the form
        const MultRecord data = doc_.GetMultData();
        EXPECT_EQ(data.shapeDesctp, c.type);
        EXPECT_EQ(data.shapeDesc, c.size);
        EXPECT_EQ(Combo(view, CMultView::IDC_SHAPE).currentText(), c.type);
        EXPECT_EQ(Edit(view, CMultView::IDC_SIZE).text(), c.size);
        EXPECT_EQ(Section(view, CMultView::IDC_D), c.found ? 12.0 : 0.0);
        // Save follows the latest lookup, not the shape the document still holds.
        EXPECT_EQ(Save(view).isEnabled(), c.found);
    }
    ASSERT_NE(doc_.GetShape(), nullptr);   // W 12X26, found once, stays the stock shape
    EXPECT_EQ(doc_.GetShapeKind(), 0);
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(MultViewTest, AfterSaveTheKeyFieldsAreLockedAndSaveNewSelectsTheSequence)
{
    CMultView view(doc_);
    view.show();
    view.activateWindow();
    // The focus checks after Save/New need an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    FillNewMult(view);
    ASSERT_TRUE(Save(view).isEnabled());
    Save(view).trigger();
    // Job J1, blank group (NONE), default mark Mult and sequence 1 decide the file name.
    EXPECT_TRUE(std::filesystem::exists(JobFile("J1/NONE/Mult 1.mlt")));
    EXPECT_EQ(doc_.GetDocumentState(), CSmartDoc::stateStored);
    for (int id : kLockedWhenStored)
        EXPECT_FALSE(Control<QWidget>(view, id).isEnabled()) << id;
    for (int id : kOpenWhenStored)
        EXPECT_TRUE(Control<QWidget>(view, id).isEnabled()) << id;
    // Save stays available on a stored mult because the fields that stay open can still be edited.
    EXPECT_TRUE(Save(view).isEnabled());

    SaveNew(view).trigger();
    // Save/New turns the same document back into a new mult, which reopens the key fields.
    EXPECT_EQ(doc_.GetDocumentState(), CSmartDoc::stateNew);
    auto& sequence = Control<QSpinBox>(view, CMultView::IDC_SEQUENCE);
    EXPECT_TRUE(sequence.isEnabled());
    EXPECT_TRUE(sequence.hasFocus());
    // The spin box's text lives in its inner QLineEdit; a full selection means typing replaces the
    // number, as at the start of the first test.
    const auto* text = sequence.findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->selectedText(), text->text());
    EXPECT_FALSE(text->text().isEmpty());
    EXPECT_EQ(Edit(view, CMultView::IDC_MARK).text(), "Mult");
    EXPECT_FALSE(Save(view).isEnabled());   // until a key field changes
    for (int id : kLockedWhenStored)
        EXPECT_TRUE(Control<QWidget>(view, id).isEnabled()) << id;
    EXPECT_TRUE(messages->Shown().empty());
}

// A plate stock of size 0 or below is refused with one box naming the size; the mult keeps the
// stock shape it had.
TEST_F(MultViewTest, APlateStockOfSizeZeroOrBelowIsRefusedOnce)
{
    CMultView view(doc_);
    view.show();
    // Filling first gives the document a stock shape, so the test can check that the refusal
    // leaves it in place.
    FillNewMult(view);
    const CMultShape* stock = doc_.GetShape();
    // One answer is queued because exactly one box is expected; a second box would find no answer.
    messages->Answer(fw::IDOK);
    // D0X12 reads as a thickness of 0 inches, which the form refuses.
    EnterShape(view, "PL", "D0X12");
    EXPECT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown().front().text, "Invalid plate size PLD0X12: its thickness reads as 0 inches. A plate's "
                                              "thickness and width must be above 0.");
    EXPECT_EQ(doc_.GetShape(), stock);
    // Save turns off even though the document still holds the earlier shape.
    EXPECT_FALSE(Save(view).isEnabled());
}

// A machine typed over the one picked that can't be loaded stays in its box and stops Save: the
// mult is never saved on the machine picked before.
TEST_F(MultViewTest, AMachineTypedThatCannotBeLoadedStaysTypedAndStopsSave)
{
    CMultView view(doc_);
    view.show();
    FillNewMult(view);
    // The machine box is editable; typing into its line edit does not emit activated, so the
    // machine is only taken from the text when saving.
    QLineEdit& machine = *Combo(view, CMultView::IDC_MACHINE).lineEdit();
    machine.selectAll();
    QTest::keyClicks(&machine, "BEAM9");
    // Typed text counts as a choice, so Save is offered before the name is ever loaded.
    ASSERT_TRUE(Save(view).isEnabled());
    messages->Answer(fw::IDOK);
    // The save loads BEAM9, fails, and shows the refusal box answered above.
    Save(view).trigger();

    // One box: the refusal, and why the machine named can't be loaded.
    const std::string refusal = std::string(CMultDoc::kNoMachine) +
                                "\n\nERROR: File Not Found -- On File C:\\Kestrom\\Machines\\BEAM9.mch";
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown()[0].text, refusal);
    EXPECT_FALSE(std::filesystem::exists(JobFile("J1/NONE/Mult 1.mlt")));
    EXPECT_EQ(doc_.GetDocumentState(), CSmartDoc::stateNew);
    // The typed name stays in the record even though it could not be loaded.
    EXPECT_EQ(doc_.GetMultData().machine, "BEAM9");
    doc_.UpdateAllViews(nullptr);   // the form shows the document again
    EXPECT_EQ(Combo(view, CMultView::IDC_MACHINE).currentText(), "BEAM9");

    // The window offers no save until a machine is chosen again; the same name typed again is
    // loaded again and refused the same way; a machine that loads is saved.
    EXPECT_FALSE(Save(view).isEnabled());
    machine.selectAll();
    QTest::keyClicks(&machine, "BEAM9");
    // Typing the same name again counts as a new choice and turns Save back on.
    ASSERT_TRUE(Save(view).isEnabled());
    messages->Answer(fw::IDOK);
    Save(view).trigger();
    // The second attempt loads the name again instead of remembering the failure, so it shows a
    // second identical box.
    ASSERT_EQ(messages->Shown().size(), 2u);
    EXPECT_EQ(messages->Shown()[1].text, refusal);
    EXPECT_FALSE(Save(view).isEnabled());
    EXPECT_FALSE(std::filesystem::exists(JobFile("J1/NONE/Mult 1.mlt")));

    machine.selectAll();
    QTest::keyClicks(&machine, "PUNCH1");
    ASSERT_TRUE(Save(view).isEnabled());
    Save(view).trigger();
    // The count stays at two: a machine that loads saves without any box.
    EXPECT_EQ(messages->Shown().size(), 2u);
    ASSERT_TRUE(std::filesystem::exists(JobFile("J1/NONE/Mult 1.mlt")));
    EXPECT_EQ(doc_.GetMultData().machine, "PUNCH1");
}

TEST_F(MultViewTest, DroppedShapesTakeTheFirstPathAndKeepTheDesignationsBlank)
{
    CMultView view(doc_);
    // An empty drop string yields nothing and returns false.
    EXPECT_FALSE(view.OnDropItems("", CMultView::DropKind::shapes));
    // Paths are separated by '|' with a trailing one; only the first path is used.
    EXPECT_TRUE(view.OnDropItems("C:\\Kestrom\\Shapes\\W 12X26.shp|C:\\Kestrom\\Shapes\\L 4X4X0.5.shp|",
                                 CMultView::DropKind::shapes));
    // The file name before .shp splits at its space into the type, which keeps the space, and the
    // size.
    EXPECT_EQ(Combo(view, CMultView::IDC_SHAPE).currentText(), "W ");
    EXPECT_EQ(Edit(view, CMultView::IDC_SIZE).text(), "12X26");
    EXPECT_EQ(Section(view, CMultView::IDC_D), 12.0);
    EXPECT_EQ(doc_.Header().shapeDesc, "12X26");
    // Sections come from the shape file and are disabled for input.
    for (int id : {CMultView::IDC_D, CMultView::IDC_TW, CMultView::IDC_BF, CMultView::IDC_TF})
        EXPECT_FALSE(Length(view, id).GetEnableInput()) << id;   // shown, never typed over
    ASSERT_NE(doc_.GetShape(), nullptr);
    EXPECT_EQ(doc_.GetShapeKind(), shapeBeam);
    EXPECT_TRUE(doc_.IsModified());

    // A designation the list holds is selected from it.
    EXPECT_TRUE(view.OnDropItems("C:\\Kestrom\\Shapes\\MC10X8.4.shp|", CMultView::DropKind::shapes));
    EXPECT_EQ(Combo(view, CMultView::IDC_SHAPE).currentIndex(), Combo(view, CMultView::IDC_SHAPE).findText("MC"));
    EXPECT_EQ(Edit(view, CMultView::IDC_SIZE).text(), "10X8.4");
    EXPECT_EQ(Section(view, CMultView::IDC_D), 0.0);   // no such file
    // No shape file exists for it, so the sections read 0 and saving is refused.
    EXPECT_FALSE(doc_.IsSaveAllowed());
}

// The form's drag and drop handlers, called as a drag over it would.
class DropTarget : public CMultView {
public:
    using CMultView::CMultView;
    using CMultView::dragEnterEvent;
    using CMultView::dropEvent;
};

TEST_F(MultViewTest, DroppedMachinesAreChosenThroughTheNavigatorFormats)
{
    // DropTarget only exposes the protected drag handlers so the test can call them directly.
    DropTarget view(doc_);
    QMimeData data;
    data.setData(CMultView::kMachineListFormat, "C:\\Kestrom\\Machines\\PUNCH1.mch|");
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // A new Qt event starts out accepted, so it is ignored first; isAccepted afterwards then shows
    // what the handler did.
    drop.ignore();
    view.dropEvent(&drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(Combo(view, CMultView::IDC_MACHINE).currentText(), "PUNCH1");
    ASSERT_NE(doc_.GetMachine(), nullptr);
    EXPECT_EQ(doc_.Header().machine, "PUNCH1");

    // Shapes are taken while the shape is open; other data never.
    QMimeData shapes;
    shapes.setData(CMultView::kShapeListFormat, "C:\\Kestrom\\Shapes\\W 12X26.shp|");
    QMimeData text;
    text.setText("C:\\Kestrom\\Shapes\\W 12X26.shp|");
    // Counts as taken only if the enter event is accepted and the copy action is chosen out of the
    // copy and move actions offered.
    const auto copies = [&view](const QMimeData& offered) {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &offered, Qt::LeftButton, Qt::NoModifier);
        enter.ignore();
        view.dragEnterEvent(&enter);
        return enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
    };
    EXPECT_TRUE(copies(shapes));
    // Plain text holding a shape path is not taken; only the shape list format is.
    EXPECT_FALSE(copies(text));
    doc_.DisableKeyFields();
    // Once the key fields are locked, neither shapes nor machine data are taken.
    EXPECT_FALSE(copies(shapes));
    EXPECT_FALSE(copies(data));
}

TEST_F(MultViewTest, ChooseShapeOpensTheShapeDirectoryWithTheDesignationsFilterFirst)
{
    CMultView view(doc_);
    // The typed designation becomes the first filter of the file dialog.
    Combo(view, CMultView::IDC_SHAPE).setEditText("L");
    std::vector<QStringList> filters;
    QString folder;
    // Runs for each modal dialog the form opens: records its filters and folder, selects a file in
    // it and accepts it.
    ModalScript script([&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        filters.push_back(files.nameFilters());
        folder = files.directory().absolutePath();
        EXPECT_EQ(files.windowTitle(), "Shape Directory");
        files.selectFile(files.directory().absoluteFilePath("L 4X4X0.5.shp"));
        return int(QDialog::Accepted);
    });
    Action(view, 4).trigger();
    ASSERT_EQ(filters.size(), 1u);
    // Seven filters: the one built from the designation first and all shapes last.
    EXPECT_EQ(filters[0].size(), 7);
    EXPECT_EQ(filters[0].value(0), "Shape Directory (L*.shp) (L*.shp)");
    EXPECT_EQ(filters[0].value(1), "Beams (W,S,HP,M) (W[!!-~]*.shp S[!!-~]*.shp HP*.shp M[!!-~]*.shp)");
    EXPECT_EQ(filters[0].value(6), "All Shapes (*.shp) (*.shp)");
    // drives.C() is the fixture's drive root, so the dialog opens in its Shapes folder.
    EXPECT_EQ(std::filesystem::path(folder.toStdString()), drives.C() / "Kestrom/Shapes");
    // The chosen file is split like a dropped one: the type keeps its trailing space.
    EXPECT_EQ(Combo(view, CMultView::IDC_SHAPE).currentText(), "L ");
    EXPECT_EQ(Edit(view, CMultView::IDC_SIZE).text(), "4X4X0.5");
    EXPECT_EQ(doc_.GetShapeKind(), shapeAngle);

    // Locked key fields: no dialog.
    doc_.DisableKeyFields();
    // With the key fields locked the call opens no dialog, so the filter list keeps one entry.
    view.OnChooseShape();
    EXPECT_EQ(filters.size(), 1u);
    EXPECT_FALSE(Action(view, 4).isEnabled());
}

TEST_F(MultViewTest, UpdateDocumentHandsEveryFieldToTheDocument)
{
    CMultView view(doc_);
    Type(Edit(view, CMultView::IDC_JOB), "J7");
    Type(Edit(view, CMultView::IDC_GROUP), "G2");
    Type(Edit(view, CMultView::IDC_MARK), "A5");
    SetWhole(view, CMultView::IDC_SEQUENCE, 3);
    EnterLength(view, CMultView::IDC_LENGTH, 480);
    SetWhole(view, CMultView::IDC_QUANTITY, 12);
    EnterLength(view, CMultView::IDC_KERF, 0.125);
    Combo(view, CMultView::IDC_SHAPE).setEditText("W");
    Type(Edit(view, CMultView::IDC_SIZE), "12X26");
    Type(Edit(view, CMultView::IDC_GRADE), "A572");
    Combo(view, CMultView::IDC_MACHINE).setEditText("PUNCH1");
    Type(Edit(view, CMultView::IDC_REMARK_A), "first");
    Type(Edit(view, CMultView::IDC_REMARK_B), "second");
    // Choosing metric is stored as measuring system 2.
    Click(view, CMultView::IDC_METRIC);

    ASSERT_TRUE(view.UpdateDocument());
    const MultRecord& h = doc_.Header();
    EXPECT_EQ(h.job, "J7");
    EXPECT_EQ(h.group, "G2");
    EXPECT_EQ(h.mark, "A5");
    // Sequence and quantity are unsigned in the record, hence the u literals.
    EXPECT_EQ(h.sequence, 3u);
    EXPECT_EQ(h.length.GetValue(), 480.0);
    EXPECT_EQ(h.quantity, 12u);
    EXPECT_EQ(h.kerf.GetValue(), 0.125);
    EXPECT_EQ(h.shapeDesctp, "W");
    EXPECT_EQ(h.shapeDesc, "12X26");
    EXPECT_EQ(h.grade, "A572");
    EXPECT_EQ(h.machine, "PUNCH1");
    EXPECT_EQ(h.remarkA, "first");
    EXPECT_EQ(h.remarkB, "second");
    EXPECT_EQ(h.measuringSystem, 2);
    // The path is built from the fields: job J7, group G2, mark A5 and sequence 3 give J7\G2\A5
    // 3.mlt.
    EXPECT_EQ(doc_.GetPathName(), "C:\\Kestrom\\Jobs\\J7\\G2\\A5 3.mlt");

    // A mark that can't name a file is refused and reported; the document keeps its own.
    Type(Edit(view, CMultView::IDC_MARK), "A*5");
    messages->Answer(fw::IDOK);
    EXPECT_FALSE(view.UpdateDocument());
    EXPECT_EQ(messages->Shown().back().text, CMultDoc::kBadNames);
    EXPECT_EQ(doc_.Header().mark, "A5");
}

TEST_F(MultViewTest, LeftFieldsTakeEffectAfterwardsThroughThePostedFieldChange)
{
    CMultView view(doc_);
    // A second form on the same document, which records the update hints it receives.
    multtest::FakeMultForm other(doc_);
    Type(Edit(view, CMultView::IDC_MARK), "B7");
    // Leaving the field posts the change instead of applying it, so the path is only renamed once
    // the event loop runs.
    emit Edit(view, CMultView::IDC_MARK).editingFinished();
    EXPECT_EQ(doc_.GetPathName(), "C:\\Kestrom\\Jobs\\NONE\\NONE\\Mult 1.mlt");   // not yet
    QCoreApplication::processEvents();
    EXPECT_EQ(doc_.GetPathName(), "C:\\Kestrom\\Jobs\\NONE\\NONE\\B7 1.mlt");

    // The stock length goes to the document at once; the other views are told.
    EnterLength(view, CMultView::IDC_LENGTH, 240);
    // Leaving the length box also posts its change; after the events run the document has the
    // length and the other form got exactly one hint.
    emit Length(view, CMultView::IDC_LENGTH).KillFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(doc_.Header().length.GetValue(), 240.0);
    EXPECT_EQ(other.hints.size(), 1u);

    // The measuring system shows the stock length and kerf in its unit.
    doc_.SetModifiedFlag(false);
    Click(view, CMultView::IDC_METRIC);
    EXPECT_TRUE(doc_.IsModified());
    // Dimension type 2 is the metric display, while a new mult starts at 0 (feet, inches and a
    // fraction).
    EXPECT_EQ(Length(view, CMultView::IDC_LENGTH).GetDimensionType(), 2);
    EXPECT_EQ(Length(view, CMultView::IDC_KERF).GetDimensionType(), 2);
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(MultViewTest, AStoredMultShowsItsValuesAndAutoMultAsksForThePartSource)
{
    MakeMult(doc_);
    doc_.SetDocumentState(CSmartDoc::stateStored);
    // Stored and unmodified before the view is made, so the check below shows that filling the
    // form does not mark the document modified.
    doc_.SetModifiedFlag(false);
    CMultView view(doc_);
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_EQ(Edit(view, CMultView::IDC_MARK).text(), "M");
    EXPECT_EQ(Combo(view, CMultView::IDC_MACHINE).currentText(), "PUNCH1");
    // PUNCH1 is selected from the list, at its first entry, and not just shown as text.
    EXPECT_EQ(Combo(view, CMultView::IDC_MACHINE).currentIndex(), 0);
    EXPECT_EQ(Section(view, CMultView::IDC_D), 12.0);
    EXPECT_TRUE(doc_.IsSaveAllowed());
    EXPECT_TRUE(Control<QRadioButton>(view, CMultView::IDC_IMPERIAL).isChecked());
    for (int id : kLockedWhenStored)
        EXPECT_FALSE(Control<QWidget>(view, id).isEnabled()) << id;

    // AutoMult follows the document (key fields open, no parts, a machine).
    EXPECT_TRUE(AutoMult(view).isEnabled());
    {
        // Rejects every dialog; the setup dialog is expected to be the only one the AutoMult
        // action opens.
        ModalScript script([](QDialog&) { return int(QDialog::Rejected); });
        AutoMult(view).trigger();
        EXPECT_EQ(script.shown, (std::vector<std::string>{"CAutomultSetupDlg"}));
    }
    // Cancelling shows no message box.
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(view.GetMultDoc(), &doc_);   // cancelled: the window stays
    doc_.OnEditSpecifics();   // no hand-mult window yet: the key fields are locked
    EXPECT_FALSE(AutoMult(view).isEnabled());
}

// Automatic multing and the automation number mults past 9999: such a mult opens, its sequence
// shown and locked, and a remark edited saves back to its own file.
TEST_F(MultViewTest, AStoredMultOfSequence12000OpensAndSavesAnEditedRemark)
{
    {
        CMultDoc made;
        // MultConvert returns 0 on success; the document is saved and destroyed before the file is
        // opened through the template.
        ASSERT_EQ(made.MultConvert("J1", "G1", "M", 12000, 1, 480, 0.125, "W ", "12X26", "A36", "PUNCH1", "", "", 0), 0);
        ASSERT_EQ(made.SaveMult(), 0);
    }
    const std::string path = "C:\\Kestrom\\Jobs\\J1\\G1\\M 12000.mlt";
    auto& opened = *static_cast<CMultDoc*>(template_.OpenDocumentFile(path, false));
    CMultView view(opened);
    EXPECT_TRUE(messages->Shown().empty());
    auto& sequence = Control<QSpinBox>(view, CMultView::IDC_SEQUENCE);
    EXPECT_EQ(sequence.value(), 12000);
    // The stored mult's sequence is a locked key field, so a value above 9999 is shown but cannot
    // be edited.
    EXPECT_FALSE(sequence.isEnabled());
    EXPECT_EQ(Section(view, CMultView::IDC_D), 12.0);

    Type(Edit(view, CMultView::IDC_REMARK_A), "edited");
    ASSERT_TRUE(Save(view).isEnabled());
    Save(view).trigger();
    EXPECT_TRUE(messages->Shown().empty());
    // Saving keeps the file's own path, and the folder check below shows no second file was
    // written.
    EXPECT_EQ(opened.GetPathName(), path);
    CMultDoc saved;
    ASSERT_TRUE(saved.LoadMult(path));
    EXPECT_EQ(saved.Header().sequence, 12000u);
    EXPECT_EQ(saved.Header().remarkA, "edited");
    const std::vector<std::string> files = TempDrives::Names(JobFile("J1/G1"));
    EXPECT_EQ(files, std::vector<std::string>{"M 12000.mlt"});

    // A sequence the user types is still held to 1 to 9999.
    CMultDoc& fresh = *static_cast<CMultDoc*>(template_.OpenDocumentFile("", false));
    CMultView typed(fresh);
    // A sequence typed into a new mult is still refused at 12000 when the form is taken into the
    // document.
    SetWhole(typed, CMultView::IDC_SEQUENCE, 12000);
    messages->Answer(fw::IDOK);
    EXPECT_FALSE(typed.UpdateDocument());
    EXPECT_EQ(Texts(), std::vector<std::string>{kWholeRange});
}

} // namespace

TEST_F(MultViewTest, AStockLengthOf120FeetIsTypedSavedAndShownAgain)
{
    CMultView view(doc_);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    FillNewMult(view);
    lenbox::CLenboxCtrl& length = Length(view, CMultView::IDC_LENGTH);
    ASSERT_EQ(length.GetDimensionType(), 0);   // feet, inches and a fraction
    length.setFocus(Qt::TabFocusReason);
    // 120 feet typed in the feet, inches and fraction format; moving the focus and running the
    // posted events stores it.
    QTest::keyClicks(&length, "120'");
    Edit(view, CMultView::IDC_REMARK_A).setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // 120 feet at 12 inches per foot is 1440 inches.
    EXPECT_EQ(doc_.Header().length.GetValue(), 1440.0);
    Save(view).trigger();

    // The mult file holds the inches as a double; the shop record the feet.
    using Bytes = std::vector<std::uint8_t>;
    const Bytes file = FileBytes(JobFile("J1/NONE/Mult 1.mlt"));
    const Bytes inches = {0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x96, 0x40};   // 1440.0
    EXPECT_NE(std::search(file.begin(), file.end(), inches.begin(), inches.end()), file.end());
    CMultDoc saved;
    ASSERT_TRUE(saved.LoadMult(doc_.GetPathName()));
    EXPECT_EQ(saved.Header().length.GetValue(), 1440.0);
    // The shop record image stores the length in feet at a fixed offset, unlike the mult file.
    const std::vector<std::uint8_t> image = MultRecordImage::Encode(saved.GetMultRecord());
    EXPECT_EQ(Bytes(image.begin() + 36, image.begin() + 44),
              (Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x5E, 0x40}));   // 120.0 feet

    CMultDoc& shown = *static_cast<CMultDoc*>(template_.OpenDocumentFile("", false));
    // Decoding the image and loading it into a new mult shows the same 1440 inches, displayed
    // again as 120 feet.
    ASSERT_TRUE(shown.SetMultRecord(MultRecordImage::Decode(image)));
    CMultView again(shown);
    EXPECT_EQ(Length(again, CMultView::IDC_LENGTH).GetDecimalInches(), 1440.0);
    EXPECT_TRUE(Length(again, CMultView::IDC_LENGTH).GetFeetInchFracString().contains("120'"));
    EXPECT_TRUE(messages->Shown().empty());
    view.hide();   // as closing it does: the focus leaves while the view is whole
}

TEST_F(MultViewTest, TabVisitsTheFieldsInTheOrderTheyAreLaidOut)
{
    CMultView view(doc_);
    // Ids in the order Tab should reach them; the locked and open lists above use the same ids.
    const QStringList expected = QString("1000 1001 1002 1004 1089 1100 1006 "   // job to kerf
                                         "1007 1008 1010 1011 1013 1014 "        // shape to remarks
                                         "1027 1028 1029 "                       // measuring system
                                         "1019 1095 1020 1022")                  // section
                                     .split(' ');
    EXPECT_EQ(TabChain(view), expected);
}

} // namespace uitest
