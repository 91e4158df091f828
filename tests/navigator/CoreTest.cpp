// The navigator's rules without windows: listing, texts, commands, names, formats and copies.

#include "navigator/DataFormats.h"
#include "navigator/FileCopier.h"
#include "navigator/NavCommands.h"
#include "navigator/NavNames.h"
#include "navigator/TreeListing.h"
#include "tests/fw/OtherUserLinks.h"
#include "tests/fw/TempDrives.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using nav::ItemKind;

// Stands in for the real describer so listings can be checked without real part files. Each call
// is counted, so the cache test can tell when the describer was reached. A name containing "BAD"
// gets no description, and every other name gets the same two-field description.
struct FakeDescriber : nav::ItemDescriber {
    int calls = 0;
    std::optional<nav::Description> Describe(ItemKind, const fw::FolderListing&,
                                             const fw::FolderListing::Entry& entry) override
    {
        // The count goes up before the "BAD" check, so a call that yields no description still
        // counts.
        ++calls;
        if (entry.name.find("BAD") != std::string::npos)
            return std::nullopt;
        return nav::Description{"W12X26", "12X26"};
    }
};

// Gives each item kind a label and an extension, and sets the job, shape, tool and machine
// folders. The job folder carries no drive letter, and the tests expect it to be taken under each
// drive, so drive C's jobs come from "C:" followed by that folder.
nav::NavProperties Props()
{
    nav::NavProperties p;
    p.JobDirectory = "\\Kestrom\\Jobs";
    p.ShapePath = "C:\\Kestrom\\Shapes";
    p.ToolPath = "C:\\Kestrom\\Tools";
    p.MachinePath = "C:\\Kestrom\\Machines";
    p.JobLabel = "Jobs";
    p.GroupLabel = "Groups";
    p.PartLabel = "Parts";
    p.MultLabel = "Mults";
    p.ShapeLabel = "Shapes";
    p.ToolLabel = "Tools";
    p.MachineLabel = "Machines";
    p.PartExtension = ".prt";
    p.MultExtension = ".mlt";
    p.ShapeExtension = ".shp";
    p.ToolExtension = ".tl";
    p.MachineExtension = ".mch";
    return p;
}

// Keeps the items' order, which is what most listing checks compare.
std::vector<std::string> Texts(const std::vector<nav::ItemSpec>& items)
{
    std::vector<std::string> texts;
    for (const auto& item : items)
        texts.push_back(item.text);
    return texts;
}

// Here the group lists a Mults and a Parts label, sorted. Each label lists its files sorted
// without regard to case: A1, b2, BAD, LongPartName. ".PRT" matches the part extension despite its
// case, while notes.txt and the folder sub.prt are left out. Each text is the name without its
// extension, padded to eleven columns and followed by the description; BAD gets no description, so
// its text is the bare name.
TEST(NavListing, FolderContentsGiveSortedChildTextsPerLabel)
{
    TempDrives drives;
    const auto g = drives.C() / "Kestrom/Jobs/J1/G1";
    for (const char* name : {"b2.PRT", "A1.prt", "BAD.prt", "x.mlt", "notes.txt", "LongPartName.prt"})
        TempDrives::Put(g / name, "x");
    std::filesystem::create_directories(g / "sub.prt");   // a folder is no part
    const auto props = Props();
    FakeDescriber describer;
    nav::TreeListing listing(props, {}, &describer);
    const nav::ItemSpec group{ItemKind::group, "G1", "C:\\Kestrom\\Jobs\\J1\\G1", {}, {}, {}};
    EXPECT_EQ(Texts(listing.Children(group)), (std::vector<std::string>{"Mults", "Parts"}));
    const auto parts = listing.Children(listing.PartsLabel(group));
    // A worked case of the padding: "A1" gets nine spaces to reach eleven columns before "W12X26
    // 12X26". The twelve-character "LongPartName" is neither cut nor followed by a space.
    EXPECT_EQ(Texts(parts), (std::vector<std::string>{"A1         W12X26 12X26", "b2         W12X26 12X26", "BAD",
                                                      "LongPartNameW12X26 12X26"}));
    // The path keeps the extension and the file's own case, although the text drops the extension.
    EXPECT_EQ(parts[0].path, "C:\\Kestrom\\Jobs\\J1\\G1\\A1.prt");
    EXPECT_EQ(Texts(listing.Children(listing.MultsLabel(group))), std::vector<std::string>{"x          W12X26 12X26"});
    // Drive C's Jobs label lists the folders under "C:" plus the job folder, and J1 is the only
    // one.
    const auto jobs = listing.Children(listing.JobsLabel(listing.Drive('C')));
    ASSERT_EQ(Texts(jobs), std::vector<std::string>{"J1"});
    EXPECT_EQ(Texts(listing.Children(listing.GroupsLabel(jobs[0]))), std::vector<std::string>{"G1"});
}

