/*
 * Tests of the Qt interface for tools: the CLenbox wrapper around a length-entry control, the
 * CDimDlg dimension dialog and the CToolView form bound to a CToolDoc. The base fixture starts the
 * shared Qt application and holds a fake length-control factory and scripted message boxes.
 * Controls can therefore be reached as fakes through FakeLenboxFactory::Of, and every box the code
 * shows answers from the test and is recorded. The view fixture registers a tool document template
 * with a DocManager, opens an untitled document and attaches the view by hand, then detaches it in
 * the destructor if it is still attached. The tests drive the widgets directly and check the
 * document's record, its modified flag and the messages shown.
 */
#include "model/ToolDoc.h"
#include "model/ui/DimDlg.h"
#include "model/ui/ToolView.h"

#include "fw/core/DocManager.h"
#include "fw/core/MessageService.h"

#include "FakeLenbox.h"
#include "tests/fw/QtApp.h"
#include "tests/support/TabChain.h"
#include "tests/fw/TempDrives.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

class UiTest : public testing::Test {
protected:
    // The base constructor finishes before any member of a derived fixture is built, so the
    // application exists before the view's widgets are made.
    UiTest() { test::QtApp(); }
    FakeLenboxFactory factory;
    fw::ScriptedMessages messages;
};

// Matches a button by its caption with '&' removed, so "&OK" matches "OK", and gives null when no
// button matches.
QPushButton* Button(QDialog& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text().remove('&') == text)
            return button;
    return nullptr;
}

} // namespace

TEST_F(UiTest, LenboxWithoutAnInstalledControlIsAnError)
{
    // With a null factory installed, CreateControl throws std::logic_error. The previous factory
    // is put back so later tests still get fake controls.
    const CLenbox::Factory installed = CLenbox::SetControlFactory(nullptr);
    EXPECT_THROW(CLenbox::CreateControl(nullptr), std::logic_error);
    CLenbox::SetControlFactory(installed);
}

TEST_F(UiTest, LenboxSeesTheValuesTheControlRefuses)
{
    FakeLenbox control;
    CLenbox lenbox(&control);
    // SetDecimalInches passes the control's refusal back as false. The lenbox then reads back the
    // last accepted 12.5, not the value that was refused.
    EXPECT_TRUE(lenbox.SetDecimalInches(12.5));
    control.refuses = true;
    EXPECT_FALSE(lenbox.SetDecimalInches(30.0625));
    EXPECT_EQ(lenbox.GetDecimalInches(), 12.5);
    control.refuses = false;
    EXPECT_TRUE(lenbox.SetDecimalInches(30.0625));   // the refusal is not remembered
    EXPECT_EQ(lenbox.GetDecimalInches(), 30.0625);
}

TEST_F(UiTest, DimensionDialogShowsAndReadsTheLength)
{
    CDimDlg dialog;
    // Length and measuring system set before open() reach the control when the dialog opens. The
    // control carries the object name "1088" and the given dimension type 2.
    dialog.SetLength(40.5);
    dialog.SetMeasuringSystem(2);
    dialog.open();
    FakeLenbox& control = FakeLenboxFactory::Of(dialog.GetLenbox());
    EXPECT_EQ(control.objectName(), "1088");
    EXPECT_EQ(control.DimensionType(), 2);
    EXPECT_EQ(control.DecimalInches(), 40.5);
    EXPECT_EQ(dialog.windowTitle(), "Dimension Input");
    // The typed 12.25 replaces 40.5 only because OK accepts the dialog.
    control.Type(12.25);
    Button(dialog, "OK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetLength(), 12.25);
}

TEST_F(UiTest, DimensionDialogTitleAndCancel)
{
    // Cancel drops the typed 7, so GetLength still gives the 3 set before opening; SetTitle
    // replaces the default title.
    CDimDlg dialog;
    dialog.SetLength(3);
    dialog.SetTitle("Increment X");
    dialog.open();
    EXPECT_EQ(dialog.windowTitle(), "Increment X");
    FakeLenboxFactory::Of(dialog.GetLenbox()).Type(7);
    Button(dialog, "Cancel")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.GetLength(), 3.0);
}

