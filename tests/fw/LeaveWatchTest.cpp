#include "fw/qt/LeaveWatch.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

// A field is checked when the user leaves it for another one; not when the click that left it ran
// a command that opened a modal window before the check came (Save showing why it refused the
// field), which would put a second box about the same field inside the first.
TEST(LeaveWatch, TheUserLeavingAFieldChecksItUnlessAModalWindowIsOpenByThen)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(field);
    layout->addWidget(other);
    int checks = 0;
    fw::OnUserLeaves(*field, window, [&checks] { ++checks; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const auto leave = [&] {
        field->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(field->hasFocus());
        other->setFocus(Qt::MouseFocusReason);
    };
    leave();
    QApplication::processEvents();
    EXPECT_EQ(checks, 1);

    leave();
    QDialog box(&window);
    QTimer::singleShot(0, &box, [&box] { box.reject(); });
    box.exec();   // the command's box: the check queued by the leave comes while it is open
    QApplication::processEvents();
    EXPECT_EQ(checks, 1);

    other->setFocus(Qt::OtherFocusReason);
    field->setFocus(Qt::OtherFocusReason);
    other->setFocus(Qt::OtherFocusReason);   // moved by the program: no check
    QApplication::processEvents();
    EXPECT_EQ(checks, 1);
}
