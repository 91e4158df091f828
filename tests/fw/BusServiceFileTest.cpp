/*
 * Tests the writer of a D-Bus activation file for a service: a marker line, the "[D-BUS Service]"
 * group, the bus name and an Exec line that quotes the program and its arguments. Write and Remove
 * answer std::nullopt on success and a message otherwise. Both leave alone any file at that name
 * that is not the program's own: one without the marker, a link, a FIFO, or one swapped in between
 * the check and the act. The fixture gives each test an empty per-process folder that the first
 * Write must create, and the last test checks how the user's services folder comes from the
 * environment.
 */
#include "fw/core/BusServiceFile.h"
#include "tests/fw/TempDrives.h"
#include "tests/fw/TemporaryNames.h"
#include "tests/fw/TestFileEnv.h"
#include "tests/support/BoundedRun.h"
#include "tests/support/ScopedEnv.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using fw::BusServiceFile;

// A file at the service's name counts as the program's own only if it carries this line; the
// foreign texts below lack it and are refused.
constexpr const char* kMarker = "# Written by Varnex /Regserver; removed by Varnex /Unregserver.";

// The file is named after the first member, the bus name, plus ".service"; the last member holds
// the arguments put after the program on the Exec line.
BusServiceFile::Service Varnex() { return {"com.kestrom.Varnex", kMarker, {"/Automation"}}; }

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is closed at the end of the statement, so the file is complete before the
// next line reads or renames it.
void WriteAll(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

class ServiceFileFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps concurrently running test binaries apart; the services folder under
        // the root is not created here.
        root = fs::temp_directory_path() / ("varnex-service-" + std::to_string(::getpid()));
        // Clears what a run that ended early under the same pid may have left.
        fs::remove_all(root);
        folder = root / "dbus-1" / "services";
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    fs::path folder;
};

TEST_F(ServiceFileFixture, WritesTheActivationEntryAndRemovesOnlyItsOwnFile)
{
    // The folder does not exist yet, so this Write must create it; the space in the path makes the
    // quoting visible.
    const BusServiceFile file(folder, "/opt/var nex/bin/varnex", Varnex());
    EXPECT_EQ(file.FilePath(), folder / "com.kestrom.Varnex.service");
    ASSERT_EQ(file.Write(), std::nullopt);
    EXPECT_EQ(ReadAll(file.FilePath()),
              "# Written by Varnex /Regserver; removed by Varnex /Unregserver.\n"
              "[D-BUS Service]\n"
              "Name=com.kestrom.Varnex\n"
              "Exec='/opt/var nex/bin/varnex' /Automation\n");
    // Writing again updates the program's own file; nothing else is left in the folder.
    ASSERT_EQ(BusServiceFile(folder, "/usr/bin/varnex", Varnex()).Write(), std::nullopt);
    EXPECT_NE(ReadAll(file.FilePath()).find("Exec='/usr/bin/varnex' /Automation"), std::string::npos);
    // One entry: the rewrite left no temporary file beside the service file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    EXPECT_EQ(file.Remove(), std::nullopt);
    EXPECT_TRUE(fs::is_empty(folder)) << "the file is gone and nothing is left in its place";
    EXPECT_EQ(file.Remove(), std::nullopt) << "nothing to remove is no failure";
}

TEST_F(ServiceFileFixture, AnotherProgramsFileIsNeitherReplacedNorRemoved)
{
    fs::create_directories(folder);
    const BusServiceFile file(folder, "/usr/bin/varnex", Varnex());
    const std::string foreign = "[D-BUS Service]\nName=com.kestrom.Varnex\nExec=/usr/local/bin/other\n";
    WriteAll(file.FilePath(), foreign);
    const std::string path = file.FilePath().string();
    // The foreign text has the right name and group but no marker, so both acts refuse with the
    // same reason and its bytes stay as they were.
    EXPECT_EQ(file.Write(), "cannot write " + path + ": another program's file has that name");
    EXPECT_EQ(file.Remove(), "cannot remove " + path + ": another program's file has that name");
    EXPECT_EQ(ReadAll(file.FilePath()), foreign);
}

