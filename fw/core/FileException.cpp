#include "fw/core/FileException.h"

#include "fw/core/DriveMap.h"
#include "fw/core/StringTable.h"

#include <cerrno>
#include <utility>

namespace fw {

namespace {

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

FileException::FileException(Cause cause, std::string fileName, int osError, std::string linkTarget)
    : std::runtime_error(Message(cause, fileName, linkTarget)), cause_(cause), fileName_(std::move(fileName)),
      osError_(osError), linkTarget_(std::move(linkTarget))
{
}

bool FileException::IsOf(std::string_view winPath) const
{
    return DriveMap::CaseBlindName(fileName_) == DriveMap::CaseBlindName(winPath);
}

FileException::Cause FileException::FromErrno(int error)
{
    for (const ErrnoCause& entry : kErrnoCauses)
        if (entry.error == error)
            return entry.cause;
    return genericException;
}

std::string_view FileException::CauseText(Cause cause)
{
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
    case changedMeanwhile: return "Changed By Another Program";
    default: return "Unknown Error";
    }
}

std::string FileException::Message(Cause cause, std::string_view fileName, std::string_view linkTarget)
{
    std::string text = FormatString("ERROR: %1 -- On File %2", {CauseText(cause), fileName});
    if (!linkTarget.empty())
        text.append(" -> ").append(linkTarget);
    return text;
}

} // namespace fw
