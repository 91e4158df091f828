#pragma once
// Writes a save's new bytes into the replaced file itself, for a save whose replacement could not
// be given the file's owner and group (a save by a user other than the file's owner): so the file
// keeps its owner, group, mode, ACL, attributes, inode and hard links. The save's temporary file,
// written and synced, is the journal: it is renamed first to a name that tells which file (by
// inode) it is for and the folder synced; then the new bytes are written over the file's, the
// file is cut to their length and synced through the descriptor opened from the save's folder,
// and the journal is removed. A process stopped at any step leaves either the temporary file
// (the file untouched) or the journal, from which the next save, copy or start that sweeps the
// folder finishes the write (Redo): the file ends with its old bytes or its new ones, whole.

#include "fw/core/FileIdentity.h"
#include "fw/core/FwCoreExport.h"

#include <filesystem>
#include <memory>
#include <string>

namespace fw {

class Descriptor;

class FW_CORE_EXPORT InPlaceWrite {
public:
    // The write of temporary (a file in folder) into target there, which must still be the file of
    // identity replaced, with journal as the journal's name; path names the target in errors.
    InPlaceWrite(std::shared_ptr<const Descriptor> folder, std::filesystem::path temporary,
                 std::filesystem::path journal, std::filesystem::path target, const FileIdentity& replaced,
                 std::string path);

    // Writes in place once the temporary file is synced; answers the file's new identity. Throws
    // FileException on the path: changedMeanwhile when another file or no regular file is at the
    // target; the system's cause of what else fails. A failure before the file is touched leaves
    // it as it was and removes the journal; one after leaves the journal for the next run to
    // finish the write from. A complete write removes the journals that stopped saves left for the
    // file, whoever made them: finishing one of those later would put older bytes over the file.
    FileIdentity Write() const;

    // Finishes the write a stopped process left in journal, a file of folder, for the file of
    // inode there: its bytes written into that file, which is cut to their length and synced, and
    // the journal removed, with any earlier journal for that file. What was done, for the user: the
    // file mended, or why not (no file of that inode in the folder: the journal is removed; the
    // file could not be written: the journal stays for a later run); nothing when the folder holds
    // a later journal for the file, which is finished instead.
    static std::string Redo(int folder, const std::filesystem::path& journal, std::uint64_t inode);

private:
    std::shared_ptr<const Descriptor> folder_;
    std::filesystem::path temporary_;
    std::filesystem::path journal_;
    std::filesystem::path target_;
    FileIdentity replaced_;
    std::string path_;
};

} // namespace fw
