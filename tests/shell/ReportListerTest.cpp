// The report window's rows: listing temporary job trees, dates, sorting, the selection list and
// the classification of paths by the folders of Options.

#include "fw/core/Archive.h"
#include "fw/core/FileException.h"
#include "fw/core/Text1252.h"
#include "fw/core/WinPath.h"
#include "navigator/TreeListing.h"
#include "shell/ReportLister.h"
#include "shell/ui/NavHeaderReader.h"

#include "tests/machmult/MultTestSupport.h"
#include "tests/support/BoundedRun.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <ostream>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

using V = std::vector<std::string>;
// The listed group in drive-letter form. The fixture's JobFile("J1/G1") reaches the same folder on
// the temporary drives.
constexpr const char* kListedGroup = "C:\\Kestrom\\Jobs\\J1\\G1";

// The navigator's description of a file of the listed group, read as the navigator's listing reads it.
std::optional<nav::Description> TreeDescription(nav::ItemKind kind, const std::string& name)
{
    // The listing is of the file's own path with files only. at(0) throws std::out_of_range if
    // nothing was found, so a missing file fails loudly instead of reading past the entries.
    const fw::FolderListing group(std::string(kListedGroup) + "\\" + name, fw::FileSystem::files);
    return NavHeaderReader().Describe(kind, group, group.Entries().at(0));
}

class ReportListerTest : public multtest::MultFixture {
protected:
    // Saves the fixture's standard mult with the given drop. The listings then find it as "M
    // 1.mlt" in J1\G1, not at the path passed to OnSaveDocument.
    void PutMult(double drop)
    {
        CMultDoc doc;
        MakeMult(doc);
        doc.Header().drop = drop;
        ASSERT_TRUE(doc.OnSaveDocument("C:\\x.mlt"));
    }
};

