/*
 * Drives the machine editing view against a document made through the machine file template. The
 * tests check which fields are open or locked, what reaches the document and the disk, and how the
 * form lays out. Each test builds a CMachineView over doc_ and acts on controls found by id:
 * clicks, typed text, entered lengths and toolbar actions picked by position. It then reads the
 * widgets, the document's record and the files under the temporary C drive. Message boxes go to a
 * scripted service that answers with defaults and records what was shown, and the app profile is
 * an in-memory one for the fixture's lifetime.
 */
#include "machmult/ui/MachineView.h"

#include "fw/core/CommandGuard.h"
#include "fw/core/DocTemplate.h"
#include "machmult/MachineDoc.h"

#include "UiTestSupport.h"
#include "fw/core/AppProfile.h"
#include "fw/core/MessageService.h"
#include "tests/fw/TempDrives.h"
#include "tests/support/TabChain.h"
#include "tests/model/MachineTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

namespace uitest {
using machinetest::kSaveOnTopOfOld;
using machinetest::Length;
using machui::CMachineView;

namespace {

// Type radio buttons in kind order. CheckedKind returns an index into this array, and the tests
// compare that index with kind values, so clicking 1031 must read as machineBeamLine and 1110 as
// machineAngleLine. Reordering the array breaks those checks.
const int kKindButtons[] = {1116, 1110, 1031, 1036, 1113, 1114, 1115};

class MachineViewTest : public testing::Test {
protected:
    // previousProfile_ is the first member, so the memory profile goes in before the drives,
    // messages and document are built. The profile it replaces is kept so it can be put back.
    MachineViewTest() : previousProfile_(fw::SetAppProfile(std::make_unique<fw::MemoryProfile>())) { test::QtApp(); }
    // Puts back the profile saved at construction, so the next test starts from it.
    ~MachineViewTest() override { fw::SetAppProfile(std::move(previousProfile_)); }

    // Toolbar actions are picked by position: 0 saves, 1 saves as a new machine and 3 opens the
    // kind's specifics dialog. Any reordering of ToolBarActions must be mirrored in these helpers.
    QAction& Save(CMachineView& view) { return *view.ToolBarActions()[0]; }
    QAction& SaveNew(CMachineView& view) { return *view.ToolBarActions()[1]; }
    QAction& Specifics(CMachineView& view) { return *view.ToolBarActions()[3]; }
    QLineEdit& Name(CMachineView& view) { return Control<QLineEdit>(view, 1104); }
    // Machines are saved here. The tests expect upper-cased file names such as ABC.mch, and a
    // refused save must leave this folder absent.
    std::filesystem::path Folder() const { return drives_.C() / "Kestrom" / "Machines"; }

