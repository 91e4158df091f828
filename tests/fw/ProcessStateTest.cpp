#include "fw/core/ProcessState.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

// A process runs until it ends; once ended it counts as ended before its parent has waited for it
// (what a stopped process left may then be cleaned up) and after.
TEST(ProcessState, AProcessHasEndedOnceItStopsWhetherOrNotItWasWaitedFor)
{
    EXPECT_FALSE(fw::HasEnded(::getpid()));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    EXPECT_FALSE(fw::HasEnded(child));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    siginfo_t info{};
    ASSERT_EQ(::waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT), 0);   // ended, not yet waited for
    EXPECT_TRUE(fw::HasEnded(child));
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_TRUE(fw::HasEnded(child));
}