// Rows come sorted by name, so A1 leads though B2 was written first. Lengths 240.0 and 120.0 show
// as 20' and 10'. An empty grade shows as NONE, and the designation with its trailing space and
// the size are joined as "L  4X4X0.5". An unreadable file keeps its row with only its name, and no
// message is shown.
TEST_F(ReportListerTest, PartReportRowsHoldTheHeadersWithoutOpeningADocument)
{
    PutPart("B2", 120.0, "L ", "4X4X0.5", "");
    PutPart("A1", 240.0);
    TempDrives::Put(JobFile("J1/G1/BAD.prt"), "not a part");
    const std::vector<ReportRow> rows = ListReport(ReportKind::parts, kListedGroup);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].texts, (V{"A1.prt", "J1", "G1", "5", "20'", "W  12X26", "A36"}));
    EXPECT_EQ(rows[1].texts, (V{"B2.prt", "J1", "G1", "5", "10'", "L  4X4X0.5", "NONE"}));
    EXPECT_EQ(rows[1].length, 120.0);
    EXPECT_EQ(rows[2].texts, (V{"BAD.prt", "", "", "", "", "", ""}));   // unreadable: its name alone
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(ReportListerTest, LongHeadersAreReadWholeAndFifosOrDamagedFilesShowTheirNameAlone)
{
    // A 70 KiB grade must come back whole in the row, not cut at a buffer size.
    const std::string grade(70 * 1024, 'G');
    PutPart("LONG", 120.0, "W ", "12X26", grade);
    PutPart("CUT", 120.0);
    const std::filesystem::path cut = JobFile("J1/G1/CUT.prt");
    std::filesystem::resize_file(cut, 12);   // ends inside the header
    // Job, group, mark, quantity and length, then a shape type whose length runs far beyond the file.
    const std::uint8_t huge[] = {2,    'J',  '1',  2,    'G',  '1',  4, 'H', 'U', 'G', 'E', 5, 0, 0, 0, 0, 0, 0, 0,
                                 0,    0,    0,    0,    'E',  0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    TempDrives::Put(JobFile("J1/G1/HUGE.prt"), std::string(std::begin(huge), std::end(huge)));
    // Opening a FIFO for reading blocks until a writer appears, so a listing that opens these
    // files would hang without the watchdog.
    const char* const fifos[] = {"J1/G1/PIPE.prt", "J1/G1/PIPE.mlt"};
    for (const char* fifo : fifos)
        ASSERT_EQ(::mkfifo(JobFile(fifo).c_str(), 0600), 0) << fifo;
    // Should a read of the headers wait for a FIFO's writer, the test fails.
    const testsupport::Watchdog watchdog("the reading of the headers", [&] {
        for (const char* fifo : fifos)
            testsupport::ReleaseFifo(JobFile(fifo));
    });

    const std::vector<ReportRow> rows = ListReport(ReportKind::parts, kListedGroup);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].texts, (V{"CUT.prt", "", "", "", "", "", ""}));
    EXPECT_EQ(rows[1].texts, (V{"HUGE.prt", "", "", "", "", "", ""}));
    EXPECT_EQ(rows[2].texts, (V{"LONG.prt", "J1", "G1", "5", "10'", "W  12X26", grade}));
    EXPECT_EQ(rows[3].texts, (V{"PIPE.prt", "", "", "", "", "", ""}));
    // The mults report meets only PIPE.mlt and likewise shows its name with empty texts.
    const std::vector<ReportRow> mults = ListReport(ReportKind::mults, kListedGroup);
    ASSERT_EQ(mults.size(), 1u);
    EXPECT_EQ(mults[0].texts[0], "PIPE.mlt");
    EXPECT_EQ(mults[0].texts[1], "");
    EXPECT_TRUE(messages->Shown().empty());

    // The navigator's tree reads the same headers.
    EXPECT_EQ(TreeDescription(nav::ItemKind::part, "LONG.prt"), (nav::Description{"W ", "12X26"}));
    // The navigator gives no description for any file the report could not read.
    for (const char* name : {"PIPE.prt", "CUT.prt", "HUGE.prt"})
        EXPECT_EQ(TreeDescription(nav::ItemKind::part, name), std::nullopt) << name;
    EXPECT_EQ(TreeDescription(nav::ItemKind::mult, "PIPE.mlt"), std::nullopt);
}

TEST_F(ReportListerTest, TheNavigatorDescribesAPartOnlyWhenTheReportReadsItsHeader)
{
    // Job, group, mark, quantity, the length in a unit, designation and size, then the grade.
    const auto header = [](std::uint8_t unit, bool grade) {
        fw::Archive ar;
        ar << std::string("J1") << std::string("G1") << std::string("B1") << std::int32_t(5);
        ar.WriteDouble(120.0);
        ar.WriteByte(unit);
        ar << std::string("W ") << std::string("12X26");
        if (grade)
            ar << std::string("A36");
        return std::string(ar.Bytes().begin(), ar.Bytes().end());
    };
    const struct {
        const char* name;
        std::uint8_t unit;
        bool grade;
        bool read;
    } cases[] = {
        {"WHOLE.prt", 'E', true, true},
        {"NOGRADE.prt", 'E', false, false},   // ends before the grade
        {"NOUNIT.prt", 0, true, false},       // a length in no known unit
    };
    // Each case checks that ReadPartHeader and the navigator agree: both read the whole header, or
    // neither describes the file.
    for (const auto& c : cases) {
        TempDrives::Put(JobFile(std::string("J1/G1/") + c.name), header(c.unit, c.grade));
        const std::string path = std::string(kListedGroup) + "\\" + c.name;
        EXPECT_EQ(ReadPartHeader(path).has_value(), c.read) << c.name;
        const std::optional<nav::Description> shown =
            c.read ? std::optional(nav::Description{"W ", "12X26"}) : std::nullopt;
        EXPECT_EQ(TreeDescription(nav::ItemKind::part, c.name), shown) << c.name;
    }
}

