#include "fw/core/ProcessState.h"

#include <cerrno>
#include <fstream>
#include <string>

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

} // namespace

bool HasEnded(pid_t pid)
{
    if (::kill(pid, 0) != 0)
        return errno == ESRCH;
    return StateOf(pid) == 'Z';
}

} // namespace fw
