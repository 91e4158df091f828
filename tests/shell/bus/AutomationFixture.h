/*
 * Runs the program in /Automation mode as one process shared by every test of the suite, with a
 * temporary home folder named after this test process's id, and waits until the program owns the
 * automation service name on the session bus. The suite's teardown stops that process and deletes
 * the folder. Tests talk to it through Call, which addresses the service on a chosen connection
 * that defaults to the shared session bus. CreateObject asks the factory for an object and returns
 * its path, and ExpectReply checks that a reply is not an error and carries exactly the given
 * values. Environment reads home, so a process may only be started once SetUpTestSuite has set it.
 */
#pragma once
// The program started in /Automation mode on the test's private session bus (run by CTest under
// dbus-run-session), with a home folder of its own, and the calls the tests make on it.

#include "shell/bus/AutomationServer.h"
#include "tests/shell/bus/BusTestSupport.h"

#include <QDBusObjectPath>
#include <QProcess>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace automationtest {

namespace fs = std::filesystem;
using bustest::N;
using bustest::WaitFor;

inline const QString kService = QString::fromLatin1(AutomationServer::kServiceName);
inline const QString kFactoryPath = QString::fromLatin1(AutomationServer::kFactoryPath);
inline const QString kFactory = QString::fromLatin1(AutomationServer::kFactoryInterface);
inline const QString kPartDoc = QStringLiteral("com.kestrom.Varnex.PartDoc");
inline const QString kShapeDoc = QStringLiteral("com.kestrom.Varnex.ShapeDoc");
inline const QString kMultDoc = QStringLiteral("com.kestrom.Varnex.MultDoc");

// Reading in binary mode keeps the bytes unchanged, so the file comparisons between bus-made and
// in-process files are byte for byte.
inline std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline QDBusMessage Call(const QString& path, const QString& interface, const QString& method, const QVariantList& args = {},
                  QDBusConnection connection = QDBusConnection::sessionBus())
{
    return bustest::Call(connection, kService, path, interface, method, args);
}

// The object path a factory call gave, or "" with the failure reported.
inline QString CreateObject(const QString& progId, QDBusConnection connection = QDBusConnection::sessionBus())
{
    const QDBusMessage reply = Call(kFactoryPath, kFactory, QStringLiteral("CreateObject"), {progId}, connection);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // An error reply has no first argument; value(0) then gives an empty QVariant, whose path is
    // "", which callers test with isEmpty.
    return reply.arguments().value(0).value<QDBusObjectPath>().path();
}

inline void ExpectReply(const QDBusMessage& reply, const QVariantList& values = {})
{
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
        << reply.errorName().toStdString() << ": " << reply.errorMessage().toStdString();
    // Because values defaults to empty, a call that passes no values also checks that the method
    // returned nothing at all.
    EXPECT_EQ(reply.arguments(), values);
}

// The calls that make the test's shape and part, the same ones in-process and over the bus.
struct ShapeCall {
    // The arguments go in the same order as the in-process UpdateShapeMembers call.
    // SavedPartOfItsOwnShape rewrites index 1 (the size) and index 8 (the text "W12X26 é").
    QVariantList args{QStringLiteral("W"), QStringLiteral("12X26"), 12.22, 0.23, 6.49, 0.38, 3.5, 26.0,
                      QStringLiteral("W12X26 \u00E9"), N(0), N(0)};
};
// Index 0 is the job, 2 the mark and 6 the shape size, which other tests replace. Index 3 goes
// through N, and a test that puts a plain int there gets the bus's InvalidArgs error.
inline const QVariantList kPartData{QStringLiteral("J1"), QStringLiteral("G1"), QStringLiteral("B12"), N(2), 240.5,
                             QStringLiteral("W"), QStringLiteral("12X26"), QStringLiteral("A36"),
                             QStringLiteral("F1"), 0, QStringLiteral("Rem A"), QStringLiteral("Rem B"), N(0), N(0)};
inline const QVariantList kRefPlane{0.0, 0.0, 0.0, 0.0, QStringLiteral("+"), QStringLiteral("+"), QStringLiteral("A")};
inline const QVariantList kWebHole{12.0, 3.0, 3.0, 0.0, N(2), N(1), 0.8125, 0.0, QStringLiteral("R"), N(0)};
inline const QVariantList kFlangeHole{30.0, 1.5, 0.0, 0.0, N(1), N(1), 0.6875, 0.0, QStringLiteral("r"), N(0)};

class AutomationFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The process id in the folder name keeps simultaneous runs apart, and remove_all clears a
        // folder that an earlier run with the same id left behind.
        home = fs::temp_directory_path() / ("varnex-bus-" + std::to_string(::getpid()));
        fs::remove_all(home);
        fs::create_directories(home);
        server = std::make_unique<QProcess>();
        StartServer(*server, {QStringLiteral("/Automation")});
        // Only the bus name, not the process start, shows that the program is ready for calls; on
        // failure the message carries whatever the program had written to stderr by then.
        ASSERT_TRUE(bustest::WaitForName(QDBusConnection::sessionBus(), kService))
            << "the program did not take its bus name: " << server->readAllStandardError().toStdString();
    }
    static void TearDownTestSuite()
    {
        // The program is stopped before its home folder is deleted.
        bustest::Stop(*server);
        server.reset();
        fs::remove_all(home);
    }

    static QProcessEnvironment Environment()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // HOME and XDG_CONFIG_HOME both point inside home, so the program's settings and its drive
        // C: (DriveC) live in the temporary folder.
        env.insert(QStringLiteral("HOME"), QString::fromStdString(home.string()));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((home / ".config").string()));
        // The offscreen platform lets the program start with no display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }
    static void StartServer(QProcess& process, const QStringList& arguments)
    {
        process.setProcessEnvironment(Environment());
        process.start(QString::fromLatin1(VARNEX_PROGRAM), arguments);
        // The program gets 20 s to start.
        ASSERT_TRUE(process.waitForStarted(20000)) << "the program did not start: " << process.errorString().toStdString();
    }

    static fs::path DriveC() { return home / "Varnex" / "C"; }
    // A part B12 of job on a W shape of size whose file no other test saves, saved once through the
    // bus; the part's object path.
    static QString SavedPartOfItsOwnShape(const QString& job, const QString& size)
    {
        // For example, size "10X12" sets members[1] to "10X12" and members[8] to "W10X12".
        QVariantList members = ShapeCall{}.args;
        members[1] = size;
        members[8] = QStringLiteral("W") + size;
        const QString shape = CreateObject(QStringLiteral("Varnex.ShapeDoc"));
        // The shape's file is written before the part that names that type and size is set and
        // saved.
        ExpectReply(Call(shape, kShapeDoc, QStringLiteral("UpdateShapeMembers"), members), {N(0)});
        ExpectReply(Call(shape, kShapeDoc, QStringLiteral("SaveShape")), {N(0)});
        QVariantList data = kPartData;
        data[0] = job;
        data[6] = size;
        const QString part = CreateObject(QStringLiteral("Varnex.PartDoc"));
        ExpectReply(Call(part, kPartDoc, QStringLiteral("SetPartData"), data));
        ExpectReply(Call(part, kPartDoc, QStringLiteral("SavePart")));
        return part;
    }

    // home and server are shared by every test in the suite: SetUpTestSuite sets them, and
    // Environment, DriveC and the tests read them.
    static inline fs::path home;
    static inline std::unique_ptr<QProcess> server;
};

} // namespace automationtest
