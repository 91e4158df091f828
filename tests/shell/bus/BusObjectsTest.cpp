/*
 * Tests fw::BusObjects, a registry that puts objects on paths under one root and ties each to the
 * bus client that owns it. Two private session-bus connections are used: "server" hosts the
 * registry and "client" calls into it. Each object comes from MakeObject, whose method table
 * drives argument checks, replies, errors and introspection. Its Probe raises a shared counter, so
 * a test sees when the registry destroys an object. Objects of a client that leaves are released
 * some time after it goes, so tests poll with WaitFor instead of checking at once.
 */
#include "fw/qt/BusError.h"
#include "fw/qt/BusObjects.h"
#include "tests/shell/bus/BusTestSupport.h"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <gtest/gtest.h>

namespace {

using bustest::N;
using bustest::WaitFor;

// A component whose end the test sees.
class Probe : public fw::Unknown {
public:
    // The counter equals the number of Probes still alive. The int is held by reference, so it
    // must outlive every Probe; TearDown resets the registry first for that reason.
    explicit Probe(int& alive) : alive_(alive) { ++alive_; }
    ~Probe() override { --alive_; }

private:
    int& alive_;
};

// Every object here registers under this interface, and CallObject sends to it. The test expects a
// call on any other interface to fail with UnknownInterface.
const QString kInterface = QStringLiteral("com.kestrom.Varnex.Test");

// Each method entry gives a name, the in-arguments and out-arguments as name and D-Bus type code,
// and a handler. Echo takes a string and a 16-bit int ('n') and answers a string and a 32-bit int
// ('i'). It appends "!" and doubles the count, so 21 comes back as 42.
std::unique_ptr<fw::BusObject> MakeObject(int& alive)
{
    std::vector<fw::BusMethod> methods;
    methods.push_back({"Echo", {{"text", 's'}, {"count", 'n'}}, {{"text", 's'}, {"count", 'i'}},
                       [](const fw::BusArgs& a) {
                           return fw::BusReply::Values({fw::BusReply::Text(a.Text(0) + "!"), a.Int16(1) * 2});
                       }});
    // Fail echoes the status it is given as a failure. Only E_FAIL carries its own text; any other
    // status gets an empty text, which the test expects to be replaced by the standard text for
    // that status.
    methods.push_back({"Fail", {{"status", 'i'}}, {}, [](const fw::BusArgs& a) {
                           return fw::BusReply::Failure(a.Int32(0), a.Int32(0) == int(fw::E_FAIL) ? "Caf\xE9 closed" : "");
                       }});
    // The test expects the exception's text to come back inside an Unexpected error reply, not to
    // escape the call.
    methods.push_back({"Throw", {}, {}, [](const fw::BusArgs&) -> fw::BusReply { throw std::runtime_error("boom"); }});
    // The Probe becomes the object's component, so destroying the object is what lowers the
    // counter.
    return std::make_unique<fw::BusObject>(kInterface, std::move(methods), std::make_unique<Probe>(alive));
}

class BusObjectsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each connection has its own unique name, so calls from the client can be matched against
        // an object's owner.
        server = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("server"));
        client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client"));
        // If no session bus is reachable, the test stops here, and the message says how to run it.
        ASSERT_TRUE(server.isConnected()) << "run under dbus-run-session";
        ASSERT_TRUE(client.isConnected());
        // The registry uses default bounds here. Paths are the root, the kind and a per-kind
        // counter, so the first Probe is .../Probe/1.
        objects = std::make_unique<fw::BusObjects>(server, QStringLiteral("/com/kestrom/Varnex"));
    }
    void TearDown() override
    {
        // Destroying the registry first drops every remaining object while the server connection
        // and the counter still exist.
        objects.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("server"));
    }
    QDBusMessage CallObject(const QString& path, const QString& method, const QVariantList& args = {})
    {
        // Calls go to the server's unique name from the client, so the registry sees the client's
        // name as the caller.
        return bustest::Call(client, server.baseService(), path, kInterface, method, args);
    }

    // These start unconnected, and SetUp replaces them.
    QDBusConnection server{QString()};
    QDBusConnection client{QString()};
    std::unique_ptr<fw::BusObjects> objects;
    int alive = 0;
};

