// The program in /Automation mode against clients that mean harm or fail: every call either
// succeeds with a sane result or fails with an error naming its cause, nothing is written outside
// the drive, a client can't reach another's objects or fill the server, and clients that leave
// mid-call or stop reading their replies hold up no one.

#include "fw/qt/BusObjects.h"
#include "tests/shell/bus/AutomationFixture.h"
#include "tests/support/RawBusClient.h"

#include <QDBusPendingCall>
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace automationtest {

namespace {

using bustest::N;
using bustest::CountServed;
using bustest::WaitFor;

// Fixture whose SetUp gives every test one PartDoc, owned by the session connection and already
// given kPartData, with the W 12X26 shape saved in the catalog beforehand.
class HostileClients : public AutomationFixture {
protected:
    void SetUp() override
    {
        // PutShape runs before the part is created, so the shape is in the catalog by the time
        // SetPartData names it.
        PutShape();
        part = CreateObject(QStringLiteral("Varnex.PartDoc"));
        // An ASSERT in SetUp ends the test here when CreateObject returns no path, so no test body
        // runs with an empty part.
        ASSERT_FALSE(part.isEmpty());
        ExpectReply(Call(part, kPartDoc, QStringLiteral("SetPartData"), kPartData));
    }

    // The shape the parts use, W 12X26, in the catalog. Read first, so that the object saves over
    // the shape an earlier test put there.
    static void PutShape()
    {
        const QString shape = CreateObject(QStringLiteral("Varnex.ShapeDoc"));
        Call(shape, kShapeDoc, QStringLiteral("GetData"), {QStringLiteral("W"), QStringLiteral("12X26")});
        // The default ShapeCall arguments must be taken, with the reply value 0, before SaveShape
        // can write the shape.
        ExpectReply(Call(shape, kShapeDoc, QStringLiteral("UpdateShapeMembers"), ShapeCall{}.args), {N(0)});
        ExpectReply(Call(shape, kShapeDoc, QStringLiteral("SaveShape")), {N(0)});
        Release(shape);
    }
    // The connection defaults to the session bus, so without one the release is made as the
    // fixture's own connection; passing another connection releases on that client's behalf.
    static void Release(const QString& path, QDBusConnection connection = QDBusConnection::sessionBus())
    {
        ExpectReply(Call(kFactoryPath, kFactory, QStringLiteral("Release"), {QVariant::fromValue(QDBusObjectPath(path))},
                         connection));
    }
    // The object paths below root that the server exports now.
    static std::set<QString> Exported(const QString& root)
    {
        // Introspect on root returns XML whose child nodes list the objects exported one level
        // below it.
        const QString xml = Call(root, QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"))
                                .arguments()
                                .value(0)
                                .toString();
        std::set<QString> paths;
        // Each pass finds the next `<node name="`, searching from one past the last match, until
        // indexOf returns -1.
        for (qsizetype at = xml.indexOf(QStringLiteral("<node name=\"")); at >= 0;
             at = xml.indexOf(QStringLiteral("<node name=\""), at + 1)) {
            // 12 is the length of `<node name="` (`<`, `node`, a blank, `name`, `=`, `"`), so
            // start is the first character of the child's name.
            const qsizetype start = at + 12;
            // The name runs up to the next quote; a child named 7 below root /a is stored as /a/7.
            paths.insert(root + QLatin1Char('/') + xml.mid(start, xml.indexOf(QLatin1Char('"'), start) - start));
        }
        return paths;
    }
    // Every file below the test's home.
    static std::set<fs::path> Files()
    {
        // The recursive listing takes directories as well as files, so comparing two snapshots
        // also catches a folder that a call created.
        std::set<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(home))
            files.insert(entry.path());
        return files;
    }

    // Object path of the PartDoc made in SetUp; only the fixture's session connection may call it.
    QString part;
};

// args comes by value, so the caller's list is unchanged; i must be a valid index. Nesting With
// replaces several slots, as With(With(a, 4, x), 5, y) does.
QVariantList With(QVariantList args, int i, QVariant value)
{
    args[i] = std::move(value);
    return args;
}

// Error name expected whenever the server refuses an argument's value.
const QString kInvalid = QStringLiteral("com.kestrom.Varnex.Error.InvalidArgument");

TEST_F(HostileClients, HostileArgumentsFailNamingTheCauseAndWriteNothing)
{
    // NaN, infinity and 1e308 all break the finiteness rule that each method states in its
    // message; 1e308 is finite as a double, yet it is refused with the same message.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 1 << 20 is 1048576 characters, far past the 255 that vtFileName allows.
    const QString mega(1 << 20, QLatin1Char('A'));
    struct Case {
        const char* what;
        QString method;
        QVariantList args;
        QString errorName;
        QString message;   // the start of the message after "<method>: "
    };
    // Most cases are refused by the method with InvalidArgument. Failed comes from reads of paths
    // that hold no part. The last case is refused by D-Bus itself: an int (i) in slot 4, where the
    // signature has an int16 (n), turns ddddnnddsn into ddddinddsn.
    const Case cases[] = {
        {"mark ..", "SetPartData", With(kPartData, 2, QStringLiteral("..")), kInvalid, "strMark is not a name"},
        {"mark with a path", "SetPartData", With(kPartData, 2, QStringLiteral("..\\..\\x")), kInvalid, "strMark is not"},
        {"absolute job", "SetPartData", With(kPartData, 0, QStringLiteral("C:\\J1")), kInvalid, "strJobid is not"},
        {"Linux path as group", "SetPartData", With(kPartData, 1, QStringLiteral("/etc")), kInvalid, "strGroup is not"},
        {"mark ending in a dot", "SetPartData", With(kPartData, 2, QStringLiteral("B12.")), kInvalid, "strMark is not"},
        {"mark ending in a blank", "SetPartData", With(kPartData, 2, QStringLiteral("B12 ")), kInvalid, "strMark is not"},
        {"blank mark", "SetPartData", With(kPartData, 2, QStringLiteral(" ")), kInvalid, "strMark is not"},
        {"1 MB mark", "SetPartData", With(kPartData, 2, mega), kInvalid, "strMark is not"},
        {"mark not in Windows-1252", "SetPartData", With(kPartData, 2, QStringLiteral("B\u4E00")), kInvalid,
         "strMark holds a character that can't be stored"},
        {"negative quantity", "SetPartData", With(kPartData, 3, N(-5)), kInvalid, "iQuanity must be 0 or more."},
        {"NaN length", "SetPartData", With(kPartData, 4, nan), kInvalid, "dLength must be finite"},
        {"infinite length", "SetPartData", With(kPartData, 4, inf), kInvalid, "dLength must be finite"},
        {"1e308 length", "SetPartData", With(kPartData, 4, 1e308), kInvalid, "dLength must be finite"},
        {"NaN plane", "RefPlane", With(kRefPlane, 0, nan), kInvalid, "StartX, StartU, Rise and Run must be finite"},
        {"plane direction *", "RefPlane", With(kRefPlane, 4, QStringLiteral("*")), kInvalid, "DirX and DirU must"},
        {"empty plane type", "RefPlane", With(kRefPlane, 6, QString()), kInvalid, "PatType must start"},
        {"negative count", "SetWebHole", With(kWebHole, 4, N(-1)), kInvalid, "nNumX and nNumU must be 1 to"},
        {"huge counts", "SetWebHole", With(With(kWebHole, 4, N(32767)), 5, N(32767)), kInvalid, "nNumX and nNumU"},
        {"1e308 position", "SetWebHole", With(kWebHole, 0, 1e308), kInvalid, "dXPos, dUPos, dXinc and dUinc must"},
        {"infinite tool", "SetWebHole", With(kWebHole, 6, -inf), kInvalid, "dToolSz1 and dToolSz2 must be"},
        {"empty file name", "GetSpecification", {QString()}, kInvalid, "vtFileName must hold 1 to 255"},
        {"1 MB file name", "GetSpecification", {mega}, kInvalid, "vtFileName must hold 1 to 255"},
        {"unmapped drive", "GetSpecification", {QStringLiteral("Q:\\J1\\B12.prt")},
         QStringLiteral("com.kestrom.Varnex.Error.Failed"), "No part could be read from Q:\\J1\\B12.prt."},
        {"file name with ..", "GetSpecification", {QStringLiteral("C:\\..\\..\\etc\\passwd")},
         QStringLiteral("com.kestrom.Varnex.Error.Failed"), "No part could be read"},
        {"absolute Linux path", "GetSpecification", {QStringLiteral("/etc/passwd")},
         QStringLiteral("com.kestrom.Varnex.Error.Failed"), "No part could be read"},
        {"wrong argument types", "SetWebHole", With(kWebHole, 4, 2), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
         "takes (ddddnnddsn), not (ddddinddsn)"},
    };
    // Snapshot taken before any refused call, so that any file a refusal writes shows up at the
    // compare below.
    const std::set<fs::path> before = Files();
    for (const Case& c : cases) {
        const QDBusMessage reply = Call(part, kPartDoc, c.method, c.args);
        // Messages are cut to 200 characters so that echoed 1 MB arguments don't flood the test
        // output.
        EXPECT_EQ(reply.errorName(), c.errorName) << c.what << ": " << reply.errorMessage().left(200).toStdString();
        // Only the start of the message is checked: the method name, ": ", then the expected
        // cause.
        EXPECT_TRUE(reply.errorMessage().startsWith(c.method + QStringLiteral(": ") + c.message))
            << c.what << ": " << reply.errorMessage().left(200).toStdString();
    }
    EXPECT_EQ(Files(), before) << "a refused call wrote a file";

    // Shapes: names that would collide with another shape's file, or name none.
    const QString shape = CreateObject(QStringLiteral("Varnex.ShapeDoc"));
    const QVariantList shapeArgs = ShapeCall{}.args;
    // A pair with a null cause is refused by a reply value rather than by a bus error.
    const std::pair<QVariantList, const char*> shapes[] = {
        {With(With(shapeArgs, 0, QStringLiteral("W 1")), 1, QStringLiteral("2X26")),
         "The designation type \"W 1\" is longer than the 2 characters of its field."},
        {With(With(shapeArgs, 0, QString()), 1, QString()), "The designation type is blank."},
        {With(shapeArgs, 1, QStringLiteral("12X26.")), "The size \"12X26.\" ends in a dot or a blank"},
        {With(shapeArgs, 1, QStringLiteral("C:\\x")), "The designation type and size \"W C:\\x\" hold characters"},
        {With(shapeArgs, 2, std::nan("")), nullptr},
    };
    for (const auto& [args, cause] : shapes) {
        const QDBusMessage reply = Call(shape, kShapeDoc, QStringLiteral("UpdateShapeMembers"), args);
        if (cause) {
            EXPECT_EQ(reply.errorName(), kInvalid) << cause;
            EXPECT_TRUE(reply.errorMessage().startsWith(QStringLiteral("UpdateShapeMembers: ") + QString::fromUtf8(cause)))
                << reply.errorMessage().toStdString();
        } else {
            ExpectReply(reply, {N(1)});   // the interface's own refusal of a value
        }
    }
    // None of the shape updates above was taken, so SaveShape must still be refused and write
    // nothing.
    EXPECT_EQ(Call(shape, kShapeDoc, QStringLiteral("SaveShape")).errorName(), kInvalid);
    EXPECT_EQ(Files(), before) << "a refused shape wrote a file";

    // Mults answer with their result: 1 for what they refuse.
    const QString mult = CreateObject(QStringLiteral("Varnex.MultDoc"));
    // Fourteen fields of a valid mult; the variants below each break exactly one of them.
    const QVariantList multData{QStringLiteral("J1"), QStringLiteral("G1"), QStringLiteral("M"), N(1), N(1), 480.0, 0.125,
                                QStringLiteral("W"), QStringLiteral("12X26"), QStringLiteral("A36"),
                                QStringLiteral("PUNCH1"), QString(), QString(), N(0)};
    // A mark ending in a dot, an infinite value in slot 5, a negative count in slot 3 and ".." as
    // the job are each answered with the result 1, not with a bus error.
    for (const QVariantList& args : {With(multData, 2, QStringLiteral("M.")), With(multData, 5, inf),
                                     With(multData, 3, N(-1)), With(multData, 0, QStringLiteral(".."))})
        ExpectReply(Call(mult, kMultDoc, QStringLiteral("MultConvert"), args), {1});
    // 4000000000 goes out as an unsigned 32-bit value, above the int32 maximum of 2147483647;
    // AddPart answers 1.
    ExpectReply(Call(mult, kMultDoc, QStringLiteral("AddPart"),
                     {QStringLiteral("J1"), QStringLiteral("G1"), QStringLiteral("B12"), 4000000000u}),
                {1});
    // A description path that climbs out with .. gets 0 and two empty strings back.
    ExpectReply(Call(mult, kMultDoc, QStringLiteral("GetDescription"), {QStringLiteral("C:\\..\\x.mlt")}),
                {0, QString(), QString()});
    EXPECT_EQ(Files(), before) << "a refused mult call wrote a file";
}

TEST_F(HostileClients, LongTextsAreKeptAndTheFileLoadsAgain)
{
    const QString mega(1 << 20, QLatin1Char('R'));
    // Slots 7 and 10 each take a text of 1 MB; the call must still succeed.
    ExpectReply(Call(part, kPartDoc, QStringLiteral("SetPartData"), With(With(kPartData, 7, mega), 10, mega)));
    ExpectReply(Call(part, kPartDoc, QStringLiteral("SetWebStencil"), {1.0, 1.0, QString(4096, QLatin1Char('S'))}));
    ExpectReply(Call(part, kPartDoc, QStringLiteral("SavePart")));
    const QString reader = CreateObject(QStringLiteral("Varnex.PartDoc"));
    // A second object reads the saved file back from the job, group and mark path, proving that
    // the long texts left it loadable.
    ExpectReply(Call(reader, kPartDoc, QStringLiteral("GetSpecification"), {QStringLiteral("C:\\Kestrom\\Jobs\\J1\\G1\\B12.prt")}),
                {QStringLiteral("W"), QStringLiteral("12X26")});
}

TEST_F(HostileClients, QuantityZeroAndAnUnknownMeasuringSystemAreTakenAndTheClientsPartSaves)
{
    // Mark Q0 names the file; slot 3 gets a quantity of 0, and slot 12 gets a measuring system of
    // 9.
    ExpectReply(Call(part, kPartDoc, QStringLiteral("SetPartData"),
                     With(With(With(kPartData, 2, QStringLiteral("Q0")), 3, N(0)), 12, N(9))));
    ExpectReply(Call(part, kPartDoc, QStringLiteral("SetWebHole"), kWebHole));
    ExpectReply(Call(part, kPartDoc, QStringLiteral("SavePart")));
    const std::string file = ReadAll(DriveC() / "Kestrom" / "Jobs" / "J1" / "G1" / "Q0.prt");
    // The mark, then the quantity and the length (a double and its unit letter); the measuring
    // system after the second remark.
    const std::size_t quantity = file.find("\x02Q0") + 3;
    // The 5 skips the characters of "Rem B", leaving system where the measuring system begins.
    const std::size_t system = file.find("Rem B") + 5;
    // Guards the substr and indexing below against a file shorter than expected.
    ASSERT_LT(system + 4, file.size());
    EXPECT_EQ(file.substr(quantity, 4), std::string(4, '\0'));
    // After 4 bytes of quantity and an 8-byte double for the length, offset 12 holds the unit
    // letter.
    EXPECT_EQ(file[quantity + 4 + 8], 'E');
    // The system 9 that was passed in is expected to be stored as four zero bytes.
    EXPECT_EQ(file.substr(system, 4), std::string(4, '\0'));
}

TEST_F(HostileClients, BlankJobsGoToNoneAsInTheWindows)
{
    // Job "  " and group " " hold only blanks and are filed under NONE.
    ExpectReply(Call(part, kPartDoc, QStringLiteral("SetPartData"), With(With(kPartData, 0, QStringLiteral("  ")), 1, QStringLiteral(" "))));
    ExpectReply(Call(part, kPartDoc, QStringLiteral("SetWebHole"), kWebHole));
    ExpectReply(Call(part, kPartDoc, QStringLiteral("SavePart")));
    EXPECT_TRUE(fs::exists(DriveC() / "Kestrom" / "Jobs" / "NONE" / "NONE" / "B12.prt"));
    // No folder named by the blank itself may be created.
    EXPECT_FALSE(fs::exists(DriveC() / "Kestrom" / "Jobs" / " "));
}

TEST_F(HostileClients, AnotherClientsObjectsAndReleasedOnesAreOutOfReach)
{
    // A second, separately named connection has its own unique bus name, so to the server it is a
    // different client.
    const QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("intruder"));
    struct Case {
        const char* what;
        QString interface;
        QString method;
        QVariantList args;
    };
    const Case cases[] = {
        {"SetPartData", kPartDoc, "SetPartData", kPartData},
        {"SavePart", kPartDoc, "SavePart", {}},
        {"GetSpecification", kPartDoc, "GetSpecification", {QStringLiteral("C:\\x.prt")}},
    };
    // Each method on the owner's part is refused to the other connection with AccessDenied.
    for (const Case& c : cases)
        EXPECT_EQ(Call(part, c.interface, c.method, c.args, other).errorName(), "org.freedesktop.DBus.Error.AccessDenied")
            << c.what;
    // A release by a non-owner fails with InvalidArgument rather than AccessDenied, and the object
    // stays.
    EXPECT_EQ(Call(kFactoryPath, kFactory, QStringLiteral("Release"), {QVariant::fromValue(QDBusObjectPath(part))}, other)
                  .errorName(),
              kInvalid);
    // Still the owner's.
    ExpectReply(Call(part, kPartDoc, QStringLiteral("RefPlane"), kRefPlane));
    QDBusConnection::disconnectFromBus(QStringLiteral("intruder"));

    // After the release the path is no longer exported, so calls to it fail with UnknownObject.
    Release(part);
    EXPECT_EQ(Call(part, kPartDoc, QStringLiteral("SavePart")).errorName(), "org.freedesktop.DBus.Error.UnknownObject");
    // A second release of the same path, and a release of the factory path itself, are both
    // refused as invalid arguments.
    EXPECT_EQ(Call(kFactoryPath, kFactory, QStringLiteral("Release"), {QVariant::fromValue(QDBusObjectPath(part))})
                  .errorName(),
              kInvalid);
    EXPECT_EQ(Call(kFactoryPath, kFactory, QStringLiteral("Release"), {QVariant::fromValue(QDBusObjectPath(kFactoryPath))})
                  .errorName(),
              kInvalid);
}

TEST_F(HostileClients, TheClientsOfAProcessAreBoundInTheirObjectsAndTheirLeavingHoldsUpNoOne)
{
    const std::size_t most = fw::BusObjects::kMaxPerProcess;
    // Counts the objects this process's connections already hold, SetUp's part among them, since
    // the cap covers them all.
    std::size_t held = 0;   // by this process's own connection
    for (const char* kind : {"/PartDoc", "/MultDoc", "/ShapeDoc"})
        held += Exported(kFactoryPath + QLatin1String(kind)).size();
    const QString refusal = "CreateObject: The clients of this process hold " + QString::number(most) +
                            " objects, as many as one process may hold; release some first.";
    QDBusConnection hoarder = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("hoarder"));
    QDBusMessage create =
        QDBusMessage::createMethodCall(kService, kFactoryPath, kFactory, QStringLiteral("CreateObject"));
    create << QStringLiteral("Varnex.PartDoc");
    // Up to most + 2 creates go out, so the cap has to be reached and refused with this error and
    // message; the served count plus held must equal most.
    const std::size_t made = CountServed(hoarder, create, most + 2, "com.kestrom.Varnex.Error.OutOfMemory", refusal);
    EXPECT_EQ(made + held, most) << "the objects of the process's connections count together";
    // Another connection of the same process gets no more.
    const QDBusConnection sibling = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("sibling"));
    // A fresh connection from the same process counts against the same cap and gets the same
    // refusal.
    const QDBusMessage refused = Call(kFactoryPath, kFactory, QStringLiteral("CreateObject"), {QStringLiteral("Varnex.PartDoc")}, sibling);
    EXPECT_EQ(refused.errorMessage(), refusal);
    QDBusConnection::disconnectFromBus(QStringLiteral("sibling"));
    // Another process is still served.
    QProcess other;
    // dbus-send runs as another process with its own count, so its CreateObject must succeed and
    // print an object path.
    other.start(QStringLiteral("dbus-send"), {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                                             QStringLiteral("--dest=") + kService, kFactoryPath,
                                             kFactory + QStringLiteral(".CreateObject"), QStringLiteral("string:Varnex.PartDoc")});
    ASSERT_TRUE(other.waitForFinished(20000)) << "dbus-send did not end";
    EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    EXPECT_TRUE(other.readAllStandardOutput().contains("object path \"/com/kestrom/Varnex/PartDoc/"));

    // The hoarder leaves: its objects go, and the others are answered meanwhile.
    QDBusConnection::disconnectFromBus(QStringLiteral("hoarder"));
    // Drops this handle's reference to the closed connection by replacing it with an invalid one.
    hoarder = QDBusConnection(QString());
    // The owner's call must be answered while the server is still releasing the hoarder's objects.
    ExpectReply(Call(part, kPartDoc, QStringLiteral("RefPlane"), kRefPlane));
    // Polls for up to 120000 ms until the number of exported PartDoc objects falls below 10.
    WaitFor("the release of the objects of the client that left", [&] {
        return Exported(kFactoryPath + QStringLiteral("/PartDoc")).size() < 10;
    }, 120000);
}

