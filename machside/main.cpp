// machside: a simulated machine side for Varnex on the session bus. It registers the machine
// side's service, takes every call the program makes, logs each with its arguments in order
// (in its window, on standard output and, with --log, in a file) and answers as told.
// --register writes the bus's service file that starts it (with the other options given) when
// the program needs a machine side; --unregister removes it.

#include "machside/MachineSideService.h"
#include "machside/MachineSideWindow.h"

#include "fw/core/BusServiceFile.h"
#include "fw/core/FileException.h"
#include "fw/core/LinkChain.h"
#include "fw/qt/QtText.h"
#include "machlink/ui/TorvBus.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDBusConnection>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// How often the simulator looks whether its bus is still there.
constexpr int kBusWatchMs = 500;

struct Options {
    torv::MachineSideSettings settings;
    int runDelayMs = 0;
    int finishAfterMs = -1;
    QString logFile;
};

std::optional<std::int32_t> RunStatus(const QString& text)
{
    if (text == QLatin1String("ready"))
        return torv::kRunStaysReady;
    if (text == QLatin1String("busy"))
        return 0;
    if (text == QLatin1String("no-ac-power"))
        return torv::kNoAcPower;
    if (text == QLatin1String("no-hydraulics"))
        return torv::kNoHydraulics;
    bool ok = false;
    const int value = text.toInt(&ok, 0);
    return ok ? std::optional<std::int32_t>(value) : std::nullopt;
}

