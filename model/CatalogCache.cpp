#include "model/CatalogCache.h"

#include "model/ShapeDoc.h"

std::optional<ShapeRecord> CatalogCache::LoadShape(const std::string& type, const std::string& desc,
                                                   LoadProblems& problems)
{
    const std::pair<std::string, std::string> key(type, desc);
    if (const auto found = shapes_.find(key); found != shapes_.end())
        return found->second;
    LoadProblems own;
    CShapeDoc doc;
    const bool loaded = doc.LoadShape(type, desc, own) != 0;
    const bool clean = own.empty();
    problems.insert(problems.end(), own.begin(), own.end());
    if (!loaded)
        return std::nullopt;
    if (clean)
        shapes_.emplace(key, doc.GetShapeData());
    return doc.GetShapeData();
}

std::optional<ToolRecord> CatalogCache::FindTool(const std::string& shortName) const
{
    const auto found = tools_.find(shortName);
    return found == tools_.end() ? std::nullopt : std::optional<ToolRecord>(found->second);
}

void CatalogCache::KeepTool(const std::string& shortName, const ToolRecord& record)
{
    tools_.emplace(shortName, record);
}