namespace {

class ToolViewTest : public UiTest {
protected:
    ToolViewTest()
    {
        // The template string holds newline-separated fields ending in the filter "Tool (*.tl)"
        // and the extension ".tl". The lambda makes each new document, which is why the
        // static_cast below to CToolDoc holds.
        tools = manager.AddDocTemplate(std::make_unique<fw::DocTemplate>(
            "\nTool\nTool\nTool (*.tl)\n.tl", [] { return std::make_unique<CToolDoc>(); }));
        doc = static_cast<CToolDoc*>(tools->OpenDocumentFile("", false));
        // The view is attached by hand, so it starts with no document data until OnInitialUpdate
        // is called.
        doc->AddView(&view);
    }
    ~ToolViewTest() override
    {
        // A test may already have detached the view, as CloseFrame does, so the view is removed
        // only while it still has a document.
        if (view.GetDocument())
            view.GetDocument()->RemoveView(&view);
    }
    // These reach the fake controls behind the view's two size lenboxes.
    FakeLenbox& SizeA() { return FakeLenboxFactory::Of(view.SizeA()); }
    FakeLenbox& SizeB() { return FakeLenboxFactory::Of(view.SizeB()); }

    // TempDrives is declared first, so the temporary drives exist before the manager and document
    // and are destroyed after them; saving writes into drives.C().
    TempDrives drives;
    fw::DocManager manager;
    fw::DocTemplate* tools;
    CToolDoc* doc;
    CToolView view;
};

} // namespace

TEST_F(ToolViewTest, NewViewIsEmptyUntilItsFirstUpdate)
{
    // Before OnInitialUpdate the form shows no type, orientation "0" and measuring system -1, with
    // no radio checked. The type combo is already filled with its 12 entries ending in "OV", and
    // each radio's object name is its control id.
    EXPECT_EQ(view.TypeCombo().currentText(), "");
    EXPECT_EQ(view.OrientationEdit().text(), "0");
    EXPECT_EQ(view.GetMeasuringSystem(), -1);
    for (int system = 0; system < 3; ++system)
        EXPECT_FALSE(view.SystemButton(system).isChecked());
    EXPECT_EQ(view.TypeCombo().count(), 12);
    EXPECT_EQ(view.TypeCombo().itemText(11), "OV");
    EXPECT_EQ(view.SystemButton(1).text(), "&Decimal Inch");
    EXPECT_EQ(view.SystemButton(2).objectName(), "1033");
}

