/*
 * Wraps ShapeCatalog::LoadShape and a map of tool records. A shape is looked up by its type and
 * description pair, and a shape or tool is kept only once it has loaded without problems. Tools
 * are not read here: the caller reads them and hands the good ones to KeepTool.
 */
#include "model/CatalogCache.h"

#include "model/ShapeCatalog.h"

std::optional<ShapeRecord> CatalogCache::LoadShape(const std::string& type, const std::string& desc,
                                                   LoadProblems& problems)
{
    const std::pair<std::string, std::string> key(type, desc);
    if (const auto found = shapes_.find(key); found != shapes_.end())
        return found->second;
    LoadProblems own;
    const std::optional<ShapeCatalog::Entry> entry = ShapeCatalog::LoadShape(type, desc, own);
    // Checked before the problems are added, because the caller's list may already hold problems
    // from earlier loads.
    const bool clean = own.empty();
    problems.insert(problems.end(), own.begin(), own.end());
    if (!entry)
        return std::nullopt;
    // A shape that loaded with problems is returned but not kept, so the next part that asks reads
    // the file again.
    if (clean)
        shapes_.emplace(key, entry->record);
    return entry->record;
}

std::optional<ToolRecord> CatalogCache::FindTool(const std::string& shortName) const
{
    const auto found = tools_.find(shortName);
    return found == tools_.end() ? std::nullopt : std::optional<ToolRecord>(found->second);
}

void CatalogCache::KeepTool(const std::string& shortName, const ToolRecord& record)
{
    // emplace never replaces: when a name is kept twice, the first record stays.
    tools_.emplace(shortName, record);
}
