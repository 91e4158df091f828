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
        linkLoop,      // a chain of symbolic links that loops or is longer than the system follows
        linkNowhere,   // a symbolic link whose chain ends at nothing
        changedMeanwhile   // a save's target is no longer the file the save may replace
    };

    // what() is Message(cause, fileName, linkTarget). The default is cause none, for
    // out-parameters. linkTarget: where a link that leads nowhere leads (as the program names
    // files where the drive map can), for linkNowhere.
    FileException() : FileException(none, {}) {}
    FileException(Cause cause, std::string fileName, int osError = 0, std::string linkTarget = {});

    Cause cause() const { return cause_; }
    const std::string& fileName() const { return fileName_; }
    const std::string& linkTarget() const { return linkTarget_; }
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
    // "Link Loops Or Is Too Long", "Link Leads Nowhere", "Changed By Another Program" for the
    // causes so named, "Unknown Error" for every other cause (badPath among them: a bad path is
    // normally mended by making the folders and trying again, so it reaches the user only when
    // that fails too, as an unknown error).
    static std::string_view CauseText(Cause cause);

    // "ERROR: %1 -- On File %2" with the cause text and the file name, followed by " -> " and the
    // link's target when there is one.
    static std::string Message(Cause cause, std::string_view fileName, std::string_view linkTarget = {});

private:
    Cause cause_;
    std::string fileName_;
    int osError_;
    std::string linkTarget_;
};

} // namespace fw
