#include "shopdisk/LegacyConversion.h"

#include "machmult/MultDoc.h"
#include "model/PartShape.h"
#include "model/PartTool.h"
#include "model/ShapeCatalog.h"
#include "model/ShapeDoc.h"
#include "model/ToolDoc.h"
#include "partprog/PartDoc.h"
#include "records/MeasuringSystem.h"
#include "records/RecordImage.h"
#include "shopdb/DetailConversion.h"
#include "shopdb/DetailRecords.h"

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/CommitGroup.h"
#include "fw/core/DriveMap.h"
#include "fw/core/FileException.h"
#include "fw/core/FileSystem.h"
#include "fw/core/MessageService.h"
#include "fw/core/Text1252.h"
#include "fw/core/WinPath.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

struct LegacyConversion::Converted {
    std::unique_ptr<CSmartDoc> doc;
    std::function<bool()> save;
    std::string target;
    std::string what;
    // Done just before the save; why the document is not saved, or nothing.
    std::function<std::string()> complete;
    // Done just before the file is replaced: takes from it what the record cannot hold; says
    // what it took, or nothing.
    std::function<std::string()> keep;
};

struct LegacyConversion::MissingTool {
    std::string name;
    std::vector<std::string> users;
};

namespace {

// Why the document's own reader would refuse the bytes it saves; empty when it reads them.
template <class Document> std::string LoadFailure(Document& doc)
{
    try {
        fw::Archive out;
        doc.Serialize(out);
        fw::Archive in(out.TakeBytes());
        Document reread;
        reread.Serialize(in);
        return {};
    } catch (const fw::ArchiveException& e) {
        return e.what();
    }
}

// Yes: replace them, No: keep them, Cancel: save nothing.
int AskReplace(const std::vector<std::string>& existing)
{
    const std::string text = "These files exist already:\n" + fw::MessageLines(existing) +
                             "\n\nReplace them? No keeps them and saves the other converted files; Cancel saves "
                             "nothing.";
    return fw::Messages().MessageBox(text, LegacyConversion::kCaption,
                                     fw::MB_YESNOCANCEL | fw::MB_ICONQUESTION | fw::MB_DEFBUTTON2);
}

// "Title (N):" and the lines; nothing for no lines.
std::string Section(const std::string& title, const std::vector<std::string>& lines)
{
    if (lines.empty())
        return {};
    return "\n\n" + title + " (" + std::to_string(lines.size()) + "):\n" + fw::MessageLines(lines);
}

// Whether a catalogue size is the recorded size: the same, or when rounded, the same once rounded
// as a record rounds a size (as an imperial or a metric length shows it).
bool SameRecordedSize(const CDimension& catalogue, const CDimension& recorded, bool rounded)
{
    const auto same = [&](double inches) { return std::fabs(inches - recorded.GetValue()) < 1e-9; };
    if (!rounded)
        return same(catalogue.GetValue());
    return same(DisplayedToolSize(catalogue, MeasuringSystem::imperial)) ||
           same(DisplayedToolSize(catalogue, MeasuringSystem::metric));
}

// The kinds of shape as the end list names them (ShapeKind order).
constexpr const char* kShapeKindNames[] = {"beam", "channel", "angle", "flat", "plate", "tee", "tube"};

std::string ShapeKindName(int kind)
{
    return kind >= 0 && std::size_t(kind) < std::size(kShapeKindNames) ? kShapeKindNames[kind] : std::to_string(kind);
}

// A shape record holds no kind: the catalogue shape of the same name that the converted shape
// replaces gives it. Says what was kept, or nothing.
std::string KeepShapeKind(CShapeDoc& converted)
{
    ShapeRecord record = converted.GetShapeData();
    LoadProblems problems;
    const std::optional<ShapeCatalog::Entry> replaced = ShapeCatalog::LoadShape(record.desctp, record.desc, problems);
    if (!replaced || !problems.empty())
        return {};
    const ShapeRecord& old = replaced->record;
    if (!fw::EqualsNoCase1252(old.desctp + old.desc, record.desctp + record.desc) || old.kind == record.kind)
        return {};
    record.kind = old.kind;
    converted.SetShapeRecord(record);
    return "its kind, " + ShapeKindName(old.kind);
}

// A part record holds no second web: a tube part takes the patterns of the part file it replaces.
// Says what was kept, or nothing.
std::string KeepSecondWeb(CPartDoc& converted, const std::string& target)
{
    CPartShape* shape = converted.GetPartShape();
    if (!shape || shape->GetKind() != shapeTube)
        return {};
    const std::unique_ptr<CPartDoc> replaced = LegacyConversion::ReplacedPart(target);
    if (!replaced)
        return {};
    CPatternList& from = replaced->GetPartShape()->GetWeb2List();
    std::size_t kept = 0;
    while (!from.IsEmpty()) {   // from the tail, so that patterns of one place keep their order
        std::unique_ptr<CPattern> pattern = from.RemoveTail();
        kept += shape->InsertPattern(pattern, shape->GetWeb2List()) ? 1 : 0;
    }
    if (kept == 0)
        return {};
    return "the " + std::to_string(kept) + (kept == 1 ? " pattern" : " patterns") + " of its second web";
}

// What the part file a part replaces gave it: its second web (taken now) and the tools it gave as
// the part was read.
std::string KeepFromPart(CPartDoc& converted, const std::string& target, std::size_t toolsGiven)
{
    std::string kept = KeepSecondWeb(converted, target);
    if (toolsGiven == 0)
        return kept;
    return kept + (kept.empty() ? "" : " and ") + (toolsGiven == 1 ? "the tool" : "the tools") + " of " +
           std::to_string(toolsGiven) + " of its patterns";
}

// The record image of a pattern; none when no record can hold the pattern.
std::optional<std::vector<std::uint8_t>> PatternImage(const CPattern& pattern)
{
    try {
        return PatternRecordImage::Encode(PatternRecordOf(pattern));
    } catch (const RecordImageError&) {
        return std::nullopt;
    }
}

// The same tool: sizes, type code, orientation and short name (the name of its tool file, which
// gives a loaded part its measuring system).
bool SameTool(const CPartTool& a, const CPartTool& b)
{
    return a.IsEqual(b) && a.GetShortName() == b.GetShortName();
}

// "<what> could not be saved to <target>", with the cause when there is one.
std::string NotSaved(const std::string& what, const std::string& target, const std::string& cause)
{
    return CSmartDoc::WithSaveCause(what + " could not be saved to " + target, cause);
}

// The measuring systems as the end list names them.
constexpr const char* kMeasuringSystemNames[] = {"imperial", "decimal inch", "metric"};

// A mult record holds no measuring system: the mult file the converted mult replaces gives it, and
// its lengths show in it. Says what was kept, or nothing.
std::string KeepMultUnits(CMultDoc& converted, const std::string& target)
{
    CMultDoc replaced;
    if (replaced.ReadFile(target).status != CSmartDoc::ReadOutcome::read)
        return {};
    const int system = replaced.Header().measuringSystem;
    MultRecord& header = converted.Header();
    if (system < 0 || std::size_t(system) >= std::size(kMeasuringSystemNames) || system == header.measuringSystem)
        return {};
    header.measuringSystem = system;
    for (CDimension* length : {&header.length, &header.kerf, &header.drop}) {
        length->SetUnits(system);
        length->UpdateFromValue();
    }
    return std::string("its measuring system, ") + kMeasuringSystemNames[system];
}

// A name that opens a sentence of the end list ("The part ..."), as it reads inside one.
std::string InSentence(std::string what)
{
    if (what.starts_with("The "))
        what[0] = 't';
    return what;
}

// The first few users, then how many more.
std::string Users(const std::vector<std::string>& users)
{
    constexpr std::size_t kNamed = 3;
    std::string text;
    for (std::size_t i = 0; i < users.size() && i < kNamed; ++i)
        text += (i == 0 ? "" : ", ") + InSentence(users[i]);
    if (users.size() > kNamed)
        text += " and " + std::to_string(users.size() - kNamed) + " more";
    return text;
}

} // namespace