// DescribedText pads the name with spaces to eleven columns and appends the two description fields
// joined by a space. Ten characters get one space, eleven or twelve get none and are never cut,
// and no description leaves the name unchanged.
TEST(NavListing, PaddingAtTenElevenTwelve)
{
    const nav::Description d{"A", "B"};
    EXPECT_EQ(nav::DescribedText("ABCDEFGHIJ", d), "ABCDEFGHIJ A B");
    EXPECT_EQ(nav::DescribedText("ABCDEFGHIJK", d), "ABCDEFGHIJKA B");
    EXPECT_EQ(nav::DescribedText("ABCDEFGHIJKL", d), "ABCDEFGHIJKLA B");
    EXPECT_EQ(nav::DescribedText("P1", std::nullopt), "P1");
}

// Here the shape files are grouped under labels named by the names' first two characters in upper
// case, so W12X26 and w14X30 share "W1 SHAPES". The extension matches without regard to case, and
// "W1*x.shp.bak" is not listed because its name ends in .bak.
TEST(NavListing, ShapeTypeLabelsAndLiteralMatch)
{
    TempDrives drives;
    for (const char* name : {"W12X26.shp", "w14X30.SHP", "C3X4.shp", "W1*x.shp.bak"})
        TempDrives::Put(drives.C() / "Kestrom/Shapes" / name, "x");
    const auto props = Props();
    nav::TreeListing listing(props, {}, nullptr);
    const auto labels = listing.Children(listing.CatalogLabel(ItemKind::shapesLabel));
    EXPECT_EQ(Texts(labels), (std::vector<std::string>{"C3 SHAPES", "W1 SHAPES"}));
    EXPECT_EQ(Texts(listing.Children(labels[1])), (std::vector<std::string>{"W12X26", "w14X30"}));
    // These cases pin MatchesLiterally: '*' stands for any run of characters and letters compare
    // without regard to case. The whole name must match, so "a.prtx" fails "*.prt", and the "1"
    // before the star is required. "*.*" also takes a name with no dot.
    EXPECT_TRUE(nav::MatchesLiterally("W1*.shp", "w1abc.SHP"));
    EXPECT_FALSE(nav::MatchesLiterally("W1*.shp", "W.shp"));
    EXPECT_FALSE(nav::MatchesLiterally("*.prt", "a.prtx"));
    EXPECT_TRUE(nav::MatchesLiterally("*.*", "noext"));
}

// The D drive's folders do not exist under the temporary root. Listing its jobs must give nothing,
// report no children and leave no folder behind.
TEST(NavListing, ListingNeverCreatesFolders)
{
    TempDrives drives;
    const auto props = Props();
    nav::TreeListing listing(props, {}, nullptr);
    const auto jobsLabel = listing.JobsLabel(listing.Drive('D'));
    EXPECT_TRUE(listing.Children(jobsLabel).empty());
    EXPECT_FALSE(listing.HasChildren(jobsLabel));
    EXPECT_FALSE(std::filesystem::exists(drives.Root() / "D/Kestrom"));
}

