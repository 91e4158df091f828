/*
 * Looks up tool records by short name in three tiers: this library's own map, then the shared
 * catalog cache, then the tool file itself. Every answer, a failed read included, is remembered in
 * loaded_, so each name is looked up at most once per library. Failures are queued with their
 * exceptions until TakeFailures turns them into a single load problem.
 */
#include "model/ToolFileLibrary.h"

#include "fw/core/Document.h"
#include "fw/core/MessageService.h"
#include "model/CatalogCache.h"
#include "model/ToolDoc.h"

std::optional<ToolRecord> CToolFileLibrary::LoadTool(const std::string& shortName)
{
    if (const auto it = loaded_.find(shortName); it != loaded_.end())
        return it->second;
    if (std::optional<ToolRecord> kept = catalog_ ? catalog_->FindTool(shortName) : std::nullopt) {
        loaded_.emplace(shortName, kept);
        return kept;
    }
    CToolDoc doc;
    std::exception_ptr error;
    std::optional<ToolRecord> record;
    if (doc.TryLoadTool(shortName, &error)) {
        record.emplace();
        doc.GetToolRecord(*record);
        if (catalog_)
            catalog_->KeepTool(shortName, *record);
    } else {
        // failedFiles_ and errors_ grow together, so index i pairs a path with its exception.
        failedFiles_.push_back(CToolDoc::GetToolFilePath(shortName));
        errors_.push_back(error);
    }
    loaded_.emplace(shortName, record);
    return record;
}

void CToolFileLibrary::TakeFailures(LoadProblems& problems)
{
    if (!failedFiles_.empty()) {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < failedFiles_.size(); ++i)
            lines.push_back(fw::SaveLoadErrorText(failedFiles_[i], errors_[i]));
        const std::string text = fw::MessageLines(lines);
        problems.push_back({LoadProblem::Kind::toolUnreadable, text, {}, fw::MB_OK | fw::MB_ICONEXCLAMATION, true});
    }
    // Both lists are cleared even when nothing failed.
    failedFiles_.clear();
    errors_.clear();
}
