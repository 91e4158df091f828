/*
 * Builds the rows of a report window from one folder and sorts them. ListReport lists the folder
 * with a wildcard chosen by the kind and turns each entry into exactly one ReportRow: FileRow for
 * the file list, or a part or mult header read by ReadHeader and converted by PartReportRow or
 * MultReportRow, with UnreadRow used when a header fails. Rows keep typed sort keys beside their
 * display texts, and SortReportRows orders them through CompareReportRows. One process-wide flag
 * holds the sort direction. ClassifyReportPath places a path among the Options folders for the
 * menu and drag mappings.
 */
#include "shell/ReportLister.h"

#include "fw/core/Archive.h"
#include "fw/core/File.h"
#include "fw/core/FileHead.h"
#include "fw/core/FolderListing.h"
#include "fw/core/PathListFormats.h"
#include "fw/core/Text1252.h"
#include "fw/core/WinPath.h"
#include "records/HeaderArchive.h"
#include "records/MultRecord.h"
#include "records/PartRecord.h"

#include <algorithm>
#include <chrono>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

// The header fields of a part or mult file usually stand within this many bytes (more is read
// when its texts are longer).
constexpr std::size_t kHeaderBytes = 4096;

// Each table's order fixes the column index: it must match the order of row.texts in the row
// builders (3, 7 and 11 entries) and the cases of the matching Compare function, and UnreadRow
// sizes texts by the table's length.
const std::vector<ReportColumn> kFileColumns = {{"Name", 150, false}, {"Size", 150, false}, {"Last Modified", 150, false}};
const std::vector<ReportColumn> kPartColumns = {{"NAME", 150, true},    {"JOBID", 100, true}, {"GROUP", 100, true},
                                                {"QUANTITY", 65, true}, {"LENGTH", 65, true}, {"SHAPE", 65, true},
                                                {"GRADE", 75, true}};
const std::vector<ReportColumn> kMultColumns = {
    {"NAME", 150, true},  {"JOBID", 100, true}, {"GROUP", 100, true}, {"SEQ", 50, true},
    {"LENGTH", 65, true}, {"QUANTITY", 65, true}, {"KERF", 65, true}, {"SHAPE", 65, true},
    {"GRADE", 65, true},  {"MACHINE", 65, true}, {"% USAGE", 65, true}};

std::string GradeText(const std::string& grade)
{
    return grade.empty() ? "NONE" : grade;
}

std::string ShapeText(const std::string& type, const std::string& size)
{
    return type + " " + size;
}

