#include "fw/core/AtomicFile.h"

#include "fw/core/CommitGroup.h"
#include "fw/core/Descriptor.h"
#include "fw/core/DriveMap.h"
#include "fw/core/FileAttributes.h"
#include "fw/core/FileEnv.h"
#include "fw/core/FileSync.h"
#include "fw/core/InPlaceWrite.h"
#include "fw/core/LinkChain.h"
#include "fw/core/ProcessState.h"
#include "fw/core/RemoveTree.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_set>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace fs = std::filesystem;

namespace {

// Temporary files are named ".varnex.<name>.<boot>.<pid namespace>.<pid>-<random>.tmp": the
// target's name, the kernel's boot id, the id of the saving process's pid namespace, its pid and
// 16 random hex digits. So a name tells whose file it is: another boot's (or host's), another pid
// namespace's (a container's) or a living process's is never taken for a leftover; and no one who
// may write in the folder can take the names a save will try beforehand.
constexpr std::string_view kTemporaryPrefix = ".varnex.";
constexpr std::string_view kTemporarySuffix = ".tmp";
// A temporary file whose bytes a save is writing into the file it replaces (InPlaceWrite) is that
// save's journal: its name ends ".<the file's inode>.redo" in place of ".tmp".
constexpr std::string_view kJournalSuffix = ".redo";
constexpr std::size_t kBootIdLength = 36;   // as the kernel writes it: 8-4-4-4-12 hex digits
constexpr std::string_view kUnknownBoot = "00000000-0000-0000-0000-000000000000";
constexpr std::size_t kRandomDigits = 16;
constexpr int kTemporaryAttempts = 100;

bool IsLowerHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

bool IsBootId(std::string_view text)
{
    if (text.size() != kBootIdLength)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !IsLowerHexDigit(text[i]))
            return false;
    }
    return true;
}

// The random part of a temporary name: 16 hex digits.
std::string RandomPart()
{
    std::uint64_t value = FileEnv::Current().TemporaryNumber();
    std::string digits(kRandomDigits, '0');
    for (std::size_t i = kRandomDigits; i-- > 0; value >>= 4)
        digits[i] = "0123456789abcdef"[value & 0xf];
    return digits;
}

// Who made a temporary file, and for a journal, the inode of the file it is written into.
struct Maker {
    std::string boot;
    std::uint64_t pidNamespace = 0;
    std::uint64_t pid = 0;
    std::optional<std::uint64_t> journalOf;
};

// This process's boot and pid namespace (its pid is not kept: a fork has its own). They stay empty
// and 0 where the system does not tell them, and then no file is ever taken for a leftover.
const Maker& Self()
{
    static const Maker self = [] {
        Maker maker;
        std::ifstream in("/proc/sys/kernel/random/boot_id");
        std::string boot;
        if (std::getline(in, boot) && IsBootId(boot))
            maker.boot = boot;
        struct stat st {};
        if (::stat("/proc/self/ns/pid", &st) == 0)
            maker.pidNamespace = st.st_ino;
        return maker;
    }();
    return self;
}

bool KnowsItself(const Maker& self) { return !self.boot.empty() && self.pidNamespace != 0; }

// A name for a temporary file beside the file of that name.
fs::path TemporaryName(const fs::path& name)
{
    const Maker& self = Self();
    const std::string_view boot = self.boot.empty() ? kUnknownBoot : std::string_view(self.boot);
    return std::string(kTemporaryPrefix) + name.native().substr(0, 100) +   // the whole stays short
           "." + std::string(boot) + "." + std::to_string(self.pidNamespace) + "." + std::to_string(::getpid()) +
           "-" + RandomPart() + std::string(kTemporarySuffix);
}

// The name of the journal that the temporary file of that name becomes for the file of inode.
fs::path JournalName(const fs::path& temporary, std::uint64_t inode)
{
    std::string name = temporary.native();
    name.resize(name.size() - kTemporarySuffix.size());
    return name + "." + std::to_string(inode) + std::string(kJournalSuffix);
}