// For each drive type, pins whether the drive appears in the tree, whether its job folder is
// watched, and which image index it shows.
TEST(NavListing, DriveKindsListedAndWatched)
{
    struct Case {
        nav::DriveType type;
        bool listed, watched;
        int image;
    } cases[] = {{nav::DriveType::removable, true, false, 10}, {nav::DriveType::fixed, true, true, 9},
                 {nav::DriveType::cdrom, false, false, 11},   {nav::DriveType::remote, true, true, 8},
                 {nav::DriveType::ramdisk, false, false, 14}};
    for (const Case& c : cases) {
        EXPECT_EQ(nav::IsListedDrive(c.type), c.listed);
        EXPECT_EQ(nav::IsWatchedDrive(c.type), c.watched);
        EXPECT_EQ(nav::DriveImage(c.type), c.image);
    }
    TempDrives drives;
    // Maps the letter S to a folder under the temporary root, so one more drive exists for the
    // root listing.
    fw::DriveMap::Instance().Map('S', drives.Root() / "S");
    const auto props = Props();
    // The callback reports D as a CD-ROM drive, which is not listed, and every other letter as
    // fixed.
    nav::TreeListing listing(props, [](char d) { return d == 'D' ? nav::DriveType::cdrom : nav::DriveType::fixed; },
                             nullptr);
    // The root's children sort by text like every other item's.
    const auto top = listing.Children(listing.Root());
    EXPECT_EQ(Texts(top), (std::vector<std::string>{"C:", "Machines", "S:", "Shapes", "Tools"}));
    // A watched drive's item carries its job folder as the path to watch.
    EXPECT_EQ(top[0].watched, "C:\\Kestrom\\Jobs");
}

// StrFileNames joins the paths of the asked kind, each followed by '|', and closes the list with
// one more '|'. Marked items are taken in mark order, and items of other kinds are skipped (M
// 1.mlt here). Without marks the context item is used, and without a context the caret. A kind
// with nothing to give yields an empty string, not "||".
TEST(NavCommands, StrFileNamesMarksContextCaret)
{
    const nav::PathItem p1{ItemKind::part, "C:\\J\\G\\P1.prt"}, p2{ItemKind::part, "C:\\J\\G\\P2.prt"},
        m1{ItemKind::mult, "C:\\J\\G\\M 1.mlt"};
    nav::Selection s;
    s.marks = {p1, m1, p2};
    EXPECT_EQ(s.StrFileNames(ItemKind::part), "C:\\J\\G\\P1.prt|C:\\J\\G\\P2.prt||");
    s.marks.clear();
    s.context = p2;
    EXPECT_EQ(s.StrFileNames(ItemKind::part), "C:\\J\\G\\P2.prt||");
    s.context.reset();
    s.caret = p1;
    EXPECT_EQ(s.StrFileNames(ItemKind::part), "C:\\J\\G\\P1.prt||");
    EXPECT_EQ(s.StrFileNames(ItemKind::mult), "");
}

// PlanCommand turns a command, the selection and the job directory into a plan: what to do, the
// event to fire with its payload, and the paths involved. A command whose kind does not match the
// context yields the empty plan. Marks win over the context: the shop disk case takes the marked
// label's folder. A new part's path ends in "NULL", copies pick a drive first, and a new group
// goes in the job directory passed in, not in the job's own path.
TEST(NavCommands, CommandTable)
{
    const nav::PathItem part{ItemKind::part, "C:\\J\\G\\P1.prt"}, mult{ItemKind::mult, "C:\\J\\G\\M 1.mlt"},
        label{ItemKind::partsLabel, "C:\\J\\G"}, job{ItemKind::job, "C:\\J"};
    using P = nav::CommandPlan;
    using E = nav::EventId;
    struct Case {
        int id;
        std::vector<nav::PathItem> marks;
        std::optional<nav::PathItem> context;
        P expected;
    } cases[] = {
        {nav::cmd::kPartOpen, {}, part, {P::fire, {E::OpenPart, part.path, {}, 0}, {}}},
        {nav::cmd::kPartOpen, {}, mult, {}},
        {nav::cmd::kPartPrintStandard, {}, part, {P::fire, {E::PrintStandardPart, part.path + "|", {}, 0}, {}}},
        {nav::cmd::kPartsLabelNew, {}, label, {P::fire, {E::CreatePart, "C:\\J\\G\\NULL", {}, 0}, {}}},
        {nav::cmd::kPartShopDisk, {label}, part, {P::fire, {E::CreatePartDosDisk, "C:\\J\\G|", {}, 9}, {}}},
        {nav::cmd::kJobMultDisk, {job}, job, {P::fire, {E::CreateMultDosDisk, "C:\\J|", {}, 5}, {}}},
        {nav::cmd::kMultShopDisk, {}, mult, {P::fire, {E::CreateMultDosDisk, mult.path + "|", {}, 11}, {}}},
        {nav::cmd::kPartCopy, {}, part, {P::pickDriveThenFire, {E::RunCopyPartFile, part.path + "|", {}, 0}, {}}},
        {nav::cmd::kMultCopy, {mult}, mult, {P::pickDriveThenFire, {E::RunCopyMultFile, mult.path + "|", {}, 0}, {}}},
        {nav::cmd::kPartCopy, {}, mult, {}},
        {nav::cmd::kMultRunMultiple, {}, mult, {P::fire, {E::RunMultMultiple, "", {}, 0}, {}}},
        {nav::cmd::kPartDelete, {part}, part, {P::deletePaths, {}, {part.path}}},
        {nav::cmd::kPartRename, {}, part, {P::renamePart, {}, {part.path}}},
        {nav::cmd::kNavigate, {}, job, {P::navigate, {E::ViewAllReport, job.path, {}, 0}, {}}},
        {nav::cmd::kNewGroup, {}, job, {P::newFolder, {}, {"C:\\Jobs"}}},
        {nav::cmd::kReadPartLegacy, {}, std::nullopt, {P::fire, {E::ReadPartDosDisk, {}, {}, 0}, {}}},
    };
    for (const Case& c : cases) {
        nav::Selection s;
        s.marks = c.marks;
        s.context = c.context;
        // Streaming the id names the failing command.
        EXPECT_EQ(nav::PlanCommand(c.id, s, "C:\\Jobs"), c.expected) << c.id;
    }
    // Only run commands answer true; opening a part is not one.
    EXPECT_TRUE(nav::IsRunCommand(nav::cmd::kPartRun));
    EXPECT_TRUE(nav::IsRunCommand(nav::cmd::kMultRun));
    EXPECT_FALSE(nav::IsRunCommand(nav::cmd::kPartOpen));
}

