/*
 * Tests how QtMessageService turns message types into Qt boxes and back, and how it handles waits
 * and progress. CreateMessageBox reads a type's flags into a QMessageBox's icon, buttons and
 * default button, and MessageBoxAnswer and MessageBoxButton map answers to buttons and back.
 * MessageBox shows the box modally and blocks, so each test queues a zero-delay timer beforehand;
 * it fires inside the box's own event loop and acts on the active modal widget. The wait cursor
 * and progress tests check the Qt application's override cursor and top-level windows. Most tests
 * call test::QtApp() first so that an application exists before any widget is made.
 */
#include "fw/qt/QtMessageService.h"
#include "tests/fw/QtApp.h"
#include "tests/support/BoxDetails.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressDialog>
#include <QScreen>
#include <QTextLayout>
#include <QTimer>

#include <string>
#include <vector>

namespace {

TEST(QtMessageService, BuildsTheBoxOfAMessageType)
{
    test::QtApp();
    struct Case {
        unsigned type;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
    };
    // Without a DEFBUTTON flag the default is the first button of the set; DEFBUTTON2 or
    // DEFBUTTON3 picks the second or third, so ABORTRETRYIGNORE with DEFBUTTON3 defaults to
    // Ignore. A type with no icon flag gets NoIcon.
    const Case cases[] = {
        {fw::MB_OK, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok},
        {fw::MB_OKCANCEL | fw::MB_ICONEXCLAMATION | fw::MB_DEFBUTTON2, QMessageBox::Warning,
         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel},
        {fw::MB_ABORTRETRYIGNORE | fw::MB_ICONERROR | fw::MB_DEFBUTTON3, QMessageBox::Critical,
         QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Ignore},
        {fw::MB_YESNOCANCEL | fw::MB_ICONQUESTION, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes},
        {fw::MB_YESNO | fw::MB_ICONINFORMATION | fw::MB_DEFBUTTON2, QMessageBox::Information,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
        {fw::MB_RETRYCANCEL, QMessageBox::NoIcon, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<QMessageBox> box = fw::CreateMessageBox("Invalid File", "Varnex", c.type);
        EXPECT_EQ(box->text(), "Invalid File");
        EXPECT_EQ(box->windowTitle(), "Varnex");
        EXPECT_EQ(box->icon(), c.icon);
        EXPECT_EQ(box->standardButtons(), c.buttons);
        EXPECT_EQ(box->standardButton(box->defaultButton()), c.defaultButton);
    }
}

TEST(QtMessageService, MapsEveryAnswerToAButtonAndBack)
{
    // Each answer from IDOK to IDNO must come back unchanged through its button; a button with no
    // answer (Help) gives 0, and an unknown answer (99) gives NoButton.
    for (int answer = fw::IDOK; answer <= fw::IDNO; ++answer)
        EXPECT_EQ(fw::MessageBoxAnswer(fw::MessageBoxButton(answer)), answer);
    EXPECT_EQ(fw::MessageBoxAnswer(QMessageBox::Help), 0);
    EXPECT_EQ(fw::MessageBoxButton(99), QMessageBox::NoButton);
}

TEST(QtMessageService, KeepsEightBitTextBytes)
{
    test::QtApp();
    // The lone byte 0xBD is not valid UTF-8 on its own; the box must still show it as U+00BD
    // rather than drop or replace it.
    std::unique_ptr<QMessageBox> box = fw::CreateMessageBox("Width 3\xBD\"", "Varnex", fw::MB_OK);
    EXPECT_EQ(box->text(), QString::fromUtf8("Width 3\u00BD\""));
}

// Clicks a button of the modal box once it is up.
void ClickWhenShown(QMessageBox::StandardButton button)
{
    // The timer fires only once an event loop runs, which is the box's exec, so the active modal
    // widget is then the box; the ASSERT returns from this lambda only, not from the test.
    QTimer::singleShot(0, [button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(button)->click();
    });
}

TEST(QtMessageService, ShowsAModalBoxAndReturnsTheClickedAnswer)
{
    test::QtApp();
    fw::QtMessageService service;
    ClickWhenShown(QMessageBox::No);
    EXPECT_EQ(service.MessageBox("Replace the file?", "Varnex", fw::MB_YESNOCANCEL | fw::MB_ICONQUESTION), fw::IDNO);
}

TEST(QtMessageService, ClosedWithoutAButtonAnswersCancelOrTheDefault)
{
    test::QtApp();
    fw::QtMessageService service;
    for (auto [type, expected] : {std::pair{fw::MB_OKCANCEL, fw::IDCANCEL},
                                  std::pair{fw::MB_ABORTRETRYIGNORE | fw::MB_DEFBUTTON2, fw::IDRETRY}}) {
        // Rejecting clicks no button. OKCANCEL then answers IDCANCEL, while ABORTRETRYIGNORE,
        // which has no Cancel, answers its default, here Retry through DEFBUTTON2.
        QTimer::singleShot(0, [] { qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject(); });
        EXPECT_EQ(service.MessageBox("Stop?", "Varnex", type), expected);
    }
}

// The lines of a box's text as its label lays them out, word joiners left out.
QStringList LaidOutLines(const QMessageBox& box)
{
    // The label is found by the object name QMessageBox gives it; without it the list stays empty,
    // and the path checks of the caller then fail.
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QStringList lines;
    if (!label)
        return lines;
    QTextOption option;
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    // Each paragraph is laid out on its own at the label's content width and wrap mode, so the
    // lines match the ones the label draws. Word joiners are removed so that a path joined with
    // them compares equal to the plain path.
    for (const QString& paragraph : label->text().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, label->font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label->contentsRect().width());
            lines << paragraph.mid(line.textStart(), line.textLength()).remove(QChar(0x2060)).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

TEST(QtMessageService, ABoxOverLongListsFitsTheScreenAndBreaksNoPath)
{
    test::QtApp();
    std::vector<std::string> paths;
    for (int i = 0; i < 90; ++i)
        paths.push_back("C:\\Kestrom\\Jobs\\J" + std::to_string(i % 7) + "\\GROUP-" + std::to_string(i) + "\\B" +
                        std::to_string(i) + ".prt");
    // Twelve paths in one sentence: short enough to be shown whole with no details.
    std::string joined = "12 part files are written to the shop disk without the patterns of their second webs:";
    for (std::size_t i = 0; i < 12; ++i)
        joined += (i == 0 ? " " : ", ") + paths[i];
    std::string sections = "Converted from D:\\PART\\FACES.REC.";
    for (const char* title : {"Written", "Replaced", "Kept as they were, not replaced", "Not converted"})
        sections += std::string("\n\n") + title + " (90):\n" + fw::MessageLines(paths);
    // Lines a little narrower than the box's usual width (half the screen, at most 500 pixels):
    // the box's text, beside its icon, is narrower still, so each takes two lines there.
    const QFontMetrics metrics(QApplication::font());
    // Half the available screen width, capped at 500 pixels; on a 1920-pixel screen this is 500.
    const int usual = std::min(QApplication::primaryScreen()->availableGeometry().width() / 2, 500);
    std::vector<std::string> taken;
    for (const std::string& path : paths) {
        std::string line = path + ": the tools of its patterns";
        // Adds " and" while one more would still end over 8 pixels short of the usual width, so
        // each line is just under it and wraps in the narrower text beside the icon.
        while (metrics.horizontalAdvance(QString::fromStdString(line + " and")) < usual - 8)
            line += " and";
        taken.push_back(line);
    }
    std::string wrapping = "The conversion has ended.";
    for (const char* title : {"Not converted", "Taken from the files replaced", "Replaced"})
        wrapping += std::string("\n\n") + title + " (90):\n" + fw::MessageLines(taken);
    // The two texts with 90-item sections are too tall for the screen, so their whole text is
    // expected in the details instead.
    const struct {
        std::string text;
        bool whole;   // shown whole, without details
    } cases[] = {{joined, true}, {"A list:\n" + fw::MessageLines(paths), true}, {sections, false}, {wrapping, false}};

    fw::QtMessageService service;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        QStringList shown;
        QString text;
        int height = 0, expandedHeight = 0, room = 0;
        QString details;
        // Reads the box while it is up: its room is the screen's available height, capped at 1000
        // pixels. Its height is measured both as shown and with details open, and then Ok closes
        // it.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            room = std::min(1000, box->screen()->availableGeometry().height());
            height = box->frameGeometry().height();
            shown = LaidOutLines(*box);
            text = box->text().remove(QChar(0x2060));
            details = box->detailedText();
            expandedHeight = HeightWithDetailsOpen(*box);
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(service.MessageBox(c.text, "Varnex", fw::MB_OK | fw::MB_ICONEXCLAMATION), fw::IDOK);
        EXPECT_LE(height, room);
        EXPECT_LE(expandedHeight, room);
        EXPECT_EQ(details.isEmpty(), c.whole);
        if (!c.whole) {
            // The details hold the caller's text exactly, once the word joiners are taken out.
            EXPECT_EQ(QString(details).remove(QChar(0x2060)).toStdString(), c.text);
        }
        // Each path the box shows stands whole on one line.
        int whole = 0;
        // A path appears in the box's text only if it also stands whole on one laid-out line, so
        // no shown path is split across lines; at least the twelve of the first case must be
        // shown.
        for (const std::string& path : paths) {
            const QString p = QString::fromStdString(path);
            const bool onOneLine = std::any_of(shown.begin(), shown.end(), [&](const QString& l) { return l.contains(p); });
            whole += onOneLine;
            EXPECT_EQ(onOneLine, text.contains(p)) << path;
        }
        EXPECT_GE(whole, 12);
        // A line ending in "C:" would mean a break right after a drive letter.
        for (const QString& line : shown)
            EXPECT_FALSE(line.endsWith(QStringLiteral("C:"))) << line.toStdString();
    }
}

// Waits inside a wait (a file read per part of a job gathered under one wait) set the cursor
// once: the one restore of the outer wait's end takes it away.
TEST(QtMessageService, WaitsInsideAWaitSetTheCursorOnce)
{
    test::QtApp();
    fw::QtMessageService service;
    // An outer wait holds while three inner begin and end pairs run; after each inner end the wait
    // cursor must still be set.
    service.BeginWaitCursor();
    for (int file = 0; file < 3; ++file) {
        service.BeginWaitCursor();
        service.EndWaitCursor();
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // Two waits held share one cursor: a single restore takes it away.
    service.BeginWaitCursor();
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Both ends come after the cursor is already gone; they must not take away another override
    // cursor or leave one set.
    service.EndWaitCursor();
    service.EndWaitCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The progress window among the top-level windows, if any.
QProgressDialog* ShownProgress()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<QProgressDialog*>(widget))
            return progress;
    return nullptr;
}

TEST(QtMessageService, ProgressShowsTheItemAndAnswersFalseOnceStopIsClicked)
{
    test::QtApp();
    fw::QtMessageService service;
    // BeginProgress shows a top-level progress window with the title. StepProgress sets its value
    // and label, and it answers true until the window is cancelled.
    service.BeginProgress("Copying Files", 10);
    QProgressDialog* dialog = ShownProgress();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Copying Files");
    EXPECT_TRUE(service.StepProgress(3, "C:\\A\\one.prt"));
    EXPECT_EQ(dialog->labelText(), "C:\\A\\one.prt");
    EXPECT_EQ(dialog->value(), 3);
    // Cancelling stands for the user clicking Stop; the next step must answer false.
    dialog->cancel();
    EXPECT_FALSE(service.StepProgress(4, "C:\\A\\two.prt"));
    service.EndProgress();
    EXPECT_EQ(ShownProgress(), nullptr);
}

TEST(QtMessageService, WaitCursorNestsAndIgnoresAnExtraEnd)
{
    test::QtApp();
    fw::QtMessageService service;
    service.BeginWaitCursor();
    service.BeginWaitCursor();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    service.EndWaitCursor();
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    service.EndWaitCursor();
    // This end has no begin left to match, and it must change nothing.
    service.EndWaitCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
