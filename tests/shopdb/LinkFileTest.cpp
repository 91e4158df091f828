/*
 * Tests the doubly linked chains of record addresses kept in a link file. A 12-byte header names a
 * chain's first and last nodes. Each 12-byte node holds its next node, its previous node and a
 * record address. Open picks a chain by its header address, or -1 for a new one, and the insert
 * calls add a node around the current one and make it current. First, Next and GoTo move the
 * current node, and Close returns the header address. Randomized sessions check several chains in
 * one file against std::list, and hostile files must be reported as invalid.
 */
#include "shopdb/LinkFile.h"

#include "shopdb/LittleEndian.h"

#include "MemoryFiles.h"

#include <gtest/gtest.h>

#include <iterator>
#include <list>
#include <random>

namespace shopdb::test {

namespace {

// A node reads as next, previous, record; in a header, the second and third words are the first
// and last nodes.
Bytes Item(std::int32_t a, std::int32_t b, std::int32_t c) { return Cat({Le32(a), Le32(b), Le32(c)}); }

// Follows the previous words from the header's last node back to the first.
std::vector<std::int32_t> WalkBackwards(const Bytes& file, std::int32_t chain)
{
    std::vector<std::int32_t> records;
    // Offset +8 in the header and +4 in a node are the last-node and previous words. Records
    // therefore come out last first and are inserted at the front to restore order.
    for (std::int32_t node = shopdb::GetI32(&file[std::size_t(chain) + 8]); node != -1;
         node = shopdb::GetI32(&file[std::size_t(node) + 4]))
        records.insert(records.begin(), shopdb::GetI32(&file[std::size_t(node) + 8]));
    return records;
}

struct LinkFileTest : ::testing::Test {
    std::shared_ptr<Bytes> bytes = NewBytes();
    CLinkFile link;

