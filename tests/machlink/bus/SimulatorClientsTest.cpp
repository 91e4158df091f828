// The simulator program among several clients: an object belongs to the client that made it, the
// clients of one process hold a bounded number of objects, the objects of a client that leaves go,
// and the simulator ends when its bus goes.

#include "fw/qt/BusClients.h"
#include "fw/qt/BusName.h"
#include "machlink/ui/TorvBus.h"
#include "tests/support/BusWait.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QProcess>

#include <algorithm>

namespace {

using bustest::CountServed;
using bustest::WaitFor;

// The error the simulator returns when a connection uses an object made by another connection; the
// first test checks each case against it.
const QString kAccessDenied = QStringLiteral("org.freedesktop.DBus.Error.AccessDenied");

// The fixture owns the simulator and, for the last test only, a private bus daemon, so both are
// stopped even when an assertion returns early.
class SimulatorClientsTest : public testing::Test {
protected:
    ~SimulatorClientsTest() override
    {
        // The simulator is stopped before the bus it may be connected to.
        bustest::Stop(simulator_);
        bustest::Stop(bus_);
    }

    // Starts the simulator on the bus of connection (the environment's session bus) and waits
    // until it holds the machine side's name (a simulator an earlier test ended may still hold it
    // for a moment).
    void StartSimulator(const QDBusConnection& connection = QDBusConnection::sessionBus(),
                        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        // Waits for the name to be free first, so that the owner check below cannot be met by a
        // simulator left from an earlier test.
        ASSERT_TRUE(bustest::WaitForName(connection, torv::bus::kService, false));
        simulator_.setProgram(QStringLiteral(VARNEX_MACHSIDE));
        simulator_.setProcessEnvironment(environment);
        simulator_.setStandardOutputFile(QProcess::nullDevice());
        // The simulator's standard error reaches the test's output, while its standard output is
        // discarded.
        simulator_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        simulator_.start();
        ASSERT_TRUE(simulator_.waitForStarted(10000));
        ASSERT_TRUE(WaitFor("the simulator to take its name", [&] {
            // Comparing process IDs, not just checking that the name has an owner, proves that
            // this simulator took the name.
            return fw::ProcessOf(connection, torv::bus::kService) == std::uint32_t(simulator_.processId());
        }));
    }

    static QDBusMessage Ask(const QString& path, const QString& member, const QVariantList& arguments = {},
                            const QDBusConnection& connection = QDBusConnection::sessionBus())
    {
        return bustest::Call(connection, torv::bus::kService, path, torv::bus::kInterface, member, arguments);
    }
    // The path of the object a call made.
    static QString Make(const QString& path, const char* member,
                        const QDBusConnection& connection = QDBusConnection::sessionBus())
    {
        const QDBusMessage reply = Ask(path, QLatin1String(member), {}, connection);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << member << ": " << reply.errorMessage().toStdString();
        // On a failed call the failure is recorded but an empty path is returned, so the test goes
        // on and later checks fail with their own messages.
        return reply.arguments().value(0).value<QDBusObjectPath>().path();
    }
    static QString Control() { return Make(Make(torv::bus::kApplicationPath, "QueryMachine"), "GetControl"); }
    // Wraps a path as an object-path argument, so the simulator gets an object reference, not a
    // string.
    static QVariant Path(const QString& path) { return QVariant::fromValue(QDBusObjectPath(path)); }
    // The objects the simulator holds: the child nodes of the application object.
    static qsizetype Objects()
    {
        const QString xml = bustest::Call(QDBusConnection::sessionBus(), torv::bus::kService, torv::bus::kApplicationPath,
                                          QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                          QStringLiteral("Introspect"))
                                .arguments()
                                .value(0)
                                .toString();
        // Each held object shows as one child node; the count is only compared with a count taken
        // earlier.
        return xml.count(QStringLiteral("<node name=\""));
    }

    QProcess simulator_;
    QProcess bus_;
};

TEST_F(SimulatorClientsTest, AnObjectIsCalledPassedAndReleasedByItsMakerOnly)
{
    StartSimulator();
    const QString control = Control();
    const QString job = Make(control, "NewJob");
    const QString part = Make(job, "NewPart");
    // A second connection of the same process: objects belong to a connection, not to a process.
    const QDBusConnection intruder = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("intruder"));
    const QString intruderJob = Make(control, "NewJob", intruder);
    struct Case {
        const char* what;
        QString path;
        QString member;
        QVariantList arguments;
        QString message;
    };
    // Passing another client's object as an argument is refused too, and the message names the
    // object passed (part), not the object called.
    const Case cases[] = {
        {"call", job, QStringLiteral("SetKerf"), {0.125}, "SetKerf: the object " + job + " belongs to another client"},
        {"release", part, QStringLiteral("Release"), {}, "Release: the object " + part + " belongs to another client"},
        {"pass", intruderJob, QStringLiteral("AddPart"), {Path(part)},
         "AddPart: the object " + part + " belongs to another client"},
    };
    for (const Case& c : cases) {
        const QDBusMessage reply = Ask(c.path, c.member, c.arguments, intruder);
        EXPECT_EQ(reply.errorName(), kAccessDenied) << c.what;
        EXPECT_EQ(reply.errorMessage(), c.message) << c.what;
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("intruder"));

