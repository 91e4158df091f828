// The bus objects of the automation server: adding one object to a server that holds N already,
// and releasing all N objects of a client that left while M other objects stay. Both should cost
// the same per object whatever N and M are. And how long another client waits for its calls while
// five clients holding 10,000 objects each leave together, beside its waits while no one leaves.
// Runs on a session bus:
// `dbus-run-session -- build/<preset>/bench/fw/bench_fw_bus`.

#include "bench/QtBenchMain.h"
#include "fw/qt/BusObjects.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <benchmark/benchmark.h>
#include <thread>
#include <vector>

namespace {

std::unique_ptr<fw::BusObject> Object()
{
    return std::make_unique<fw::BusObject>(QStringLiteral("com.kestrom.Bench"), std::vector<fw::BusMethod>{});
}

QDBusConnection Server() { return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("bench")); }

// Adds one object (and releases it again, untimed) to objects holding range(0) already.
void AddAtCount(benchmark::State& state)
{
    fw::BusObjects objects(Server(), QStringLiteral("/com/kestrom/Bench"), std::size_t(state.range(0)) + 2);
    const QString owner;   // kept objects: no client to watch
    for (int i = 0; i < state.range(0); ++i)
        objects.Add(owner, QStringLiteral("Doc"), Object());
    for (auto _ : state) {
        const QString path = objects.Add(owner, QStringLiteral("Doc"), Object());
        state.PauseTiming();
        objects.Release(path, owner);
        state.ResumeTiming();
    }
}
BENCHMARK(AddAtCount)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// Releases every object of a client holding range(0), the batches included, while range(1) objects
// of no client stay.
void ReleaseAllOfAClient(benchmark::State& state)
{
    fw::BusObjects objects(Server(), QStringLiteral("/com/kestrom/Bench"), std::size_t(state.range(0) + state.range(1)));
    for (int i = 0; i < state.range(1); ++i)
        objects.Add({}, QStringLiteral("Doc"), Object());
    const QString owner = QDBusConnection::sessionBus().baseService();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < state.range(0); ++i)
            objects.Add(owner, QStringLiteral("Doc"), Object());
        state.ResumeTiming();
        objects.ReleaseAllOf(owner);
        while (objects.Count() > std::size_t(state.range(1)))
            QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReleaseAllOfAClient)->Args({1000, 0})->Args({10000, 0})->Args({10000, 40000})->Unit(benchmark::kMillisecond);

// The milliseconds of the calls at the fraction of them (0.5: the median).
double Percentile(std::vector<double> times, double fraction)
{
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, std::size_t(fraction * double(times.size())))];
}

// range(0) clients holding 10,000 objects each leave together; the time until all are released,
// and how long another client's calls took meanwhile: every call under way in that time, the one
// it met on its start included (counters in milliseconds). With no client leaving, the baseline:
// the other client's calls over 100 ms, the time being those 100 ms.
void CallsWhileClientsLeave(benchmark::State& state)
{
    const int clients = int(state.range(0));
    constexpr int kEach = 10000;
    fw::BusObjects objects(Server(), QStringLiteral("/com/kestrom/Bench"), std::size_t(clients) * kEach + 1);
    std::vector<fw::BusMethod> ping;
    ping.push_back({"Ping", {}, {}, [](const fw::BusArgs&) { return fw::BusReply{}; }});
    const QString target = objects.Add({}, QStringLiteral("Doc"),
                                       std::make_unique<fw::BusObject>(QStringLiteral("com.kestrom.Bench"), std::move(ping)));
    const QString service = Server().baseService();
    for (auto _ : state) {
        for (int c = 0; c < clients; ++c) {
            const QDBusConnection client =
                QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("leaver%1").arg(c));
            for (int i = 0; i < kEach; ++i)
                objects.Add(client.baseService(), QStringLiteral("Doc"), Object());
        }
        // The caller's calls as (start, end), read once it has ended.
        using Clock = std::chrono::steady_clock;
        std::vector<std::pair<Clock::time_point, Clock::time_point>> calls;
        std::atomic<bool> stop = false;
        std::atomic<int> answered = 0;
        std::atomic<bool> ended = false;
        std::thread caller([&] {
            QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("caller"));
            const QDBusMessage call =
                QDBusMessage::createMethodCall(service, target, QStringLiteral("com.kestrom.Bench"), QStringLiteral("Ping"));
            while (!stop) {
                const Clock::time_point start = Clock::now();
                other.call(call, QDBus::Block, 60000);
                calls.emplace_back(start, Clock::now());
                ++answered;
            }
            ended = true;
        });
        // Served once before the clients leave.
        while (answered == 0)
            QCoreApplication::processEvents();
        const Clock::time_point leave = Clock::now();
        for (int c = 0; c < clients; ++c)
            QDBusConnection::disconnectFromBus(QStringLiteral("leaver%1").arg(c));
        const Clock::time_point until = leave + std::chrono::milliseconds(100);
        while (objects.Count() > 1 || (clients == 0 && Clock::now() < until))
            QCoreApplication::processEvents();
        const Clock::time_point released = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(released - leave).count());
        stop = true;
        while (!ended)
            QCoreApplication::processEvents();
        caller.join();
        QDBusConnection::disconnectFromBus(QStringLiteral("caller"));
        std::vector<double> during;
        for (const auto& [start, end] : calls)
            if (start < released && end > leave)
                during.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        state.counters["calls"] = double(during.size());
        state.counters["p50_ms"] = Percentile(during, 0.5);
        state.counters["p99_ms"] = Percentile(during, 0.99);
        state.counters["max_ms"] = Percentile(during, 1.0);
    }
}
BENCHMARK(CallsWhileClientsLeave)->Arg(0)->Arg(5)->ArgName("leaving")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QCoreApplication>(argc, argv); }
