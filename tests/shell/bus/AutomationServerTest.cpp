// The automation server in this process: the bus name is held once, a windowless server turns
// idle once its last object is gone, and all clients together hold a bounded number of objects.

#include "partprog/IPartDoc.h"
#include "partprog/PartDoc.h"
#include "shell/bus/AutomationServer.h"
#include "tests/shell/bus/BusTestSupport.h"

#include <QDBusObjectPath>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(AutomationServer, HoldsItsNameOnceAndQuitsWhenIdle)
{
    // Registering the part class lets the factory make "Varnex.PartDoc"; it is unregistered at the
    // end so later tests in this process find the registry as it was.
    fw::ClassRegistry::Instance().Register(IPartDoc::kClassId, IPartDoc::kProgId, &CPartDoc::CreateAutomationObject);
    // Calls are addressed to this connection's unique name (baseService), so they reach this
    // server directly.
    const QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("served"));
    // The 300 ms is the idle time the event loop below waits out after the last object is
    // released.
    AutomationServer server(bus, {std::chrono::milliseconds(300)});
    ASSERT_TRUE(server.Start());
    {
        // A second server on the same connection cannot take the name the first already holds. The
        // block destroys it before the first server is used.
        AutomationServer second(bus, {});
        EXPECT_FALSE(second.Start()) << "the name is taken";
    }

    QString path;
    {
        // Objects are made from a separate connection, so that connection's disconnect is what
        // releases them.
        const QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("user"));
        const QDBusMessage reply = bustest::Call(client, bus.baseService(), AutomationServer::kFactoryPath,
                                                 AutomationServer::kFactoryInterface, QStringLiteral("CreateObject"),
                                                 {QStringLiteral("Varnex.PartDoc")});
        path = reply.arguments().value(0).value<QDBusObjectPath>().path();
        EXPECT_EQ(path, QStringLiteral("/com/kestrom/Varnex/PartDoc/1"));
        EXPECT_EQ(server.Objects().Count(), 1u);
    }
    // Closing the "user" connection makes it leave the bus, which releases the object it made.
    QDBusConnection::disconnectFromBus(QStringLiteral("user"));

    // The client's leaving releases its object; the idle time then ends the event loop.
    QEventLoop loop;
    QObject::connect(&server, &AutomationServer::idle, &loop, [&loop] { loop.exit(0); });
    // Exit code 0 means the idle signal came; 1 means 20 s passed without it.
    QTimer::singleShot(20000, &loop, [&loop] { loop.exit(1); });
    EXPECT_EQ(loop.exec(), 0) << "no idle signal within 20 s of the last release";
    EXPECT_EQ(server.Objects().Count(), 0u);
    fw::ClassRegistry::Instance().Unregister(IPartDoc::kClassId);
}

TEST(AutomationServer, AllClientsTogetherHoldAtMostTheServersBound)
{
    fw::ClassRegistry::Instance().Register(IPartDoc::kClassId, IPartDoc::kProgId, &CPartDoc::CreateAutomationObject);
    const QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("bounded"));
    // The 3 bounds the objects that all clients together may hold; the idle time is 0 ms.
    AutomationServer server(bus, {std::chrono::milliseconds(0), 3});
    ASSERT_TRUE(server.Start());
    QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("filler"));
    const auto create = [&](const char* method) {
        return bustest::Call(client, bus.baseService(), AutomationServer::kFactoryPath,
                             AutomationServer::kFactoryInterface, QString::fromLatin1(method),
                             {QStringLiteral("Varnex.PartDoc")});
    };
    // Two ordinary objects and one kept object bring the server to its bound of 3.
    for (const char* method : {"CreateObject", "CreateObject", "CreateKeptObject"})
        ASSERT_EQ(create(method).type(), QDBusMessage::ReplyMessage) << method;
    // Neither the client's process nor the kept objects are at their own bound of 10,000.
    for (const char* method : {"CreateObject", "CreateKeptObject"}) {
        // Both kinds of creation are refused once the bound is reached, with a message naming the
        // bound.
        const QDBusMessage refused = create(method);
        EXPECT_EQ(refused.errorName(), "com.kestrom.Varnex.Error.OutOfMemory") << method;
        EXPECT_EQ(refused.errorMessage(), QString::fromLatin1(method) + ": The clients of all processes hold 3 objects, "
                                                                         "as many as the server may hold; release some first.");
    }
    EXPECT_EQ(server.Objects().Count(), 3u);

    // The client leaves: its objects go, and a kept object may be made again.
    client = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(QStringLiteral("filler"));
    // The two ordinary objects go with their client, and the kept object stays, leaving 1.
    ASSERT_TRUE(bustest::WaitFor("the release of the objects of the client that left",
                                 [&] { return server.Objects().Count() == 1; }));
    client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("filler"));
    // One kept object plus this new one makes 2, within the bound of 3.
    EXPECT_EQ(create("CreateKeptObject").type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(server.Objects().Count(), 2u);
    client = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(QStringLiteral("filler"));
    fw::ClassRegistry::Instance().Unregister(IPartDoc::kClassId);
}

} // namespace
