/*
 * Serves a simulated machine over D-Bus as virtual objects below the application path. Each
 * interface has a static table of rows holding a member name, an argument signature, a reply
 * signature and a handler. Dispatch picks a row by name and checks its signature, and MethodsXml
 * builds introspection from the same rows. Keep stores the objects the machine hands out under
 * numbered or fixed paths, owned by the calling client unless the name is fixed; Use and Find
 * limit a caller to its own objects, and Release and ReleaseAllOf free them. handleMessage sets
 * call_ for one call, and Keep, Use and Release read the caller from it.
 */
#include "machside/MachineSideService.h"

#include "machlink/ui/TorvBus.h"

#include "fw/qt/BusError.h"
#include "fw/qt/QtText.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QThread>
#include <QTimer>

namespace {

// A call that does not fit the method it names.
struct BadCall {
    // type is the D-Bus error sent back; text is its message.
    QDBusError::ErrorType type;
    QString text;
};

using Arguments = QList<QVariant>;

// Handlers get the arguments already unpacked by QtDBus in the signature's order and return the
// reply arguments, which introspection lists as typed by reply.
template <class T> struct Row {
    const char* member;
    const char* signature;   // of the arguments
    const char* reply;       // of the answer
    std::function<Arguments(MachineSideService&, T&, const Arguments&)> handle;
};

std::string S(const QVariant& value) { return fw::FromQString(value.toString()); }
double D(const QVariant& value) { return value.toDouble(); }
std::int32_t I(const QVariant& value) { return value.toInt(); }
// Object-path arguments arrive as QDBusObjectPath and are read back as their path string.
QString P(const QVariant& value) { return value.value<QDBusObjectPath>().path(); }
// Keep returns an empty path when the machine gave no object, and that is sent as
// torv::bus::kNoObject because a D-Bus object path may not be empty.
Arguments Path(const QString& path) { return {QVariant::fromValue(QDBusObjectPath(path.isEmpty() ? torv::bus::kNoObject : path))}; }
Arguments None() { return {}; }

template <class T> using Rows = std::vector<Row<T>>;

// The overloads are chosen by a null pointer of the interface type, so Dispatch and MethodsXml can
// find a table from T alone. Each table is a function-local static built on first use.
const Rows<torv::ITorvMachineApplication>& RowsOf(torv::ITorvMachineApplication*)
{
    static const Rows<torv::ITorvMachineApplication> rows = {
        {"QueryMachine", "", "o", [](MachineSideService& s, torv::ITorvMachineApplication& a, const Arguments&) {
             // A fixed name gives the machine no owner. It is not charged to any client and
             // Release leaves it in place; a second QueryMachine replaces the object held under
             // that path.
             return Path(s.Keep(a.QueryMachine(), QStringLiteral("Machine")));
         }},
    };
    return rows;
}

const Rows<torv::ITorvMachine>& RowsOf(torv::ITorvMachine*)
{
    static const Rows<torv::ITorvMachine> rows = {
        {"FinalizeLoad", "", "i", [](MachineSideService&, torv::ITorvMachine& m, const Arguments&) { return Arguments{m.FinalizeLoad()}; }},
        {"GetControl", "", "o", [](MachineSideService& s, torv::ITorvMachine& m, const Arguments&) {
             return Path(s.Keep(m.GetControl(), QStringLiteral("Control")));
         }},
        {"SetResponse", "", "", [](MachineSideService& s, torv::ITorvMachine& m, const Arguments&) { m.SetResponse(s.Emitter()); return None(); }},
        {"ShowToolBar", "", "", [](MachineSideService&, torv::ITorvMachine& m, const Arguments&) { m.ShowToolBar(); return None(); }},
        {"Unload", "", "", [](MachineSideService&, torv::ITorvMachine& m, const Arguments&) { m.Unload(); return None(); }},
        {"Load", "", "i", [](MachineSideService&, torv::ITorvMachine& m, const Arguments&) { return Arguments{m.Load()}; }},
        {"MachineSetup", "", "", [](MachineSideService&, torv::ITorvMachine& m, const Arguments&) { m.MachineSetup(); return None(); }},
    };
    return rows;
}

const Rows<torv::ITorvMachineControl>& RowsOf(torv::ITorvMachineControl*)
{
    using C = torv::ITorvMachineControl;
    static const Rows<C> rows = {
        {"NewJob", "", "o", [](MachineSideService& s, C& c, const Arguments&) { return Path(s.Keep(c.NewJob())); }},
        {"RunJob", "o", "i", [](MachineSideService& s, C& c, const Arguments& a) {
             // The optional delay comes before the job and AfterRun comes after it with the job's
             // status. Find resolves the job argument, checking its kind and that the caller owns
             // it.
             s.DelayRun();
             const std::int32_t status = c.RunJob(s.Find<torv::ITorvMachineJob>(P(a[0])));
             s.AfterRun(status);
             return Arguments{status};
         }},
        {"RegisterResponse", "", "i", [](MachineSideService& s, C& c, const Arguments&) { return Arguments{c.RegisterResponse(s.Emitter())}; }},
        {"ShowManualScreen", "i", "", [](MachineSideService&, C& c, const Arguments& a) { c.ShowManualScreen(I(a[0])); return None(); }},
        {"ShowMachineView", "", "", [](MachineSideService&, C& c, const Arguments&) { c.ShowMachineView(); return None(); }},
        {"AfterRegistration", "", "", [](MachineSideService&, C& c, const Arguments&) { c.AfterRegistration(); return None(); }},
        {"StencilCharacterWidth", "", "i", [](MachineSideService&, C& c, const Arguments&) { return Arguments{c.StencilCharacterWidth()}; }},
        {"StencilsMark", "", "i", [](MachineSideService&, C& c, const Arguments&) { return Arguments{c.StencilsMark()}; }},
        {"MarkStencilPlacement", "", "iii", [](MachineSideService&, C& c, const Arguments&) {
             // The placement's three fields become three int32 out arguments, in the order of
             // "iii".
             const torv::MarkStencil m = c.MarkStencilPlacement();
             return Arguments{m.characterWidth, m.along, m.across};
         }},
        {"QueryHandMult", "", "o", [](MachineSideService& s, C& c, const Arguments&) { return Path(s.Keep(c.QueryHandMult())); }},
    };
    return rows;
}

const Rows<torv::ITorvMachineJob>& RowsOf(torv::ITorvMachineJob*)
{
    using J = torv::ITorvMachineJob;
    static const Rows<J> rows = {
        {"SetIdentity", "sss", "", [](MachineSideService&, J& j, const Arguments& a) { j.SetIdentity(S(a[0]), S(a[1]), S(a[2])); return None(); }},
        {"SetLength", "d", "", [](MachineSideService&, J& j, const Arguments& a) { j.SetLength(D(a[0])); return None(); }},
        {"SetKerf", "d", "", [](MachineSideService&, J& j, const Arguments& a) { j.SetKerf(D(a[0])); return None(); }},
        {"AddPart", "o", "", [](MachineSideService& s, J& j, const Arguments& a) { j.AddPart(s.Find<torv::ITorvMachinePart>(P(a[0]))); return None(); }},
        {"NewPart", "", "o", [](MachineSideService& s, J& j, const Arguments&) { return Path(s.Keep(j.NewPart())); }},
        {"NewSection", "", "o", [](MachineSideService& s, J& j, const Arguments&) { return Path(s.Keep(j.NewSection())); }},
        {"SetUnits", "i", "", [](MachineSideService&, J& j, const Arguments& a) { j.SetUnits(I(a[0])); return None(); }},
        {"SetJobKind", "i", "", [](MachineSideService&, J& j, const Arguments& a) { j.SetJobKind(I(a[0])); return None(); }},
        {"SinglePieceParts", "", "i", [](MachineSideService&, J& j, const Arguments&) { return Arguments{j.SinglePieceParts()}; }},
    };
    return rows;
}

const Rows<torv::ITorvMachinePart>& RowsOf(torv::ITorvMachinePart*)
{
    using T = torv::ITorvMachinePart;
    static const Rows<T> rows = {
        {"SetIdentity", "sss", "", [](MachineSideService&, T& p, const Arguments& a) { p.SetIdentity(S(a[0]), S(a[1]), S(a[2])); return None(); }},
        {"SetLength", "d", "", [](MachineSideService&, T& p, const Arguments& a) { p.SetLength(D(a[0])); return None(); }},
        {"NewPlane", "ddddii", "o", [](MachineSideService& s, T& p, const Arguments& a) {
             // The six arguments fill PlaneData in order, four doubles then two ints, as "ddddii"
             // reads them.
             return Path(s.Keep(p.NewPlane(torv::PlaneData{D(a[0]), D(a[1]), D(a[2]), D(a[3]), I(a[4]), I(a[5])})));
         }},
        {"NewPattern", "", "o", [](MachineSideService& s, T& p, const Arguments&) { return Path(s.Keep(p.NewPattern())); }},
        {"NewTool", "sddsdii", "o", [](MachineSideService& s, T& p, const Arguments& a) {
             return Path(s.Keep(p.NewTool(torv::ToolData{S(a[0]), D(a[1]), D(a[2]), S(a[3]), D(a[4]), I(a[5]), I(a[6])})));
         }},
        {"AddPattern", "o", "", [](MachineSideService& s, T& p, const Arguments& a) {
             p.AddPattern(s.Find<torv::ITorvMachinePartDataPattern>(P(a[0])));
             return None();
         }},
        {"SetRemarks", "s", "", [](MachineSideService&, T& p, const Arguments& a) { p.SetRemarks(S(a[0])); return None(); }},
        {"SetFabCode", "s", "", [](MachineSideService&, T& p, const Arguments& a) { p.SetFabCode(S(a[0])); return None(); }},
        {"SetMeasureWebDepth", "i", "", [](MachineSideService&, T& p, const Arguments& a) { p.SetMeasureWebDepth(I(a[0])); return None(); }},
        {"SetQuantity", "i", "", [](MachineSideService&, T& p, const Arguments& a) { p.SetQuantity(I(a[0])); return None(); }},
        {"SetUnits", "i", "", [](MachineSideService&, T& p, const Arguments& a) { p.SetUnits(I(a[0])); return None(); }},
        {"FaceGeometry", "", "o", [](MachineSideService& s, T& p, const Arguments&) { return Path(s.Keep(p.FaceGeometry())); }},
        {"SetPosition", "d", "", [](MachineSideService&, T& p, const Arguments& a) { p.SetPosition(D(a[0])); return None(); }},
    };
    return rows;
}

const Rows<torv::ITorvMachinePartDataPattern>& RowsOf(torv::ITorvMachinePartDataPattern*)
{
    using T = torv::ITorvMachinePartDataPattern;
    static const Rows<T> rows = {
        {"AttachPlane", "o", "", [](MachineSideService& s, T& p, const Arguments& a) { p.AttachPlane(s.Find<torv::ITorvMachinePlane>(P(a[0]))); return None(); }},
        {"AttachTool", "o", "", [](MachineSideService& s, T& p, const Arguments& a) { p.AttachTool(s.Find<torv::ITorvMachineTool>(P(a[0]))); return None(); }},
        {"SetPattern", "ddddiiiii", "", [](MachineSideService&, T& p, const Arguments& a) {
             p.SetPattern(torv::PatternData{D(a[0]), D(a[1]), D(a[2]), D(a[3]), I(a[4]), I(a[5]), I(a[6]), I(a[7]), I(a[8])});
             return None();
         }},
        {"SetText", "s", "", [](MachineSideService&, T& p, const Arguments& a) { p.SetText(S(a[0])); return None(); }},
    };
    return rows;
}

const Rows<torv::ITorvMachinePartDataSection>& RowsOf(torv::ITorvMachinePartDataSection*)
{
    using T = torv::ITorvMachinePartDataSection;
    static const Rows<T> rows = {
        {"SetSection", "ssssiidddddd", "", [](MachineSideService&, T& p, const Arguments& a) {
             // Twelve arguments fill SectionData in signature order: four strings, two ints, six
             // doubles.
             p.SetSection(torv::SectionData{S(a[0]), S(a[1]), S(a[2]), S(a[3]), I(a[4]), I(a[5]), D(a[6]), D(a[7]), D(a[8]),
                                      D(a[9]), D(a[10]), D(a[11])});
             return None();
         }},
    };
    return rows;
}

const Rows<torv::ITorvMachineFaceGeometry>& RowsOf(torv::ITorvMachineFaceGeometry*)
{
    using T = torv::ITorvMachineFaceGeometry;
    static const Rows<T> rows = {
        {"Mode", "", "i", [](MachineSideService&, T& f, const Arguments&) { return Arguments{f.Mode()}; }},
        {"FaceWidth", "", "d", [](MachineSideService&, T& f, const Arguments&) { return Arguments{f.FaceWidth()}; }},
    };
    return rows;
}

const Rows<torv::ITorvMachineHandMult>& RowsOf(torv::ITorvMachineHandMult*)
{
    static const Rows<torv::ITorvMachineHandMult> rows = {
        {"HasWeldStation", "", "i", [](MachineSideService&, torv::ITorvMachineHandMult& h, const Arguments&) { return Arguments{h.HasWeldStation()}; }},
    };
    return rows;
}

// Planes and tools are only attached; they take no calls.
const Rows<torv::ITorvMachinePlane>& RowsOf(torv::ITorvMachinePlane*)
{
    // With an empty table, Dispatch answers UnknownMethod to every member, and introspection of
    // such an object lists only Release.
    static const Rows<torv::ITorvMachinePlane> rows;
    return rows;
}
const Rows<torv::ITorvMachineTool>& RowsOf(torv::ITorvMachineTool*)
{
    static const Rows<torv::ITorvMachineTool> rows;
    return rows;
}

// Rows are searched in order and the first row with the member's name wins. A known name with the
// wrong signature gives InvalidArgs naming both signatures: SetLength sent as "i" gives "SetLength
// takes (d), not (i)". A name in no row gives UnknownMethod.
template <class T> Arguments Dispatch(MachineSideService& service, T& object, const QDBusMessage& message)
{
    for (const Row<T>& row : RowsOf(static_cast<T*>(nullptr))) {
        if (message.member() != QLatin1String(row.member))
            continue;
        if (message.signature() != QLatin1String(row.signature))
            throw BadCall{QDBusError::InvalidArgs, message.member() + QStringLiteral(" takes (") +
                                                       QLatin1String(row.signature) + QStringLiteral("), not (") +
                                                       message.signature() + QLatin1Char(')')};
        return row.handle(service, object, message.arguments());
    }
    throw BadCall{QDBusError::UnknownMethod, QStringLiteral("No method ") + message.member() + QStringLiteral(" on ") +
                                                 message.path()};
}

// The introspection of a kind's methods: each argument and answer by its type, in order.
template <class T> QString MethodsXml()
{
    QString xml;
    for (const Row<T>& row : RowsOf(static_cast<T*>(nullptr))) {
        xml += QStringLiteral("<method name=\"%1\">").arg(QLatin1String(row.member));
        for (const char* type = row.signature; *type; ++type)
            xml += QStringLiteral("<arg type=\"%1\" direction=\"in\"/>").arg(QLatin1Char(*type));
        for (const char* type = row.reply; *type; ++type)
            xml += QStringLiteral("<arg type=\"%1\" direction=\"out\"/>").arg(QLatin1Char(*type));
        xml += QStringLiteral("</method>");
    }
    return xml;
}

// These names are only listed in the application path's introspection.
constexpr const char* kSignals[] = {"OnMachineReady",      "OnSetupClosed",      "OnRunFinished",
                                    "OnDisableRunEntries", "OnEnableRunEntries", "OnReturnToMain"};

} // namespace