// Cuts "-<random part>" from the end of text: 1 to 16 lowercase hex digits (so names of earlier
// versions, which counted in decimal, are of the form too); false when text does not end so.
bool TakeRandomPart(std::string_view& text)
{
    const std::size_t at = text.rfind('-');
    if (at == std::string_view::npos)
        return false;
    const std::string_view digits = text.substr(at + 1);
    if (digits.empty() || digits.size() > kRandomDigits || !std::all_of(digits.begin(), digits.end(), IsLowerHexDigit))
        return false;
    text = text.substr(0, at);
    return true;
}

// The decimal number after the last separator of text, which is cut before that separator.
std::optional<std::uint64_t> TakeNumber(std::string_view& text, char separator)
{
    const std::size_t at = text.rfind(separator);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string_view digits = text.substr(at + 1);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    text = text.substr(0, at);
    return value;
}

// Who made a temporary file or journal, from its name; nothing for a name not of exactly that form.
std::optional<Maker> MakerOfTemporary(std::string_view name)
{
    if (!name.starts_with(kTemporaryPrefix))
        return std::nullopt;
    std::optional<std::uint64_t> journalOf;
    if (name.ends_with(kJournalSuffix)) {
        name.remove_suffix(kJournalSuffix.size());
        journalOf = TakeNumber(name, '.');
        if (!journalOf)
            return std::nullopt;
    } else if (name.ends_with(kTemporarySuffix)) {
        name.remove_suffix(kTemporarySuffix.size());
    } else {
        return std::nullopt;
    }
    name.remove_prefix(kTemporaryPrefix.size());
    const std::optional<std::uint64_t> pid = TakeRandomPart(name) ? TakeNumber(name, '.') : std::nullopt;
    const std::optional<std::uint64_t> pidNamespace = pid ? TakeNumber(name, '.') : std::nullopt;
    if (!pidNamespace || *pid == 0 || *pid > std::uint64_t(std::numeric_limits<pid_t>::max()) ||
        name.size() < kBootIdLength + 2)   // ".<boot>" after a name of at least one byte
        return std::nullopt;
    const std::string_view boot = name.substr(name.size() - kBootIdLength);
    if (!IsBootId(boot) || name[name.size() - kBootIdLength - 1] != '.')
        return std::nullopt;
    return Maker{std::string(boot), *pidNamespace, *pid, journalOf};
}

// Whether a temporary file is a leftover of this program's: made on this boot, in this pid
// namespace, by a process that no longer runs; a journal also when made on another boot (a crash
// of the machine stopped its write; should another machine's save be writing it still over a
// network file system, finishing it writes the same bytes).
bool IsLeftover(const Maker& maker)
{
    const Maker& self = Self();
    if (!KnowsItself(self))
        return false;
    if (maker.journalOf && maker.boot != self.boot)
        return true;
    return maker.boot == self.boot && maker.pidNamespace == self.pidNamespace && HasEnded(pid_t(maker.pid));
}

// A path that reaches the folder open at folder, whatever its name now.
fs::path PathThrough(const Descriptor& folder)
{
    return fs::path("/proc/self/fd") / std::to_string(folder.get());
}

// Whether the folder open at folder, as it is once every link on its way is followed, lies in a
// drive's folder: a folder a link leads to outside the drives is not the program's to sweep.
bool IsInADrive(const Descriptor& folder)
{
    const fs::path real = PathOfOpen(folder.get());
    if (real.empty())
        return false;
    std::error_code ec;
    const DriveMap& drives = DriveMap::Instance();
    for (const char letter : drives.Drives()) {
        const fs::path root = fs::canonical(drives.Root(letter).value_or(fs::path()), ec);
        if (ec)
            continue;
        const fs::path inside = real.lexically_relative(root);
        if (!inside.empty() && *inside.begin() != "..")
            return true;
    }
    return false;
}

