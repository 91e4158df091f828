// The simulator program's answer to SetRemarks of a long text, beside the bus's own cost of carrying
// it, and how long another client's calls wait while one of 16 MB is answered. Runs on a session
// bus of its own:
// `dbus-run-session -- build/<preset>/bench/machside/bench_machside`.

#include "machlink/ui/TorvBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr int kCallMs = 300000;

QDBusMessage Ask(const QDBusConnection& connection, const QString& path, const QString& member,
                 const QVariantList& arguments = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(torv::bus::kService, path, torv::bus::kInterface, member);
    call.setArguments(arguments);
    return QDBusConnection(connection).call(call, QDBus::Block, kCallMs);
}

QString Made(const QString& path, const char* member)
{
    return Ask(QDBusConnection::sessionBus(), path, QLatin1String(member)).arguments().value(0).value<QDBusObjectPath>().path();
}

// A part of a job of this client, and the control object.
struct Objects {
    QString control = Made(Made(torv::bus::kApplicationPath, "QueryMachine"), "GetControl");
    QString part = Made(Made(control, "NewJob"), "NewPart");
};

const Objects& Simulator()
{
    static const Objects objects;
    return objects;
}

void SetRemarks(benchmark::State& state)
{
    const QString remarks(state.range(0), QLatin1Char('x'));
    for (auto _ : state) {
        const QDBusMessage reply = Ask(QDBusConnection::sessionBus(), Simulator().part, QStringLiteral("SetRemarks"), {remarks});
        if (reply.type() != QDBusMessage::ReplyMessage)
            state.SkipWithError(qPrintable(reply.errorMessage()));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SetRemarks)->Arg(64 << 10)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline of SetRemarks: the same call to an object the simulator does not hold, refused once
// the bus has carried it and the simulator has read it.
void SetRemarksOfNoObject(benchmark::State& state)
{
    const QString remarks(state.range(0), QLatin1Char('x'));
    const QString nowhere = torv::bus::kApplicationPath + QStringLiteral("/0");
    for (auto _ : state) {
        const QDBusMessage reply = Ask(QDBusConnection::sessionBus(), nowhere, QStringLiteral("SetRemarks"), {remarks});
        if (reply.type() != QDBusMessage::ErrorMessage)
            state.SkipWithError("an object that was never made took the remarks");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SetRemarksOfNoObject)->Arg(16 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

// The milliseconds of the calls at the fraction of them (0.5: the median).
double Percentile(std::vector<double> times, double fraction)
{
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, std::size_t(fraction * double(times.size())))];
}

// Another client asks for the stencil width over and over while this one sends SetRemarks of
// range(0) characters and waits for its answer; the time is the other client's longest wait of the
// calls under way meanwhile (the one it met on its start included), the counters its median and
// 99th percentile and the answer's time. With no remarks, the baseline: the other client's calls
// over one second.
void OtherClientDuringSetRemarks(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const QString remarks(state.range(0), QLatin1Char('x'));
    const QString control = Simulator().control;
    for (auto _ : state) {
        std::vector<std::pair<Clock::time_point, Clock::time_point>> calls;
        std::atomic<bool> stop = false;
        std::atomic<int> answered = 0;
        std::thread other([&] {
            const QDBusConnection connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("other"));
            while (!stop) {
                const Clock::time_point start = Clock::now();
                Ask(connection, control, QStringLiteral("StencilCharacterWidth"));
                calls.emplace_back(start, Clock::now());
                ++answered;
            }
        });
        while (answered == 0)
            QThread::msleep(1);
        const Clock::time_point from = Clock::now();
        if (remarks.isEmpty())
            QThread::msleep(1000);
        else if (Ask(QDBusConnection::sessionBus(), Simulator().part, QStringLiteral("SetRemarks"), {remarks}).type() !=
                 QDBusMessage::ReplyMessage)
            state.SkipWithError("the remarks were refused");
        const Clock::time_point to = Clock::now();
        stop = true;
        other.join();
        QDBusConnection::disconnectFromBus(QStringLiteral("other"));
        std::vector<double> during;
        for (const auto& [start, end] : calls)
            if (start < to && end > from)
                during.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        state.SetIterationTime(Percentile(during, 1.0) / 1e3);
        state.counters["calls"] = double(during.size());
        state.counters["p50_ms"] = Percentile(during, 0.5);
        state.counters["p99_ms"] = Percentile(during, 0.99);
        state.counters["answer_ms"] = std::chrono::duration<double, std::milli>(to - from).count();
    }
}
BENCHMARK(OtherClientDuringSetRemarks)->Arg(0)->Arg(16 << 20)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QProcess simulator;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    simulator.setProcessEnvironment(environment);
    simulator.setStandardOutputFile(QProcess::nullDevice());
    simulator.start(QStringLiteral(VARNEX_MACHSIDE), {});
    if (!simulator.waitForStarted(10000))
        return 1;
    for (int i = 0; i < 100 && !QDBusConnection::sessionBus().interface()->isServiceRegistered(torv::bus::kService); ++i)
        QThread::msleep(100);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    simulator.terminate();
    simulator.waitForFinished(10000);
    return 0;
}
