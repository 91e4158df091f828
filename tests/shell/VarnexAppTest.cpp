/*
 * Tests CVarnexApp over test::FakeServices, which records each service call as a string, while a
 * scripted message service answers and logs every message box. Each test drives the app through
 * its public methods and compares the recorded calls and boxes with an expected sequence. TestTask
 * stands in for an automult job with a real worker thread, so the order of stop, join and free can
 * be seen. FakeLink plays the machine link: it writes its calls into the same list as the
 * services, which keeps the order between the two visible, and it decides which Machine commands
 * are enabled. InterleavingMessages runs a callback while a box is up, to imitate reentrant calls
 * from a nested message loop.
 */
#include "shell/VarnexApp.h"
#include "tests/shell/FakeServices.h"

#include "fw/core/MessageService.h"
#include "fw/core/Profile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <unistd.h>

namespace {

using Calls = std::vector<std::string>;

// A job whose worker either runs until it is asked to stop or ends after a short while; it
// writes to its own data all the while, so freeing it under the worker shows up under ASan.
// It records stop requests and whether it was joined before it was freed, and never joins on
// its own.
class TestTask : public AutoMultTask {
public:
    // untilStopped loops until stop_ is set; endsSoon runs 20 rounds of about a millisecond each;
    // endedAlready runs no rounds, and its constructor waits until the worker has finished.
    enum class Mode { untilStopped, endsSoon, endedAlready };

    TestTask(Mode mode, Calls& events) : events_(events), data_(std::make_unique<std::vector<int>>(64))
    {
        // With -1 the counter, which starts at 0 and only grows, never equals rounds, so only
        // stop_ ends the loop; with 20 the worker ends on its own after about 20 ms.
        const int rounds = mode == Mode::endsSoon ? 20 : mode == Mode::endedAlready ? 0 : -1;
        // Set before the thread starts so IsRunning is true from the moment of construction; if
        // the worker set it instead, the endedAlready wait below could see false before the worker
        // began and return at once.
        running_ = true;
        worker_ = std::thread([this, rounds] {
            for (int i = 0; i != rounds && !stop_.load(); ++i) {
                // The element exists because data_ was built with 64 entries.
                ++(*data_)[0];
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // Cleared only after the loop, so IsRunning stays true for as long as the worker
            // touches data_.
            running_ = false;
        });
        // After this wait IsRunning is already false, yet the thread is still joinable, so the
        // destructor logs "Destroyed(unjoined)" unless someone calls Join first.
        if (mode == Mode::endedAlready)
            while (running_)
                std::this_thread::yield();
    }
    ~TestTask() override
    {
        // The logged word shows whether the app joined the worker before freeing the task; the
        // join that follows is only there because destroying a joinable std::thread calls
        // std::terminate.
        events_.push_back(worker_.joinable() ? "Destroyed(unjoined)" : "Destroyed");
        if (worker_.joinable()) {
            stop_ = true;
            worker_.join();
        }
    }
    bool IsRunning() const override { return running_; }
    // Only logs and sets the flag; the worker checks it once per round, so it may still be running
    // when this returns.
    void RequestStop() override
    {
        events_.push_back("RequestStop");
        stop_ = true;
    }
    void Join() override
    {
        // The check makes a second Join, or a Join after the worker was already joined, harmless.
        if (worker_.joinable())
            worker_.join();
    }

private:
    Calls& events_;
    std::unique_ptr<std::vector<int>> data_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> running_{false};
    std::thread worker_;
};

// Hands the task over as the base type, in the form that SetAutoMultJob takes.
std::unique_ptr<AutoMultTask> Task(TestTask::Mode mode, Calls& events)
{
    return std::make_unique<TestTask>(mode, events);
}

// Answers message boxes from a script and runs what a nested message loop would deliver while
// the box is up.
class InterleavingMessages : public fw::ScriptedMessageService {
public:
    // Consumed by the next box only: std::exchange clears it before the call, so a box shown from
    // inside the callback does not run it again.
    std::function<void()> whileShown;
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override
    {
        if (whileShown)
            std::exchange(whileShown, nullptr)();
        // The answer still comes from the script, after the callback has run.
        return ScriptedMessageService::MessageBox(text, caption, type);
    }
};

// Each call is logged with its argument into the list it is given, which the fixture makes the
// services' own list.
class FakeLink : public MachineLink {
public:
    explicit FakeLink(Calls& calls) : calls_(calls) {}
    void Close() override { calls_.push_back("Link.Close"); }
    void RunPart(const std::string& path) override { calls_.push_back("Link.RunPart(" + path + ")"); }
    void RunMult(const std::string& path) override { calls_.push_back("Link.RunMult(" + path + ")"); }
    void RunMultMultiple(const std::string& list) override { calls_.push_back("Link.RunMultMultiple(" + list + ")"); }
    void OnMachineCommand(MachineCommand command) override
    {
        calls_.push_back("Link.Command(" + std::to_string(int(command)) + ")");
    }
    // The Machine menu's entries are all enabled, except Machine Setup while anything is busy and
    // Machine Tool Bar while the machine side is out of reach.
    bool IsCommandEnabled(MachineCommand command) const override
    {
        // Tool Bar depends only on reachability and Setup only on busy; every other command
        // returns true.
        if (command == MachineCommand::toolBar)
            return !unreachable;
        return command != MachineCommand::setup || !busy;
    }
    bool busy = false;
    bool unreachable = false;

private:
    Calls& calls_;
};

// Boxes shown by the app go to messages, and every service call lands in services.calls.
struct AppFixture : testing::Test {
    fw::ScriptedMessages messages;
    test::FakeServices services;