TEST_F(HostileClients, AClientLeavingMidCallLeavesNothing)
{
    const QString root = kFactoryPath + QStringLiteral("/PartDoc");
    // Snapshot of the PartDoc objects before the raw clients; once they leave, the exported set
    // must match it again.
    const std::set<QString> before = Exported(root);
    ASSERT_TRUE(before.contains(part)) << "the objects are listed below " << root.toStdString();
    // Each of the 20 raw clients sends CreateObject and closes its socket without waiting for the
    // reply.
    for (int i = 0; i < 20; ++i) {
        bustest::RawBusClient client;
        ASSERT_TRUE(client.Connect()) << "the bus's socket could not be reached";
        const std::string progId = "Varnex.PartDoc";
        ASSERT_TRUE(client.SendCall(kService.toStdString(), kFactoryPath.toStdString(), kFactory.toStdString(),
                                    "CreateObject", &progId));
        client.Close();
    }
    // Passes only once every object created for a client that left has been released again.
    WaitFor("the release of the objects of clients that left mid-call", [&] { return Exported(root) == before; });
    ExpectReply(Call(part, kPartDoc, QStringLiteral("RefPlane"), kRefPlane));
}

TEST_F(HostileClients, AClientThatStopsReadingHoldsUpNoOne)
{
    bustest::RawBusClient deaf;
    ASSERT_TRUE(deaf.Connect()) << "the bus's socket could not be reached";
    const std::string progId = "Varnex.ShapeDoc";
    // 2000 Introspect calls, with a CreateObject at every tenth (i = 0, 10, …, 1990, so 200 of
    // them), none of whose replies is ever read.
    for (int i = 0; i < 2000; ++i) {
        ASSERT_TRUE(deaf.SendCall(kService.toStdString(), kFactoryPath.toStdString(),
                                  "org.freedesktop.DBus.Introspectable", "Introspect"))
            << "call " << i;
        if (i % 10 == 0) {
            ASSERT_TRUE(deaf.SendCall(kService.toStdString(), kFactoryPath.toStdString(), kFactory.toStdString(),
                                      "CreateObject", &progId));
        }
    }
    // It reads nothing; the others are answered all the same.
    for (int i = 0; i < 20; ++i)
        ExpectReply(Call(part, kPartDoc, QStringLiteral("RefPlane"), kRefPlane));
    // The server still creates objects for other clients while the unread replies pile up.
    EXPECT_FALSE(CreateObject(QStringLiteral("Varnex.MultDoc")).isEmpty());
}

} // namespace

} // namespace automationtest
