#include "shopdisk/PartDosDisk.h"
#include "shopdisk/OpenReported.h"
#include "shopdisk/ShopDiskReport.h"
#include "shopdisk/LegacyConversion.h"

#include "model/PatternList.h"
#include "model/ShapeCatalog.h"
#include "model/StencilPatternList.h"
#include "partprog/PartDoc.h"
#include "shopdb/PartAccess.h"
#include "records/RecordImage.h"

#include "fw/core/DriveMap.h"
#include "fw/core/FileException.h"
#include "fw/core/FileSystem.h"
#include "fw/core/MessageService.h"
#include "fw/core/WinPath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

namespace {

constexpr int kWeb = 16;
constexpr int kTopFlange = 32;
constexpr int kBottomFlange = 48;

// The six pattern chains of a part record: the chain, the face and the operation.
struct PatternSlot {
    CPartAccess::PatternChain chain;
    int face;
    int operation;
};
// In the order the disk is written.
constexpr std::array<PatternSlot, 6> kWriteOrder{{
    {CPartAccess::webHoles, kWeb, CPattern::hole},
    {CPartAccess::webLayouts, kWeb, CPattern::frontLayout},
    {CPartAccess::topFlangeHoles, kTopFlange, CPattern::hole},
    {CPartAccess::topFlangeLayouts, kTopFlange, CPattern::frontLayout},
    {CPartAccess::bottomFlangeHoles, kBottomFlange, CPattern::hole},
    {CPartAccess::bottomFlangeLayouts, kBottomFlange, CPattern::frontLayout},
}};
// In the order the disk is read: the holes of the three faces, then their layouts.
constexpr std::array<PatternSlot, 6> kReadOrder{{kWriteOrder[0], kWriteOrder[2], kWriteOrder[4], kWriteOrder[1],
                                                 kWriteOrder[3], kWriteOrder[5]}};

std::int32_t& ChainOf(PartChains& chains, CPartAccess::PatternChain chain)
{
    switch (chain) {
    case CPartAccess::webHoles: return chains.webHoles;
    case CPartAccess::topFlangeHoles: return chains.topFlangeHoles;
    case CPartAccess::bottomFlangeHoles: return chains.bottomFlangeHoles;
    case CPartAccess::webLayouts: return chains.webLayouts;
    case CPartAccess::topFlangeLayouts: return chains.topFlangeLayouts;
    case CPartAccess::bottomFlangeLayouts: break;
    }
    return chains.bottomFlangeLayouts;
}

bool IsLayout(const PatternSlot& slot)
{
    return slot.operation != CPattern::hole;
}

// The record files of one part disk: the part records and their three detail files.
struct PartDiskFiles {
    std::string parts, holes, layouts, stencils;

