/*
 * Tests CLenboxCtrl, a Qt line edit that shows a length either as feet, inches and a fraction or
 * as decimal inches, inside a real window, using GoogleTest and QTest. The fixture opens a window
 * with a plain QLineEdit and the control, so the focus can be moved in and out. The tests drive
 * keys, the mouse and setters, and use QSignalSpy to watch the Changed, SetFocus, KillFocus, Error
 * and DecimalInchValueError signals. Further tests cover the property stream through fw::Archive,
 * creation through fw::ClassRegistry, and the about dialog.
 */
#include "QtPrint.h"

#include "lenbox/LenboxIds.h"
#include "lenbox/ui/LenboxAboutDlg.h"
#include "lenbox/ui/LenboxCtrl.h"
#include "lenbox/ui/LenboxRegistration.h"

#include "fw/core/Archive.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace lenbox {

namespace {

// A window with the control and a plain edit to take the focus away.
// The plain edit comes first, so that it has the focus when the window opens.
struct CtrlTest : ::testing::Test {
    // Both widgets are children of window, which owns them, so they go with the fixture. Waiting
    // until the window is active lets the focus changes in the helpers take effect before hasFocus
    // is checked.
    CtrlTest()
    {
        auto* layout = new QVBoxLayout(&window);
        other = new QLineEdit(&window);
        ctrl = new CLenboxCtrl(&window);
        layout->addWidget(other);
        layout->addWidget(ctrl);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // An ASSERT inside a void helper returns only from the helper, so the test goes on after a
    // failed focus change.
    void FocusControl()
    {
        ctrl->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(ctrl->hasFocus());
    }
    void FocusOther()
    {
        other->setFocus(Qt::TabFocusReason);
        ASSERT_FALSE(ctrl->hasFocus());
    }

    QWidget window;
    // ctrl and other are pointers that do not own their widgets.
    CLenboxCtrl* ctrl;
    QLineEdit* other;
};

} // namespace

// At rest the packed text is shown. Focus lays the mask out again with the feet digits moved to
// the left, then selects everything so the first key replaces it. SetFocus is emitted once.
TEST_F(CtrlTest, FocusShowsTheEditTextAllSelected)
{
    QSignalSpy setFocus(ctrl, &CLenboxCtrl::SetFocus);
    ASSERT_TRUE(ctrl->SetDecimalInches(30.5));
    ASSERT_TRUE(ctrl->SetPacked(true));
    EXPECT_EQ(ctrl->text(), QStringLiteral("2'6\"1/2    "));
    FocusControl();
    EXPECT_EQ(ctrl->text(), QStringLiteral("2 ' 6\" 1/2 "));   // the feet field entered
    EXPECT_EQ(ctrl->selectedText(), ctrl->text());
    EXPECT_EQ(setFocus.count(), 1);
}

// Changed is emitted only at the first accepted key of each focus period. The Backspace in the
// same period adds nothing, the refused 'x' adds nothing, and after refocusing, '7' typed over the
// selection gives 7 ft, 84 inches.
TEST_F(CtrlTest, TypingSetsTheValueAndChangedFiresOncePerFocusPeriod)
{
    QSignalSpy changed(ctrl, &CLenboxCtrl::Changed);
    FocusControl();
    QTest::keyClicks(ctrl, "5'6\"1/2");
    EXPECT_EQ(ctrl->text(), QStringLiteral(" 5' 6\" 1/2 "));
    EXPECT_DOUBLE_EQ(ctrl->GetDecimalInches(), 66.5);
    EXPECT_EQ(changed.count(), 1);
    QTest::keyClick(ctrl, Qt::Key_Backspace);
    EXPECT_EQ(changed.count(), 1);
    FocusOther();
    FocusControl();
    QTest::keyClicks(ctrl, "x");
    EXPECT_EQ(changed.count(), 1);   // a refused key is no change
    QTest::keyClicks(ctrl, "7");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_DOUBLE_EQ(ctrl->GetDecimalInches(), 84.0);
}

// Dimension type 1 shows decimal inches, as the texts below bear out. 1300 is typed and the
// control is left: DecimalInchValueError carries the typed value, the text as typed, "0.0(In)" and
// "1200.0(In)". The value is clamped to 1200 before KillFocus is emitted, which is 100 ft in feet
// form.
TEST_F(CtrlTest, KillFocusClampsAndRedisplays)
{
    ASSERT_TRUE(ctrl->SetFormatFeet(QStringLiteral("999'99\"99/99")));
    ASSERT_TRUE(ctrl->SetDimensionType(1));
    QSignalSpy valueError(ctrl, &CLenboxCtrl::DecimalInchValueError);
    double valueAtKillFocus = 0.0;
    // The slot records the value at the moment KillFocus is emitted, not after the handler has
    // finished.
    QObject::connect(ctrl, &CLenboxCtrl::KillFocus, [&] { valueAtKillFocus = ctrl->GetDecimalInches(); });
    FocusControl();
    QTest::keyClicks(ctrl, "1300");
    FocusOther();
    ASSERT_EQ(valueError.count(), 1);
    const QList<QVariant> args = valueError.first();
    EXPECT_EQ(args[0].toDouble(), 1300.0);
    EXPECT_EQ(args[1].toString(), QStringLiteral("1300.      (In)"));
    EXPECT_EQ(args[2].toString(), QStringLiteral("0.0(In)"));
    EXPECT_EQ(args[3].toString(), QStringLiteral("1200.0(In)"));
    EXPECT_EQ(valueAtKillFocus, 1200.0);
    EXPECT_EQ(ctrl->text(), QStringLiteral("1200.0     (In)"));
    EXPECT_EQ(ctrl->GetFeetInchFracString(), QStringLiteral("100'  \"  /  "));
}

// A length the focus or the pointer passes over without a keystroke shows as it did before (the
// field the caret entered takes its resting place again); one typed shows as one set does.
TEST_F(CtrlTest, LeavingTheControlShowsTheValueAtRest)
{
    struct Case {
        const char* mask;
        double inches;
        const char* shown;
    };
    const Case cases[] = {
        {"99'99\"99/99", 480, "40'  \"  /  "},
        {"9999'99\"99/99", 480, "  40'  \"  /  "},
        {"9999'99\"99/99", 66.5, "   5' 6\" 1/2 "},
    };
    // Two ways to pass over the control without a keystroke: focus in and out, or pointer moves
    // followed by a synthetic Leave event.
    const std::function<void()> passes[] = {
        [&] {
            FocusControl();
            FocusOther();
        },
        [&] {
            QTest::mouseMove(ctrl, QPoint(4, 4));
            QTest::mouseMove(ctrl, QPoint(8, 4));
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(ctrl, &leave);
        },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask + std::string(" ") + std::to_string(c.inches));
        ASSERT_TRUE(ctrl->SetFormatFeet(QString::fromLatin1(c.mask)));
        ASSERT_TRUE(ctrl->SetDecimalInches(c.inches));
        ASSERT_EQ(ctrl->text(), QString::fromLatin1(c.shown));
        for (const auto& pass : passes) {
            pass();
            EXPECT_EQ(ctrl->text(), QString::fromLatin1(c.shown));
            EXPECT_EQ(ctrl->GetFeetInchFracString(), QString::fromLatin1(c.shown));
        }
    }

