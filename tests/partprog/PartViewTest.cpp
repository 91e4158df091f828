/*
 * Tests the part information form (CPartView) against the part document (CPartDoc) it edits. The
 * fixture puts a memory profile in place, registers one Part document template, writes two shape
 * files onto temporary drives, and owns the view, the document manager and a scripted message
 * service. Helpers open a new part and attach the view, fill in part B12 with shape W 12X26,
 * collect the message texts shown since a mark, send a focus-out, and check that the key fields
 * are enabled together. The view must be added to its document before OnInitialUpdate fills the
 * form, and it must be removed again before the fixture's members are destroyed. The tests cover
 * the layout, field length and range checks, naming a part from its mark, shape and plate lookup,
 * save locking, reopened parts, dropped shapes, the shape chooser, Specifics, tab order and
 * resizing.
 */
#include "partprog/ui/PartView.h"

#include "partprog/PartDoc.h"

#include "fw/core/AppProfile.h"
#include "fw/core/Archive.h"
#include "fw/core/DocManager.h"
#include "fw/core/DocTemplate.h"
#include "fw/core/MessageService.h"
#include "fw/core/Profile.h"
#include "model/ModelClasses.h"
#include "model/ShapeDoc.h"

#include "LenboxFactory.h"
#include "PartProgSupport.h"
#include "tests/fw/QtApp.h"
#include "tests/fw/TempDrives.h"
#include "tests/support/TabChain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Text the document shows when a part in the new state is saved before any key field has changed;
// the Save/New test expects exactly this one message.
constexpr const char* kSaveOnTopOfOld = "Warning: Can't save new document on top of old!  You must change key fields.";

class PartViewTest : public testing::Test {
protected:
    // The previous profile returned by SetAppProfile is kept so that the destructor can restore
    // it. Because profile is the first member, this runs before any other member is built.
    PartViewTest() : profile(fw::SetAppProfile(std::make_unique<fw::MemoryProfile>()))
    {
        RegisterModelClasses();
        // This is the manager's only template, so OpenDocumentFile on it yields CPartDoc objects,
        // which the tests static_cast.
        parts = manager.AddDocTemplate(std::make_unique<fw::DocTemplate>(
            "\nPart\nPart\nPart (*.prt)\n.prt\nVarnex.Part\nVarnex Part", [] { return std::make_unique<CPartDoc>(); }));
        // W 12X26 is stored as a beam in measuring system 1, and L 4X4X1_2 as an angle in system
        // 0. A lookup gets these section values back, for example Section(0) reads 12 for the
        // beam.
        PutShape("W ", "12X26", {12, 0.5, 4, 1}, shapeBeam, 1);
        PutShape("L ", "4X4X1_2", {4, 0.5, 4, 0.5}, shapeAngle, 0);
    }
    // The destructor body runs before any member is destroyed. The view is taken off its document
    // first, so the document keeps no pointer to the view member destroyed just after; then the
    // saved profile goes back.
    ~PartViewTest() override
    {
        if (view.GetDocument())
            view.GetDocument()->RemoveView(&view);
        fw::SetAppProfile(std::move(profile));
    }

    // Serializes a shape document and writes it to Kestrom/Shapes on the temporary C drive. The
    // file name is the type followed directly by the size, so "W " and "12X26" give "W 12X26.shp",
    // the name the lookups expect.
    void PutShape(const std::string& type, const std::string& size, std::array<double, 4> section, int kind, int system)
    {
        CShapeDoc shape;
        shape.SetShapeData(type, size, section[0], section[1], section[2], section[3], 2, 26, type + size, kind,
                           system);
        fw::Archive ar;
        shape.Serialize(ar);
        const std::vector<std::uint8_t> bytes = ar.TakeBytes();
        // The iterator-range constructor copies every byte, zeros included, so the binary archive
        // reaches the file whole.
        TempDrives::Put(drives.C() / "Kestrom/Shapes" / (type + size + ".shp"),
                        std::string(bytes.begin(), bytes.end()));
    }
    // For example, "NONE/NONE/B12.prt" is job NONE, group NONE, mark B12, which is where a new
    // part saves when job and group are left as they are.
    std::filesystem::path JobFile(const std::string& relative) const { return drives.C() / "Kestrom/Jobs" / relative; }