// The application object is created from the machine at once, with no path in objects_. When
// clients_ emits left for an owner, every object of that owner is released.
MachineSideService::MachineSideService(torv::SimulatedMachine& machine, QDBusConnection connection, std::size_t mostObjects)
    : machine_(machine), connection_(std::move(connection)), application_(machine.NewApplication()),
      clients_(connection_, fw::BusClients::kMaxPerProcess, mostObjects)
{
    QObject::connect(&clients_, &fw::BusClients::left, this, [this](const QString& owner) { ReleaseAllOf(owner); });
}

MachineSideService::~MachineSideService()
{
    // Unregistering the tree removes the application path together with every sub-path served
    // below it.
    connection_.unregisterService(torv::bus::kService);
    connection_.unregisterObject(torv::bus::kApplicationPath, QDBusConnection::UnregisterTree);
}

bool MachineSideService::Register()
{
    // Each step runs only if the one before succeeded, so the service name is claimed only once
    // the object tree is in place. SubPath routes calls for every path below the application path
    // to handleMessage.
    return connection_.isConnected() &&
           connection_.registerVirtualObject(torv::bus::kApplicationPath, this, QDBusConnection::SubPath) &&
           connection_.registerService(torv::bus::kService);
}

// Returns the new object's path, or an empty one for a null object. An unnamed object gets the
// next number and the caller's bus name as owner, and it must first be taken from clients_ for
// that owner. A refusal becomes a MachineError that handleMessage sends back as an error reply.
// With next_ at 2, the object is kept under the application path plus "/3".
template <class T> QString MachineSideService::Keep(std::unique_ptr<T> object, const QString& fixedName)
{
    if (!object)
        return {};
    const QString owner = fixedName.isEmpty() ? call_.service() : QString();
    if (!owner.isEmpty() && !clients_.Take(owner))
        throw torv::MachineError(fw::E_OUTOFMEMORY, clients_.Refusal(owner));
    const QString path =
        torv::bus::kApplicationPath + QLatin1Char('/') + (fixedName.isEmpty() ? QString::number(++next_) : fixedName);
    objects_[path] = Held{owner, std::move(object)};
    return path;
}