// The options, or a message of what is wrong with them.
std::optional<Options> Parse(QCommandLineParser& parser, const QStringList& arguments, QString& error)
{
    const QCommandLineOption load(QStringLiteral("load-status"), QStringLiteral("Status of Load (0 loaded)."), QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption finalize(QStringLiteral("finalize-status"), QStringLiteral("Status of FinalizeLoad (0 finalised)."), QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption run(QStringLiteral("run-status"), QStringLiteral("Answer of a run: ready, busy, no-ac-power, no-hydraulics or a number."), QStringLiteral("status"), QStringLiteral("ready"));
    const QCommandLineOption delay(QStringLiteral("run-delay"), QStringLiteral("Milliseconds a run takes before it answers."), QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption finish(QStringLiteral("finish-after"), QStringLiteral("After a busy run, Run Finished follows after this many milliseconds."), QStringLiteral("ms"));
    const QCommandLineOption during(QStringLiteral("finish-during-run"), QStringLiteral("A busy run calls Run Finished before it answers."));
    const QCommandLineOption noMachine(QStringLiteral("no-machine"), QStringLiteral("Offer no machine interface."));
    const QCommandLineOption noControl(QStringLiteral("no-control"), QStringLiteral("Give no control object."));
    const QCommandLineOption noWeld(QStringLiteral("no-weld-station"), QStringLiteral("The machine has no weld station."));
    const QCommandLineOption markStencil(QStringLiteral("mark-stencil"), QStringLiteral("Stencil the part's mark: width,along,across in 1/10000 inch."), QStringLiteral("w,x,u"));
    const QCommandLineOption charWidth(QStringLiteral("stencil-width"), QStringLiteral("Stencil character width in 1/10000 inch."), QStringLiteral("n"), QStringLiteral("6250"));
    const QCommandLineOption faceMode(QStringLiteral("face-mode"), QStringLiteral("Face geometry mode (2 or 3 turn flange planes)."), QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption faceWidth(QStringLiteral("face-width"), QStringLiteral("Face width across, inches."), QStringLiteral("inches"), QStringLiteral("0"));
    const QCommandLineOption log(QStringLiteral("log"), QStringLiteral("Also write the call log to this file."), QStringLiteral("file"));
    const QCommandLineOption registration(QStringLiteral("register"), QStringLiteral("Install the service file through which the bus starts the simulator (with the other options given), then end."));
    const QCommandLineOption unregistration(QStringLiteral("unregister"), QStringLiteral("Remove that service file, then end."));
    parser.addOptions({load, finalize, run, delay, finish, during, noMachine, noControl, noWeld, markStencil, charWidth,
                       faceMode, faceWidth, log, registration, unregistration});
    parser.addHelpOption();
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return std::nullopt;
    }
    Options o;
    torv::MachineSideSettings& s = o.settings;
    const std::optional<std::int32_t> status = RunStatus(parser.value(run));
    bool ok[7] = {true, true, true, true, true, true, true};
    s.loadStatus = parser.value(load).toInt(&ok[0], 0);
    s.finalizeStatus = parser.value(finalize).toInt(&ok[1], 0);
    o.runDelayMs = parser.value(delay).toInt(&ok[2]);
    if (parser.isSet(finish))
        o.finishAfterMs = parser.value(finish).toInt(&ok[3]);
    s.stencilCharacterWidth = parser.value(charWidth).toInt(&ok[4]);
    s.faceMode = parser.value(faceMode).toInt(&ok[5]);
    s.faceWidth = parser.value(faceWidth).toDouble(&ok[6]);
    if (!status || std::find(std::begin(ok), std::end(ok), false) != std::end(ok)) {
        error = QStringLiteral("A number is expected; see --help.");
        return std::nullopt;
    }
    s.runStatus = *status;
    s.finishDuringRun = parser.isSet(during);
    s.hasMachine = !parser.isSet(noMachine);
    s.hasControl = !parser.isSet(noControl);
    s.weldStation = parser.isSet(noWeld) ? 0 : 1;
    if (parser.isSet(markStencil)) {
        const QStringList parts = parser.value(markStencil).split(QLatin1Char(','));
        if (parts.size() != 3) {
            error = QStringLiteral("--mark-stencil takes width,along,across.");
            return std::nullopt;
        }
        s.stencilsMark = 1;
        s.markStencil = {parts[0].toInt(), parts[1].toInt(), parts[2].toInt()};
    }
    o.logFile = parser.value(log);
    return o;
}

// The options of the application's command line; ends the program with the help it asks for, or
// gives nothing after telling what is wrong.
std::optional<Options> ParseCommandLine(QCommandLineParser& parser)
{
    QCoreApplication::setApplicationName(QStringLiteral("machside"));
    parser.setApplicationDescription(QStringLiteral("A simulated TorvMachine on the session bus."));
    QString error;
    std::optional<Options> options = Parse(parser, QCoreApplication::arguments(), error);
    if (!options)
        std::fprintf(stderr, "machside: %s\n", qPrintable(error));
    else if (parser.isSet(QStringLiteral("help")))
        parser.showHelp();
    return options;
}

bool Registers(const QCommandLineParser& parser)
{
    return parser.isSet(QStringLiteral("register")) || parser.isSet(QStringLiteral("unregister"));
}

// Whether the command line asks for what needs no display: the help, a registration, or only
// the message of what is wrong with it.
bool Windowless(const std::vector<std::string>& arguments)
{
    QStringList list{QStringLiteral("machside")};
    for (const std::string& argument : arguments)
        list.push_back(QString::fromStdString(argument));
    QCommandLineParser parser;
    QString error;
    if (!Parse(parser, list, error))
        return true;
    return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")) || Registers(parser);
}

// The log file's name made absolute against the current folder: the bus starts the simulator in
// a folder of its own.
std::string AbsoluteLog(const std::string& name)
{
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    return name.empty() || name.front() == '/' || error ? name : (here / name).string();
}

// The simulator's service file, starting it with the arguments but the registration's own, a
// log file named from where it was registered; a file another program wrote under the name is
// left alone.
fw::BusServiceFile ServiceFile(const std::vector<std::string>& arguments)
{
    static const std::string kLogEquals = "--log=";
    std::vector<std::string> options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--register" || argument == "--unregister")
            continue;
        options.push_back(argument);
        if (argument == "--log" && i + 1 < arguments.size())
            options.push_back(AbsoluteLog(arguments[++i]));
        else if (argument.starts_with(kLogEquals))
            options.back() = kLogEquals + AbsoluteLog(argument.substr(kLogEquals.size()));
    }
    return fw::BusServiceFile(fw::BusServiceFile::UserServicesFolder(), fw::BusServiceFile::RunningProgram(),
                              {fw::FromQString(torv::bus::kService),
                               "# Written by machside --register; removed by machside --unregister.", options});
}

// --register or --unregister with the command line's arguments: the exit status.
int Registration(const QCommandLineParser& parser, const std::vector<std::string>& arguments)
{
    const fw::BusServiceFile file = ServiceFile(arguments);
    const bool registering = parser.isSet(QStringLiteral("register"));
    if (const std::optional<std::string> failure = registering ? file.Write() : file.Remove()) {
        std::fprintf(stderr, "machside: %s\n", failure->c_str());
        return 1;
    }
    std::printf("machside: %s %s\n", registering ? "wrote" : "removed", file.FilePath().c_str());
    return 0;
}

// Opens the log file empty, following links as a save does: a link of another user's is refused
// (and named), on the way to the file too, and the file is opened in the folder the walk reached.
bool OpenLog(QFile& log, const QString& name)
{
    const std::filesystem::path native(QFile::encodeName(name).toStdString());
    try {
        const fw::WritePlace place = fw::WalkToWrite(native, native.string());
        const int fd = ::openat(place.folder->get(), place.name.c_str(),
                                O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 && log.open(fd, QIODevice::WriteOnly | QIODevice::Text, QFileDevice::AutoCloseHandle))
            return true;
        if (fd >= 0)
            ::close(fd);
    } catch (const fw::FileException& e) {
        std::fprintf(stderr, "machside: %s\n", e.what());
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    // The arguments as given: the service file passes them on byte for byte.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Only the simulator's window needs a display: the rest is done before the window system is
    // opened.
    if (Windowless(arguments)) {
        QCoreApplication application(argc, argv);
        QCommandLineParser parser;
        return ParseCommandLine(parser) && Registers(parser) ? Registration(parser, arguments) : 2;
    }
    QApplication application(argc, argv);
    QCommandLineParser parser;
    const std::optional<Options> options = ParseCommandLine(parser);
    if (!options)
        return 2;

    QFile logFile;
    if (!options->logFile.isEmpty() && !OpenLog(logFile, options->logFile)) {
        std::fprintf(stderr, "machside: cannot write %s\n", qPrintable(options->logFile));
        return 2;
    }

    torv::SimulatedMachine machine(options->settings);
    machine.KeepLog(false);   // the window, standard output and the log file have the lines
    MachineSideWindow window(machine);
    machine.SetLogObserver([&](const std::string& line) {
        window.AddLogLine(line);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        if (logFile.isOpen()) {
            logFile.write(line.c_str());
            logFile.write("\n");
            logFile.flush();
        }
    });

    MachineSideService service(machine, QDBusConnection::sessionBus());
    service.SetRunDelay(options->runDelayMs);
    service.SetFinishAfter(options->finishAfterMs);
    service.SetRunObserver([&] { window.ShowJobs(); });
    if (!service.Register()) {
        std::fprintf(stderr, "machside: cannot register on the session bus (is another simulator running?)\n");
        return 1;
    }
    // The simulator ends with its bus: no client can reach it any more.
    QTimer busWatch;
    QObject::connect(&busWatch, &QTimer::timeout, &application, [] {
        if (!QDBusConnection::sessionBus().isConnected()) {
            std::fprintf(stderr, "machside: the session bus has gone\n");
            QCoreApplication::exit(1);
        }
    });
    busWatch.start(kBusWatchMs);
    std::printf("machside: ready\n");
    std::fflush(stdout);
    window.show();
    return QApplication::exec();
}
