/*
 * Tests how a mult's part list is turned into part list records, encoded into fixed-width images,
 * written as a chain through CPartlistAccess and read back into parts. The fixture swaps out the
 * application profile, registers the model and mult classes, and puts a W 12X26 shape file on a
 * temporary C: drive so that part B12 can be built and saved. When a record's job, group and mark
 * name a part file that loads, reading takes the header, tools and path from that file. The
 * quantity, length and offset always come from the record. Other tests cover cut texts, names that
 * cannot be file names, parts the list refuses, a quantity too large to store and an unreadable
 * record.
 */
#include "machmult/MultClasses.h"
#include "machmult/MultPartListRecords.h"

#include "model/ModelClasses.h"
#include "partprog/PartDoc.h"
#include "shopdb/LinkAccess.h"
#include "records/RecordImage.h"

#include "fw/core/AppProfile.h"
#include "fw/core/Archive.h"
#include "tests/fw/TempDrives.h"
#include "tests/machmult/MultTestSupport.h"
#include "tests/model/ModelTestSupport.h"

#include <gtest/gtest.h>

namespace modeltest {
using multtest::ToolNames;

namespace {

// Every Write and Read opens this record file. Write opens it with chain -1, and the chain start
// that Close returns is what Read opens.
constexpr const char* kPartLists = "C:\\DISK\\MULT\\PARTLIST\\T.REC";
constexpr const char* kB12Path = "C:\\Kestrom\\Jobs\\J1\\G1\\B12.prt";

// W 12X26 in decimal inches: D 12, TW 0.5, BF 4, TF 1, SFG 2, 26 lb/ft, a beam.
const Bytes kW12X26 = Cat({Str("W "), Str("12X26"), Dim(k12, 'D'), Dim(k0_5, 'D'), Dim(k4, 'D'), Dim(k1, 'D'),
                           Dim(k2, 'D'), Le64(k26), Str("W12 X 26"), Le32(0), Le32(1)});

// Gives a part carrying only the header fields a record holds. An empty job also gets an empty
// group, and such a part reads back keyed NONE\NONE\<mark>.
std::unique_ptr<CMultPart> JobPart(const std::string& job, const std::string& mark, std::uint32_t quantity,
                                   double length, double offset, int listIndex = -1)
{
    auto part = std::make_unique<CMultPart>();
    PartRecord& h = part->GetHeader();
    h.jobId = job;
    h.group = job.empty() ? "" : "G1";
    h.mark = mark;
    h.quantity = quantity;
    h.length = length;
    h.remarkA = "ON MULT";
    part->GetPartOffset() = offset;
    part->SetListIndex(listIndex);
    return part;
}

class MultPartListRecordsTest : public testing::Test {
protected:
    // The profile in use is kept here while the test runs, and the destructor puts it back.
    MultPartListRecordsTest() : profile(fw::SetAppProfile(nullptr))
    {
        RegisterModelClasses();
        RegisterMultClasses();
        // MakeB12's BuildShape("W ", "12X26") looks for this file, so it must be written before
        // any part is built.
        TempDrives::Put(drives.C() / "Kestrom/Shapes/W 12X26.shp", std::string(kW12X26.begin(), kW12X26.end()));
    }
    ~MultPartListRecordsTest() override { fw::SetAppProfile(std::move(profile)); }

