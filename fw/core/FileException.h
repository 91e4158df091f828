#pragma once
// The file error of the platform layer: a cause the program's messages are chosen by, the file
// (Windows form, as the program names it) and the operating system's errno when there was one.

#include "fw/core/FwCoreExport.h"
#include <stdexcept>
#include <string>
#include <string_view>

namespace fw {

class FW_CORE_EXPORT FileException : public std::runtime_error {
public:
    enum Cause {
        none, genericException, fileNotFound, badPath, tooManyOpenFiles, accessDenied, invalidFile,
        removeCurrentDir, directoryFull, badSeek, hardIO, sharingViolation, lockViolation, diskFull,
        endOfFile,
        linkLoop,           // a chain of symbolic links that loops or is longer than the system follows
        linkNowhere,        // a symbolic link whose chain ends at nothing
        linkOfOtherUser,    // a symbolic link that neither this process's user nor root owns
        temporaryNotMade,   // every name a save tried for its temporary file beside the target was taken
        changedMeanwhile    // a save's target is no longer the file the save may replace
    };

    // what() is MessageOn(fileName). The default is cause none, for out-parameters. linkTarget:
    // where a link leads (as the program names files where the drive map can), for linkNowhere
    // and for a temporary file not made beside the file a link names.
    FileException() : FileException(none, {}) {}
    FileException(Cause cause, std::string fileName, int osError = 0, std::string linkTarget = {});
    // linkOfOtherUser: link (as the program names files) is a symbolic link of owner's (the user's
    // name, else the uid), which a save through fileName does not follow.
    static FileException LinkOfOtherUser(std::string fileName, std::string link, std::string owner);

    Cause cause() const { return cause_; }
    const std::string& fileName() const { return fileName_; }
    const std::string& linkTarget() const { return linkTarget_; }
    const std::string& link() const { return link_; }
    const std::string& linkOwner() const { return linkOwner_; }
    // Whether the failure is of the file winPath names (the drive map's case-blind name): how a
    // commit's failures are matched back to the documents or files that made them.
    bool IsOf(std::string_view winPath) const;
    int osError() const { return osError_; }

    // The cause of an errno value:
    //   ENOENT -> fileNotFound; ENOTDIR -> badPath (a folder of the path is missing or is not a
    //   folder); ELOOP -> linkLoop; EMFILE, ENFILE -> tooManyOpenFiles; EACCES, EPERM, EROFS, EEXIST,
    //   ENOTEMPTY -> accessDenied; EISDIR, EINVAL, ENAMETOOLONG, EBADF -> invalidFile;
    //   EMLINK -> directoryFull; ESPIPE -> badSeek; EIO, ENXIO, ENODEV -> hardIO;
    //   EWOULDBLOCK (a refused flock), EBUSY, ETXTBSY -> sharingViolation; ENOLCK, EDEADLK ->
    //   lockViolation; ENOSPC, EDQUOT, EFBIG -> diskFull; 0 -> none; anything else ->
    //   genericException.
    static Cause FromErrno(int error);

    // The text shown for a cause: "File Not Found", "Too Many Open Files", "Access Denied",
    // "Invalid File", "Directory Full", "Hardware IO Problem", "Sharing Violation", "Disk Full",
    // "Link Loops Or Is Too Long", "Link Leads Nowhere", "Link Of Another User", "Temporary File
    // Not Made", "Changed By Another Program" for the causes so named, "Unknown Error" for every
    // other cause (badPath among them: a bad path is normally mended by making the folders and
    // trying again, so it reaches the user only when that fails too, as an unknown error).
    static std::string_view CauseText(Cause cause);

    // "ERROR: %1 -- On File %2" with the cause text and the file name, followed by " -> " and the
    // link's target when there is one; for temporaryNotMade "ERROR: a temporary file could not be
    // made beside %1: every name tried is taken" with the same file name (and link's target).
    static std::string Message(Cause cause, std::string_view fileName, std::string_view linkTarget = {});
    // what() as it reads for another file name: the same cause, link and owner. A link of another
    // user reads "ERROR: <link> is a link of another user (<owner>) -- On File <file>".
    std::string MessageOn(std::string_view fileName) const;

private:
    FileException(Cause cause, std::string fileName, int osError, std::string linkTarget, std::string link,
                  std::string linkOwner);
    // The message of a cause on fileName, with a link's target, or a link and its owner.
    static std::string Text(Cause cause, std::string_view fileName, std::string_view linkTarget, std::string_view link,
                            std::string_view linkOwner);

    Cause cause_;
    std::string fileName_;
    int osError_;
    std::string linkTarget_;
    std::string link_;
    std::string linkOwner_;
};

} // namespace fw