TEST_F(ReportListerTest, MultReportRowsShowUsageAndAStockOfZeroStillShows)
{
    PutMult(120.0);
    const std::vector<ReportRow> rows = ListReport(ReportKind::mults, kListedGroup);
    ASSERT_EQ(rows.size(), 1u);
    // The mult row's eleven texts include the stock shape "W 12X26" with a single space, unlike
    // the part rows.
    EXPECT_EQ(rows[0].texts, (V{"M 1.mlt", "J1", "G1", "1", "40'", "1", "", "W 12X26", "A36", "PUNCH1", "75.00"}));

    // A stock length of zero still yields a row; its usage comes out not finite instead of raising
    // an error.
    MultRecord zero;
    zero.length = 0.0;
    const ReportRow row = MultReportRow("Z.mlt", zero);
    EXPECT_FALSE(std::isfinite(row.usage));
}

// The files report lists folders and every file, not only parts and mults.
TEST_F(ReportListerTest, FileListShowsSizesIconsAndFolders)
{
    TempDrives::Put(JobFile("J1/G1/x.PRT"), "12345");
    TempDrives::Put(JobFile("J1/G1/y.mlt"), "1");
    std::filesystem::create_directories(JobFile("J1/G1/SUB"));
    const std::vector<ReportRow> rows = ListReport(ReportKind::files, kListedGroup);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "SUB");
    // A folder has no size text and icon 0.
    EXPECT_EQ(rows[0].texts[1], "");
    EXPECT_EQ(rows[0].icon, 0);
    // Five bytes show as "5 BYTES".
    EXPECT_EQ(rows[1].texts[1], "5 BYTES");
    EXPECT_EQ(rows[1].icon, 0);   // the extension test is exact
    EXPECT_EQ(rows[2].icon, 2);
    // A folder that does not exist gives no rows rather than an error.
    EXPECT_TRUE(ListReport(ReportKind::files, "C:\\Missing").empty());
}

TEST_F(ReportListerTest, FileListDatesAreTheLastWritesAsTheClockHoldsThem)
{
    // Each case sets the file's times and the date the row should hold. 1,700,000,000.9 s keeps
    // whole seconds as 1,700,000,000. -1.5 s (-2 plus half a second) becomes -1, toward 1970. A
    // time in 2300 gives 0, meaning no date.
    const struct {
        std::int64_t seconds;
        long nanoseconds;
        std::int64_t modified;   // 0: no date
    } cases[] = {
        {1'700'000'000, 900'000'000, 1'700'000'000},
        {-2, 500'000'000, -1},                // before 1970: whole seconds toward 1970
        {10'413'792'000, 0, 0},               // 2300: beyond the clock
    };
    const std::filesystem::path file = JobFile("J1/G1/x.prt");
    TempDrives::Put(file, "12345");
    for (const auto& c : cases) {
        // utimensat takes the access time and the modification time; both are set to the same
        // value.
        const timespec times[2] = {{time_t(c.seconds), c.nanoseconds}, {time_t(c.seconds), c.nanoseconds}};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << c.seconds;
        const std::vector<ReportRow> rows = ListReport(ReportKind::files, kListedGroup);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].modified, c.modified) << c.seconds;
        std::tm local{};
        const std::time_t t = static_cast<std::time_t>(c.modified);
        ASSERT_TRUE(localtime_r(&t, &local));
        // With no date, the text is the fixed "0/00/00 (-1:-1a)" rather than a formatted 1970
        // date.
        EXPECT_EQ(rows[0].texts[2], c.modified ? FormatReportDate(local) : "0/00/00 (-1:-1a)") << c.seconds;
    }
}

// What a listing of group folder shows: the part and mult reports' rows (name and shape), the
// navigator's part and mult texts, or "! <cause>" when the navigator cannot list the folder, and
// the names the navigator leaves out.
struct GroupListings {
    V parts, mults, tree, treeMults, leftOut;
    // The defaulted comparison checks all five lists in order, so one EXPECT_EQ covers both
    // reports, both tree labels and the left-out names.
    bool operator==(const GroupListings&) const = default;
};

