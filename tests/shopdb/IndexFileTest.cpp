/*
 * Exercises the B-tree index file over an in-memory byte buffer. FindOrInsert both looks keys up
 * and inserts them, while First, Next and Last walk record addresses in key order. GetStatus
 * reports the empty and end conditions after each call. Hand-built block images pin the on-disk
 * layout of a new file, of the first insert and of a root split. A randomized test checks the
 * index against std::map before and after a read-only reopen, and hostile files must be reported
 * as invalid files.
 */
#include "shopdb/IndexFile.h"

#include "MemoryFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>

namespace shopdb::test {

namespace {

// Gives the sign of key compared with the entry key, the reverse of memcmp's argument order. An
// entry "B" and key "A" make memcmp positive, so the result is -1. Because the comparison is
// bytewise and unsigned, this order matches std::map over byte vectors.
int CompareBytes(const std::uint8_t* entryKey, const std::uint8_t* key, std::size_t length)
{
    const int order = std::memcmp(entryKey, key, length);
    return order > 0 ? -1 : order < 0 ? 1 : 0;
}

struct Entry {
    Bytes key;
    std::int32_t address;
    // right names the block holding the keys above this entry; -1 means there is none.
    std::int32_t right = -1;
};

// A block image of blockSize bytes: used length, P0, the entries, zeros after them.
Bytes BlockImage(std::size_t blockSize, std::int32_t p0, const std::vector<Entry>& entries)
{
    Bytes body = Le32(p0);
    for (const Entry& e : entries)
        body = Cat({body, e.key, Le32(e.address), Le32(e.right)});
    // The used length counts its own two bytes. An empty block is 2 + 4 = 6, and one entry with a
    // 30-byte key adds 30 + 4 + 4, giving 44.
    Bytes block = Cat({Le16(std::uint16_t(2 + body.size())), body});
    block.resize(blockSize, 0);
    return block;
}

std::optional<std::int32_t> FindIn(CIndexFile& index, const Bytes& key)
{
    std::int32_t address = -2;
    if (!index.FindOrInsert(key, CIndexFile::modeFind, address, CompareBytes))
        return std::nullopt;
    return address;
}

// The record addresses of a whole walk.
std::vector<std::int32_t> WalkOf(CIndexFile& index)
{
    std::vector<std::int32_t> seen;
    // The loop tests the statusEnd bit rather than the returned value, because Next past the
    // greatest key hands back that key's address again. An empty index must set this bit too,
    // since EmptyIndexStatuses expects an empty walk.
    for (std::int32_t address = index.First(); (index.GetStatus() & CPowerFile::statusEnd) == 0; address = index.Next())
        seen.push_back(address);
    return seen;
}

struct IndexFileTest : ::testing::Test {
    std::shared_ptr<Bytes> bytes = NewBytes();
    CIndexFile index;