    std::unique_ptr<CVarnexApp> MakeApp(CVarnexApp::Options options = {})
    {
        return std::make_unique<CVarnexApp>(services.App(), std::move(options));
    }
    MachineLinkLoader LinkLoader()
    {
        // Logs LoadLink and marks the app's link state as loaded before handing back a FakeLink
        // that shares the services' call list.
        return [this](CVarnexApp& app) -> std::unique_ptr<MachineLink> {
            services.Log("LoadLink");
            app.LinkState().loaded = 1;
            return std::make_unique<FakeLink>(services.calls);
        };
    }
};

TEST_F(AppFixture, StartUpOrder)
{
    // frameMade tells the services whether the main frame can be made; mainWindow is expected both
    // for HasMainWindow and for whether the link got loaded.
    struct Case {
        std::vector<std::string> arguments;
        bool frameMade;
        bool result;
        bool mainWindow;
        Calls calls;
    };
    // For example, /Embedding and -automation turn the splash off and stop there, /RegServer
    // registers and stops, /Unregserver unregisters the type library and then starts as usual, and
    // a frame that cannot be made ends the start with false right after CreateMainFrame.
    const Case cases[] = {
        {{}, true, true, true, {"Splash(on)", "RegisterServer", "CreateMainFrame", "ShowMainFrame(3)", "LoadLink"}},
        {{"C:\\Jobs\\B12.prt"}, true, true, true, {"Splash(on)", "RegisterServer", "CreateMainFrame", "ShowMainFrame(3)", "LoadLink"}},
        {{"/Embedding"}, true, true, false, {"Splash(off)"}},
        {{"-automation"}, true, true, false, {"Splash(off)"}},
        {{"/Unregserver"}, true, true, true, {"Splash(on)", "UnregisterTypeLibrary", "CreateMainFrame", "ShowMainFrame(3)", "LoadLink"}},
        {{"/RegServer"}, true, true, false, {"Splash(on)", "RegisterServer"}},
        {{"-Register"}, true, true, false, {"Splash(on)", "RegisterServer"}},
        {{}, false, false, false, {"Splash(on)", "RegisterServer", "CreateMainFrame"}},
    };
    for (const Case& c : cases) {
        services.calls.clear();
        services.mainFrameCanBeMade = c.frameMade;
        auto app = MakeApp({.machineLinkLoader = LinkLoader()});
        EXPECT_EQ(app->InitInstance(CommandLineInfo::Parse(c.arguments)), c.result);
        EXPECT_EQ(app->HasMainWindow(), c.mainWindow);
        // The link is expected to be loaded exactly when there is a main window.
        EXPECT_EQ(app->IsMachineLinkLoaded(), c.mainWindow);
        EXPECT_EQ(services.calls, c.calls) << (c.arguments.empty() ? "" : c.arguments[0]);
    }
}

TEST_F(AppFixture, MainWindowShowsAsTheFrameFoundItInTheProfile)
{
    auto app = MakeApp();
    // The frame's creation stores the show command before the window is shown.
    app->SetMainWindowShowCommand(CVarnexApp::kShowNormal);
    app->InitInstance(CommandLineInfo::Parse({}));
    // Index 3 is the show call, after Splash, RegisterServer and CreateMainFrame.
    EXPECT_EQ(services.calls.at(3), "ShowMainFrame(1)");
}

TEST_F(AppFixture, LinkStateStartsUnloadedAndReady)
{
    auto app = MakeApp();
    const MachineLinkState& s = app->LinkState();
    // The fields are gathered into vectors so all five are compared in one check.
    EXPECT_EQ((std::vector{s.busy, s.secondBusy, s.setupOpen, s.machineReady, s.loaded}), (std::vector{0, 0, 0, 1, 0}));
}

TEST_F(AppFixture, AutomationClassesLiveAsLongAsTheApplication)
{
    // Read outside the inner scope so it can still be checked after the app is gone.
    const std::string clsid = CVarnexApp::DocumentClasses()[1].clsid;
    {
        CVarnexApp::Options options;
        options.automationClasses = CVarnexApp::DocumentClasses();
        // Only class 1 gets a factory here; class 0 keeps the one it came with and is expected to
        // stay unregistered.
        options.automationClasses[1].factory = [] { return std::make_unique<fw::Unknown>(); };
        auto app = MakeApp(std::move(options));
        app->InitInstance(CommandLineInfo::Parse({"/Embedding"}));
        EXPECT_TRUE(fw::ClassRegistry::Instance().IsRegistered(clsid));
        EXPECT_TRUE(fw::ClassRegistry::Instance().IsRegistered("Varnex.ShapeDoc"));
        EXPECT_FALSE(fw::ClassRegistry::Instance().IsRegistered(CVarnexApp::DocumentClasses()[0].clsid));
    }
    // The app was destroyed at the end of the inner scope, which must have unregistered its class.
    EXPECT_FALSE(fw::ClassRegistry::Instance().IsRegistered(clsid));
}

TEST_F(AppFixture, RunCommandsReachTheLinkOnlyWhileItIsLoaded)
{
    auto app = MakeApp({.machineLinkLoader = LinkLoader()});
    // Per the expected list, each DoNavAction logs CloseReports first; without a link nothing
    // follows it.
    app->DoNavAction(0x91, "C:\\J\\B12.prt");   // not loaded yet: nothing
    app->LoadTorvMachine();
    EXPECT_EQ(app->LinkState().loaded, 1);
    app->DoNavAction(0x91, "C:\\J\\B12.prt");
    app->DoNavAction(0xA2, "C:\\J\\M 1.mlt");
    app->DoNavAction(0xE2, "C:\\J\\M 1.mlt|");
    app->UnloadTorvMachine();
    app->DoNavAction(0xA2, "C:\\J\\M 1.mlt");
    EXPECT_EQ(app->LinkState().loaded, 0);
    // Unloading closes the link, so the last action logs only CloseReports and no RunMult.
    EXPECT_EQ(services.calls,
              (Calls{"CloseReports", "LoadLink", "CloseReports", "Link.RunPart(C:\\J\\B12.prt)", "CloseReports",
                     "Link.RunMult(C:\\J\\M 1.mlt)", "CloseReports", "Link.RunMultMultiple(C:\\J\\M 1.mlt|)",
                     "Link.Close", "CloseReports"}));
}

TEST_F(AppFixture, ALinkThatCannotBeMadeLeavesRunsDoingNothing)
{
    // A loader that returns null logs nothing, so a LoadLink entry never appears.
    auto app = MakeApp({.machineLinkLoader = [](CVarnexApp&) { return std::unique_ptr<MachineLink>(); }});
    app->LoadTorvMachine();
    app->DoNavAction(0x91, "C:\\J\\B12.prt");
    app->UnloadTorvMachine();
    EXPECT_FALSE(app->IsMachineLinkLoaded());
    // Unload with no link held calls no Close.
    EXPECT_EQ(services.calls, (Calls{"CloseReports"}));
}

TEST_F(AppFixture, MachineMenuFollowsTheLink)
{
    using C = MachineCommand;
    const std::vector<C> commands = {C::setup, C::manualScreen, C::toolBar, C::showView, C::globalMessage};
    const auto enabled = [&commands](const CVarnexApp& app) {
        std::vector<bool> all;
        for (const C command : commands)
            all.push_back(app.IsMachineCommandEnabled(command));
        return all;
    };
    // Without a link only the entries that need nothing are enabled; with one the link decides.
    EXPECT_EQ(enabled(*MakeApp({.machineLinkLoader = LinkLoader()})), (std::vector{false, false, false, true, true}));
    auto busy = MakeApp({.machineLinkLoader = [this](CVarnexApp&) -> std::unique_ptr<MachineLink> {
        auto link = std::make_unique<FakeLink>(services.calls);
        link->busy = true;
        return link;
    }});
    busy->LoadTorvMachine();
    // The busy link turns off only Setup.
    EXPECT_EQ(enabled(*busy), (std::vector{false, true, true, true, true}));
    // The commands reach the link only while one is held; unloading leaves nothing loaded.
    services.calls.clear();
    auto app = MakeApp({.machineLinkLoader = LinkLoader()});
    // Sent before any link is loaded, so it is expected to log nothing.
    app->OnMachineCommand(C::toolBar);
    app->LoadTorvMachine();
    app->OnMachineCommand(C::toolBar);
    app->UnloadTorvMachine();
    EXPECT_EQ(services.calls, (Calls{"LoadLink", "Link.Command(2)", "Link.Close"}));
    EXPECT_EQ(app->LinkState().loaded, 0);
    EXPECT_EQ(app->LinkState().busy, 1);
}

// The report window that owns the path it passed is destroyed by the dispatcher's first step.
class ReportClosingServices : public test::FakeServices {
public:
    std::unique_ptr<std::string> reportPath;
    // Frees the string whose c_str was handed to DoNavAction, so the dispatcher must have copied
    // the path before calling CloseAll.
    void CloseAll() override
    {
        reportPath.reset();
        FakeServices::CloseAll();
    }
};

TEST(VarnexApp, DispatcherKeepsItsOwnCopyOfThePath)
{
    ReportClosingServices services;
    // Longer than std::string's inline storage, so the text lives on the heap and reading it after
    // reset is a use after free that ASan reports.
    services.reportPath = std::make_unique<std::string>("C:\\Kestrom\\Jobs\\J1\\G1 with a name beyond any small buffer");
    CVarnexApp app(services.App(), {});
    app.DoNavAction(0xB0, services.reportPath->c_str());
    EXPECT_EQ(services.calls,
              (Calls{"CloseReports", "OpenReport(files,C:\\Kestrom\\Jobs\\J1\\G1 with a name beyond any small buffer)"}));
}

class ThrowingServices : public test::FakeServices {
public:
    // Any open throws, to check that DoNavAction catches it and reports it instead of letting it
    // escape.
    void OpenFile(const std::string&) override { throw std::runtime_error("disk gone"); }
};

TEST(VarnexApp, DispatcherFailuresAreShownAsUnexpectedErrors)
{
    fw::ScriptedMessages messages;
    messages->Answer(fw::IDOK);
    ThrowingServices services;
    CVarnexApp app(services.App(), {});
    app.DoNavAction(0x21, "C:\\J\\B12.prt");
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown()[0].text, "Unexpected error CVarnexApp::DoNavAction");
    EXPECT_EQ(messages->Shown()[0].caption, "ERROR");
    EXPECT_EQ(messages->Shown()[0].type, fw::MB_OK);
}

const char* const kAutomultQuestion =
    "Warning:  Automult in progress!  Would you like to finish the Automulting first?";

TEST_F(AppFixture, ExitCheckByJobStateAndAnswer)
{
    using Mode = TestTask::Mode;
    struct Case {
        std::optional<Mode> job;
        std::optional<int> answer;   // none: no question expected
        bool result;
        bool jobKept;
        Calls events;
    };
    // Without a job, or with one that has already ended, no question is asked; Cancel keeps the
    // job and refuses to exit; Yes waits for the job to end by itself, with no RequestStop; No
    // stops it first. "Destroyed" rather than "Destroyed(unjoined)" shows the app joined before
    // freeing.
    const Case cases[] = {
        {std::nullopt, std::nullopt, true, false, {}},
        {Mode::endedAlready, std::nullopt, true, true, {}},
        {Mode::untilStopped, fw::IDCANCEL, false, true, {}},
        {Mode::endsSoon, fw::IDYES, true, false, {"Destroyed"}},
        {Mode::untilStopped, fw::IDNO, true, false, {"RequestStop", "Destroyed"}},
    };
    for (const Case& c : cases) {
        fw::ScriptedMessages box;
        if (c.answer)
            box->Answer(*c.answer);
        services.calls.clear();
        Calls events;
        {
            auto app = MakeApp();
            if (c.job)
                app->SetAutoMultJob(Task(*c.job, events));
            EXPECT_EQ(app->SaveAllModified(), c.result);
            EXPECT_EQ(app->HasAutoMultJob(), c.jobKept);
            EXPECT_EQ(events, c.events);
            // The services save only when the exit goes ahead.
            EXPECT_EQ(services.calls, c.result ? Calls{"SaveAllModified"} : Calls{});
            ASSERT_EQ(box->Shown().size(), c.answer ? 1u : 0u);
            if (c.answer) {
                EXPECT_EQ(box->Shown()[0].text, kAutomultQuestion);
                EXPECT_EQ(fw::MessageButtons(box->Shown()[0].type), (std::vector{fw::IDYES, fw::IDNO, fw::IDCANCEL}));
            }
        }
    }
}

TEST_F(AppFixture, CancelledSaveQuestionKeepsTheProgramRunning)
{
    // The services report a declined save, and the app passes that refusal on.
    services.saveAllResult = false;
    auto app = MakeApp();
    EXPECT_FALSE(app->SaveAllModified());
}

TEST_F(AppFixture, AJobLeftRunningIsStoppedAndJoinedBeforeItIsFreed)
{
    Calls events;
    {
        auto app = MakeApp();
        // The app is destroyed with the job still running; the expected events show it was stopped
        // and joined first.
        app->SetAutoMultJob(Task(TestTask::Mode::untilStopped, events));
    }
    EXPECT_EQ(events, (Calls{"RequestStop", "Destroyed"}));
}

TEST_F(AppFixture, ANewJobReplacesTheOldOnlyAfterItsWorkerEnded)
{
    Calls events;
    auto app = MakeApp();
    app->SetAutoMultJob(Task(TestTask::Mode::untilStopped, events));
    EXPECT_FALSE(app->CanStartAutoMult());
    // The old job is stopped, joined and freed before the new one is kept.
    app->SetAutoMultJob(Task(TestTask::Mode::untilStopped, events));
    EXPECT_EQ(events, (Calls{"RequestStop", "Destroyed"}));
    EXPECT_TRUE(app->HasAutoMultJob());
    // Freeing a running job also requests its stop first.
    app->FreeAutoMultJob();
    EXPECT_TRUE(app->CanStartAutoMult());
    EXPECT_EQ(events, (Calls{"RequestStop", "Destroyed", "RequestStop", "Destroyed"}));
}

TEST_F(AppFixture, StopCommandStopsWaitsAndFrees)
{
    Calls events;
    auto app = MakeApp();
    // With no job this is expected to do nothing, not to fail.
    app->StopAutoMult();   // no job: nothing
    app->SetAutoMultJob(Task(TestTask::Mode::untilStopped, events));
    app->StopAutoMult();
    EXPECT_FALSE(app->HasAutoMultJob());
    EXPECT_EQ(events, (Calls{"RequestStop", "Destroyed"}));
}

TEST(VarnexApp, FreeOrReplaceDuringTheExitQuestionWaitsUntilItIsAnswered)
{
    auto box = std::make_unique<InterleavingMessages>();
    InterleavingMessages& messages = *box;
    auto previous = fw::SetMessageService(std::move(box));
    test::FakeServices services;
    Calls events;
    {
        CVarnexApp app(services.App(), {});
        app.SetAutoMultJob(Task(TestTask::Mode::untilStopped, events));

        // The job's status window frees it while the question is up: the job stays until the
        // user has answered; after Cancel it is freed.
        messages.Answer(fw::IDCANCEL);
        // A free asked for while the box is up is held back: the job and its events stay untouched
        // until the answer.
        messages.whileShown = [&] {
            app.FreeAutoMultJob();
            EXPECT_TRUE(app.HasAutoMultJob());
            EXPECT_TRUE(events.empty());
        };
        EXPECT_FALSE(app.SaveAllModified());
        EXPECT_FALSE(app.HasAutoMultJob());
        EXPECT_EQ(events, (Calls{"RequestStop", "Destroyed"}));

        // A new job handed over while the question is up is registered once the old one ended.
        events.clear();
        app.SetAutoMultJob(Task(TestTask::Mode::untilStopped, events));
        messages.Answer(fw::IDNO);
        // The old job is stopped after No, and only then does the replacement take its place; the
        // replacement is not freed inside the scope, so it adds no event before the check.
        messages.whileShown = [&] { app.SetAutoMultJob(Task(TestTask::Mode::endedAlready, events)); };
        EXPECT_TRUE(app.SaveAllModified());
        EXPECT_TRUE(app.HasAutoMultJob());
        EXPECT_EQ(events, (Calls{"RequestStop", "Destroyed"}));
    }
    // Restores the service that was installed before, so later tests keep their own.
    fw::SetMessageService(std::move(previous));
}

TEST_F(AppFixture, HelpOpensTheShippedHelpFileOrSaysWhereItLooked)
{
    // The process id keeps the folder apart from other runs.
    const auto root = std::filesystem::temp_directory_path() / ("varnex-help-" + std::to_string(::getpid()));
    const auto folder = root / "bin";
    std::filesystem::create_directories(folder);
    auto app = MakeApp({.programFolder = folder});

    messages->Answer(fw::IDOK);
    app->OnHelp();
    ASSERT_EQ(messages->Shown().size(), 1u);
    // Two places are searched: the program folder itself, then share/varnex/help under that
    // folder's parent.
    EXPECT_EQ(messages->Shown()[0].text, "The help file Varnex.html is missing: it is neither " +
                                             (folder / "Varnex.html").string() + " nor " +
                                             (root / "share/varnex/help/Varnex.html").string() + ".");
    // A missing file opens nothing.
    EXPECT_TRUE(services.calls.empty());

    std::ofstream(folder / "Varnex.html") << "help";
    app->OnHelp();
    EXPECT_EQ(services.calls, (Calls{"OpenHelpFile(" + (folder / "Varnex.html").string() + ")"}));
    std::filesystem::remove_all(root);
}

TEST_F(AppFixture, MachineHelpNeedsTheLinkAndTheInstallPath)
{
    fw::MemoryProfile machine;
    auto app = MakeApp({.machineProfile = &machine, .machineLinkLoader = LinkLoader()});
    // Machine help needs an install path and a loaded link; each one alone is not enough.
    EXPECT_FALSE(app->CanShowTorvMachineHelp());
    machine.WriteProfileString("TorvMachine Application", "InstallPath", "/opt/torv");
    EXPECT_FALSE(app->CanShowTorvMachineHelp());
    app->LoadTorvMachine();
    EXPECT_TRUE(app->CanShowTorvMachineHelp());
    // A link that refuses Machine Tool Bar leaves it disabled.
    auto unreachable = MakeApp({.machineProfile = &machine,
                                .machineLinkLoader = [this](CVarnexApp&) -> std::unique_ptr<MachineLink> {
                                    auto link = std::make_unique<FakeLink>(services.calls);
                                    link->unreachable = true;
                                    return link;
                                }});
    unreachable->LoadTorvMachine();
    // Tool Bar reports unreachable here, so help stays off even with a link and a path.
    EXPECT_FALSE(unreachable->CanShowTorvMachineHelp());
    app->OnTorvMachineHelp();
    EXPECT_EQ(services.calls.back(), "OpenHelpFile(/opt/torv/TorvMachineHelp.chm)");

    machine.WriteProfileString("TorvMachine Application", "InstallPath", std::string(300, 'x'));
    // A longer stored path is cut to 260 characters.
    EXPECT_EQ(app->GetTorvMachineInstallPath(), std::string(260, 'x'));
}

TEST_F(AppFixture, ConvertLegacyFilesReadsByFolderNameAndNamesWhatItSkipped)
{
    // Only the two uppercase folder names under Legacy, and SHAPE on D:, pass; the file name's
    // case does not matter, but a lowercase part folder and a file with no such folder are
    // refused.
    services.legacyFiles = {"C:\\Legacy\\PART\\PART.REC", "C:\\Legacy\\MULT\\MULT.REC", "D:\\SHAPE\\SHAPE.rec",
                            "C:\\Legacy\\part\\PART.REC", "C:\\PART.REC"};
    messages->Answer(fw::IDOK);
    auto app = MakeApp();
    // No path is passed: the files come from ChooseLegacyFiles.
    app->DoNavAction(0x70, nullptr);
    EXPECT_EQ(services.calls, (Calls{"CloseReports", "ChooseLegacyFiles", "ReadParts(C:\\Legacy\\PART\\PART.REC)",
                                     "ReadMults(C:\\Legacy\\MULT\\MULT.REC)", "ReadShapes(D:\\SHAPE\\SHAPE.rec)"}));
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown()[0].text,
              "These files were not converted, as only record files in folders named PART, MULT or SHAPE can be "
              "read:\nC:\\Legacy\\part\\PART.REC\nC:\\PART.REC");
}