// DeletableMarks keeps, in mark order, only the group and the part here; the drive and the Jobs
// and Shapes labels are dropped.
TEST(NavCommands, DeleteKeyTakesOnlyFilesJobsAndGroups)
{
    nav::Selection s;
    s.marks = {{ItemKind::drive, "C:\\"}, {ItemKind::jobsLabel, "C:\\Kestrom\\Jobs"}, {ItemKind::group, "C:\\J\\G"},
               {ItemKind::shapesLabel, "C:\\Kestrom\\Shapes"}, {ItemKind::part, "C:\\J\\G\\P.prt"}};
    EXPECT_EQ(nav::DeletableMarks(s), (std::vector<std::string>{"C:\\J\\G", "C:\\J\\G\\P.prt"}));
    s.marks.clear();
    // A drive in the context, with nothing marked, gives nothing either.
    s.context = nav::PathItem{ItemKind::drive, "C:\\"};
    EXPECT_TRUE(nav::DeletableMarks(s).empty());
}

TEST(NavNames, TrimmedOfOuterWhiteSpaceOnly)
{
    // Only leading and trailing spaces and tabs go; the inner space stays, and an all-blank name
    // becomes empty.
    EXPECT_EQ(nav::TrimName("  P2 x \t"), "P2 x");
    EXPECT_EQ(nav::TrimName("   "), "");
}

// EncodePayload writes each path followed by '|' and ends the block with a NUL. DecodePayload
// gives back the same paths, and a byte above 127 passes through unchanged.
TEST(NavFormats, PayloadEncodeDecode)
{
    const std::vector<std::string> paths{"C:\\J\\G\\P1.prt", "C:\\J\\G\\\xC4rger.prt"};
    const std::string payload = nav::EncodePayload(paths);
    EXPECT_EQ(payload, std::string("C:\\J\\G\\P1.prt|C:\\J\\G\\\xC4rger.prt|") + '\0');
    EXPECT_EQ(nav::DecodePayload(payload.data(), payload.size()), paths);
    // Read by its size: an unterminated block stops at its end.
    const std::string cut = "C:\\A.prt|C:\\B";
    // The first eight bytes are exactly "C:\A.prt", so one path comes back although no '|' follows
    // it.
    EXPECT_EQ(nav::DecodePayload(cut.data(), 8), std::vector<std::string>{"C:\\A.prt"});
    // At full size the unterminated last piece, "C:\B", is still returned as a path.
    EXPECT_EQ(nav::DecodePayload(cut.data(), cut.size()), (std::vector<std::string>{"C:\\A.prt", "C:\\B"}));
    // A null block gives no paths, whatever size is claimed.
    EXPECT_TRUE(nav::DecodePayload(nullptr, 5).empty());
}