    void OpenWith(int keysPerBlock, int keyLength, bool readOnly = false)
    {
        index.Setup(keysPerBlock, keyLength);
        index.Open(Medium(bytes, readOnly), "C:\\SHOP\\PART\\T.NDX");
    }
    Bytes Key(const std::string& text) const
    {
        Bytes key = Text(text);
        // Keys are space-padded to the configured length because CompareBytes always compares that
        // many bytes.
        key.resize(std::size_t(index.Layout().keyLength), ' ');
        return key;
    }
    void Insert(const std::string& text, std::int32_t address)
    {
        index.FindOrInsert(Key(text), CIndexFile::modeInsert, address, CompareBytes);
    }
    std::optional<std::int32_t> Find(const std::string& text) { return FindIn(index, Key(text)); }
    std::vector<std::int32_t> Walk() { return WalkOf(index); }
};

TEST_F(IndexFileTest, NewFileHoldsTheEmptyRoot)
{
    OpenWith(6, 30);
    // A new writable file gets its empty root at once: used length 6 and P0 -1, not yet padded to
    // a full block.
    EXPECT_EQ(*bytes, (Bytes{0x06, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST_F(IndexFileTest, FirstInsertWritesTheRootAsAFullBlock)
{
    OpenWith(6, 30);
    Insert("J1", 0);
    // 234 bytes is 2 + 4 + 6 × (30 + 8) for six keys of 30 bytes.
    EXPECT_EQ(*bytes, BlockImage(234, -1, {{Key("J1"), 0}}));
}

TEST_F(IndexFileTest, BlockSizesFollowTheKeyLength)
{
    for (const auto& [keyLength, blockSize] : {std::pair{30, 234}, {32, 246}, {22, 186}}) {
        index.Setup(6, keyLength);
        EXPECT_EQ(index.Layout().BlockSize(), blockSize);
        // The buffer is one entry larger than a block, with room for the seventh entry that forces
        // a split.
        EXPECT_EQ(index.Layout().BufferSize(), blockSize + keyLength + 8);
    }
}

TEST_F(IndexFileTest, SeventhKeySplitsTheRoot)
{
    OpenWith(6, 30);
    // Each key's address is 234 × (i - 1), so KEY1 maps to 0 and KEY7 to 1404.
    for (int i = 1; i <= 7; ++i)
        Insert("KEY" + std::to_string(i), 234 * (i - 1));
    const auto entry = [this](int i, std::int32_t right = -1) {
        return Entry{Key("KEY" + std::to_string(i)), 234 * (i - 1), right};
    };
    // The seventh key overfills the root, so the middle key KEY4 stays alone in the root at offset
    // 0. The upper half goes to a new block at 234, named by KEY4's right pointer. The lower half
    // goes to 468, which becomes the root's P0.
    EXPECT_EQ(*bytes, Cat({BlockImage(234, 468, {entry(4, 234)}),                  // root
                           BlockImage(234, -1, {entry(5), entry(6), entry(7)}),    // right half
                           BlockImage(234, -1, {entry(1), entry(2), entry(3)})})); // left half
    EXPECT_TRUE(index.GetSplit());
    EXPECT_EQ(Walk(), (std::vector<std::int32_t>{0, 234, 468, 702, 936, 1170, 1404}));
}

TEST_F(IndexFileTest, EmptyIndexStatuses)
{
    OpenWith(6, 30);
    // On an empty index First and Next return 0 but Last returns -1, each with statusEmpty.
    EXPECT_EQ(index.First(), 0);
    EXPECT_EQ(index.GetStatus(), CPowerFile::statusEmpty);
    EXPECT_EQ(index.Next(), 0);
    EXPECT_EQ(index.GetStatus(), CPowerFile::statusEmpty);
    EXPECT_EQ(index.Last(), -1);
    EXPECT_EQ(index.GetStatus(), CPowerFile::statusEmpty);
    EXPECT_EQ(Find("J1"), std::nullopt);
    EXPECT_EQ(index.GetStatus(), CPowerFile::statusEmpty);
    EXPECT_TRUE(Walk().empty());
}

TEST_F(IndexFileTest, NextAfterTheGreatestKeyRepeatsIt)
{
    // With two keys per block, nine keys span more than one block. One-digit keys padded to four
    // bytes sort as text in numeric order.
    OpenWith(2, 4);
    for (int i = 1; i <= 9; ++i)
        Insert(std::to_string(i), i * 10);
    EXPECT_EQ(index.Last(), 90);
    EXPECT_EQ(index.GetStatus(), CPowerFile::statusEnd);
    EXPECT_EQ(index.Next(), 90);
    EXPECT_EQ(index.GetStatus(), CPowerFile::statusEnd);
}

TEST_F(IndexFileTest, SecondInsertOfAKeyReplacesItsAddress)
{
    OpenWith(6, 30);
    Insert("J1", 0);
    Insert("J2", 234);
    Insert("J1", 468);
    // The new address replaces the old one in place; no second entry for J1 appears in the walk.
    EXPECT_EQ(Find("J1"), 468);
    EXPECT_EQ(Walk(), (std::vector<std::int32_t>{468, 234}));
}

TEST_F(IndexFileTest, NextGoesOnFromAFoundKey)
{
    OpenWith(2, 4);
    // Two-digit numbers sort as text in numeric order, so after finding 25 the following Next
    // calls yield 26 to 40.
    for (int i = 10; i <= 40; ++i)
        Insert(std::to_string(i), i);
    EXPECT_EQ(Find("25"), 25);
    for (int i = 26; i <= 40; ++i)
        EXPECT_EQ(index.Next(), i);
    EXPECT_EQ(index.Next(), 40);
    EXPECT_EQ(index.GetStatus(), CPowerFile::statusEnd);
}

TEST_F(IndexFileTest, ReadOnlyEmptyFileStaysUntouched)
{
    // Opening read-only writes no empty root, and an insert then throws instead of creating one.
    OpenWith(6, 30, true);
    EXPECT_TRUE(bytes->empty());
    EXPECT_EQ(index.First(), 0);
    EXPECT_EQ(index.GetStatus(), CPowerFile::statusEmpty);
    std::int32_t address = 0;
    EXPECT_THROW(index.FindOrInsert(Key("J1"), CIndexFile::modeInsert, address, CompareBytes), fw::FileException);
    EXPECT_TRUE(bytes->empty());
}

// Random inserts, replacements and lookups against std::map, before and after reopening.
struct IndexModelCase {
    int keysPerBlock;
    int keyLength;
    int operations;
    int distinctKeys;
};

class IndexModelTest : public IndexFileTest, public ::testing::WithParamInterface<IndexModelCase> {
protected:
    // A key per number, its bits spread over the key, high bytes included.
    Bytes KeyOf(int n) const
    {
        Bytes key(std::size_t(GetParam().keyLength));
        for (std::size_t i = 0; i < key.size(); ++i)
            key[i] = std::uint8_t(std::uint8_t((unsigned(n) * 2654435761u) >> ((i % 4) * 8)) ^ i);
        return key;
    }
    static void ExpectSame(CIndexFile& file, const std::map<Bytes, std::int32_t>& model)
    {
        std::vector<std::int32_t> inOrder;
        for (const auto& [key, address] : model) {
            // Every key of the model must be found with its latest address. The walk must then
            // list the addresses in the map's ascending byte order.
            EXPECT_EQ(FindIn(file, key), address);
            inOrder.push_back(address);
        }
        EXPECT_EQ(WalkOf(file), inOrder);
    }
};

TEST_P(IndexModelTest, MatchesAStdMap)
{
    const IndexModelCase c = GetParam();
    OpenWith(c.keysPerBlock, c.keyLength);
    // The seed depends on keysPerBlock, so each layout gets its own repeatable sequence.
    std::mt19937 random(20240611u + unsigned(c.keysPerBlock));
    std::uniform_int_distribution<int> pick(0, c.distinctKeys - 1);
    std::map<Bytes, std::int32_t> model;
    for (int op = 0; op < c.operations; ++op) {
        const Bytes key = KeyOf(pick(random));
        // Every fourth operation is a lookup. The other three store address op, replacing the
        // address of a key that is already present.
        if (op % 4 == 3) {   // a lookup, present or not
            const auto it = model.find(key);
            ASSERT_EQ(FindIn(index, key), it == model.end() ? std::nullopt : std::optional(it->second));
        } else {             // an insert or a replacement
            std::int32_t address = op;
            index.FindOrInsert(key, CIndexFile::modeInsert, address, CompareBytes);
            model[key] = op;
        }
    }
    ExpectSame(index, model);
    index.Close();

    // A fresh object opened read-only sees only what was written to the bytes.
    CIndexFile reopened;
    reopened.Setup(c.keysPerBlock, c.keyLength);
    reopened.Open(Medium(bytes, true), "C:\\SHOP\\PART\\T.NDX");
    ExpectSame(reopened, model);
}

INSTANTIATE_TEST_SUITE_P(Layouts, IndexModelTest,
                         ::testing::Values(IndexModelCase{6, 30, 6000, 2500}, IndexModelCase{6, 32, 3000, 400},
                                           IndexModelCase{2, 4, 4000, 1500}, IndexModelCase{3, 1, 600, 256}),
                         [](const ::testing::TestParamInfo<IndexModelCase>& info) {
                             // Gives names such as 6KeysOf30Bytes; they stay unique because no two
                             // cases share both numbers.
                             return std::to_string(info.param.keysPerBlock) + "KeysOf" +
                                    std::to_string(info.param.keyLength) + "Bytes";
                         });

// Hostile files, with 6 keys of 4 bytes per block (78-byte blocks). Each block's pointers all
// lead to the block under test, so every operation reaches it.
Bytes HostileBlock(std::int32_t child, std::uint16_t used = 18)
{
    // Both P0 and the single entry's right pointer are child. The used length defaults to 18,
    // which is 6 + 12 for one entry with a 4-byte key.
    Bytes block = BlockImage(78, child, {{Text("KKKK"), 0, child}});
    block[0] = std::uint8_t(used);
    block[1] = std::uint8_t(used >> 8);
    return block;
}

Bytes Cut(Bytes bytes, std::size_t length)
{
    bytes.resize(length);
    return bytes;
}

// count blocks, each pointing to the next; the last is a leaf.
Bytes ChainOfBlocks(int count)
{
    Bytes file;
    for (int i = 0; i < count; ++i)
        file = Cat({file, HostileBlock(i + 1 < count ? 78 * (i + 1) : -1)});
    return file;
}

TEST_F(IndexFileTest, HostileFilesAreInvalidFiles)
{
    const struct {
        const char* what;
        Bytes content;
    } cases[] = {
        {"root cut short", {0x06, 0x00, 0xFF}},
        {"used length below the empty block", HostileBlock(-1, 4)},
        {"used length not a whole number of entries", HostileBlock(-1, 20)},
        {"used length past the block", HostileBlock(-1, 6 + 7 * 12)},
        {"used length past the end of the file", Cut(HostileBlock(-1, 30), 20)},
        {"child outside the file", HostileBlock(5000)},
        {"child before the start of the file", HostileBlock(-5)},
        {"child pointing to the root", HostileBlock(0)},
        {"child pointing to itself", Cat({HostileBlock(78), HostileBlock(78)})},
        {"two blocks pointing at each other", Cat({HostileBlock(78), HostileBlock(156), HostileBlock(78)})},
        {"empty block below the root", Cat({HostileBlock(78), BlockImage(78, -1, {})})},
        {"tree deeper than the path holds", ChainOfBlocks(CIndexFile::maxDepth + 2)},
    };
    // Used lengths 4, 20 and 90 break the 6 + 12 × n rule or overrun the 78-byte block, and a used
    // length of 30 overruns a 20-byte file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        *bytes = c.content;
        OpenWith(6, 4);
        std::int32_t address = 7;
        // Each of the four operations must report the file as invalid on its own, since each one
        // reaches the bad block from the root.
        EXPECT_INVALID_FILE(index.First());
        EXPECT_INVALID_FILE(index.Last());
        EXPECT_INVALID_FILE(index.FindOrInsert(Text("AAAA"), CIndexFile::modeFind, address, CompareBytes));
        EXPECT_INVALID_FILE(index.FindOrInsert(Text("ZZZZ"), CIndexFile::modeInsert, address, CompareBytes));
    }
}

TEST_F(IndexFileTest, TreeAsDeepAsThePathHoldsIsRead)
{
    *bytes = ChainOfBlocks(CIndexFile::maxDepth + 1);
    OpenWith(6, 4);
    // maxDepth + 1 levels are still read: First returns address 0 of the leaf's only entry with
    // statusNormal. One level more is refused in the hostile cases.
    EXPECT_EQ(index.First(), 0);
    EXPECT_EQ(index.GetStatus(), CPowerFile::statusNormal);
}

// Blocks shared by both pointers of their parents make a walk of 2^29 entries out of a
// 30-block file; the walk ends in an error as soon as it has handed out more entries than the
// file can hold.
TEST_F(IndexFileTest, WalkOfSharedBlocksEnds)
{
    *bytes = ChainOfBlocks(30);
    OpenWith(6, 4);
    EXPECT_INVALID_FILE(WalkOf(index));
}

} // namespace

} // namespace shopdb::test
