/*
 * Decides what each context-menu command does with the current selection (marked items, context
 * item and caret) and returns a CommandPlan for the caller to carry out. Commands that take their
 * arguments in a uniform way are rows of kRows, and PlanRow turns a row into a plan by its Takes
 * value. Commands with their own rules are handled first in the switch of PlanCommand. Path lists
 * are built by appending each path followed by '|'. MenuTable gives the popup menus that offer
 * these command ids.
 */
#include "navigator/NavCommands.h"

#include "navigator/DataFormats.h"

#include <algorithm>
#include <array>

namespace nav {

namespace {

using E = EventId;
using K = ItemKind;

// How a command finds its arguments.
enum class Takes {
    // An item of kind any matches a context item of every kind.
    context,       // the context item's path, when it has the kind
    list,          // the marked list of the kind
    newInFolder,   // the context label's folder + "\NULL"
    // The context item is taken whatever the row's kind; the drive is chosen by the caller before
    // the event fires.
    pickContext,   // pick a drive; the context item's path (any kind)
    pickList,      // pick a drive; the marked list of the kind
    nothing,       // the event alone
    remove,        // delete the marked list of the kind
    // Used for job and group shop disks, where the receiver learns from the type whether a job or
    // a group list was sent.
    shopDisk,      // the marked list with the kind's number as item type
};

// One uniform command: its menu id, how it collects arguments, the item kind it accepts and the
// event it fires.
struct Row {
    int id;
    Takes takes;
    ItemKind kind;
    EventId event;
};

// Searched in order by PlanCommand, so if an id appeared twice only its first row would be used.
// Ids absent here and from PlanCommand's switch plan nothing.
constexpr std::array kRows{
    Row{cmd::kPartNew, Takes::context, K::part, E::CreatePart},
    Row{cmd::kPartCopy, Takes::pickList, K::part, E::RunCopyPartFile},
    Row{cmd::kPartOpen, Takes::context, K::part, E::OpenPart},
    Row{cmd::kPartPrintStandard, Takes::list, K::part, E::PrintStandardPart},
    Row{cmd::kPartPrintCustom, Takes::list, K::part, E::PrintFullPart},
    Row{cmd::kPartOpposite, Takes::list, K::part, E::OppositePart},
    Row{cmd::kReadPartLegacy, Takes::nothing, K::any, E::ReadPartDosDisk},
    Row{cmd::kPartDelete, Takes::remove, K::part, E::OpenPart},
    Row{cmd::kPartRun, Takes::context, K::part, E::RunPart},
    Row{cmd::kMultNew, Takes::context, K::mult, E::CreateMult},
    Row{cmd::kMultCopy, Takes::pickList, K::mult, E::RunCopyMultFile},
    Row{cmd::kMultOpen, Takes::context, K::mult, E::OpenMult},
    Row{cmd::kMultPrintStandard, Takes::list, K::mult, E::PrintStandardMult},
    Row{cmd::kMultPrintCustom, Takes::list, K::mult, E::PrintFullMult},
    Row{cmd::kReadMultLegacy, Takes::nothing, K::any, E::ReadMultDosDisk},
    Row{cmd::kMultDelete, Takes::remove, K::mult, E::OpenMult},
    Row{cmd::kMultRun, Takes::context, K::mult, E::RunMult},
    Row{cmd::kShapeNew, Takes::context, K::shape, E::CreateShape},
    Row{cmd::kShapeOpen, Takes::context, K::shape, E::OpenShape},
    Row{cmd::kShapePrint, Takes::list, K::shape, E::PrintShape},
    Row{cmd::kShapeDelete, Takes::remove, K::shape, E::OpenShape},
    Row{cmd::kToolNew, Takes::context, K::tool, E::CreateTool},
    Row{cmd::kToolOpen, Takes::context, K::tool, E::OpenTool},
    Row{cmd::kToolPrint, Takes::list, K::tool, E::PrintTool},
    Row{cmd::kToolDelete, Takes::remove, K::tool, E::OpenTool},
    Row{cmd::kMachineNew, Takes::context, K::machine, E::CreateMachine},
    Row{cmd::kMachineOpen, Takes::context, K::machine, E::OpenMachine},
    Row{cmd::kMachinePrint, Takes::list, K::machine, E::PrintMachine},
    Row{cmd::kMachineDelete, Takes::remove, K::machine, E::OpenMachine},
    Row{cmd::kCopyAllJobs, Takes::pickContext, K::any, E::RunCopyJob},
    Row{cmd::kCopyJobs, Takes::pickContext, K::any, E::RunCopyAllGroup},
    Row{cmd::kJobPartDisk, Takes::shopDisk, K::job, E::CreatePartDosDisk},
    Row{cmd::kJobMultDisk, Takes::shopDisk, K::job, E::CreateMultDosDisk},
    Row{cmd::kJobDelete, Takes::remove, K::job, E::ViewAllReport},
    Row{cmd::kCopyGroups, Takes::pickContext, K::any, E::RunCopyGroup},
    Row{cmd::kGroupPartDisk, Takes::shopDisk, K::group, E::CreatePartDosDisk},
    Row{cmd::kGroupMultDisk, Takes::shopDisk, K::group, E::CreateMultDosDisk},
    Row{cmd::kGroupDelete, Takes::remove, K::group, E::ViewAllReport},
    Row{cmd::kShapesLabelNew, Takes::newInFolder, K::shapesLabel, E::CreateShape},
    Row{cmd::kToolsLabelNew, Takes::newInFolder, K::toolsLabel, E::CreateTool},
    Row{cmd::kMachinesLabelNew, Takes::newInFolder, K::machinesLabel, E::CreateMachine},
    Row{cmd::kPartsLabelNew, Takes::newInFolder, K::partsLabel, E::CreatePart},
    Row{cmd::kCopyAllParts, Takes::pickContext, K::any, E::RunCopyAllParts},
    Row{cmd::kMultsLabelNew, Takes::newInFolder, K::multsLabel, E::CreateMult},
    Row{cmd::kCopyAllMults, Takes::pickContext, K::any, E::RunCopyAllMults},
};

// Appended to a label's folder for the new-item commands, e.g. "C:\Shapes" becomes
// "C:\Shapes\NULL".
constexpr std::string_view kNewItemSuffix = "\\NULL";

// Marked items of the first kind, else of the second (labels), else the context item when it has
// either kind: what a legacy shop disk of parts or mults is written from.
std::string ShopDiskList(const Selection& selection, ItemKind file, ItemKind label)
{
    // Marked parts win over marked parts labels; e.g. with no marked parts but two marked labels
    // the list is "L1|L2|".
    for (const ItemKind kind : {file, label})
        if (std::string list = selection.MarkedPaths(kind); !list.empty())
            return list;
    // With nothing marked, the context item is used only when it is a file or label of the two
    // kinds; otherwise the result is empty and no disk is made.
    for (const ItemKind kind : {file, label})
        if (auto path = selection.ContextPath(kind))
            return *path + '|';
    return {};
}

// type defaults to 0; only shop disk commands pass an item kind number.
CommandPlan Fire(EventId id, std::string first, int type = 0)
{
    return {CommandPlan::fire, NavEvent{id, std::move(first), {}, type}, {}};
}

// Every case returns an empty plan when its argument is missing or of another kind, so a menu
// command on a wrong selection does nothing.
CommandPlan PlanRow(const Row& row, const Selection& selection)
{
    switch (row.takes) {
    case Takes::context:
        if (auto path = selection.ContextPath(row.kind))
            return Fire(row.event, *path);
        return {};
    case Takes::list:
        // MarkedList falls back to the context item, so printing works on a right-clicked item
        // that is not marked.
        if (std::string list = selection.MarkedList(row.kind); !list.empty())
            return Fire(row.event, list);
        return {};
    case Takes::newInFolder:
        if (auto path = selection.ContextPath(row.kind))
            return Fire(row.event, *path + std::string(kNewItemSuffix));
        return {};
    case Takes::pickContext:
        if (selection.context)
            return {CommandPlan::pickDriveThenFire, NavEvent{row.event, selection.context->path, {}, 0}, {}};
        return {};
    case Takes::pickList:
        if (std::string list = selection.MarkedList(row.kind); !list.empty())
            return {CommandPlan::pickDriveThenFire, NavEvent{row.event, list, {}, 0}, {}};
        return {};
    case Takes::nothing: return Fire(row.event, {});
    case Takes::remove:
        // SplitList turns the '|' list into separate paths for the delete plan.
        if (std::vector<std::string> paths = SplitList(selection.MarkedList(row.kind)); !paths.empty())
            return {CommandPlan::deletePaths, {}, std::move(paths)};
        return {};
    case Takes::shopDisk:
        if (std::string list = selection.MarkedList(row.kind); !list.empty())
            return Fire(row.event, list, static_cast<int>(row.kind));
        return {};
    }
    return {};
}

bool HasSameKind(const std::optional<PathItem>& item, ItemKind kind)
{
    // An absent item never matches, even for ItemKind::any.
    return item && (kind == ItemKind::any || item->kind == kind);
}

} // namespace

const std::vector<MenuEntry>& MenuTable()
{
    using P = Popup;
    // Built once on first call and returned by reference. Each entry names its popup, an optional
    // submenu text, the item text with its '&' mnemonic, and the command id. One id can sit in
    // several popups, such as the refresh and legacy read commands.
    static const std::vector<MenuEntry> table{
        {P::parts, {}, "&New", cmd::kPartNew},
        {P::parts, {}, "&Copy Selected Part(s)", cmd::kPartCopy},
        {P::parts, {}, "&Open", cmd::kPartOpen},
        {P::parts, "&Print", "&Standard", cmd::kPartPrintStandard},
        {P::parts, "&Print", "&Custom", cmd::kPartPrintCustom},
        {P::parts, {}, "Opposi&te", cmd::kPartOpposite},
        {P::parts, {}, "Create &Legacy Shop Disk", cmd::kPartShopDisk},
        {P::parts, {}, "Read Legacy &Files", cmd::kReadPartLegacy},
        {P::parts, {}, "&Delete", cmd::kPartDelete},
        {P::parts, {}, "Rena&me", cmd::kPartRename},
        {P::parts, {}, "&Run", cmd::kPartRun},
        {P::mults, {}, "&New", cmd::kMultNew},
        {P::mults, {}, "&Copy Selected Mult(s)", cmd::kMultCopy},
        {P::mults, {}, "&Open", cmd::kMultOpen},
        {P::mults, "&Print", "&Standard", cmd::kMultPrintStandard},
        {P::mults, "&Print", "&Custom", cmd::kMultPrintCustom},
        {P::mults, {}, "Create &Legacy Shop Disk", cmd::kMultShopDisk},
        {P::mults, {}, "Read Legacy &Files", cmd::kReadMultLegacy},
        {P::mults, {}, "&Delete", cmd::kMultDelete},
        {P::mults, {}, "&Run", cmd::kMultRun},
        {P::mults, {}, "Run Mult &Multiple", cmd::kMultRunMultiple},
        {P::shapes, {}, "&New", cmd::kShapeNew},
        {P::shapes, {}, "&Open", cmd::kShapeOpen},
        {P::shapes, {}, "&Print", cmd::kShapePrint},
        {P::shapes, {}, "&Delete", cmd::kShapeDelete},
        {P::shapes, {}, "Read Legacy &Files", cmd::kReadPartLegacy},
        {P::tools, {}, "&New", cmd::kToolNew},
        {P::tools, {}, "&Open", cmd::kToolOpen},
        {P::tools, {}, "&Print", cmd::kToolPrint},
        {P::tools, {}, "&Delete", cmd::kToolDelete},
        {P::machines, {}, "&New", cmd::kMachineNew},
        {P::machines, {}, "&Open", cmd::kMachineOpen},
        {P::machines, {}, "&Print", cmd::kMachinePrint},
        {P::machines, {}, "&Delete", cmd::kMachineDelete},
        {P::jobsLabel, {}, "N&avigate", cmd::kNavigate},
        {P::jobsLabel, {}, "&New Job", cmd::kNewJob},
        {P::jobsLabel, {}, "&Copy All Jobs", cmd::kCopyAllJobs},
        {P::jobsLabel, {}, "Read Legacy &Files", cmd::kReadPartLegacy},
        {P::jobsLabel, {}, "&Refresh", cmd::kRefresh},
        {P::jobs, {}, "N&avigate", cmd::kNavigate},
        {P::jobs, {}, "&New", cmd::kNewJob},
        {P::jobs, {}, "&Copy Selected Job(s)", cmd::kCopyJobs},
        {P::jobs, "&Legacy Shop Disk", "Create &Parts", cmd::kJobPartDisk},
        {P::jobs, "&Legacy Shop Disk", "Create &Mults", cmd::kJobMultDisk},
        {P::jobs, {}, "Read Legacy &Files", cmd::kReadPartLegacy},
        {P::jobs, {}, "&Delete", cmd::kJobDelete},
        {P::jobs, {}, "&Refresh", cmd::kRefresh},
        {P::groupsLabel, {}, "N&avigate", cmd::kNavigate},
        {P::groupsLabel, {}, "&New Group", cmd::kNewGroup},
        {P::groupsLabel, {}, "&Copy All Groups", cmd::kCopyJobs},
        {P::groupsLabel, {}, "Read Legacy &Files", cmd::kReadPartLegacy},
        {P::groupsLabel, {}, "&Refresh", cmd::kRefresh},
        {P::groups, {}, "N&avigate", cmd::kNavigate},
        {P::groups, {}, "&New", cmd::kNewGroup},
        {P::groups, {}, "&Copy Selected Group(s)", cmd::kCopyGroups},
        {P::groups, "&Legacy Shop Disk", "Create &Parts", cmd::kGroupPartDisk},
        {P::groups, "&Legacy Shop Disk", "Create &Mults", cmd::kGroupMultDisk},
        {P::groups, {}, "Read Legacy &Files", cmd::kReadPartLegacy},
        {P::groups, {}, "&Delete", cmd::kGroupDelete},
        {P::groups, {}, "&Refresh", cmd::kRefresh},
        {P::shapesLabel, {}, "N&avigate", cmd::kNavigate},
        {P::shapesLabel, {}, "&New Shape", cmd::kShapesLabelNew},
        {P::shapesLabel, {}, "&Refresh", cmd::kRefresh},
        {P::toolsLabel, {}, "N&avigate", cmd::kNavigate},
        {P::toolsLabel, {}, "&New Tool", cmd::kToolsLabelNew},
        {P::toolsLabel, {}, "&Refresh", cmd::kRefresh},
        {P::machinesLabel, {}, "N&avigate", cmd::kNavigate},
        {P::machinesLabel, {}, "&New Machine", cmd::kMachinesLabelNew},
        {P::machinesLabel, {}, "&Refresh", cmd::kRefresh},
        {P::partsLabel, {}, "N&avigate", cmd::kNavigate},
        {P::partsLabel, {}, "&New Part", cmd::kPartsLabelNew},
        {P::partsLabel, {}, "&Copy All Parts", cmd::kCopyAllParts},
        {P::partsLabel, {}, "Create &Legacy Shop Disk", cmd::kPartsLabelShopDisk},
        {P::partsLabel, {}, "Read Legacy &Files", cmd::kReadPartLegacy},
        {P::partsLabel, {}, "&Refresh", cmd::kRefresh},
        {P::multsLabel, {}, "N&avigate", cmd::kNavigate},
        {P::multsLabel, {}, "&New Mult", cmd::kMultsLabelNew},
        {P::multsLabel, {}, "&Copy All Mults", cmd::kCopyAllMults},
        {P::multsLabel, {}, "Create &Legacy Shop Disk", cmd::kMultsLabelShopDisk},
        {P::multsLabel, {}, "Read Legacy &Files", cmd::kReadMultLegacy},
        {P::multsLabel, {}, "&Refresh", cmd::kRefresh},
    };
    return table;
}

bool IsRunCommand(int id) { return id == cmd::kPartRun || id == cmd::kMultRun || id == cmd::kMultRunMultiple; }

std::string Selection::MarkedPaths(ItemKind kind) const
{
    std::string list;
    // Each matching path is followed by '|', e.g. marks A and B give "A|B|"; no match gives an
    // empty string.
    for (const PathItem& mark : marks)
        if (kind == ItemKind::any || mark.kind == kind)
            list += mark.path + '|';
    return list;
}

std::optional<std::string> Selection::ContextPath(ItemKind kind) const
{
    if (HasSameKind(context, kind))
        return context->path;
    return std::nullopt;
}

std::string Selection::MarkedList(ItemKind kind) const
{
    std::string list = MarkedPaths(kind);
    // The context item stands in only when no marked item has the kind.
    if (list.empty())
        if (auto path = ContextPath(kind))
            list = *path + '|';
    return list;
}

std::string Selection::StrFileNames(ItemKind kind) const
{
    std::string list = MarkedList(kind);
    // The caret is the last fallback, after marks and the context item.
    if (list.empty() && HasSameKind(caret, kind))
        list = caret->path + '|';
    // A non-empty list gets a second closing '|', e.g. "A|B||"; an empty list stays empty.
    if (!list.empty())
        list += '|';
    return list;
}

std::vector<std::string> DeletableMarks(const Selection& selection)
{
    std::vector<std::string> paths;
    // Only marks of deletable kinds are kept; the context item counts only when no mark qualifies.
    for (const PathItem& mark : selection.marks)
        if (IsDeletable(mark.kind))
            paths.push_back(mark.path);
    if (paths.empty() && selection.context && IsDeletable(selection.context->kind))
        paths.push_back(selection.context->path);
    return paths;
}

CommandPlan PlanCommand(int id, const Selection& selection, const std::string& contextParent)
{
    switch (id) {
    // Handled here and not in kRows because the list may come from labels as well as files, and
    // the type is always the file kind.
    case cmd::kPartShopDisk:
    case cmd::kPartsLabelShopDisk:
        if (std::string list = ShopDiskList(selection, ItemKind::part, ItemKind::partsLabel); !list.empty())
            return Fire(EventId::CreatePartDosDisk, list, static_cast<int>(ItemKind::part));
        return {};
    case cmd::kMultShopDisk:
    case cmd::kMultsLabelShopDisk:
        if (std::string list = ShopDiskList(selection, ItemKind::mult, ItemKind::multsLabel); !list.empty())
            return Fire(EventId::CreateMultDosDisk, list, static_cast<int>(ItemKind::mult));
        return {};
    case cmd::kMultRunMultiple:
        // Needs a mult as context item but fires only the marked mult paths, which may be an empty
        // string.
        if (selection.ContextPath(ItemKind::mult))
            return Fire(EventId::RunMultMultiple, selection.MarkedPaths(ItemKind::mult));
        return {};
    case cmd::kPartRename:
        if (auto path = selection.ContextPath(ItemKind::part))
            return {CommandPlan::renamePart, {}, {*path}};
        return {};
    case cmd::kNavigate:
        if (selection.context)
            return {CommandPlan::navigate, NavEvent{EventId::ViewAllReport, selection.context->path, {}, 0}, {}};
        return {};
    case cmd::kRefresh: return selection.context ? CommandPlan{CommandPlan::refresh, {}, {}} : CommandPlan{};
    case cmd::kNewJob:
    case cmd::kNewGroup: {
        if (!selection.context)
            return {};
        // With the matching label as context, the new folder goes into the label's own folder;
        // from any other item the caller's contextParent is used, and an empty one plans nothing.
        const ItemKind label = id == cmd::kNewJob ? ItemKind::jobsLabel : ItemKind::groupsLabel;
        const std::string& folder = selection.context->kind == label ? selection.context->path : contextParent;
        if (folder.empty())
            return {};
        return {CommandPlan::newFolder, {}, {folder}};
    }
    default: break;
    }
    // Falls through to the uniform rows for every id the switch did not take.
    const auto row = std::find_if(kRows.begin(), kRows.end(), [id](const Row& r) { return r.id == id; });
    return row == kRows.end() ? CommandPlan{} : PlanRow(*row, selection);
}

} // namespace nav