// Removes the leftovers of this program's in the folder open at folder when it lies in a drive:
// regular files of this user's with no other name, whose names say that a process of this boot and
// pid namespace that no longer runs made them. A journal among them first finishes the write in place it was made
// for (InPlaceWrite::Redo). Answers what was done with each journal, for the user.
std::vector<std::string> Sweep(const Descriptor& folder)
{
    std::vector<std::string> journals;
    std::vector<std::string> names;
    if (!KnowsItself(Self()) || !IsInADrive(folder) || ListNames(folder.get(), names) != 0)
        return journals;
    for (const std::string& name : names) {
        const std::optional<Maker> maker = MakerOfTemporary(name);
        struct stat st {};
        // A save's temporary file or journal has that one name: a file of this user's that another
        // user linked under such a name is none of them.
        if (!maker || !IsLeftover(*maker) || ::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1)
            continue;
        if (maker->journalOf)
            journals.push_back(InPlaceWrite::Redo(folder.get(), name, *maker->journalOf));
        else
            ::unlinkat(folder.get(), name.c_str(), 0);
    }
    std::erase(journals, std::string());
    return journals;
}

// Sweeps the folder open at open (Sweep) the first time this process saves into folder: a
// leftover's process has ended before this one saves there, and reading the folder at every save
// would make a save cost more the more the folder holds. Nothing when it was swept before; else
// what was done with journals.
std::optional<std::vector<std::string>> SweepOnce(const fs::path& folder, const Descriptor& open) noexcept
{
    static std::mutex lock;
    static std::unordered_set<std::string> swept;
    try {
        {
            const std::lock_guard<std::mutex> guard(lock);
            if (!swept.insert(folder.native()).second)
                return std::nullopt;
        }
        return Sweep(open);
    } catch (...) {
        return std::vector<std::string>();   // no memory to note or read the folder: what is there stays
    }
}

} // namespace

AtomicFile::AtomicFile(std::string_view winPath)
    : AtomicFile(std::string(winPath), DriveMap::Instance().ToNative(winPath), true)
{
}

AtomicFile AtomicFile::AtNativePath(const fs::path& native)
{
    return AtomicFile(native.string(), native, false);
}

