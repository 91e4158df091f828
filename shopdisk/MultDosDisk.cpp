/*
 * Writes mults to a shop disk and converts them back into documents. CreateDosDisk loads each mult
 * file and writes its tool-list and part-list chains. It then stores a mult record pointing at
 * those chains, and afterwards hands the part files its mults use to CPartDosDisk::CreateDosDisk.
 * ReadDosDisk runs one LegacyConversion. ConvertRecords walks the mult records and converts each
 * named part record file set once, before the mult that names it. The run therefore holds those
 * parts ahead of the mult, whose completion later fills its parts from its part list. Finish then
 * asks, saves and shows the end list.
 */
#include "shopdisk/MultDosDisk.h"
#include "shopdisk/OpenReported.h"
#include "shopdisk/ShopDiskReport.h"
#include "shopdisk/LegacyConversion.h"

#include "machmult/MachinePartOf.h"
#include "machmult/MultDoc.h"
#include "machmult/MultPartListRecords.h"
#include "model/JobPaths.h"
#include "shopdb/MultAccess.h"
#include "records/RecordImage.h"
#include "shopdisk/PartDosDisk.h"

#include "fw/core/AppProfile.h"
#include "fw/core/SaneLength.h"
#include "fw/core/MessageService.h"
#include "fw/core/Text1252.h"
#include "fw/core/WinPath.h"

#include <algorithm>
#include <set>

namespace {

// Writes a loaded mult's tool lists and part list; false when a detail file cannot be opened. A
// record that cannot hold its value throws RecordImageError, with the detail files closed again.
bool WriteMultDetails(CMultAccess& access, const std::string& toolFile, const std::string& partFile, CMultDoc& mult,
                  MultLinks& links)
{
    // The caller has already refused a mult without a machine. The tools are loaded first because
    // every tool list is written from the machine's loaded tools.
    CMachine& machine = *mult.GetMachine();
    LoadToolsForParts(machine, mult.GetParts());
    // Each slot opens the tool file again, since WriteChain closes and resets the access after
    // every chain.
    for (std::size_t slot = 0; slot < MultLinks::toolListCodes.size(); ++slot) {
        CToollistAccess& tools = access.ToolList(slot);
        if (!OpenReported(tools, toolFile, -1))
            return false;
        // The chain header address goes into the links, which the second Encode stores in the mult
        // record.
        links.toolLists[slot] = WriteChain(tools, [&](CToollistAccess& a) {
            a.WriteToolList(machine.GetLoadedTools(), MultLinks::toolListCodes[slot]);
        });
    }
    CPartlistAccess& parts = access.PartList();
    if (!OpenReported(parts, partFile, -1))
        return false;
    links.partList = WriteChain(parts, [&](CPartlistAccess& a) { WritePartList(a, mult.GetParts()); });
    return true;
}

} // namespace

void CMultDosDisk::CreateDosDisk(char drive, const std::string& targetName, const std::vector<std::string>& files)
{
    const std::string target(fw::TrimRight(targetName));
    // CheckTarget has already shown why a drive or name is refused; an empty file list ends
    // quietly.
    if (!CPartDosDisk::CheckTarget(drive, target) || files.empty())
        return;
    ShopDiskReport report;   // told once the wait cursor is gone
    const fw::WaitCursor wait;
    const std::string multFile = CPartDosDisk::RecordFilePath(drive, "MULT", target);
    const std::string toolFile = CPartDosDisk::RecordFilePath(drive, "MULT\\TOOLLIST", target);
    const std::string partFile = CPartDosDisk::RecordFilePath(drive, "MULT\\PARTLIST", target);
    CMultAccess access;
    if (!OpenReported(access, multFile))
        return;
    // Keyed by the part's key text, so a part used by several mults is listed once.
    std::set<std::string> collected;
    std::vector<std::string> partFiles;
    for (const std::string& entry : files) {
        for (const std::string& file : CPartDosDisk::FilesOf(entry)) {
            CMultDoc mult;
            if (!mult.LoadMult(file)) {
                report.Add("The mult file " + file + " could not be read; it is not written to the shop disk.");
                continue;
            }
            if (!mult.GetMachine()) {
                report.Add("The mult file " + file + " names no machine; it is not written to the shop disk.");
                continue;
            }
            const MultRecord record = mult.GetMultRecord();
            MultLinks links;
            links.partFileSet = target;
            try {
                // A record that cannot be stored is refused before any of its chains is written.
                MultRecordImage::Encode(record, links);
                // OpenReported has shown the failure, and this mult gets no record.
                if (!WriteMultDetails(access, toolFile, partFile, mult, links))
                    continue;   // reported; this mult is left out
                auto stored = access.NewRecord();
                // The record is encoded again now that the links hold the chain addresses.
                const std::vector<std::uint8_t> image = MultRecordImage::Encode(record, links);
                std::copy(image.begin(), image.end(), stored->buffer.begin());
                access.Add(std::move(stored));
            } catch (const RecordImageError& e) {
                report.Add("The mult file " + file + " is not written to the shop disk: " + e.what());
                continue;
            }
            // Part files are looked for on the mult file's own drive, under the jobs directory, as
            // <job>\<group>\<mark> with the part extension.
            const std::string root = std::string(1, fw::WinPath::Drive(file)) + ":" + jobs::Directory();
            for (const CMultPart& part : mult.GetParts()) {
                const PartRecord& h = part.GetHeader();
                if (collected.insert(part.GetKeyText()).second)
                    partFiles.push_back(root + "\\" + h.jobId + "\\" + h.group + "\\" + h.mark + CMultDoc::kPartExtension);
            }
        }
    }
    // Parts are written only after every mult record, and only when at least one mult listed a
    // part.
    access.Close();
    report.Tell();
    if (!partFiles.empty())
        CPartDosDisk::CreateDosDisk(drive, target, partFiles);
}