    // Part B12 of J1\G1: 2 off, 20 feet of W 12X26 of grade A36, round holes on the top flange
    // and square ones on the web.
    static void MakeB12(CPartDoc& doc)
    {
        PartRecord& h = doc.Header();
        h.jobId = "J1";
        h.group = "G1";
        h.mark = "B12";
        h.quantity = 2;
        h.length = 240.0;
        h.grade = "A36";
        h.shapeDesctp = "W ";
        h.shapeDesc = "12X26";
        // A fatal assertion only leaves this helper, so callers that need B12 carry on after a
        // failure and fail on their own checks.
        ASSERT_TRUE(doc.BuildShape("W ", "12X26"));
        CRefPlane plane;
        plane.Set(10, 0, '+', '+', 0, 0, 'A');
        const CPartTool round(13.0 / 16, 0, "RD", 0), square(1.0, 0, "SQ", 0);
        auto holes = std::make_unique<CPattern>(2, 1, 3, 4, 1, 0, CPattern::hole, &plane, &round, 0);
        auto squares = std::make_unique<CPattern>(30, 3, 1, 0, 2, 1, CPattern::hole, &plane, &square, 0);
        ASSERT_TRUE(doc.AddPattern(holes, doc.GetPartShape()->GetTopFlangeList()));
        ASSERT_TRUE(doc.AddPattern(squares, doc.GetPartShape()->GetWebList()));
    }
    // Writes part B12's file; the mult part a loaded B12 gives.
    std::unique_ptr<CMultPart> PutB12() const
    {
        CPartDoc doc;
        MakeB12(doc);
        fw::Archive ar;
        doc.Serialize(ar);
        TempDrives::Put(drives.C() / "Kestrom/Jobs/J1/G1/B12.prt", std::string(ar.Bytes().begin(), ar.Bytes().end()));
        doc.SetPathName(kB12Path, false);
        return CMultPart::FromPart(doc);
    }

    // Uses EXPECT rather than ASSERT because gtest's fatal assertions cannot be used in a function
    // that returns a value. Reset lets the same access object be reopened by Read.
    std::int32_t Write(const CPartList& parts)
    {
        EXPECT_TRUE(access.Open(kPartLists, -1));
        WritePartList(access, parts);
        const std::int32_t chain = access.Close();
        access.Reset();
        return chain;
    }
    void Read(std::int32_t chain, CPartList& parts)
    {
        ASSERT_TRUE(access.Open(kPartLists, chain, CPowerFile::readFlags));
        ReadPartList(access, parts);
        access.Close();
        access.Reset();
    }