    // True only when all seven type buttons are enabled. It shows the key fields open on a new
    // machine and locked once stored.
    bool KindButtonsEnabled(CMachineView& view)
    {
        return std::all_of(std::begin(kKindButtons), std::end(kKindButtons),
                           [&](int id) { return Control<QRadioButton>(view, id).isEnabled(); });
    }
    // Returns the index of the first checked type button, or -1 when none is checked, as on a
    // fresh machine.
    int CheckedKind(CMachineView& view)
    {
        for (int kind = 0; kind < 7; ++kind)
            if (Control<QRadioButton>(view, kKindButtons[kind]).isChecked())
                return kind;
        return -1;
    }
    // Runs events waiting in the queue. The view posts its field-changed and focus-loss work, so
    // its effects only show after this call.
    static void ProcessPosted() { QCoreApplication::processEvents(); }

private:
    std::unique_ptr<fw::Profile> previousProfile_;

protected:
    TempDrives drives_;
    // Unscripted boxes get their default answer, so a test runs on past a box and then reads
    // Shown() for its text.
    fw::ScriptedMessages messages_{fw::ScriptedMessageService::WhenUnscripted::AnswerDefault};
    test::LenboxFactory lenboxes_;
    // A new machine as File New makes it, through the machine template.
    fw::DocTemplate template_{"\nMachine\nMachine\nMachine(*.mch)\n.mch\nVarnex.Machine\nVarnex Machine",
                              [] { return std::make_unique<CMachineDoc>(); }};
    // Declared after template_, so the template exists when this initialiser opens an unnamed
    // document through it. The pointer the template returns is taken as a CMachineDoc.
    CMachineDoc& doc_ = *static_cast<CMachineDoc*>(template_.OpenDocumentFile("", false));
};

} // namespace

// A fresh machine has an empty name, no type chosen and zero lengths. Specifics opens once a type
// is chosen, and Save opens once there is also a name. A save then locks both the name and the
// type.
TEST_F(MachineViewTest, ANewMachineOpensItsKeyFieldsAndRefusesToSaveUntilNamed)
{
    CMachineView view(doc_);
    EXPECT_EQ(Name(view).text(), "");
    EXPECT_TRUE(Name(view).isEnabled());
    EXPECT_TRUE(KindButtonsEnabled(view));
    EXPECT_EQ(CheckedKind(view), -1);
    EXPECT_EQ(Length(view, 1107).GetDecimalInches(), 0.0);
    EXPECT_FALSE(Control<QCheckBox>(view, 1127).isChecked());
    EXPECT_FALSE(Specifics(view).isEnabled());
    EXPECT_FALSE(Save(view).isEnabled());

    EXPECT_FALSE(doc_.OnFileSave());   // forced past the greyed command
    // A forced save of the nameless machine shows the save-on-top-of-old message. It writes
    // nothing and leaves the name field open.
    EXPECT_EQ(messages_->Shown().at(0).text, kSaveOnTopOfOld);
    EXPECT_FALSE(std::filesystem::exists(Folder()));
    EXPECT_TRUE(Name(view).isEnabled());

    Click(view, 1031);   // Beam Line
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_TRUE(Specifics(view).isEnabled());
    Type(Name(view), "abc");
    EXPECT_TRUE(Save(view).isEnabled());
    Save(view).trigger();
    // The name typed as abc is stored upper-cased, both in the file name and in the field, which
    // then shows ABC.
    EXPECT_EQ(TempDrives::Names(Folder()), (std::vector<std::string>{"ABC.mch"}));
    EXPECT_FALSE(Name(view).isEnabled());
    EXPECT_FALSE(KindButtonsEnabled(view));
    EXPECT_EQ(Name(view).text(), "ABC");
    EXPECT_EQ(CheckedKind(view), machineBeamLine);
    EXPECT_TRUE(Save(view).isEnabled());
}

// After a save, Save New unlocks the name and type and resets both the name and the title to
// Machine. Both save actions stay greyed until a new name is typed. The second save writes a
// separate file beside the first, and the document takes its path.
TEST_F(MachineViewTest, SaveNewOpensTheKeyFieldsWithTheNameMachine)
{
    CMachineView view(doc_);
    view.show();
    Click(view, 1113);   // Drill Line
    Type(Name(view), "first");
    Save(view).trigger();
    ASSERT_FALSE(Name(view).isEnabled());

    SaveNew(view).trigger();
    EXPECT_TRUE(Name(view).isEnabled());
    EXPECT_TRUE(KindButtonsEnabled(view));
    EXPECT_EQ(Name(view).text(), "Machine");
    EXPECT_EQ(doc_.GetTitle(), "Machine");
    EXPECT_FALSE(Save(view).isEnabled());
    EXPECT_FALSE(SaveNew(view).isEnabled());
    EXPECT_EQ(CheckedKind(view), machineDrillLine);   // the rest of the machine stays

    Type(Name(view), "second");
    EXPECT_TRUE(Save(view).isEnabled());
    Save(view).trigger();
    EXPECT_EQ(TempDrives::Names(Folder()), (std::vector<std::string>{"FIRST.mch", "SECOND.mch"}));
    EXPECT_EQ(doc_.GetPathName(), "C:\\Kestrom\\Machines\\SECOND.mch");
}

// A record marked stateStored fills the view with its values as written, and the name and type
// arrive locked. Specifics is open because a kind is set, and the document allows a save.
TEST_F(MachineViewTest, AStoredMachineShowsItsValuesWithTheKeyFieldsLocked)
{
    MachineRecord record;
    record.name = "LINE7";
    record.kind = machineAngleLine;
    record.minimumStock = Length(240, 0);
    record.maximumStock = Length(480, 0);
    record.minimumDrop = Length(6, 0);
    record.defaultKerf = Length(0.125, 0);
    record.trimLength = Length(0.5, 0);
    record.flowsRight = 1;
    record.materialTypes = {0, 0, 1, 1, 0, 0, 0};
    doc_.SetMachineData(record);
    doc_.SetDocumentState(CSmartDoc::stateStored);

    CMachineView view(doc_);
    EXPECT_EQ(Name(view).text(), "LINE7");
    EXPECT_FALSE(Name(view).isEnabled());
    EXPECT_FALSE(KindButtonsEnabled(view));
    EXPECT_EQ(CheckedKind(view), machineAngleLine);
    EXPECT_EQ(Length(view, 1106).GetDecimalInches(), 240.0);
    EXPECT_EQ(Length(view, 1109).GetDecimalInches(), 0.125);
    EXPECT_TRUE(Control<QCheckBox>(view, 1119).isChecked());
    EXPECT_FALSE(Control<QCheckBox>(view, 1118).isChecked());
    EXPECT_TRUE(Control<QCheckBox>(view, 1123).isChecked());
    EXPECT_TRUE(Control<QCheckBox>(view, 1124).isChecked());
    EXPECT_FALSE(Control<QCheckBox>(view, 1037).isChecked());
    EXPECT_TRUE(Specifics(view).isEnabled());
    EXPECT_TRUE(doc_.IsSaveAllowed());
}

// UpdateDocument copies every form field into the record. The entered lengths land in order in
// minimumStock, maximumStock, minimumDrop, defaultKerf and trimLength, including the negative -3.
// The five clicks set multiAxis, trimCut and material entries 0, 5 and 6, while flowsRight stays
// 0.
TEST_F(MachineViewTest, TheFormGoesIntoTheDocumentBeforeASave)
{
    CMachineView view(doc_);
    Type(Name(view), "m2");
    Click(view, 1036);   // Plate Punch
    EnterLength(view, 1106, 120);
    EnterLength(view, 1107, 726);
    EnterLength(view, 1108, -3);
    EnterLength(view, 1109, 0.0625);
    EnterLength(view, 1111, 2.5);
    for (int id : {1118, 1120, 1121, 1037, 1127})
        Click(view, id);
    ASSERT_TRUE(view.UpdateDocument());
    const MachineRecord& r = doc_.GetMachineRecord();
    EXPECT_EQ(r.name, "m2");
    EXPECT_EQ(r.kind, machinePlatePunch);
    EXPECT_EQ((std::array{r.minimumStock.GetValue(), r.maximumStock.GetValue(), r.minimumDrop.GetValue(),
                          r.defaultKerf.GetValue(), r.trimLength.GetValue()}),
              (std::array<double, 5>{120, 726, -3, 0.0625, 2.5}));
    EXPECT_EQ((std::array{r.multiAxis, r.flowsRight, r.trimCut}), (std::array<std::uint32_t, 3>{1, 0, 1}));
    EXPECT_EQ(r.materialTypes, (std::array<std::uint32_t, 7>{1, 0, 0, 0, 0, 1, 1}));
    // Writing the form back leaves the spec data null. It appears only after the spec dialog's OK,
    // as a later test shows.
    EXPECT_EQ(doc_.GetSpecData(), nullptr);
}

TEST_F(MachineViewTest, ALengthOutOfItsLimitsStopsTheSaveAndChangesNothing)
{
    CMachineView view(doc_);
    Type(Name(view), "m3");
    // The control keeps its entries within the limits; one that got past it is still refused.
    Length(view, 1106).SetMinInches(-10);
    EnterLength(view, 1106, -1);
    EXPECT_FALSE(view.UpdateDocument());
    // The message gives the range in feet and inches: 999999 inches is 83333 feet 3 inches.
    EXPECT_EQ(messages_->Shown().at(0).text, "Enter a length from 0 to 83333'3\".");
    EXPECT_EQ(doc_.GetMachineRecord().name, "");
    // Save stays enabled, yet the refused length stops it. No folder is created and the name stays
    // editable.
    ASSERT_TRUE(Save(view).isEnabled());
    Save(view).trigger();
    EXPECT_FALSE(std::filesystem::exists(Folder()));
    EXPECT_TRUE(Name(view).isEnabled());

    // Leaving the field reads it again and shows the same message.
    emit Length(view, 1106).KillFocus();
    // The count is taken first because the re-read on focus loss is posted. Its message appears
    // only once events run.
    const std::size_t before = messages_->Shown().size();
    ProcessPosted();
    EXPECT_EQ(messages_->Shown().size(), before + 1);
}

// The stock lengths 1106 and 1107 take 0 to 999999 inches. Minimum drop, kerf and trim (1108, 1109
// and 1111) take -1200 to 1200.
TEST_F(MachineViewTest, EachLengthControlTakesItsFieldsLimits)
{
    CMachineView view(doc_);
    const struct {
        int id;
        double min, max;
    } cases[] = {{1106, 0, 999999}, {1107, 0, 999999}, {1108, -1200, 1200}, {1109, -1200, 1200}, {1111, -1200, 1200}};
    for (const auto& c : cases) {
        EXPECT_EQ(Length(view, c.id).GetMinInches(), c.min) << c.id;
        EXPECT_EQ(Length(view, c.id).GetMaxInches(), c.max) << c.id;
    }
}

// Finishing the name edit posts a field-changed message. Only after it runs do the document title,
// the window title and the path change, and the path becomes the bare Bender.mch.
TEST_F(MachineViewTest, LeavingTheNameFieldRenamesTheWindowAtOnce)
{
    CMachineView view(doc_);
    Type(Name(view), "Bender");
    emit Name(view).editingFinished();
    EXPECT_NE(doc_.GetTitle(), "Bender");   // the field-changed message is posted
    ProcessPosted();
    EXPECT_EQ(doc_.GetTitle(), "Bender");
    EXPECT_EQ(view.windowTitle(), "Bender");
    EXPECT_EQ(doc_.GetPathName(), "Bender.mch");
    EXPECT_TRUE(doc_.IsModified());
}

// Choosing the kind already held leaves the document unmodified, and choosing another kind marks
// it modified.
TEST_F(MachineViewTest, TheChosenTypeDecidesSpecificsAndModified)
{
    MachineRecord record;
    record.kind = machineBeamLine;
    doc_.SetMachineData(record);
    CMachineView view(doc_);
    EXPECT_FALSE(doc_.IsModified());
    Click(view, 1031);   // the type already chosen
    EXPECT_FALSE(doc_.IsModified());
    Click(view, 1110);
    EXPECT_TRUE(doc_.IsModified());

    // Specifics writes the form into the document first, then opens the kind's dialog.
    ModalScript script([](QDialog&) { return int(QDialog::Rejected); });
    Specifics(view).trigger();
    // The angle line kind chosen by the click on 1110 reaches the record through Specifics, even
    // though the dialog was cancelled.
    EXPECT_EQ(doc_.GetMachineRecord().kind, machineAngleLine);
    EXPECT_EQ(script.shown, (std::vector<std::string>{"machui::CAngleLineDlg"}));
    Click(view, 1114);   // Saw/Shear: no dialog
    Specifics(view).trigger();
    EXPECT_EQ(script.shown.size(), 1u);
}

// Pressing OK in the drill line's spec dialog, with one second-web unit set, creates spec data
// holding a unit named Web 2. The document's modified flag stays clear.
TEST_F(MachineViewTest, TheSpecDialogEditsTheDocumentsSpecDataWithoutMarkingItModified)
{
    MachineRecord record;
    record.name = "D1";
    record.kind = machineDrillLine;
    doc_.SetMachineData(record);
    doc_.SetDocumentState(CSmartDoc::stateStored);
    CMachineView view(doc_);
    ModalScript script([](QDialog& dialog) {
        SetWhole(dialog, 1128, 1);   // one second-web unit
        return PressOk(dialog);
    });
    Specifics(view).trigger();
    ASSERT_NE(doc_.GetSpecData(), nullptr);
    EXPECT_TRUE(doc_.GetSpecData()->GetUnits().FindByName("Web 2"));
    EXPECT_FALSE(doc_.IsModified());
}

// Save New on one view closes the document's other view and drops it from the document's view
// list. Only the view that acted is left.
TEST_F(MachineViewTest, ClosingTheDocumentsOtherViewsClosesTheirWindows)
{
    CMachineView view(doc_);
    auto other = std::make_unique<CMachineView>(doc_);
    other->show();
    Type(Name(view), "two");   // every machine view writes its form back: both say "two"
    Type(Name(*other), "two");
    SaveNew(view).trigger();
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(doc_.GetViews(), (std::vector<fw::View*>{&view}));
}

// RunGuarded catches the handler's exception and reports it in one OK box captioned ERROR. The box
// text names the handler, not the exception's own message.
TEST_F(MachineViewTest, AnUnexpectedFailureOfAHandlerIsReported)
{
    fw::RunGuarded("CMachineDoc::OnFileSave", [] { throw std::runtime_error("disk on fire"); });
    ASSERT_EQ(messages_->Shown().size(), 1u);
    EXPECT_EQ(messages_->Shown()[0].text, "Unexpected error CMachineDoc::OnFileSave");
    EXPECT_EQ(messages_->Shown()[0].caption, "ERROR");
    EXPECT_EQ(messages_->Shown()[0].type, fw::MB_OK);
}

// Real key presses need an active window and focus in the length box. Moving focus back to the
// name field ends the edit, so the typed value is taken before Save. 120 feet is 1440 inches, and
// that value must survive the save, LoadMachine of the upper-cased name LONG, and a new view that
// shows it in feet.
TEST_F(MachineViewTest, AMaximumStockLengthOf120FeetIsTypedSavedAndShownAgain)
{
    CMachineView view(doc_);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    Click(view, 1031);   // Beam Line
    Type(Name(view), "long");
    lenbox::CLenboxCtrl& maximum = Length(view, 1107);
    // The typed text is read under the control's dimension type, so the test requires type 0
    // first.
    ASSERT_EQ(maximum.GetDimensionType(), 0);
    maximum.setFocus(Qt::TabFocusReason);
    QTest::keyClicks(&maximum, "120'");
    Name(view).setFocus(Qt::TabFocusReason);
    Save(view).trigger();
    EXPECT_EQ(doc_.GetMachineRecord().maximumStock.GetValue(), 1440.0);

    // A second document from the same template reads the saved file back, so the check does not
    // rest on doc_ still holding the value.
    CMachineDoc& loaded = *static_cast<CMachineDoc*>(template_.OpenDocumentFile("", false));
    LoadProblems problems;
    ASSERT_TRUE(loaded.LoadMachine("LONG", problems));
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(loaded.GetMachineRecord().maximumStock.GetValue(), 1440.0);
    CMachineView again(loaded);
    EXPECT_EQ(Length(again, 1107).GetDecimalInches(), 1440.0);
    EXPECT_TRUE(Length(again, 1107).GetFeetInchFracString().contains("120'"));
    EXPECT_TRUE(messages_->Shown().empty());
    view.hide();   // as closing it does: the focus leaves while the view is whole
}

// TabChain lists the ids met while tabbing. The whole list must match, so adding or moving a
// control changes it.
TEST_F(MachineViewTest, TabVisitsTheFieldsInTheOrderTheyAreLaidOut)
{
    CMachineView view(doc_);
    const QStringList expected = QString("1104 "                                 // name
                                         "1106 1107 1108 1109 "                  // stock
                                         "1118 1119 1120 1111 "                  // run parameters
                                         "1121 1122 1123 1124 1125 1037 1127 "   // material types
                                         "1116 1110 1031 1036 1113 1114 1115")   // machine type
                                     .split(' ');
    EXPECT_EQ(TabChain(view), expected);
}

// At the form's minimum size hint, each length field must show its widest values whole. This holds
// in dimension types 0, 1 and 2, with the field focused and unfocused.
TEST_F(MachineViewTest, TheLengthFieldsShowTheLongestValuesTheirMasksAllowWhole)
{
    CMachineView view(doc_);
    view.resize(view.minimumSizeHint());   // the form at its narrowest
    view.show();
    ProcessPosted();
    const struct {
        int id;
        std::vector<double> inches;
    } cases[] = {
        {1106, {240, 999999, 888888.984375}}, {1107, {240, 999999}}, {1108, {-1200, 1199.984375}},
        {1109, {-1199.984375, 0.125}},         {1111, {-1200, 1188.984375}},
    };
    for (const auto& c : cases) {
        lenbox::CLenboxCtrl& field = Length(view, c.id);
        for (const int system : {0, 1, 2}) {
            field.SetDimensionType(system);
            for (const double inches : c.inches) {
                SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(system) + " " + std::to_string(inches));
                field.SetDecimalInches(inches);
                // Posted events run before measuring, so the width checked is that of the text
                // shown after the change.
                ProcessPosted();
                for (const bool focused : {false, true}) {
                    if (focused)
                        field.setFocus();
                    else
                        Name(view).setFocus();
                    ProcessPosted();
                    // Rebuilds the style option a line edit uses to find its text area, then
                    // removes the field's own text margins. What is left is the width the text can
                    // be drawn in.
                    QStyleOptionFrame option;
                    option.initFrom(&field);
                    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
                    const QRect text = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field)
                                           .marginsRemoved(field.textMargins());
                    // The text's pixel advance must fit within that width less 4 pixels. A failure
                    // prints the text that did not fit.
                    EXPECT_GE(text.width() - 4, field.fontMetrics().horizontalAdvance(field.text()))
                        << field.text().toStdString();
                }
            }
        }
    }
}

} // namespace uitest