    // A new part, as File New makes it, shown in the view.
    CPartDoc& ShowNewPart()
    {
        // An empty path opens a new document. The view is added before OnInitialUpdate, which
        // fills the form from the document it is attached to.
        auto& doc = *static_cast<CPartDoc*>(parts->OpenDocumentFile("", false));
        doc.AddView(&view);
        view.OnInitialUpdate();
        return doc;
    }
    // A new part named B12 with the shape W 12X26 looked up.
    CPartDoc& ShowB12()
    {
        CPartDoc& doc = ShowNewPart();
        // LookUpShape reads the type combo and the size field together to find "W 12X26.shp".
        // EXPECT rather than ASSERT lets the helper still return the document if the lookup fails.
        view.Edit(CPartView::IDC_MARK).setText("B12");
        view.TypeCombo().setCurrentText("W ");
        view.Edit(CPartView::IDC_DESC).setText("12X26");
        EXPECT_TRUE(view.LookUpShape());
        return doc;
    }
    // Index into ToolBarActions: 0 is Save, 1 Save/New, 2 an entry with empty text, 3 Specifics, 4
    // Choose Shape, as the layout test lists them.
    QAction& Command(int index) { return *view.ToolBarActions()[index]; }
    // The texts shown since the last ClearMessages.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        // Starts at seen, so texts shown before the last ClearMessages are skipped; ClearMessages
        // just moves seen to the current count.
        for (std::size_t i = seen; i < messages->Shown().size(); ++i)
            texts.push_back(messages->Shown()[i].text);
        return texts;
    }
    void ClearMessages() { seen = messages->Shown().size(); }
    // The focus-out is sent directly, then the event loop is turned, because the view queues its
    // field check and the check only runs then.
    void Leave(QWidget& control)
    {
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&control, &leave);
        QCoreApplication::processEvents();
    }
    // The key fields are job, group, mark, both leg buttons and the three system buttons. A mix of
    // enabled and disabled fields fails the test; the return value says whether all were enabled.
    bool KeyFieldsEnabled()
    {
        bool all = true, none = true;
        const std::initializer_list<QWidget*> keyFields = {
            &view.Edit(CPartView::IDC_JOB), &view.Edit(CPartView::IDC_GROUP), &view.Edit(CPartView::IDC_MARK),
            &view.LegButton(0),             &view.LegButton(1),              &view.SystemButton(0),
            &view.SystemButton(1),          &view.SystemButton(2)};
        for (QWidget* w : keyFields) {
            all = all && w->isEnabled();
            none = none && !w->isEnabled();
        }
        EXPECT_TRUE(all || none);
        return all;
    }

    std::unique_ptr<fw::Profile> profile;
    QApplication& app = test::QtApp();   // before the first widget
    test::LenboxFactory factory;
    // With AnswerDefault, a question the test has not scripted gets its default answer. Shown()
    // and Beeps() record what the view produced.
    fw::ScriptedMessages messages{fw::ScriptedMessageService::WhenUnscripted::AnswerDefault};
    TempDrives drives;
    fw::DocManager manager;
    fw::DocTemplate* parts;
    CPartView view;
    // Index into messages->Shown() from which Texts starts.
    std::size_t seen = 0;
};

} // namespace