LegacyConversion::LegacyConversion() = default;

LegacyConversion::~LegacyConversion() = default;

void LegacyConversion::Refuse(std::string problem) { problems_.push_back(std::move(problem)); }

void LegacyConversion::Add(std::unique_ptr<CSmartDoc> doc, std::string target, std::string what)
{
    const auto [same, added] = targets_.emplace(fw::DriveMap::CaseBlindName(target), converted_.size());
    if (!added) {
        Refuse(what + " is not converted: " + converted_[same->second].what + " is converted to the same file " +
               target + ".");
        return;
    }
    CSmartDoc* raw = doc.get();
    converted_.push_back({std::move(doc), {}, std::move(target), std::move(what), {}, {}});
    converted_.back().save = [raw] { return raw->SaveDocument(); };
}

void LegacyConversion::AddPart(std::unique_ptr<CPartDoc> part, const std::string& what, std::size_t toolsGiven)
{
    if (const std::string failure = LoadFailure(*part); !failure.empty()) {
        Refuse(what + " is not converted: its record holds a " + failure + ".");
        return;
    }
    CPartDoc* raw = part.get();
    std::string target = part->GetPartFilePath();
    const std::size_t count = converted_.size();
    Add(std::move(part), target, what);
    if (converted_.size() != count)
        converted_.back().keep = [raw, target, toolsGiven] { return KeepFromPart(*raw, target, toolsGiven); };
}