    void OpenChain(std::int32_t chain, bool readOnly = false)
    {
        link.Open(Medium(bytes, readOnly), "C:\\SHOP\\PART\\HOLE\\T.LNK", chain);
    }
    // The record addresses of a whole walk.
    std::vector<std::int32_t> Walk()
    {
        std::vector<std::int32_t> seen;
        for (std::int32_t record = link.First(); (link.GetStatus() & CPowerFile::statusEnd) == 0; record = link.Next())
            seen.push_back(record);
        return seen;
    }
};

TEST_F(LinkFileTest, FirstInsertWritesHeaderThenNode)
{
    OpenChain(-1);
    link.InsertAfter(468);
    // With chain -1, the first insert writes the header at 0 and the node right after it at 12.
    // The lone node has neither next nor previous, and Close returns the header address 0.
    EXPECT_EQ(*bytes, Cat({Item(-1, 12, 12), Item(-1, -1, 468)}));
    EXPECT_EQ(link.Close(), 0);
}

TEST_F(LinkFileTest, InsertsAfterEachOtherKeepTheirOrder)
{
    OpenChain(-1);
    for (std::int32_t record : {100, 200, 300})
        link.InsertAfter(record);
    // Each node is appended to the file: 100 at 12, 200 at 24 and 300 at 36, and the header's last
    // word moves to 36.
    EXPECT_EQ(*bytes, Cat({Item(-1, 12, 36), Item(24, -1, 100), Item(36, 12, 200), Item(-1, 24, 300)}));
    EXPECT_EQ(Walk(), (std::vector<std::int32_t>{100, 200, 300}));
}

TEST_F(LinkFileTest, InsertBeforeAndAtBothEnds)
{
    OpenChain(-1);
    link.InsertLast(2);
    link.InsertFirst(1);
    link.InsertLast(4);
    // InsertBefore goes before the current node, which is 4 after InsertLast. So 3 lands between 2
    // and 4, and the header's first and last are 24 and 36, for records 1 and 4.
    link.InsertBefore(3);
    EXPECT_EQ(Walk(), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(Bytes(bytes->begin(), bytes->begin() + 12), Item(-1, 24, 36));
    EXPECT_EQ(WalkBackwards(*bytes, 0), (std::vector<std::int32_t>{1, 2, 3, 4}));
}

TEST_F(LinkFileTest, EmptyChainAndEndStatuses)
{
    OpenChain(-1);
    EXPECT_EQ(link.First(), -1);
    EXPECT_EQ(link.GetStatus(), CPowerFile::statusEmpty);
    // A chain opened with -1 and never inserted into is not written, and Close hands back -1.
    EXPECT_EQ(link.Close(), -1);
    EXPECT_TRUE(bytes->empty());

    OpenChain(-1);
    link.InsertAfter(10);
    link.InsertAfter(20);
    // After its insert, 20 is both current and last, so Next returns it again with statusEnd.
    EXPECT_EQ(link.Next(), 20);
    EXPECT_EQ(link.GetStatus(), CPowerFile::statusEnd);
}

TEST_F(LinkFileTest, GoToFindsOnlyNodesOfTheChain)
{
    OpenChain(-1);
    link.InsertAfter(10);
    link.InsertAfter(20);
    const std::int32_t second = link.Current()->address;
    link.InsertAfter(30);
    const std::int32_t chain = link.Close();
    OpenChain(chain, true);
    // GoTo still works on a read-only reopen, but it accepts only addresses of this chain's nodes:
    // -1 and the header address give nullptr.
    ASSERT_NE(link.GoTo(second), nullptr);
    EXPECT_EQ(link.GoTo(second)->record, 20);
    EXPECT_EQ(link.Next(), 30);
    EXPECT_EQ(link.GoTo(-1), nullptr);
    EXPECT_EQ(link.GoTo(chain), nullptr);
}

// Random inserts, walks and jumps on several chains that share one file, against std::list.
TEST_F(LinkFileTest, InterleavedChainsMatchStdLists)
{
    struct Model {
        std::list<std::pair<std::int32_t, std::int32_t>> nodes;   // record, node address
        std::int32_t chain = -1;
    };
    std::vector<Model> models(4);
    std::mt19937 random(7u);
    std::int32_t nextRecord = 0;
    for (int session = 0; session < 300; ++session) {
        Model& model = models[random() % models.size()];
        OpenChain(model.chain);
        // Each session starts with no current node, even on a chain that already has nodes.
        auto cursor = model.nodes.end();   // no current node
        const auto toFirst = [&] { cursor = model.nodes.begin(); };
        for (int op = 0; op < 12; ++op) {
            const std::int32_t record = nextRecord++;
            switch (random() % 6) {
            case 0:
                link.InsertAfter(record);
                // With no current node, InsertAfter and InsertBefore act on the first node, so the
                // model moves there first. On an empty list begin equals end, and the new node
                // becomes the only one.
                if (cursor == model.nodes.end())
                    toFirst();
                cursor = model.nodes.emplace(cursor == model.nodes.end() ? cursor : std::next(cursor), record, 0);
                break;
            case 1:
                link.InsertBefore(record);
                if (cursor == model.nodes.end())
                    toFirst();
                cursor = model.nodes.emplace(cursor, record, 0);
                break;
            case 2:
                link.InsertFirst(record);
                cursor = model.nodes.emplace(model.nodes.begin(), record, 0);
                break;
            case 3:
                link.InsertLast(record);
                cursor = model.nodes.emplace(model.nodes.end(), record, 0);
                break;
            case 4:
                if (cursor == model.nodes.end())
                    toFirst();
                else if (std::next(cursor) != model.nodes.end())
                    ++cursor;
                // Next with no current node goes to the first node, stays put at the last node,
                // and returns -1 on an empty chain.
                EXPECT_EQ(link.Next(), cursor == model.nodes.end() ? -1 : cursor->first);
                continue;
            default:
                if (model.nodes.empty())
                    continue;
                cursor = std::next(model.nodes.begin(), std::ptrdiff_t(random() % model.nodes.size()));
                ASSERT_NE(link.GoTo(cursor->second), nullptr);
                EXPECT_EQ(link.Current()->record, cursor->first);
                continue;
            }
            // Records each new node's address so that a later GoTo can jump to it.
            cursor->second = link.Current()->address;
        }
        // The returned header address is kept for reopening this chain in a later session.
        model.chain = link.Close();
    }
    for (Model& model : models) {
        std::vector<std::int32_t> expected;
        for (const auto& node : model.nodes)
            expected.push_back(node.first);
        OpenChain(model.chain, true);
        EXPECT_EQ(Walk(), expected);
        // Walking backwards checks that the previous words stayed right through every kind of
        // insert.
        EXPECT_EQ(WalkBackwards(*bytes, model.chain), expected);
    }
}

TEST_F(LinkFileTest, HostileChainsAreInvalidFiles)
{
    const struct {
        const char* what;
        Bytes content;
        std::int32_t chain;
        bool failsOnOpen;
    } cases[] = {
        {"header outside the file", Item(-1, -1, -1), 24, true},
        {"header before the start of the file", Item(-1, -1, -1), -12, true},
        {"header cut short", Bytes{0xFF, 0xFF, 0xFF, 0xFF, 12, 0}, 0, true},
        {"first node outside the file", Item(-1, 120, 120), 0, false},
        {"node cut short", Cat({Item(-1, 12, 12), Le32(-1)}), 0, false},
        {"next node outside the file", Cat({Item(-1, 12, 12), Item(900, -1, 5)}), 0, false},
        {"node pointing to itself", Cat({Item(-1, 12, 12), Item(12, -1, 5)}), 0, false},
        {"cyclic chain", Cat({Item(-1, 12, 36), Item(24, -1, 5), Item(36, 12, 6), Item(12, 24, 7)}), 0, false},
    };
    // Header 24 or -12 lies outside a 12-byte file, and a 6-byte header is cut short, so these
    // cases fail on Open. The others fail on the first walk, jump or insert that reaches the bad
    // node; the cyclic chain runs 12 → 24 → 36 → 12.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        *bytes = c.content;
        if (c.failsOnOpen) {
            EXPECT_INVALID_FILE(OpenChain(c.chain));
            continue;
        }
        OpenChain(c.chain);
        EXPECT_INVALID_FILE(Walk());
        EXPECT_INVALID_FILE(link.GoTo(4000));
        EXPECT_INVALID_FILE(link.InsertLast(99));
    }
}

} // namespace

} // namespace shopdb::test
