#include "fw/qt/BusClients.h"

#include "fw/qt/BusName.h"

namespace fw {

namespace {

// The process of the kept objects: no client's process has the id 0.
constexpr std::uint32_t kKeptProcess = 0;

} // namespace

BusClients::BusClients(QDBusConnection connection, std::size_t maxPerProcess)
    : connection_(std::move(connection)), maxPerProcess_(maxPerProcess)
{
    watcher_.setConnection(connection_);
    watcher_.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this, &BusClients::left);
}

bool BusClients::Take(const QString& owner)
{
    auto client = clients_.find(owner);
    if (client == clients_.end()) {
        std::optional<std::uint32_t> process = kKeptProcess;
        if (!owner.isEmpty()) {
            // Watched before the question, so that a client leaving after it is seen to leave. A
            // client that can't be asked about is taken as gone.
            watcher_.addWatchedService(owner);
            process = ProcessOf(connection_, owner);
        }
        if (!process || HeldBy(*process) >= maxPerProcess_) {
            if (!owner.isEmpty())
                watcher_.removeWatchedService(owner);
            return false;
        }
        client = clients_.emplace(owner, Client{*process, 0}).first;
    } else if (HeldBy(client->second.process) >= maxPerProcess_) {
        return false;
    }
    ++client->second.held;
    ++perProcess_[client->second.process];
    return true;
}

void BusClients::Drop(const QString& owner, std::size_t count)
{
    const auto client = clients_.find(owner);
    if (client == clients_.end())
        return;
    const auto held = perProcess_.find(client->second.process);
    held->second -= count;
    if (held->second == 0)
        perProcess_.erase(held);
    client->second.held -= count;
    if (client->second.held > 0)
        return;
    if (!owner.isEmpty())
        watcher_.removeWatchedService(owner);
    clients_.erase(client);
}

bool BusClients::IsFull(const QString& owner) const
{
    const auto known = clients_.find(owner);
    const std::optional<std::uint32_t> process =
        known != clients_.end() ? known->second.process : owner.isEmpty() ? kKeptProcess : ProcessOf(connection_, owner);
    return process && HeldBy(*process) >= maxPerProcess_;
}

std::size_t BusClients::CountOf(const QString& owner) const
{
    const auto client = clients_.find(owner);
    return client == clients_.end() ? 0 : client->second.held;
}

std::size_t BusClients::HeldBy(std::uint32_t process) const
{
    const auto held = perProcess_.find(process);
    return held == perProcess_.end() ? 0 : held->second;
}

} // namespace fw
