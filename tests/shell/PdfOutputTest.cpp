// A report printed to a PDF file is saved as every file of the program is: the earlier file is
// replaced by a rename once the new one is whole (keeping its owner and mode), a link of another
// user's at the name or among the folders is refused and named, and a failed write anywhere on the
// way leaves the earlier file byte for byte and tells the user, naming the file.

#include "shell/PrintManager.h"
#include "shell/ui/QtPrinting.h"
#include "tests/fw/OtherUserLinks.h"
#include "tests/fw/QtApp.h"
#include "tests/fw/TempDrives.h"
#include "tests/fw/TestFileEnv.h"
#include "tests/support/ScopedEnv.h"

#include "fw/core/MessageService.h"

#include <QPrinter>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class PdfOutputTest : public testing::Test {
protected:
    PdfOutputTest() : messages(fw::ScriptedMessageService::WhenUnscripted::AnswerDefault) { test::QtApp(); }

    // Prints a report of one line, titled title, to file as the program's own PDF output does.
    void Print(const fs::path& file, const std::string& title = "Parts [Standard: A]")
    {
        printers.SetPdfOutput(QString::fromStdString(file.string()));
        CPrintManager report(printers);
        report.SetTitle(title);
        ASSERT_TRUE(report.SetupPrinter());
        report.PrintLine("B12   W 12X26   20'");
        report.PrintLine(CPrintManager::kEndMark);
    }

    TempDrives drives;
    fw::ScriptedMessages messages;
    QtPrinterChooser printers;
};

// The earlier file is replaced, not written over: a hard link to it keeps the earlier bytes; the
// new file has the earlier one's mode (and owner, where the test may give it another), and the
// printer still names the chosen file.
TEST_F(PdfOutputTest, APdfReplacesTheEarlierFileAsASaveDoes)
{
    const fs::path folder = drives.Root() / "out";
    const fs::path file = folder / "report.pdf";
    TempDrives::Put(file, "earlier");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), other_user::kUid, other_user::kGid), 0);
    }
    fs::create_hard_link(file, folder / "kept");

    Print(file);
    EXPECT_TRUE(messages->Shown().empty()) << messages->Shown().front().text;
    EXPECT_EQ(TempDrives::Get(file).rfind("%PDF-", 0), 0u);
    EXPECT_TRUE(TempDrives::Get(folder / "kept") == "earlier") << "the earlier file was written over";
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(status.st_uid, other_user::kUid);
    }
    EXPECT_EQ(TempDrives::Names(folder), (std::vector<std::string>{"kept", "report.pdf"}));
    EXPECT_EQ(printers.Printer().outputFileName().toStdString(), file.string());
}

// A link of another user's (uid 1000) at the file's name or in a folder's place is never printed
// through: the print is refused naming the link and its owner, and the file behind it is untouched.
TEST_F(PdfOutputTest, APdfIsNeverWrittenThroughALinkOfAnotherUser)
{
    if (const std::string why = other_user::Unavailable(); !why.empty())
        GTEST_SKIP() << why;
    const fs::path outside = drives.Root() / "outside";
    TempDrives::Put(outside / "report.pdf", "victim");
    fs::create_directories(drives.Root() / "out");
    other_user::MakeLink(outside / "report.pdf", drives.Root() / "out" / "named.pdf");
    other_user::MakeLink(outside, drives.Root() / "shared");
    const struct {
        fs::path file;
        fs::path link;
    } cases[] = {
        {drives.Root() / "out" / "named.pdf", drives.Root() / "out" / "named.pdf"},
        {drives.Root() / "shared" / "report.pdf", drives.Root() / "shared"},
    };
    for (const auto& c : cases) {
        Print(c.file);
        ASSERT_FALSE(messages->Shown().empty()) << c.file;
        EXPECT_EQ(messages->Shown().back().text, "The report cannot be printed: ERROR: " + c.link.string() +
                                                     " is a link of another user (" + other_user::Name() +
                                                     ") -- On File " + c.file.string());
    }
    EXPECT_EQ(messages->Shown().size(), std::size(cases));
    EXPECT_EQ(TempDrives::Get(outside / "report.pdf"), "victim");
    EXPECT_EQ(TempDrives::Names(outside), std::vector<std::string>{"report.pdf"});
}

// Sets the largest size a file of this process may grow to, writes past it failing (no signal),
// and puts the limit and the signal's handling back at its end.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        const rlimit limit{bytes, before_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*handler_)(int);
};

// A write that fails, of the saved file (its disk full) or of the PDF the printer writes first (cut
// short), leaves the earlier PDF byte for byte and no temporary file beside it, and the user is told
// why, with the file named.
TEST_F(PdfOutputTest, AFailedWriteLeavesTheEarlierPdfAsItWas)
{
    const fs::path folder = drives.Root() / "out";
    const fs::path file = folder / "report.pdf";
    fs::create_directories(folder);
    Print(file, "Earlier");
    const std::string earlier = TempDrives::Get(file);
    ASSERT_EQ(earlier.rfind("%PDF-", 0), 0u);
    const struct {
        const char* what;
        std::function<void()> print;
        std::string told;
    } cases[] = {
        {"the saved file's disk full",
         [&] {
             TestFileEnv full;
             full.room = 100;
             Print(file);
         },
         "The report cannot be printed: ERROR: Disk Full -- On File " + file.string()},
        {"the printer's own file cut short",
         [&] {
             const FileSizeLimit limit(1000);
             Print(file);
         },
         " holds no complete PDF, so " + file.string() + " was left as it was."},
    };
    for (const auto& c : cases) {
        const std::size_t before = messages->Shown().size();
        c.print();
        ASSERT_EQ(messages->Shown().size(), before + 1) << c.what;
        EXPECT_NE(messages->Shown().back().text.find(c.told), std::string::npos) << messages->Shown().back().text;
        EXPECT_TRUE(TempDrives::Get(file) == earlier) << "the earlier file was changed: " << c.what;
        EXPECT_EQ(TempDrives::Names(folder), std::vector<std::string>{"report.pdf"}) << c.what;
    }
}

// Where no temporary folder can be made (the folder for them is a file) the print does not start,
// and the user is told where it was sought; the earlier file stays.
TEST_F(PdfOutputTest, APrintWithNoRoomForItsTemporaryFileIsRefused)
{
    const fs::path file = drives.Root() / "report.pdf";
    TempDrives::Put(file, "earlier");
    const fs::path notAFolder = drives.Root() / "temporaries";
    TempDrives::Put(notAFolder, "a file");
    printers.SetPdfOutput(QString::fromStdString(file.string()));
    CPrintManager report(printers);
    {
        const ScopedEnv temporaries("TMPDIR", notAFolder.c_str());
        EXPECT_FALSE(report.SetupPrinter());
    }
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown()[0].text, "The report cannot be printed: no temporary file for " + file.string() +
                                             " could be written in " + notAFolder.string() + ".");
    EXPECT_EQ(TempDrives::Get(file), "earlier");
}

} // namespace