TEST_F(ToolViewTest, ShowsTheDocumentWithoutMarkingItModified)
{
    // The flag is cleared after SetToolData so the check shows that OnInitialUpdate, filling the
    // controls from the document, does not count as an edit.
    doc->SetToolData(0.5, 1.25, "sl", 90, 2);
    doc->SetModifiedFlag(false);
    view.OnInitialUpdate();
    EXPECT_EQ(SizeA().DecimalInches(), 0.5);
    EXPECT_EQ(SizeB().DecimalInches(), 1.25);
    EXPECT_EQ(SizeA().DimensionType(), 2);
    EXPECT_EQ(SizeB().DimensionType(), 2);
    // The record's lower-case "sl" is shown upper-case, and system 2 goes to both size controls
    // and to the third radio.
    EXPECT_EQ(view.TypeCombo().currentText(), "SL");
    EXPECT_EQ(view.OrientationEdit().text(), "90");
    EXPECT_TRUE(view.SystemButton(2).isChecked());
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ToolViewTest, EditsMarkTheDocumentModified)
{
    view.OnInitialUpdate();
    const std::function<void()> edits[] = {
        [&] { view.TypeCombo().setCurrentText("ER"); },
        [&] { view.OrientationEdit().setText("45"); },
        [&] { SizeA().Type(0.75); },
        [&] { SizeB().Type(2); },
        [&] { view.SystemButton(1).click(); },
    };
    for (const auto& edit : edits) {
        // Each edit starts from a clean flag, so every one of the five must mark the document on
        // its own.
        doc->SetModifiedFlag(false);
        edit();
        EXPECT_TRUE(doc->IsModified());
    }
    EXPECT_EQ(SizeA().DimensionType(), 1);   // the radio sets both size controls at once
    EXPECT_EQ(SizeB().DimensionType(), 1);
    doc->SetModifiedFlag(false);
    view.SystemButton(1).click();   // the current system again
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ToolViewTest, CopiesAValidFormIntoTheDocument)
{
    view.OnInitialUpdate();
    // 13/16 is 0.8125 inches, which then shows up in the short name.
    SizeA().Type(13.0 / 16);
    view.TypeCombo().setCurrentText("rd");
    // Surrounding blanks are accepted, and -180 is the lower bound of the allowed range, so this
    // value passes.
    view.OrientationEdit().setText(" -180 ");
    view.SystemButton(1).click();
    // The form is read and normalized: "rd" is stored as "RD", the orientation as -180 and radio 1
    // as measuring system 1. No message is shown for a valid form.
    ASSERT_TRUE(view.CopyFormToDocument());
    EXPECT_EQ(doc->GetRecord().sizeA.GetValue(), 13.0 / 16);
    EXPECT_EQ(doc->GetRecord().type, "RD");
    EXPECT_EQ(doc->GetRecord().orientation, -180);
    EXPECT_EQ(doc->GetRecord().measuringSystem, 1);
    EXPECT_EQ(doc->GetShortName(), "0.8125in.RD-180");
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(ToolViewTest, RefusesAnInvalidForm)
{
    view.OnInitialUpdate();
    // The document's type is set to "SQ" after the view was filled, so each refused copy can be
    // checked to have written nothing into the record.
    doc->SetToolData(1, 0, "SQ", 0, 0);
    const struct {
        const char* type;
        const char* orientation;
        const char* message;
    } cases[] = {
        {"RD", "200", "Please enter an integer between -180 and 180."},
        {"RD", "-181", "Please enter an integer between -180 and 180."},
        {"RD", "4x", "Please enter an integer."},
        {"RD", "", "Please enter an integer."},
    };
    // Each failing check shows one box, answered OK by the script. 200 and -181 lie just outside
    // -180..180 and get the range message, while "4x" and the empty text fail to parse and get the
    // shorter one.
    for (const auto& c : cases) {
        view.TypeCombo().setCurrentText(c.type);
        view.OrientationEdit().setText(c.orientation);
        messages->Answer(fw::IDOK);
        EXPECT_FALSE(view.CopyFormToDocument()) << c.orientation;
        EXPECT_EQ(messages->Shown().back().text, c.message);
        EXPECT_EQ(doc->GetRecord().type, "SQ");
    }
    // The type holds two characters at most.
    view.TypeCombo().setCurrentText("SQX");
    EXPECT_EQ(view.TypeCombo().currentText(), "SQ");
}

TEST_F(ToolViewTest, LeavingTheOrientationChecksIt)
{
    view.OnInitialUpdate();
    view.OrientationEdit().setText("200");
    // Tab is a focus reason caused by the user, so the check is scheduled; the answer is scripted
    // before processEvents runs it.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&view.OrientationEdit(), &leave);
    EXPECT_TRUE(messages->Shown().empty());   // posted: checked once the focus has settled
    messages->Answer(fw::IDOK);
    QCoreApplication::processEvents();
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown()[0].text, "Please enter an integer between -180 and 180.");

    // Focus moved by the program checks nothing.
    QFocusEvent moved(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(&view.OrientationEdit(), &moved);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages->Shown().size(), 1u);
}

TEST_F(ToolViewTest, SaveTakesTheFormAndCloseFrameLeavesTheDocument)
{
    view.OnInitialUpdate();
    SizeA().Type(0.5);
    view.TypeCombo().setCurrentText("RD");
    // Saving takes the values typed into the form, not only the record. Size 1/2 and type RD give
    // the file name "1_2RD.tl" in the tools folder on the temporary C drive, and a successful save
    // clears the modified flag.
    doc->OnFileSave();
    EXPECT_TRUE(std::filesystem::exists(drives.C() / "Kestrom/Tools/1_2RD.tl"));
    EXPECT_FALSE(doc->IsModified());
    // CloseFrame detaches the view from the document but leaves the document open.
    view.CloseFrame();
    EXPECT_TRUE(doc->GetViews().empty());
}

TEST_F(ToolViewTest, TabVisitsTheFieldsInTheOrderTheyAreLaidOut)
{
    QStringList expected;
    // TabChain yields each control's object name, which is its numeric id, so the expected list is
    // the ids as strings in layout order.
    const int ids[] = {CToolView::IDC_SIZE_A,      CToolView::IDC_SIZE_B,   CToolView::IDC_TYPE,
                       CToolView::IDC_ORIENTATION, CToolView::IDC_IMPERIAL, CToolView::IDC_DECIMAL_INCH,
                       CToolView::IDC_METRIC};
    for (const int id : ids)
        expected << QString::number(id);
    EXPECT_EQ(TabChain(view), expected);
}
