/*
 * Walks and extends a doubly linked chain of fixed three-word nodes (next, previous, record
 * address) kept in a file, with a chain header (reserved, first, last) at the chain address. Open
 * reads the header; nodes_ caches nodes in chain order starting at the first node, and current_ is
 * the cursor that First, Next and GoTo move. Each insert appends the new node, then rewrites its
 * neighbours or the header so both directions stay linked. A chain opened at address -1 has no
 * header until the first insert appends one, so callers keep the address Close returns.
 */
#include "shopdb/LinkFile.h"

#include "shopdb/LittleEndian.h"


#include <array>
#include <iterator>

namespace {

using Item = std::array<std::uint8_t, CLinkFile::itemSize>;

// The item starts zero-filled, so any bytes after the three little-endian words stay zero.
Item Words(std::int32_t a, std::int32_t b, std::int32_t c)
{
    Item item{};
    shopdb::PutI32(&item[0], a);
    shopdb::PutI32(&item[4], b);
    shopdb::PutI32(&item[8], c);
    return item;
}

} // namespace

bool CLinkFile::Open(std::string_view path, unsigned flags, fw::FileException* error, std::int32_t chainAddress)
{
    // Clears any cache and cursor of a chain opened before, so a failed open leaves nothing stale.
    Reset();
    if (!CPowerFile::Open(path, flags, error))
        return false;
    try {
        StartChain(chainAddress);
    } catch (const fw::FileException& failure) {
        // A chain header the file does not hold (an address past its end): reported as an open
        // failure, with the file closed again.
        Close();
        // Closing and resetting again leaves the object as if the open had never happened.
        Reset();
        if (error)
            *error = failure;
        openError_ = failure;
        return false;
    }
    return true;
}

// Unlike the path overload, this lets a bad chain address throw to the caller.
void CLinkFile::Open(std::unique_ptr<shopdb::FileMedium> medium, std::string path, std::int32_t chainAddress)
{
    Reset();
    CPowerFile::Open(std::move(medium), std::move(path));
    StartChain(chainAddress);
}

void CLinkFile::StartChain(std::int32_t chainAddress)
{
    // Address -1 means no chain yet: the header stays as Reset left it until PrepareInsert appends
    // one.
    if (chainAddress == -1) {
        status_ = statusEmpty;
        return;
    }
    Item item;
    ReadExact(chainAddress, item);
    header_ = {shopdb::GetI32(&item[0]), shopdb::GetI32(&item[4]), shopdb::GetI32(&item[8])};
    chainAddress_ = chainAddress;
}

std::int32_t CLinkFile::Close()
{
    CPowerFile::Close();
    // The address can be new when the first insert appended the header, so the caller must store
    // it to find the chain again.
    return chainAddress_;
}

void CLinkFile::Reset()
{
    status_ = statusNormal;
    header_ = {};
    chainAddress_ = -1;
    nodes_.Clear();
    // End as the cursor means no node is current, which makes the next Next start from First.
    current_ = nodes_.End();
}

CLinkInMemory CLinkFile::ReadNode(std::int32_t address)
{
    Item item;
    ReadExact(address, item);
    return {address, shopdb::GetI32(&item[0]), shopdb::GetI32(&item[4]), shopdb::GetI32(&item[8])};
}

// The node after a node: from the cache, which holds the chain in order from its first node, or
// read from the file and added at the cache's tail. A next address already in the cache means
// the chain comes back on itself.
CLinkFile::Position CLinkFile::Following(Position node)
{
    // A successor already cached is taken as it is, without reading the file.
    if (const Position after = std::next(node); after != nodes_.End())
        return after;
    if (node->next == -1)
        return nodes_.End();
    // Returning to a node already cached would loop for ever, so the chain is reported invalid.
    if (nodes_.Find(node->next) != nodes_.End())
        ThrowInvalidFile();
    return nodes_.InsertBefore(nodes_.End(), ReadNode(node->next));
}

std::int32_t CLinkFile::First()
{
    if (header_.first == -1) {
        status_ = statusEmpty;
        current_ = nodes_.End();
        return -1;
    }
    // Only the first node is read here; the cache is always filled from the chain's head.
    if (nodes_.IsEmpty())
        nodes_.InsertBefore(nodes_.End(), ReadNode(header_.first));
    current_ = nodes_.Begin();
    status_ = statusNormal;
    return current_->record;
}

std::int32_t CLinkFile::Next()
{
    if (current_ == nodes_.End())
        return First();
    const Position following = Following(current_);
    if (following == nodes_.End()) {
        // At the end the cursor stays on the last node and its record is returned again; the
        // masked bits are cleared and statusEnd is set, other bits kept.
        status_ = (status_ & ~(1 | 32)) | statusEnd;
        return current_->record;
    }
    current_ = following;
    status_ = statusNormal;
    return current_->record;
}

