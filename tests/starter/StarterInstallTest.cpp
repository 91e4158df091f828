#include "starter/StarterInstall.h"

#include "fw/core/AppProfile.h"
#include "fw/core/AtomicFile.h"
#include "fw/core/CommitGroup.h"
#include "fw/core/DriveMap.h"
#include "fw/core/LinkChain.h"
#include "fw/core/MessageService.h"
#include "machmult/MachineDoc.h"
#include "machmult/MultClasses.h"
#include "machmult/MultDoc.h"
#include "model/ModelClasses.h"
#include "model/ShapeDoc.h"
#include "model/ToolDoc.h"
#include "partprog/PartDoc.h"
#include "records/PartRecord.h"
#include "shopdisk/PartDosDisk.h"

#include "tests/fw/ChildProcess.h"
#include "tests/fw/TestFileEnv.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kData = VARNEX_STARTER_DATA;

std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Everything below a folder: each entry's relative path with its kind and content (a file's
// size, a hash of its bytes and its modification time, a link's target), so that any change shows.
std::map<std::string, std::string> Tree(const fs::path& folder)
{
    std::map<std::string, std::string> tree;
    if (!fs::exists(fs::symlink_status(folder)))
        return tree;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = fs::relative(it->path(), folder).generic_string();
        struct stat info {};
        ::lstat(it->path().c_str(), &info);
        if (it->is_symlink())
            tree[name] = "link " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            tree[name] = "folder";
        else {
            const std::string bytes = Read(it->path());
            tree[name] = "file of " + std::to_string(bytes.size()) + " bytes, hash " +
                         std::to_string(std::hash<std::string>{}(bytes)) + ", time " +
                         std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
        }
    }
    return tree;
}

// The regular files below a folder and their bytes.
std::map<std::string, std::string> Files(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).generic_string()] = Read(entry.path());
    return files;
}

// The lines of the install's output as it prints them.
std::string Said(const std::vector<std::string>& lines)
{
    std::string said;
    for (const std::string& line : lines)
        said += (said.empty() ? "" : "\n") + line;
    return said;
}

// The pid of a process that has ended.
pid_t PidOfEndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// What the name of a temporary file of a save by a process of this boot and pid namespace that has
// ended says after the saved file's name, up to its random part.
std::string MakerOfEndedSave()
{
    std::string boot;
    std::getline(std::ifstream("/proc/sys/kernel/random/boot_id"), boot);
    struct stat pidNamespace {};
    EXPECT_EQ(::stat("/proc/self/ns/pid", &pidNamespace), 0);
    return "." + boot + "." + std::to_string(pidNamespace.st_ino) + "." + std::to_string(PidOfEndedProcess()) +
           "-0123456789abcdef";
}

