#pragma once
// The free names "<mark> <sequence>.mlt" of one folder for one mark, found at a cost that does not
// grow with the mults already there. A name is taken as fw::FileSystem::Exists counts it (a file
// or folder of that name, ignoring case, or a name pending in this thread's commit group). The
// first name found taken has the folder listed once; later names are looked up in that listing,
// and only a name it does not hold is asked of the file layer. Names taken through Take are kept,
// and each walk remembers the run of taken sequences it crossed, so that the saves of one run,
// each starting at or above the last start, cross every taken name about once.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>

class MultFreeNames {
public:
    MultFreeNames(std::string folder, std::string mark);

    // The first sequence at or above start whose name is free; nothing when every one up to the
    // largest sequence is taken.
    std::optional<std::uint32_t> FirstFree(std::uint32_t start);
    // The path of a sequence's name in the folder.
    std::string PathOf(std::uint32_t sequence) const;
    // The sequence's name is taken from now on (a save took it, or found it taken).
    void Take(std::uint32_t sequence);

private:
    bool IsTaken(std::uint32_t sequence);
    // A name as the file layer matches it: upper-case Windows-1252.
    std::string KeyOf(std::uint32_t sequence) const;
    void ListFolder();

    std::string folder_;
    std::string mark_;
    std::unordered_set<std::string> taken_;
    bool listed_ = false;
    // Every sequence from runFrom_ up to (not including) runTo_ was found taken.
    std::uint64_t runFrom_ = 0;
    std::uint64_t runTo_ = 0;
};
