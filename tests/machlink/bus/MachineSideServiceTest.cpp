// The simulator's service in this process, with a small bound on the objects all clients hold
// together: an object past the bound is refused naming it, and what is held goes on serving.

#include "machside/MachineSideService.h"
#include "machlink/ui/TorvBus.h"
#include "tests/support/BusWait.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include <utility>

namespace {

TEST(MachineSideService, AllClientsTogetherHoldAtMostTheServicesBound)
{
    const QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("bounded"));
    // A simulator an earlier test ended may still hold the name for a moment.
    ASSERT_TRUE(bustest::WaitForName(bus, torv::bus::kService, false));
    torv::SimulatedMachine machine;
    MachineSideService service(machine, bus, 3);
    ASSERT_TRUE(service.Register());
    QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("filler"));
    const auto ask = [&client](const QString& path, const char* member, const QVariantList& arguments = {}) {
        return bustest::Call(client, torv::bus::kService, path, torv::bus::kInterface, QLatin1String(member), arguments);
    };
    const auto make = [&ask](const QString& path, const char* member) {
        const QDBusMessage reply = ask(path, member);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << member << ": " << reply.errorMessage().toStdString();
        return reply.arguments().value(0).value<QDBusObjectPath>().path();
    };

    // The machine and its control belong to no client: they do not count.
    const QString control = make(make(torv::bus::kApplicationPath, "QueryMachine"), "GetControl");
    const QString job = make(control, "NewJob");
    const QString part = make(job, "NewPart");
    const QString pattern = make(part, "NewPattern");
    const std::pair<QString, const char*> pastTheBound[] = {{control, "NewJob"}, {part, "NewPattern"}, {job, "NewPart"}};
    for (const auto& [path, member] : pastTheBound) {
        const QDBusMessage refused = ask(path, member);
        EXPECT_EQ(refused.errorName(), "com.kestrom.Varnex.Error.OutOfMemory") << member;
        EXPECT_EQ(refused.errorMessage(), "The clients of all processes hold 3 objects, as many as the server may "
                                          "hold; release some first.")
            << member;
    }

    // What is held still serves, and an object released makes room for another.
    EXPECT_EQ(ask(job, "SetLength", {480.0}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(ask(pattern, "SetText", {QStringLiteral("B12")}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(ask(pattern, "Release").type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(make(part, "NewPattern").isEmpty());
    client = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(QStringLiteral("filler"));
}

} // namespace
