#pragma once
// Runs part of a test as another user of the machine (uid and gid 1000) in a forked child of a
// test that runs as root, for what a user who is not root may do. The child tells its verdict
// through a pipe.

#include <cerrno>
#include <chrono>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace as_other_user {

constexpr uid_t kUid = 1000;
constexpr gid_t kGid = 1000;

// Runs check in a child that has become uid and gid 1000 with groups as its supplementary groups;
// answers what check answered (empty: all went as expected), or why the child gave no verdict
// (it could not become that user, threw, died, or did not finish within a minute: then it is
// killed).
inline std::string Run(const std::vector<gid_t>& groups, const std::function<std::string()>& check)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return "no pipe for the child";
    const pid_t child = ::fork();
    if (child < 0)
        return "no child";
    if (child == 0) {
        ::close(pipe[0]);
        std::string verdict = "could not become uid 1000";
        if (::setgroups(groups.size(), groups.data()) == 0 && ::setgid(kGid) == 0 && ::setuid(kUid) == 0) {
            try {
                verdict = check();
            } catch (const std::exception& e) {
                verdict = std::string("threw: ") + e.what();
            }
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

} // namespace as_other_user
