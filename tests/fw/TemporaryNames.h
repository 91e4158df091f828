#pragma once
// Names of the form a save gives its temporary files, made by the tests for leftovers of other
// boots, pid namespaces and processes.

#include <cstdint>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

namespace temporary_names {

// A process id no process has (above the kernel's largest).
constexpr pid_t kGonePid = 2147483647;

inline std::string ThisBoot()
{
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string boot;
    std::getline(in, boot);
    return boot;
}

inline std::uint64_t ThisPidNamespace()
{
    struct stat st {};
    return ::stat("/proc/self/ns/pid", &st) == 0 ? st.st_ino : 0;
}

// The temporary name of a save of name by process pid of that boot and pid namespace, with that
// random part.
inline std::string Temporary(const std::string& name, pid_t pid, const std::string& boot = ThisBoot(),
                             std::uint64_t pidNamespace = ThisPidNamespace(), const std::string& part = "5e1f0c3a9b7d2e64")
{
    return ".varnex." + name + "." + boot + "." + std::to_string(pidNamespace) + "." + std::to_string(pid) + "-" + part +
           ".tmp";
}

} // namespace temporary_names
