#include "fw/core/ProcessState.h"

#include "fw/core/AtomicFile.h"
#include "tests/fw/TempDrives.h"
#include "tests/fw/TemporaryNames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A child process whose first thread has ended while a second one runs until End: its first
// thread shows as a zombie.
class FirstThreadEnded {
public:
    FirstThreadEnded()
    {
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ends[1]);
            pthread_t second;
            const auto wait = [](void* end) -> void* {
                char byte;
                while (::read(int(reinterpret_cast<std::intptr_t>(end)), &byte, 1) > 0) {
                }
                ::_exit(0);
            };
            if (::pthread_create(&second, nullptr, wait, reinterpret_cast<void*>(std::intptr_t(ends[0]))) != 0)
                ::_exit(1);
            // The first thread ends alone (the thread's own exit, not the process's), without
            // unwinding through the test's frames as pthread_exit would.
            ::syscall(SYS_exit, 0);
        }
        ::close(ends[0]);
        writeEnd_ = ends[1];
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (pid_ > 0 && FirstThreadState() != 'Z' && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FirstThreadEnded()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        End();
    }
    FirstThreadEnded(const FirstThreadEnded&) = delete;
    FirstThreadEnded& operator=(const FirstThreadEnded&) = delete;

    pid_t Pid() const { return pid_; }
    // Whether the first thread has ended while the second runs.
    bool Started() const { return pid_ > 0 && FirstThreadState() == 'Z'; }
    // Ends the second thread, and so the process, which is not waited for.
    void End()
    {
        if (writeEnd_ < 0)
            return;
        ::close(writeEnd_);
        writeEnd_ = -1;
        siginfo_t info{};
        ::waitid(P_PID, id_t(pid_), &info, WEXITED | WNOWAIT);
    }

private:
    char FirstThreadState() const
    {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
        std::string line;
        std::getline(in, line);
        const std::size_t close = line.rfind(')');
        return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '\0';
    }

    pid_t pid_ = -1;
    int writeEnd_ = -1;
};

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

// A process whose first thread has ended runs while another of its threads does.
TEST(ProcessState, AProcessWhoseFirstThreadHasEndedRunsWhileAnotherThreadDoes)
{
    FirstThreadEnded process;
    ASSERT_TRUE(process.Started());
    EXPECT_FALSE(fw::HasEnded(process.Pid()));
    process.End();
    EXPECT_TRUE(fw::HasEnded(process.Pid()));
}

// A save that sweeps its folder of leftovers keeps the temporary files of a process whose first
// thread has ended while another still runs.
TEST(ProcessState, ASaveKeepsTheTemporaryFilesOfAProcessWhoseFirstThreadHasEnded)
{
    using namespace temporary_names;
    TempDrives drives;
    FirstThreadEnded process;
    ASSERT_TRUE(process.Started());
    const std::filesystem::path jobs = drives.C() / "Jobs";
    const std::string running = Temporary("A.prt", process.Pid()), left = Temporary("A.prt", kGonePid);
    TempDrives::Put(jobs / running, "being written");
    TempDrives::Put(jobs / left, "left");
    fw::AtomicFile out("C:\\Jobs\\A.prt");
    out.Write("new", 3);
    out.Commit();
    EXPECT_EQ(TempDrives::Names(jobs), (std::vector<std::string>{running, "A.prt"}));
}

} // namespace