const CLinkInMemory* CLinkFile::GoTo(std::int32_t nodeAddress)
{
    if (nodeAddress == -1)
        return nullptr;
    if (const Position cached = nodes_.Find(nodeAddress); cached != nodes_.End()) {
        current_ = cached;
        return &*current_;
    }
    First();
    // A node not in the cache is sought by walking from the first node until it is found or the
    // end flag is set.
    while (current_ != nodes_.End() && current_->address != nodeAddress && (status_ & statusEnd) == 0)
        Next();
    // When the node is not in the chain, null is returned and the cursor is left where the walk
    // stopped.
    return current_ != nodes_.End() && current_->address == nodeAddress ? &*current_ : nullptr;
}

std::int32_t CLinkFile::AppendNode(const CLinkInMemory& node)
{
    return AppendBytes(Words(node.next, node.previous, node.record));
}

void CLinkFile::WriteNode(const CLinkInMemory& node)
{
    WriteAt(node.address, Words(node.next, node.previous, node.record));
}

void CLinkFile::WriteHeader()
{
    // The header words go in reserved, first, last order, matching how StartChain reads them.
    WriteAt(chainAddress_, Words(header_.reserved, header_.first, header_.last));
}

// Writes the chain header when the chain has none yet and makes sure a node is current when
// the chain has any.
void CLinkFile::PrepareInsert()
{
    if (chainAddress_ == -1)
        chainAddress_ = AppendBytes(Words(header_.reserved, header_.first, header_.last));
    // With End still current after First, the chain holds no node and the insert goes to
    // InsertIntoEmpty.
    if (current_ == nodes_.End())
        First();
}

void CLinkFile::InsertAfter(std::int32_t recordAddress)
{
    PrepareInsert();
    if (current_ == nodes_.End())
        InsertIntoEmpty({-1, -1, -1, recordAddress});
    else
        InsertAfterCurrent({-1, -1, -1, recordAddress});
    status_ = statusNormal;
}

void CLinkFile::InsertBefore(std::int32_t recordAddress)
{
    PrepareInsert();
    if (current_ == nodes_.End())
        InsertIntoEmpty({-1, -1, -1, recordAddress});
    else
        InsertBeforeCurrent({-1, -1, -1, recordAddress});
    status_ = statusNormal;
}

void CLinkFile::InsertFirst(std::int32_t recordAddress)
{
    // Making the first node current first lets InsertBefore place the record at the head.
    First();
    InsertBefore(recordAddress);
}

// Walks from the last node known to the end of the chain and links the record there.
void CLinkFile::InsertLast(std::int32_t recordAddress)
{
    if (nodes_.IsEmpty()) {
        First();
    } else {
        // The walk resumes at the last cached node instead of rereading the chain from the head.
        current_ = std::prev(nodes_.End());
        status_ = statusNormal;
    }
    while (current_ != nodes_.End() && (status_ & statusEnd) == 0)
        Next();
    InsertAfter(recordAddress);
}

void CLinkFile::InsertIntoEmpty(CLinkInMemory node)
{
    // The file offset of the new node becomes its address only after it is written; the stored
    // words hold no address.
    node.address = AppendNode(node);
    header_.first = header_.last = node.address;
    WriteHeader();
    current_ = nodes_.InsertBefore(nodes_.End(), node);
}

void CLinkFile::InsertAfterCurrent(CLinkInMemory node)
{
    const Position before = current_;
    // Following reads the successor into the cache if needed, so both neighbours sit next to each
    // other in the cache.
    const Position after = Following(before);
    node.previous = before->address;
    node.next = after == nodes_.End() ? -1 : after->address;
    node.address = AppendNode(node);
    before->next = node.address;
    WriteNode(*before);
    if (after != nodes_.End()) {
        after->previous = node.address;
        WriteNode(*after);
    } else {
        header_.last = node.address;
        WriteHeader();
    }
    // Insertion right after the predecessor keeps the cache in chain order.
    current_ = nodes_.InsertBefore(std::next(before), node);
}

void CLinkFile::InsertBeforeCurrent(CLinkInMemory node)
{
    const Position after = current_;
    // The cache begins at the chain's first node, so its first entry is the head and the new node
    // becomes the header's first.
    const bool atStart = after == nodes_.Begin();
    const Position before = atStart ? nodes_.End() : std::prev(after);
    node.next = after->address;
    node.previous = atStart ? -1 : before->address;
    node.address = AppendNode(node);
    after->previous = node.address;
    WriteNode(*after);
    if (!atStart) {
        before->next = node.address;
        WriteNode(*before);
    } else {
        header_.first = node.address;
        WriteHeader();
    }
    current_ = nodes_.InsertBefore(after, node);
}