TEST_F(PartViewTest, FormHoldsTheDesignationsAndControlsOfThePartInformation)
{
    EXPECT_EQ(view.windowTitle(), "Part Information");
    // The combo must list exactly these twelve types in this order; the drop test relies on "L "
    // sitting at index 3.
    const char* types[] = {"C ", "FB", "HP", "L ", "M ", "MC", "MT", "PL", "S ", "TS", "W ", "WT"};
    ASSERT_EQ(view.TypeCombo().count(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(view.TypeCombo().itemText(i), types[i]);
    EXPECT_EQ(view.TypeCombo().objectName(), "1035");
    EXPECT_EQ(view.Length().GetControl()->objectName(), "1089");
    const char* sections[] = {"1019", "1095", "1020", "1022"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(view.Section(i).GetControl()->objectName(), sections[i]);
    EXPECT_EQ(view.WebDepthBox().text(), "Measure &Web Depth");
    EXPECT_EQ(view.SystemBox().objectName(), "1189");
    EXPECT_EQ(view.SystemBox().title(), "Measuring System");
    const char* systems[] = {"&Imperial", "&Decimal Inch", "&Metric"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(view.SystemButton(i).text(), systems[i]);
        EXPECT_EQ(view.SystemButton(i).objectName(), QString::number(1027 + i));
    }
    EXPECT_EQ(view.LegButton(0).text(), "&Far");
    EXPECT_EQ(view.LegButton(1).text(), "&Near");
    EXPECT_EQ(view.LegButton(1).objectName(), "1032");
    QStringList commands;
    for (QAction* action : view.ToolBarActions())
        commands << action->text();
    // The third action has empty text, so its position keeps the Specifics and Choose Shape
    // indexes at 3 and 4.
    EXPECT_EQ(commands, (QStringList{"&Save", "Save/New", "", "&Specifics", "Choose Shape"}));
}

TEST_F(PartViewTest, NewPartOpensItsKeyFieldsUnderTheNamePartWithoutAShape)
{
    CPartDoc& doc = ShowNewPart();
    EXPECT_TRUE(KeyFieldsEnabled());
    EXPECT_EQ(view.Edit(CPartView::IDC_MARK).text(), "Part");
    EXPECT_EQ(doc.GetTitle(), "Part");
    EXPECT_EQ(view.Edit(CPartView::IDC_QUANTITY).text(), "1");
    EXPECT_EQ(view.Edit(CPartView::IDC_JOB).text(), "NONE");
    EXPECT_FALSE(view.IsShapeValid());
    EXPECT_FALSE(view.KeyFieldsChanged());
    EXPECT_FALSE(doc.IsSaveAllowed());
    EXPECT_FALSE(doc.IsModified());   // showing the document is no edit
    // Save starts greyed: the part has neither a typed mark nor a shape.
    EXPECT_FALSE(Command(0).isEnabled());
    EXPECT_FALSE(Command(3).isEnabled());   // Specifics: no shape yet
    EXPECT_TRUE(Command(4).isEnabled());    // Choose Shape
    EXPECT_TRUE(messages->Shown().empty());
}

// For each field, one character over the limit is refused with a message naming the limit, and
// exactly the limit is taken. Job and group are not checked on leaving, so only ApplyToDocument
// reports them.
TEST_F(PartViewTest, TextFieldsTakeAtMostTheirLength)
{
    CPartDoc& doc = ShowB12();
    struct Case {
        int id;
        int maxLength;
        bool checkedOnLeaving;
    };
    const Case cases[] = {
        {CPartView::IDC_JOB, 10, false},    {CPartView::IDC_GROUP, 10, false},  {CPartView::IDC_MARK, 10, true},
        {CPartView::IDC_GRADE, 10, true},   {CPartView::IDC_FABCODE, 10, true}, {CPartView::IDC_REMARKA, 40, true},
        {CPartView::IDC_REMARKB, 40, true}, {CPartView::IDC_DESC, 20, true},
    };
    for (const Case& c : cases) {
        QLineEdit& edit = view.Edit(c.id);
        const QString before = edit.text();
        const PartRecord header = doc.Header();
        const std::string tooLong = "Enter no more than " + std::to_string(c.maxLength) + " characters.";
        edit.setText(QString(c.maxLength + 1, 'A'));
        if (c.checkedOnLeaving) {
            view.OnFieldChanged(c.id);
            // Exactly one message is shown for the field alone, and ApplyToDocument repeats it,
            // checked through back().
            EXPECT_EQ(Texts(), std::vector<std::string>{tooLong}) << c.id;
        }
        EXPECT_FALSE(view.ApplyToDocument()) << c.id;
        EXPECT_EQ(Texts().back(), tooLong) << c.id;
        // A refused form leaves the header as it was, checked here on the mark and on remark B.
        EXPECT_EQ(doc.Header().mark, header.mark);
        EXPECT_EQ(doc.Header().remarkB, header.remarkB);
        ClearMessages();

        edit.setText(QString(c.maxLength, c.id == CPartView::IDC_DESC ? '9' : 'A'));
        if (c.id != CPartView::IDC_DESC)   // a size of 20 nines names no shape file
            view.OnFieldChanged(c.id);
        EXPECT_TRUE(view.ApplyToDocument()) << c.id;
        EXPECT_TRUE(Texts().empty()) << c.id;
        // Restoring the field keeps the next case from failing on this field's text; the ASSERT
        // stops the loop if the restored form is no longer taken.
        edit.setText(before);
        ASSERT_TRUE(view.ApplyToDocument());
    }
}

// Left alone the quantity takes 1 to 9999; the whole form (a save) takes 0 to 9999.
TEST_F(PartViewTest, QuantityIsOneTo9999AloneAndZeroTo9999WithTheWholeForm)
{
    CPartDoc& doc = ShowB12();
    struct Case {
        const char* text;
        bool alone;
        bool whole;
    };
    const Case cases[] = {{"0", false, true},      {"1", true, true},    {"9999", true, true},
                          {"10000", false, false}, {"-1", false, false}, {"two", false, false},
                          {"", false, false}};
    view.show();
    view.activateWindow();
    QCoreApplication::processEvents();
    QLineEdit& quantity = view.Edit(CPartView::IDC_QUANTITY);
    for (const Case& c : cases) {
        // Reset to 7 on each case, so a refused check or apply shows up as 7 remaining in the
        // header.
        doc.Header().quantity = 7;
        quantity.setText(c.text);
        // Focus moves to grade first, so the focus test below can tell whether a refused quantity
        // pulls the focus back.
        view.Edit(CPartView::IDC_GRADE).setFocus();
        ClearMessages();
        view.OnFieldChanged(CPartView::IDC_QUANTITY);
        EXPECT_EQ(Texts(), c.alone ? std::vector<std::string>{}
                                   : std::vector<std::string>{"Please enter an integer between 1 and 9999."})
            << c.text;
        EXPECT_EQ(QApplication::focusWidget() == &quantity, !c.alone) << c.text;   // a refused field keeps the focus
        EXPECT_EQ(doc.Header().quantity, 7u);   // checking a field alone changes nothing
        ClearMessages();
        EXPECT_EQ(view.ApplyToDocument(), c.whole) << c.text;
        EXPECT_EQ(Texts(), c.whole ? std::vector<std::string>{}
                                   : std::vector<std::string>{"Please enter an integer between 0 and 9999."})
            << c.text;
        // For example, "9999" stores 9999 and "0" stores 0 when applied with the whole form, while
        // "-1", "two" and "" leave the 7.
        EXPECT_EQ(doc.Header().quantity, c.whole ? std::stoul(c.text) : 7u) << c.text;
    }

    // Saved with 0, the part file holds 0.
    quantity.setText("0");
    ClearMessages();
    // Save is enabled because the mark was typed and the shape was found.
    ASSERT_TRUE(Command(0).isEnabled());
    Command(0).trigger();
    EXPECT_EQ(Texts(), std::vector<std::string>{});
    CPartDoc saved;
    // The part lands under NONE\NONE because job and group kept their defaults.
    ASSERT_TRUE(saved.LoadPart("C:\\Kestrom\\Jobs\\NONE\\NONE\\B12.prt"));
    EXPECT_EQ(saved.Header().quantity, 0u);
}

TEST_F(PartViewTest, TheMarkNamesTheDocumentAsSoonAsItIsLeft)
{
    CPartDoc& doc = ShowNewPart();
    QLineEdit& mark = view.Edit(CPartView::IDC_MARK);
    mark.setText("B12");
    // Typing alone marks the document modified and the key fields changed; only leaving the field
    // renames it.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(view.KeyFieldsChanged());
    Leave(mark);   // the check is queued, then runs
    EXPECT_EQ(doc.GetTitle(), "B12");
    EXPECT_EQ(doc.GetPathName(), "C:\\Kestrom\\Jobs\\NONE\\NONE\\B12.prt");

    // While another application is active, leaving a field checks nothing.
    view.OnActivateApp(false);
    mark.setText("B13");
    Leave(mark);
    EXPECT_EQ(doc.GetTitle(), "B12");
    view.OnActivateApp(true);

    // A mark that can't name a file is refused; the document keeps its name.
    for (const char* bad : {"..", "A\\B", ""}) {
        mark.setText(bad);
        view.OnFieldChanged(CPartView::IDC_MARK);
        EXPECT_EQ(Texts().back(), CPartDoc::kInvalidName) << bad;
        EXPECT_EQ(doc.GetPathName(), "C:\\Kestrom\\Jobs\\NONE\\NONE\\B12.prt");
    }
}

// Job or group fields that are blank or all spaces are taken, and the header keeps the text as
// typed. A trailing dot or space, "..", or a backslash is refused as an invalid name.
TEST_F(PartViewTest, ABlankJobOrGroupIsTakenAndSavedUnderNone)
{
    CPartDoc& doc = ShowB12();
    const struct {
        const char* job;
        const char* group;
        bool taken;
    } cases[] = {
        {"   ", "G1", true}, {"J1", " ", true},   {"", "", true},     {"J1", "G1", true},
        {"J1.", "G1", false}, {"J1", "G1 ", false}, {"..", "G1", false}, {"J1", "A\\B", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.job) + "|" + c.group);
        view.Edit(CPartView::IDC_JOB).setText(c.job);
        view.Edit(CPartView::IDC_GROUP).setText(c.group);
        ClearMessages();
        EXPECT_EQ(view.ApplyToDocument(), c.taken);
        EXPECT_EQ(Texts(), c.taken ? std::vector<std::string>{} : std::vector<std::string>{CPartDoc::kInvalidName});
        if (c.taken) {
            EXPECT_EQ(doc.Header().jobId, c.job);
            EXPECT_EQ(doc.Header().group, c.group);
        }
    }
    // Blank job and group, saved, put the part under NONE\NONE.
    view.Edit(CPartView::IDC_JOB).setText("  ");
    view.Edit(CPartView::IDC_GROUP).setText(" ");
    ASSERT_TRUE(doc.OnFileSave());
    EXPECT_TRUE(std::filesystem::exists(JobFile("NONE/NONE/B12.prt")));
}

TEST_F(PartViewTest, ShapeLookupShowsTheSectionOrRefusesTheShape)
{
    CPartDoc& doc = ShowB12();
    EXPECT_TRUE(view.IsShapeValid());
    const double section[] = {12, 0.5, 4, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(view.Section(i).GetDecimalInches(), section[i]);
        // The dimension type comes from the shape file: W 12X26 was written with system 1.
        EXPECT_EQ(view.Section(i).GetDimensionType(), 1);   // the shape's own measuring system
    }
    EXPECT_TRUE(doc.IsSaveAllowed());   // the mark was typed
    EXPECT_EQ(doc.GetShapeKind(), shapeBeam);
    EXPECT_EQ(doc.Header().shapeDesc, "12X26");
    EXPECT_TRUE(Command(3).isEnabled());

    view.Edit(CPartView::IDC_DESC).setText("99X99");
    view.OnFieldChanged(CPartView::IDC_DESC);
    // Exactly one message so far: ShowB12's successful lookup showed none.
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown()[0].text,
              "Invalid Shape: there is no shape W 99X99 (C:\\Kestrom\\Shapes\\W 99X99.shp).");
    EXPECT_EQ(messages->Shown()[0].type, fw::MB_OK);
    EXPECT_FALSE(view.IsShapeValid());
    // A failed lookup clears all four section values to 0.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(view.Section(i).GetDecimalInches(), 0.0);
    EXPECT_FALSE(doc.IsSaveAllowed());
    EXPECT_EQ(doc.Header().shapeDesc, "12X26");   // the document keeps the shape it has
    EXPECT_EQ(view.TypeCombo().currentText(), "W ");   // the form what the user typed
    EXPECT_EQ(view.Edit(CPartView::IDC_DESC).text(), "99X99");
    EXPECT_TRUE(view.KeyFieldsChanged());          // the mark typed still counts

    // The valid shape is restored so that the empty-size case starts from a part that can be
    // saved.
    view.Edit(CPartView::IDC_DESC).setText("12X26");
    ASSERT_TRUE(view.LookUpShape());
    EXPECT_TRUE(doc.IsSaveAllowed());
    ClearMessages();

    // Without a size nothing is looked up and the part has no valid shape.
    view.Edit(CPartView::IDC_DESC).setText("");
    // An empty size shows no message at all, yet it still takes away the ability to save.
    EXPECT_FALSE(view.LookUpShape());
    EXPECT_TRUE(Texts().empty());
    EXPECT_FALSE(doc.IsSaveAllowed());
}

// The form handed over with a designation the document can't build (refused as its field was
// left): the document keeps its shape, the form the designation as typed.
TEST_F(PartViewTest, ADesignationTheDocumentCannotBuildStaysAsTyped)
{
    CPartDoc& doc = ShowB12();
    // The form is applied while the shape is still valid, so the header holds 12X26 before the bad
    // size is typed.
    ASSERT_TRUE(view.ApplyToDocument());
    view.Edit(CPartView::IDC_DESC).setText("99X99");
    view.OnFieldChanged(CPartView::IDC_DESC);   // "Invalid Shape"
    // The apply still succeeds: the refused designation stays in the form but does not reach the
    // header.
    EXPECT_TRUE(view.ApplyToDocument());
    EXPECT_EQ(doc.Header().shapeDesc, "12X26");
    EXPECT_EQ(view.TypeCombo().currentText(), "W ");
    EXPECT_EQ(view.Edit(CPartView::IDC_DESC).text(), "99X99");
}

// A plate is made up from its size; a size of 0 or below makes none: one message names it (after
// a beep), the part keeps the shape it had and can't be saved.
TEST_F(PartViewTest, APlateOfSizeZeroOrBelowIsRefusedNamingItsSize)
{
    CPartDoc& doc = ShowB12();
    const struct {
        const char* type, *size, *said;
    } cases[] = {
        {"PL", "0.5X12", "Invalid plate size PL0.5X12: its thickness reads as 0 inches. A plate's thickness and width "
                         "must be above 0."},
        {"P ", "D-1X12", "Invalid plate size P D-1X12: its thickness reads as -1 inches. A plate's thickness and width "
                         "must be above 0."},
        {"PL", "M10X0", "Invalid plate size PLM10X0: its width reads as 0 inches. A plate's thickness and width must "
                        "be above 0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        ClearMessages();
        const std::size_t beeps = messages->Beeps().size();
        view.TypeCombo().setCurrentText(c.type);
        view.Edit(CPartView::IDC_DESC).setText(c.size);
        view.OnFieldChanged(CPartView::IDC_DESC);
        EXPECT_EQ(Texts(), std::vector<std::string>{c.said});
        // Each refusal beeps exactly once, in addition to its message.
        EXPECT_EQ(messages->Beeps().size(), beeps + 1);
        EXPECT_FALSE(view.IsShapeValid());
        EXPECT_FALSE(doc.IsSaveAllowed());
        // The part keeps the beam it had before the plate was refused.
        EXPECT_EQ(doc.GetShapeKind(), shapeBeam);
        EXPECT_EQ(doc.Header().shapeDesc, "12X26");
    }
    // Unlike "0.5X12" above, this size builds a plate and the document's shape kind becomes plate.
    view.Edit(CPartView::IDC_DESC).setText("D0.5X12");
    EXPECT_TRUE(view.LookUpShape());
    EXPECT_EQ(doc.GetShapeKind(), shapePlate);
}

TEST_F(PartViewTest, SaveLocksTheKeyFieldsAndSaveNewOpensThemAgainUnderANewMark)
{
    CPartDoc& doc = ShowB12();
    view.show();
    view.activateWindow();
    QCoreApplication::processEvents();
    // Saving writes NONE\NONE\B12.prt and locks the key fields.
    Command(0).trigger();
    EXPECT_TRUE(std::filesystem::exists(JobFile("NONE/NONE/B12.prt")));
    EXPECT_FALSE(KeyFieldsEnabled());
    EXPECT_TRUE(view.TypeCombo().isEnabled());   // the shape stays open
    // The key-fields-changed flag survives the save, and Save stays enabled.
    EXPECT_TRUE(view.KeyFieldsChanged());
    EXPECT_TRUE(Command(0).isEnabled());

    // Save/New returns the document to the new state. The mark resets to "Part", fully selected
    // and focused, ready to be overtyped; the shape is kept.
    Command(1).trigger();   // Save/New
    EXPECT_EQ(doc.GetDocumentState(), CSmartDoc::stateNew);
    EXPECT_TRUE(KeyFieldsEnabled());
    QLineEdit& mark = view.Edit(CPartView::IDC_MARK);
    EXPECT_EQ(mark.text(), "Part");
    EXPECT_EQ(mark.selectedText(), "Part");
    EXPECT_EQ(QApplication::focusWidget(), &mark);
    EXPECT_EQ(doc.GetTitle(), "Part");
    EXPECT_FALSE(view.KeyFieldsChanged());
    EXPECT_FALSE(Command(0).isEnabled());
    EXPECT_EQ(view.Edit(CPartView::IDC_DESC).text(), "12X26");

    // Saving before a key field changes is refused; a new mark makes it a new part.
    EXPECT_FALSE(doc.OnFileSave());
    EXPECT_EQ(Texts(), std::vector<std::string>{kSaveOnTopOfOld});
    mark.setText("B13");
    EXPECT_TRUE(Command(0).isEnabled());
    Command(0).trigger();
    EXPECT_TRUE(std::filesystem::exists(JobFile("NONE/NONE/B13.prt")));
    // The one message in total is the refusal; the B13 save shows nothing.
    EXPECT_EQ(messages->Shown().size(), 1u);
}

TEST_F(PartViewTest, AFieldThatFailsStopsTheSave)
{
    CPartDoc& doc = ShowB12();
    // Remark A is one character over its 40-character limit.
    view.Edit(CPartView::IDC_REMARKA).setText(QString(41, 'R'));
    EXPECT_FALSE(doc.OnFileSave());
    EXPECT_EQ(Texts(), std::vector<std::string>{"Enter no more than 40 characters."});
    EXPECT_FALSE(std::filesystem::exists(JobFile("NONE/NONE/B12.prt")));
    // Save/New fails on the same field and leaves the document in the new state.
    EXPECT_FALSE(doc.OnFileSaveNew());
    EXPECT_EQ(doc.GetDocumentState(), CSmartDoc::stateNew);
}

TEST_F(PartViewTest, AnOpenedPartIsShownWithItsKeyFieldsLocked)
{
    {
        CPartDoc part;
        PartRecord record;
        record.jobId = "J1";
        record.group = "G1";
        record.mark = "B12";
        record.quantity = 3;
        record.length = 240.0;
        record.shapeDesctp = "W ";
        record.shapeDesc = "12X26";
        record.grade = "A36";
        // System 2 and leg 1 should come back as the checked third system button and second leg
        // button, and as length dimension type 2.
        record.measuringSystem = 2;
        record.channelLeg = 1;
        // The header's job, group and mark decide where the part is saved, here J1\G1\B12.prt.
        ASSERT_TRUE(part.SetPartRecord(record));
        ASSERT_TRUE(part.OnFileSave());
    }
    auto& doc = *static_cast<CPartDoc*>(parts->OpenDocumentFile("C:\\Kestrom\\Jobs\\J1\\G1\\B12.prt", false));
    doc.AddView(&view);
    view.OnInitialUpdate();
    EXPECT_FALSE(KeyFieldsEnabled());
    EXPECT_EQ(view.Edit(CPartView::IDC_MARK).text(), "B12");
    EXPECT_EQ(view.Edit(CPartView::IDC_GRADE).text(), "A36");
    EXPECT_EQ(view.Length().GetDecimalInches(), 240.0);
    EXPECT_EQ(view.Length().GetDimensionType(), 2);
    EXPECT_TRUE(view.SystemButton(2).isChecked());
    EXPECT_TRUE(view.LegButton(1).isChecked());
    EXPECT_TRUE(view.IsShapeValid());
    EXPECT_TRUE(doc.IsSaveAllowed());
    // Filling the form from an opened file does not count as an edit.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(PartViewTest, MeasuringSystemAndChannelLegMarkTheDocumentOnlyWhenTheyChange)
{
    CPartDoc& doc = ShowNewPart();
    // These are the document's current values, so clicking them changes nothing and leaves it
    // unmodified.
    view.SystemButton(0).click();
    view.LegButton(0).click();
    EXPECT_FALSE(doc.IsModified());
    for (int system : {2, 1, 0}) {
        // The flag is cleared before each click, so every switch of system has to set it again by
        // itself.
        doc.SetModifiedFlag(false);
        view.SystemButton(system).click();
        EXPECT_EQ(view.Length().GetDimensionType(), system);
        EXPECT_TRUE(doc.IsModified());
    }
    view.LegButton(1).click();
    EXPECT_TRUE(doc.IsModified());

    // The length typed goes to the document as soon as it is left; the other views are told.
    CountingView other;
    doc.AddView(&other);
    lenbox::CLenboxCtrl& length = test::LenboxFactory::Of(view.Length());
    length.setFocus(Qt::TabFocusReason);
    // Ten feet is read as 120 inches in the document's length.
    QTest::keyClicks(&length, "10'");
    view.OnFieldChanged(CPartView::IDC_LENGTH);
    EXPECT_EQ(doc.Header().length.GetValue(), 120.0);
    // The other view gets exactly one update for the length change.
    EXPECT_EQ(other.updates, 1);
    doc.RemoveView(&other);
}

TEST_F(PartViewTest, ADroppedShapeListGivesTheFirstShape)
{
    CPartDoc& doc = ShowNewPart();
    // The list is separated by '|' and ends with one; only the first entry, the angle, is taken.
    EXPECT_TRUE(view.DropShapeList("C:\\Kestrom\\Shapes\\L 4X4X1_2.shp|C:\\Kestrom\\Shapes\\W 12X26.shp|"));
    EXPECT_EQ(view.TypeCombo().currentText(), "L ");
    EXPECT_EQ(view.TypeCombo().currentIndex(), 3);
    EXPECT_EQ(view.Edit(CPartView::IDC_DESC).text(), "4X4X1_2");
    EXPECT_TRUE(view.IsShapeValid());
    EXPECT_EQ(doc.GetShapeKind(), shapeAngle);
    EXPECT_EQ(view.Section(0).GetDecimalInches(), 4.0);

    // A designation the combo does not list is taken as its two characters. No such shape: the
    // part keeps the shape it has, the form the designation dropped, and without a valid shape
    // the part can't be saved.
    bool shown = false;
    // Records whether "XY" ever passed through the combo, since the combo does not list it as an
    // item.
    const auto watch = QObject::connect(&view.TypeCombo(), &QComboBox::currentTextChanged,
                                        [&](const QString& text) { shown = shown || text == "XY"; });
    EXPECT_TRUE(view.DropShapeList("D:\\Other\\XY7.shp|"));
    QObject::disconnect(watch);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Texts(),
              std::vector<std::string>{"Invalid Shape: there is no shape XY7 (C:\\Kestrom\\Shapes\\XY7.shp)."});
    EXPECT_EQ(view.TypeCombo().currentText(), "XY");
    // Everything after the first two characters of the file name, "XY", becomes the size, here
    // "7". The lookup uses the shape folder, not the dropped folder.
    EXPECT_EQ(view.Edit(CPartView::IDC_DESC).text(), "7");
    EXPECT_EQ(doc.Header().shapeDesctp, "L ");
    EXPECT_EQ(view.Section(0).GetDecimalInches(), 0.0);
    EXPECT_FALSE(view.IsShapeValid());
    EXPECT_FALSE(doc.IsSaveAllowed());
    // A list with no entry is refused.
    EXPECT_FALSE(view.DropShapeList("|"));

    // The drag format is taken from a real drop too; none while the shape fields are locked.
    QMimeData data;
    // The length 32 covers the 30 characters of text, the explicit zero and the literal's own
    // terminating zero, so the format data ends in two zero bytes.
    data.setData(CPartView::kShapeListFormat, QByteArray("C:\\Kestrom\\Shapes\\W 12X26.shp|\0", 32));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &drop);
    EXPECT_EQ(view.TypeCombo().currentText(), "W ");
    EXPECT_EQ(view.Edit(CPartView::IDC_DESC).text(), "12X26");
    // Locking the key fields also locks the type, the size and Choose Shape, and a drop is refused
    // with the form unchanged.
    doc.DisableKeyFields();
    EXPECT_FALSE(view.TypeCombo().isEnabled());
    EXPECT_FALSE(view.Edit(CPartView::IDC_DESC).isEnabled());
    EXPECT_FALSE(view.DropShapeList("C:\\Kestrom\\Shapes\\L 4X4X1_2.shp|"));
    EXPECT_EQ(view.Edit(CPartView::IDC_DESC).text(), "12X26");
    EXPECT_FALSE(Command(4).isEnabled());
    doc.EnableKeyFields();
    EXPECT_TRUE(view.TypeCombo().isEnabled());
}

TEST_F(PartViewTest, ChooseShapeOffersTheShapeFolderAndTakesTheFileChosen)
{
    ShowNewPart();
    std::string folder, filter;
    // The chooser returns a name with no extension; after the first two characters, the rest
    // becomes the size. The previous chooser is restored straight after the trigger, before any
    // check can fail.
    const auto previous = CPartView::SetShapeFileChooser([&](const std::string& f, const std::string& p, QWidget*) {
        folder = f;
        filter = p;
        return std::string("W 12X26");
    });
    view.TypeCombo().setCurrentText("W ");
    Command(4).trigger();
    CPartView::SetShapeFileChooser(previous);
    EXPECT_EQ(folder, "C:\\Kestrom\\Shapes");
    EXPECT_EQ(filter, CShapeDoc::ChooserFilter("W "));
    EXPECT_EQ(view.Edit(CPartView::IDC_DESC).text(), "12X26");
    EXPECT_TRUE(view.IsShapeValid());
}

TEST_F(PartViewTest, SpecificsAsksForThePartProgrammingWindowOnceThePartHasAShape)
{
    ShowNewPart();
    int requests = 0;
    QObject::connect(&view, &CPartView::ProgrammingWindowRequested, [&requests] { ++requests; });
    // With no shape, the forced trigger shows no message and asks for nothing.
    Command(3).setEnabled(true);   // forced past the greyed command: no shape, nothing happens
    Command(3).trigger();
    EXPECT_TRUE(messages->Shown().empty());
    EXPECT_EQ(requests, 0);
    view.TypeCombo().setCurrentText("W ");
    view.Edit(CPartView::IDC_DESC).setText("12X26");
    ASSERT_TRUE(view.LookUpShape());
    Command(3).trigger();
    EXPECT_TRUE(messages->Shown().empty());
    EXPECT_EQ(requests, 1);
    // Asking for the programming window leaves the shape fields unlocked.
    EXPECT_TRUE(view.TypeCombo().isEnabled());
}

// Tab goes down the part's fields as laid out, then through the groups beside them.
TEST_F(PartViewTest, TabVisitsTheFieldsInTheOrderTheyAreLaidOut)
{
    ShowNewPart();
    const QStringList expected = QString("1006 1007 1008 1009 1089 "   // job, group, mark, quantity, length
                                         "1035 1012 1013 1014 1026 "   // shape, grade, fabcode, web depth
                                         "1015 1016 "                  // remarks
                                         "1027 1028 1029 1031 1032 "   // measuring system, channel legs
                                         "1019 1095 1020 1022")        // the shape's section
                                     .split(' ');
    // TabChain lists object names in focus order, so these strings are compared as they stand.
    EXPECT_EQ(TabChain(view), expected);
}

// Maximized beside the part programming window, the form stays one block at its top: the rows keep
// their spacing and the blank space goes below them.
TEST_F(PartViewTest, AMaximizedFormKeepsItsRowsTogetherAtTheTop)
{
    ShowNewPart();
    view.resize(view.sizeHint());
    view.show();
    QApplication::processEvents();
    // The vertical distance between the quantity and grade fields.
    const auto rowGap = [this] {
        return view.Edit(CPartView::IDC_GRADE).y() - view.Edit(CPartView::IDC_QUANTITY).y();
    };
    const int natural = rowGap();
    const int lastRow = view.Edit(CPartView::IDC_REMARKB).y();
    // Growing the window must change neither that distance nor the position of the last row.
    view.resize(1280, 1000);
    QApplication::processEvents();
    EXPECT_EQ(rowGap(), natural);
    EXPECT_EQ(view.Edit(CPartView::IDC_REMARKB).y(), lastRow);
}
