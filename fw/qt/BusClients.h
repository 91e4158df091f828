#pragma once
// The clients that hold objects of a server on the bus: how many each holds, the process each
// belongs to (asked of the bus when it takes its first object), a bound on the objects the
// clients of one process hold together, however many connections the process opens, and one on
// the objects of all clients together, so that many processes can't fill the server. A client
// that leaves the bus is told of, so that its objects can be released.

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <cstdint>
#include <map>
#include <string>

namespace fw {

class BusClients : public QObject {
    Q_OBJECT
public:
    // The most objects the clients of one process (and the kept objects together) may hold.
    static constexpr std::size_t kMaxPerProcess = 10000;
    // The most objects all clients (and the kept objects) may hold together.
    static constexpr std::size_t kMaxInAll = 50000;

    BusClients(QDBusConnection connection, std::size_t maxPerProcess = kMaxPerProcess,
               std::size_t maxInAll = kMaxInAll);

    // Counts one more object of owner (its unique bus name; empty: a kept object, of no client);
    // false when the client has left, or it is full (see IsFull).
    bool Take(const QString& owner);
    // Counts count objects of owner fewer; a client holding none is no longer watched.
    void Drop(const QString& owner, std::size_t count = 1);
    // To be called once released objects are freed: when the objects held have fallen to half of
    // their peak, by many, the memory the allocator keeps free is given back to the system.
    void GiveBackMemory();

    // Whether owner may take no more objects: all clients together hold as many as they may, or
    // the process of owner (for the empty owner: the kept objects) does; the process of a client
    // that holds none is asked of the bus.
    bool IsFull(const QString& owner) const;
    // Why a full owner is refused, naming the bound it reached.
    std::string Refusal(const QString& owner) const;
    std::size_t CountOf(const QString& owner) const;

signals:
    // A client holding objects left the bus.
    void left(const QString& owner);

private:
    struct Client {
        std::uint32_t process;
        std::size_t held;
    };
    std::size_t HeldBy(std::uint32_t process) const;
    bool ProcessIsFull(const QString& owner) const;

    QDBusConnection connection_;
    std::size_t maxPerProcess_;
    std::size_t maxInAll_;
    std::size_t held_ = 0;   // by all clients together
    std::size_t peak_ = 0;   // the most held since memory was last given back
    QDBusServiceWatcher watcher_;
    std::map<QString, Client> clients_;                  // by unique name; "" the kept objects
    std::map<std::uint32_t, std::size_t> perProcess_;   // the objects the clients of each process hold
};

} // namespace fw