// Three-way result from operator< alone, so bools, integers and doubles all order as -1, 0 or 1.
template <class T> int Order(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int OrderText(const std::string& a, const std::string& b)
{
    // CompareNoCase1252 may return any negative or positive value; it is folded to -1, 0 or 1.
    const int order = fw::CompareNoCase1252(a, b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int OrderUsage(float a, float b)
{
    // NaN compares false with everything, so plain Order would call it equal to every usage and
    // the sort would have no consistent order. Ordering the not-NaN flags puts NaN first: a NaN, b
    // 50 gives Order(false, true) = -1; two NaNs compare equal.
    if (std::isnan(a) || std::isnan(b))
        return Order(!std::isnan(a), !std::isnan(b));
    return Order(a, b);
}

int CompareFileRows(const ReportRow& a, const ReportRow& b, int column)
{
    // Any column beyond the kind's compares equal, so sorting by it leaves the rows as they are.
    switch (column) {
    case 0: return OrderText(a.name, b.name);
    case 1: return Order(a.size, b.size);
    case 2: return Order(a.modified, b.modified);
    default: return 0;
    }
}

int ComparePartRows(const ReportRow& a, const ReportRow& b, int column)
{
    switch (column) {
    case 0: return OrderText(a.name, b.name);
    case 1: return OrderText(a.job, b.job);
    case 2: return OrderText(a.group, b.group);
    case 3: return Order(a.quantity, b.quantity);
    case 4: return Order(a.length, b.length);
    case 5: return OrderText(a.shape, b.shape);
    case 6: return OrderText(a.grade, b.grade);
    default: return 0;
    }
}

int CompareMultRows(const ReportRow& a, const ReportRow& b, int column)
{
    switch (column) {
    case 0: return OrderText(a.name, b.name);
    case 1: return OrderText(a.job, b.job);
    case 2: return OrderText(a.group, b.group);
    case 3: return Order(a.sequence, b.sequence);
    case 4: return Order(a.length, b.length);
    case 5: return Order(a.quantity, b.quantity);
    case 6: return Order(a.kerf, b.kerf);
    case 7: return OrderText(a.shape, b.shape);
    case 8: return OrderText(a.grade, b.grade);
    case 9: return OrderText(a.machine, b.machine);
    case 10: return OrderUsage(a.usage, b.usage);
    default: return 0;
    }
}

// The size is kept only for regular files, so folders keep 0 and FormatReportSize shows nothing
// for them.
ReportRow FileRow(const fw::FolderListing& folder, const fw::FolderListing::Entry& entry)
{
    ReportRow row;
    row.name = entry.name;
    row.icon = ReportFileIcon(entry.name);
    const std::optional<fw::FolderListing::Status> status = folder.StatusOf(entry);
    if (status && status->regular)
        row.size = status->identity.size;
    std::tm local{};
    bool dated = status && status->modified;
    if (dated) {
        row.modified = std::chrono::duration_cast<std::chrono::seconds>(status->modified->time_since_epoch()).count();
        const std::time_t t = static_cast<std::time_t>(row.modified);
        dated = localtime_r(&t, &local) != nullptr;
    }
    // With no time, or a failing localtime_r, the tm is set so FormatReportDate prints "0/00/00
    // (-1:-1a)"; row.modified stays 0 when there was no time.
    if (!dated) {
        local = std::tm{};
        local.tm_mon = -1;
        local.tm_year = -1900;
        local.tm_hour = -1;
        local.tm_min = -1;
    }
    row.texts = {entry.name, FormatReportSize(row.size), FormatReportDate(local)};
    return row;
}

// The header parse reads at the start of the file open opens; nothing when it can't be read.
template <class Record, class Open>
std::optional<Record> ReadHeader(const Open& open, void (*parse)(fw::Archive&, Record&))
{
    // A std::exception from opening or reading becomes nullopt, so ListReport shows the file
    // through UnreadRow instead of failing.
    try {
        fw::File file;
        if (!open(file))
            return std::nullopt;
        Record record;
        // The record is reset at the start of each parse so that, if the lambda runs again on a
        // longer read, no fields of an earlier attempt remain.
        fw::ReadFileHead(file, kHeaderBytes, [&record, parse](fw::Archive& ar) {
            record = Record();
            parse(ar, record);
        });
        return record;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool OpenToRead(fw::File& file, const std::string& path)
{
    return file.Open(path, fw::File::modeRead | fw::File::shareDenyNone);
}

} // namespace

const std::vector<ReportColumn>& ReportColumns(ReportKind kind)
{
    // Any kind other than parts and mults, files included, gets the three file columns.
    switch (kind) {
    case ReportKind::parts: return kPartColumns;
    case ReportKind::mults: return kMultColumns;
    default: return kFileColumns;
    }
}

std::optional<PartRecord> ReadPartHeader(const std::string& path)
{
    return ReadHeader<PartRecord>([&path](fw::File& file) { return OpenToRead(file, path); }, SerializePartLead);
}

std::optional<PartRecord> ReadPartHeader(const fw::FolderListing& folder, const fw::FolderListing::Entry& entry)
{
    return ReadHeader<PartRecord>([&](fw::File& file) { return file.Open(folder, entry); }, SerializePartLead);
}

std::optional<MultRecord> ReadMultHeader(const std::string& path)
{
    return ReadHeader<MultRecord>([&path](fw::File& file) { return OpenToRead(file, path); }, SerializeMultHeader);
}

std::optional<MultRecord> ReadMultHeader(const fw::FolderListing& folder, const fw::FolderListing::Entry& entry)
{
    return ReadHeader<MultRecord>([&](fw::File& file) { return file.Open(folder, entry); }, SerializeMultHeader);
}

// Sort keys take the number from GetValue while the length text comes from GetString, so display
// keeps the record's format and sorting uses the value.
ReportRow PartReportRow(const std::string& name, const PartRecord& part)
{
    ReportRow row;
    row.name = name;
    row.job = part.jobId;
    row.group = part.group;
    row.quantity = part.quantity;
    row.shape = ShapeText(part.shapeDesctp, part.shapeDesc);
    row.grade = GradeText(part.grade);
    row.length = part.length.GetValue();
    row.texts = {name, row.job, row.group, std::to_string(part.quantity), part.length.GetString(), row.shape, row.grade};
    return row;
}

ReportRow MultReportRow(const std::string& name, const MultRecord& mult)
{
    ReportRow row;
    row.name = name;
    row.job = mult.job;
    row.group = mult.group;
    row.sequence = mult.sequence;
    row.quantity = mult.quantity;
    row.kerf = mult.kerf.GetValue();
    row.shape = ShapeText(mult.shapeDesctp, mult.shapeDesc);
    row.grade = GradeText(mult.grade);
    row.machine = mult.machine;
    row.length = mult.length.GetValue();
    const float drop = float(mult.drop.GetValue());
    const float stock = float(row.length);
    // Percent of stock not dropped, in float: stock 240, drop 12 gives 100 - 100*(12/240) = 95,
    // printed "95.00". A zero stock length gives an infinite or NaN usage, both first in an
    // ascending sort.
    row.usage = 100.0f - 100.0f * (drop / stock);
    char usage[64];
    std::snprintf(usage, sizeof usage, "%2.2f", double(row.usage));
    row.texts = {name,       row.job, row.group, std::to_string(mult.sequence), mult.length.GetString(),
                 std::to_string(mult.quantity), mult.kerf.GetString(), row.shape, row.grade, row.machine, usage};
    return row;
}

namespace {

// A file whose header can't be read: its name and empty fields.
ReportRow UnreadRow(ReportKind kind, const std::string& name)
{
    ReportRow row;
    row.name = name;
    // Only the name text is filled, but texts has one entry per column; length keeps the ReportRow
    // default 1.0 for parts and is 0 for mults.
    row.length = kind == ReportKind::parts ? 1.0 : 0.0;
    row.texts.assign(ReportColumns(kind).size(), std::string());
    row.texts[0] = name;
    return row;
}

} // namespace

std::vector<ReportRow> ListReport(ReportKind kind, const std::string& folder)
{
    // Folders are listed only for the file list; parts and mults list just files.
    const char* pattern = kind == ReportKind::parts ? "*.prt" : (kind == ReportKind::mults ? "*.mlt" : "*.*");
    std::optional<fw::FolderListing> listing;
    try {
        listing.emplace(fw::WinPath::Join(folder, pattern),
                        kind == ReportKind::files ? fw::FileSystem::filesAndFolders : fw::FileSystem::files);
    } catch (const std::exception&) {
        return {};
    }
    std::vector<ReportRow> rows;
    rows.reserve(listing->Entries().size());
    // Each entry gives one row, in the listing's order, whether or not its header was read.
    for (const fw::FolderListing::Entry& entry : listing->Entries()) {
        if (kind == ReportKind::files) {
            rows.push_back(FileRow(*listing, entry));
        } else if (kind == ReportKind::parts) {
            const std::optional<PartRecord> part = ReadPartHeader(*listing, entry);
            rows.push_back(part ? PartReportRow(entry.name, *part) : UnreadRow(kind, entry.name));
        } else {
            const std::optional<MultRecord> mult = ReadMultHeader(*listing, entry);
            rows.push_back(mult ? MultReportRow(entry.name, *mult) : UnreadRow(kind, entry.name));
        }
    }
    return rows;
}

std::string FormatReportDate(const std::tm& t)
{
    // 24-hour to 12-hour: hour 0 becomes 12a, 12 is 12p, 13 to 23 lose 12 and take p; tm_hour 0,
    // tm_min 30 prints 12:30a.
    int hour = t.tm_hour;
    char half = 'a';
    if (hour == 0) {
        hour = 12;
    } else if (hour == 12) {
        half = 'p';
    } else if (hour > 12) {
        hour -= 12;
        half = 'p';
    }
    char text[64];
    std::snprintf(text, sizeof text, "%d/%02d/%02d (%d:%02d%c)", t.tm_mon + 1, t.tm_mday, (t.tm_year + 1900) % 100,
                  hour, t.tm_min, half);
    return text;
}

std::string FormatReportSize(std::uint64_t size)
{
    // Zero-byte files print blank too, since the size is the only test.
    return size > 0 ? std::to_string(size) + " BYTES" : std::string();
}

int ReportFileIcon(const std::string& name)
{
    static constexpr std::array<const char*, 5> kExtensions = {".prt", ".mlt", ".shp", ".mch", ".tl"};
    const std::string_view extension = fw::WinPath::Extension(name);
    for (std::size_t i = 0; i < kExtensions.size(); ++i)
        if (extension == kExtensions[i])
            return int(i) + 1;
    return 0;
}

int CompareReportRows(ReportKind kind, const ReportRow& a, const ReportRow& b, int column)
{
    switch (kind) {
    case ReportKind::files: return CompareFileRows(a, b, column);
    case ReportKind::parts: return ComparePartRows(a, b, column);
    case ReportKind::mults: return CompareMultRows(a, b, column);
    }
    return 0;
}

void SortReportRows(std::vector<ReportRow>& rows, ReportKind kind, int column, bool ascending)
{
    // Both directions use a strict test, so equal rows are never swapped and keep listing order;
    // descending is not the reverse of ascending for ties.
    std::stable_sort(rows.begin(), rows.end(), [&](const ReportRow& a, const ReportRow& b) {
        const int order = CompareReportRows(kind, a, b, column);
        return ascending ? order < 0 : order > 0;
    });
}

namespace {
bool g_descending = true;
}

bool ReportSortDirection::Toggle()
{
    g_descending = !g_descending;
    // The flag starts true, so the first Toggle flips to ascending and returns true; Reset
    // restores that.
    return !g_descending;
}

void ReportSortDirection::Reset()
{
    g_descending = true;
}

std::string SelectedPathList(const std::string& folder, const std::vector<std::string>& names)
{
    // Every name gets its own trailing '|': D:\J with A.prt, B.prt gives D:\J\A.prt|D:\J\B.prt|;
    // no names give an empty string.
    std::string list;
    for (const std::string& name : names)
        list += fw::WinPath::Join(folder, name) + "|";
    return list;
}

namespace {

// The path without its drive ("C:\Kestrom\Jobs" -> "\Kestrom\Jobs"), without a final '\'.
std::string_view WithoutDrive(std::string_view path)
{
    if (path.size() >= 2 && path[1] == ':')
        path.remove_prefix(2);
    while (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    return path;
}

bool SameFolder(std::string_view a, std::string_view b)
{
    return fw::EqualsNoCase1252(WithoutDrive(a), WithoutDrive(b));
}

} // namespace

// Checks run machine, tool, shape, jobs, so when two Options folders match, the earlier wins.
// Under jobs J, J\A\G\P.prt has parent J\A\G, grandparent J\A, great-grandparent J, so it is a
// part; any other extension there is a mult.
ReportItem ClassifyReportPath(const std::string& path, const DirectorySettings& folders)
{
    const std::string_view parent = fw::WinPath::Folder(path);
    if (SameFolder(parent, folders.machineFolder))
        return ReportItem::machine;
    if (SameFolder(parent, folders.toolFolder))
        return ReportItem::tool;
    if (SameFolder(parent, folders.shapeFolder))
        return ReportItem::shape;
    const std::string_view jobs = folders.jobFolder;
    if (SameFolder(parent, jobs))
        return ReportItem::job;
    const std::string_view grandParent = fw::WinPath::Folder(parent);
    // An empty ancestor means the path ran out of folders, so it is never compared with the jobs
    // folder.
    if (!grandParent.empty() && SameFolder(grandParent, jobs))
        return ReportItem::group;
    const std::string_view greatGrandParent = fw::WinPath::Folder(grandParent);
    if (!greatGrandParent.empty() && SameFolder(greatGrandParent, jobs))
        return fw::EqualsNoCase1252(fw::WinPath::Extension(path), ".prt") ? ReportItem::part : ReportItem::mult;
    return ReportItem::other;
}

int ReportMenuIndex(ReportItem item)
{
    // Groups and every other item share index 3.
    switch (item) {
    case ReportItem::part: return 0;
    case ReportItem::mult: return 1;
    case ReportItem::job: return 2;
    case ReportItem::machine: return 4;
    case ReportItem::tool: return 5;
    case ReportItem::shape: return 6;
    default: return 3;
    }
}

std::string ReportDragFormat(ReportItem item)
{
    // Only parts, mults, jobs and groups have a drag format.
    switch (item) {
    case ReportItem::part: return fw::FormatName(fw::PathListFormat::parts);
    case ReportItem::mult: return fw::FormatName(fw::PathListFormat::mults);
    case ReportItem::job: return fw::FormatName(fw::PathListFormat::jobs);
    case ReportItem::group: return fw::FormatName(fw::PathListFormat::groups);
    default: return {};
    }
}
