// The simulator program's answer to SetRemarks of a long text, and how long another client's call
// waits while one of 16 MB is answered. Runs on a session bus of its own:
// `dbus-run-session -- build/<preset>/bench/machside/bench_machside`.

#include "machlink/ui/TorvBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <benchmark/benchmark.h>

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

// Another client asks for the stencil width right after a client sent SetRemarks of range(0)
// characters; the time is the other client's wait.
void OtherClientDuringSetRemarks(benchmark::State& state)
{
    const QString remarks(state.range(0), QLatin1Char('x'));
    const QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("other"));
    QDBusMessage call = QDBusMessage::createMethodCall(torv::bus::kService, Simulator().part, torv::bus::kInterface,
                                                       QStringLiteral("SetRemarks"));
    call.setArguments({remarks});
    for (auto _ : state) {
        QDBusPendingCall sent = QDBusConnection::sessionBus().asyncCall(call, kCallMs);
        QElapsedTimer timer;
        timer.start();
        Ask(other, Simulator().control, QStringLiteral("StencilCharacterWidth"));
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        sent.waitForFinished();
    }
}
BENCHMARK(OtherClientDuringSetRemarks)->Arg(16 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);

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