    // After typing, leaving shows the same layout as setting 66.5 with the last case's four-digit
    // feet mask, which is still in force.
    FocusControl();
    QTest::keyClicks(ctrl, "5'6\"1/2");
    FocusOther();
    EXPECT_EQ(ctrl->text(), QStringLiteral("   5' 6\" 1/2 "));
}

TEST_F(CtrlTest, CaretKeysMoveFieldByField)
{
    ASSERT_TRUE(ctrl->SetDecimalInches(30.5));
    FocusControl();
    QTest::keyClick(ctrl, Qt::Key_Home);
    EXPECT_EQ(ctrl->cursorPosition(), 0);
    // From the digit at 0 the first Right stops at 1; from that blank the second Right enters the
    // inch field at 3.
    QTest::keyClick(ctrl, Qt::Key_Right);
    QTest::keyClick(ctrl, Qt::Key_Right);
    EXPECT_EQ(ctrl->cursorPosition(), 3);   // into the inch field
    // Up and Down are taken by the control but do not move the caret.
    QTest::keyClick(ctrl, Qt::Key_Up);
    QTest::keyClick(ctrl, Qt::Key_Down);
    EXPECT_EQ(ctrl->cursorPosition(), 3);
    QTest::keyClick(ctrl, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(ctrl->selectedText(), QStringLiteral("6"));
    // Deleting the selected 6 leaves 2 ft 1/2, 24.5 inches.
    QTest::keyClick(ctrl, Qt::Key_Delete);
    EXPECT_DOUBLE_EQ(ctrl->GetDecimalInches(), 24.5);
    QTest::keyClick(ctrl, Qt::Key_End);
    EXPECT_EQ(ctrl->cursorPosition(), 9);   // End lands in the denominator: its first position
    QTest::keyClick(ctrl, Qt::Key_Home, Qt::NoModifier);
    QTest::keyClick(ctrl, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(ctrl->selectedText().size(), 11);
}

// Return is left unaccepted, so it travels on to the parent, while Up is accepted and consumed.
// sendEvent delivers each event straight to the control.
TEST_F(CtrlTest, ReturnAndEscapeReachTheDialog)
{
    FocusControl();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(ctrl, &enter);
    EXPECT_FALSE(enter.isAccepted());
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(ctrl, &up);
    EXPECT_TRUE(up.isAccepted());
}

// setProperty can report success even when the setter refuses, so the check passes if either the
// write fails or the type is still not 5. The codes in the Error arguments are only compared, not
// interpreted.
TEST_F(CtrlTest, RefusedSettersFireErrorAndKeepTheValue)
{
    QSignalSpy error(ctrl, &CLenboxCtrl::Error);
    EXPECT_FALSE(ctrl->SetMinInches(2000.0));
    EXPECT_FALSE(ctrl->setProperty("DimensionType", 5) && ctrl->GetDimensionType() == 5);
    ASSERT_EQ(error.count(), 2);
    EXPECT_EQ(error[0][0].toInt(), 1004);
    EXPECT_EQ(error[0][1].toString(), QStringLiteral("Min Inches is greater than Max Inches\n"));
    EXPECT_EQ(std::uint32_t(error[0][2].toInt()), 0x800A03ECu);
    EXPECT_EQ(error[1][0].toInt(), 380);
    EXPECT_EQ(ctrl->GetMinInches(), 0.0);
    EXPECT_EQ(ctrl->GetDimensionType(), 0);
    EXPECT_FALSE(ctrl->SetDecimalInches(2e6));   // beyond the range of lengths
    EXPECT_EQ(error.count(), 3);
}

// A fresh spy for each case starts the counts at zero. Each refusal keeps 30.5; only the value
// outside MinInches and MaxInches is reported through DecimalInchValueError instead of Error.
TEST_F(CtrlTest, ARefusedValueFiresErrorUnlessItIsOutsideTheLimits)
{
    ASSERT_TRUE(ctrl->SetDecimalInches(30.5));
    struct Case {
        const char* what;
        std::function<bool(CLenboxCtrl&)> set;
        bool outsideTheLimits;
    } cases[] = {
        {"DecimalInches beyond the range of lengths", [](CLenboxCtrl& c) { return c.SetDecimalInches(2e6); }, false},
        {"DecimalInches NaN", [](CLenboxCtrl& c) { return c.SetDecimalInches(std::nan("")); }, false},
        {"FeetInchFracString unreadable", [](CLenboxCtrl& c) { return c.SetFeetInchFracString("5'x"); }, false},
        {"FeetInchFracString inches after the inch mark", [](CLenboxCtrl& c) { return c.SetFeetInchFracString("5'6\"7"); }, false},
        {"DecimalInchString above MaxInches", [](CLenboxCtrl& c) { return c.SetDecimalInchString("1300"); }, true},
    };
    for (const Case& c : cases) {
        QSignalSpy error(ctrl, &CLenboxCtrl::Error);
        QSignalSpy valueError(ctrl, &CLenboxCtrl::DecimalInchValueError);
        EXPECT_FALSE(c.set(*ctrl)) << c.what;
        ASSERT_EQ(error.count(), c.outsideTheLimits ? 0 : 1) << c.what;
        if (!c.outsideTheLimits) {
            EXPECT_EQ(error[0][0].toInt(), 380) << c.what;
            EXPECT_EQ(error[0][1].toString(), QStringLiteral("Invalid property value")) << c.what;
        }
        EXPECT_EQ(valueError.count(), c.outsideTheLimits ? 1 : 0) << c.what;
        EXPECT_EQ(ctrl->GetDecimalInches(), 30.5) << c.what;
    }
}

// The tooltip is empty until enabled. It then gives the decimal-inch and millimetre forms: 30.5 in
// is 774.7 mm, shown as 775. Typing "1" over the selection makes 1 ft, 12 in, 304.8 mm, shown as
// 305.
TEST_F(CtrlTest, TheToolTipShowsTheOtherForms)
{
    ASSERT_TRUE(ctrl->SetDecimalInches(30.5));
    EXPECT_TRUE(ctrl->toolTip().isEmpty());
    ASSERT_TRUE(ctrl->SetToolTips(true));
    EXPECT_EQ(ctrl->toolTip(), QStringLiteral("30.5(In),775(mm)"));
    FocusControl();
    QTest::keyClicks(ctrl, "1");
    EXPECT_EQ(ctrl->toolTip(), QStringLiteral("12.0(In),305(mm)"));
}

// With input disabled the control is read-only: neither a digit nor Delete changes the value or
// emits Changed.
TEST_F(CtrlTest, DisabledInputTakesNoKeys)
{
    QSignalSpy changed(ctrl, &CLenboxCtrl::Changed);
    ASSERT_TRUE(ctrl->SetEnableInput(false));
    EXPECT_TRUE(ctrl->isReadOnly());
    FocusControl();
    QTest::keyClicks(ctrl, "5");
    QTest::keyClick(ctrl, Qt::Key_Delete);
    EXPECT_EQ(ctrl->GetDecimalInches(), 0.0);
    EXPECT_EQ(changed.count(), 0);
}

// The properties are reached through Qt's meta-object system by their names.
TEST_F(CtrlTest, PropertiesAreReachableByName)
{
    EXPECT_EQ(ctrl->property("FormatFeet").toString(), QStringLiteral("99'99\"99/99"));
    EXPECT_TRUE(ctrl->setProperty("DecimalInches", 12.0));
    EXPECT_EQ(ctrl->property("DecimalInchString").toString(), QStringLiteral("  12.0     (In)"));
    EXPECT_EQ(ctrl->property("GetFloatDecInch").toFloat(), 0.0f);
}

TEST_F(CtrlTest, ThePropertyStreamRoundTripsThroughTheWidget)
{
    // The settings differ from the defaults, so that the round trip can show each of them coming
    // back.
    ASSERT_TRUE(ctrl->SetFormatInch(QStringLiteral("990.09")));
    ASSERT_TRUE(ctrl->SetMinInches(-5.0));
    ASSERT_TRUE(ctrl->SetInitialValue(-2.5));
    ASSERT_TRUE(ctrl->SetDimensionType(1));
    ASSERT_TRUE(ctrl->SetBackColor(0x00FF0000));
    ctrl->resize(200, 30);
    fw::Archive out;
    ctrl->SaveProperties(out);

    CLenboxCtrl copy;
    fw::Archive in(out.TakeBytes());
    copy.LoadProperties(in);
    EXPECT_EQ(copy.size(), QSize(200, 30));
    LenboxProperties expected = ctrl->Model().GetProperties();
    // The stock extents are taken from the copy on both sides, so the comparison leaves them out;
    // the size is checked on its own above.
    expected.stock.extentX = copy.Model().GetStock().extentX;
    expected.stock.extentY = copy.Model().GetStock().extentY;
    EXPECT_EQ(copy.Model().GetProperties(), expected);
    EXPECT_DOUBLE_EQ(copy.GetDecimalInches(), -2.5);
    EXPECT_EQ(copy.text(), QStringLiteral("-  2.5 (In)"));
    EXPECT_EQ(copy.palette().color(QPalette::Base), QColor(Qt::transparent));   // BackGround 1

    // Ten bytes are too few for the property stream. The load throws fw::ArchiveException and
    // leaves the value loaded before.
    fw::Archive truncated(std::vector<std::uint8_t>(10, 0));
    EXPECT_THROW(copy.LoadProperties(truncated), fw::ArchiveException);
    EXPECT_DOUBLE_EQ(copy.GetDecimalInches(), -2.5);
}

TEST_F(CtrlTest, TheControlIsCreatableByItsIdentifiers)
{
    // Registering makes the control creatable both by its ProgId and by its class ID.
    // Unregistering succeeds once, a second call fails, and afterwards the ProgId is no longer
    // registered.
    ASSERT_EQ(RegisterServer(), fw::S_OK);
    std::unique_ptr<CLenboxCtrl> byProgId = fw::ClassRegistry::Instance().CreateAs<CLenboxCtrl>(kControlProgId);
    std::unique_ptr<CLenboxCtrl> byClassId = fw::ClassRegistry::Instance().CreateAs<CLenboxCtrl>(kControlClassId);
    EXPECT_NE(byProgId, nullptr);
    EXPECT_NE(byClassId, nullptr);
    EXPECT_EQ(UnregisterServer(), fw::S_OK);
    EXPECT_NE(UnregisterServer(), fw::S_OK);
    EXPECT_FALSE(fw::ClassRegistry::Instance().IsRegistered(kControlProgId));
}

TEST_F(CtrlTest, TheAboutBoxNamesTheControl)
{
    // The dialog's labels are gathered to find the version line. accept() closes the dialog with
    // the Accepted result.
    CLenboxAboutDlg about(ctrl);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Lenbox Control"));
    QStringList texts;
    for (QLabel* label : about.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Lenbox Control, Version 1.0")));
    about.accept();
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

} // namespace lenbox
