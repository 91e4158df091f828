#include "fw/qt/BusName.h"

#include <QDBusMessage>

namespace fw {

namespace {

// The first value of the bus's answer to method about name; none when it failed or came too late.
std::optional<QVariant> AskBus(const QDBusConnection& connection, const char* method, const QString& name)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                       QStringLiteral("/org/freedesktop/DBus"),
                                                       QStringLiteral("org.freedesktop.DBus"), QLatin1String(method));
    call << name;
    // Block (not BlockWithGui) waits under the call's own lock, so no reply can slip by; the
    // timeout ends the wait when the bus does not answer.
    const QDBusMessage reply = QDBusConnection(connection).call(call, QDBus::Block, kBusDaemonTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return reply.arguments().constFirst();
}

} // namespace

std::optional<bool> NameHasOwner(const QDBusConnection& connection, const QString& name)
{
    const std::optional<QVariant> answer = AskBus(connection, "NameHasOwner", name);
    return answer ? std::optional<bool>(answer->toBool()) : std::nullopt;
}

std::optional<std::uint32_t> ProcessOf(const QDBusConnection& connection, const QString& name)
{
    const std::optional<QVariant> answer = AskBus(connection, "GetConnectionUnixProcessID", name);
    return answer ? std::optional<std::uint32_t>(answer->toUInt()) : std::nullopt;
}

} // namespace fw