// Lets a failing comparison print every list in brackets with each text quoted.
std::ostream& operator<<(std::ostream& out, const GroupListings& l)
{
    for (const V* texts : {&l.parts, &l.mults, &l.tree, &l.treeMults, &l.leftOut}) {
        out << "[";
        for (const std::string& text : *texts)
            out << " \"" << text << "\"";
        out << " ] ";
    }
    return out;
}

// Reduces each row to its name and shape, the parts of a row that the listing cases compare.
V ReportTexts(const std::vector<ReportRow>& rows)
{
    V texts;
    for (const ReportRow& row : rows)
        texts.push_back(row.name + " " + row.shape);
    return texts;
}

// Collects the texts of the label's children. A FileException from Children becomes a single "!
// <cause>" entry, so a refused folder can be compared as data. leftOut, when given, receives the
// names the navigator skips.
V TreeTexts(const nav::TreeListing& listing, const nav::ItemSpec& label, V* leftOut)
{
    V texts;
    try {
        for (const nav::ItemSpec& child : listing.Children(label, leftOut))
            texts.push_back(child.text);
    } catch (const fw::FileException& e) {
        texts.push_back("! " + std::string(fw::FileException::CauseText(e.cause())));
    }
    return texts;
}

TEST_F(ReportListerTest, ListingsKeepEveryRuleOfTheDriveMapAndNoticeChangesBetweenTwoListings)
{
    const std::filesystem::path group = JobFile("J1/G1");
    // Builds the group afresh: two parts, one mult, and two files the navigator leaves out.
    const auto setUp = [&] {
        PutPart("B1", 240.0);
        PutPart("B2", 120.0, "L ", "4X4X0.5");
        PutMult(120.0);
        for (const char* name : {"\xCE\xA9.prt", "back\\slash.prt"})   // not Windows-1252; holding '\'
            TempDrives::Put(group / name, "x");
    };
    const V both = {"B1.prt W  12X26", "B2.prt L  4X4X0.5"};
    // The navigator pads each name without its extension to eleven characters before the shape.
    // "B1" gets nine spaces and "M 1" gets eight.
    const V tree = {"B1         W  12X26", "B2         L  4X4X0.5"};
    const V mult = {"M 1.mlt W 12X26"};
    const V treeMult = {"M 1        W 12X26"};
    // Left-out names come back with their unlisted bytes written as \x escapes, the backslash
    // included.
    const V leftOut = {"back\\x5Cslash.prt", "\\xCE\\xA9.prt"};
    // A path holding ".." or "/" gives no report rows, while the navigator refuses both labels
    // with "Invalid File".
    const GroupListings refused = {{}, {}, {"! Invalid File"}, {"! Invalid File"}, {}};
    const std::function<void()> none = [] {};
    struct Case {
        const char* rule;
        std::string folder;                // the group as the listings name it
        std::function<void()> change;      // made between a first listing and a second
        GroupListings second;
    };
    // Each case lists the group once, makes its change, then expects the second listing to match.
    // An unmapped drive gives empty lists and no error. A rewrite under the same name must show
    // the new shape although the cache is warm. A group folder replaced by one differing only in
    // case must show that folder's files only.
    const Case cases[] = {
        {"as written", kListedGroup, none, {both, mult, tree, treeMult, leftOut}},
        {"names found ignoring case", "c:\\KESTROM\\jobs\\j1\\g1", none, {both, mult, tree, treeMult, leftOut}},
        {"'..' refused", "C:\\Kestrom\\Jobs\\J1\\G1\\..\\G1", none, refused},
        {"'/' refused", "C:\\Kestrom\\Jobs\\J1/G1", none, refused},
        {"unmapped drive", "Q:\\Kestrom\\Jobs\\J1\\G1", none, {}},
        {"a file added", kListedGroup, [&] { PutPart("B3", 60.0); },
         {{"B1.prt W  12X26", "B2.prt L  4X4X0.5", "B3.prt W  12X26"}, mult,
          {"B1         W  12X26", "B2         L  4X4X0.5", "B3         W  12X26"}, treeMult, leftOut}},
        {"a file removed", kListedGroup, [&] { std::filesystem::remove(group / "B2.prt"); },
         {{"B1.prt W  12X26"}, mult, {"B1         W  12X26"}, treeMult, leftOut}},
        {"a file renamed", kListedGroup, [&] { std::filesystem::rename(group / "B2.prt", group / "C4.prt"); },
         {{"B1.prt W  12X26", "C4.prt L  4X4X0.5"}, mult, {"B1         W  12X26", "C4         L  4X4X0.5"}, treeMult,
          leftOut}},
        {"a file renamed in case", kListedGroup, [&] { std::filesystem::rename(group / "B1.prt", group / "b1.prt"); },
         {{"b1.prt W  12X26", "B2.prt L  4X4X0.5"}, mult, {"b1         W  12X26", "B2         L  4X4X0.5"}, treeMult,
          leftOut}},
        {"a file rewritten", kListedGroup,
         [&] {
             std::filesystem::copy_file(group / "B2.prt", group / "B1.prt", std::filesystem::copy_options::overwrite_existing);
         },
         {{"B1.prt L  4X4X0.5", "B2.prt L  4X4X0.5"}, mult, {"B1         L  4X4X0.5", "B2         L  4X4X0.5"}, treeMult,
          leftOut}},
        {"the folder replaced", kListedGroup,
         [&] {
             std::filesystem::rename(group, JobFile("J1/G0"));
             std::filesystem::create_directories(JobFile("J1/g1"));
             std::filesystem::copy_file(JobFile("J1/G0/B2.prt"), JobFile("J1/g1/D5.prt"));
         },
         {{"D5.prt L  4X4X0.5"}, {}, {"D5         L  4X4X0.5"}, {}, {}}},
    };
    nav::NavProperties properties;
    properties.PartExtension = ".prt";
    properties.MultExtension = ".mlt";
    NavHeaderReader reader;
    for (const Case& c : cases) {
        // J1 is removed and rebuilt so each case starts from the same tree, whatever the previous
        // case changed.
        std::filesystem::remove_all(JobFile("J1"));
        setUp();
        // A new cache for each case; the first listing fills it, so the second listing tests how
        // it notices changes.
        nav::DescriptionCache cache(reader);   // the navigator's, warm at the second listing
        const nav::TreeListing listing(properties, {}, &cache);
        const nav::ItemSpec groupItem{nav::ItemKind::group, "G1", c.folder, {}, {}, {}};
        const auto list = [&] {
            GroupListings l;
            l.parts = ReportTexts(ListReport(ReportKind::parts, c.folder));
            l.mults = ReportTexts(ListReport(ReportKind::mults, c.folder));
            l.tree = TreeTexts(listing, listing.PartsLabel(groupItem), &l.leftOut);
            l.treeMults = TreeTexts(listing, listing.MultsLabel(groupItem), nullptr);
            return l;
        };
        // The first listing's result is discarded; it only warms the cache.
        list();
        c.change();
        const GroupListings second = list();
        EXPECT_EQ(second, c.second) << c.rule;
        // Each part listed is found again by its path with its name in another case.
        for (const ReportRow& row : ListReport(ReportKind::parts, c.folder)) {
            const std::optional<PartRecord> part = ReadPartHeader(fw::WinPath::Join(c.folder, fw::Upper1252(row.name)));
            EXPECT_EQ(part ? part->shapeDesctp + " " + part->shapeDesc : "unread", row.shape) << c.rule << ", " << row.name;
        }
    }
    // No listing in any case may raise a message.
    EXPECT_TRUE(messages->Shown().empty());
}

