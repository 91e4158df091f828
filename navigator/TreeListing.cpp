/*
 * Builds the specs of the navigator tree's items: the root, drives, fixed labels under drives,
 * jobs and groups, catalog labels, and the files and folders a label lists. A label carries a
 * pattern "folder\name pattern". List opens the folder with "*", keeps the entries that
 * MatchesLiterally accepts and reports matching names the listing could not use through leftOut.
 * Children and HasChildren go through List for labels that list folders. Children sorts each level
 * by item text.
 */
#include "navigator/TreeListing.h"

#include "fw/core/DriveMap.h"
#include "fw/core/FileException.h"
#include "fw/core/FileSystem.h"
#include "fw/core/MessageService.h"
#include "fw/core/Text1252.h"
#include "fw/core/WinPath.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <system_error>

namespace nav {

namespace {

// Column width in visible characters that names are padded to before their description.
constexpr std::size_t kPaddedName = 11;
// Upper bound on the distinct two-character prefixes turned into shape type labels.
constexpr std::size_t kMaxShapePrefixes = 512;
constexpr std::string_view kShapesTypeSuffix = " SHAPES";

std::string WithoutFinalSeparator(std::string folder)
{
    // Trailing separators go, but a drive root keeps its own: "C:\Jobs\\" becomes "C:\Jobs", while
    // "C:\" stays.
    while (folder.size() > 1 && folder.back() == '\\' && folder[folder.size() - 2] != ':')
        folder.pop_back();
    return folder;
}

bool WantsFolders(ItemKind kind) { return kind == ItemKind::jobsLabel || kind == ItemKind::groupsLabel; }

// Whether the folder, or the nearest of its parents that is there, is something other than a folder.
bool UnderAFile(std::string folder)
{
    while (!folder.empty()) {
        // The first parent that exists decides; when none exists the answer is false.
        if (fw::FileSystem::Exists(folder))
            return !fw::FileSystem::IsFolder(folder);
        folder = std::string(fw::WinPath::Folder(folder));
    }
    return false;
}

// The titles (upper case) that more than one of the entries has.
std::set<std::string> CaseTwinTitles(const std::vector<fw::FolderListing::Entry>& entries)
{
    std::set<std::string> seen;
    std::set<std::string> twins;
    for (const fw::FolderListing::Entry& entry : entries)
        if (std::string title = fw::Upper1252(fw::WinPath::Title(entry.name)); !seen.insert(title).second)
            twins.insert(std::move(title));
    return twins;
}

} // namespace

std::string VisibleText(std::string_view text)
{
    return fw::EscapeBytes(text, [](unsigned char byte) {
        const char32_t code = fw::Cp1252ToUnicode(byte);
        // Code points below 0x20 and from 0x7F to 0x9F are escaped. Windows-1252 bytes in
        // 0x80–0x9F that map to printable characters elsewhere in Unicode are kept as they are.
        return code < 0x20 || (code >= 0x7F && code <= 0x9F);
    });
}

std::string LeftOutMessage(std::string_view folder, const std::vector<std::string>& names)
{
    std::vector<std::string> shown;
    for (const std::string& name : names)
        shown.push_back(VisibleText(name));
    return "Not shown in \"" + std::string(folder) +
           "\": these names cannot be written in Windows-1252 or hold '\\':\n" + fw::MessageLines(shown);
}

std::string ListingFaultMessage(const fw::FileException& e)
{
    // The OS error text is preferred; the exception's own cause text is used only when no OS error
    // was recorded.
    const std::string reason = e.osError() != 0 ? std::generic_category().message(e.osError())
                                                : std::string(fw::FileException::CauseText(e.cause()));
    return "\"" + e.fileName() + "\" cannot be listed: " + reason + ".";
}

std::string PadName(std::string_view name)
{
    // Width is measured on the escaped text, so a control byte counts as its escape. E.g. a
    // 4-character name gets 7 spaces; names of 11 or more get none.
    const std::size_t shown = VisibleText(name).size();
    return std::string(name) + std::string(shown < kPaddedName ? kPaddedName - shown : 0, ' ');
}

std::string DescribedText(std::string_view name, const std::optional<Description>& description)
{
    // A missing description, or one with both fields empty, leaves the bare name.
    if (!description || (description->designation.empty() && description->size.empty()))
        return std::string(name);
    // E.g. "P1" with designation "RECT" and size "10x20" gives "P1", 9 spaces, then "RECT 10x20".
    return PadName(name) + description->designation + ' ' + description->size;
}

std::string PatternOf(std::string_view folder, std::string_view namePattern)
{
    return fw::WinPath::Join(folder, namePattern);
}

std::string FolderOfPattern(std::string_view pattern)
{
    const std::size_t slash = pattern.rfind('\\');
    // A pattern with no separator has no folder, and an empty string is returned.
    if (slash == std::string_view::npos)
        return {};
    // A drive root keeps its separator: "C:\*.*" -> "C:\".
    if (slash == 2 && pattern[1] == ':')
        return std::string(pattern.substr(0, 3));
    return std::string(pattern.substr(0, slash));
}

bool MatchesLiterally(std::string_view namePattern, std::string_view name)
{
    // "*.*" matches every name, including names without a dot.
    if (namePattern == "*.*" || namePattern == "*")
        return true;
    // Only the first '*' is a wildcard; anything after it, including another '*', must match the
    // end of the name literally.
    const std::size_t star = namePattern.find('*');
    if (star == std::string_view::npos)
        return fw::EqualsNoCase1252(namePattern, name);
    const std::string_view prefix = namePattern.substr(0, star);
    const std::string_view suffix = namePattern.substr(star + 1);
    // The size check keeps prefix and suffix from overlapping, so "AB*BC" does not match "ABC".
    // Both parts compare without case in Windows-1252.
    return name.size() >= prefix.size() + suffix.size() &&
           fw::EqualsNoCase1252(name.substr(0, prefix.size()), prefix) &&
           fw::EqualsNoCase1252(name.substr(name.size() - suffix.size()), suffix);
}

void SortByText(std::vector<ItemSpec>& items)
{
    // Stable, so items whose texts compare equal keep their listing order.
    std::stable_sort(items.begin(), items.end(),
                     [](const ItemSpec& a, const ItemSpec& b) { return fw::LessNoCase1252(a.text, b.text); });
}

ItemSpec TreeListing::Root() const { return {ItemKind::root, "BRAX Navigator", {}, {}, {}, DriveType::unknown}; }

ItemSpec TreeListing::Drive(char letter) const
{
    // Without a drive type callback every drive counts as fixed.
    const DriveType type = driveType_ ? driveType_(letter) : DriveType::fixed;
    const std::string text{letter, ':'};
    ItemSpec drive{ItemKind::drive, text, text + "\\", {}, {}, type};
    // Only watched drive types get a watched folder, the job directory without a final separator.
    if (IsWatchedDrive(type))
        drive.watched = WithoutFinalSeparator(text + properties_.JobDirectory);
    return drive;
}

ItemSpec TreeListing::JobsLabel(const ItemSpec& drive) const
{
    // Drive text is "C:" with no separator, so JobDirectory is appended directly; any trailing
    // separator is dropped.
    const std::string folder = WithoutFinalSeparator(drive.text + properties_.JobDirectory);
    return {ItemKind::jobsLabel, properties_.JobLabel, folder, PatternOf(folder, "*.*"), {}, DriveType::unknown};
}

ItemSpec TreeListing::GroupsLabel(const ItemSpec& job) const
{
    return {ItemKind::groupsLabel, properties_.GroupLabel, job.path, PatternOf(job.path, "*.*"), {}, DriveType::unknown};
}

ItemSpec TreeListing::PartsLabel(const ItemSpec& group) const
{
    // Parts and mults both list the group folder itself and differ only in the extension of their
    // pattern.
    return {ItemKind::partsLabel, properties_.PartLabel, group.path, PatternOf(group.path, "*" + properties_.PartExtension),
            {}, DriveType::unknown};
}

ItemSpec TreeListing::MultsLabel(const ItemSpec& group) const
{
    return {ItemKind::multsLabel, properties_.MultLabel, group.path, PatternOf(group.path, "*" + properties_.MultExtension),
            {}, DriveType::unknown};
}

ItemSpec TreeListing::CatalogLabel(ItemKind kind) const
{
    const auto make = [](ItemKind k, const std::string& text, const std::string& path, const std::string& extension) {
        const std::string folder = WithoutFinalSeparator(path);
        return ItemSpec{k, text, folder, PatternOf(folder, "*" + extension), folder, DriveType::unknown};
    };
    switch (kind) {
    case ItemKind::shapesLabel: return make(kind, properties_.ShapeLabel, properties_.ShapePath, properties_.ShapeExtension);
    case ItemKind::toolsLabel: return make(kind, properties_.ToolLabel, properties_.ToolPath, properties_.ToolExtension);
    // Any kind other than shapes or tools gives the machines label.
    default: return make(ItemKind::machinesLabel, properties_.MachineLabel, properties_.MachinePath, properties_.MachineExtension);
    }
}

ItemSpec TreeListing::ShapesTypeLabel(std::string_view prefix) const
{
    const std::string folder = WithoutFinalSeparator(properties_.ShapePath);
    // E.g. prefix "AB" gives the text "AB SHAPES" and a pattern for shape files whose names begin
    // with "AB".
    return {ItemKind::shapesTypeLabel, std::string(prefix) + std::string(kShapesTypeSuffix), folder,
            PatternOf(folder, std::string(prefix) + "*" + properties_.ShapeExtension), {}, DriveType::unknown};
}

std::optional<fw::FolderListing> TreeListing::List(const ItemSpec& label, std::vector<std::string>* leftOut) const
{
    const std::string folder = FolderOfPattern(label.pattern);
    const std::string_view namePattern = fw::WinPath::FileName(label.pattern);
    std::vector<std::string> unusable;
    std::optional<fw::FolderListing> listing;
    try {
        const fw::FileSystem::ListWhat what = WantsFolders(label.kind) ? fw::FileSystem::folders : fw::FileSystem::files;
        // The folder is listed with "*" and filtered below, so the name pattern is matched by
        // MatchesLiterally.
        listing.emplace(PatternOf(folder, "*"), what, &unusable);
    } catch (const fw::FileException& e) {
        // Only a bad path or a missing file is handled here; every other listing fault reaches the
        // caller.
        if (e.cause() != fw::FileException::badPath && e.cause() != fw::FileException::fileNotFound)
            throw;
        // A folder that is not there lists nothing; it is never made here.
        if (UnderAFile(folder))
            throw fw::FileException(fw::FileException::badPath, folder, ENOTDIR);
        return std::nullopt;
    }
    listing->Keep([namePattern](const fw::FolderListing::Entry& entry) {
        return MatchesLiterally(namePattern, entry.name);
    });
    // Unusable names are reported only when they match the label's pattern, so names of other
    // kinds stay out of its message.
    if (leftOut)
        for (std::string& name : unusable)
            if (MatchesLiterally(namePattern, name))
                leftOut->push_back(std::move(name));
    return listing;
}

std::vector<std::string> TreeListing::Entries(const ItemSpec& label, std::vector<std::string>* leftOut) const
{
    std::vector<std::string> paths;
    // A missing folder gives no paths rather than an error.
    if (const std::optional<fw::FolderListing> listing = List(label, leftOut))
        for (const fw::FolderListing::Entry& entry : listing->Entries())
            paths.push_back(listing->PathOf(entry));
    return paths;
}

ItemSpec TreeListing::ChildFor(const ItemSpec& label, const fw::FolderListing& folder,
                               const fw::FolderListing::Entry& entry, bool caseTwin) const
{
    const ItemKind kind = ChildKindOf(label.kind);
    // Jobs, groups and case twins show the whole name, so twins that differ only in case and
    // extension stay distinct; others show only the title.
    const bool wholeName = caseTwin || kind == ItemKind::job || kind == ItemKind::group;
    const std::string title(wholeName ? entry.name : fw::WinPath::Title(entry.name));
    std::string text = title;
    // Only parts and mults are described, and only when a describer was given.
    if ((kind == ItemKind::part || kind == ItemKind::mult) && describer_)
        text = DescribedText(title, describer_->Describe(kind, folder, entry));
    return {kind, text, folder.PathOf(entry), {}, {}, DriveType::unknown};
}

std::vector<ItemSpec> TreeListing::ShapesTypeLabels(std::vector<std::string>* leftOut) const
{
    const ItemSpec label = CatalogLabel(ItemKind::shapesLabel);
    std::vector<std::string> prefixes;
    std::set<std::string> seen;
    for (const std::string& path : Entries(label, leftOut)) {
        // Each shape file's first two characters are its prefix; a shorter name gives a shorter
        // prefix.
        const std::string prefix(fw::WinPath::FileName(path).substr(0, 2));
        // Prefixes are compared in upper case, so the first spelling met is kept. Once the cap is
        // reached, new prefixes are ignored.
        if (seen.size() < kMaxShapePrefixes && seen.insert(fw::Upper1252(prefix)).second)
            prefixes.push_back(prefix);
    }
    std::vector<ItemSpec> labels;
    for (const std::string& prefix : prefixes)
        labels.push_back(ShapesTypeLabel(prefix));
    return labels;
}

std::vector<ItemSpec> TreeListing::Children(const ItemSpec& parent, std::vector<std::string>* leftOut) const
{
    std::vector<ItemSpec> children;
    switch (parent.kind) {
    case ItemKind::root:
        // Drives are listed only when jobs are shown, and then only drive types IsListedDrive
        // accepts.
        if (properties_.ShowJobs)
            for (const char letter : fw::DriveMap::Instance().Drives())
                if (ItemSpec drive = Drive(letter); IsListedDrive(drive.driveType))
                    children.push_back(std::move(drive));
        if (properties_.ShowShapes)
            children.push_back(CatalogLabel(ItemKind::shapesLabel));
        if (properties_.ShowTools)
            children.push_back(CatalogLabel(ItemKind::toolsLabel));
        if (properties_.ShowMachines)
            children.push_back(CatalogLabel(ItemKind::machinesLabel));
        break;
    // Drive and job return their single label at once, without sorting.
    case ItemKind::drive: return {JobsLabel(parent)};
    case ItemKind::job: return {GroupsLabel(parent)};
    case ItemKind::group: children = {PartsLabel(parent), MultsLabel(parent)}; break;
    case ItemKind::shapesLabel: children = ShapesTypeLabels(leftOut); break;
    default: {
        if (!ListsFolder(parent.kind))
            return {};
        // A missing folder gives no children; faults other than a missing folder propagate from
        // List.
        const std::optional<fw::FolderListing> listing = List(parent, leftOut);
        if (!listing)
            return {};
        const std::set<std::string> twins = CaseTwinTitles(listing->Entries());
        for (const fw::FolderListing::Entry& entry : listing->Entries()) {
            const bool caseTwin = twins.count(fw::Upper1252(fw::WinPath::Title(entry.name))) > 0;
            children.push_back(ChildFor(parent, *listing, entry, caseTwin));
        }
        break;
    }
    }
    SortByText(children);
    return children;
}

bool TreeListing::HasChildren(const ItemSpec& item, std::vector<std::string>* leftOut) const
{
    switch (item.kind) {
    // These kinds always report children without touching the disk.
    case ItemKind::root:
    case ItemKind::drive:
    case ItemKind::job:
    case ItemKind::group: return true;
    default: {
        if (item.kind != ItemKind::shapesLabel && !ListsFolder(item.kind))
            return false;
        std::vector<std::string> unusable;
        // Names that could not be used count as children too, so a folder holding only such names
        // is still expandable.
        const bool any = !Entries(item, &unusable).empty() || !unusable.empty();
        if (leftOut)
            leftOut->insert(leftOut->end(), unusable.begin(), unusable.end());
        return any;
    }
    }
}

} // namespace nav