void LegacyConversion::AddMult(std::unique_ptr<CMultDoc> mult, std::function<void(CMultDoc&)> complete,
                               const std::string& what)
{
    CMultDoc* raw = mult.get();
    std::string target = raw->BuildMultPath();
    const std::size_t count = converted_.size();
    Add(std::move(mult), target, what);
    if (converted_.size() == count)
        return;
    // A mult saves at its own name, as parts do, not at the next free sequence.
    converted_.back().save = [raw, target] { return raw->OnSaveDocument(target); };
    converted_.back().keep = [raw, target] { return KeepMultUnits(*raw, target); };
    converted_.back().complete = [raw, complete = std::move(complete)] {
        complete(*raw);
        const std::string failure = LoadFailure(*raw);
        return failure.empty() ? failure : "its records hold a " + failure + ".";
    };
}

void LegacyConversion::AddShape(std::unique_ptr<CShapeDoc> shape, const std::string& what)
{
    if (const std::string failure = LoadFailure(*shape); !failure.empty()) {
        Refuse(what + " is not converted: its record holds a " + failure + ".");
        return;
    }
    const ShapeRecord& record = shape->GetShapeData();
    CShapeDoc* raw = shape.get();
    std::string target = ShapeCatalog::GetShapeFilePath(ShapeCatalog::PadType(record.desctp) + record.desc);
    const std::size_t count = converted_.size();
    Add(std::move(shape), std::move(target), what);
    if (converted_.size() != count)
        converted_.back().keep = [raw] { return KeepShapeKind(*raw); };
}

void LegacyConversion::LoadCatalogue()
{
    catalogueLoaded_ = true;
    std::vector<std::string> names;
    try {
        names = fw::FileSystem::List(CToolDoc::GetToolFilePath("*"), fw::FileSystem::files);
    } catch (const fw::FileException&) {
        return;   // no tool directory: no catalogue tool
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        CToolDoc doc;
        if (!doc.TryLoadTool(std::string(fw::WinPath::Title(name))))
            continue;
        catalogue_.push_back(CPartTool::OfToolDoc(doc));
    }
}

std::unique_ptr<CPartDoc> LegacyConversion::ReplacedPart(const std::string& path)
{
    auto part = std::make_unique<CPartDoc>();
    part->DeleteContents();
    if (part->ReadFile(path).status != CSmartDoc::ReadOutcome::read || !part->GetPartShape())
        return nullptr;
    return part;
}

const CPartTool* LegacyConversion::PatternTool(const CPattern& read, const CPattern* replaced, int measuringSystem,
                                               const std::string& user, std::size_t& given)
{
    const CPartTool& recorded = *read.GetTool();
    const CPartTool* theirs = replaced ? replaced->GetTool() : nullptr;
    if (!theirs || PatternImage(*replaced) != PatternImage(read))
        return CatalogueTool(recorded, measuringSystem, user);   // notes a tool it lacks
    const CPartTool* catalogue = FindCatalogueTool(recorded, measuringSystem);
    if (!catalogue || !SameTool(*catalogue, *theirs))
        ++given;
    return theirs;
}

const CPartTool* LegacyConversion::FindCatalogueTool(const CPartTool& recorded, int measuringSystem)
{
    if (!catalogueLoaded_)
        LoadCatalogue();
    // A size as recorded first, then one the record rounded (to a 64th, or metric). The record
    // holds no tool's measuring system: of tools alike but for it (3/4 and 0.75 in.), the one in
    // the part's system.
    for (const bool rounded : {false, true}) {
        const CPartTool* found = nullptr;
        for (const std::unique_ptr<CPartTool>& tool : catalogue_)
            if (tool->GetType() == recorded.GetType() && tool->GetOrientation() == recorded.GetOrientation() &&
                SameRecordedSize(tool->GetSizeA(), recorded.GetSizeA(), rounded) &&
                SameRecordedSize(tool->GetSizeB(), recorded.GetSizeB(), rounded)) {
                if (tool->GetMeasuringSystem() == measuringSystem)
                    return tool.get();
                if (!found)
                    found = tool.get();
            }
        if (found)
            return found;
    }
    return nullptr;
}