// Unknown paths give UnknownObject, and objects owned by another caller give AccessDenied. Objects
// with an empty owner, those kept under fixed names, are open to every caller.
MachineSideService::Held& MachineSideService::Use(const QString& path)
{
    const auto found = objects_.find(path);
    if (found == objects_.end())
        throw BadCall{QDBusError::UnknownObject, QStringLiteral("No such object: ") + path};
    if (!found->second.owner.isEmpty() && found->second.owner != call_.service())
        throw BadCall{QDBusError::AccessDenied, call_.member() + QStringLiteral(": the object ") + path +
                                                    QStringLiteral(" belongs to another client")};
    return found->second;
}

// A missing path or an object of another kind is reported as InvalidArgs, since here the path is
// an argument. Use then applies the owner check, which can still give AccessDenied.
template <class T> T& MachineSideService::Find(const QString& path)
{
    const auto found = objects_.find(path);
    if (found == objects_.end() || !std::holds_alternative<std::unique_ptr<T>>(found->second.object))
        throw BadCall{QDBusError::InvalidArgs, QStringLiteral("No such object: ") + path};
    return *std::get<std::unique_ptr<T>>(Use(path).object);
}

void MachineSideService::Release(const QString& path)
{
    // Release takes no arguments; any signature at all is refused.
    if (!call_.signature().isEmpty())
        throw BadCall{QDBusError::InvalidArgs, torv::bus::kRelease + QStringLiteral(" takes (), not (") + call_.signature() +
                                                   QLatin1Char(')')};
    const QString owner = Use(path).owner;   // an unknown path is UnknownObject, as for any call
    // The machine and its control object stay; every other object goes when released.
    if (owner.isEmpty())
        return;
    objects_.erase(path);
    // Each erased object is matched by a Drop for its owner.
    clients_.Drop(owner);
    clients_.GiveBackMemory();
}

