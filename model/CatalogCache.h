#pragma once
// The shapes and tools that one run over many part files (a whole job's parts gathered for a
// mult) takes from the catalog, each file read once for the run instead of once per part. Only
// what loaded without a problem is kept: a file that fails, or loads with a problem, is read
// again for every part that asks, so that each part tells it as it would alone. A cache lives
// for one user action; a file changed during it is not read again.

#include "model/LoadProblems.h"
#include "model/ToolRecord.h"
#include "records/ShapeRecord.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

class CatalogCache {
public:
    // The shape of that type and size as the catalog gives it (ShapeCatalog::LoadShape); none when
    // it does not load, with the load's problems added.
    std::optional<ShapeRecord> LoadShape(const std::string& type, const std::string& desc, LoadProblems& problems);

    // The record of a tool file the run read, or none.
    std::optional<ToolRecord> FindTool(const std::string& shortName) const;
    // Keeps the record of a tool file read without a problem.
    void KeepTool(const std::string& shortName, const ToolRecord& record);

private:
    std::map<std::pair<std::string, std::string>, ShapeRecord> shapes_;
    std::map<std::string, ToolRecord> tools_;
};
