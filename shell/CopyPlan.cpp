/*
 * Collects the file pairs and folders of one copy before anything is written, refusing copies onto
 * themselves and second sources for a target. Targets are matched by their folded names through
 * targets_, which holds each target's index in files_; folders are matched the same way through
 * folderNames_. Carry asks about existing targets, copies through fw::CopyFiles, and reports
 * refusals and failures together.
 */
#include "shell/CopyPlan.h"

#include "fw/core/DriveMap.h"
#include "fw/core/MessageService.h"
#include "fw/core/Text1252.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

// The existing files named in the replace question; the rest are counted.

std::optional<std::filesystem::path> Normal(const std::string& winPath)
{
    // Any exception from mapping or canonicalizing becomes nothing, which callers treat as an
    // unmappable path.
    try {
        return std::filesystem::weakly_canonical(fw::DriveMap::Instance().ToNative(winPath));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Yes: replace, No: keep them, Cancel: copy nothing.
int AskReplace(const std::vector<std::string>& existing)
{
    const std::string text = "These files exist already:\n" + fw::MessageLines(existing) +
                             "\n\nReplace them? No keeps them and copies the other files; Cancel copies nothing.";
    // MB_DEFBUTTON2 makes No the default, so pressing Enter keeps the existing files.
    return fw::Messages().MessageBox(text, CopyPlan::kCaption,
                                     fw::MB_YESNOCANCEL | fw::MB_ICONQUESTION | fw::MB_DEFBUTTON2);
}

} // namespace

bool CopyPlan::SamePlace(const std::string& a, const std::string& b)
{
    const auto x = Normal(a), y = Normal(b);
    return x && y && *x == *y;
}

bool CopyPlan::IsInside(const std::string& path, const std::string& folder)
{
    const auto inner = Normal(path), outer = Normal(folder);
    // A folder is not inside itself.
    if (!inner || !outer || *inner == *outer)
        return false;
    // Compares path elements, not characters: C:\Jobs\J1 is not inside C:\Jobs\J, since "J" and
    // "J1" differ.
    const auto [end, rest] = std::mismatch(outer->begin(), outer->end(), inner->begin(), inner->end());
    return end == outer->end();
}

void CopyPlan::AddFile(const std::string& from, const std::string& to)
{
    if (SamePlace(from, to)) {
        Refuse("\"" + from + "\" is not copied onto itself.");
        return;
    }
    // files_.size() is taken before the push, so it is the index the new pair will have.
    const auto [same, added] = targets_.try_emplace(fw::DriveMap::FoldedName(to), files_.size());
    if (added)
        files_.push_back({from, to});
    else if (const fw::FilePair& first = files_[same->second]; !fw::EqualsNoCase1252(first.from, from))
        Refuse("\"" + from + "\" is not copied: \"" + first.from + "\" is copied to the same file \"" + to + "\".");
}

void CopyPlan::AddFolder(const std::string& folder)
{
    // A repeated folder, compared case-blind, is dropped and the first spelling is kept.
    if (folderNames_.insert(fw::DriveMap::FoldedName(folder)).second)
        folders_.push_back(folder);
}

void CopyPlan::Refuse(std::string problem) { problems_.push_back(std::move(problem)); }

CopyOutcome CopyPlan::Carry() const
{
    CopyOutcome outcome;
    outcome.problems = problems_;
    if (!copyNothing_) {
        const std::vector<std::string> existing = fw::ExistingTargets(files_);
        // With no existing target, nothing is asked and the copy goes ahead as if Yes was
        // answered.
        const int answer = existing.empty() ? fw::IDYES : AskReplace(existing);
        // Cancel returns before copying and also before the problems message.
        if (answer == fw::IDCANCEL)
            return outcome;
        fw::FileCopyResult written = fw::CopyFiles(files_, folders_, answer == fw::IDYES);
        outcome.copied = written.copied;
        outcome.problems.insert(outcome.problems.end(), written.failures.begin(), written.failures.end());
        // Files that fw::CopyFiles reports as mended get their own information message.
        if (!written.mended.empty())
            fw::Messages().MessageBox(fw::MessageLines(written.mended), kCaption, fw::MB_OK | fw::MB_ICONINFORMATION);
    }
    // Problems are shown even when copyNothing_ skipped the copy.
    if (!outcome.problems.empty())
        fw::Messages().MessageBox("Not everything was copied:\n" + fw::MessageLines(outcome.problems),
                                  kCaption, fw::MB_OK | fw::MB_ICONEXCLAMATION);
    return outcome;
}
