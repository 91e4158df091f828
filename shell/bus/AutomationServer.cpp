/*
 * Serves the automation factory on a bus connection. CreateObject finds a class by ProgID or class
 * id, creates it through the class registry, wraps it in a bus object with that interface's
 * methods and adds it to objects_ under its owner. Release drops an object of the calling client
 * or, failing that, a kept one. Start must succeed before clients can reach the factory, and the
 * destructor undoes the registration only in that case. The idle timer runs only while no object
 * is held and an idle time is set; its timeout emits idle.
 */
#include "shell/bus/AutomationServer.h"

#include "fw/core/Text1252.h"
#include "machmult/IMultDoc.h"
#include "model/IShapeDoc.h"
#include "partprog/IPartDoc.h"
#include "shell/bus/AutomationInterfaces.h"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>

namespace {

// Objects kept for scripts (each call of a command-line tool is a client of its own) belong to
// no client and stay until they are released.
const QString kKept;

// If the created object lacks Interface, the result is null and the object is destroyed with its
// unique_ptr. Otherwise the bus object takes ownership, and the methods are bound to the target
// inside the object it now holds.
template <class Interface, const char* InterfaceName, std::vector<fw::BusMethod> (*Methods)(Interface&)>
std::unique_ptr<fw::BusObject> MakeObject(std::unique_ptr<fw::Unknown> object)
{
    Interface* target = object->Query<Interface>();
    if (!target)
        return nullptr;
    return std::make_unique<fw::BusObject>(QString::fromLatin1(InterfaceName), Methods(*target), std::move(object));
}

constexpr char kPartDocInterface[] = "com.kestrom.Varnex.PartDoc";
constexpr char kMultDocInterface[] = "com.kestrom.Varnex.MultDoc";
constexpr char kShapeDocInterface[] = "com.kestrom.Varnex.ShapeDoc";

struct ClassInfo {
    const char* classId;
    const char* progId;
    const char* kind;   // the folder of the object paths
    std::unique_ptr<fw::BusObject> (*make)(std::unique_ptr<fw::Unknown>);
};

// kind is also the folder passed to objects_.Add for the object's path.
const ClassInfo kClasses[] = {
    {IPartDoc::kClassId, IPartDoc::kProgId, "PartDoc", &MakeObject<IPartDoc, kPartDocInterface, &PartDocBusMethods>},
    {IMultDoc::kClassId, IMultDoc::kProgId, "MultDoc", &MakeObject<IMultDoc, kMultDocInterface, &MultDocBusMethods>},
    {IShapeDoc::kClassId, IShapeDoc::kProgId, "ShapeDoc",
     &MakeObject<IShapeDoc, kShapeDocInterface, &ShapeDocBusMethods>},
};

const ClassInfo* FindClass(const std::string& classIdOrProgId)
{
    // Each class is matched case-insensitively on ProgID, then on class id, and the first class in
    // table order that matches wins.
    for (const ClassInfo& c : kClasses)
        if (fw::EqualsNoCase1252(classIdOrProgId, c.progId) || fw::EqualsNoCase1252(classIdOrProgId, c.classId))
            return &c;
    return nullptr;
}

} // namespace