void MachineSideService::ReleaseAllOf(const QString& owner)
{
    // erase_if returns how many entries it removed, and Drop gets that count for the owner all at
    // once.
    clients_.Drop(owner, std::erase_if(objects_, [&](const auto& entry) { return entry.second.owner == owner; }));
    clients_.GiveBackMemory();
}

void MachineSideService::DelayRun() const
{
    // msleep blocks the calling thread, so no other bus message is handled until the delay ends;
    // zero or less means no delay.
    if (runDelayMs_ > 0)
        QThread::msleep(static_cast<unsigned long>(runDelayMs_));
}

void MachineSideService::AfterRun(std::int32_t status)
{
    if (runObserver_)
        runObserver_();
    // Only a ready status, no AC power or no hydraulics leaves the machine idle; any other status
    // schedules CallBack(5). A negative finishAfterMs_ turns the callback off. With finishAfterMs_
    // at 0 the timer fires on a later pass of the event loop, after handleMessage has already sent
    // the RunJob reply.
    const bool staysBusy = status != torv::kRunStaysReady && status != torv::kNoAcPower && status != torv::kNoHydraulics;
    if (staysBusy && finishAfterMs_ >= 0)
        QTimer::singleShot(finishAfterMs_, [this] { machine_.CallBack(5); });
}

