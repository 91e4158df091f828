/*
 * Tests FileException. FromErrno folds errno values into causes, CauseText gives each cause's
 * display text, and an exception carries its cause, file name, errno, link target or owner. what()
 * is formatted as "ERROR: <text> -- On File <name>", with " -> <target>" added for a link that
 * leads nowhere.
 */
#include "fw/core/FileException.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using Cause = fw::FileException::Cause;

// Several errno values share a cause; for example, EEXIST and ENOTEMPTY count as accessDenied.
// EXDEV, EINTR, negative values and unknown numbers fall to genericException, and 0 alone gives
// none.
TEST(FileException, MapsErrnoToCauses)
{
    struct Case { int error; Cause cause; };
    const Case cases[] = {
        {0, Cause::none},
        {ENOENT, Cause::fileNotFound},
        {ENOTDIR, Cause::badPath}, {ELOOP, Cause::linkLoop},
        {EMFILE, Cause::tooManyOpenFiles}, {ENFILE, Cause::tooManyOpenFiles},
        {EACCES, Cause::accessDenied}, {EPERM, Cause::accessDenied}, {EROFS, Cause::accessDenied},
        {EEXIST, Cause::accessDenied}, {ENOTEMPTY, Cause::accessDenied},
        {EISDIR, Cause::invalidFile}, {EINVAL, Cause::invalidFile}, {ENAMETOOLONG, Cause::invalidFile},
        {EBADF, Cause::invalidFile},
        {EMLINK, Cause::directoryFull},
        {ESPIPE, Cause::badSeek},
        {EIO, Cause::hardIO}, {ENXIO, Cause::hardIO}, {ENODEV, Cause::hardIO},
        {EWOULDBLOCK, Cause::sharingViolation}, {EBUSY, Cause::sharingViolation}, {ETXTBSY, Cause::sharingViolation},
        {ENOLCK, Cause::lockViolation}, {EDEADLK, Cause::lockViolation},
        {ENOSPC, Cause::diskFull}, {EDQUOT, Cause::diskFull}, {EFBIG, Cause::diskFull},
        {EXDEV, Cause::genericException}, {EINTR, Cause::genericException}, {-1, Cause::genericException},
        {123456, Cause::genericException},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::FileException::FromErrno(c.error), c.cause) << "errno " << c.error;
}

// The twenty causes listed share fourteen texts. badPath, badSeek, lockViolation, endOfFile,
// removeCurrentDir and genericException all show the same "Unknown Error" as none.
TEST(FileException, ShowsOneOfFourteenTextsForEveryCause)
{
    struct Case { Cause cause; const char* text; };
    const Case cases[] = {
        {Cause::none, "Unknown Error"},
        {Cause::genericException, "Unknown Error"},
        {Cause::fileNotFound, "File Not Found"},
        {Cause::badPath, "Unknown Error"},
        {Cause::tooManyOpenFiles, "Too Many Open Files"},
        {Cause::accessDenied, "Access Denied"},
        {Cause::invalidFile, "Invalid File"},
        {Cause::removeCurrentDir, "Unknown Error"},
        {Cause::directoryFull, "Directory Full"},
        {Cause::badSeek, "Unknown Error"},
        {Cause::hardIO, "Hardware IO Problem"},
        {Cause::sharingViolation, "Sharing Violation"},
        {Cause::lockViolation, "Unknown Error"},
        {Cause::diskFull, "Disk Full"},
        {Cause::endOfFile, "Unknown Error"},
        {Cause::linkLoop, "Link Loops Or Is Too Long"},
        {Cause::linkNowhere, "Link Leads Nowhere"},
        {Cause::linkOfOtherUser, "Link Of Another User"},
        {Cause::temporaryNotMade, "Temporary File Not Made"},
        {Cause::changedMeanwhile, "Changed By Another Program"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::FileException::CauseText(c.cause), c.text) << c.cause;
}

// what() is built when the exception is made. Message builds the same text with no exception.
TEST(FileException, CarriesCauseFileAndErrnoAndTheFormattedMessage)
{
    const fw::FileException e(Cause::sharingViolation, "C:\\Kestrom\\PART\\SHOP.REC", EWOULDBLOCK);
    EXPECT_EQ(e.cause(), Cause::sharingViolation);
    EXPECT_EQ(e.fileName(), "C:\\Kestrom\\PART\\SHOP.REC");
    EXPECT_EQ(e.osError(), EWOULDBLOCK);
    EXPECT_STREQ(e.what(), "ERROR: Sharing Violation -- On File C:\\Kestrom\\PART\\SHOP.REC");
    // "%1" comes out literally, so a file name is never read as a format.
    EXPECT_EQ(fw::FileException::Message(Cause::diskFull, "D:\\x %1"), "ERROR: Disk Full -- On File D:\\x %1");
    const fw::FileException nowhere(Cause::linkNowhere, "C:\\J1\\B1.prt", ENOENT, "C:\\Shared\\B1.prt");
    EXPECT_EQ(nowhere.linkTarget(), "C:\\Shared\\B1.prt");
    EXPECT_STREQ(nowhere.what(), "ERROR: Link Leads Nowhere -- On File C:\\J1\\B1.prt -> C:\\Shared\\B1.prt");
    // MessageOn puts another file name in the message and keeps the cause text and the link
    // target.
    EXPECT_EQ(nowhere.MessageOn("C:\\J2\\B1.prt"),
              "ERROR: Link Leads Nowhere -- On File C:\\J2\\B1.prt -> C:\\Shared\\B1.prt");

    // A link of another user's names the link and its owner in the cause, for any file it is on.
    const auto other = fw::FileException::LinkOfOtherUser("C:\\J1\\B1.prt", "C:\\Shared\\B1.prt", "cloudsdk");
    EXPECT_EQ(other.cause(), Cause::linkOfOtherUser);
    EXPECT_EQ(other.link(), "C:\\Shared\\B1.prt");
    EXPECT_EQ(other.linkOwner(), "cloudsdk");
    EXPECT_STREQ(other.what(),
                 "ERROR: C:\\Shared\\B1.prt is a link of another user (cloudsdk) -- On File C:\\J1\\B1.prt");
    EXPECT_EQ(other.MessageOn("C:\\J1\\b1.PRT"),
              "ERROR: C:\\Shared\\B1.prt is a link of another user (cloudsdk) -- On File C:\\J1\\b1.PRT");

    // A default exception has cause none and errno 0, the form the listing read helper in
    // FileSystemTest passes to File::Open to be filled in.
    const fw::FileException none;
    EXPECT_EQ(none.cause(), Cause::none);
    EXPECT_EQ(none.osError(), 0);
}

} // namespace