// objects_ is given the per-process cap kMaxPerProcess and the overall cap from
// options.mostObjects.
AutomationServer::AutomationServer(QDBusConnection connection, Options options)
    : connection_(std::move(connection)), options_(options), objects_(connection_, QString::fromLatin1(kFactoryPath), fw::BusObjects::kMaxPerProcess, options.mostObjects)
{
    std::vector<fw::BusMethod> methods;
    methods.push_back({"CreateObject", {{"progId", 's'}}, {{"object", 'o'}},
                       [this](const fw::BusArgs& a) { return CreateObject(a.Sender(), a.Text(0)); }});
    // Same as CreateObject except that the owner is kKept instead of the sender, so the object
    // outlives the calling client.
    methods.push_back({"CreateKeptObject", {{"progId", 's'}}, {{"object", 'o'}},
                       [this](const fw::BusArgs& a) { return CreateObject(kKept, a.Text(0)); }});
    methods.push_back({"Release", {{"object", 'o'}}, {}, [this](const fw::BusArgs& a) {
                           return Release(a.Sender(), a.Value(0).value<QDBusObjectPath>());
                       }});
    factory_ = std::make_unique<fw::BusObject>(QString::fromLatin1(kFactoryInterface), std::move(methods));

    // Single-shot, so idle is emitted once per quiet period, and a new object stops it in
    // OnCountChanged.
    idle_.setSingleShot(true);
    connect(&idle_, &QTimer::timeout, this, &AutomationServer::idle);
    connect(&objects_, &fw::BusObjects::countChanged, this, &AutomationServer::OnCountChanged);
}

AutomationServer::~AutomationServer()
{
    if (!started_)
        return;
    connection_.unregisterObject(QString::fromLatin1(kFactoryPath));
    connection_.unregisterService(QString::fromLatin1(kServiceName));
}

bool AutomationServer::Start()
{
    // The factory is exported before the name is taken, and a failure to take the name undoes the
    // export, so a failed Start leaves nothing registered.
    if (!connection_.isConnected() ||
        !connection_.registerVirtualObject(QString::fromLatin1(kFactoryPath), factory_.get(),
                                           QDBusConnection::SingleNode))
        return false;
    if (!connection_.registerService(QString::fromLatin1(kServiceName))) {
        connection_.unregisterObject(QString::fromLatin1(kFactoryPath));
        return false;
    }
    started_ = true;
    // Starts the idle timer at once when there are no objects, so a windowless server that no
    // client uses still ends after the idle time.
    OnCountChanged(objects_.Count());
    return true;
}

fw::BusReply AutomationServer::CreateObject(const QString& owner, const std::string& classIdOrProgId)
{
    const ClassInfo* info = FindClass(classIdOrProgId);
    if (!info)
        return fw::BusReply::Failure(fw::CLASS_E_CLASSNOTAVAILABLE, "No class \"" + classIdOrProgId + "\" is served.");
    // The cap is checked before anything is created, so a refused call builds no object.
    if (objects_.IsFull(owner))
        return fw::BusReply::Failure(fw::E_OUTOFMEMORY, objects_.Refusal(owner));
    std::unique_ptr<fw::Unknown> object = fw::ClassRegistry::Instance().Create(info->classId);
    if (!object)
        return fw::BusReply::Failure(fw::CLASS_E_CLASSNOTAVAILABLE,
                                     std::string("The class ") + info->progId + " is not available.");
    std::unique_ptr<fw::BusObject> busObject = info->make(std::move(object));
    if (!busObject)
        return fw::BusReply::Failure(fw::E_NOINTERFACE, std::string("The class ") + info->progId +
                                                            " does not have its interface.");
    const QString path = objects_.Add(owner, QString::fromLatin1(info->kind), std::move(busObject));
    // An empty path means objects_ did not take the object.
    if (path.isEmpty())
        return fw::BusReply::Failure(fw::E_FAIL, "The object could not be put on the bus.");
    return fw::BusReply::Values({QVariant::fromValue(QDBusObjectPath(path))});
}

fw::BusReply AutomationServer::Release(const QString& caller, const QDBusObjectPath& path)
{
    // The caller's own objects are tried first, and any client may release a kept object.
    if (objects_.Release(path.path(), caller) || objects_.Release(path.path(), kKept))
        return {};
    return fw::BusReply::Failure(fw::E_INVALIDARG,
                                 "No object " + path.path().toStdString() + " of this client to release.");
}

void AutomationServer::OnCountChanged(std::size_t count)
{
    // A zero idle time turns the timer off entirely, so count changes then do nothing.
    if (options_.idleTime.count() == 0)
        return;
    if (count == 0)
        idle_.start(options_.idleTime);
    else
        idle_.stop();
}
