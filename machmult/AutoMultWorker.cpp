/*
 * Runs an automatic-multing job: Run checks every selected choice, then feeds each choice that has
 * a shape and a machine to a fresh engine and saves each mult the engine returns. Parts that can't
 * be multed go to the summary's left list with a reason; other failures go to its problems list.
 * Check turns a failed engine result into an exception, which Run catches and reports as a failed
 * end. The allowable drop the engine reports for one choice is handed to the next, and every saved
 * file is committed together when the run ends.
 */
#include "machmult/AutoMultWorker.h"

#include "automult/AutoMultOpnB.h"
#include "automult/AutoMultUnplaced.h"
#include "fw/core/AppProfile.h"
#include "fw/core/CommitGroup.h"
#include "machmult/MachinePartOf.h"
#include "machmult/MultDoc.h"

#include <stdexcept>
#include <vector>

namespace {

// Slack for comparing doubles: a stock length within 1e-6 of a machine limit still passes, and a
// part length at or below it counts as none.
constexpr double kTolerance = 1e-6;

// The pieces of a part still to be multed: the Delete key of the part list counts them all as used.
std::uint32_t Wanted(const CMultPart& part)
{
    // Floored at 0 so that a used count above the quantity can't wrap the unsigned difference.
    return part.GetQuantity() > part.GetQuantityUsed() ? part.GetQuantity() - part.GetQuantityUsed() : 0;
}

void Check(fw::HRESULT hr)
{
    if (fw::FAILED(hr))
        throw std::runtime_error("engine call failed");
}

std::string ChoiceName(const CAutoMultShape& choice)
{
    const std::string shape = choice.GetShapeName();
    // Falls back to the key when the shape has no name, and adds the grade after a space only when
    // there is one: shape "W 8X31" with grade "A992" reads "W 8X31 A992".
    return (shape.empty() ? choice.GetKey() : shape) + (choice.GetGrade().empty() ? "" : " " + choice.GetGrade());
}

std::string Inches(const CDimension& length) { return length.FormatAs(1); }

} // namespace

AutoMultWorker::AutoMultWorker(const MultRecord& header, const std::string& folder, CAutoMultShapeList& choices,
                               const AutoMultJob::Services& services, std::stop_token stop)
    : header_(header),
      folder_(folder),
      choices_(choices),
      services_(services),
      stop_(stop),
      ui_(services.ui, services.poster, stop),
      freeNames_(folder, header.mark)
{
}

AutoMultSummary AutoMultWorker::Run()
{
    // Declared outside the try, so the commit below also runs after a failure.
    fw::CommitGroup group;   // the mults reach the disk together at the end
    try {
        CheckChoices();
        services_.listener->OnProgress(2);
        // Each choice advances progress by an equal share, rounded down: with 3 choices the step
        // is 33, so progress ends at 99.
        const int step = 100 / int(choices_.GetCount());
        // Negative means no drop yet; each RunChoice writes back the engine's drop for the next
        // choice.
        double allowableDrop = -1.0;
        for (std::size_t k = 0; k < choices_.GetCount(); ++k) {
            if (stop_.stop_requested()) {
                summary_.end = AutoMultSummary::End::stopped;
                break;
            }
            CAutoMultShape& choice = choices_[k];
            // An unselected choice that has both a shape and a machine still goes through the
            // engine, but RunChoice adds none of its parts.
            if (choice.GetShape() && choice.GetMachine() && !RunChoice(choice, allowableDrop))
                break;
            services_.listener->OnProgress(int(k + 1) * step);
        }
    } catch (...) {
        summary_.end = AutoMultSummary::End::failed;
        summary_.problems.push_back(AutoMultJob::kUnexpectedError);
    }
    // Each file that fails to commit is dropped from the saved list and reported as a problem.
    for (const fw::FileException& failure : group.Commit()) {
        std::erase_if(summary_.saved, [&](const std::string& saved) { return failure.IsOf(saved); });
        summary_.problems.push_back(std::string(failure.what()) + ".");
    }
    return summary_;
}

// --- Checks --------------------------------------------------------------------------------------

void AutoMultWorker::CheckChoices()
{
    for (const auto& entry : choices_) {
        CAutoMultShape& choice = *entry;
        if (!choice.IsSelected())
            continue;
        const std::string refusal = RefusalOf(choice);
        if (refusal.empty()) {
            FitTools(choice);
            continue;
        }
        // Unselecting keeps RunChoice from adding this choice's parts.
        choice.SetSelected(false);
        summary_.problems.push_back(ChoiceName(choice) + ": " + refusal);
        LeaveParts(choice, "stock choice left out");
    }
}