TEST_F(BusObjectsFixture, ObjectsOfAClientThatLeavesAreReleased)
{
    const QString owner = client.baseService();
    const QString first = objects->Add(owner, "Probe", MakeObject(alive));
    const QString second = objects->Add(owner, "Probe", MakeObject(alive));
    // An empty owner makes a kept object that belongs to no client.
    const QString kept = objects->Add({}, "Probe", MakeObject(alive));
    EXPECT_EQ(first, "/com/kestrom/Varnex/Probe/1");
    EXPECT_EQ(second, "/com/kestrom/Varnex/Probe/2");
    EXPECT_EQ(objects->CountOf(owner), 2u);
    EXPECT_EQ(alive, 3);
    EXPECT_EQ(CallObject(first, "Echo", {QStringLiteral("x"), N(2)}).type(), QDBusMessage::ReplyMessage);

    client = QDBusConnection(QString());   // the last reference: the connection closes
    // Only once the named connection is gone too does the registry learn that the owner left and
    // release its two objects.
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    ASSERT_TRUE(WaitFor("the release of the objects of the client that left", [&] { return alive == 1; }));
    EXPECT_EQ(objects->Count(), 1u) << "an object that belongs to no client stays";
    EXPECT_TRUE(objects->Release(kept, {}));
    EXPECT_EQ(alive, 0);
}

TEST_F(BusObjectsFixture, OnlyTheOwnerReleasesAnObject)
{
    const QString owner = client.baseService();
    const QString path = objects->Add(owner, "Probe", MakeObject(alive));
    // Releasing is refused to a different client, to an empty owner and, on the next line but one,
    // to a path that doesn't exist; the object stays alive.
    EXPECT_FALSE(objects->Release(path, server.baseService()));
    EXPECT_FALSE(objects->Release(path, {}));
    EXPECT_FALSE(objects->Release(path + "0", owner));
    EXPECT_EQ(alive, 1);
    EXPECT_TRUE(objects->Release(path, owner));
    EXPECT_EQ(alive, 0);
    // A released object is off the bus, so calling it gets UnknownObject.
    EXPECT_EQ(CallObject(path, "Echo", {QStringLiteral("x"), N(1)}).errorName(),
              "org.freedesktop.DBus.Error.UnknownObject");
}

TEST_F(BusObjectsFixture, OnlyTheOwnerCallsAnObject)
{
    const QString path = objects->Add(client.baseService(), "Probe", MakeObject(alive));
    const QString kept = objects->Add({}, "Probe", MakeObject(alive));
    // A third connection has its own unique name, so to the registry it is another client.
    const QDBusConnection intruder = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("intruder"));
    const QDBusMessage refused = bustest::Call(intruder, server.baseService(), path, kInterface, "Echo", {QStringLiteral("x"), N(1)});
    EXPECT_EQ(refused.errorName(), "org.freedesktop.DBus.Error.AccessDenied");
    EXPECT_EQ(refused.errorMessage(), "Echo: the object " + path + " belongs to another client");
    EXPECT_EQ(bustest::Call(intruder, server.baseService(), kept, kInterface, "Echo", {QStringLiteral("x"), N(1)}).type(),
              QDBusMessage::ReplyMessage)
        << "an object of no client is anyone's";
    EXPECT_EQ(CallObject(path, "Echo", {QStringLiteral("x"), N(1)}).type(), QDBusMessage::ReplyMessage);
    QDBusConnection::disconnectFromBus(QStringLiteral("intruder"));
}

