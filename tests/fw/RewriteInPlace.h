#pragma once
// Another program's change of a file that keeps its inode, its size and its time of last write:
// a rewrite in place whose times are put back, as a copy that keeps times does (or one made to
// pass for the file that was there).

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

namespace rewrite_in_place {

// Waits until the clock that stamps files has passed the last change of file's status, so that a
// change now comes later, as another program's would.
inline void AfterLastChange(const std::filesystem::path& file)
{
    struct stat st {};
    ::stat(file.c_str(), &st);
    timespec now {};
    while (::clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0 &&
           (now.tv_sec < st.st_ctim.tv_sec || (now.tv_sec == st.st_ctim.tv_sec && now.tv_nsec <= st.st_ctim.tv_nsec)))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Rewrites file in place with bytes (by default its own, each changed) of its size, and puts its
// times back; the bytes it holds then, or nothing when it could not (bytes of another size among
// that).
inline std::optional<std::string> KeepingTime(const std::filesystem::path& file,
                                              std::optional<std::string> bytes = std::nullopt)
{
    struct stat before {};
    if (::stat(file.c_str(), &before) != 0)
        return std::nullopt;
    if (!bytes) {
        std::ifstream in(file, std::ios::binary);
        bytes = std::string(std::istreambuf_iterator<char>(in), {});
        for (char& byte : *bytes)
            byte = char(byte ^ 0x01);
    }
    if (bytes->size() != std::uintmax_t(before.st_size))
        return std::nullopt;
    AfterLastChange(file);
    {
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        if (!(out << *bytes))
            return std::nullopt;
    }
    const timespec times[2] = {before.st_atim, before.st_mtim};
    if (::utimensat(AT_FDCWD, file.c_str(), times, 0) != 0)
        return std::nullopt;
    return bytes;
}

} // namespace rewrite_in_place
