#include "navigator/ui/TreeRefresher.h"

#include "fw/core/DriveMap.h"
#include "fw/core/FileException.h"
#include "fw/core/MessageService.h"
#include "fw/core/Text1252.h"
#include "fw/core/WinPath.h"
#include "navigator/TreeListing.h"
#include "navigator/ui/BRAXNav.h"
#include "navigator/ui/TreeItem.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <utility>

namespace nav {

namespace {

constexpr int kRefreshDelayMs = 150;

// Counts a listing pass (an expansion, a refresh) while it runs.
class NavListingPass {
public:
    explicit NavListingPass(int& depth) : depth_(depth) { ++depth_; }
    ~NavListingPass() { --depth_; }
    NavListingPass(const NavListingPass&) = delete;
    NavListingPass& operator=(const NavListingPass&) = delete;

private:
    int& depth_;
};

// Children are known by kind and path (a group's two labels share its path; shapes type labels
// share the shape folder and differ by their prefix). Case twins differ by their paths.
std::string ChildKey(const nav::ItemSpec& spec)
{
    return std::to_string(static_cast<int>(spec.kind)) + '\n' + spec.path + '\n' +
           (spec.kind == ItemKind::shapesTypeLabel ? spec.pattern : std::string());
}

// Which of the values form a longest rising sequence (not necessarily adjacent ones); the values
// are distinct.
std::vector<bool> InLongestRise(const std::vector<std::size_t>& values)
{
    constexpr std::size_t none = std::size_t(-1);
    // Per length, the index of the smallest value that ends a rise of that length.
    std::vector<std::size_t> tails;
    std::vector<std::size_t> before(values.size(), none);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                         [&values](std::size_t tail, std::size_t value) { return values[tail] < value; });
        if (at != tails.begin())
            before[i] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> in(values.size(), false);
    for (std::size_t i = tails.empty() ? none : tails.back(); i != none; i = before[i])
        in[i] = true;
    return in;
}

// The items of a subtree, the root first.
void CollectSubtree(QTreeWidgetItem* item, std::vector<QTreeWidgetItem*>& into)
{
    into.push_back(item);
    for (int i = 0; i < item->childCount(); ++i)
        CollectSubtree(item->child(i), into);
}

} // namespace

TreeRefresher::TreeRefresher(CBRAXNav& control) : control_(control)
{
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(kRefreshDelayMs);
    QObject::connect(&refreshTimer_, &QTimer::timeout, &refreshTimer_, [this] { RefreshAll(); });
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &refreshTimer_,
                     [this] { refreshTimer_.start(); });
}

CTreeItem* TreeRefresher::AddChild(CTreeItem* parent, nav::ItemSpec spec)
{
    auto* item = new CTreeItem(control_, std::move(spec));
    // Keep the children sorted by text, ignoring case.
    int at = parent->childCount();
    while (at > 0 && fw::LessNoCase1252(item->Spec().text, parent->Child(at - 1)->Spec().text))
        --at;
    parent->insertChild(at, item);
    UpdateIndicator(item);
    return item;
}

void TreeRefresher::UpdateIndicator(CTreeItem* item)
{
    bool has = false;
    try {
        std::vector<std::string> leftOut;
        has = control_.Listing().HasChildren(item->Spec(), &leftOut);
        NoteLeftOut(nav::FolderOfPattern(item->Spec().pattern), std::move(leftOut));
    } catch (const fw::FileException& e) {
        TellListingFault(e);
    } catch (const std::exception& e) {
        ShowListingError(e);
    }
    item->setChildIndicatorPolicy(has ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicator);
}

std::optional<std::vector<ItemSpec>> TreeRefresher::ListChildren(CTreeItem* item)
{
    try {
        std::vector<std::string> leftOut;
        std::vector<nav::ItemSpec> children = control_.Listing().Children(item->Spec(), &leftOut);
        NoteLeftOut(nav::FolderOfPattern(item->Spec().pattern), std::move(leftOut));
        return children;
    } catch (const fw::FileException& e) {
        TellListingFault(e);
    } catch (const std::exception& e) {
        ShowListingError(e);
    }
    return std::nullopt;
}

void TreeRefresher::BuildChildren(CTreeItem* item)
{
    if (!item || item->childCount() > 0)
        return;
    {
        const NavListingPass pass(listingDepth_);
        if (std::optional<std::vector<nav::ItemSpec>> children = ListChildren(item))
            for (nav::ItemSpec& spec : *children)
                AddChild(item, std::move(spec));
        UpdateWatches();
    }
    TellPending();
}

void TreeRefresher::Refresh(CTreeItem* item)
{
    if (!item || !control_.live_.count(item))
        return;
    if (!item->isExpanded()) {
        UpdateIndicator(item);
        return;
    }
    const std::optional<std::vector<nav::ItemSpec>> listed = ListChildren(item);
    if (!listed)
        return;
    Reconcile(item, *listed);
    // New children get their expand indicators here too.
    for (int i = 0; i < item->childCount(); ++i)
        Refresh(item->Child(i));
}

