/*
 * Finds a name in a folder ignoring case and answers its spelling on disk. For folders on local
 * file systems it keeps a per-folder index, keyed by device and inode, of names grouped by their
 * folded Windows-1252 form. Each lookup first drains the inotify events that keep these indexes
 * current. At most kMaxFolders folders are indexed, and the least recently used is dropped first.
 * Where no index can be had (no inotify, another file system, or a folder replaced or unreadable
 * while indexing), each lookup lists the folder instead. One process-wide Indexes behind a mutex
 * holds all this and starts afresh after a fork.
 */
#include "fw/core/FolderIndex.h"

#include "fw/core/DriveMap.h"

#include "fw/core/Text1252.h"

#include <cerrno>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <unordered_map>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace fw {

namespace fs = std::filesystem;

namespace {

// The name as it is matched, or nothing for a name not writable in Windows-1252.
std::optional<std::string> Folded(const std::string& native)
{
    bool replaced = false;
    // Utf8ToCp1252 flags any character it had to replace; such a name gets no key, so it never
    // matches a name asked for.
    const std::string cp1252 = Utf8ToCp1252(native, &replaced);
    if (replaced)
        return std::nullopt;
    return DriveMap::FoldedName(cp1252);
}

std::optional<fs::path> ListAndFind(const fs::path& folder, std::string_view name)
{
    // The name asked is folded as given, without any conversion from UTF-8.
    const std::string key = DriveMap::FoldedName(name);
    std::optional<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        fs::path candidate = it->path().filename();
        // Among names with the same key the byte-smallest wins, as in the index's ordered set:
        // with "b12.PRT" and "B12.prt" present, "B12.prt" is answered because 'B' sorts before
        // 'b'. A listing error ends the loop with what was found so far.
        if (Folded(candidate.native()) == key && (!found || candidate.native() < found->native()))
            found = std::move(candidate);
    }
    return found;
}