// A user's home in a folder of its own, with no profile and no Varnex folders yet.
class StarterInstallTest : public testing::Test {
protected:
    StarterInstallTest()
        : root_(fs::temp_directory_path() /
                ("varnex-startertest-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name())),
          home_((fs::remove_all(root_), root_ / "home")), configHome_("XDG_CONFIG_HOME", nullptr),
          profile_(fw::SetAppProfile(nullptr)), messages_(fw::SetMessageService(std::make_unique<fw::ScriptedMessageService>()))
    {
        auto drives = std::make_unique<fw::DriveMap>();
        drives->Map('C', Drive(), true);
        previousDrives_ = fw::DriveMap::SetInstance(std::move(drives));
        RegisterModelClasses();
        RegisterMultClasses();
    }
    ~StarterInstallTest() override
    {
        fw::DriveMap::SetInstance(std::move(previousDrives_));
        fw::SetMessageService(std::move(messages_));
        fw::SetAppProfile(std::move(profile_));
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    fs::path Home() const { return root_ / "home"; }
    // Drive C: of a profile without a "Drives" section.
    fs::path Drive() const { return Home() / "Varnex/C"; }
    fs::path Kestrom() const { return Drive() / "Kestrom"; }
    // The temporary folder that an install by process pid staged a directory in.
    fs::path Staging(const char* directory, pid_t pid) const
    {
        return Kestrom() / (".varnex-starter-" + std::string(directory) + "-" + std::to_string(pid) + ".tmp");
    }

    // Runs the installed command as the user runs it; its exit status and what it printed. A run
    // past a minute is ended (status 124).
    std::pair<int, std::string> RunCommand() const
    {
        const fs::path out = root_ / "out.txt";
        const int status = std::system(
            ("timeout -k 10 60 '" + std::string(VARNEX_STARTER_PROGRAM) + "' > '" + out.string() + "' 2>&1").c_str());
        return {WEXITSTATUS(status), Read(out)};
    }

    // No temporary folder of an install and no temporary file of a save is left in the home.
    void ExpectNoTemporaryLeft() const
    {
        for (const auto& [name, kind] : Tree(Home()))
            EXPECT_TRUE(name.find(".varnex-starter") == std::string::npos &&
                        !fw::AtomicFile::IsTemporaryName(fs::path(name).filename().native()))
                << name << " left behind";
    }

    // The steps of an install into the empty drive: how many names the walks of its writes look at
    // (fw::FileEnv::BeforeName), and the steps after which it makes a folder. The drive and the
    // profile are left empty.
    struct Steps {
        int names = 0;
        std::vector<int> makingFolders;
    };
    Steps StepsOfAnInstall() const
    {
        const auto folders = [this] {
            std::size_t count = 0;
            for (const auto& entry : fs::recursive_directory_iterator(Drive()))
                count += entry.is_directory() ? 1 : 0;
            return count;
        };
        std::vector<std::size_t> before;   // the folders there at each step
        {
            TestFileEnv env;
            env.beforeName = [&](int, const fs::path&) { before.push_back(folders()); };
            StarterInstall(kData).Run();
        }
        before.push_back(folders());
        Steps steps{int(before.size()) - 1, {}};
        for (std::size_t step = 1; step < before.size(); ++step)
            if (before[step] > before[step - 1])
                steps.makingFolders.push_back(int(step));
        fs::remove_all(Drive());
        fw::SetAppProfile(nullptr);
        return steps;
    }

    static const fw::ScriptedMessageService& Messages()
    {
        return dynamic_cast<const fw::ScriptedMessageService&>(fw::Messages());
    }

    fs::path root_;

private:
    TempHome home_;
    ScopedEnv configHome_;
    std::unique_ptr<fw::Profile> profile_;
    std::unique_ptr<fw::MessageService> messages_;
    std::unique_ptr<fw::DriveMap> previousDrives_;
};

// Opens a file as File Open does and saves it as File Save does; the bytes must not change and
// nothing may be missing.
template <class Doc> std::unique_ptr<Doc> OpenAndResave(const fs::path& file, const std::string& winPath)
{
    const std::string before = Read(file);
    auto doc = std::make_unique<Doc>();
    EXPECT_TRUE(doc->OnOpenDocument(winPath)) << winPath;
    EXPECT_TRUE(doc->GetLoadProblems().empty()) << winPath << ": " << doc->GetLoadProblems().front().text;
    EXPECT_TRUE(doc->SaveDocument()) << winPath;
    EXPECT_EQ(Read(file), before) << winPath << " saved to other bytes";
    return doc;
}

// The face lists of a part that hold hole patterns, and the plane types and slopes they use.
struct PartFaces {
    int faces = 0;
    int facesWithHoles = 0;
    int patternsOffThePart = 0;
};

PartFaces FacesOf(CPartDoc& part, std::set<char>& planeTypes, bool& sloped)
{
    PartFaces counts;
    const double length = part.Header().length.GetValue();
    for (const FaceTab& tab : part.GetPartShape()->DescribeFaceViews()) {
        ++counts.faces;
        bool holes = false;
        for (const CPattern& pattern : *tab.patterns) {
            holes = holes || pattern.GetOperation() == CPattern::hole;
            counts.patternsOffThePart += pattern.GetMinX() < 0 || pattern.GetBox().maxX > length ? 1 : 0;
            planeTypes.insert(pattern.GetRefPlane().GetPatternType());
            sloped = sloped || (pattern.GetRefPlane().GetRise() != 0.0 && pattern.GetRefPlane().GetRun() != 0.0);
        }
        counts.facesWithHoles += holes ? 1 : 0;
    }
    return counts;
}

} // namespace

// A first start: the command fills the empty home with the catalogue and the sample job; every
// file opens without a problem (the shapes, tools and machines it names are there) and saves to
// its own bytes; a second run changes nothing.
TEST_F(StarterInstallTest, AFirstStartGetsACatalogueThatOpensAndSavesItsOwnBytes)
{
    const auto [status, output] = RunCommand();
    ASSERT_EQ(status, 0) << output;
    for (const auto& [folder, what] : {std::pair{"Shapes", "shapes"}, std::pair{"Tools", "tools"},
                                       std::pair{"Machines", "machines"}, std::pair{"Jobs", "files of the sample job"}})
        EXPECT_NE(output.find("  " + std::to_string(Files(kData / "Kestrom" / folder).size()) + " " + what +
                              " in C:\\Kestrom\\" + folder + "\n"),
                  std::string::npos)
            << output;
    EXPECT_EQ(Files(Drive()), Files(kData));
    ExpectNoTemporaryLeft();

    int shapes = 0, tools = 0;
    for (const auto& entry : fs::directory_iterator(Kestrom() / "Shapes")) {
        OpenAndResave<CShapeDoc>(entry.path(), "C:\\Kestrom\\Shapes\\" + entry.path().filename().string());
        ++shapes;
    }
    for (const auto& entry : fs::directory_iterator(Kestrom() / "Tools")) {
        OpenAndResave<CToolDoc>(entry.path(), "C:\\Kestrom\\Tools\\" + entry.path().filename().string());
        ++tools;
    }
    EXPECT_GE(shapes, 36);
    EXPECT_GE(tools, 20);
    std::set<int> machineKinds;
    for (const auto& entry : fs::directory_iterator(Kestrom() / "Machines"))
        machineKinds.insert(OpenAndResave<CMachineDoc>(entry.path(), "C:\\Kestrom\\Machines\\" +
                                                                         entry.path().filename().string())
                                ->GetMachineRecord()
                                .kind);
    EXPECT_EQ(machineKinds, (std::set<int>{1, 2, 3, 4, 5, 6}));

    std::set<int> shapeKinds;
    std::set<char> planeTypes;
    bool sloped = false;
    int stencils = 0, mults = 0;
    for (const auto& entry : fs::directory_iterator(Kestrom() / "Jobs/SAMPLE/G1")) {
        const std::string winPath = "C:\\Kestrom\\Jobs\\SAMPLE\\G1\\" + entry.path().filename().string();
        if (entry.path().extension() == ".mlt") {
            auto mult = OpenAndResave<CMultDoc>(entry.path(), winPath);
            ASSERT_TRUE(mult->GetMachine()) << winPath;
            EXPECT_FALSE(mult->GetParts().IsEmpty()) << winPath;
            ++mults;
            continue;
        }
        auto part = OpenAndResave<CPartDoc>(entry.path(), winPath);
        ASSERT_TRUE(part->GetPartShape()) << winPath;
        EXPECT_EQ(part->GetShapeError(), 0) << winPath;
        shapeKinds.insert(part->GetShapeKind());
        const PartFaces faces = FacesOf(*part, planeTypes, sloped);
        EXPECT_GT(faces.faces, 0) << winPath;
        EXPECT_EQ(faces.facesWithHoles, faces.faces) << winPath << ": a face without holes";
        EXPECT_EQ(faces.patternsOffThePart, 0) << winPath;
        stencils += int(part->GetPartShape()->GetStencilList().GetCount());
    }
    EXPECT_EQ(shapeKinds, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(planeTypes, (std::set<char>{'A', 'B', 'C'}));
    EXPECT_TRUE(sloped);
    EXPECT_GT(stencils, 0);
    EXPECT_EQ(mults, 1);
    EXPECT_TRUE(Messages().Shown().empty());
    EXPECT_TRUE(Messages().Beeps().empty());

    const auto before = Tree(Home());
    const auto [again, said] = RunCommand();
    EXPECT_EQ(again, 0);
    EXPECT_EQ(said, "The starter catalogue is in place already; nothing was changed.\n");
    EXPECT_EQ(Tree(Home()), before);
}

// The profile's "Drives" section names drive C:; the home's default drive is not made.
TEST_F(StarterInstallTest, TheCatalogueGoesToTheDriveOfTheProfile)
{
    const fs::path elsewhere = root_ / "elsewhere";
    Write(Home() / ".config/Kestrom/Varnex.ini", "[Drives]\nC=" + elsewhere.string() + "\n");
    const auto [status, output] = RunCommand();
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(Files(elsewhere), Files(kData));
    EXPECT_FALSE(fs::exists(Home() / "Varnex"));
}

// The note that the catalogue was installed is written to the profile's file only as this user's
// own: a link of another user's there (to a file of theirs, or to nowhere), or in place of its
// folder (to a folder of theirs), is not written through, and nothing it leads to is changed or
// made; a file that cannot be written gets no note either. The catalogue is whole all the same (status 0), and a line names the file.
TEST_F(StarterInstallTest, TheNoteInTheProfileIsWrittenOnlyToAFileOfTheUsersOwn)
{
    const fs::path profile = Home() / ".config/Kestrom/Varnex.ini";
    const fs::path outside = root_ / "outside";
    struct Case {
        const char* name;
        bool root;   // only root can make another user's link
        std::function<void()> arrange;
        const char* why;
    };
    const auto linkTo = [&](const char* name) {
        return [&, name] {
            fs::create_directories(profile.parent_path());
            fs::create_symlink(outside / name, profile);
            ASSERT_EQ(::lchown(profile.c_str(), child_process::kUid, child_process::kGid), 0);
        };
    };
    const auto folderLink = [&] {
        Write(outside / "Kestrom/Varnex.ini", "[General]\n");
        fs::create_directories(profile.parent_path().parent_path());
        fs::create_symlink(outside / "Kestrom", profile.parent_path());
        ASSERT_EQ(::lchown(profile.parent_path().c_str(), child_process::kUid, child_process::kGid), 0);
    };
    const Case cases[] = {
        {"a link of another user's to a file of theirs", true, linkTo("theirs.txt"), "is a link of another user"},
        {"a link of another user's to a folder of theirs in the folder's place", true, folderLink,
         "is a link of another user"},
        {"a link of another user's that leads nowhere", true, linkTo("gone.ini"), "is a link of another user"},
        {"a folder in the file's place", false, [&] { fs::create_directories(profile); }, "it cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.root && ::geteuid() != 0)
            continue;   // the other cases still run
        fs::remove_all(Home());
        fs::remove_all(outside);
        Write(outside / "theirs.txt", "not a profile");
        c.arrange();
        const auto outsideBefore = Tree(outside);

        const auto [status, output] = RunCommand();

        EXPECT_EQ(status, 0) << output;
        EXPECT_EQ(Files(Drive()), Files(kData)) << output;
        EXPECT_EQ(Tree(outside), outsideBefore);
        EXPECT_NE(output.find("Cannot note in " + profile.string() + " that the starter catalogue was installed: "),
                  std::string::npos)
            << output;
        EXPECT_NE(output.find(c.why), std::string::npos) << output;
    }
}

// A directory of another user's, or one that lies behind a link of another user's, is left alone
// and named; nothing is made or removed there, not even the temporary folder of a stopped install
// of this user's that lies behind the link.
TEST_F(StarterInstallTest, WhatLiesBehindALinkOfAnotherUserIsLeftAlone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a link of another user's";
    const fs::path outside = root_ / "outside";
    const std::string owner = ::getpwuid(child_process::kUid)->pw_name;
    std::vector<std::string> behindKestrom;
    for (const char* folder : {"Shapes", "Tools", "Machines", "Jobs"})
        behindKestrom.push_back("C:\\Kestrom\\" + std::string(folder) + " lies behind C:\\Kestrom, a link of another user (" +
                                owner + "); nothing was installed there");
    struct Case {
        const char* name;
        const char* link;   // below the drive, to outside/empty
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"the shape folder", "Kestrom/Shapes",
         {"C:\\Kestrom\\Shapes is a link to " + (outside / "empty").string() + "; nothing was installed there"}},
        {"the folder above the directories", "Kestrom", behindKestrom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Drive());
        fs::remove_all(outside);
        fs::create_directories((Drive() / c.link).parent_path());
        fs::create_directories(outside / "empty" / (".varnex-starter-Shapes-" + std::to_string(PidOfEndedProcess()) + ".tmp"));
        fs::create_directory_symlink(outside / "empty", Drive() / c.link);
        ASSERT_EQ(::lchown((Drive() / c.link).c_str(), child_process::kUid, child_process::kGid), 0);
        const auto before = Tree(Drive());
        const auto outsideBefore = Tree(outside);

        const std::vector<std::string> lines = StarterInstall(kData).Run();

        EXPECT_EQ(Tree(Drive()), before);
        EXPECT_EQ(Tree(outside), outsideBefore);
        for (const std::string& line : c.said)
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << Said(lines);
    }
}

// A run that fails says what failed and what to do: mend it, and run the command again.
TEST_F(StarterInstallTest, AFailedRunSaysWhatToDo)
{
    Write(root_ / "drive", "a file");
    Write(Home() / ".config/Kestrom/Varnex.ini", "[Drives]\nC=" + (root_ / "drive").string() + "\n");

    const auto [status, output] = RunCommand();

    EXPECT_EQ(status, 1);
    EXPECT_EQ(output, "varnex-starter: Cannot look at C:\\Kestrom\\Shapes: Not a directory\nOnce that is mended, run "
                      "varnex-starter again: it completes what this run began.\n");
}

// A directory that is a link (even one that leads nowhere), that is a file, or that holds anything
// but the catalogue's own files is neither added to nor replaced, and the output names it and
// says what it is; while a catalogue directory is such, nothing is installed, and the catalogue is
// not noted as installed. A file of another user's is the user's whatever its bytes. An empty
// folder is filled in place, and so is one that holds only folders without a file (a job made
// before the first start): those stay as they are.
TEST_F(StarterInstallTest, AFolderThatHoldsAnythingIsLeftAloneAndNamed)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path& kestrom, const fs::path& outside)> arrange;
        bool catalogue;     // installed, and noted as installed in the profile
        bool job;
        const char* said;   // a line of the output; <outside> stands for the folder outside the drive
        bool root = false;  // only root can give a file to another user
    };
    const auto link = [](const char* folder, const char* to) {
        return [=](const fs::path& k, const fs::path& o) {
            fs::create_directories(o / "empty");
            fs::create_directories(k);
            fs::create_directory_symlink(o / to, k / folder);
        };
    };
    const Case cases[] = {
        {"a shape file of a catalogue shape's name", [](const fs::path& k, const fs::path&) { Write(k / "Shapes/W 12X26.shp", "mine"); },
         false, false, "C:\\Kestrom\\Shapes holds files already; nothing was installed there"},
        {"part of the shapes, and a file the user added",
         [](const fs::path& k, const fs::path&) {
             for (const auto& [name, bytes] : Files(kData / "Kestrom/Shapes"))
                 if (name < "M")
                     Write(k / "Shapes" / name, bytes);
             Write(k / "Shapes/MINE.shp", "mine");
         },
         false, false, "C:\\Kestrom\\Shapes holds files already; nothing was installed there"},
        {"a folder holding only .keep", [](const fs::path& k, const fs::path&) { Write(k / "Shapes/.keep", ""); },
         false, false, "C:\\Kestrom\\Shapes holds files already; nothing was installed there"},
        {"a shape of the catalogue's bytes that is another user's",
         [](const fs::path& k, const fs::path&) {
             Write(k / "Shapes/W 12X26.shp", Read(kData / "Kestrom/Shapes/W 12X26.shp"));
             ASSERT_EQ(::lchown((k / "Shapes/W 12X26.shp").c_str(), child_process::kUid, child_process::kGid), 0);
         },
         false, false, "C:\\Kestrom\\Shapes holds files already; nothing was installed there", true},
        {"a link that leads nowhere among the tools",
         [](const fs::path& k, const fs::path& o) {
             fs::create_directories(k / "Tools");
             fs::create_symlink(o / "gone.tl", k / "Tools/13_16RD.tl");
         },
         false, false, "C:\\Kestrom\\Tools holds files already; nothing was installed there"},
        {"shapes as a link to an empty folder", link("Shapes", "empty"), false, false,
         "C:\\Kestrom\\Shapes is a link to <outside>/empty; nothing was installed there"},
        {"shapes as a link that leads nowhere", link("Shapes", "gone"), false, false,
         "C:\\Kestrom\\Shapes is a link to <outside>/gone, which leads nowhere; nothing was installed there"},
        {"machines as a file", [](const fs::path& k, const fs::path&) { Write(k / "Machines", "mine"); }, false, false,
         "C:\\Kestrom\\Machines is a file, not a folder; nothing was installed there"},
        {"a job of the user's", [](const fs::path& k, const fs::path&) { Write(k / "Jobs/J1/G1/B1.prt", "mine"); },
         true, false, "  C:\\Kestrom\\Jobs holds files already; nothing was installed there"},
        {"jobs as a link to an empty folder", link("Jobs", "empty"), true, false,
         "  C:\\Kestrom\\Jobs is a link to <outside>/empty; nothing was installed there"},
        {"jobs as a link that leads nowhere", link("Jobs", "gone"), true, false,
         "  C:\\Kestrom\\Jobs is a link to <outside>/gone, which leads nowhere; nothing was installed there"},
        {"jobs and groups of the user's without a file",
         [](const fs::path& k, const fs::path&) {
             fs::create_directories(k / "Jobs/J1/G1");
             fs::create_directories(k / "Jobs/NONE");
         },
         true, true, "  9 files of the sample job in C:\\Kestrom\\Jobs"},
        {"an empty folder among the shapes", [](const fs::path& k, const fs::path&) { fs::create_directories(k / "Shapes/old"); },
         true, true, "  86 shapes in C:\\Kestrom\\Shapes"},
        {"empty catalogue and job folders",
         [](const fs::path& k, const fs::path&) {
             for (const char* folder : {"Shapes", "Tools", "Machines", "Jobs"})
                 fs::create_directories(k / folder);
         },
         true, true, "  86 shapes in C:\\Kestrom\\Shapes"},
    };
    const fs::path outside = root_ / "outside";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.root && ::geteuid() != 0)
            continue;   // the other cases still run
        fs::remove_all(Drive());
        fs::remove_all(outside);
        fs::create_directories(outside);
        fw::SetAppProfile(nullptr);
        c.arrange(Kestrom(), outside);
        const auto before = Tree(Kestrom());
        const auto outsideBefore = Tree(outside);

        const std::vector<std::string> lines = StarterInstall(kData).Run();

        EXPECT_EQ(Tree(outside), outsideBefore);
        auto installed = Tree(Kestrom());
        const std::map<std::string, std::string> data = Files(kData / "Kestrom");
        for (const auto& [name, bytes] : data) {
            const bool ofJob = name.starts_with("Jobs/");
            if (ofJob ? c.job : c.catalogue) {
                EXPECT_EQ(Read(Kestrom() / name), bytes) << name;
                installed.erase(name);
                for (fs::path folder = fs::path(name).parent_path(); !folder.empty(); folder = folder.parent_path())
                    if (!before.count(folder.generic_string()))
                        installed.erase(folder.generic_string());
            }
        }
        EXPECT_EQ(installed, before);
        EXPECT_EQ(fw::AppProfile().GetProfileInt("Starter", "Catalogue Installed", 0), c.catalogue ? 1 : 0);
        std::string said = c.said;
        if (const std::size_t at = said.find("<outside>"); at != std::string::npos)
            said.replace(at, 9, outside.string());
        EXPECT_NE(std::find(lines.begin(), lines.end(), said), lines.end()) << Said(lines);
    }
}

