/*
 * Maps errno values to causes and builds the messages of file errors. A constructor computes
 * what() once, from the cause, the file name and any link details, and keeps those details so that
 * MessageOn can rebuild the same text for another name. FromErrno searches a fixed table, and
 * CauseText and Message give the user-facing wording.
 */
#include "fw/core/FileException.h"

#include "fw/core/DriveMap.h"
#include "fw/core/StringTable.h"

#include <cerrno>
#include <utility>

namespace fw {

namespace {

// One row of the errno table: an errno value and the cause it maps to.
struct ErrnoCause {
    int error;
    FileException::Cause cause;
};

// EWOULDBLOCK equals EAGAIN on Linux; listing both keeps the table right wherever they differ.
const ErrnoCause kErrnoCauses[] = {
    {0, FileException::none},
    {ENOENT, FileException::fileNotFound},
    {ENOTDIR, FileException::badPath}, {ELOOP, FileException::linkLoop},
    {EMFILE, FileException::tooManyOpenFiles}, {ENFILE, FileException::tooManyOpenFiles},
    {EACCES, FileException::accessDenied}, {EPERM, FileException::accessDenied},
    {EROFS, FileException::accessDenied}, {EEXIST, FileException::accessDenied},
    {ENOTEMPTY, FileException::accessDenied},
    {EISDIR, FileException::invalidFile}, {EINVAL, FileException::invalidFile},
    {ENAMETOOLONG, FileException::invalidFile}, {EBADF, FileException::invalidFile},
    {EMLINK, FileException::directoryFull},
    {ESPIPE, FileException::badSeek},
    {EIO, FileException::hardIO}, {ENXIO, FileException::hardIO}, {ENODEV, FileException::hardIO},
    {EWOULDBLOCK, FileException::sharingViolation}, {EAGAIN, FileException::sharingViolation},
    {EBUSY, FileException::sharingViolation}, {ETXTBSY, FileException::sharingViolation},
    {ENOLCK, FileException::lockViolation}, {EDEADLK, FileException::lockViolation},
    {ENOSPC, FileException::diskFull}, {EDQUOT, FileException::diskFull}, {EFBIG, FileException::diskFull},
};

} // namespace

// The public form, which has no link and no owner: both are passed on empty.
FileException::FileException(Cause cause, std::string fileName, int osError, std::string linkTarget)
    : FileException(cause, std::move(fileName), osError, std::move(linkTarget), {}, {})
{
}

// The base class is built before any member, whatever the order of the list, so Text reads
// fileName and linkTarget before they are moved from.
FileException::FileException(Cause cause, std::string fileName, int osError, std::string linkTarget, std::string link,
                             std::string linkOwner)
    : std::runtime_error(Text(cause, fileName, linkTarget, link, linkOwner)), cause_(cause),
      fileName_(std::move(fileName)), osError_(osError), linkTarget_(std::move(linkTarget)), link_(std::move(link)),
      linkOwner_(std::move(linkOwner))
{
}

FileException FileException::LinkOfOtherUser(std::string fileName, std::string link, std::string owner)
{
    // EPERM is recorded as the system error, although the refusal is the program's own choice.
    return FileException(linkOfOtherUser, std::move(fileName), EPERM, {}, std::move(link), std::move(owner));
}

bool FileException::IsOf(std::string_view winPath) const
{
    // Both names go through the drive map's case-blind form, so names that differ only in letter
    // case match.
    return DriveMap::CaseBlindName(fileName_) == DriveMap::CaseBlindName(winPath);
}

FileException::Cause FileException::FromErrno(int error)
{
    // A linear search in which the first matching row wins. 0 finds the none row, and any value
    // not listed falls through to genericException.
    for (const ErrnoCause& entry : kErrnoCauses)
        if (entry.error == error)
            return entry.cause;
    return genericException;
}

std::string_view FileException::CauseText(Cause cause)
{
    // The default branch covers none, genericException, badPath, removeCurrentDir, badSeek,
    // lockViolation and endOfFile.
    switch (cause) {
    case fileNotFound: return "File Not Found";
    case tooManyOpenFiles: return "Too Many Open Files";
    case accessDenied: return "Access Denied";
    case invalidFile: return "Invalid File";
    case directoryFull: return "Directory Full";
    case hardIO: return "Hardware IO Problem";
    case sharingViolation: return "Sharing Violation";
    case diskFull: return "Disk Full";
    case linkLoop: return "Link Loops Or Is Too Long";
    case linkNowhere: return "Link Leads Nowhere";
    case linkOfOtherUser: return "Link Of Another User";
    case temporaryNotMade: return "Temporary File Not Made";
    case changedMeanwhile: return "Changed By Another Program";
    default: return "Unknown Error";
    }
}

std::string FileException::Message(Cause cause, std::string_view fileName, std::string_view linkTarget)
{
    std::string file(fileName);
    // A link target is appended to the name: "X:\doc" with target "/srv/doc" gives "X:\doc ->
    // /srv/doc".
    if (!linkTarget.empty())
        file.append(" -> ").append(linkTarget);
    // This cause gets its own sentence and no cause text.
    if (cause == temporaryNotMade)
        return FormatString("ERROR: a temporary file could not be made beside %1: every name tried is taken", {file});
    return FormatString("ERROR: %1 -- On File %2", {CauseText(cause), file});
}

std::string FileException::MessageOn(std::string_view fileName) const
{
    // The stored cause, link target, link and owner are reused, so only the file name changes.
    return Text(cause_, fileName, linkTarget_, link_, linkOwner_);
}

std::string FileException::Text(Cause cause, std::string_view fileName, std::string_view linkTarget,
                                std::string_view link, std::string_view linkOwner)
{
    // A link of another user names the link and its owner instead, and ignores linkTarget.
    if (cause == linkOfOtherUser)
        return FormatString("ERROR: %1 is a link of another user (%2) -- On File %3", {link, linkOwner, fileName});
    return Message(cause, fileName, linkTarget);
}

} // namespace fw