// File systems where every change to a folder passes through this machine's kernel, so that
// notification sees it.
bool NotifiesEveryChange(const fs::path& folder)
{
    struct statfs fsInfo {};
    // A failed statfs, or any type not listed here (network file systems among them), gets no
    // index, so lookups there always list the folder.
    if (::statfs(folder.c_str(), &fsInfo) != 0)
        return false;
    switch (static_cast<unsigned long>(fsInfo.f_type)) {
    case EXT4_SUPER_MAGIC:   // also ext2 and ext3
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

// Identifies a folder by device and inode, so a renamed folder keeps its index and another folder
// put at the same path does not inherit it.
struct FolderId {
    dev_t dev;
    ino_t ino;
    auto operator<=>(const FolderId&) const = default;
};

class Indexes {
public:
    // The outer optional is empty when no index can serve, telling the caller to list the folder
    // itself; the inner one is empty when the index holds no such name.
    std::optional<std::optional<fs::path>> Find(const fs::path& folder, const FolderId& id, std::string_view name)
    {
        std::lock_guard lock(mutex_);
        if (!Ready())
            return std::nullopt;
        // Pending events are applied before the lookup, so a change made before this call is seen;
        // if that drops this folder's index (on overflow or deletion), Build makes it again below.
        Drain();
        auto it = folders_.find(id);
        if (it == folders_.end() && !(it = Build(folder, id), it != folders_.end()))
            return std::nullopt;
        // Moves the folder to the front of the recency list, so eviction takes the one unused
        // longest.
        recent_.splice(recent_.begin(), recent_, it->second.recent);
        const auto names = it->second.names.find(DriveMap::FoldedName(name));
        if (names == it->second.names.end() || names->second.empty())
            return std::optional<fs::path>();
        return std::optional<fs::path>(*names->second.begin());
    }

private:
    struct Folder {
        int watch = -1;
        // Names by their upper-case Windows-1252 form, each set in byte order.
        std::unordered_map<std::string, std::set<std::string>> names;
        // Its node in recent_, kept so that splicing and erasing take constant time.
        std::list<FolderId>::iterator recent;

        void Add(const std::string& native)
        {
            if (const std::optional<std::string> key = Folded(native))
                names[*key].insert(native);
        }
        void Remove(const std::string& native)
        {
            const std::optional<std::string> key = Folded(native);
            auto it = key ? names.find(*key) : names.end();
            // A key is erased with its last spelling, so the index keeps no empty sets.
            if (it != names.end() && it->second.erase(native) && it->second.empty())
                names.erase(it);
        }
    };
    using Folders = std::map<FolderId, Folder>;

    bool Ready()
    {
        // A pid other than owner_ means this is a forked child holding its parent's queue, so
        // Forget gives it its own.
        if (owner_ != ::getpid())
            Forget();
        if (fd_ < 0 && !failed_) {
            fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            // Once inotify_init1 fails it is not retried (until a fork resets failed_), and every
            // lookup falls back to listing.
            failed_ = fd_ < 0;
        }
        return fd_ >= 0;
    }

    // A forked process shares its parent's notification queue: what it read from there the parent
    // would never see, and a watch it removed would go for the parent too. So it starts its own,
    // leaving the parent's watches alone.
    void Forget()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        failed_ = false;
        folders_.clear();
        byWatch_.clear();
        recent_.clear();
        owner_ = ::getpid();
    }

    Folders::iterator Build(const fs::path& folder, const FolderId& id)
    {
        if (!NotifiesEveryChange(folder))
            return folders_.end();
        // At the limit the least recently used folder goes first.
        if (folders_.size() >= FolderIndex::kMaxFolders)
            Drop(folders_.find(recent_.back()));
        // The watch is added before the id check and the listing, so any later change is queued
        // and applied by a later Drain; a repeated event does no harm because Add and Remove are
        // set operations.
        const int watch = ::inotify_add_watch(fd_, folder.c_str(),
                                              IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                                  IN_UNMOUNT | IN_ONLYDIR);
        struct stat st {};
        if (watch < 0)
            return folders_.end();
        // The watch must be on the folder that was asked about, not on one put in its place since.
        if (byWatch_.contains(watch) || ::stat(folder.c_str(), &st) != 0 || FolderId{st.st_dev, st.st_ino} != id) {
            // inotify_add_watch returns the descriptor already held for an inode it watches, so a
            // known descriptor means the path now leads to a folder indexed under another id; that
            // watch belongs to that index and stays.
            if (!byWatch_.contains(watch))
                ::inotify_rm_watch(fd_, watch);
            return folders_.end();
        }
        Folder index;
        index.watch = watch;
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            index.Add(it->path().filename().native());
        // A listing that failed partway would give an incomplete index, so none is kept and the
        // watch goes.
        if (ec) {
            ::inotify_rm_watch(fd_, watch);
            return folders_.end();
        }
        // folders_, recent_ and byWatch_ change together here and in Drop, so every known watch
        // maps to an indexed folder.
        recent_.push_front(id);
        index.recent = recent_.begin();
        byWatch_[watch] = id;
        return folders_.emplace(id, std::move(index)).first;
    }

    void Drop(Folders::iterator it)
    {
        if (it == folders_.end())
            return;
        ::inotify_rm_watch(fd_, it->second.watch);
        byWatch_.erase(it->second.watch);
        recent_.erase(it->second.recent);
        folders_.erase(it);
    }

    void DropAll()
    {
        while (!folders_.empty())
            Drop(folders_.begin());
    }

    // Applies every change told since the last lookup.
    void Drain()
    {
        // Aligned so that each event can be read in place.
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t length = ::read(fd_, buffer, sizeof buffer);
            // The queue is non-blocking, so an empty queue ends the loop with -1 instead of
            // waiting.
            if (length <= 0)
                return;
            for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Each event is followed by len bytes of its null-padded name, which this step
                // skips.
                at += ssize_t(sizeof(inotify_event) + event->len);
                Apply(*event);
            }
        }
    }

    void Apply(const inotify_event& event)
    {
        // An overflow means events were lost, so no index can be trusted and all are dropped;
        // later lookups rebuild what they need.
        if (event.mask & IN_Q_OVERFLOW) {
            DropAll();
            return;
        }
        const auto watched = byWatch_.find(event.wd);
        // Events for a watch already dropped, such as the IN_IGNORED that follows its removal, are
        // skipped here.
        if (watched == byWatch_.end())
            return;
        const Folders::iterator folder = folders_.find(watched->second);
        // The folder was deleted or unmounted, or its watch removed, so its index can no longer be
        // kept current.
        if (event.mask & (IN_IGNORED | IN_DELETE_SELF | IN_UNMOUNT)) {
            Drop(folder);
            return;
        }
        // Events about the watched folder itself carry no name.
        if (event.len == 0)
            return;
        const std::string name(event.name);
        if (event.mask & (IN_CREATE | IN_MOVED_TO))
            folder->second.Add(name);
        else if (event.mask & (IN_DELETE | IN_MOVED_FROM))
            folder->second.Remove(name);
    }

    // Guards every member; Find holds it for the whole lookup, including draining and building.
    std::mutex mutex_;
    pid_t owner_ = ::getpid();   // the process whose queue fd_ is
    int fd_ = -1;
    bool failed_ = false;
    Folders folders_;
    std::unordered_map<int, FolderId> byWatch_;
    std::list<FolderId> recent_;   // most recently used first
};

Indexes& TheIndexes()
{
    static Indexes indexes;
    return indexes;
}

} // namespace

std::optional<fs::path> FolderIndex::FindIgnoringCase(const fs::path& folder, std::string_view name)
{
    struct stat st {};
    // A path that is missing or is not a folder gets no answer, not even from a listing.
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    // The index is sought by the id read here, and Build checks that the path still leads to it.
    if (const std::optional<std::optional<fs::path>> found = TheIndexes().Find(folder, {st.st_dev, st.st_ino}, name))
        return *found;
    return ListAndFind(folder, name);
}

} // namespace fw