// A catalogue that holds a link is refused before anything is written: the drive stays as it was.
TEST_F(StarterInstallTest, ACatalogueWithALinkIsRefusedBeforeAnythingIsWritten)
{
    const fs::path data = root_ / "data";
    for (const char* folder : {"Shapes", "Tools", "Machines", "Jobs"})
        Write(data / "Kestrom" / folder / "a.txt", folder);
    fs::create_symlink(data / "Kestrom/Tools", data / "Kestrom/Shapes/link.shp");
    Write(Kestrom() / "notes.txt", "mine");
    const auto before = Tree(Drive());

    EXPECT_THROW(StarterInstall(data).Run(), std::runtime_error);

    EXPECT_EQ(Tree(Drive()), before);
}

// The temporary folders that stopped installs left beside the directories are removed and named
// when they are this user's and their process is gone; another user's, one of a running process
// and a file of that name stay.
TEST_F(StarterInstallTest, TheTemporaryFoldersOfStoppedInstallsAreRemoved)
{
    const pid_t gone = PidOfEndedProcess();
    Write(Staging("Shapes", gone) / "W 12X26.shp", "half");
    Write(Staging("Tools", ::getpid()) / "13_16RD.tl", "running");
    Write(Staging("Jobs", gone), "a file");
    std::set<std::string> kept = {Staging("Tools", ::getpid()).filename(), Staging("Jobs", gone).filename()};
    if (::geteuid() == 0) {
        Write(Staging("Machines", gone) / "BEAM1.mch", "another user's");
        ASSERT_EQ(::lchown(Staging("Machines", gone).c_str(), child_process::kUid, child_process::kGid), 0);
        kept.insert(Staging("Machines", gone).filename());
    }

    const std::vector<std::string> lines = StarterInstall(kData).Run();

    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Removed C:\\Kestrom\\.varnex-starter-Shapes-" + std::to_string(gone) +
                                 ".tmp, left by an install that was stopped");
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(Kestrom()))
        if (entry.path().filename().native().starts_with(".varnex-starter"))
            left.insert(entry.path().filename());
    EXPECT_EQ(left, kept);
    EXPECT_EQ(Files(Kestrom() / "Shapes"), Files(kData / "Kestrom/Shapes"));
}

