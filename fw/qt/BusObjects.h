#pragma once
// The objects the program made for its bus clients, one object path each, each belonging to the
// client that asked for it: only that client may call it. When a client leaves the bus, its
// objects are gone from the bus at once and released a batch at a time between other clients'
// calls. The objects of a kind are served by one object of the bus at root/kind that finds them
// in an index by path, so that adding and releasing cost the same however many objects there are.
// The clients of one process together hold a bounded number of objects, and all clients together
// too (BusClients); the memory of many released objects is given back to the system.

#include "fw/qt/BusClients.h"
#include "fw/qt/BusObject.h"

#include <QDBusConnection>
#include <QObject>
#include <deque>
#include <map>
#include <memory>
#include <set>

namespace fw {

class BusObjects : public QObject {
    Q_OBJECT
public:
    // The most objects the clients of one process (and the kept objects together) may hold.
    static constexpr std::size_t kMaxPerProcess = BusClients::kMaxPerProcess;
    // The most objects all clients (and the kept objects) may hold together.
    static constexpr std::size_t kMaxInAll = BusClients::kMaxInAll;

    // Objects are exported on connection under root ("/com/kestrom/Varnex" gives
    // "/com/kestrom/Varnex/PartDoc/1", ...).
    BusObjects(QDBusConnection connection, QString root, std::size_t maxPerProcess = kMaxPerProcess,
               std::size_t maxInAll = kMaxInAll);
    ~BusObjects() override;

    // Exports the object for the client owner (its unique bus name) as root/kind/<number>; its
    // path, or "" when it could not be exported, the owner's process holds as many as it may (see
    // IsFull) or the client has left (it is then released).
    // An empty owner: the object belongs to no client, any client may use it, and it stays until
    // it is released.
    QString Add(const QString& owner, const QString& kind, std::unique_ptr<BusObject> object);
    // Releases an object of owner; false when owner holds no object of that path.
    bool Release(const QString& path, const QString& owner);
    // Releases every object of owner.
    void ReleaseAllOf(const QString& owner);

    // Whether owner may have no more objects: all clients together hold as many as they may, or
    // the process of owner (for the empty owner: the kept objects) does; the process of a client
    // that holds none yet is asked of the bus. Refusal tells why, naming the bound.
    bool IsFull(const QString& owner) const { return clients_.IsFull(owner); }
    std::string Refusal(const QString& owner) const { return clients_.Refusal(owner); }
    // Objects held, those of clients that left and are not released yet included.
    std::size_t Count() const { return objects_.size() + leaving_.size(); }
    std::size_t CountOf(const QString& owner) const { return clients_.CountOf(owner); }

signals:
    // After an object was added or released.
    void countChanged(std::size_t count);

private:
    class Folder;
    struct Entry {
        QString owner;
        std::unique_ptr<BusObject> object;
    };
    Folder* FolderOf(const QString& kind);
    void ReleaseLeaving();

    QDBusConnection connection_;
    QString root_;
    BusClients clients_;
    std::map<QString, Entry> objects_;              // by path
    std::map<QString, std::set<QString>> byOwner_;  // the paths of each owner
    std::map<QString, std::unique_ptr<Folder>> folders_;   // by kind
    std::deque<std::unique_ptr<BusObject>> leaving_;   // objects of clients that left, released a batch at a time
    std::uint64_t lastNumber_ = 0;
};

} // namespace fw
