/*
 * Gathers the candidate parts for an automatic mult. GatherAutoMultJob splits a '|' list of files
 * and wildcard patterns and hands each file found to a Gatherer. The Gatherer copies parts from
 * other drives onto the mult's drive when allowed, reads each part with a shared catalog cache,
 * and sorts those matching the mult's shape and grade into stock choices. Parts that can't be
 * read, or whose shape can't be built, are kept as left-out entries with a reason. A cancel or a
 * failed copy stops gathering, and Result yields a job only when nothing ended it.
 */
#include "machmult/AutoMultCandidates.h"

#include "fw/core/Document.h"
#include "fw/core/FileException.h"
#include "fw/core/FileSystem.h"
#include "fw/core/MessageService.h"
#include "fw/core/Text1252.h"
#include "fw/core/WinPath.h"
#include "machmult/MultDoc.h"
#include "model/CatalogCache.h"
#include "partprog/PartDoc.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The names of a '|'-separated list, empty ones skipped.
std::vector<std::string> SplitList(const std::string& list)
{
    std::vector<std::string> names;
    // Example: "a||b|" gives "a" and "b". The loop runs while start <= size, so a last entry with
    // no bar after it is still taken.
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t bar = std::min(list.find('|', start), list.size());
        if (bar > start)
            names.push_back(list.substr(start, bar - start));
        start = bar + 1;
    }
    return names;
}

// The files an entry names: the file itself, or the files matching its wildcard pattern.
std::vector<std::string> FilesOf(const std::string& entry)
{
    // A plain name that doesn't exist or is a folder yields nothing, without a message; a pattern
    // the file layer can't list does the same.
    if (entry.find_first_of("*?") == std::string::npos) {
        if (fw::FileSystem::Exists(entry) && !fw::FileSystem::IsFolder(entry))
            return {entry};
        return {};
    }
    try {
        return fw::FileSystem::ListPaths(entry, fw::FileSystem::files);
    } catch (const fw::FileException&) {
        return {};
    }
}

// Why a part file could not be read: the file layer's cause.
std::string ReadFailure(const std::exception_ptr& error)
{
    return std::string(fw::FileException::CauseText(fw::SaveLoadErrorCause(error)));
}

// Creates the target's folders and copies only when the target isn't there yet, so an existing
// file on the mult's drive is kept; it answers true.
bool PlainCopy(const std::string& from, const std::string& to)
{
    fw::FileSystem::CreateFolders(to);
    if (!fw::FileSystem::Exists(to))
        fw::FileSystem::CopyFile(from, to, true);
    return true;
}

// An empty field in the mult's header accepts any value in that place.
struct MultFilter {
    std::string desctp, desc, grade;
    bool Accepts(const std::string& partDesctp, const std::string& partDesc, const std::string& partGrade) const
    {
        return (desctp.empty() || desctp == partDesctp) && (desc.empty() || desc == partDesc) &&
               (grade.empty() || grade == partGrade);
    }
};

class Gatherer {
public:
    Gatherer(CMultDoc& mult, const AutoMultGathering& how) : mult_(mult), how_(how)
    {
        const MultRecord& h = mult.Header();
        // Header fields are trimmed, as AddPart trims the part's fields, before they are compared.
        filter_ = {std::string(fw::Trim(h.shapeDesctp)), std::string(fw::Trim(h.shapeDesc)), std::string(fw::Trim(h.grade))};
        drive_ = fw::WinPath::Drive(mult.GetPathName());
    }

    // False when the command ends here.
    bool Take(const std::string& file)
    {
        std::string path = file;
        // A file on another drive is first brought to the mult's drive. A skipped file returns
        // true, so gathering goes on; an ended one returns false.
        if (fw::WinPath::Drive(file) != drive_) {
            wait_.reset();   // the user may be asked
            if (!BringToMultDrive(path))
                return !ended_;
        }
        AddPart(path);
        return true;
    }

    AutoMultGathered Result()
    {
        AutoMultGathered result;
        result.end = end_;
        result.message = message_;
        // The job and the left-out list are built only when nothing ended the gathering; otherwise
        // the end value and message alone tell the caller what happened.
        if (end_ == AutoMultGathered::End::ok) {
            result.job = std::make_unique<AutoMultJob>(mult_.GetMultData(), std::string(fw::WinPath::Folder(mult_.GetPathName())),
                                                       std::move(choices_));
            result.job->SetLeftOut(std::move(left_));
        }
        return result;
    }

private:
    // False when the part is skipped or the command ends (ended_).
    bool BringToMultDrive(std::string& path)
    {
        // A yes or no applies to this file only, so the user is asked again for the next one; any
        // other answer is kept. Without askDrive the answer is noToAll, and every file on another
        // drive is skipped.
        if (answer_ == DriveAnswer::yes || answer_ == DriveAnswer::no)
            answer_ = how_.askDrive ? how_.askDrive(path) : DriveAnswer::noToAll;
        if (answer_ == DriveAnswer::cancel)
            return End(AutoMultGathered::End::cancelled);
        if (answer_ == DriveAnswer::no || answer_ == DriveAnswer::noToAll)
            return false;
        // The drive letter is swapped and the rest kept: with the mult on D, "C:\jobs\p.prt"
        // becomes "D:\jobs\p.prt".
        const std::string target = std::string(1, drive_) + path.substr(1);
        try {
            // A copy callback answering false counts as a cancel. A FileException ends gathering
            // as failed, with a message naming both paths.
            if (!(how_.copy ? how_.copy(path, target) : PlainCopy(path, target)))
                return End(AutoMultGathered::End::cancelled);
        } catch (const fw::FileException&) {
            message_ = "Part " + path + " could not be copied to " + target + ".";
            return End(AutoMultGathered::End::failed);
        }
        path = target;
        return true;
    }

