#pragma once
// Renaming a part file (the report window's and the navigator's Rename): the part is read, given
// the new mark and saved beside the old file; only when the new file reads back with that mark
// does the old one go to the trash, so a failed save never costs the part.

#include "fw/core/FileIdentity.h"

#include <optional>
#include <string>

namespace fw {
class DocManager;
}

// Moves files to the trash.
class FileTrash {
public:
    virtual ~FileTrash() = default;
    // Moves the file at path to the trash; with only, only while it is the file of that identity
    // (fw::MoveToTrash). Nothing when it was moved, else why not, naming the file.
    virtual std::optional<std::string> MoveToTrash(const std::string& path,
                                                   const std::optional<fw::FileIdentity>& only) = 0;
};

// The desktop's trash (fw::MoveToTrash).
class DesktopTrash : public FileTrash {
public:
    std::optional<std::string> MoveToTrash(const std::string& path,
                                           const std::optional<fw::FileIdentity>& only) override;
};

struct PartRenameResult {
    enum Status {
        unchanged,     // the same name: nothing done
        blank,         // no name entered: nothing done
        invalidName,   // not a mark (1 to 10 characters that can name a file)
        exists,        // a file of the new name is there: nothing done
        unreadable,    // the old part could not be read
        saveFailed,    // the new file could not be written or read back; the old one is kept
        oldKept,       // renamed, but the old file could not be moved to the trash (why: cause)
        renamed,
    };
    Status status = unchanged;
    std::string newPath;
    std::string cause = {};   // why the new file could not be written (saveFailed), when the save said;
                              // why the old file stays (oldKept)
};

// newName is trimmed of leading and trailing white space first. Without a trash the old file stays
// for the caller to remove (the navigator removes it itself once the new file stands); the trash
// takes only the file that was read, not another put in its place meanwhile. Once the new
// file stands, every part open among the documents whose own file was the old one takes the new one
// (CPartDoc::TakeRenamedFile): its windows show the new mark and its next save writes only there.
PartRenameResult RenamePartFile(const std::string& oldPath, const std::string& newName, FileTrash* trash,
                                fw::DocManager* documents = nullptr);
// Tells the user why a rename did nothing or left the old file (caption "Rename Part"); nothing
// for a rename that went through or was not asked for (same name, no name).
void ShowRenameOutcome(const PartRenameResult& result, const std::string& oldPath);