    static PartDiskFiles Of(const std::string& partRecordFile)
    {
        const std::string folder(fw::WinPath::Folder(partRecordFile));
        const std::string name(fw::WinPath::FileName(partRecordFile));
        return {partRecordFile, folder + "\\HOLE\\" + name, folder + "\\LAYOUT\\" + name,
                folder + "\\STENCIL\\" + name};
    }
};

// Writes the patterns and stencils of a loaded part and returns where their chains start.
// False when a detail file cannot be opened (it has been reported). A pattern its record cannot
// hold throws RecordImageError, with every detail file closed again for the next part.
bool WriteDetails(CPartAccess& access, const PartDiskFiles& files, CPartDoc& part, int channelLeg, PartChains& chains)
{
    const CPartShape& shape = *part.GetPartShape();
    for (const PatternSlot& slot : kWriteOrder) {
        CPatternAccess& patterns = access.Patterns(slot.chain);
        if (!OpenReported(patterns, IsLayout(slot) ? files.layouts : files.holes, -1))
            return false;
        CPatternList scratch;
        shape.CopyFacePatterns(scratch, slot.face, channelLeg, slot.operation);
        ChainOf(chains, slot.chain) = WriteChain(patterns, [&](CPatternAccess& a) { a.WritePatterns(scratch); });
    }
    CStencilAccess& stencils = access.Stencils();
    if (!OpenReported(stencils, files.stencils, -1))
        return false;
    CStencilPatternList scratch;
    const int face = shape.CopyStencils(scratch);
    const std::int32_t chain = WriteChain(stencils, [&](CStencilAccess& a) { a.WriteStencils(scratch); });
    (face == kTopFlange ? chains.topFlangeStencils : face == kBottomFlange ? chains.bottomFlangeStencils
                                                                           : chains.webStencils) = chain;
    return true;
}

// One part record being converted: the run, the part as the run names it, and the part file it
// would replace (none: no such file), whose tools give what the record cannot hold.
struct PartConversion {
    LegacyConversion& run;
    const std::string& what;
    CPartDoc* replaced;
    std::size_t toolsGiven = 0;   // by the part file replaced
};

// The patterns of a face's chain as the file replaced would give them to the reader: the writer
// copies the face by sorted insert, which puts patterns of one place (the same box corner) in
// reverse, and ReadPatterns adds the chain's records by sorted insert again. Made alike, the
// patterns read and these pair place by place, tied patterns included.
void ReplacedAsRead(const CPartDoc& file, const PatternSlot& slot, CPatternList& asRead)
{
    CPatternList chain;
    file.GetPartShape()->CopyFacePatterns(chain, slot.face, file.Header().channelLeg, slot.operation);
    while (!chain.IsEmpty()) {
        std::unique_ptr<CPattern> pattern = chain.RemoveHead();
        asRead.AddSorted(pattern);
    }
}

// The patterns of a record chain take the part's measuring system, their reference planes too (as
// the face views make them), and their tools (LegacyConversion::PatternTool): the one at the same
// place of the file replaced (`replaced`: ReplacedAsRead) when that pattern makes the very record
// read, else the catalogue's.
void TakePartsUnitsAndTools(CPatternList& patterns, const CPatternList& replaced, int measuringSystem,
                            PartConversion& conversion)
{
    auto same = replaced.begin();
    for (CPattern& pattern : patterns) {
        const CPattern* there = same == replaced.end() ? nullptr : &*same;
        if (there)
            ++same;
        if (pattern.GetTool())
            if (const CPartTool* tool = conversion.run.PatternTool(pattern, there, measuringSystem, conversion.what,
                                                                   conversion.toolsGiven))
                pattern.SetTool(*tool);
        pattern.SetUnits(measuringSystem);
        pattern.GetRefPlane().SetUnits(measuringSystem);
    }
}

// Whether a pattern read back lies where one of the file replaced lies: at its box corner as far
// as a record keeps a length (in feet, so a few units in the last place off).
bool AtItsPlace(const CPattern& read, const CPattern& replaced)
{
    constexpr double kRecordedPlace = 1e-6;   // inches
    return std::fabs(read.GetMinX() - replaced.GetMinX()) < kRecordedPlace &&
           std::fabs(read.GetMinU() - replaced.GetMinU()) < kRecordedPlace;
}

// Gives a run of patterns of one place (tied in the face's sorted list) the order of holes and
// layouts among each other that the file replaced has at that place (`kinds`: whether each is a
// hole, in its order). Holes among holes and layouts among layouts are in order already (paired
// so); a run whose count of holes or of layouts is not the file's stays as read.
void OrderTiedRun(std::span<std::unique_ptr<CPattern>> run, const std::vector<bool>& kinds)
{
    const auto isHole = [](const std::unique_ptr<CPattern>& p) { return p->GetOperation() == CPattern::hole; };
    if (kinds.size() != run.size() ||
        std::count(kinds.begin(), kinds.end(), true) != std::count_if(run.begin(), run.end(), isHole))
        return;
    std::vector<std::unique_ptr<CPattern>> holes, layouts;
    for (std::unique_ptr<CPattern>& pattern : run)
        (isHole(pattern) ? holes : layouts).push_back(std::move(pattern));
    std::size_t nextHole = 0, nextLayout = 0;
    for (std::size_t i = 0; i < run.size(); ++i)
        run[i] = std::move(kinds[i] ? holes[nextHole++] : layouts[nextLayout++]);
}

// Whether each pattern of the file replaced at the place of `read` is a hole, in its order.
std::vector<bool> KindsAt(const CPattern& read, const CPatternList& replaced)
{
    std::vector<bool> kinds;
    for (const CPattern& there : replaced)
        if (AtItsPlace(read, there))
            kinds.push_back(there.GetOperation() == CPattern::hole);
    return kinds;
}

// A face's chains are read holes first, and a sorted insert puts a pattern ahead of those of its
// place: a layout would go ahead of the holes it ties with. Each run of tied patterns takes the
// order of the face of the file replaced instead (OrderTiedRun).
void KeepTiedOrder(CPatternList& face, const CPatternList& replaced)
{
    std::vector<std::unique_ptr<CPattern>> patterns;
    while (!face.IsEmpty())
        patterns.push_back(face.RemoveHead());
    std::size_t first = 0;
    while (first < patterns.size()) {
        const CPattern& place = *patterns[first];
        std::size_t end = first + 1;
        while (end < patterns.size() && patterns[end]->GetMinX() == place.GetMinX() &&
               patterns[end]->GetMinU() == place.GetMinU())
            ++end;
        if (end - first > 1)
            OrderTiedRun(std::span(patterns).subspan(first, end - first), KindsAt(place, replaced));
        first = end;
    }
    for (std::unique_ptr<CPattern>& pattern : patterns)
        face.AddTail(std::move(pattern));
    face.SetCurrentPosition(face.GetHeadPosition());
}

// Reads a part's chains into its shape; false when a detail file cannot be opened (named in the
// run). A damaged chain or record throws.
bool ReadDetails(CPartAccess& access, const PartDiskFiles& files, const PartChains& chains, CPartDoc& part,
                 PartConversion& conversion)
{
    LegacyConversion& run = conversion.run;
    CPartShape& shape = *part.GetPartShape();
    const int channelLeg = part.Header().channelLeg;
    const int measuringSystem = part.Header().measuringSystem;
    PartChains read = chains;
    for (const PatternSlot& slot : kReadOrder) {
        CPatternAccess& patterns = access.Patterns(slot.chain);
        if (!OpenOrRefuse(patterns, run, IsLayout(slot) ? files.layouts : files.holes, ChainOf(read, slot.chain),
                          CPowerFile::readFlags))
            return false;
        CPatternList scratch;
        {
            const ClosingAccess closing(patterns);
            patterns.ReadPatterns(scratch);
        }
        CPatternList replaced;
        if (const CPartDoc* file = conversion.replaced)
            ReplacedAsRead(*file, slot, replaced);
        TakePartsUnitsAndTools(scratch, replaced, measuringSystem, conversion);
        shape.PastePatterns(scratch, slot.face, channelLeg);
    }
    if (const CPartDoc* file = conversion.replaced)
        for (const int face : {kWeb, kTopFlange, kBottomFlange})
            KeepTiedOrder(*shape.GetFaceList(face), *file->GetPartShape()->GetFaceList(face));
    for (const std::int32_t chain : {chains.webStencils, chains.topFlangeStencils, chains.bottomFlangeStencils}) {
        CStencilAccess& stencils = access.Stencils();
        if (!OpenOrRefuse(stencils, run, files.stencils, chain, CPowerFile::readFlags))
            return false;
        CStencilPatternList scratch;
        {
            const ClosingAccess closing(stencils);
            stencils.ReadStencils(scratch);
        }
        for (CStencilPattern& stencil : scratch)
            stencil.SetUnits(measuringSystem);
        shape.PasteStencils(scratch);
    }
    return true;
}

// Converts the record at the address into the run; false when the rest of the file can't be
// converted either (a detail file that can't be opened).
bool ConvertRecord(CPartAccess& access, const PartDiskFiles& disk, std::int32_t address, LegacyConversion& run)
{
    PartChains chains;
    PartRecord record;
    try {
        record = PartRecordImage::Decode(access.Read(address).buffer, &chains);
    } catch (const std::exception& e) {
        run.Refuse("The part record at " + std::to_string(address) + " of " + disk.parts + " cannot be read: " +
                   e.what());
        return true;
    }
    const std::string what = "The part " + record.jobId + " " + record.group + " " + record.mark + " of " + disk.parts;
    auto part = std::make_unique<CPartDoc>();
    part->DeleteContents();
    if (!part->SetPartRecord(record)) {
        run.Refuse(what + " is not converted: " + CPartDoc::kInvalidName);
        return true;
    }
    if (!part->GetPartShape()) {
        const int answer = fw::Messages().MessageBox(
            record.jobId + " " + record.group + " " + record.mark + "\nMARK will not be converted",
            "Missing Shape " + record.shapeDesctp + ":" + record.shapeDesc + " In Varnex",
            fw::MB_OKCANCEL | fw::MB_ICONHAND);
        const std::string plateFault = ShapeCatalog::PlateSizeFault(record.shapeDesctp, record.shapeDesc);
        run.Refuse(what + " is not converted: " +
                   (plateFault.empty() ? "the shape " + record.shapeDesctp + record.shapeDesc +
                                             " is not in the shape catalogue."
                                       : plateFault));
        if (answer == fw::IDCANCEL)
            run.Cancel();
        return true;
    }
    const std::unique_ptr<CPartDoc> replaced = LegacyConversion::ReplacedPart(part->GetPartFilePath());
    PartConversion conversion{run, what, replaced.get()};
    try {
        if (!ReadDetails(access, disk, chains, *part, conversion)) {
            run.Refuse(what + " is not converted, nor the part records after it.");
            return false;
        }
    } catch (const std::exception& e) {
        run.Refuse(what + " is not converted: its holes, layouts or stencil marks cannot be read: " + e.what());
        return true;
    }
    run.AddPart(std::move(part), what, conversion.toolsGiven);
    return true;
}

// One entry for every part written without its second web: how many, then which, one a line.
std::string SecondWebsLeftOut(const std::vector<std::string>& files)
{
    const bool one = files.size() == 1;
    return std::to_string(files.size()) + (one ? " part file is" : " part files are") +
           " written to the shop disk without the patterns of " + (one ? "its second web" : "their second webs") +
           ", which the shop disk has no place for:\n" + fw::MessageLines(files);
}

} // namespace