TEST(ReportFormatTest, DatesUseATwelveHourClock)
{
    // tm_year 126 and tm_mon 2 are March 2026, shown as "3/07/26". The month is unpadded, the day
    // has two digits and the year two digits. Hour 0 shows as 12a, hour 12 as 12p and hour 13 as
    // 1p.
    const struct {
        int hour, minute;
        const char* text;
    } cases[] = {{0, 5, "3/07/26 (12:05a)"}, {1, 0, "3/07/26 (1:00a)"}, {12, 30, "3/07/26 (12:30p)"},
                 {13, 9, "3/07/26 (1:09p)"}, {23, 59, "3/07/26 (11:59p)"}};
    for (const auto& c : cases) {
        std::tm t{};
        t.tm_year = 126;
        t.tm_mon = 2;
        t.tm_mday = 7;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        EXPECT_EQ(FormatReportDate(t), c.text);
    }
}

TEST(ReportFormatTest, SizesAndIcons)
{
    // A size of zero shows no text at all.
    EXPECT_EQ(FormatReportSize(0), "");
    EXPECT_EQ(FormatReportSize(5'000'000'000ull), "5000000000 BYTES");   // past 32 bits
    // Only the exact lower-case extensions get icons 1 to 5. No extension, an upper-case extension
    // or an unknown one gives 0.
    const std::pair<const char*, int> icons[] = {{"A", 0}, {"a.prt", 1}, {"a.mlt", 2}, {"a.shp", 3}, {"a.mch", 4},
                                                 {"a.tl", 5}, {"a.PRT", 0}, {"a.txt", 0}};
    for (const auto& [name, icon] : icons)
        EXPECT_EQ(ReportFileIcon(name), icon) << name;
}

// Builds a row with only the fields the sort reads: name, length, usage and size.
ReportRow Row(const std::string& name, double length, float usage, std::uint64_t size = 0)
{
    ReportRow r;
    r.name = name;
    r.length = length;
    r.usage = usage;
    r.size = size;
    return r;
}

V Names(const std::vector<ReportRow>& rows)
{
    V names;
    for (const ReportRow& r : rows)
        names.push_back(r.name);
    return names;
}

// Column 0 sorts names ignoring case. Parts column 4 sorts by length, and descending gives D(3),
// b(2), c(2), A(1), with b and c keeping their earlier order. Mults column 10 sorts by usage
// ascending: A(NaN), c(10), b(50), D(90).
TEST(ReportSortTest, ColumnsSortByTheirValuesAndEqualRowsKeepTheirOrder)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<ReportRow> rows = {Row("b", 2, 50), Row("A", 1, nan), Row("c", 2, 10), Row("D", 3, 90)};
    SortReportRows(rows, ReportKind::parts, 0, true);
    EXPECT_EQ(Names(rows), (V{"A", "b", "c", "D"}));   // names ignore case
    SortReportRows(rows, ReportKind::parts, 4, false);
    EXPECT_EQ(Names(rows), (V{"D", "b", "c", "A"}));
    SortReportRows(rows, ReportKind::mults, 10, true);   // a usage that is not a number comes first
    EXPECT_EQ(Names(rows), (V{"A", "c", "b", "D"}));
    SortReportRows(rows, ReportKind::mults, 11, true);   // beyond the columns: unchanged
    EXPECT_EQ(Names(rows), (V{"A", "c", "b", "D"}));

    // File sizes compare as 64-bit values, so 1 byte sorts before 5,000,000,000.
    std::vector<ReportRow> files = {Row("x", 0, 0, 5'000'000'000ull), Row("y", 0, 0, 1)};
    SortReportRows(files, ReportKind::files, 1, true);
    EXPECT_EQ(Names(files), (V{"y", "x"}));
}

TEST(ReportSortTest, EveryClickReversesTheSharedDirectionStartingAscending)
{
    // The direction is shared state, so it is reset before and after the case so that other cases
    // neither affect it nor inherit it.
    ReportSortDirection::Reset();
    EXPECT_TRUE(ReportSortDirection::Toggle());
    EXPECT_FALSE(ReportSortDirection::Toggle());
    EXPECT_TRUE(ReportSortDirection::Toggle());
    ReportSortDirection::Reset();
}

TEST(ReportSelectionTest, TheSelectionIsAlwaysAListOfNames)
{
    // Each path is the folder, a backslash and the name, followed by '|'. No names gives an empty
    // string.
    EXPECT_EQ(SelectedPathList("C:\\J\\G", {}), "");
    EXPECT_EQ(SelectedPathList("C:\\J\\G", {"A.prt"}), "C:\\J\\G\\A.prt|");
    EXPECT_EQ(SelectedPathList("C:\\J\\G", {"A.prt", "B.prt"}), "C:\\J\\G\\A.prt|C:\\J\\G\\B.prt|");
}

TEST(ReportClassifyTest, PathsAreClassifiedByTheFoldersOfOptions)
{
    // Each setting holds the jobs drive letter and path, then the machines, shapes and tools
    // folders.
    DirectorySettings standard{'C', "\\Kestrom\\Jobs", "C:\\Kestrom\\Machines", "C:\\Kestrom\\Shapes", "C:\\Kestrom\\Tools"};
    DirectorySettings moved{'D', "\\Work\\Shop\\Jobs", "D:\\Data\\Machines", "D:\\Data\\Shapes", "D:\\Data\\Tools"};
    // Under the jobs folder, one level down is a job and two levels down is a group. Files are
    // parts or mults by extension in any case, though icons compare exactly. Paths outside every
    // folder are other, with menu 3 like a group and no drag format. Under moved settings, the
    // standard jobs path is other.
    const struct {
        const DirectorySettings& folders;
        const char* path;
        ReportItem item;
        int menu;
        const char* drag;
    } cases[] = {
        {standard, "C:\\Kestrom\\Jobs\\J1", ReportItem::job, 2, "BRAXJobListCF"},
        {standard, "C:\\Kestrom\\Jobs\\J1\\G1", ReportItem::group, 3, "BRAXGroupListCF"},
        {standard, "C:\\Kestrom\\Jobs\\J1\\G1\\A.prt", ReportItem::part, 0, "BRAXPartListCF"},
        {standard, "C:\\kestrom\\jobs\\J1\\G1\\A.PRT", ReportItem::part, 0, "BRAXPartListCF"},
        {standard, "C:\\Kestrom\\Jobs\\J1\\G1\\M 1.mlt", ReportItem::mult, 1, "BRAXMultListCF"},
        {standard, "C:\\Kestrom\\Machines\\P.mch", ReportItem::machine, 4, ""},
        {standard, "C:\\Kestrom\\Tools\\T.tl", ReportItem::tool, 5, ""},
        {standard, "C:\\Kestrom\\Shapes\\W.shp", ReportItem::shape, 6, ""},
        {standard, "C:\\Elsewhere\\A.prt", ReportItem::other, 3, ""},
        {moved, "D:\\Work\\Shop\\Jobs\\J1", ReportItem::job, 2, "BRAXJobListCF"},
        {moved, "D:\\Work\\Shop\\Jobs\\J1\\G1\\A.prt", ReportItem::part, 0, "BRAXPartListCF"},
        {moved, "D:\\Data\\Machines\\P.mch", ReportItem::machine, 4, ""},
        {moved, "C:\\Kestrom\\Jobs\\J1", ReportItem::other, 3, ""},
    };
    for (const auto& c : cases) {
        const ReportItem item = ClassifyReportPath(c.path, c.folders);
        EXPECT_EQ(item, c.item) << c.path;
        EXPECT_EQ(ReportMenuIndex(item), c.menu) << c.path;
        EXPECT_EQ(ReportDragFormat(item), c.drag) << c.path;
    }
}

} // namespace
