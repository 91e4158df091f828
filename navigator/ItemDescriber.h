#pragma once
// Descriptions of the part and mult files a folder listing found (shape designation and size) for
// their tree texts, and a cache of them keyed by path and the file's identity (which file, its
// size and last write), so that a refresh reads only files that changed.

#include "fw/core/FolderListing.h"
#include "navigator/NavigatorExport.h"
#include "navigator/TreeItemKind.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace nav {

struct Description {
    std::string designation;
    std::string size;
    bool operator==(const Description&) const = default;
};

// Reads the description of a file a folder listing found, without windows and without message
// boxes; nothing when the file cannot be read.
class ItemDescriber {
public:
    virtual ~ItemDescriber() = default;
    virtual std::optional<Description> Describe(ItemKind kind, const fw::FolderListing& folder,
                                                const fw::FolderListing::Entry& entry) = 0;
};

class NAVIGATOR_EXPORT DescriptionCache : public ItemDescriber {
public:
    explicit DescriptionCache(ItemDescriber& reader) : reader_(reader) {}
    std::optional<Description> Describe(ItemKind kind, const fw::FolderListing& folder,
                                        const fw::FolderListing::Entry& entry) override;
    void Clear() { entries_.clear(); }
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        fw::FileIdentity identity;
        std::optional<Description> description;
    };
    ItemDescriber& reader_;
    std::map<std::string, Entry> entries_;
};

} // namespace nav