std::vector<std::string> CPartDosDisk::FilesOf(const std::string& entry)
{
    if (entry.find_first_of("*?") == std::string::npos)
        return {entry};
    try {
        return fw::FileSystem::ListPaths(entry, fw::FileSystem::files);
    } catch (const fw::FileException&) {
        return {};   // a folder that is not there matches nothing
    }
}

std::string CPartDosDisk::RecordFilePath(char drive, const std::string& folder, const std::string& target)
{
    return std::string(1, drive) + ":\\" + folder + "\\" + target + ".REC";
}

bool CPartDosDisk::CheckTarget(char drive, const std::string& target)
{
    if (!fw::DriveMap::Instance().Root(drive)) {
        fw::ShowMessage(kInvalidDrive, fw::MB_OK | fw::MB_ICONEXCLAMATION);
        return false;
    }
    if (target.empty() || target.size() > kMaxTargetName || !fw::WinPath::IsFileName(target)) {
        fw::ShowMessage(target.empty() ? std::string(kInvalidFile) + ": no target name was given."
                                       : std::string(kInvalidFile) + ": the target name " + target +
                                             " must be a file name of at most 15 characters.",
                        fw::MB_OK | fw::MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void CPartDosDisk::CreateDosDisk(char drive, const std::string& target, const std::vector<std::string>& files)
{
    if (!CheckTarget(drive, target) || files.empty())
        return;
    ShopDiskReport report;   // told once the wait cursor is gone
    const fw::WaitCursor wait;
    const PartDiskFiles disk = PartDiskFiles::Of(RecordFilePath(drive, "PART", target));
    CPartAccess access;
    if (!OpenReported(access, disk.parts))
        return;
    std::vector<std::string> withoutSecondWeb;
    for (const std::string& entry : files) {
        for (const std::string& file : FilesOf(entry)) {
            CPartDoc part;
            part.DeleteContents();
            if (!part.LoadPart(file) || !part.GetPartShape()) {
                report.Add("The part file " + file + " could not be read; it is not written to the shop disk.");
                continue;
            }
            const PartRecord record = part.GetPartRecord();
            PartChains chains;
            try {
                if (!WriteDetails(access, disk, part, record.channelLeg, chains))
                    break;   // the rest of this entry would fail the same way
                auto stored = access.NewRecord();
                const std::vector<std::uint8_t> image = PartRecordImage::Encode(record, chains);
                std::copy(image.begin(), image.end(), stored->buffer.begin());
                access.Add(std::move(stored));
                if (!part.GetPartShape()->GetWeb2List().IsEmpty())
                    withoutSecondWeb.push_back(file);
            } catch (const RecordImageError& e) {
                report.Add("The part file " + file + " is not written to the shop disk: " + e.what());
            }
        }
    }
    if (!withoutSecondWeb.empty())
        report.Add(SecondWebsLeftOut(withoutSecondWeb));
}

void CPartDosDisk::ReadDosDisk(const std::string& recordFile)
{
    LegacyConversion run;
    {
        const fw::WaitCursor wait;
        ConvertRecords(recordFile, run);
    }
    run.Finish();
}

void CPartDosDisk::ConvertRecords(const std::string& recordFile, LegacyConversion& run)
{
    const PartDiskFiles disk = PartDiskFiles::Of(recordFile);
    CPartAccess access;
    if (!OpenOrRefuse(access, run, disk.parts, CPowerFile::readFlags))
        return;
    try {
        for (std::int32_t address = access.First();
             (access.GetStatus() & CPowerFile::statusEnd) == 0 && !run.IsCancelled(); address = access.Next())
            if (!ConvertRecord(access, disk, address, run))
                return;
    } catch (const std::exception& e) {
        run.Refuse("The part record file " + recordFile + " cannot be read to its end: " + e.what());
    }
}