// Another program's file put in place of the program's own after the check read the marker, as
// the write walks to the file or just before the removal, is neither replaced nor removed; nothing
// is left beside it.
TEST_F(ServiceFileFixture, AnotherProgramsFilePutInPlaceAfterTheCheckIsNeitherReplacedNorRemoved)
{
    const BusServiceFile file(folder, "/usr/bin/varnex", Varnex());
    const std::string path = file.FilePath().string();
    const std::string foreign = "[D-BUS Service]\nName=com.kestrom.Varnex\nExec=/usr/local/bin/other\n";
    struct Case {
        const char* act;
        // Which TestFileEnv hook does the swap: beforeName during the write's walk to the file,
        // beforeWriting for the removal.
        TestFileEnv::Hook TestFileEnv::*swapAt;
        std::function<std::optional<std::string>()> run;
        std::string said;
    };
    const Case cases[] = {
        {"write", &TestFileEnv::beforeName, [&] { return file.Write(); },
         "cannot write " + path + ": Changed By Another Program"},
        {"remove", &TestFileEnv::beforeWriting, [&] { return file.Remove(); },
         "cannot remove " + path + ": another program's file has that name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.act);
        // Each case starts from a fresh folder holding the program's own file, so the marker check
        // passes and only the swap can stop the act.
        fs::remove_all(folder);
        ASSERT_EQ(file.Write(), std::nullopt);
        bool swapped = false;
        TestFileEnv env;
        env.*c.swapAt = [&](int, const fs::path& name) {
            // std::exchange returns the old flag and sets it, so only the first call for the
            // file's own name swaps; calls for folder names pass through.
            if (name != file.FilePath().filename() || std::exchange(swapped, true))
                return;
            // Written aside and renamed into place so the foreign file appears whole in one step.
            WriteAll(root / "foreign", foreign);
            fs::rename(root / "foreign", file.FilePath());
        };
        // The write notices the change and reports it; the removal reports the swapped-in file as
        // another program's.
        EXPECT_EQ(c.run(), c.said);
        EXPECT_TRUE(swapped);
        EXPECT_EQ(ReadAll(file.FilePath()), foreign);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
}

// A link at the file's name is none the program wrote, even to a file of its own: neither it nor
// the file it leads to is replaced or removed.
TEST_F(ServiceFileFixture, ALinkAtTheFilesNameIsNeitherFollowedNorRemoved)
{
    const BusServiceFile file(folder, "/usr/bin/varnex", Varnex());
    fs::create_directories(folder);
    // The link leads to a file with exactly the text the program would write, marker included, so
    // only its being a link gets it refused.
    WriteAll(root / "linked.service", file.Text());
    fs::create_symlink(root / "linked.service", file.FilePath());
    const std::string path = file.FilePath().string();
    // A different program path: had the write followed the link, the linked file's Exec line would
    // change, which the last check rules out.
    EXPECT_EQ(BusServiceFile(folder, "/opt/varnex", Varnex()).Write(),
              "cannot write " + path + ": another program's file has that name");
    EXPECT_EQ(file.Remove(), "cannot remove " + path + ": another program's file has that name");
    EXPECT_TRUE(fs::is_symlink(file.FilePath()));
    EXPECT_EQ(ReadAll(root / "linked.service"), file.Text());
}

// The bus undoes the file's escapes ("\\" is a backslash), then splits the line into words: single
// quotes keep everything up to the next quote as it is, double quotes keep a quote, a word
// starting with '#' would start a comment. Expected lines are as the bus must read them.
TEST_F(ServiceFileFixture, TheExecLineGivesTheProgramEachWordAsItIs)
{
    struct Case {
        const char* program;
        std::vector<std::string> arguments;
        const char* exec;
    };
    // A quote inside a word closes the single quotes, adds a double-quoted quote and reopens them:
    // it's becomes 'it'"'"'s', and an empty word becomes ''. The argument a\b.log, with one
    // backslash, is written with two, which the bus reads back as one.
    const Case cases[] = {
        {"/usr/bin/other", {"/Automation", "--mode=a,b:c+1.x_y"}, "'/usr/bin/other' /Automation --mode=a,b:c+1.x_y"},
        {"/opt/var nex/other", {"two words", "tab\there", ""}, "'/opt/var nex/other' 'two words' 'tab\there' ''"},
        {"/opt/it's/other", {"--log", "a'b.log", "'"}, R"('/opt/it'"'"'s/other' --log 'a'"'"'b.log' ''"'"'')"},
        {"/usr/bin/other", {"a\\b.log", "\\'\\", "say \"hi\""}, R"('/usr/bin/other' 'a\\b.log' '\\'"'"'\\' 'say "hi"')"},
        {"/opt/q'x é/other", {"é.log", "日本"}, "'/opt/q'\"'\"'x é/other' 'é.log' '日本'"},
        {"/opt/$HOME/other", {"$HOME", "#x", "%f", "~", "a;b"}, "'/opt/$HOME/other' '$HOME' '#x' '%f' '~' 'a;b'"},
    };
    for (const Case& c : cases) {
        const BusServiceFile file(folder, c.program, {"org.example.Other", "# marker", c.arguments});
        // No refusal: every word here, the empty one, the tab and non-ASCII UTF-8 included, can be
        // carried.
        EXPECT_EQ(file.Refusal(), std::nullopt) << c.exec;
        ASSERT_EQ(file.Write(), std::nullopt) << c.exec;
        // The marker comes first, before the group header.
        EXPECT_EQ(ReadAll(file.FilePath()), std::string("# marker\n[D-BUS Service]\nName=org.example.Other\nExec=") + c.exec + "\n");
    }
}

TEST_F(ServiceFileFixture, WordsTheFileCannotCarryAreRefusedNamingThem)
{
    struct Case {
        std::string program;
        std::string argument;
        std::string refusal;
    };
    // The message shows control characters, and the bytes of a word that is not UTF-8, as \xNN.
    const std::string lineBreak = " holds a line break, which the service file does not carry";
    const std::string notUtf8 = " is not UTF-8 text, which the bus requires of the whole file";
    // The path must be absolute; a line break (\n or \r), a NUL, or a word that is not valid UTF-8
    // is refused. In the last case the é before the stray final byte is shown as its bytes too.
    const Case cases[] = {
        {"varnex", "x", "the program's path \"varnex\" is not absolute"},
        {"/opt/a\nExec=/bin/sh/varnex", "x", R"(the program's path "/opt/a\x0AExec=/bin/sh/varnex")" + lineBreak},
        {"/usr/bin/other", "a\rb", R"(the argument "a\x0Db")" + lineBreak},
        {"/usr/bin/other", std::string("a\0b", 3), R"(the argument "a\x00b" holds a NUL character, which no argument can)"},
        {"/usr/bin/other", "\xE9.log", R"(the argument "\xE9.log")" + notUtf8},
        {"/opt/\xE9/other", "x", R"(the program's path "/opt/\xE9/other")" + notUtf8},
        {"/usr/bin/other", "\xC0\xAF", R"(the argument "\xC0\xAF")" + notUtf8},
        {"/usr/bin/other", "\xED\xA0\x80", R"(the argument "\xED\xA0\x80")" + notUtf8},
        {"/usr/bin/other", "é\xC3", R"(the argument "\xC3\xA9\xC3")" + notUtf8},
    };
    for (const Case& c : cases) {
        const BusServiceFile file(folder, c.program, {"org.example.Other", "# marker", {c.argument}});
        EXPECT_EQ(file.Refusal(), c.refusal);
        // Write refuses with the same reason, prefixed by the file's path, and creates nothing.
        EXPECT_EQ(file.Write(), "cannot write " + file.FilePath().string() + ": " + c.refusal);
        EXPECT_FALSE(fs::exists(folder / "org.example.Other.service")) << c.refusal;
    }
    // An empty folder, what UserServicesFolder gives when neither variable is usable, makes the
    // write name the file alone; removal fails too.
    EXPECT_EQ(BusServiceFile({}, "/usr/bin/varnex", Varnex()).Write(),
              "cannot write com.kestrom.Varnex.service: no user data folder (neither XDG_DATA_HOME nor HOME is an "
              "absolute path)");
    EXPECT_NE(BusServiceFile({}, "/usr/bin/varnex", Varnex()).Remove(), std::nullopt);
}

TEST_F(ServiceFileFixture, AFifoOfTheFilesNameIsNeitherReplacedNorRemovedAndDoesNotBlock)
{
    fs::create_directories(folder);
    const BusServiceFile file(folder, "/usr/bin/varnex", Varnex());
    // A FIFO at the file's own name, made before either call checks it.
    ASSERT_EQ(::mkfifo(file.FilePath().c_str(), 0600), 0);
    {
        // A save that opened the FIFO for writing would wait for a reader; the watchdog bounds the
        // two calls and is handed ReleaseFifo on the FIFO's path as its action.
        const testsupport::Watchdog watchdog("the write and removal of a service file that is a FIFO",
                                             [&] { testsupport::ReleaseFifo(file.FilePath()); });
        EXPECT_NE(file.Write(), std::nullopt);
        EXPECT_NE(file.Remove(), std::nullopt);
    }
    // Both calls failed without replacing the FIFO.
    EXPECT_TRUE(fs::is_fifo(file.FilePath()));
}

// A link or a FIFO where a save might put its temporary file: the link's file keeps its bytes,
// nothing is written into the FIFO (a reader keeps it from blocking), and the file is written.
TEST_F(ServiceFileFixture, ALinkOrFifoBesideTheFileIsNeitherWrittenThroughNorWaitedOn)
{
    fs::create_directories(folder);
    const BusServiceFile file(folder, "/usr/bin/varnex", Varnex());
    // A name a save might use for its temporary file, taken first by a link to a file outside the
    // folder.
    const fs::path beside = file.FilePath().string() + ".new";
    WriteAll(root / "victim", "victim");
    fs::create_symlink(root / "victim", beside);
    ASSERT_EQ(file.Write(), std::nullopt);
    EXPECT_EQ(ReadAll(root / "victim"), "victim");
    EXPECT_TRUE(fs::is_symlink(beside));
    EXPECT_EQ(ReadAll(file.FilePath()), file.Text());

    fs::remove(beside);
    ASSERT_EQ(::mkfifo(beside.c_str(), 0600), 0);
    // A non-blocking reader opens at once and lets a writer's open go through, so a save writing
    // into the FIFO would not hang but would leave bytes to read.
    const int reader = ::open(beside.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(BusServiceFile(folder, "/opt/varnex", Varnex()).Write(), std::nullopt);
    char byte;
    // With no writer the read gives 0, with an open writer and no data it gives -1, so anything
    // above 0 means bytes went in.
    EXPECT_LE(::read(reader, &byte, 1), 0) << "bytes went into the FIFO";
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(beside));
    // symlink_status: the service file itself, not something a link leads to, must be a regular
    // file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file.FilePath())));
    EXPECT_EQ(ReadAll(file.FilePath()), BusServiceFile(folder, "/opt/varnex", Varnex()).Text());
}

// Writing the service file never sweeps the services folder, even where a drive holds it: a file
// there named as a leftover temporary file of this program's stays.
TEST_F(ServiceFileFixture, WritingLeavesEveryOtherFileOfTheFolder)
{
    const TempDrives drives;
    const fs::path services = drives.C() / "dbus-1" / "services";
    // Named as a leftover temporary file of the service file, made by a process that no longer
    // runs.
    const std::string left = temporary_names::Temporary("com.kestrom.Varnex.service", temporary_names::kGonePid);
    TempDrives::Put(services / left, "left");
    const BusServiceFile file(services, "/usr/bin/varnex", Varnex());
    ASSERT_EQ(file.Write(), std::nullopt);
    // Both stay: the leftover and the newly written service file.
    EXPECT_EQ(TempDrives::Names(services), (std::vector<std::string>{left, "com.kestrom.Varnex.service"}));
}

TEST(BusServiceFile, UserFolderFollowsTheDataHome)
{
    struct Case {
        const char* dataHome;
        const char* home;
        fs::path folder;
    };
    // XDG_DATA_HOME is used only when absolute, otherwise HOME/.local/share, again only when HOME
    // is absolute; with neither the folder is empty. A relative XDG_DATA_HOME falls back to HOME,
    // and an empty one with a relative HOME gives nothing.
    const Case cases[] = {
        {"/x/data", "/home/u", "/x/data/dbus-1/services"},
        {nullptr, "/home/u", "/home/u/.local/share/dbus-1/services"},
        {"relative", "/home/u", "/home/u/.local/share/dbus-1/services"},
        {nullptr, nullptr, {}},
        {"", "relative", {}},
    };
    for (const Case& c : cases) {
        const ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        const ScopedEnv home("HOME", c.home);
        EXPECT_EQ(BusServiceFile::UserServicesFolder(), c.folder);
    }
}

} // namespace