// DropCopies keeps as much of the source path as the drop target needs. On a drive it keeps
// everything below the drive, on a job the group folder and the file, and on a group the file
// alone. A part path without job and group folders gives no pair when dropped on a job.
TEST(NavCopies, DropCopiesPerTarget)
{
    using nav::DragKind;
    const std::vector<std::string> parts{"C:\\K\\J1\\G1\\P1.prt"};
    EXPECT_EQ(nav::DropCopies(ItemKind::drive, "D:\\", DragKind::parts, parts),
              (std::vector<nav::CopyPair>{{parts[0], "D:\\K\\J1\\G1\\P1.prt"}}));
    EXPECT_EQ(nav::DropCopies(ItemKind::job, "C:\\K\\J2", DragKind::parts, parts),
              (std::vector<nav::CopyPair>{{parts[0], "C:\\K\\J2\\G1\\P1.prt"}}));
    EXPECT_EQ(nav::DropCopies(ItemKind::job, "C:\\K\\J2", DragKind::groups, {"C:\\K\\J1\\G1"}),
              (std::vector<nav::CopyPair>{{"C:\\K\\J1\\G1", "C:\\K\\J2\\G1"}}));
    EXPECT_EQ(nav::DropCopies(ItemKind::group, "C:\\K\\J2\\G2", DragKind::mults, {"C:\\K\\J1\\G1\\M 1.mlt"}),
              (std::vector<nav::CopyPair>{{"C:\\K\\J1\\G1\\M 1.mlt", "C:\\K\\J2\\G2\\M 1.mlt"}}));
    EXPECT_TRUE(nav::DropCopies(ItemKind::job, "C:\\K\\J2", DragKind::parts, {"C:\\P.prt"}).empty());
}

// Copying a group onto a job that already holds one of its files calls the question callback once
// with every target that would be replaced. A false answer keeps the old file and still copies the
// rest; a true answer on the second run replaces it. A copy onto itself and a copy of a folder
// into its own subfolder are both refused, and nothing is written.
TEST(NavCopies, RefusesSelfAndInsideAndAsksOnceBeforeReplacing)
{
    TempDrives drives;
    TempDrives::Put(drives.C() / "K/J1/G1/P1.prt", "new1");
    TempDrives::Put(drives.C() / "K/J1/G1/P2.prt", "new2");
    TempDrives::Put(drives.C() / "K/J2/G1/P1.prt", "old");
    int asked = 0;
    bool answer = false;
    // The callback gets the targets that already exist and returns whether to replace them.
    nav::FileCopier copier([&](const std::vector<std::string>& existing) {
        ++asked;
        // The list is checked only on the first question; later calls are only counted.
        if (asked == 1) {
            EXPECT_EQ(existing, std::vector<std::string>{"C:\\K\\J2\\G1\\P1.prt"});
        }
        return answer;
    });
    const std::vector<nav::CopyPair> pairs{{"C:\\K\\J1\\G1", "C:\\K\\J2\\G1"}};
    auto outcome = copier.Copy(pairs);
    EXPECT_EQ(asked, 1);
    // Only P2 was written on this run.
    EXPECT_EQ(outcome.copied, 1);
    EXPECT_EQ(TempDrives::Get(drives.C() / "K/J2/G1/P1.prt"), "old");
    EXPECT_EQ(TempDrives::Get(drives.C() / "K/J2/G1/P2.prt"), "new2");
    answer = true;
    outcome = copier.Copy(pairs);
    EXPECT_EQ(TempDrives::Get(drives.C() / "K/J2/G1/P1.prt"), "new1");

    outcome = copier.Copy({{"C:\\K\\J1\\G1\\P1.prt", "C:\\K\\J1\\G1\\P1.prt"}, {"C:\\K\\J1", "C:\\K\\J1\\G1\\J1"}});
    EXPECT_EQ(outcome.copied, 0);
    EXPECT_EQ(outcome.refusals.size(), 2u);
    EXPECT_EQ(TempDrives::Get(drives.C() / "K/J1/G1/P1.prt"), "new1");
    EXPECT_FALSE(std::filesystem::exists(drives.C() / "K/J1/G1/J1"));
}