    TempDrives drives;
    std::unique_ptr<fw::Profile> profile;
    CPartlistAccess access;
};

// The path's folders J7\G7 differ from the header's J1\G1, and the expected key J7\G7\B12 shows
// that the key text follows the path.
TEST_F(MultPartListRecordsTest, FromPartTakesHeaderFaceToolsAndPath)
{
    CPartDoc doc;
    MakeB12(doc);
    doc.SetPathName("C:\\Kestrom\\Jobs\\J7\\G7\\B12.prt", false);
    const auto part = CMultPart::FromPart(doc);
    EXPECT_EQ(part->GetKeyText(), "J7\\G7\\B12");
    EXPECT_EQ(part->GetHeader().grade, "A36");
    EXPECT_EQ(part->GetQuantity(), 2u);
    EXPECT_EQ(part->GetPartPath(), "C:\\Kestrom\\Jobs\\J7\\G7\\B12.prt");
    CToolList expected;
    doc.GetPartShape()->GetFaceToolList(expected);
    // B12 has two patterns, each with its own tool. Checking the count first keeps the loop below
    // from stepping the iterator past the end.
    ASSERT_EQ(part->GetTools().GetCount(), 2u);
    auto tool = part->GetTools().begin();
    for (const CPartTool& e : expected) {
        EXPECT_EQ(tool->GetShortName(), e.GetShortName());
        EXPECT_EQ(tool->GetZoneCode(), e.GetZoneCode());
        ++tool;
    }
}

// The records keep the texts whole, and only Encode cuts them: an 11-character job or mark becomes
// 10 characters, and a 41-character remark becomes 40.
TEST_F(MultPartListRecordsTest, RecordsHoldTheListsFieldsWithTextsCut)
{
    CMultPartList parts;
    auto part = JobPart("JOB1234567X", "MARK123456Y", 3, 54, 6);
    part->GetHeader().remarkB = std::string(40, 'R') + "Z";
    parts.AddSorted(part);
    const auto records = PartListRecordsOf(parts);
    ASSERT_EQ(records.size(), 1u);
    // JobPart's quantity 3, length 54 and offset 6 appear here in record order: length, quantity,
    // offset.
    EXPECT_EQ(records[0],
              (PartListRecord{"JOB1234567X", "G1", "MARK123456Y", 54, 3, 6, "ON MULT", std::string(40, 'R') + "Z"}));

    const auto image = PartListRecordImage::Encode(records[0]);
    const PartListRecord stored = PartListRecordImage::Decode(image);
    EXPECT_EQ(stored.job, "JOB1234567");
    EXPECT_EQ(stored.mark, "MARK123456");
    EXPECT_EQ(stored.remarkB, std::string(40, 'R'));
    // Bytes 38 to 45 hold the length, least significant byte first, so byte 45 is the top byte.
    // The 54 inches stored as 4.5 feet is 54 / 12.
    EXPECT_EQ(image[38 + 7], 0x40);   // length 4.5 feet: 0x4012000000000000
    EXPECT_EQ(image[38 + 6], 0x12);
}

// The three records cover a part with a file, a part with no job and a part whose file does not
// exist.
TEST_F(MultPartListRecordsTest, RoundTripTakesPartFilesWhereTheyLoad)
{
    const auto loaded = PutB12();
    CMultPartList written;
    auto b12 = JobPart("J1", "B12", 3, 240, 30, 0);
    auto noFile = JobPart("", "X9", 1, 100.5, 280, 1);
    auto missing = JobPart("J1", "B13", 4, 60, 400, 2);
    ASSERT_TRUE(written.AddSorted(b12));
    ASSERT_TRUE(written.AddSorted(noFile));
    ASSERT_TRUE(written.AddSorted(missing));
    const std::int32_t chain = Write(written);
    ASSERT_NE(chain, -1);

    CMultPartList read;
    Read(chain, read);
    ASSERT_EQ(read.GetCount(), 3u);
    auto position = read.GetHeadPosition();
    const CMultPart& first = *read.GetNext(position);
    const CMultPart& second = *read.GetNext(position);
    const CMultPart& third = *read.GetNext(position);

    EXPECT_EQ(first.GetKeyText(), "J1\\G1\\B12");
    EXPECT_EQ(first.GetListIndex(), 0);
    // The part file's quantity is 2, while the record's quantity is 3. The header comes from the
    // file, but the quantity below comes from the record.
    EXPECT_EQ(first.GetHeader().grade, "A36");              // from the part file
    EXPECT_EQ(first.GetHeader().shapeDesc, "12X26");
    EXPECT_EQ(ToolNames(first), ToolNames(*loaded));
    EXPECT_EQ(first.GetPartPath(), kB12Path);
    EXPECT_EQ(first.GetQuantity(), 3u);                     // from the record
    EXPECT_EQ(first.GetLength().GetValue(), 240.0);
    EXPECT_EQ(first.GetPartOffset().GetValue(), 30.0);
    EXPECT_EQ(first.GetHeader().remarkA, "ON MULT");

    // Its job and group were empty, so it reads back under NONE and no file is looked up. Its
    // tools and grade stay empty.
    EXPECT_EQ(second.GetKeyText(), "NONE\\NONE\\X9");
    EXPECT_EQ(second.GetListIndex(), 1);
    EXPECT_EQ(second.GetLength().GetValue(), 100.5);
    EXPECT_EQ(second.GetPartOffset().GetValue(), 280.0);
    EXPECT_TRUE(second.GetTools().IsEmpty());
    EXPECT_EQ(second.GetHeader().grade, "");

    // No B13 file exists, so only the record's fields are filled in and the path stays empty.
    EXPECT_EQ(third.GetKeyText(), "J1\\G1\\B13");
    EXPECT_EQ(third.GetListIndex(), 2);
    EXPECT_EQ(third.GetQuantity(), 4u);
    EXPECT_TRUE(third.GetTools().IsEmpty());
    EXPECT_EQ(third.GetPartPath(), "");
}

TEST_F(MultPartListRecordsTest, NamesThatCannotBeFileNamesAreNotLookedUp)
{
    PutB12();
    // A parent folder or a name holding a separator is kept as the job text but never joined into
    // a path, so B12's file is not loaded.
    for (const char* job : {"..", "J1\\G1", "J1/G1"}) {
        const auto part = MultPartOfRecord({job, "G1", "B12", 12, 1, 0, "", ""}, 0);
        EXPECT_EQ(part->GetHeader().jobId, job);
        EXPECT_EQ(part->GetHeader().grade, "");
        EXPECT_TRUE(part->GetTools().IsEmpty());
    }
    // A lowercase job and group still reach the file written for J1\G1.
    EXPECT_EQ(MultPartOfRecord({"j1", "g1", "B12", 12, 1, 0, "", ""}, 0)->GetHeader().grade, "A36");
}

// The read list already holds OLD at index 1. The result M0, OLD, M2 shows that M1 is dropped
// without an error, while the parts around it are still added.
TEST_F(MultPartListRecordsTest, PartsTheListRefusesAreDropped)
{
    CMultPartList written;
    for (int i = 0; i < 3; ++i) {
        auto part = JobPart("J1", "M" + std::to_string(i), 1, 12, 0, i);
        ASSERT_TRUE(written.AddSorted(part));
    }
    const std::int32_t chain = Write(written);

    CMultPartList read;
    auto already = JobPart("J1", "OLD", 1, 12, 0, 1);
    ASSERT_TRUE(read.AddSorted(already));
    Read(chain, read);
    std::vector<std::string> marks;
    for (const CMultPart& part : read)
        marks.push_back(part.GetHeader().mark);
    EXPECT_EQ(marks, (std::vector<std::string>{"M0", "OLD", "M2"}));
}

// 65535 is the largest quantity that encodes. The throw on 65536 also loses part A, because Close
// then returns -1 instead of a chain.
TEST_F(MultPartListRecordsTest, QuantityThatDoesNotFitLeavesNoChain)
{
    CMultPartList written;
    auto fits = JobPart("J1", "A", 65535, 12, 0, 0);
    auto tooMany = JobPart("J1", "B", 65536, 12, 0, 1);
    ASSERT_TRUE(written.AddSorted(fits));
    ASSERT_TRUE(written.AddSorted(tooMany));
    ASSERT_TRUE(access.Open(kPartLists, -1));
    EXPECT_THROW(WritePartList(access, written), RecordImageError);
    EXPECT_EQ(access.Close(), -1);
}

// Filling the 8 length bytes with 0xFF makes an IEEE double that is not a number.
TEST_F(MultPartListRecordsTest, UnreadableRecordLeavesTheListUnchanged)
{
    Bytes notANumber = PartListRecordImage::Encode({"J1", "G1", "B", 12, 1, 0, "", ""});
    std::fill_n(notANumber.begin() + 38, 8, 0xFF);
    ASSERT_TRUE(access.Open(kPartLists, -1));
    // The images go straight into the file, bypassing WritePartList, so the bad record gets
    // stored.
    access.AddImages({PartListRecordImage::Encode({"J1", "G1", "A", 12, 1, 0, "", ""}), notANumber});
    const std::int32_t chain = access.Close();
    access.Reset();

    CMultPartList read;
    ASSERT_TRUE(access.Open(kPartLists, chain, CPowerFile::readFlags));
    EXPECT_THROW(ReadPartList(access, read), RecordImageError);
    access.Close();
    // Record A decoded fine, but the list stays empty: a failed read adds no parts at all.
    EXPECT_TRUE(read.IsEmpty());
}

} // namespace

} // namespace modeltest