TEST_F(BusObjectsFixture, TheClientsOfAProcessHoldAtMostItsBound)
{
    // The third argument bounds the objects that all connections of one process may hold together.
    objects = std::make_unique<fw::BusObjects>(server, QStringLiteral("/com/kestrom/Varnex"), 2);
    const QString owner = client.baseService();
    // A second connection of this process: the bound is the process's, not the connection's.
    const QString sibling =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("sibling")).baseService();
    // Trace: the owner holds 1 and the sibling 1, so the process holds 2, equal to the bound. Both
    // then report full. Refused Adds return "" and destroy the object they were given, so the
    // counter stays at 2.
    EXPECT_FALSE(objects->IsFull(sibling));
    const QString first = objects->Add(owner, "Probe", MakeObject(alive));
    EXPECT_FALSE(objects->Add(sibling, "Probe", MakeObject(alive)).isEmpty());
    EXPECT_TRUE(objects->IsFull(owner));
    EXPECT_TRUE(objects->IsFull(sibling));
    EXPECT_EQ(objects->Add(owner, "Probe", MakeObject(alive)), "");
    EXPECT_EQ(objects->Add(sibling, "Probe", MakeObject(alive)), "");
    EXPECT_EQ(alive, 2);
    EXPECT_FALSE(objects->IsFull({})) << "the kept objects have a bound of their own";
    EXPECT_TRUE(objects->Release(first, owner));
    // After one object is released, the sibling takes the free place and holds 2. The owner is
    // still full because the count is per process.
    EXPECT_FALSE(objects->Add(sibling, "Probe", MakeObject(alive)).isEmpty());
    EXPECT_EQ(objects->CountOf(sibling), 2u);
    EXPECT_TRUE(objects->IsFull(owner));

    // The sibling leaves: its objects no longer count.
    QDBusConnection::disconnectFromBus(QStringLiteral("sibling"));
    // The sibling leaving releases its two objects, which frees the whole bound of 2 for the
    // owner.
    ASSERT_TRUE(WaitFor("the release of the objects of the connection that left", [&] { return alive == 0; }));
    EXPECT_FALSE(objects->IsFull(owner));
    EXPECT_FALSE(objects->Add(owner, "Probe", MakeObject(alive)).isEmpty());
}

TEST_F(BusObjectsFixture, AllClientsTogetherHoldAtMostTheirBound)
{
    // The fourth argument bounds all objects together. The kept objects have their own bound,
    // given by the third argument.
    objects = std::make_unique<fw::BusObjects>(server, QStringLiteral("/com/kestrom/Varnex"), 2, 3);
    const QString owner = client.baseService();
    const QString first = objects->Add(owner, "Probe", MakeObject(alive));
    EXPECT_FALSE(objects->Add(owner, "Probe", MakeObject(alive)).isEmpty());
    const QString kept = objects->Add({}, "Probe", MakeObject(alive));
    ASSERT_FALSE(kept.isEmpty());
    // The kept objects hold one of their two, yet all together hold three.
    EXPECT_TRUE(objects->IsFull({}));
    EXPECT_EQ(objects->Add({}, "Probe", MakeObject(alive)), "");
    EXPECT_EQ(objects->Refusal({}),
              "The clients of all processes hold 3 objects, as many as the server may hold; release some first.");
    // For a client, the per-process bound is checked before the overall one, so its refusal names
    // the process.
    EXPECT_EQ(objects->Refusal(owner),
              "The clients of this process hold 2 objects, as many as one process may hold; release some first.")
        << "the process's own bound comes first";
    EXPECT_EQ(alive, 3);

    EXPECT_TRUE(objects->Release(first, owner));
    EXPECT_FALSE(objects->IsFull({}));
    // After one release the total is 2, so a kept object fits and brings it back to 3. The owner
    // is refused on the next line, though it holds only 1.
    EXPECT_FALSE(objects->Add({}, "Probe", MakeObject(alive)).isEmpty());
    EXPECT_EQ(objects->Add(owner, "Probe", MakeObject(alive)), "");

    // The client leaves: its object no longer counts.
    client = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    ASSERT_TRUE(WaitFor("the release of the objects of the client that left", [&] { return alive == 2; }));
    // The client's one object is released, leaving the two kept ones, so the server's own unique
    // name finds room.
    EXPECT_FALSE(objects->Add(server.baseService(), "Probe", MakeObject(alive)).isEmpty());
}

