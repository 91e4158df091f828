#pragma once
// Keeps the navigator's tree in step with the disk, behind the control (CBRAXNav): an item's
// children are listed when it expands; a refresh lists every expanded item again and reconciles
// its children with the listing; the folders of the items are watched and their changes coalesced
// into one refresh. What a listing pass (an expansion, a refresh) has to tell is shown once it is
// over, so that no dialog runs while the tree is being changed: one message per folder naming its
// entries not told before that cannot be shown, and the folders that cannot be listed.

#include "navigator/ItemSpec.h"

#include <QFileSystemWatcher>
#include <QStringList>
#include <QTimer>

#include <exception>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CBRAXNav;
class CTreeItem;
namespace fw {
class FileException;
}

namespace nav {

class TreeRefresher {
public:
    explicit TreeRefresher(CBRAXNav& control);

    // Lists the children of an item that has none (as it expands).
    void BuildChildren(CTreeItem* item);
    // Brings the whole expanded tree up to date with the disk.
    void RefreshAll();
    // Watches the folders of every live item, collapsed ones included (their expand indicators
    // follow their folders).
    void UpdateWatches();
    QStringList WatchedFolders() const { return watcher_.directories(); }
    int RefreshCount() const { return refreshCount_; }

private:
    CTreeItem* AddChild(CTreeItem* parent, ItemSpec spec);
    // The children the disk holds for an item; nothing when its folder cannot be listed. Entries
    // left out and folders that cannot be listed are noted for the end of the listing pass.
    std::optional<std::vector<ItemSpec>> ListChildren(CTreeItem* item);
    void Refresh(CTreeItem* item);
    // Makes an expanded item's children exactly the wanted ones, in their order: children that
    // stay keep their item (and with it expansion, marks and caret) and take their new text.
    void Reconcile(CTreeItem* item, const std::vector<ItemSpec>& wanted);
    void UpdateIndicator(CTreeItem* item);
    void NoteLeftOut(const std::string& folder, std::vector<std::string> names);
    void TellListingFault(const fw::FileException& e);
    void ShowListingError(const std::exception& e);
    void TellPending();

    CBRAXNav& control_;
    QFileSystemWatcher watcher_;
    QTimer refreshTimer_;
    int refreshCount_ = 0;
    // What the user has been told: the paths of entries left out, the folders that could not be
    // listed.
    std::set<std::string> toldLeftOut_;
    std::set<std::string> toldFaults_;
    // The messages of the listing passes under way (nested when an expansion runs in a refresh):
    // a folder's names left out, or a text.
    struct PendingMessage {
        std::string folder;
        std::vector<std::string> names;
        std::string text;
    };
    int listingDepth_ = 0;
    std::vector<PendingMessage> pending_;
};

} // namespace nav