AtomicFile::AtomicFile(std::string path, const fs::path& target, bool sweep) : path_(std::move(path)), sweep_(sweep)
{
    // The file a save replaces: the target, or when the target is a link, the file at the end of
    // its chain of links, so that the save updates the file the link names and the link stays.
    WritePlace place = WalkToWrite(target, path_);
    if (place.throughLink && !place.status)
        throw FileException(FileException::linkNowhere, path_, ENOENT, NameForUser(place.native));
    target_ = std::move(place.native);
    folder_ = std::move(place.folder);
    // Before a file is replaced here, a write in place that a stopped save left is finished; what
    // stands at the target is read again after such a sweep, which may have written it.
    std::optional<struct stat> status = place.status;
    if (const std::optional<std::vector<std::string>> journals =
            sweep_ ? SweepOnce(target_.parent_path(), *folder_) : std::nullopt) {
        mended_ = *journals;
        struct stat st {};
        status.reset();
        if (::fstatat(folder_->get(), target_.filename().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            status = st;
    }
    if (status)
        filesync::RefuseToReplace(folder_->get(), target_.filename(), path_, *status);
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        temporary_ = TemporaryName(target_.filename());
        if (file_.CreateNew(folder_->get(), temporary_, path_))
            break;
    }
    if (!file_.IsOpen())
        throw FileException(FileException::temporaryNotMade, path_, EEXIST,
                            place.throughLink ? NameForUser(target_) : std::string());
    // A replacement that cannot be given the replaced file's owner and group (a save by a user other
    // than the owner) would take the file from its owner: the commit writes into the file instead,
    // which keeps all it has. The temporary file then is the journal, for this user alone. The
    // replaced file's status is the one its checks above passed.
    if (!status)
        return;
    if (::fchown(file_.fd_, status->st_uid, status->st_gid) == 0) {
        unkept_ = fileattributes::TakeModeAndAttributes(file_.fd_, PathThrough(*folder_) / target_.filename(), *status);
    } else {
        inPlaceOf_ = FileIdentity::Of(*status);
        ::fchmod(file_.fd_, 0600);
    }
}

AtomicFile::~AtomicFile()
{
    if (!committed_)
        RemoveTemporary();
}

std::size_t AtomicFile::Read(void*, std::size_t)
{
    throw FileException(FileException::accessDenied, path_, EBADF);
}

void AtomicFile::Write(const void* buffer, std::size_t count)
{
    try {
        const std::uint64_t limit = FileEnv::Current().RoomForWrites();
        if (count > limit - std::min(limit, written_)) {
            file_.Write(buffer, std::size_t(limit - std::min(limit, written_)));
            throw FileException(FileException::diskFull, path_, ENOSPC);
        }
        file_.Write(buffer, count);
        written_ += count;
    } catch (...) {
        failed_ = true;
        throw;
    }
}

void AtomicFile::Finish(bool sync)
{
    if (committed_ || failed_)
        throw FileException(FileException::genericException, path_);
    if (sync)
        file_.Flush();
    else
        filesync::StartWriteback(file_.fd_);
}

void AtomicFile::CloseWritten()
{
    identity_ = file_.Identity();
    file_.Close();
}

void AtomicFile::Commit()
{
    Place(true);
}

bool AtomicFile::CommitNew()
{
    return Place(false);
}

bool AtomicFile::Place(bool replace)
{
    if (CommitGroup* group = CommitGroup::Current())
        return PlaceInGroup(*group, replace);
    if (committed_)
        throw FileException(FileException::genericException, path_);
    try {
        Finish(true);
        if (replace)
            RefuseToReplace();
        FileEnv::Current().BeforeWriting(folder_->get(), target_.filename());
        if (std::optional<InPlaceWrite> inPlace = InPlace(replace)) {
            file_.Close();   // the temporary becomes the journal; the write reads it by name
            identity_ = inPlace->Write();
            committed_ = true;
            filesync::SyncFolder(folder_->get(), path_);
            return true;
        }
        const int error = filesync::Move(folder_->get(), temporary_, target_.filename(), replace);
        if (error == EEXIST && !replace) {
            failed_ = true;
            RemoveTemporary();
            return false;
        }
        if (error != 0)
            throw FileException(FileException::FromErrno(error), path_, error);
        CloseWritten();   // after the rename, which changes the file's status time
    } catch (...) {
        failed_ = true;
        RemoveTemporary();
        throw;
    }
    committed_ = true;
    filesync::SyncFolder(folder_->get(), path_);
    return true;
}

bool AtomicFile::PlaceInGroup(CommitGroup& group, bool replace)
{
    if (committed_)
        throw FileException(FileException::genericException, path_);
    fs::path target = target_;
    try {
        Finish(false);
        CloseWritten();
        struct stat st {};
        if (replace) {
            RefuseToReplace();
            target = group.PendingTarget(target_);
        } else if (::fstatat(folder_->get(), target_.filename().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ||
                   group.IsPending(target_)) {
            failed_ = true;
            RemoveTemporary();
            return false;
        }
    } catch (...) {
        failed_ = true;
        RemoveTemporary();
        throw;
    }
    committed_ = true;
    std::optional<InPlaceWrite> inPlace = InPlace(replace);
    if (inPlace)
        identity_.reset();
    group.Add({folder_, temporary_, target, path_, replace, replaceOnly_, std::move(inPlace)});
    return true;
}

std::optional<InPlaceWrite> AtomicFile::InPlace(bool replace) const
{
    if (!replace || !inPlaceOf_)
        return std::nullopt;
    return InPlaceWrite(folder_, temporary_, JournalName(temporary_, inPlaceOf_->inode),
                        target_.filename(), *inPlaceOf_, path_);
}

void AtomicFile::RefuseToReplace() const
{
    filesync::RefuseToReplace(folder_->get(), target_.filename(), path_, replaceOnly_ ? &*replaceOnly_ : nullptr);
}

void AtomicFile::RemoveTemporary() noexcept
{
    file_ = File();
    ::unlinkat(folder_->get(), temporary_.c_str(), 0);
}

bool AtomicFile::IsTemporaryName(std::string_view name)
{
    return MakerOfTemporary(name).has_value();
}

bool AtomicFile::IsLeftoverJournalOf(std::string_view name, std::uint64_t inode)
{
    const std::optional<Maker> maker = MakerOfTemporary(name);
    return maker && maker->journalOf == inode && IsLeftover(*maker);
}

std::vector<std::string> AtomicFile::RemoveLeftovers(const fs::path& folder, const Descriptor& open) noexcept
{
    return SweepOnce(folder, open).value_or(std::vector<std::string>());
}

} // namespace fw
