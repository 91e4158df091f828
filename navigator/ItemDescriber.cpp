/*
 * Serves part and mult descriptions from a cache keyed by path, asking the wrapped reader only
 * when a file is new or its identity changed.
 */
#include "navigator/ItemDescriber.h"

namespace nav {

std::optional<Description> DescriptionCache::Describe(ItemKind kind, const fw::FolderListing& folder,
                                                      const fw::FolderListing::Entry& entry)
{
    const std::optional<fw::FolderListing::Status> status = folder.StatusOf(entry);
    if (!status || !status->regular)
        return std::nullopt;
    std::string path = folder.PathOf(entry);
    const auto found = entries_.find(path);
    if (found != entries_.end() && found->second.identity == status->identity)
        return found->second.description;
    // An unreadable file's empty result is cached too, so it is not read again until its identity
    // changes.
    Entry cached{status->identity, reader_.Describe(kind, folder, entry)};
    return entries_.insert_or_assign(std::move(path), std::move(cached)).first->second.description;
}

} // namespace nav