void TreeRefresher::Reconcile(CTreeItem* item, const std::vector<nav::ItemSpec>& wanted)
{
    std::map<std::string, std::size_t> rankOf;
    for (std::size_t w = 0; w < wanted.size(); ++w)
        rankOf.emplace(ChildKey(wanted[w]), w);
    // Each wanted child's present item, and the present items in their order with their ranks;
    // the rest go.
    std::vector<CTreeItem*> present(wanted.size(), nullptr);
    std::vector<CTreeItem*> staying;
    std::vector<std::size_t> ranks;
    std::vector<CTreeItem*> gone;
    for (int i = 0; i < item->childCount(); ++i) {
        CTreeItem* child = item->Child(i);
        const auto found = rankOf.find(ChildKey(child->Spec()));
        if (found == rankOf.end() || present[found->second]) {
            gone.push_back(child);
            continue;
        }
        present[found->second] = child;
        staying.push_back(child);
        ranks.push_back(found->second);
    }
    CTreeItem* const caret = control_.CaretItem();
    for (CTreeItem* child : gone)
        delete child;

    // The longest run already in the wanted order stays where it is; the others are taken out
    // and put back where they belong, with what the view held for them and their subtrees.
    struct Held {
        std::vector<QTreeWidgetItem*> expanded;
        std::vector<QTreeWidgetItem*> marked;
    };
    std::map<CTreeItem*, Held> held;
    const std::vector<bool> inPlace = InLongestRise(ranks);
    for (std::size_t s = 0; s < staying.size(); ++s) {
        if (inPlace[s])
            continue;
        std::vector<QTreeWidgetItem*> subtree;
        CollectSubtree(staying[s], subtree);
        Held& state = held[staying[s]];
        for (QTreeWidgetItem* below : subtree) {
            if (below->isExpanded())
                state.expanded.push_back(below);
            if (below->isSelected())
                state.marked.push_back(below);
        }
        item->takeChild(item->indexOfChild(staying[s]));
    }
    for (std::size_t w = 0; w < wanted.size(); ++w) {
        CTreeItem* child = present[w];
        if (!child) {
            // Its expand indicator comes with the refresh of the children.
            item->insertChild(int(w), new CTreeItem(control_, wanted[w]));
            continue;
        }
        if (child->Spec().text != wanted[w].text)
            child->SetText(wanted[w].text);
        const auto taken = held.find(child);
        if (taken == held.end())
            continue;
        item->insertChild(int(w), child);
        for (QTreeWidgetItem* below : taken->second.expanded)
            below->setExpanded(true);
        for (QTreeWidgetItem* below : taken->second.marked)
            below->setSelected(true);
    }
    if (caret && control_.live_.count(caret) && control_.CaretItem() != caret)
        control_.SetCaret(caret);
}

void TreeRefresher::RefreshAll()
{
    ++refreshCount_;
    {
        const NavListingPass pass(listingDepth_);
        Refresh(control_.root_);
        UpdateWatches();
    }
    TellPending();
}

void TreeRefresher::NoteLeftOut(const std::string& folder, std::vector<std::string> names)
{
    std::vector<std::string> untold;
    for (std::string& name : names)
        if (toldLeftOut_.insert(fw::WinPath::Join(folder, name)).second)
            untold.push_back(std::move(name));
    if (untold.empty())
        return;
    auto entry = std::find_if(pending_.begin(), pending_.end(),
                              [&folder](const PendingMessage& m) { return m.text.empty() && m.folder == folder; });
    if (entry == pending_.end())
        entry = pending_.insert(pending_.end(), PendingMessage{folder, {}, {}});
    entry->names.insert(entry->names.end(), std::make_move_iterator(untold.begin()), std::make_move_iterator(untold.end()));
    TellPending();
}

void TreeRefresher::TellListingFault(const fw::FileException& e)
{
    if (toldFaults_.insert(e.fileName()).second) {
        pending_.push_back({{}, {}, nav::ListingFaultMessage(e)});
        TellPending();
    }
}

void TreeRefresher::ShowListingError(const std::exception& e)
{
    pending_.push_back({{}, {}, e.what()});
    TellPending();
}

void TreeRefresher::TellPending()
{
    if (listingDepth_ > 0)
        return;
    // A message box runs the event loop; a refresh let in meanwhile tells its own.
    std::vector<PendingMessage> messages = std::exchange(pending_, {});
    for (PendingMessage& m : messages) {
        std::string text = std::move(m.text);
        if (!m.names.empty()) {
            std::sort(m.names.begin(), m.names.end(),
                      [](const std::string& a, const std::string& b) { return fw::LessNoCase1252(a, b); });
            text = nav::LeftOutMessage(m.folder, m.names);
        }
        fw::Messages().MessageBox(text, CBRAXNav::kCaption, fw::MB_OK | fw::MB_ICONINFORMATION);
    }
}

void TreeRefresher::UpdateWatches()
{
    std::set<QString> wanted;
    const auto watch = [&wanted](const std::string& winFolder) {
        try {
            // A folder that is not there yet is watched through the nearest one that is.
            std::filesystem::path native = fw::DriveMap::Instance().ToNative(winFolder);
            while (!native.empty() && !std::filesystem::is_directory(native) && native != native.parent_path())
                native = native.parent_path();
            if (!native.empty())
                wanted.insert(QString::fromStdString(native.string()));
        } catch (const std::exception&) {
        }
    };
    for (CTreeItem* item : control_.live_) {
        const nav::ItemSpec& spec = item->Spec();
        if (!spec.watched.empty())
            watch(spec.watched);
        // Collapsed items are watched too: their expand indicator follows their folder.
        if (!spec.pattern.empty())
            watch(nav::FolderOfPattern(spec.pattern));
    }
    QStringList remove;
    for (const QString& folder : watcher_.directories())
        if (!wanted.count(folder))
            remove << folder;
    if (!remove.isEmpty())
        watcher_.removePaths(remove);
    QStringList add;
    const QStringList present = watcher_.directories();
    for (const QString& folder : wanted)
        if (!present.contains(folder))
            add << folder;
    if (!add.isEmpty())
        watcher_.addPaths(add);
}

} // namespace nav
