#pragma once
// A new file's save that the file layer refuses, in one of two ways: its folder made read-only
// (which does not stop root: Blocks() is false then) or a link at its path that leads nowhere
// (which stops everyone). The folder's permissions come back, and the link goes, with the object.

#include <filesystem>
#include <string>

#include <unistd.h>

class BlockedTarget {
public:
    enum Kind { readOnlyFolder, linkNowhere };
    static constexpr Kind kKinds[] = {readOnlyFolder, linkNowhere};

    // target: the native path of the file the save will make.
    BlockedTarget(Kind kind, std::filesystem::path target) : kind_(kind), target_(std::move(target))
    {
        namespace fs = std::filesystem;
        if (kind_ == readOnlyFolder)
            fs::permissions(target_.parent_path(), fs::perms::owner_write | fs::perms::group_write |
                                                       fs::perms::others_write, fs::perm_options::remove);
        else
            fs::create_symlink(target_.parent_path() / "gone" / target_.filename(), target_);
    }
    ~BlockedTarget()
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        if (kind_ == readOnlyFolder)
            fs::permissions(target_.parent_path(), fs::perms::owner_write, fs::perm_options::add, ec);
        else
            fs::remove(target_, ec);
    }
    BlockedTarget(const BlockedTarget&) = delete;
    BlockedTarget& operator=(const BlockedTarget&) = delete;

    const char* Name() const { return kind_ == readOnlyFolder ? "read-only folder" : "link leading nowhere"; }
    // Whether the save is refused for this process.
    bool Blocks() const { return kind_ == linkNowhere || ::access(target_.parent_path().c_str(), W_OK) != 0; }
    // The error the save layer gives for the file (its path as the program names it).
    std::string Error(const std::string& winPath) const
    {
        return std::string(kind_ == readOnlyFolder ? "ERROR: Access Denied" : "ERROR: Link Leads Nowhere") +
               " -- On File " + winPath;
    }
    // What stands at the target: nothing, or the link as made.
    bool Untouched() const
    {
        namespace fs = std::filesystem;
        const fs::file_status status = fs::symlink_status(target_);
        return kind_ == readOnlyFolder ? !fs::exists(status) : fs::is_symlink(status) && !fs::exists(target_);
    }

private:
    Kind kind_;
    std::filesystem::path target_;
};