// A folder swapped for a link while the temporary folder of a stopped install is removed (one
// inside it, or the folder holding it) never leads the removal elsewhere: the link is removed as
// a link, or the removal stays in the folder it opened, and what the link leads to stays.
TEST_F(StarterInstallTest, AFolderSwappedForALinkDuringTheRemovalOfATemporaryFolderIsNotFollowed)
{
    const pid_t gone = PidOfEndedProcess();
    const fs::path staging = Staging("Shapes", gone);
    const fs::path elsewhere = root_ / "elsewhere";
    const fs::path moved = root_ / "moved";
    struct Case {
        const char* name;
        fs::path swapped;     // the folder swapped for a link to elsewhere
        fs::path swappedAt;   // as the removal is about to open this name
        bool putBack;         // the folder is put back as the install walks to its directories
    };
    const Case cases[] = {
        {"a folder inside it", staging / "sub", "sub", false},
        {"the folder holding it", Kestrom(), staging.filename(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(moved);
        fs::remove_all(elsewhere);
        fs::remove_all(Drive());
        fw::SetAppProfile(nullptr);
        Write(staging / "sub/W 12X26.shp", "half");
        // What a removal that went through the link would remove.
        Write(elsewhere / "keep.txt", "kept");
        Write(elsewhere / staging.filename() / "sub/keep.txt", "kept");
        bool swapped = false;
        bool putBack = false;
        std::vector<std::string> lines;
        {
            TestFileEnv env;
            env.beforeName = [&](int, const fs::path& name) {
                if (name == c.swappedAt && !std::exchange(swapped, true)) {
                    fs::rename(c.swapped, moved);
                    fs::create_directory_symlink(elsewhere, c.swapped);
                } else if (swapped && c.putBack && *name.begin() == "Kestrom" && !std::exchange(putBack, true)) {
                    fs::remove(c.swapped);
                    fs::rename(moved, c.swapped);
                }
            };
            lines = StarterInstall(kData).Run();
        }

        ASSERT_TRUE(swapped);
        EXPECT_EQ(putBack, c.putBack);
        EXPECT_EQ(Read(elsewhere / "keep.txt"), "kept");
        EXPECT_EQ(Read(elsewhere / staging.filename() / "sub/keep.txt"), "kept");
        EXPECT_FALSE(fs::exists(fs::symlink_status(staging)));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "Removed C:\\Kestrom\\" + staging.filename().string() +
                                     ", left by an install that was stopped");
        EXPECT_EQ(Files(Kestrom() / "Shapes"), Files(kData / "Kestrom/Shapes"));
    }
}

// What is another user's in the temporary folder of a stopped install of this user's stays, and so
// does the folder; the line names it. What is this user's there is removed (nothing of another
// user's folder is entered).
TEST_F(StarterInstallTest, WhatIsAnotherUsersInATemporaryFolderStaysAndIsNamed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const pid_t gone = PidOfEndedProcess();
    struct Case {
        const char* directory;
        fs::path others;   // another user's entry in the temporary folder
        fs::path file;     // a file in it, or the entry itself
    };
    const Case cases[] = {
        {"Shapes", "W 12X26.shp", "W 12X26.shp"},
        {"Tools", "sub", "sub/13_16RD.tl"},   // a folder of another user's, holding a file of this user's
    };
    std::set<std::string> said;
    for (const Case& c : cases) {
        const fs::path staging = Staging(c.directory, gone);
        Write(staging / c.file, "kept");
        Write(staging / "mine/13_16RD.tl", "mine");
        ASSERT_EQ(::lchown((staging / c.others).c_str(), child_process::kUid, child_process::kGid), 0);
        const std::string name = "C:\\Kestrom\\" + staging.filename().string();
        said.insert("Cannot remove " + name + ", left by an install that was stopped: " + name + "\\" +
                    c.others.string() + " is another user's");
    }

    const std::vector<std::string> lines = StarterInstall(kData).Run();

    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ((std::set<std::string>{lines[0], lines[1]}), said) << Said(lines);
    for (const Case& c : cases) {
        EXPECT_EQ(Read(Staging(c.directory, gone) / c.file), "kept") << c.directory;
        EXPECT_FALSE(fs::exists(Staging(c.directory, gone) / "mine")) << c.directory;
    }
}

// What an install that was stopped while it put the files in place left (the first files of the
// catalogue, in the order it places them, some of them in folders of their own) is completed by
// the next run, which names it; a second run then changes nothing and says so.
TEST_F(StarterInstallTest, AnInstallStoppedWhilePlacingIsCompleted)
{
    std::vector<std::string> order;   // as the install places them: directory by directory, sorted
    for (const char* folder : {"Shapes", "Tools", "Machines", "Jobs"})
        for (const auto& [name, bytes] : Files(kData / "Kestrom" / folder))
            order.push_back(std::string(folder) + "/" + name);
    for (const std::size_t placed : {std::size_t(0), std::size_t(1), std::size_t(40), std::size_t(86),
                                     std::size_t(87), std::size_t(116), order.size() - 1}) {
        SCOPED_TRACE(std::to_string(placed) + " files placed");
        fs::remove_all(Drive());
        fw::SetAppProfile(nullptr);
        fs::create_directories(Kestrom() / "Jobs/SAMPLE/G1");
        for (std::size_t i = 0; i < placed; ++i)
            Write(Kestrom() / order[i], Read(kData / "Kestrom" / order[i]));

        const std::string said = Said(StarterInstall(kData).Run());

        EXPECT_EQ(Files(Drive()), Files(kData));
        EXPECT_NE(said.find(" an install that did not finish)"), std::string::npos) << said;
        EXPECT_EQ(Said(StarterInstall(kData).Run()), "The starter catalogue is in place already; nothing was changed.");
    }
}

// The temporary files that saves of a stopped install left in its folders are removed by a later
// run, even when it has nothing to place there.
TEST_F(StarterInstallTest, ALaterRunRemovesTheTemporaryFilesOfAStoppedInstall)
{
    StarterInstall(kData).Run();
    const std::string maker = MakerOfEndedSave() + ".tmp";
    for (const char* name : {"Shapes/.varnex.W 12X26.shp", "Jobs/SAMPLE/G1/.varnex.B1.prt"})
        Write(Kestrom() / (name + maker), "half");

    const auto [status, output] = RunCommand();

    EXPECT_EQ(status, 0);
    EXPECT_EQ(output, "The starter catalogue is in place already; nothing was changed.\n");
    ExpectNoTemporaryLeft();
}

// A later run finishes the write in place that a stopped save of a catalogue file left (its
// journal, for the file's inode), and says which file it finished.
TEST_F(StarterInstallTest, ALaterRunFinishesAWriteInPlaceAStoppedSaveLeft)
{
    StarterInstall(kData).Run();
    const fs::path shape = Kestrom() / "Shapes/W 12X26.shp";
    struct stat st {};
    ASSERT_EQ(::stat(shape.c_str(), &st), 0);
    Write(Kestrom() / ("Shapes/.varnex.W 12X26.shp" + MakerOfEndedSave() + "." + std::to_string(st.st_ino) + ".redo"),
          "new bytes");

    const auto [status, output] = RunCommand();

    EXPECT_EQ(status, 0);
    EXPECT_NE(output.find("C:\\Kestrom\\Shapes\\W 12X26.shp: a save that was stopped while it wrote the file in "
                          "place was finished"),
              std::string::npos)
        << output;
    EXPECT_EQ(Read(shape), "new bytes");
    ExpectNoTemporaryLeft();
}

// Once the whole catalogue was installed, what the user removed from it stays removed and the
// folder it is missing from is named; only a catalogue removed from all three of its folders is
// installed again.
TEST_F(StarterInstallTest, WhatTheUserRemovedFromAnInstalledCatalogueStaysRemoved)
{
    const auto removeAll = [](const fs::path& folder) {
        for (const auto& entry : fs::directory_iterator(folder))
            fs::remove_all(entry.path());
    };
    const std::string none = "C:\\Kestrom\\Shapes holds none of the 86 shapes installed before; nothing was put back "
                             "there, as what was removed from an installed catalogue stays removed";
    struct Case {
        const char* name;
        std::function<void(const fs::path& kestrom)> remove;
        std::vector<std::string> said;   // empty: the catalogue is installed again
    };
    const Case cases[] = {
        {"a shape", [](const fs::path& k) { fs::remove(k / "Shapes/W 12X26.shp"); },
         {"C:\\Kestrom\\Shapes holds 85 of the 86 shapes installed before; nothing was put back there, as what was "
          "removed from an installed catalogue stays removed"}},
        {"every shape", [&](const fs::path& k) { removeAll(k / "Shapes"); }, {none}},
        {"the shape folder", [](const fs::path& k) { fs::remove_all(k / "Shapes"); }, {none}},
        {"the files of the sample job, its folder kept", [&](const fs::path& k) { removeAll(k / "Jobs/SAMPLE"); },
         {"The starter catalogue is in place already; nothing was changed.",
          "C:\\Kestrom\\Jobs holds none of the 9 files of the sample job installed before; nothing was put back "
          "there, as what was removed from an installed catalogue stays removed"}},
        {"the shape, tool and machine folders",
         [](const fs::path& k) {
             for (const char* folder : {"Shapes", "Tools", "Machines"})
                 fs::remove_all(k / folder);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Drive());
        fw::SetAppProfile(nullptr);
        StarterInstall(kData).Run();
        c.remove(Kestrom());
        const auto before = Tree(Drive());

        const std::vector<std::string> lines = StarterInstall(kData).Run();

        if (c.said.empty()) {
            EXPECT_EQ(Files(Drive()), Files(kData));
            EXPECT_EQ(lines.front(), "Installed the starter catalogue:");
        } else {
            EXPECT_EQ(Tree(Drive()), before);
            EXPECT_EQ(lines, c.said);
        }
    }
}

// Another run that puts the catalogue's files in place while this one installs (two starts at
// once on an empty home), at any moment up to this run's commit, makes no failure: the catalogue
// is whole and noted. A file of other bytes put there meanwhile is a failure that names it, and
// it stays as it is.
TEST_F(StarterInstallTest, AnotherRunPlacingTheCatalogueMeanwhileIsNoFailure)
{
    const int names = StepsOfAnInstall().names;
    const std::string other = "Jobs/SAMPLE/G1/B1.prt";
    struct Case {
        int step;           // the other run places the files after this step of this run's saves
        bool otherBytes;    // the other run's B1.prt holds other bytes
    };
    for (const Case c : {Case{1, false}, Case{2, false}, Case{names / 2, false}, Case{names, false},
                         Case{names / 2, true}}) {
        SCOPED_TRACE("placed after step " + std::to_string(c.step) + (c.otherBytes ? ", B1.prt of other bytes" : ""));
        fs::remove_all(Drive());
        fw::SetAppProfile(nullptr);
        int steps = 0;
        std::string failure;
        {
            TestFileEnv env;
            env.beforeName = [&](int, const fs::path&) {
                if (++steps != c.step)
                    return;
                for (const auto& [name, bytes] : Files(kData / "Kestrom"))
                    if (!fs::exists(Kestrom() / name))
                        Write(Kestrom() / name, c.otherBytes && name == other ? "another run's" : bytes);
            };
            try {
                StarterInstall(kData).Run();
            } catch (const std::runtime_error& e) {
                failure = e.what();
            }
        }

        ExpectNoTemporaryLeft();
        if (c.otherBytes) {
            EXPECT_NE(failure.find("C:\\Kestrom\\Jobs\\SAMPLE\\G1\\B1.prt"), std::string::npos) << failure;
            EXPECT_EQ(Read(Kestrom() / other), "another run's");
        } else {
            EXPECT_EQ(failure, "");
            EXPECT_EQ(Files(Drive()), Files(kData));
            EXPECT_EQ(fw::AppProfile().GetProfileInt("Starter", "Catalogue Installed", 0), 1);
        }
    }
}

// An install that fails at any step of its saves (a write, the sync of the new files, their
// renames, the sync of their folders) is completed by the next run; no temporary file is left.
TEST_F(StarterInstallTest, AnInstallThatFailsAtAnyStepIsCompletedByTheNextRun)
{
    using Step = fw::FileEnv::CommitStep;
    struct Case {
        const char* name;
        std::function<void(TestFileEnv&)> fail;
    };
    const Case cases[] = {
        {"a write", [](TestFileEnv& env) { env.room = 100; }},
        {"the sync of the new files", [](TestFileEnv& env) { env.failing = Step::sync; }},
        {"their renames", [](TestFileEnv& env) { env.failing = Step::rename; }},
        {"the sync of their folders", [](TestFileEnv& env) { env.failing = Step::syncFolder; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Drive());
        fw::SetAppProfile(nullptr);
        {
            TestFileEnv failing;
            c.fail(failing);
            EXPECT_THROW(StarterInstall(kData).Run(), std::runtime_error);
        }

        StarterInstall(kData).Run();

        EXPECT_EQ(Files(Drive()), Files(kData));
        ExpectNoTemporaryLeft();
    }
}

// A profile in memory that stops the process when it is written to.
class KillingProfile : public fw::MemoryProfile {
public:
    bool WriteProfileInt(const std::string&, const std::string&, int) override
    {
        ::kill(::getpid(), SIGKILL);
        return false;
    }
};

// An install killed at a step (the kill of a closed terminal or a power cut) is completed by the
// next run of the command; no temporary file or folder is left. The steps: before a name the
// walks of its writes look at (one in kNamesApart, and those before and after each folder it
// makes), after the first, a middle and the last rename of its commit, and before the note in the
// profile.
TEST_F(StarterInstallTest, AnInstallKilledAtAnyStepIsCompletedByTheNextRun)
{
    constexpr int kNamesApart = 8;
    struct Stop {
        int name = 0;       // of the names the walks of its writes look at
        int rename = 0;     // of its commit
        bool note = false;
    };
    const Steps steps = StepsOfAnInstall();
    const int files = int(Files(kData).size());
    std::vector<Stop> stops;
    for (int step = 1; step <= steps.names; step += kNamesApart)
        stops.push_back({step});
    for (const int step : steps.makingFolders)
        stops.insert(stops.end(), {Stop{step}, Stop{step + 1}});
    for (const int rename : {1, files / 2, files})
        stops.push_back({0, rename});
    stops.push_back({0, 0, true});
    for (const Stop& stop : stops) {
        SCOPED_TRACE("killed at name " + std::to_string(stop.name) + ", rename " + std::to_string(stop.rename) +
                     (stop.note ? ", the note" : ""));
        fs::remove_all(Home());
        fs::create_directories(Home());
        const std::string verdict = child_process::Run([&] {
            int names = 0, renames = 0;
            TestFileEnv env;
            env.beforeName = [&](int, const fs::path&) {
                if (++names == stop.name)
                    ::kill(::getpid(), SIGKILL);
            };
            env.afterPlacing = [&] {
                if (++renames == stop.rename)
                    ::kill(::getpid(), SIGKILL);
            };
            if (stop.note)
                fw::SetAppProfile(std::make_unique<KillingProfile>());
            StarterInstall(kData).Run();
            return std::string("not stopped");
        });
        ASSERT_EQ(verdict, "the child died");

        const auto [status, output] = RunCommand();

        EXPECT_EQ(status, 0) << output;
        EXPECT_EQ(Files(Drive()), Files(kData)) << output;
        ExpectNoTemporaryLeft();
    }
}

// An install that cannot write a folder (another user's empty Tools folder that uid 1000 may not
// write) installs nothing and says why; once the folder may be written, the next run installs all.
TEST_F(StarterInstallTest, AFolderThatCannotBeWrittenIsFilledOnceItCanBe)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can run the install as uid 1000";
    fs::create_directories(Kestrom() / "Tools");
    for (const auto& entry : fs::recursive_directory_iterator(root_))
        ASSERT_EQ(::lchown(entry.path().c_str(), child_process::kUid, child_process::kGid), 0);
    ASSERT_EQ(::lchown(root_.c_str(), child_process::kUid, child_process::kGid), 0);
    fs::permissions(Kestrom() / "Tools", fs::perms(0555));
    const auto runAsOtherUser = [] {
        return child_process::Run([] {
            if (!child_process::BecomeOtherUser({}))
                return std::string("could not become uid 1000");
            try {
                StarterInstall(kData).Run();
                return std::string();
            } catch (const std::runtime_error& e) {
                return std::string(e.what());
            }
        });
    };

    const std::string refused = runAsOtherUser();
    EXPECT_NE(refused.find("Cannot install the tools in C:\\Kestrom\\Tools: "), std::string::npos) << refused;
    EXPECT_NE(refused.find("Permission denied"), std::string::npos) << refused;
    EXPECT_FALSE(fs::exists(Kestrom() / "Shapes") && !fs::is_empty(Kestrom() / "Shapes"));

    fs::permissions(Kestrom() / "Tools", fs::perms(0755));
    EXPECT_EQ(runAsOtherUser(), "");
    EXPECT_EQ(Files(Drive()), Files(kData));
    ExpectNoTemporaryLeft();
}

// A catalogue folder that is a mount point of another file system (a catalogue disk that
// workstations share) is filled as any other, in a mount namespace of the test's own.
TEST_F(StarterInstallTest, AFolderOnAnotherFileSystemIsFilled)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can mount a file system in a mount namespace of its own";
    constexpr std::string_view kNoMount = "no mount: ";
    const fs::path shapes = Kestrom() / "Shapes";
    fs::create_directories(shapes);
    const std::string verdict = child_process::Run([&] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", shapes.c_str(), "tmpfs", 0, "mode=0755") != 0)
            return std::string(kNoMount) + std::strerror(errno);
        struct stat folder {}, drive {};
        if (::stat(shapes.c_str(), &folder) != 0 || ::stat(Kestrom().c_str(), &drive) != 0 ||
            folder.st_dev == drive.st_dev)
            return std::string(kNoMount) + "the folder is on the drive's file system still";
        std::string said;
        try {
            said = Said(StarterInstall(kData).Run());
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        if (Files(Drive()) != Files(kData))
            return "not the whole catalogue: " + said;
        for (const auto& [name, kind] : Tree(Home()))
            if (fw::AtomicFile::IsTemporaryName(fs::path(name).filename().native()))
                return name + " left behind";
        return std::string();
    });
    if (verdict.starts_with(kNoMount))
        GTEST_SKIP() << verdict;
    EXPECT_EQ(verdict, "");
}

// The sample parts and the parts of the sample mult hold their shape type as the Part Information
// window stores it, padded to the two characters of its record field: so a part comes back from a
// shop disk's part record as it went.
TEST_F(StarterInstallTest, TheSamplePartsHoldTheirShapeTypeAsThePartWindowStoresIt)
{
    StarterInstall(kData).Run();
    std::vector<PartRecord> headers;
    for (const auto& entry : fs::directory_iterator(Kestrom() / "Jobs/SAMPLE/G1")) {
        const std::string winPath = "C:\\Kestrom\\Jobs\\SAMPLE\\G1\\" + entry.path().filename().string();
        if (entry.path().extension() == ".prt") {
            CPartDoc part;
            ASSERT_TRUE(part.OnOpenDocument(winPath)) << winPath;
            headers.push_back(part.Header());
        } else {
            CMultDoc mult;
            ASSERT_TRUE(mult.OnOpenDocument(winPath)) << winPath;
            for (const CMultPart& part : mult.GetParts())
                headers.push_back(part.GetHeader());
        }
    }
    ASSERT_GT(headers.size(), 8u);   // the eight parts and the mult's
    for (const PartRecord& header : headers) {
        SCOPED_TRACE(header.mark);
        EXPECT_EQ(header.shapeDesctp.size(), 2u);
        EXPECT_EQ(PartRecordImage::Decode(PartRecordImage::Encode(header)).shapeDesctp, header.shapeDesctp);
    }
}

// The metric and the decimal-inch sample part go over a shop disk and back, answered Yes, as
// they went, byte for byte: their reference planes are in the part's own measuring system, as the
// conversion makes them.
TEST_F(StarterInstallTest, TheMetricAndDecimalSamplePartsComeBackFromAShopDiskAsTheyWent)
{
    StarterInstall(kData).Run();
    const std::map<std::string, std::string> installed = Files(Kestrom() / "Jobs");
    fw::DriveMap::Instance().Map('D', root_ / "D", true);
    auto& messages = dynamic_cast<fw::ScriptedMessageService&>(fw::Messages());
    messages.Answer(fw::IDOK);   // H1's second web is not written
    CPartDosDisk::CreateDosDisk('D', "SAMPLE", {"C:\\Kestrom\\Jobs\\SAMPLE\\G1\\*.prt"});
    messages.Answer(fw::IDYES).Answer(fw::IDOK);
    CPartDosDisk::ReadDosDisk("D:\\PART\\SAMPLE.REC");
    ASSERT_EQ(Messages().Shown().size(), 3u);
    const std::string& end = Messages().Shown()[2].text;
    EXPECT_NE(end.find("Replaced (8):"), std::string::npos) << end;
    EXPECT_EQ(end.find("Not converted"), std::string::npos) << end;
    const std::map<std::string, std::string> after = Files(Kestrom() / "Jobs");
    for (const char* part : {"SAMPLE/G1/P1.prt", "SAMPLE/G1/T1.prt"})
        EXPECT_TRUE(after.at(part) == installed.at(part)) << part;
}
