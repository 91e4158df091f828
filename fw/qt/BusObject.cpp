/*
 * Serves one bus object that exposes a fixed list of methods of one interface, answers
 * introspection from that list and dispatches calls to handlers. handleMessage takes its checks in
 * order: introspection, owner, interface, method name and signature. It then converts the string
 * arguments, runs the handler with any exception caught, and answers with the result or an error.
 * A reply is sent only when the caller asked for one.
 */
#include "fw/qt/BusObject.h"

#include "fw/qt/BusError.h"
#include "fw/qt/QtText.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <exception>

namespace fw {

namespace {

// Each argument contributes its one type character. Arguments ('a','s') and ('b','u') give "su".
QString Signature(const std::vector<BusArg>& args)
{
    QString signature;
    for (const BusArg& a : args)
        signature += QChar::fromLatin1(a.type);
    return signature;
}

QString ArgsXml(const std::vector<BusArg>& args, const char* direction)
{
    QString xml;
    for (const BusArg& a : args)
        xml += QStringLiteral("      <arg name=\"%1\" type=\"%2\" direction=\"%3\"/>\n")
                   .arg(QString::fromLatin1(a.name), QChar::fromLatin1(a.type), QString::fromLatin1(direction));
    return xml;
}

QDBusMessage StandardErrorReply(const QDBusMessage& call, QDBusError::ErrorType type, const QString& text)
{
    return call.createErrorReply(QDBusError::errorString(type), text);
}

} // namespace

// The text is refused when FromQString reports that it replaced a character, that is, when the
// text holds a character the conversion can't keep.
std::optional<std::string> FromBusText(const QString& text)
{
    bool replaced = false;
    std::string converted = FromQString(text, &replaced);
    if (replaced)
        return std::nullopt;
    return converted;
}

QVariant BusReply::Text(const std::string& text1252) { return ToQString(text1252); }

BusObject::BusObject(QString interfaceName, std::vector<BusMethod> methods, std::unique_ptr<Unknown> keepAlive)
    : interface_(std::move(interfaceName)), methods_(std::move(methods)), keepAlive_(std::move(keepAlive))
{
}

BusObject::~BusObject() = default;

const BusMethod* BusObject::Find(const QString& name) const
{
    for (const BusMethod& m : methods_)
        if (m.name == name)
            return &m;
    return nullptr;
}

// Gives only this object's interface element; handleMessage wraps it in the node document and adds
// Introspectable.
QString BusObject::introspect(const QString&) const
{
    QString xml = QStringLiteral("  <interface name=\"%1\">\n").arg(interface_);
    for (const BusMethod& m : methods_)
        xml += QStringLiteral("    <method name=\"%1\">\n").arg(m.name) + ArgsXml(m.in, "in") + ArgsXml(m.out, "out") +
               QStringLiteral("    </method>\n");
    return xml + QStringLiteral("  </interface>\n");
}

bool BusObject::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    QDBusConnection bus(connection);
    // With no reply wanted, the call still counts as handled, so true is returned.
    const auto send = [&](const QDBusMessage& reply) {
        if (!message.isReplyRequired())
            return true;
        return bus.send(reply);
    };
    // Introspection is answered before the owner check, so any client may read the interface.
    if (message.interface() == QLatin1String("org.freedesktop.DBus.Introspectable") &&
        message.member() == QLatin1String("Introspect"))
        return send(message.createReply(
            QStringLiteral("<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
                           "\"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n<node>\n") +
            introspect(message.path()) +
            QStringLiteral("  <interface name=\"org.freedesktop.DBus.Introspectable\">\n"
                           "    <method name=\"Introspect\">\n"
                           "      <arg name=\"xml_data\" type=\"s\" direction=\"out\"/>\n"
                           "    </method>\n  </interface>\n</node>\n")));
    // An empty owner_ leaves the object open to every client; otherwise only the sender with the
    // owner's unique name may call it.
    if (!owner_.isEmpty() && message.service() != owner_)
        return send(StandardErrorReply(message, QDBusError::AccessDenied,
                                  QStringLiteral("%1: the object %2 belongs to another client")
                                      .arg(message.member(), message.path())));
    // A call without an interface is resolved by the method name alone.
    if (!message.interface().isEmpty() && message.interface() != interface_)
        return send(StandardErrorReply(message, QDBusError::UnknownInterface,
                                  QStringLiteral("No interface %1 on this object").arg(message.interface())));
    const BusMethod* method = Find(message.member());
    if (!method)
        return send(StandardErrorReply(message, QDBusError::UnknownMethod,
                                  QStringLiteral("No method %1 in %2").arg(message.member(), interface_)));
    const QString expected = Signature(method->in);
    // The exact signature match guarantees that there are as many values as entries in method->in,
    // which keeps the indexing in the loop below in range.
    if (message.signature() != expected)
        return send(StandardErrorReply(message, QDBusError::InvalidArgs,
                                  QStringLiteral("%1: takes (%2), not (%3)").arg(method->name, expected, message.signature())));

    const QVariantList values = message.arguments();
    std::vector<std::string> texts(values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Only 's' arguments are converted; the slots of the other arguments in texts stay empty.
        if (method->in[std::size_t(i)].type != 's')
            continue;
        std::optional<std::string> text = FromBusText(values[i].toString());
        if (!text)
            return send(message.createErrorReply(
                BusErrorName(E_INVALIDARG),
                QStringLiteral("%1: %2 holds a character that can't be stored").arg(method->name, QString::fromLatin1(method->in[std::size_t(i)].name))));
        texts[std::size_t(i)] = std::move(*text);
    }

    BusReply reply;
    GetErrorInfo();   // a text left by an earlier call is not this call's
    // Exceptions do not escape into Qt's dispatch; they become E_UNEXPECTED failures.
    try {
        reply = method->handler(BusArgs(values, std::move(texts), message.service()));
    } catch (const std::exception& e) {
        reply = BusReply::Failure(E_UNEXPECTED, std::string("Unexpected error: ") + e.what());
    } catch (...) {
        reply = BusReply::Failure(E_UNEXPECTED, "Unexpected error");
    }
    // A failing status becomes an error reply named from the status, with the method name before
    // the message.
    if (FAILED(reply.status))
        return send(message.createErrorReply(BusErrorName(reply.status),
                                             method->name + QStringLiteral(": ") + BusErrorMessage(reply.status, reply.text)));
    return send(message.createReply(reply.out));
}

} // namespace fw