std::string AutoMultWorker::RefusalOf(const CAutoMultShape& choice) const
{
    if (!choice.GetShape())
        return "the shape file was not found.";
    if (!choice.GetMachine())
        return "no machine is loaded.";
    const MachineRecord& machine = choice.GetMachine()->GetMachineRecord();
    const double length = choice.GetStockLength().GetValue();
    if (length < machine.minimumStock.GetValue() - kTolerance)
        return "the stock length " + Inches(choice.GetStockLength()) + " is below the minimum stock " +
               Inches(machine.minimumStock) + " of machine " + machine.name + ".";
    if (length > machine.maximumStock.GetValue() + kTolerance)
        return "the stock length " + Inches(choice.GetStockLength()) + " is above the maximum stock " +
               Inches(machine.maximumStock) + " of machine " + machine.name + ".";
    const int kind = choice.GetShapeKind();
    // The kind indexes the machine's material-type flags; a negative kind or one past the table is
    // refused before it is read.
    if (kind < 0 || std::size_t(kind) >= materialTypeCount || !machine.materialTypes[std::size_t(kind)])
        return "machine " + machine.name + " does not take this material type.";
    return {};
}

void AutoMultWorker::FitTools(CAutoMultShape& choice)
{
    for (CMultPart& part : choice.GetParts()) {
        const bool fit = choice.GetMachine()->FitToolsToStations(part.GetTools());
        part.SetToolsFit(fit ? 1 : 0);
        if (fit)
            continue;
        // The quantity is zeroed after reporting, so the engine is asked for none of this part.
        if (Wanted(part) > 0)
            summary_.left.push_back({part.GetKeyText(), Wanted(part), "its tools do not fit the machine's stations"});
        part.SetQuantity(0);
    }
}

void AutoMultWorker::LeaveParts(const CAutoMultShape& choice, const std::string& reason)
{
    for (const CMultPart& part : choice.GetParts())
        if (Wanted(part) > 0)
            summary_.left.push_back({part.GetKeyText(), Wanted(part), reason});
}

// --- One choice ----------------------------------------------------------------------------------

bool AutoMultWorker::RunChoice(CAutoMultShape& choice, double& allowableDrop)
{
    Status("Multing " + ChoiceName(choice));
    // A fresh engine for each choice; the services factory takes precedence when set.
    std::unique_ptr<ICommonAutoMult> engine =
        services_.engine ? services_.engine(ui_) : std::make_unique<CAutoMultOpnB>(ui_, fw::AppProfile());
    if (!engine)
        throw std::runtime_error("no engine");
    CMachine& machine = *choice.GetMachine();
    Check(engine->SetMultStockLength(choice.GetStockLength().GetValue()));
    Check(engine->SetKerf(choice.GetKerf().GetValue()));
    Check(engine->SetMinimumMachineDrop(machine.GetMachineRecord().minimumDrop.GetValue()));
    for (const CPartTool& station : machine.GetStations())
        Check(engine->SetMachineToolZone(ZoneOfFaceCode(station.GetZoneCode())));
    if (choice.IsSelected())
        AddParts(*engine, choice);
    // Only a drop reported for an earlier choice is passed on.
    if (allowableDrop >= 0.0)
        Check(engine->SetAllowableDrop(allowableDrop));

    int count = 0;
    const fw::HRESULT hr = engine->MultCurrentShape(&count);
    Check(hr);
    // A search that ended early: stopped when a stop was requested, else cancelled.
    if (hr == fw::S_FALSE) {
        summary_.end = stop_.stop_requested() ? AutoMultSummary::End::stopped : AutoMultSummary::End::cancelled;
        return false;
    }
    Check(engine->GetAllowableDrop(&allowableDrop));
    // Only an engine that answers this query reports unplaced parts.
    if (auto* unplaced = engine->Query<IAutoMultUnplaced>())
        for (const AMUnplacedPart& part : unplaced->GetUnplacedParts())
            summary_.left.push_back({part.job + "\\" + part.group + "\\" + part.mark, std::uint32_t(part.quantity),
                                     "could not be placed on a mult"});
    const PartsByKey parts = IndexParts(choice);
    for (int i = 0; i < count; ++i) {
        // Checked before each mult, so a stop keeps the mults saved so far.
        if (stop_.stop_requested()) {
            summary_.end = AutoMultSummary::End::stopped;
            return false;
        }
        SaveMult(*engine, choice, parts, i);
    }
    return true;
}

