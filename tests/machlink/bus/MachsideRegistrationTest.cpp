// machside --register without a display, from a folder whose name holds a quote, a blank and a
// non-ASCII letter, with a log file name holding a backslash: the test's private bus starts the
// simulator from the written file with exactly the arguments given (a relative log file made
// absolute). What the file cannot carry is refused with the reason, and nothing is written.

#include "machlink/ui/TorvBus.h"

#include "tests/support/BusWait.h"

#include <QDBusConnection>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class MachsideRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::temp_directory_path() / ("varnex-machside-" + std::to_string(::getpid()));
        folder_ = root_ / "q'x é b";
        program_ = folder_ / "machside";
        fs::remove_all(root_);
        fs::create_directories(folder_);
        fs::copy_file(VARNEX_MACHSIDE, program_);
        fs::remove(ServiceFile());
    }
    void TearDown() override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        const uint pid = bustest::CallBus(bus, QStringLiteral("GetConnectionUnixProcessID"), {torv::bus::kService})
                             .arguments()
                             .value(0)
                             .toUInt();
        if (pid != 0) {
            ::kill(pid_t(pid), SIGTERM);
            bustest::WaitForName(bus, torv::bus::kService, false);
        }
        fs::remove(ServiceFile());
        fs::remove_all(root_);
    }

    static fs::path ServiceFile()
    {
        return fs::path(qEnvironmentVariable("XDG_DATA_HOME").toStdString()) / "dbus-1" / "services" /
               "com.kestrom.TorvMachine.service";
    }

    // The copied machside (or that program) with the arguments, without any display, in the
    // program's folder, to its end.
    Outcome RunMachside(const QStringList& arguments, const fs::path& program = {}) const
    {
        const fs::path& run = program.empty() ? program_ : program;
        QProcess machside;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        machside.setProcessEnvironment(environment);
        machside.setWorkingDirectory(QFile::decodeName(run.parent_path().c_str()));
        machside.start(QFile::decodeName(run.c_str()), arguments);
        EXPECT_TRUE(machside.waitForFinished(20000)) << "machside " << arguments.join(QLatin1Char(' ')).toStdString();
        return {machside.exitStatus() == QProcess::NormalExit ? machside.exitCode() : -1,
                machside.readAllStandardOutput().toStdString(), machside.readAllStandardError().toStdString()};
    }

    // The command line of the process that holds the simulator's name.
    static std::vector<std::string> OwnersCommandLine()
    {
        const uint pid = bustest::CallBus(QDBusConnection::sessionBus(), QStringLiteral("GetConnectionUnixProcessID"),
                                          {torv::bus::kService})
                             .arguments()
                             .value(0)
                             .toUInt();
        std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        std::vector<std::string> words;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find('\0', start);
            words.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return words;
    }

    fs::path root_;
    fs::path folder_;
    fs::path program_;
};

TEST_F(MachsideRegistrationTest, TheBusStartsTheSimulatorWithTheArgumentsAsGiven)
{
    const std::string log = (folder_ / "log a\\b é.log").string();
    const Outcome registration = RunMachside({QStringLiteral("--register"), QStringLiteral("--log"), QString::fromStdString(log),
                                          QStringLiteral("--run-status"), QStringLiteral("busy")});
    ASSERT_EQ(registration.exitCode, 0) << registration.err;
    EXPECT_EQ(registration.out, "machside: wrote " + ServiceFile().string() + "\n");

    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_EQ(bustest::CallBus(bus, QStringLiteral("ReloadConfig")).type(), QDBusMessage::ReplyMessage);
    const QDBusMessage started = bustest::CallBus(bus, QStringLiteral("StartServiceByName"), {torv::bus::kService, 0u});
    ASSERT_EQ(started.type(), QDBusMessage::ReplyMessage) << started.errorMessage().toStdString();
    EXPECT_EQ(OwnersCommandLine(), (std::vector<std::string>{program_.string(), "--log", log, "--run-status", "busy"}));
    EXPECT_TRUE(bustest::WaitFor("the simulator's log " + log, [&] { return fs::exists(log); }));

    const Outcome unregistration = RunMachside({QStringLiteral("--unregister")});
    EXPECT_EQ(unregistration.exitCode, 0) << unregistration.err;
    EXPECT_EQ(unregistration.out, "machside: removed " + ServiceFile().string() + "\n");
    EXPECT_FALSE(fs::exists(ServiceFile()));
}

// A log file named relative to the folder registered from is that folder's file, wherever the
// bus starts the simulator.
TEST_F(MachsideRegistrationTest, ARelativeLogFileIsTheOneOfTheFolderRegisteredFrom)
{
    const Outcome registration = RunMachside({QStringLiteral("--register"), QStringLiteral("--log=rel b.log")});
    ASSERT_EQ(registration.exitCode, 0) << registration.err;
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_EQ(bustest::CallBus(bus, QStringLiteral("ReloadConfig")).type(), QDBusMessage::ReplyMessage);
    const QDBusMessage started = bustest::CallBus(bus, QStringLiteral("StartServiceByName"), {torv::bus::kService, 0u});
    ASSERT_EQ(started.type(), QDBusMessage::ReplyMessage) << started.errorMessage().toStdString();
    const std::string log = (folder_ / "rel b.log").string();
    EXPECT_EQ(OwnersCommandLine(), (std::vector<std::string>{program_.string(), "--log=" + log}));
    EXPECT_TRUE(bustest::WaitFor("the simulator's log " + log, [&] { return fs::exists(log); }));
}

// What the file cannot carry, in an argument or in the program's own path, is refused with the
// reason, and nothing is written.
TEST_F(MachsideRegistrationTest, WhatTheFileCannotCarryIsRefusedAndNothingWritten)
{
    // The program lies in a folder whose name is not UTF-8 and is started through a link to it.
    const fs::path latin1 = root_ / "caf\xE9";
    fs::create_directories(latin1);
    fs::copy_file(VARNEX_MACHSIDE, latin1 / "machside");
    fs::create_directory_symlink(latin1, root_ / "link");
    const struct {
        QStringList arguments;
        fs::path program;
        std::string reason;
    } cases[] = {
        {{QStringLiteral("--log"), QStringLiteral("/a\nb.log")}, {},
         R"(the argument "/a\x0Ab.log" holds a line break, which the service file does not carry)"},
        {{}, root_ / "link" / "machside",
         "the program's path \"" + fs::canonical(root_).string() + R"(/caf\xE9/machside" is not UTF-8 text, which the bus )"
         "requires of the whole file"},
    };
    for (const auto& c : cases) {
        const Outcome registration = RunMachside(QStringList{QStringLiteral("--register")} + c.arguments, c.program);
        EXPECT_EQ(registration.exitCode, 1) << c.reason;
        EXPECT_EQ(registration.out, "");
        EXPECT_EQ(registration.err, "machside: cannot write " + ServiceFile().string() + ": " + c.reason + "\n");
        EXPECT_FALSE(fs::exists(ServiceFile()));
    }
}

} // namespace
