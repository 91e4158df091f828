#pragma once
// The clients that hold objects of a server on the bus: how many each holds, the process each
// belongs to (asked of the bus when it takes its first object), and a bound on the objects the
// clients of one process hold together, however many connections the process opens. A client
// that leaves the bus is told of, so that its objects can be released.

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <cstdint>
#include <map>

namespace fw {

class BusClients : public QObject {
    Q_OBJECT
public:
    // The most objects the clients of one process (and the kept objects together) may hold.
    static constexpr std::size_t kMaxPerProcess = 10000;

    BusClients(QDBusConnection connection, std::size_t maxPerProcess = kMaxPerProcess);

    // Counts one more object of owner (its unique bus name; empty: a kept object, of no client);
    // false when the client has left or its process holds as many as it may.
    bool Take(const QString& owner);
    // Counts count objects of owner fewer; a client holding none is no longer watched.
    void Drop(const QString& owner, std::size_t count = 1);

    // Whether the process of owner (for the empty owner: the kept objects) holds as many objects
    // as it may; the process of a client that holds none is asked of the bus.
    bool IsFull(const QString& owner) const;
    std::size_t MaxPerProcess() const { return maxPerProcess_; }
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

    QDBusConnection connection_;
    std::size_t maxPerProcess_;
    QDBusServiceWatcher watcher_;
    std::map<QString, Client> clients_;                  // by unique name; "" the kept objects
    std::map<std::uint32_t, std::size_t> perProcess_;   // the objects the clients of each process hold
};

} // namespace fw