std::int32_t MachineSideService::Emit(const char* name)
{
    // The signal goes out from the application path with no arguments, and Emit returns 0 whatever
    // the send does.
    connection_.send(QDBusMessage::createSignal(torv::bus::kApplicationPath, torv::bus::kInterface, QLatin1String(name)));
    return 0;
}

bool MachineSideService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    // Returning false leaves other message types and other interfaces to QtDBus. An empty
    // interface is accepted, since D-Bus calls may leave it out.
    if (message.type() != QDBusMessage::MethodCallMessage ||
        (!message.interface().isEmpty() && message.interface() != torv::bus::kInterface))
        return false;
    const QString path = message.path();
    // call_ holds the message for the whole call so Keep, Use and Release can read its sender and
    // member. It is cleared after every handled call, including calls that threw.
    call_ = message;
    try {
        Arguments answer;
        // The application path goes straight to its own table, so Release there gives
        // UnknownMethod. On every other path Release is handled before dispatch and needs no row
        // in any table.
        if (path == torv::bus::kApplicationPath)
            answer = Dispatch(*this, *application_, message);
        else if (message.member() == torv::bus::kRelease)
            Release(path);
        else
            answer = std::visit([&](auto& object) { return Dispatch(*this, *object, message); },
                                Use(path).object);
        // Methods with no answer still get an empty reply.
        connection.send(message.createReply(answer));
    } catch (const BadCall& e) {
        connection.send(message.createErrorReply(e.type, e.text));
    } catch (const torv::MachineError& e) {
        // The machine's status maps to a bus error name, and the exception text becomes the
        // message.
        connection.send(message.createErrorReply(fw::BusErrorName(e.Status()), QString::fromUtf8(e.what())));
    } catch (const std::exception& e) {
        // Any other standard exception is sent back as E_FAIL.
        connection.send(message.createErrorReply(fw::BusErrorName(fw::E_FAIL), QString::fromUtf8(e.what())));
    }
    call_ = QDBusMessage();
    return true;
}

QString MachineSideService::introspect(const QString& path) const
{
    QString members;
    QString children;
    // The application path lists its methods and signals, and each held object as a child named
    // relative to it: the application path plus "/7" appears as node "7". Only this path has
    // children.
    if (path == torv::bus::kApplicationPath) {
        members = MethodsXml<torv::ITorvMachineApplication>();
        for (const char* name : kSignals)
            members += QStringLiteral("<signal name=\"%1\"/>").arg(QLatin1String(name));
        for (const auto& [objectPath, object] : objects_)
            children += QStringLiteral("<node name=\"%1\"/>").arg(objectPath.mid(torv::bus::kApplicationPath.size() + 1));
    } else {
        // A path not held gives an empty string; a held one lists its kind's methods plus Release.
        const auto found = objects_.find(path);
        if (found == objects_.end())
            return {};
        members = std::visit([](const auto& object) { return MethodsXml<std::decay_t<decltype(*object)>>(); },
                             found->second.object);
        members += QStringLiteral("<method name=\"%1\"/>").arg(torv::bus::kRelease);
    }
    return QStringLiteral("<interface name=\"%1\">").arg(torv::bus::kInterface) + members + QStringLiteral("</interface>") +
           children;
}