TEST_F(BusObjectsFixture, ObjectsOfAClientThatLeftGoABatchAtATime)
{
    const QString owner = client.baseService();
    constexpr int kObjects = 1000;
    for (int i = 0; i < kObjects; ++i)
        ASSERT_FALSE(objects->Add(owner, "Probe", MakeObject(alive)).isEmpty());
    const QString other = objects->Add({}, "Probe", MakeObject(alive));
    // ReleaseAllOf drops the client's count to 0 at once. The Probes are destroyed in batches
    // later, so right after the call some are gone and some still live.
    objects->ReleaseAllOf(owner);
    EXPECT_GT(alive, 1) << "released all at once, holding up every other call";
    EXPECT_LT(alive, kObjects + 1);
    EXPECT_EQ(objects->CountOf(owner), 0u);
    ASSERT_TRUE(WaitFor("the release of the objects of the client that left", [&] { return alive == 1; }));
    EXPECT_EQ(objects->Count(), 1u);
    EXPECT_TRUE(objects->Release(other, {}));
}

TEST_F(BusObjectsFixture, AnObjectForAClientNoLongerOnTheBusIsNotKept)
{
    // A unique name that no connection holds is refused, and the given object is destroyed rather
    // than kept.
    EXPECT_EQ(objects->Add(":1.999999", "Probe", MakeObject(alive)), "");
    EXPECT_EQ(objects->Count(), 0u);
    EXPECT_EQ(alive, 0);
}

TEST_F(BusObjectsFixture, CallsAreCheckedAgainstTheMethodTable)
{
    const QString path = objects->Add(client.baseService(), "Probe", MakeObject(alive));
    // The reply's signature comes from the out-arguments of the table, so it is "si" here.
    const QDBusMessage echo = CallObject(path, "Echo", {QStringLiteral("Caf\u00E9"), N(21)});
    ASSERT_EQ(echo.type(), QDBusMessage::ReplyMessage) << echo.errorMessage().toStdString();
    EXPECT_EQ(echo.signature(), "si");
    EXPECT_EQ(echo.arguments().value(0).toString(), QStringLiteral("Caf\u00E9!"));
    EXPECT_EQ(echo.arguments().value(1).toInt(), 42);

    struct Case {
        const char* method;
        QVariantList args;
        const char* errorName;
        const char* message;   // nullptr: not checked
    };
    // Trace of the cases: a plain int 2 goes out as 'i', so (si) fails against (sn). A text the
    // object can't store fails after the types have passed. Handler failures and exceptions come
    // back prefixed by the method name.
    const Case cases[] = {
        {"Echo", {QStringLiteral("x"), 2}, "org.freedesktop.DBus.Error.InvalidArgs", "Echo: takes (sn), not (si)"},
        {"Echo", {QStringLiteral("\u65E5"), N(1)}, "com.kestrom.Varnex.Error.InvalidArgument",
         "Echo: text holds a character that can't be stored"},
        {"Nope", {}, "org.freedesktop.DBus.Error.UnknownMethod", nullptr},
        {"Fail", {int(fw::E_FAIL)}, "com.kestrom.Varnex.Error.Failed", "Fail: Caf\u00E9 closed"},
        {"Fail", {int(fw::E_INVALIDARG)}, "com.kestrom.Varnex.Error.InvalidArgument", "Fail: An argument is not valid."},
        {"Throw", {}, "com.kestrom.Varnex.Error.Unexpected", "Throw: Unexpected error: boom"},
    };
    for (const Case& c : cases) {
        const QDBusMessage reply = CallObject(path, c.method, c.args);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << c.method;
        EXPECT_EQ(reply.errorName(), QString::fromLatin1(c.errorName)) << c.method;
        // The message is compared only where the case gives one.
        if (c.message) {
            EXPECT_EQ(reply.errorMessage(), QString::fromUtf8(c.message)) << c.method;
        }
    }
    const QDBusMessage otherInterface =
        bustest::Call(client, server.baseService(), path, QStringLiteral("org.example.Other"), QStringLiteral("Echo"));
    EXPECT_EQ(otherInterface.errorName(), "org.freedesktop.DBus.Error.UnknownInterface");

    // Introspection is built from the method table, so each in-argument shows up with its name,
    // type and direction.
    const QDBusMessage introspection = bustest::Call(client, server.baseService(), path,
                                            QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    const QString xml = introspection.arguments().value(0).toString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<method name=\"Echo\">"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<arg name=\"count\" type=\"n\" direction=\"in\"/>")));
}

} // namespace
