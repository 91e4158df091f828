/*
 * Keeps bus objects at paths root/kind/number, and registers one virtual object (Folder) per kind
 * that routes calls to the object of each path. Add counts the object with BusClients before
 * giving it a path, and Release undoes both. When BusClients emits left, ReleaseAllOf detaches all
 * of that client's objects into leaving_. ReleaseLeaving then destroys them in batches of
 * kReleaseBatch and queues itself between batches. countChanged follows each add and each
 * completed release.
 */
#include "fw/qt/BusObjects.h"

#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMetaObject>

namespace fw {

namespace {

// Objects of a client that left released in one go before other calls are served again.
constexpr std::size_t kReleaseBatch = 256;

} // namespace

// The objects of one kind on the bus: calls to root/kind/<number> go to the object of that path.
class BusObjects::Folder : public QDBusVirtualObject {
public:
    Folder(const BusObjects& objects, QString path) : objects_(objects), path_(std::move(path)) {}
    const QString& Path() const { return path_; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.path() == path_)
            return false;   // the folder itself: the bus's own introspection, with introspect's nodes
        // objects_ is shared by all folders and keyed by the full path.
        const auto found = objects_.objects_.find(message.path());
        if (found != objects_.objects_.end())
            return found->second.object->handleMessage(message, connection);
        // Other messages for an unknown path are left unhandled.
        if (message.type() != QDBusMessage::MethodCallMessage)
            return false;
        if (message.isReplyRequired())
            QDBusConnection(connection).send(message.createErrorReply(
                QDBusError::UnknownObject, QStringLiteral("No such object path '%1'").arg(message.path())));
        // The call is answered here, so true keeps it from being answered again.
        return true;
    }
    // The objects in the folder, as child nodes.
    QString introspect(const QString&) const override
    {
        const QString prefix = path_ + QLatin1Char('/');
        QString xml;
        // objects_ is ordered by path, so lower_bound starts at the first child and the loop stops
        // at the first path outside the prefix. With prefix "/r/a/" and paths "/r/a/1", "/r/a/12"
        // and "/r/b/3", the nodes are 1 and 12.
        for (auto at = objects_.objects_.lower_bound(prefix); at != objects_.objects_.end() && at->first.startsWith(prefix);
             ++at)
            xml += QStringLiteral("  <node name=\"%1\"/>\n").arg(at->first.mid(prefix.size()));
        return xml;
    }

private:
    // A reference back to the owner; the folders are unregistered in ~BusObjects before they are
    // destroyed.
    const BusObjects& objects_;
    QString path_;
};

BusObjects::BusObjects(QDBusConnection connection, QString root, std::size_t maxPerProcess, std::size_t maxInAll)
    : connection_(std::move(connection)), root_(std::move(root)), clients_(connection_, maxPerProcess, maxInAll)
{
    connect(&clients_, &BusClients::left, this, &BusObjects::ReleaseAllOf);
}

BusObjects::~BusObjects()
{
    for (const auto& [kind, folder] : folders_)
        connection_.unregisterObject(folder->Path(), QDBusConnection::UnregisterTree);
}

QString BusObjects::Add(const QString& owner, const QString& kind, std::unique_ptr<BusObject> object)
{
    // A refused take yields an empty path.
    if (!clients_.Take(owner))
        return {};
    Folder* folder = FolderOf(kind);
    if (!folder) {
        // Registration of the folder failed, so the count Take added is taken back.
        clients_.Drop(owner);
        return {};
    }
    // lastNumber_ is shared by all kinds and never reused. A first object of kind "a" gets
    // root/a/1 and a next one of kind "b" gets root/b/2.
    const QString path = folder->Path() + QLatin1Char('/') + QString::number(++lastNumber_);
    object->SetOwner(owner);
    objects_.emplace(path, Entry{owner, std::move(object)});
    byOwner_[owner].insert(path);
    emit countChanged(Count());
    return path;
}

BusObjects::Folder* BusObjects::FolderOf(const QString& kind)
{
    // operator[] inserts an empty slot; on failure it is erased so that a later Add tries to
    // register again.
    std::unique_ptr<Folder>& folder = folders_[kind];
    if (!folder) {
        auto made = std::make_unique<Folder>(*this, root_ + QLatin1Char('/') + kind);
        if (!connection_.registerVirtualObject(made->Path(), made.get(), QDBusConnection::SubPath)) {
            folders_.erase(kind);
            return nullptr;
        }
        folder = std::move(made);
    }
    return folder.get();
}

bool BusObjects::Release(const QString& path, const QString& owner)
{
    const auto found = objects_.find(path);
    // Only the owner that added an object may release it.
    if (found == objects_.end() || found->second.owner != owner)
        return false;
    objects_.erase(found);
    const auto mine = byOwner_.find(owner);
    mine->second.erase(path);
    if (mine->second.empty())
        byOwner_.erase(mine);
    clients_.Drop(owner);
    clients_.GiveBackMemory();
    emit countChanged(Count());
    return true;
}

void BusObjects::ReleaseAllOf(const QString& owner)
{
    const auto mine = byOwner_.find(owner);
    if (mine == byOwner_.end())
        return;
    // While a batch chain is already running, its queued ReleaseLeaving picks up these objects
    // too, so a second chain is not started.
    const bool idle = leaving_.empty();
    for (const QString& path : mine->second) {
        const auto found = objects_.find(path);
        // The object leaves objects_ at once, so no call can reach it, while its destruction waits
        // in leaving_.
        leaving_.push_back(std::move(found->second.object));
        objects_.erase(found);
    }
    // The counts drop at once, though the objects are freed later.
    clients_.Drop(owner, mine->second.size());
    byOwner_.erase(mine);
    if (idle)
        ReleaseLeaving();
}

void BusObjects::ReleaseLeaving()
{
    // Popping destroys each object.
    for (std::size_t i = 0; i < kReleaseBatch && !leaving_.empty(); ++i)
        leaving_.pop_front();
    if (leaving_.empty()) {
        // Memory is trimmed and the count emitted only once every leaving object is gone.
        clients_.GiveBackMemory();
        emit countChanged(Count());
        return;
    }
    // Queued behind the calls that arrived meanwhile, so that other clients are served between.
    QMetaObject::invokeMethod(this, &BusObjects::ReleaseLeaving, Qt::QueuedConnection);
}

} // namespace fw