TEST(CommandLineInfo, Flags)
{
    // An unknown switch such as /x changes nothing.
    const CommandLineInfo plain = CommandLineInfo::Parse({"B12.prt", "/x"});
    EXPECT_FALSE(plain.Windowless());
    EXPECT_TRUE(plain.showSplash);
    EXPECT_FALSE(plain.unregister);
    EXPECT_FALSE(plain.regserver);
    EXPECT_TRUE(CommandLineInfo::Parse({"/regserver"}).regserver);
    // Case does not matter, and registering alone does not make the run windowless.
    EXPECT_FALSE(CommandLineInfo::Parse({"/Regserver"}).Windowless());
    EXPECT_TRUE(CommandLineInfo::Parse({"/EMBEDDING"}).embedding);
    EXPECT_TRUE(CommandLineInfo::Parse({"-Automation"}).Windowless());
    EXPECT_FALSE(CommandLineInfo::Parse({"/Automation"}).showSplash);
    EXPECT_TRUE(CommandLineInfo::Parse({"/unregserver"}).unregister);
    EXPECT_TRUE(CommandLineInfo::Parse({"/Unregister"}).unregister);
    // Without a leading slash or dash the word is read as no switch.
    EXPECT_FALSE(CommandLineInfo::Parse({"Embedding"}).embedding);
}

} // namespace
