/*
 * Finds the first free mult file name "<mark> <sequence>.mlt" in one folder. FirstFree walks up
 * from a start sequence, asking IsTaken of each sequence. IsTaken consults the set of taken names,
 * then the file layer, and lists the folder once on the first name it finds on disk. Each walk
 * records the run of taken sequences it crossed, so a later start inside that run resumes at its
 * end.
 */
#include "machmult/MultFreeNames.h"

#include "machmult/MultDoc.h"

#include "fw/core/FileException.h"
#include "fw/core/FileSystem.h"
#include "fw/core/Text1252.h"
#include "fw/core/WinPath.h"

#include <limits>

MultFreeNames::MultFreeNames(std::string folder, std::string mark) : folder_(std::move(folder)), mark_(std::move(mark)) {}

std::optional<std::uint32_t> MultFreeNames::FirstFree(std::uint32_t start)
{
    // A start inside the last run skips it: after a walk from 5 finds 5, 6 and 7 taken, the run is
    // 5 to 8, and FirstFree(6) begins at 8.
    const bool inRun = runFrom_ <= start && start <= runTo_;
    const std::uint64_t from = inRun ? runFrom_ : start;
    // Held in 64 bits so that the walk can step past the largest 32-bit sequence without wrapping
    // to 0.
    std::uint64_t sequence = inRun ? runTo_ : start;
    while (sequence <= std::numeric_limits<std::uint32_t>::max() && IsTaken(std::uint32_t(sequence)))
        ++sequence;
    runFrom_ = from;
    runTo_ = sequence;
    if (sequence > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return std::uint32_t(sequence);
}

std::string MultFreeNames::PathOf(std::uint32_t sequence) const
{
    return fw::WinPath::Join(folder_, mark_ + " " + std::to_string(sequence) + CMultDoc::kExtension);
}

void MultFreeNames::Take(std::uint32_t sequence) { taken_.insert(KeyOf(sequence)); }

bool MultFreeNames::IsTaken(std::uint32_t sequence)
{
    if (taken_.contains(KeyOf(sequence)))
        return true;
    if (!fw::FileSystem::Exists(PathOf(sequence)))
        return false;
    // The listing fills taken_, so the following sequences are mostly answered from the set.
    if (!listed_)
        ListFolder();
    Take(sequence);
    return true;
}

std::string MultFreeNames::KeyOf(std::uint32_t sequence) const
{
    return fw::Upper1252(mark_ + " " + std::to_string(sequence) + CMultDoc::kExtension);
}

void MultFreeNames::ListFolder()
{
    // Set before listing, so a folder that fails to list is not listed again.
    listed_ = true;
    try {
        for (const std::string& name : fw::FileSystem::List(fw::WinPath::Join(folder_, "*")))
            taken_.insert(fw::Upper1252(name));
    } catch (const fw::FileException&) {
        // A folder that cannot be listed leaves every name to the file layer.
    }
}
