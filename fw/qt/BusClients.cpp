/*
 * Counts the objects each bus client holds and enforces two bounds: one per process and one over
 * all clients together. Take finds or registers a client, learning its process id from the bus and
 * watching its name so that BusClients emits left when it goes. Drop takes those counts back and
 * stops watching a client that is left with none. held_ and peak_ follow the total so that
 * GiveBackMemory can trim the allocator after large releases. IsFull and Refusal apply the same
 * tests as Take, for callers that refuse with a message.
 */
#include "fw/qt/BusClients.h"

#include "fw/qt/BusName.h"

#include <algorithm>

#include <malloc.h>

namespace fw {

namespace {

// The process of the kept objects: no client's process has the id 0.
constexpr std::uint32_t kKeptProcess = 0;

// Memory is given back only after at least this many objects were released since the peak.
constexpr std::size_t kGiveBackAfter = 1000;

} // namespace

BusClients::BusClients(QDBusConnection connection, std::size_t maxPerProcess, std::size_t maxInAll)
    : connection_(std::move(connection)), maxPerProcess_(maxPerProcess), maxInAll_(maxInAll)
{
    watcher_.setConnection(connection_);
    watcher_.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this, &BusClients::left);
}

bool BusClients::Take(const QString& owner)
{
    // The total bound is checked first, so a full server asks the bus nothing.
    if (held_ >= maxInAll_)
        return false;
    auto client = clients_.find(owner);
    if (client == clients_.end()) {
        // The empty owner stands for the kept objects: process 0, no watch and no question to the
        // bus.
        std::optional<std::uint32_t> process = kKeptProcess;
        if (!owner.isEmpty()) {
            // Watched before the question, so that a client leaving after it is seen to leave. A
            // client that can't be asked about is taken as gone.
            watcher_.addWatchedService(owner);
            process = ProcessOf(connection_, owner);
        }
        // No answer from the bus counts as a client that is gone, so the watch added above is
        // taken back.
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
    // The peak rises with each take and falls only in GiveBackMemory.
    peak_ = std::max(peak_, ++held_);
    return true;
}

void BusClients::Drop(const QString& owner, std::size_t count)
{
    const auto client = clients_.find(owner);
    if (client == clients_.end())
        return;
    const auto held = perProcess_.find(client->second.process);
    held->second -= count;
    // The entry of a process holding nothing is erased, so HeldBy answers 0 and the map does not
    // grow with departed processes.
    if (held->second == 0)
        perProcess_.erase(held);
    client->second.held -= count;
    held_ -= count;
    // The client stays known and watched while it holds any object.
    if (client->second.held > 0)
        return;
    if (!owner.isEmpty())
        watcher_.removeWatchedService(owner);
    clients_.erase(client);
}

void BusClients::GiveBackMemory()
{
    // Trims only when held is at most half the peak and at least kGiveBackAfter below it. With a
    // peak of 5000 and 2400 held, 2400 <= 2500 and 2600 >= 1000, so it trims. With a peak of 1500
    // and 700 held, the gap of 800 is too small.
    if (held_ > peak_ / 2 || peak_ - held_ < kGiveBackAfter)
        return;
    ::malloc_trim(0);
    // Resetting the peak means the next trim needs another halving from here.
    peak_ = held_;
}

bool BusClients::IsFull(const QString& owner) const
{
    return held_ >= maxInAll_ || ProcessIsFull(owner);
}

std::string BusClients::Refusal(const QString& owner) const
{
    // The total bound is named only when the owner's process bound is not also reached; otherwise
    // the message names the process bound.
    if (held_ >= maxInAll_ && !ProcessIsFull(owner))
        return "The clients of all processes hold " + std::to_string(maxInAll_) +
               " objects, as many as the server may hold; release some first.";
    const std::string most = std::to_string(maxPerProcess_);
    return owner.isEmpty() ? "There are " + most + " kept objects, as many as may be kept; release some first."
                           : "The clients of this process hold " + most +
                                 " objects, as many as one process may hold; release some first.";
}

bool BusClients::ProcessIsFull(const QString& owner) const
{
    const auto known = clients_.find(owner);
    const std::optional<std::uint32_t> process =
        known != clients_.end() ? known->second.process : owner.isEmpty() ? kKeptProcess : ProcessOf(connection_, owner);
    // With no answer the owner is not counted full here; Take still refuses it.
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
