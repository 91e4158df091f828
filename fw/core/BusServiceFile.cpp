#include "fw/core/BusServiceFile.h"

#include "fw/core/AtomicFile.h"
#include "fw/core/Descriptor.h"
#include "fw/core/FileEnv.h"
#include "fw/core/FileException.h"
#include "fw/core/FileIdentity.h"
#include "fw/core/FileSync.h"
#include "fw/core/LinkChain.h"
#include "fw/core/Text1252.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace fs = std::filesystem;

namespace {

// Characters that neither the file's escapes nor the bus's word splitting treat specially.
constexpr std::string_view kPlain = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/_.,:=+-";

constexpr const char* kNoFolder = "no user data folder (neither XDG_DATA_HOME nor HOME is an absolute path)";

// Whether the bytes are well-formed UTF-8: no overlong forms, surrogates or code points past
// U+10FFFF, as the bus checks the whole file.
bool IsUtf8(std::string_view text)
{
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
        if (length == 0 || text.size() - i < length)
            return false;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < kLeast[length] || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

// Why the word cannot stand in the Exec line; nothing when it can.
std::optional<std::string> WordFault(std::string_view word)
{
    if (word.find('\0') != std::string_view::npos)
        return "holds a NUL character, which no argument can";
    if (word.find_first_of("\n\r") != std::string_view::npos)
        return "holds a line break, which the service file does not carry";
    if (!IsUtf8(word))
        return "is not UTF-8 text, which the bus requires of the whole file";
    return std::nullopt;
}

// The word as a message shows it: control characters, and every byte beyond ASCII when the word
// is not UTF-8, as \xNN.
std::string Shown(std::string_view word)
{
    const bool utf8 = IsUtf8(word);
    return EscapeBytes(word, [utf8](unsigned char byte) { return byte < 0x20 || byte == 0x7F || (!utf8 && byte >= 0x80); });
}

// One word of the Exec line: as it is when plain and not to be quoted, else single-quoted.
std::string Word(std::string_view text, bool quote)
{
    if (!quote && !text.empty() && text.find_first_not_of(kPlain) == std::string_view::npos)
        return std::string(text);
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\"'\"'";   // close the quotes, a quote in double quotes, open them again
        else if (c == '\\')
            out += "\\\\";      // the file's escape for a backslash
        else
            out += c;
    }
    return out + "'";
}

fs::path AbsoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || value[0] != '/')
        return {};
    return value;
}

constexpr const char* kOtherProgramsFile = "another program's file has that name";

// What stands at the service file's name.
struct ServiceFileSeen {
    enum class Kind { none, ours, others };
    Kind kind = Kind::none;
    FileIdentity identity;   // ours: of the file whose marker was read
};

[[noreturn]] void FailOnServiceFile(const std::string& path, int error)
{
    throw FileException(FileException::FromErrno(error), path, error);
}

// What stands at name in the folder open at folder (none: the folder is missing), read through
// one descriptor that follows no link and never waits on a FIFO: nothing, a regular file whose
// first line is marker (the program's own), or anything else. Throws FileException on path when
// it cannot be read.
ServiceFileSeen ServiceFileAt(const Descriptor* folder, const fs::path& name, std::string_view marker,
                              const std::string& path)
{
    const Descriptor file(folder ? ::openat(folder->get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)
                                 : -1);
    if (!folder || (file.get() < 0 && errno == ENOENT))
        return {};
    if (file.get() < 0 && errno == ELOOP)   // a link, which the program never writes there
        return {ServiceFileSeen::Kind::others, {}};
    struct stat st {};
    if (file.get() < 0 || ::fstat(file.get(), &st) != 0)
        FailOnServiceFile(path, errno);
    if (!S_ISREG(st.st_mode))
        return {ServiceFileSeen::Kind::others, {}};
    std::string first(marker.size() + 1, '\0');   // the marker and the line's end
    std::size_t read = 0;
    while (read < first.size()) {
        const ssize_t n = ::read(file.get(), first.data() + read, first.size() - read);
        if (n < 0 && errno != EINTR)
            FailOnServiceFile(path, errno);
        if (n == 0)
            break;
        read += std::size_t(std::max<ssize_t>(n, 0));
    }
    first.resize(read);
    const bool ours = first.starts_with(marker) && (read == marker.size() || first.back() == '\n');
    return {ours ? ServiceFileSeen::Kind::ours : ServiceFileSeen::Kind::others, FileIdentity::Of(st)};
}

// A name in the service file's folder that no one else takes, which the bus never reads: the file's
// name (its start: the whole stays short), this process's pid and a random number.
fs::path NameAside(const fs::path& name)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, FileEnv::Current().TemporaryNumber(), 16).ptr;
    return "." + name.native().substr(0, 100) + "." + std::to_string(::getpid()) + "-" + std::string(digits, end) +
           ".removed";
}

