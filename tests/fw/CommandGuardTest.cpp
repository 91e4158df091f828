/*
 * Tests RunGuarded: it runs a command once and turns anything thrown from it, of any type, into a
 * single "Unexpected error" box that names the command and offers only OK. It shows nothing when
 * the command returns. ScriptedMessages records each box shown and answers it from a script.
 */
#include "fw/core/CommandGuard.h"

#include "fw/core/FileException.h"
#include "fw/core/MessageService.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Thrown to show that a type outside every exception hierarchy is caught too.
struct NotAnException {};

struct GuardCase {
    const char* what;
    std::function<void()> command;
    bool shown;
};

TEST(CommandGuard, AnythingAHandlerThrowsEndsInOneUnexpectedErrorBox)
{
    const GuardCase cases[] = {
        {"nothing thrown", [] {}, false},
        {"a standard exception", [] { throw std::runtime_error("disk on fire"); }, true},
        {"a file error", [] { throw fw::FileException(fw::FileException::accessDenied, "C:\\J\\B12.prt"); }, true},
        {"an int", [] { throw 7; }, true},
        {"a class of no exception family", [] { throw NotAnException{}; }, true},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.what);
        fw::ScriptedMessages messages;
        // One OK answer for the box; when nothing is thrown it goes unused and no box is recorded.
        messages->Answer(fw::IDOK);
        int runs = 0;
        EXPECT_NO_THROW(fw::RunGuarded("CReportView::OnPartsOpen", [&] {
            ++runs;
            c.command();
        }));
        EXPECT_EQ(runs, 1);
        const std::vector<fw::ShownMessage> expected{{"Unexpected error CReportView::OnPartsOpen", "ERROR", fw::MB_OK, fw::IDOK}};
        EXPECT_EQ(messages->Shown(), c.shown ? expected : std::vector<fw::ShownMessage>{});
    }
}

TEST(CommandGuard, AFailingBoxIsNotSwallowed)
{
    fw::ScriptedMessages messages;   // no answer: the box itself fails
    // The handler's error is turned into the box, but the box's own MessageScriptError passes
    // through RunGuarded to the caller.
    EXPECT_THROW(fw::RunGuarded("CBRAXNav::OnRenamePart", [] { throw std::runtime_error("gone"); }),
                 fw::MessageScriptError);
}

} // namespace