    bool End(AutoMultGathered::End end)
    {
        end_ = end;
        ended_ = true;
        return false;
    }

    // A part that matches the mult joins its stock choice; one that can't be read, or whose shape
    // can't be built, is kept with the reason for the end report.
    void AddPart(const std::string& path)
    {
        // The wait cursor, let go before a question or report, comes back for the next read.
        if (!wait_)
            wait_.emplace();
        CPartDoc part;
        part.UseCatalog(&catalog_);
        const CSmartDoc::ReadOutcome read = part.ReadFile(path);
        if (read.status != CSmartDoc::ReadOutcome::read) {
            // An unreadable file is left out with quantity 0 and the file layer's cause.
            left_.push_back({path, 0, "its file could not be read (" + ReadFailure(read.error) + ")"});
            return;
        }
        const PartRecord record = part.GetPartRecord();
        const std::string desctp(fw::Trim(record.shapeDesctp)), desc(fw::Trim(record.shapeDesc)), grade(fw::Trim(record.grade));
        // A readable part that doesn't match the filter is dropped without an entry in the
        // left-out list.
        if (!filter_.Accepts(desctp, desc, grade))
            return;
        std::unique_ptr<CMultPart> multPart = CMultPart::FromPart(part);
        if (const std::string shapeProblem = ShapeProblem(part.GetLoadProblems(), desctp, desc); !shapeProblem.empty()) {
            left_.push_back({multPart->GetKeyText(), multPart->GetQuantity(), shapeProblem});
            return;
        }
        multPart->SetPartPath(path);
        multPart->SetQuantityUsed(0);
        multPart->SetImageIndex(0);
        multPart->SetToolsFit(1);

        bool inserted = false;
        // Parts with the same description, size and grade share one choice. Only a new choice
        // loads its shape and machine, and their problems are shown only when the mult has a
        // window.
        CAutoMultShape& choice = choices_.FindOrInsert(desctp, desc, grade, &inserted);
        if (inserted) {
            choice.SetGrade(grade);
            LoadProblems problems;
            choice.LoadShape(desctp, desc, problems);
            choice.LoadMachine(mult_.Header().machine, problems);
            if (!mult_.IsWindowless() && !problems.empty()) {
                wait_.reset();
                ReportLoadProblems(problems);
            }
        }
        const MultRecord& h = mult_.Header();
        const CMachine* machine = mult_.GetMachine();
        // The mult's kerf is used unless it is zero and a machine is known. Example: a header kerf
        // of 0 with a machine default of 0.125 gives 0.125. Kerf and stock length are set again
        // for every part added.
        choice.GetKerf() = h.kerf.GetValue() != 0.0 || !machine ? h.kerf : machine->GetMachineRecord().defaultKerf;
        choice.GetStockLength() = h.length;
        choice.AddPart(multPart);
    }

    // Why the part's shape could not be built, or nothing.
    static std::string ShapeProblem(const LoadProblems& problems, const std::string& desctp, const std::string& desc)
    {
        // Only a missing shape counts as a problem. The first unreadable or name-mismatch problem
        // supplies the reason text; otherwise the shape is reported as missing.
        if (!HasLoadProblem(problems, LoadProblem::Kind::shapeMissing))
            return {};
        for (const LoadProblem& problem : problems)
            if (problem.kind == LoadProblem::Kind::shapeUnreadable || problem.kind == LoadProblem::Kind::shapeNameMismatch)
                return "its shape file " + desctp + " " + desc + " could not be used: " + problem.text;
        return "its shape file " + desctp + " " + desc + " is missing";
    }

    CMultDoc& mult_;
    const AutoMultGathering& how_;
    MultFilter filter_;
    char drive_ = 0;
    DriveAnswer answer_ = DriveAnswer::yes;
    CatalogCache catalog_;
    // Held over the reads, so that each file's own wait costs nothing; let go before the user is
    // asked or told anything.
    std::optional<fw::WaitCursor> wait_;
    CAutoMultShapeList choices_;
    std::vector<AutoMultSummary::LeftPart> left_;
    AutoMultGathered::End end_ = AutoMultGathered::End::ok;
    bool ended_ = false;
    std::string message_;
};

} // namespace

AutoMultGathered GatherAutoMultJob(CMultDoc& mult, const std::string& sourceList, const AutoMultGathering& how)
{
    const std::vector<std::string> entries = SplitList(sourceList);
    // An empty list answers noParts with no job. Entries that match no files still end ok, with
    // whatever was gathered.
    if (entries.empty())
        return {AutoMultGathered::End::noParts, nullptr, {}};
    Gatherer gatherer(mult, how);
    // The first Take that answers false stops both loops, with the end already recorded in the
    // gatherer.
    for (const std::string& entry : entries)
        for (const std::string& file : FilesOf(entry))
            if (!gatherer.Take(file))
                return gatherer.Result();
    return gatherer.Result();
}