    // Still the maker's, and released by it.
    EXPECT_EQ(Ask(job, QStringLiteral("AddPart"), {Path(part)}).type(), QDBusMessage::ReplyMessage);
    // A Release with the wrong signature is refused and releases nothing; the next Release still
    // succeeds.
    const QDBusMessage withArguments = Ask(part, QStringLiteral("Release"), {QStringLiteral("x")});
    EXPECT_EQ(withArguments.errorName(), "org.freedesktop.DBus.Error.InvalidArgs");
    EXPECT_EQ(withArguments.errorMessage(), "Release takes (), not (s)");
    EXPECT_EQ(Ask(part, QStringLiteral("Release")).type(), QDBusMessage::ReplyMessage);
    // Once released, the path is unknown for every member, including a second Release.
    EXPECT_EQ(Ask(part, QStringLiteral("SetLength"), {12.0}).errorName(), "org.freedesktop.DBus.Error.UnknownObject");
    EXPECT_EQ(Ask(part, QStringLiteral("Release")).errorName(), "org.freedesktop.DBus.Error.UnknownObject");
}

TEST_F(SimulatorClientsTest, TheClientsOfAProcessHoldABoundedNumberOfObjectsAndTheyGoWithTheirClient)
{
    StartSimulator();
    const QString control = Control();
    const qsizetype before = Objects();
    // The bound is shared by all connections of one process; the sibling below shows it.
    const std::size_t most = fw::BusClients::kMaxPerProcess;
    const QString refusal = "The clients of this process hold " + QString::number(most) +
                            " objects, as many as one process may hold; release some first.";
    QDBusConnection hoarder = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("hoarder"));
    const QString part = Make(Make(control, "NewJob", hoarder), "NewPart", hoarder);
    const QDBusMessage newPattern =
        QDBusMessage::createMethodCall(torv::bus::kService, part, torv::bus::kInterface, QStringLiteral("NewPattern"));
    // The job and the part, then the patterns.
    const std::size_t made = 2 + CountServed(hoarder, newPattern, most, "com.kestrom.Varnex.Error.OutOfMemory", refusal);
    EXPECT_EQ(made, most);
    // Another connection of the same process gets no more.
    const QDBusConnection sibling = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("sibling"));
    EXPECT_EQ(Ask(control, QStringLiteral("NewJob"), {}, sibling).errorMessage(), refusal);

    // The hoarder leaves: its objects go, and the sibling is served again.
    hoarder = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(QStringLiteral("hoarder"));
    // The result of the wait is not asserted; the sibling's NewJob below fails if the objects were
    // not released.
    WaitFor("the release of the objects of the client that left", [&] { return Objects() == before; }, 60000);
    EXPECT_FALSE(Make(control, "NewJob", sibling).isEmpty());
    QDBusConnection::disconnectFromBus(QStringLiteral("sibling"));
}

TEST_F(SimulatorClientsTest, TheSimulatorEndsWhenItsBusGoes)
{
    // A private bus daemon, so that stopping it touches no other test; --print-address=1 writes
    // its address as one line on standard output.
    bus_.start(QStringLiteral("dbus-daemon"),
               {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    ASSERT_TRUE(bus_.waitForStarted(10000)) << "dbus-daemon did not start";
    ASSERT_TRUE(WaitFor("the address of the bus", [&] {
        bus_.waitForReadyRead(100);
        return bus_.canReadLine();
    }));
    const QString address = QString::fromUtf8(bus_.readLine()).trimmed();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    // The environment sends the simulator to the private bus; the test's "own bus" connection is
    // used only to see it take the name and is dropped at once.
    StartSimulator(QDBusConnection::connectToBus(address, QStringLiteral("own bus")), environment);
    QDBusConnection::disconnectFromBus(QStringLiteral("own bus"));

    bustest::Stop(bus_);
    // Stopping the daemon must be enough to end the simulator within 20 seconds.
    EXPECT_TRUE(simulator_.waitForFinished(20000)) << "the simulator still runs after its bus went";
}

} // namespace