const CPartTool* LegacyConversion::CatalogueTool(const CPartTool& recorded, int measuringSystem,
                                                 const std::string& user)
{
    if (const CPartTool* tool = FindCatalogueTool(recorded, measuringSystem))
        return tool;
    const auto [known, added] = missingToolIndex_.emplace(recorded.GetShortName(), missingTools_.size());
    if (added)
        missingTools_.push_back({recorded.GetShortName(), {}});
    std::vector<std::string>& users = missingTools_[known->second].users;
    if (users.empty() || users.back() != user)
        users.push_back(user);
    return nullptr;
}

void LegacyConversion::SaveAll()
{
    std::vector<std::string> existing;
    std::vector<bool> exist;
    for (const Converted& c : converted_) {
        exist.push_back(fw::FileSystem::Exists(c.target));
        if (exist.back())
            existing.push_back(c.target);
    }
    const int answer = existing.empty() ? fw::IDYES : AskReplace(existing);
    if (answer == fw::IDCANCEL) {
        cancelled_ = true;
        return;
    }
    // The files reach the disk together. A mult takes its parts from their files, so the files
    // saved before it are placed first.
    std::optional<fw::CommitGroup> group(std::in_place);
    bool partsPending = false;
    for (std::size_t i = 0; i < converted_.size(); ++i) {
        const Converted& c = converted_[i];
        const bool exists = exist[i];
        if (exists && answer == fw::IDNO) {
            kept_.push_back(c.target);
            continue;
        }
        if (c.complete) {
            if (partsPending) {
                Unplaced(group->Commit());
                group.emplace();
                partsPending = false;
            }
            if (const std::string failure = c.complete(); !failure.empty()) {
                Refuse(c.what + " is not converted: " + failure);
                continue;
            }
        } else {
            partsPending = true;
        }
        const std::string kept = exists && c.keep ? c.keep() : std::string();
        if (exists)
            c.doc->SetOwnFile(c.target);   // replacing it was agreed above
        if (!c.save()) {
            Refuse(NotSaved(c.what, c.target, c.doc->GetSaveError()));
            continue;
        }
        (exists ? replaced_ : written_).push_back(c.target);
        if (!kept.empty())
            keptFrom_.emplace_back(c.target, kept);
    }
    Unplaced(group->Commit());
}

void LegacyConversion::Unplaced(const std::vector<fw::FileException>& failures)
{
    for (const fw::FileException& failure : failures) {
        const std::string& target = failure.fileName();
        for (std::vector<std::string>* saved : {&written_, &replaced_})
            std::erase_if(*saved, [&](const std::string& t) { return failure.IsOf(t); });
        std::erase_if(keptFrom_, [&](const auto& kept) { return failure.IsOf(kept.first); });
        const auto converted = targets_.find(fw::DriveMap::CaseBlindName(target));
        const std::string what = converted == targets_.end() ? target : converted_[converted->second].what;
        Refuse(NotSaved(what, target, failure.what()));
    }
}

std::string LegacyConversion::EndList() const
{
    std::string text = cancelled_ ? "The conversion was cancelled." : "The conversion has ended.";
    if (written_.empty() && replaced_.empty())
        text += " No file was written.";
    // What the user must act on comes first, where a long list cannot push it out of sight.
    std::vector<std::string> tools;
    for (const MissingTool& m : missingTools_)
        tools.push_back(m.name + ", used by " + Users(m.users));
    std::vector<std::string> taken;
    for (const auto& [target, what] : keptFrom_)
        taken.push_back(target + ": " + what);
    return text + Section("Not converted", problems_) +
           Section("Tools not in the tool catalogue, kept as the records describe them", tools) +
           Section("Written", written_) + Section("Replaced", replaced_) +
           Section("Kept as they were, not replaced", kept_) +
           Section("Taken from the files replaced, which the records cannot hold", taken);
}

void LegacyConversion::Finish()
{
    if (finished_)
        return;
    finished_ = true;
    SaveAll();
    const bool troubled = !problems_.empty() || !missingTools_.empty();
    fw::ShowMessage(EndList(), fw::MB_OK | (troubled ? fw::MB_ICONEXCLAMATION : fw::MB_ICONINFORMATION));
}
