// The simulator's window: its call log shows a bounded part of each call and the last calls only,
// so that a call with a long text costs no more than a short one.

#include "machside/MachineSideWindow.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

class MachineSideWindowTest : public ::testing::Test {
protected:
    QPlainTextEdit& Log() { return *window.findChild<QPlainTextEdit*>(); }

    torv::SimulatedMachine machine;
    MachineSideWindow window{machine};
};

TEST_F(MachineSideWindowTest, ALongCallIsShownShortenedWithWhatWasLeftOut)
{
    constexpr std::size_t most = MachineSideWindow::kMaxShownCharacters;
    struct Case {
        std::size_t length;
        QString shown;   // after the characters kept
    };
    const Case cases[] = {
        {most, QString()},
        {most + 1, QStringLiteral(" ... [1 more characters]")},
        {16 << 20, QStringLiteral(" ... [%1 more characters]").arg((16 << 20) - most)},
    };
    for (const Case& c : cases) {
        window.AddLogLine(std::string(c.length, '\xE9'));
        EXPECT_EQ(Log().document()->lastBlock().text(), QString(qsizetype(std::min(c.length, most)), QChar(0xE9)) + c.shown)
            << c.length;
    }
}

TEST_F(MachineSideWindowTest, TheLogShowsTheLastCallsOnly)
{
    for (int i = 0; i < MachineSideWindow::kMaxLogLines + 5; ++i)
        window.AddLogLine(std::to_string(i));
    EXPECT_EQ(Log().blockCount(), MachineSideWindow::kMaxLogLines);
    EXPECT_EQ(Log().document()->firstBlock().text(), QString::number(5));
    EXPECT_EQ(Log().document()->lastBlock().text(), QString::number(MachineSideWindow::kMaxLogLines + 4));
}

} // namespace
