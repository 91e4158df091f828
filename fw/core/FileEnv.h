#pragma once
// The file environment of the writes: the points at which a save, a copy, a group commit, a record
// file's open and the making of folders hand control to it, and what they ask of the disk beyond
// the system's calls. The program's environment does nothing at those points and answers as the
// system is; a test puts its own in place (FileEnv::Use) to change the file system there, as
// another process or user could at any moment, or to answer as a failing disk would.

#include "fw/core/FwCoreExport.h"

#include <cstdint>
#include <filesystem>

namespace fw {

class FW_CORE_EXPORT FileEnv {
public:
    FileEnv() = default;
    FileEnv(const FileEnv&) = delete;
    FileEnv& operator=(const FileEnv&) = delete;
    virtual ~FileEnv() = default;

    // Before the walk to a write's target looks at name in the folder open at folder, and before a
    // removal of a folder with what it holds (RemoveTree) opens name there.
    virtual void BeforeName(int folder, const std::filesystem::path& name);
    // Before a write takes name in the folder open at folder, which its walk reached: a save's
    // rename of its written temporary file to name (alone or in a group's commit), a record
    // file's open, a removal's move of a file away from name (BusServiceFile::Remove), a move of
    // name to the trash.
    virtual void BeforeWriting(int folder, const std::filesystem::path& name);
    // After a group's commit has renamed a file into place.
    virtual void AfterPlacing();

    // How many bytes a save's temporary file takes before the disk is full (every one here).
    virtual std::uint64_t RoomForWrites();
    // The number a temporary file's name holds as its random part: a random one here.
    virtual std::uint64_t TemporaryNumber();
    // The step of a group's commit at which the disk fails, for every file (nothing after that
    // step is done), asked once a commit: none here.
    enum class CommitStep { none, sync, rename, syncFolder };
    virtual CommitStep FailingStep();

    // The steps of a write in place (InPlaceWrite): marking the written temporary file as the
    // journal, writing the new bytes over the file's, cutting the file to their length and syncing
    // it, removing the journal.
    enum class InPlaceStep { journal, write, cut, removeJournal };
    // Before each step of a write in place of name in the folder open at folder.
    virtual void BeforeInPlaceStep(int folder, const std::filesystem::path& name, InPlaceStep step);

    // The environment in use.
    static FileEnv& Current();

    // Puts env in use for the life of this object (the one in use before comes back after it).
    class FW_CORE_EXPORT Use {
    public:
        explicit Use(FileEnv& env);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        FileEnv* previous_;
    };
};

} // namespace fw