// Removes name, in the folder open at folder, while it is the file of seen: the file is first moved
// to a name of its own there, and removed only when it is that file (else it goes back under its
// name). False when it was another file; throws FileException on path when the system refuses.
bool RemoveSeen(int folder, const fs::path& name, const FileIdentity& seen, const std::string& path)
{
    FileEnv::Current().BeforeWriting(folder, name);
    fs::path aside;
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        aside = NameAside(name);
        error = filesync::MoveIfAbsent(folder, name, aside);
    }
    if (error == ENOENT)
        return true;   // gone meanwhile: nothing is left to remove
    if (error != 0)
        FailOnServiceFile(path, error);
    const std::optional<FileIdentity> moved = FileIdentity::At(folder, aside, false);
    if (moved && moved->IsAsWritten(seen)) {
        if (::unlinkat(folder, aside.c_str(), 0) == 0)
            return true;
        error = errno;
    }
    filesync::MoveIfAbsent(folder, aside, name);
    if (error != 0)
        FailOnServiceFile(path, error);
    return false;
}

// The reason a FileException gives: its cause, and the system's.
std::string ReasonOf(const FileException& e)
{
    std::string reason(FileException::CauseText(e.cause()));
    if (e.osError() != 0)
        reason += std::string(" (") + std::strerror(e.osError()) + ")";
    return reason;
}

} // namespace

BusServiceFile::BusServiceFile(fs::path folder, fs::path program, Service service)
    : folder_(std::move(folder)), program_(std::move(program)), service_(std::move(service))
{
}

fs::path BusServiceFile::UserServicesFolder()
{
    fs::path data = AbsoluteEnv("XDG_DATA_HOME");
    if (data.empty()) {
        const fs::path home = AbsoluteEnv("HOME");
        if (home.empty())
            return {};
        data = home / ".local" / "share";
    }
    return data / "dbus-1" / "services";
}

fs::path BusServiceFile::RunningProgram()
{
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program;
}

fs::path BusServiceFile::FilePath() const { return folder_ / (service_.name + ".service"); }

std::optional<std::string> BusServiceFile::Refusal() const
{
    const std::string program = program_.string();
    if (const std::optional<std::string> fault = WordFault(program))
        return "the program's path \"" + Shown(program) + "\" " + *fault;
    if (!program_.is_absolute())
        return "the program's path \"" + Shown(program) + "\" is not absolute";
    for (const std::string& argument : service_.arguments)
        if (const std::optional<std::string> fault = WordFault(argument))
            return "the argument \"" + Shown(argument) + "\" " + *fault;
    return std::nullopt;
}

std::string BusServiceFile::Text() const
{
    std::string exec = Word(program_.string(), true);
    for (const std::string& argument : service_.arguments)
        exec += " " + Word(argument, false);
    return service_.marker + "\n[D-BUS Service]\nName=" + service_.name + "\nExec=" + exec + "\n";
}

std::string BusServiceFile::Failure(const char* verb, const std::string& reason) const
{
    return std::string("cannot ") + verb + " " + FilePath().string() + ": " + reason;
}

std::optional<std::string> BusServiceFile::Write() const
{
    if (folder_.empty())
        return Failure("write", kNoFolder);
    if (const std::optional<std::string> refusal = Refusal())
        return Failure("write", *refusal);
    const std::string path = FilePath().string();
    try {
        // The file replaced is only the one whose marker was read: any other put there since is
        // refused at the commit (changedMeanwhile).
        const ServiceFileSeen seen = ServiceFileAt(WalkToFolder(folder_, path).get(), FilePath().filename(),
                                                   service_.marker, path);
        if (seen.kind == ServiceFileSeen::Kind::others)
            return Failure("write", kOtherProgramsFile);
        MakeFolders(folder_, path);
        AtomicFile out = AtomicFile::AtNativePath(FilePath());
        out.ReplaceOnly(seen.kind == ServiceFileSeen::Kind::ours ? std::optional(seen.identity) : std::nullopt);
        const std::string text = Text();
        out.Write(text.data(), text.size());
        out.Commit();
    } catch (const FileException& e) {
        return Failure("write", ReasonOf(e));
    }
    return std::nullopt;
}

std::optional<std::string> BusServiceFile::Remove() const
{
    if (folder_.empty())
        return Failure("remove", kNoFolder);
    const std::string path = FilePath().string();
    try {
        const std::shared_ptr<const Descriptor> folder = WalkToFolder(folder_, path);
        const fs::path name = FilePath().filename();
        const ServiceFileSeen seen = ServiceFileAt(folder.get(), name, service_.marker, path);
        if (seen.kind == ServiceFileSeen::Kind::none)
            return std::nullopt;
        if (seen.kind == ServiceFileSeen::Kind::others || !RemoveSeen(folder->get(), name, seen.identity, path))
            return Failure("remove", kOtherProgramsFile);
    } catch (const FileException& e) {
        return Failure("remove", ReasonOf(e));
    }
    return std::nullopt;
}

} // namespace fw