// A paste that replaces files goes through no link of another user's (uid 1000): that file is
// listed with the link's owner and the file the link leads to keeps its bytes; the rest is copied.
TEST(NavCopies, APasteWritesThroughNoLinkOfAnotherUser)
{
    // Skips, giving the reason, when the environment cannot make a link owned by another user.
    if (const std::string why = other_user::Unavailable(); !why.empty())
        GTEST_SKIP() << why;
    TempDrives drives;
    TempDrives::Put(drives.C() / "K/J1/G1/P1.prt", "new1");
    TempDrives::Put(drives.C() / "K/J1/G1/P2.prt", "new2");
    TempDrives::Put(drives.Root() / "outside/victim", "victim");
    std::filesystem::create_directories(drives.C() / "K/J2/G1");
    // The target P1 in J2 becomes another user's link to a file outside the drive folders.
    other_user::MakeLink(drives.Root() / "outside/victim", drives.C() / "K/J2/G1/P1.prt");
    nav::FileCopier copier([](const std::vector<std::string>&) { return true; });
    const nav::CopyOutcome outcome = copier.Copy({{"C:\\K\\J1\\G1", "C:\\K\\J2\\G1"}});
    EXPECT_EQ(outcome.copied, 1);
    const std::string target = "C:\\K\\J2\\G1\\P1.prt";
    const std::string error =
        "ERROR: " + target + " is a link of another user (" + other_user::Name() + ") -- On File " + target;
    // The refusal names the source and the target and carries the error text with the link's
    // owner.
    EXPECT_EQ(outcome.refusals, std::vector<std::string>{"\"C:\\K\\J1\\G1\\P1.prt\" could not be copied to \"" +
                                                         target + "\": " + error});
    // The file the link leads to keeps its bytes, and the link stays a link rather than being
    // replaced.
    EXPECT_EQ(TempDrives::Get(drives.Root() / "outside/victim"), "victim");
    EXPECT_TRUE(std::filesystem::is_symlink(drives.C() / "K/J2/G1/P1.prt"));
    EXPECT_EQ(TempDrives::Get(drives.C() / "K/J2/G1/P2.prt"), "new2");
    // Exactly these two names remain, so no temporary or extra file is left in the folder.
    EXPECT_EQ(TempDrives::Names(drives.C() / "K/J2/G1"), (std::vector<std::string>{"P1.prt", "P2.prt"}));
}

// DescriptionCache calls the describer once per path and file state. A second look at an unchanged
// file is answered from the cache, while rewriting the file makes it describe again.
TEST(NavDescriptions, CachedByPathAndTheFilesIdentity)
{
    TempDrives drives;
    TempDrives::Put(drives.C() / "G/P1.prt", "x");
    FakeDescriber describer;
    nav::DescriptionCache cache(describer);
    const auto describe = [&cache](const fw::FolderListing& folder) {
        return cache.Describe(ItemKind::part, folder, folder.Entries().at(0));
    };
    // Each call builds a fresh listing, so a cache hit cannot come from reusing the listing
    // object.
    const auto listed = [] { return fw::FolderListing("C:\\G\\P1.prt", fw::FileSystem::files); };
    EXPECT_TRUE(describe(listed()));
    EXPECT_TRUE(describe(listed()));
    EXPECT_EQ(describer.calls, 1);
    // The new content is longer, so at least the file's size differs from the cached one.
    TempDrives::Put(drives.C() / "G/P1.prt", "longer");
    EXPECT_TRUE(describe(listed()));
    EXPECT_EQ(describer.calls, 2);
    // A last write beyond what the system clock holds (the year 2286) is described and cached too.
    const timespec beyond[2] = {{10'000'000'000, 0}, {10'000'000'000, 0}};
    // The two entries are the access and the modification time, and both are set. ASSERT stops the
    // case if the time cannot be set, since the checks below rely on it.
    ASSERT_EQ(::utimensat(AT_FDCWD, (drives.C() / "G/P1.prt").c_str(), beyond, 0), 0);
    EXPECT_TRUE(describe(listed()));
    EXPECT_TRUE(describe(listed()));
    // The first look at the new time calls the describer and the second is cached, so there are
    // three calls in all.
    EXPECT_EQ(describer.calls, 3);
    // A file gone since its folder was listed has no description.
    const fw::FolderListing folder = listed();
    // The listing was taken before the removal, so it still holds the entry for the missing file.
    std::filesystem::remove(drives.C() / "G/P1.prt");
    EXPECT_FALSE(describe(folder));
}

} // namespace
