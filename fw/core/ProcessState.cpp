#include "fw/core/ProcessState.h"

#include <cerrno>
#include <fstream>
#include <memory>
#include <string>

#include <dirent.h>
#include <signal.h>

namespace fw {

namespace {

// The state letter of /proc/<pid>/stat ("<pid> (<name>) <state> ..."; the name may hold ')').
char StateOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return '\0';
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '\0';
}

// Whether no thread but its first is left of a process (/proc/<pid>/task holds one entry), or it
// is gone; a process whose threads cannot be read is not taken for alone.
bool IsAlone(pid_t pid)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> tasks(::opendir(("/proc/" + std::to_string(pid) + "/task").c_str()),
                                                    ::closedir);
    if (!tasks)
        return errno == ENOENT;
    int threads = 0;
    while (const dirent* entry = ::readdir(tasks.get()))
        if (entry->d_name[0] != '.' && ++threads > 1)
            return false;
    return true;
}

} // namespace

bool HasEnded(pid_t pid)
{
    if (::kill(pid, 0) != 0)
        return errno == ESRCH;
    // The state is the first thread's: a process whose first thread has ended while others still
    // run shows it as a zombie too.
    return StateOf(pid) == 'Z' && IsAlone(pid);
}

} // namespace fw
