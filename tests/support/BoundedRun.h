#pragma once
// Bounds for tests of work that could wait or loop for ever: a save onto a cycle of links, an open
// of a FIFO, a wait for another thread. The work runs on the test's own thread (it may need to
// serve the event loop, or be called back there) while a watchdog keeps the time.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

inline constexpr std::chrono::seconds kBound{30};

// Watches the work the test does from the watchdog's construction to its destruction. Should it
// take longer than bound, the test fails naming what, and release runs on the watchdog's thread to
// let the work end (a link of the cycle removed, the FIFO's other end opened, a stop requested);
// without a release, or when the work does not end within the bound once more, the test program
// ends, which is better than waiting for ever.
class Watchdog {
public:
    Watchdog(std::string what, std::function<void()> release, std::chrono::seconds bound = kBound)
        : what_(std::move(what)), release_(std::move(release)), bound_(bound), thread_([this] { Watch(); })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(mutex_);
            ended_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void Watch()
    {
        std::unique_lock lock(mutex_);
        if (changed_.wait_for(lock, bound_, [this] { return ended_; }))
            return;
        ADD_FAILURE() << what_ << " did not end within " << bound_.count() << " s";
        if (release_) {
            lock.unlock();
            release_();
            lock.lock();
            if (changed_.wait_for(lock, bound_, [this] { return ended_; }))
                return;
        }
        std::fprintf(stderr, "%s did not end; the tests end here\n", what_.c_str());
        std::abort();
    }

    const std::string what_;
    const std::function<void()> release_;
    const std::chrono::seconds bound_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ended_ = false;
    std::thread thread_;   // last: it starts once the rest is in place
};

// Lets an open of the FIFO at path that waits for its other end go on, for a reader and a writer
// alike: both ends are opened at once and closed. A writer let go finds no reader: SIGPIPE is
// ignored, so that its write fails instead of ending the test program.
inline void ReleaseFifo(const std::filesystem::path& path)
{
    std::signal(SIGPIPE, SIG_IGN);
    const int both = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
    if (both >= 0)
        ::close(both);
}

} // namespace testsupport
