/*
 * Owns the templates in registration order and finds templates and open documents by walking them,
 * comparing paths by DriveMap::CaseBlindName. SaveAllModified asks each document to save inside
 * one CommitGroup, then tells each saved document whether its file was placed. The recent-file
 * list is a deque, most recent first and at most recentFileCount long, stored in a Profile as
 * File1 to File4.
 */
#include "fw/core/DocManager.h"

#include "fw/core/CommitGroup.h"
#include "fw/core/DriveMap.h"
#include "fw/core/Profile.h"

#include <algorithm>

namespace fw {

DocManager::DocManager() = default;

DocManager::~DocManager() = default;

DocTemplate* DocManager::AddDocTemplate(std::unique_ptr<DocTemplate> tmpl)
{
    // Set before the template is stored, so its documents can reach this manager through
    // GetDocManager.
    tmpl->manager_ = this;
    templates_.push_back(std::move(tmpl));
    return templates_.back().get();
}

DocTemplate* DocManager::FindTemplate(const std::string& path) const
{
    for (const auto& t : templates_)
        if (t->MatchesPath(path))
            return t.get();
    return nullptr;
}

Document* DocManager::FindOpenDocument(const std::string& path) const
{
    // Documents without a path are skipped, so an untitled document never matches.
    for (const auto& t : templates_)
        for (const auto& d : t->GetDocuments())
            if (!d->GetPathName().empty() && DriveMap::CaseBlindName(d->GetPathName()) == DriveMap::CaseBlindName(path))
                return d.get();
    return nullptr;
}

Document* DocManager::OpenDocumentFile(const std::string& path, bool makeVisible)
{
    if (Document* open = FindOpenDocument(path))
        return open;
    DocTemplate* tmpl = FindTemplate(path);
    return tmpl ? tmpl->OpenDocumentFile(path, makeVisible) : nullptr;
}

bool DocManager::SaveAllModified()
{
    // The saves reach the disk together; a document whose file could not be placed stays
    // modified, and the exit stops. A failure names the file as the save named it, which is the
    // path the saving document took: it is matched to the document saved under that very name,
    // never to one that was not saved (which may stand for the same file, under any spelling).
    CommitGroup group;
    bool completed = true;
    std::vector<Document*> saved;
    for (const auto& t : templates_)
        for (const auto& d : t->GetDocuments()) {
            // Read before asking, because a successful save clears the flag: modified before and
            // clean after means this loop saved it. Once completed is false, the && skips
            // SaveModified, so later documents keep their flags and are not counted as saved.
            const bool modified = d->IsModified();
            if (completed && !d->SaveModified())
                completed = false;
            else if (modified && !d->IsModified())
                saved.push_back(d.get());
        }
    const std::vector<FileException> failures = group.CommitAndTell();
    for (Document* d : saved) {
        const bool failed = std::any_of(failures.begin(), failures.end(),
                                        [&](const FileException& failure) { return failure.fileName() == d->GetPathName(); });
        if (failed)
            d->SaveNotPlaced();
        else
            d->SavePlaced(group.WrittenInPlace(d->GetPathName()));
    }
    return completed && failures.empty();
}

void DocManager::CloseAllDocuments()
{
    for (const auto& t : templates_)
        while (!t->GetDocuments().empty())
            t->CloseDocument(t->GetDocuments().back().get());
}

bool DocManager::PromptFileName(std::string& path, bool saving, DocTemplate* tmpl) const
{
    // With no prompt set, the call counts as cancelled.
    return prompt_ && prompt_(path, saving, tmpl);
}

void DocManager::AddToRecentFileList(const std::string& path)
{
    // Removing first moves a repeated path to the front: adding B to A,B,C,D gives B,A,C,D; adding
    // E then gives E,B,A,C,D, and D is popped.
    RemoveFromRecentFileList(path);
    recent_.push_front(path);
    if (recent_.size() > recentFileCount)
        recent_.pop_back();
}

void DocManager::RemoveFromRecentFileList(const std::string& path)
{
    const std::string name = DriveMap::CaseBlindName(path);
    std::erase_if(recent_, [&](const std::string& p) { return DriveMap::CaseBlindName(p) == name; });
}

void DocManager::RenameInRecentFileList(const std::string& from, const std::string& to)
{
    const std::string name = DriveMap::CaseBlindName(from);
    const std::string newName = DriveMap::CaseBlindName(to);
    if (std::none_of(recent_.begin(), recent_.end(), [&](const std::string& p) { return DriveMap::CaseBlindName(p) == name; }))
        return;
    std::deque<std::string> renamed;
    for (std::string& path : recent_) {
        const std::string entry = DriveMap::CaseBlindName(path);
        // The first match of from becomes to, later matches go, and an entry already naming to in
        // any case goes. For example, C:\B, C:\A, C:\NEW with C:\A renamed to C:\New gives C:\B,
        // C:\New.
        if (entry == name && std::find(renamed.begin(), renamed.end(), to) == renamed.end())
            renamed.push_back(to);
        else if (entry != name && entry != newName)   // no path twice
            renamed.push_back(std::move(path));
    }
    recent_ = std::move(renamed);
}

void DocManager::LoadRecentFileList(const Profile& profile)
{
    recent_.clear();
    for (std::size_t i = 1; i <= recentFileCount; ++i) {
        std::string p = profile.GetProfileString(recentSection, "File" + std::to_string(i));
        if (!p.empty())
            recent_.push_back(p);
    }
}

void DocManager::SaveRecentFileList(Profile& profile) const
{
    // Writes all four keys, with empty values past the list's end, so entries left from a longer
    // earlier list are cleared.
    for (std::size_t i = 0; i < recentFileCount; ++i)
        profile.WriteProfileString(recentSection, "File" + std::to_string(i + 1), i < recent_.size() ? recent_[i] : "");
}

} // namespace fw