void CMultDosDisk::ReadDosDisk(const std::string& recordFile)
{
    // The wait cursor's scope ends before Finish, so its question and end list come without it. An
    // exception from ConvertRecords skips Finish, and the run then saves nothing.
    LegacyConversion run;
    {
        const fw::WaitCursor wait;
        ConvertRecords(recordFile, run);
    }
    run.Finish();
}

namespace {

// The files of a mult disk: the mult records, their part lists ("MULT\PARTLIST\<name>") and the
// root the "PART" folder lies in.
struct MultDiskFiles {
    std::string mults, partLists, diskRoot;

    // For a record file MULT\JOB.REC, the part lists are MULT\PARTLIST\JOB.REC and the root is the
    // folder holding MULT, where the PART folder is looked for.
    static MultDiskFiles Of(const std::string& multRecordFile)
    {
        const std::string folder(fw::WinPath::Folder(multRecordFile));
        return {multRecordFile, folder + "\\PARTLIST\\" + std::string(fw::WinPath::FileName(multRecordFile)),
                std::string(fw::WinPath::Folder(folder))};
    }
};

// Converts the mult at the address into the run, first the part record file set it names (once
// per run); false when the rest of the file can't be converted either.
bool ConvertMultRecord(CMultAccess& access, const MultDiskFiles& disk, std::int32_t address,
                   std::set<std::string>& convertedSets, LegacyConversion& run)
{
    MultLinks links;
    MultRecord record;
    try {
        // Decode also fills the links: the part file set name and the part list chain address.
        record = MultRecordImage::Decode(access.Read(address).buffer, &links);
    } catch (const std::exception& e) {
        run.Refuse("The mult record at " + std::to_string(address) + " of " + disk.mults + " cannot be read: " +
                   e.what());
        // An unreadable record skips only itself; the walk goes on.
        return true;
    }
    // The set is converted before this mult is added, so its parts precede the mult in the run and
    // are saved before the mult's completion reads them.
    if (!links.partFileSet.empty() && convertedSets.insert(links.partFileSet).second) {
        // The set name becomes part of a path, so only a plain file name is used.
        if (fw::WinPath::IsFileName(links.partFileSet))
            CPartDosDisk::ConvertRecords(disk.diskRoot + "\\PART\\" + links.partFileSet + ".REC", run);
        else
            run.Refuse("The mult records of " + disk.mults + " name the part file set \"" + links.partFileSet +
                       "\", which is not a file name.");
    }
    const std::string what = "The mult " + record.job + " " + record.group + " " + record.mark + " " +
                             std::to_string(record.sequence) + " of " + disk.mults;
    auto mult = std::make_unique<CMultDoc>();
    // SetMultRecord refuses bad names or lengths beyond the limit named in the message.
    if (!mult->SetMultRecord(record)) {
        run.Refuse(what + " is not converted: " + CMultDoc::kBadNames + " Lengths are at most " +
                   std::to_string(int(fw::kMaxInches)) + " inches.");
        return true;
    }
    if (!mult->GetShape() || !mult->GetMachine()) {
        run.Refuse(what + " is not converted: " +
                   (!mult->GetShape() ? "the shape " + record.shapeDesctp + record.shapeDesc + " is not in the shape catalogue."
                                      : "the machine " + record.machine + " is not in the machine directory."));
        return true;
    }
    CPartlistAccess& parts = access.PartList();
    // OpenOrRefuse names the cause when there is one. Returning false stops the file, since the
    // records after this one share the same part list file.
    if (!OpenOrRefuse(parts, run, disk.partLists, links.partList, CPowerFile::readFlags)) {
        run.Refuse(what + " is not converted, nor the mult records after it.");
        return false;
    }
    std::vector<PartListRecord> partList;
    try {
        // The access is closed and reset even when reading throws, so the next mult can open the
        // part list file.
        const ClosingAccess closing(parts);
        partList = parts.ReadPartList();
    } catch (const std::exception& e) {
        run.Refuse(what + " is not converted: its part list cannot be read: " + e.what());
        return true;
    }
    // The parts take their headers and tools from the part files, converted in this run or kept.
    const auto complete = [partList = std::move(partList)](CMultDoc& doc) {
        AddPartListRecords(partList, doc.GetParts());
        if (CMachine* machine = doc.GetMachine()) {
            for (CMultPart& part : doc.GetParts())
                machine->FitToolsToStations(part.GetTools());
            LoadToolsForParts(*machine, doc.GetParts());
        }
    };
    run.AddMult(std::move(mult), complete, what);
    return true;
}

} // namespace

void CMultDosDisk::ConvertRecords(const std::string& recordFile, LegacyConversion& run)
{
    const MultDiskFiles disk = MultDiskFiles::Of(recordFile);
    CMultAccess access;
    if (!OpenOrRefuse(access, run, recordFile, CPowerFile::readFlags))
        return;
    std::set<std::string> convertedSets;
    try {
        // The walk stops at the file's end, or once a question (such as a missing shape in a part
        // set) cancels the run.
        for (std::int32_t address = access.First();
             (access.GetStatus() & CPowerFile::statusEnd) == 0 && !run.IsCancelled(); address = access.Next())
            if (!ConvertMultRecord(access, disk, address, convertedSets, run))
                return;
    } catch (const std::exception& e) {
        // Records converted before the failing read stay in the run.
        run.Refuse("The mult record file " + recordFile + " cannot be read to its end: " + e.what());
    }
}
