#pragma once
// Runs part of a test in a forked child of a test that runs as root, where it may give up what
// root may do: become another user of the machine (uid and gid 1000), or enter a user namespace
// of its own. The child tells its verdict through a pipe.

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <functional>
#include <string>
#include <vector>

#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace child_process {

constexpr uid_t kUid = 1000;
constexpr gid_t kGid = 1000;
// How the verdict of a child that could not enter a user namespace starts.
constexpr std::string_view kNoUserNamespace = "no user namespace";

// Runs check in a child; answers what check answered (empty: all went as expected), or why the
// child gave no verdict (it threw, died, or did not finish within a minute: then it is killed).
inline std::string Run(const std::function<std::string()>& check)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return "no pipe for the child";
    const pid_t child = ::fork();
    if (child < 0)
        return "no child";
    if (child == 0) {
        ::close(pipe[0]);
        std::string verdict;
        try {
            verdict = check();
        } catch (const std::exception& e) {
            verdict = std::string("threw: ") + e.what();
        }
        verdict = verdict.empty() ? "ok" : verdict;
        for (std::size_t at = 0; at < verdict.size();) {
            const ssize_t n = ::write(pipe[1], verdict.data() + at, verdict.size() - at);
            if (n <= 0)
                break;
            at += std::size_t(n);
        }
        ::_exit(0);   // nothing of the parent's (its tests, its leak check) runs in the child
    }
    ::close(pipe[1]);
    std::string verdict;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    bool ended = false;
    while (!ended) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{pipe[0], POLLIN, 0};
        const int ready = left.count() > 0 ? ::poll(&readable, 1, int(left.count())) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char buffer[512];
        const ssize_t n = ::read(pipe[0], buffer, sizeof buffer);
        ended = n <= 0;
        if (n > 0)
            verdict.append(buffer, std::size_t(n));
    }
    ::close(pipe[0]);
    if (!ended)
        ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!ended)
        return "the child did not finish within a minute";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child died";
    return verdict == "ok" ? std::string() : verdict.empty() ? "the child told nothing" : verdict;
}

// In the child: becomes uid (1000 unless told) with the group of the same number and groups as its
// supplementary groups; false when it could not.
inline bool BecomeOtherUser(const std::vector<gid_t>& groups, uid_t uid = kUid)
{
    static_assert(kGid == gid_t(kUid));
    return ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(gid_t(uid)) == 0 && ::setuid(uid) == 0;
}

// In the child: enters a user namespace of its own in which root stays root and no other user or
// group has an id (the ids of the files of others read as "nobody", and can't be given); empty,
// else why not (starting with kNoUserNamespace).
inline std::string EnterNamespaceOfRootAlone()
{
    const auto write = [](const char* file, std::string_view text) {
        const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
        const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
        if (fd >= 0)
            ::close(fd);
        return written;
    };
    if (::unshare(CLONE_NEWUSER) != 0)
        return std::string(kNoUserNamespace) + ": " + std::strerror(errno);
    if (!write("/proc/self/uid_map", "0 0 1") || !write("/proc/self/setgroups", "deny") ||
        !write("/proc/self/gid_map", "0 0 1"))
        return std::string(kNoUserNamespace) + ": its ids could not be mapped";
    return {};
}

} // namespace child_process
