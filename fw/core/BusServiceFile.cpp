#include "fw/core/BusServiceFile.h"

#include "fw/core/AtomicFile.h"
#include "fw/core/FileException.h"
#include "fw/core/Text1252.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>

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

bool BusServiceFile::IsOurs() const
{
    // A FIFO or device of that name would block the read: only a plain file can be ours.
    std::error_code error;
    if (!fs::is_regular_file(FilePath(), error))
        return false;
    std::ifstream in(FilePath());
    std::string first;
    return in && std::getline(in, first) && first == service_.marker;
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
    std::error_code error;
    if (fs::exists(FilePath(), error) && !IsOurs())
        return Failure("write", "another program's file has that name");
    fs::create_directories(folder_, error);
    try {
        AtomicFile out = AtomicFile::AtNativePath(FilePath());
        const std::string text = Text();
        out.Write(text.data(), text.size());
        out.Commit();
    } catch (const FileException& e) {
        std::string reason(FileException::CauseText(e.cause()));
        if (e.osError() != 0)
            reason += std::string(" (") + std::strerror(e.osError()) + ")";
        return Failure("write", reason);
    }
    return std::nullopt;
}

std::optional<std::string> BusServiceFile::Remove() const
{
    if (folder_.empty())
        return Failure("remove", kNoFolder);
    std::error_code error;
    if (!fs::exists(FilePath(), error))
        return std::nullopt;
    if (!IsOurs())
        return Failure("remove", "another program's file has that name");
    if (!fs::remove(FilePath(), error) || error)
        return Failure("remove", error.message());
    return std::nullopt;
}

} // namespace fw
