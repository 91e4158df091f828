#include "starter/StarterInstall.h"

#include "fw/core/AppProfile.h"
#include "fw/core/DriveMap.h"
#include "fw/core/MessageService.h"
#include "machmult/MachineDoc.h"
#include "machmult/MultClasses.h"
#include "machmult/MultDoc.h"
#include "model/ModelClasses.h"
#include "model/ShapeDoc.h"
#include "model/ToolDoc.h"
#include "partprog/PartDoc.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <sys/stat.h>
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

    // Runs the installed command as the user runs it; its exit status and what it printed. A run
    // past a minute is ended (status 124).
    std::pair<int, std::string> RunCommand() const
    {
        const fs::path out = root_ / "out.txt";
        const int status = std::system(
            ("timeout -k 10 60 '" + std::string(VARNEX_STARTER_PROGRAM) + "' > '" + out.string() + "' 2>&1").c_str());
        return {WEXITSTATUS(status), Read(out)};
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
        EXPECT_NE(output.find(std::to_string(Files(kData / "Kestrom" / folder).size()) + " " + what + " in " +
                              (Kestrom() / folder).string() + "\n"),
                  std::string::npos)
            << output;
    EXPECT_EQ(Files(Drive()), Files(kData));
    for (const auto& [name, kind] : Tree(Home()))
        EXPECT_EQ(name.find(".varnex-starter"), std::string::npos) << name << " left behind";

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
    EXPECT_EQ(said, "");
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

// A folder that holds anything, a link included, is neither added to nor replaced; while a
// catalogue folder holds anything it is no first start and nothing is installed. An empty
// folder is filled in place.
TEST_F(StarterInstallTest, AFolderThatHoldsAnythingIsLeftAlone)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path& kestrom, const fs::path& outside)> arrange;
        bool catalogue;   // installed
        bool job;
    };
    const Case cases[] = {
        {"a shape file", [](const fs::path& k, const fs::path&) { Write(k / "Shapes/W 12X26.shp", "mine"); }, false,
         false},
        {"a link that leads nowhere among the tools",
         [](const fs::path& k, const fs::path& o) {
             fs::create_directories(k / "Tools");
             fs::create_symlink(o / "gone.tl", k / "Tools/13_16RD.tl");
         },
         false, false},
        {"machines as a link to an empty folder",
         [](const fs::path& k, const fs::path& o) {
             fs::create_directories(o / "empty");
             fs::create_directories(k);
             fs::create_directory_symlink(o / "empty", k / "Machines");
         },
         false, false},
        {"a job of the user's", [](const fs::path& k, const fs::path&) { Write(k / "Jobs/J1/G1/B1.prt", "mine"); },
         true, false},
        {"empty catalogue and job folders",
         [](const fs::path& k, const fs::path&) {
             for (const char* folder : {"Shapes", "Tools", "Machines", "Jobs"})
                 fs::create_directories(k / folder);
         },
         true, true},
    };
    const fs::path outside = root_ / "outside";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Drive());
        fs::remove_all(outside);
        fs::create_directories(outside);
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
        EXPECT_EQ(lines.empty(), !c.catalogue);
    }
}

// A set-up that fails leaves the drive as it found it: its temporary folder is removed, and a
// folder of that name it did not make itself is kept with what it holds.
TEST_F(StarterInstallTest, AFailedSetUpRemovesOnlyItsOwnTemporaryFolder)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path& data, const fs::path& kestrom)> arrange;
    };
    const Case cases[] = {
        {"the catalogue holds a link",
         [](const fs::path& d, const fs::path&) { fs::create_symlink(d / "Tools", d / "Shapes/link.shp"); }},
        {"a folder of the temporary folder's name is there",
         [](const fs::path&, const fs::path& k) {
             Write(k / (".varnex-starter-Shapes-" + std::to_string(::getpid()) + ".tmp") / "mine", "mine");
         }},
    };
    const fs::path data = root_ / "data";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Drive());
        fs::remove_all(data);
        for (const char* folder : {"Shapes", "Tools", "Machines", "Jobs"})
            Write(data / "Kestrom" / folder / "a.txt", folder);
        Write(Kestrom() / "notes.txt", "mine");
        c.arrange(data / "Kestrom", Kestrom());
        const auto before = Tree(Drive());

        EXPECT_THROW(StarterInstall(data).Run(), std::runtime_error);

        EXPECT_EQ(Tree(Drive()), before);
    }
}