void AutoMultWorker::AddParts(ICommonAutoMult& engine, CAutoMultShape& choice)
{
    for (CMultPart& part : choice.GetParts()) {
        // A part with no length is reported as left and never reaches the engine.
        if (part.GetLength().GetValue() <= kTolerance) {
            if (Wanted(part) > 0)
                summary_.left.push_back({part.GetKeyText(), Wanted(part), "it has no length"});
            continue;
        }
        MachinePartOf machinePart(part);
        choice.GetMachine()->CheckToolRoom(machinePart);
        std::vector<std::string> names;
        std::vector<enumZone> zones;
        for (const CPartTool& tool : part.GetTools()) {
            names.push_back(tool.GetDescription());
            zones.push_back(ZoneOfFaceCode(tool.GetZoneCode()));
        }
        const CMultPart& p = part;
        // names and zones are parallel arrays with one entry per tool, and their shared count is
        // passed with them.
        Check(engine.AddPartToList(p.GetHeader().jobId, p.GetHeader().group, p.GetHeader().mark, p.GetPartPath(),
                                   int(Wanted(p)), p.GetLength().GetValue(), p.GetToolsFit(), int(names.size()),
                                   names.data(), zones.data()));
    }
}

AutoMultWorker::PartsByKey AutoMultWorker::IndexParts(const CAutoMultShape& choice)
{
    PartsByKey parts;
    for (const CMultPart& part : choice.GetParts())
        parts.emplace(part.GetKeyText(), &part);
    return parts;
}

void AutoMultWorker::SaveMult(ICommonAutoMult& engine, CAutoMultShape& choice, const PartsByKey& choiceParts,
                              int index)
{
    CMultDoc mult;
    MultRecord& header = mult.Header();
    // Starts from the job's header, then overrides the fields that belong to the choice.
    header = header_;
    header.length = choice.GetStockLength();
    header.kerf = choice.GetKerf();
    header.shapeDesctp = choice.GetShape()->GetShapeRecord().desctp;
    header.shapeDesc = choice.GetShape()->GetShapeRecord().desc;
    header.grade = choice.GetGrade();
    // The mult names the machine its stations, drop and kerf came from.
    header.machine = choice.GetMachineName();
    // One more per mult over the whole run, counting failed saves: with job sequence 5, the third
    // mult gets 7.
    header.sequence = header_.sequence + made_++;
    double drop = 0.0;
    Check(engine.GetMultDrop(index, &drop));
    header.drop.SetValue(drop);
    // The mult is given clones, and the choice keeps its own machine and shape.
    mult.SetMachine(choice.GetMachine()->Clone());
    mult.SetShape(choice.GetShape()->Clone(), choice.GetShapeKind());

    int parts = 0;
    Check(engine.GetNumberOfPartsForMult(index, &parts));
    for (int j = 0; j < parts; ++j) {
        std::string job, group, mark;
        int quantity = 0;
        Check(engine.GetPartData(index, j, &job, &group, &mark, &quantity));
        const auto found = choiceParts.find(job + "\\" + group + "\\" + mark);
        // A part the engine names that this choice lacks, or one with no pieces, is left off the
        // mult.
        if (found == choiceParts.end() || quantity <= 0)
            continue;
        auto part = std::make_unique<CMultPart>();
        part->CopyFrom(*found->second);
        part->SetQuantity(std::uint32_t(quantity));
        part->SetQuantityUsed(0);
        mult.GetParts().AddTail(std::move(part));
    }
    mult.SortPartsByLength();
    const std::uint32_t sequence = header.sequence;
    if (mult.SaveDocument(freeNames_)) {
        // Pending in the run's commit group: the file takes its name when the run ends.
        summary_.saved.push_back(mult.GetPathName());
        Status("Made " + mult.GetPathName());
    } else {
        // A failed save is reported as a problem and is not thrown, so the run goes on with the
        // next mult.
        summary_.problems.push_back(CSmartDoc::WithSaveCause(
            "Mult " + header_.mark + " " + std::to_string(sequence) + " could not be saved in " + folder_,
            mult.GetSaveError()));
    }
}

void AutoMultWorker::Status(const std::string& text) { services_.listener->OnStatus(text); }
