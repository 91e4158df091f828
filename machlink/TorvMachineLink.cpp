/*
 * Connects the program to the machine-side application. Load asks the factory for the application,
 * hands the callback proxy to its machine and control objects, and records the outcome in the
 * shared MachineLinkState. NotLoaded and OnMachineSideGone record why the application is absent
 * and whether it could be started. Every run and menu command goes through Guard and then Reach,
 * so a command issued while nothing is held first tries a load. Run is the common frame for part
 * and mult runs: it gets a fresh control object and job, lets a fill callback send the data
 * through JobTransfer, runs the job and turns its status into link state and status-bar text.
 * Load, NotLoaded, OnMachineSideGone and ApplyRunStatus pass the changed state to
 * CVarnexProxy::Refresh.
 */
#include "machlink/TorvMachineLink.h"

#include "machmult/MultDoc.h"
#include "model/JobPaths.h"
#include "partprog/PartDoc.h"
#include "shell/FileNameList.h"

#include "fw/core/CommandGuard.h"
#include "fw/core/MessageService.h"
#include "fw/core/WinPath.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Shown by Load before the factory is asked; the wait cursor stays up until Load returns.
constexpr const char* kLoading = "Please Wait, Loading TorvMachine...";
// Why the machine side can't be had; the status bar says it with what is not available.
constexpr const char* kNotRunning = "TorvMachine is not running";
constexpr const char* kCannotStart = "TorvMachine could not be started";
constexpr const char* kNoMachineInterface = "TorvMachine offers no machine interface";
constexpr const char* kNotAvailable = "; the Run commands are not available.";
constexpr const char* kRunTriesAgain = "; Run tries again.";
constexpr const char* kNoControl = "TorvMachine offers no control object; the Run commands do nothing.";
constexpr const char* kGone = "TorvMachine has stopped; the Run commands are not available until it is ready again.";
constexpr const char* kGoneStartable = "TorvMachine has stopped; Run starts it again.";
constexpr const char* kGoingToSetup = "Please Wait, Going to MachineSetup...";
constexpr const char* kSetupIsUp = "MachineSetup is up";
constexpr const char* kLoadFailed = "Load TorvMachine Failed";
constexpr const char* kFinalizeFailed = "FinalizeLoad TorvMachine Failed";
// Caption of the message box that reports a failed Load or FinalizeLoad; the box's text is the
// status built by WithStatus.
constexpr const char* kLoadCaption = "Error! ";
// A failure text with the status the machine side answered: "Load TorvMachine Failed (status 3)".
std::string WithStatus(const char* text, std::int32_t status)
{
    return std::string(text) + " (status " + std::to_string(status) + ")";
}

// The Machine menu's entries as the status bar names them, and what it says once one is done.
struct CommandText {
    MachineCommand command;
    const char* name;
    const char* done;
};
constexpr CommandText kCommandTexts[] = {
    {MachineCommand::setup, "Machine Setup", kSetupIsUp},
    {MachineCommand::manualScreen, "Manual Screen", "Manual Screen is up"},
    {MachineCommand::toolBar, "Machine Tool Bar", "Machine Tool Bar is up"},
    {MachineCommand::showView, "Show View", "Machine View is up"},
    {MachineCommand::globalMessage, "Show Global Message", "TorvMachine has no global message to show."},
};
// Finds a command's row by linear search; the result of find_if is dereferenced unchecked, so
// every MachineCommand passed here needs a row in kCommandTexts.
const CommandText& TextOf(MachineCommand command)
{
    return *std::find_if(std::begin(kCommandTexts), std::end(kCommandTexts),
                         [command](const CommandText& t) { return t.command == command; });
}
// Example: setup with why "TorvMachine is not running" gives "Machine Setup is not available:
// TorvMachine is not running."
std::string NotAvailable(MachineCommand command, const std::string& why)
{
    return std::string(TextOf(command).name) + " is not available: " + why + ".";
}

// Texts used by the run commands: the power one for the statuses kNoAcPower and kNoHydraulics,
// then those for a mult part that can't be found, a weld run on a machine without a weld station,
// and mults whose parts differ in shape.
constexpr const char* kNoPower = "No AC Power / No Hydraulics";
constexpr const char* kMissingPart = "Can not run mult, mult part is not exist.";
constexpr const char* kNoWeldStation = "Machine does not have a weld station";
constexpr const char* kDifferent = "Mults Shape/Section are different.";

// A modal box titled ERROR with the hand icon, closed only with OK.
void Error(const std::string& text) { fw::Messages().MessageBox(text, "ERROR", fw::MB_OK | fw::MB_ICONHAND); }

// The names come back in list order, as CFileNameList parses them.
std::vector<std::string> Names(const std::string& list)
{
    const CFileNameList names(list);
    std::vector<std::string> all;
    for (CFileNameList::Position pos = names.GetHeadPosition(); pos;)
        all.push_back(names.GetNext(pos));
    return all;
}

// A part or mult read without a window for a run; false (reported) when it cannot be read.
bool ReadPart(CPartDoc& part, const std::string& path)
{
    if (part.LoadPart(path))
        return true;
    Error("The part file " + path + " could not be read; nothing was run.");
    return false;
}

bool ReadMult(CMultDoc& mult, const std::string& path)
{
    if (mult.LoadMult(path))
        return true;
    Error("The mult file " + path + " could not be read; nothing was run.");
    return false;
}

} // namespace

// canStart_ is declared before startable_, so it is already set when startable_ asks it; an empty
// canStart_ means never startable. The proxy routes its ready notice to ReadyToRun and its errors
// to Report.
TorvMachineLink::TorvMachineLink(MachineLinkState& state, MachineLinkHost& host, ApplicationFactory factory,
                                 StartCheck canStart)
    : state_(state),
      host_(host),
      factory_(std::move(factory)),
      canStart_(std::move(canStart)),
      startable_(canStart_ && canStart_()),
      proxy_(state, host, [this] { ReadyToRun(); }, [this](const std::exception& e) { Report(e); })
{
}

TorvMachineLink::~TorvMachineLink() { proxy_.Detach(); }

// Asks the held application for its machine interface anew on each call. Throws MachineError with
// E_POINTER when nothing is held and E_NOINTERFACE when the application offers no interface; Guard
// reports either as a machine that did not answer.
std::unique_ptr<torv::ITorvMachine> TorvMachineLink::Machine()
{
    if (!application_)
        throw torv::MachineError(fw::E_POINTER, "TorvMachine is not loaded.");
    std::unique_ptr<torv::ITorvMachine> machine = application_->QueryMachine();
    if (!machine)
        throw torv::MachineError(fw::E_NOINTERFACE, std::string(kNoMachineInterface) + ".");
    return machine;
}

bool TorvMachineLink::Load()
{
    host_.ShowStatus(kLoading);
    const fw::WaitCursor wait;
    // A previous application, and one kept in gone_ after its machine side went away, are let go
    // before the factory is asked; loaded stays 0 until the steps below get through.
    application_.reset();
    gone_.reset();
    state_.loaded = 0;
    try {
        // The factory receives OnMachineSideGone as its onGone callback.
        application_ = factory_([this] { OnMachineSideGone(); });
        if (!application_)
            return NotLoaded(nullptr);
        std::unique_ptr<torv::ITorvMachine> machine = application_->QueryMachine();
        if (!machine)
            return NotLoaded(kNoMachineInterface);
        // The proxy becomes the machine's response object before Load is called on it.
        machine->SetResponse(&proxy_);
        std::string status = MachineLinkHost::kReadyToRun;
        std::unique_ptr<torv::ITorvMachineControl> control;
        // The chain runs Load, then FinalizeLoad, then fetches the control object. The first
        // failing status stops the chain and is shown in a message box, so a failed Load skips
        // FinalizeLoad. A missing control object only changes the status text.
        if (const std::int32_t loaded = machine->Load(); loaded != torv::kLoadOk) {
            status = WithStatus(kLoadFailed, loaded);
            fw::Messages().MessageBox(status, kLoadCaption, fw::MB_OK);
        } else if (const std::int32_t finalized = machine->FinalizeLoad(); finalized != torv::kLoadOk) {
            status = WithStatus(kFinalizeFailed, finalized);
            fw::Messages().MessageBox(status, kLoadCaption, fw::MB_OK);
        } else if (control = machine->GetControl(); control) {
            control->RegisterResponse(&proxy_);
        } else {
            status = kNoControl;
        }
        // A failed load counts as loaded all the same; the control object learns it is registered
        // once the link is loaded.
        state_.loaded = 1;
        if (control)
            control->AfterRegistration();
        state_.busy = 0;
        host_.ShowStatus(status);
        // The Run entries are enabled whatever the load outcome was.
        host_.EnableRunEntries(true);
    } catch (const std::exception& e) {
        // Any exception while loading, from the factory or the machine side, leaves nothing held
        // and is reported after the status bar has been updated.
        NotLoaded("TorvMachine did not answer");
        Report(e);
        return false;
    }
    // Reached only when the application is held.
    CVarnexProxy::Refresh(state_);
    return true;
}

bool TorvMachineLink::NotLoaded(const char* why)
{
    application_.reset();
    state_.loaded = 0;
    startable_ = canStart_ && canStart_();
    // The reason is the caller's text. When there is none (the factory gave no application), the
    // text depends on what the start check answers now. Example: canStart_ answering true gives
    // "TorvMachine could not be started; Run tries again." in the status bar.
    whyNot_ = why ? why : startable_ ? kCannotStart : kNotRunning;
    host_.ShowStatus(whyNot_ + (startable_ ? kRunTriesAgain : kNotAvailable));
    CVarnexProxy::Refresh(state_);
    ShowReach();
    return false;
}

// While nothing is held, every call attempts a Load, so each command retries.
bool TorvMachineLink::Reach() { return application_ || Load(); }

void TorvMachineLink::ShowReach() { host_.EnableRunEntries(application_ || startable_); }

void TorvMachineLink::OnMachineSideAppeared()
{
    // Does nothing while an application is held, so a repeated notice doesn't reload.
    if (!application_)
        Load();
}

void TorvMachineLink::OnMachineSideGone()
{
    // Ignored when nothing is held, including a second notice for the same departure.
    if (!application_)
        return;
    // The application moves to gone_ instead of being destroyed, because this runs inside its own
    // onGone notification; the next Load lets it go. machineReady goes back to 1, which
    // IsCommandEnabled requires for Machine Setup once an application is held again.
    gone_ = std::move(application_);
    state_.loaded = 0;
    state_.machineReady = 1;
    startable_ = canStart_ && canStart_();
    CVarnexProxy::Refresh(state_);
    ShowReach();
    host_.ShowStatus(startable_ ? kGoneStartable : kGone);
}

void TorvMachineLink::Close()
{
    // The proxy is detached even when nothing is held. An exception from Unload, including
    // Machine()'s own when the interface is missing, is swallowed.
    proxy_.Detach();
    if (!application_)
        return;
    try {
        Machine()->Unload();
    } catch (const std::exception&) {
        // Closing: a machine side that is gone has nothing to unload.
    }
    application_.reset();
}

void TorvMachineLink::ReadyToRun()
{
    // Called through the proxy: registers the proxy again with a fresh control object, if the
    // machine offers one, and shows the ready text.
    if (const std::unique_ptr<torv::ITorvMachineControl> control = Machine()->GetControl())
        control->RegisterResponse(&proxy_);
    host_.ShowStatus(MachineLinkHost::kReadyToRun);
}

void TorvMachineLink::Report(const std::exception& error)
{
    Error(std::string("TorvMachine did not answer: ") + error.what());
}

void TorvMachineLink::Guard(const char* handler, const std::function<void()>& command)
{
    // A MachineError becomes the "did not answer" box via Report, and a JobError shows its own
    // text. Anything else escapes to fw::RunGuarded, which gets the handler name as
    // "TorvMachineLink::RunPart" and the like.
    fw::RunGuarded(std::string("TorvMachineLink::") + handler, [&] {
        try {
            command();
        } catch (const torv::MachineError& e) {
            Report(e);
        } catch (const torv::JobError& e) {
            Error(e.what());
        }
    });
}

void TorvMachineLink::ApplyRunStatus(std::int32_t status, const std::string& what)
{
    // There are three outcomes. No power or no hydraulics leaves the state untouched and only
    // reports. kRunStaysReady keeps the Run entries on. Any other status greys the entries, clears
    // machineReady and sets busy.
    if (status == torv::kNoAcPower || status == torv::kNoHydraulics) {
        fw::ShowMessage(kNoPower, fw::MB_OK);
        host_.ShowStatus(what + " was not run: " + kNoPower);
    } else if (status == torv::kRunStaysReady) {
        host_.EnableRunEntries(true);
        state_.machineReady = 1;
        state_.busy = 0;
        host_.ShowStatus(what + " went to TorvMachine; " + MachineLinkHost::kReadyToRun);
    } else {
        host_.EnableRunEntries(false);
        state_.machineReady = 0;
        state_.busy = 1;
        host_.ShowStatus(what + " went to TorvMachine; the Run commands wait until it has finished (status " +
                         std::to_string(status) + ")");
    }
    CVarnexProxy::Refresh(state_);
}

void TorvMachineLink::Run(const char* handler, const std::string& what,
                          const std::function<bool(torv::ITorvMachineControl&, torv::ITorvMachineJob&)>& fill,
                          bool needsWeldStation)
{
    Guard(handler, [&] {
        // A failed Reach has already set whyNot_ through NotLoaded; the run adds what was not run,
        // e.g. "TorvMachine is not running; Part1.prt was not run."
        if (!Reach()) {
            host_.ShowStatus(whyNot_ + "; " + what + " was not run.");
            return;
        }
        // Ends without a status message when the state says nothing is loaded.
        if (state_.loaded == 0)
            return;
        const std::unique_ptr<torv::ITorvMachineControl> control = Machine()->GetControl();
        if (!control) {
            host_.ShowStatus(std::string(kNoControl));
            return;
        }
        if (needsWeldStation) {
            // Weld runs need the hand-mult interface and a weld station on it; otherwise a box
            // with the same caption and text appears and nothing is run.
            const std::unique_ptr<torv::ITorvMachineHandMult> hand = control->QueryHandMult();
            if (!hand || hand->HasWeldStation() == 0) {
                fw::Messages().MessageBox(kNoWeldStation, kNoWeldStation, fw::MB_OK);
                return;
            }
        }
        const std::unique_ptr<torv::ITorvMachineJob> job = control->NewJob();
        if (!job)
            throw torv::MachineError(fw::E_POINTER, "TorvMachine made no job.");
        // A fill that answers false has already reported why; the job is dropped without running.
        if (!fill(*control, *job))
            return;
        // Callbacks that arrive before the status is known take effect after it.
        proxy_.BeginRun();
        std::int32_t status = 0;
        // EndRun is called on both paths. On a throw it is called before the exception goes on to
        // Guard; otherwise it comes only after ApplyRunStatus, so deferred callbacks see the state
        // the status produced.
        try {
            status = control->RunJob(*job);
        } catch (...) {
            proxy_.EndRun();
            throw;
        }
        ApplyRunStatus(status, what);
        proxy_.EndRun();
    });
}

void TorvMachineLink::RunPart(const std::string& path)
{
    // The status bar names the run by its file name only. A part runs as a single piece at
    // position 0: job start, then section, then part.
    Run("RunPart", std::string(fw::WinPath::FileName(path)), [&](torv::ITorvMachineControl& control, torv::ITorvMachineJob& job) {
        CPartDoc part;
        if (!ReadPart(part, path))
            return false;
        torv::JobTransfer transfer(control, job);
        transfer.StartPartJob(part);
        transfer.SendSection(part);
        transfer.SendPart(part, 0, 1);
        return true;
    });
}

std::string TorvMachineLink::MultPartPath(const std::string& multPath, const std::string& job,
                                          const std::string& group, const std::string& mark)
{
    return jobs::PartFile(jobs::DriveOf(multPath), job, group, mark);
}

// position is in the units of the part length and is advanced past each part. The section goes out
// once, for the first part of the whole run, because sectionSent is shared across calls. Example:
// starting from 0, a part 120 long with quantity 2 is sent at 0, and the next part at 240.
bool TorvMachineLink::SendMultParts(torv::JobTransfer& transfer, CMultDoc& mult, const std::string& path, double& position,
                                    bool& sectionSent)
{
    for (const CMultPart& listed : mult.GetParts()) {
        const PartRecord& h = listed.GetHeader();
        CPartDoc part;
        // The part file is looked up by the header's job, group and mark on the mult's drive; a
        // missing one ends the whole run.
        if (!part.LoadPart(MultPartPath(path, h.jobId, h.group, h.mark))) {
            Error(kMissingPart);
            return false;
        }
        if (!sectionSent)
            transfer.SendSection(part);
        sectionSent = true;
        const auto quantity = std::int32_t(listed.GetQuantity());
        transfer.SendPart(part, position, quantity);
        position += part.Header().length.GetValue() * quantity;
    }
    return true;
}

void TorvMachineLink::RunMult(const std::string& path)
{
    // A single mult starts the job from its own header and sends its parts from position 0.
    Run("RunMult", std::string(fw::WinPath::FileName(path)), [&](torv::ITorvMachineControl& control, torv::ITorvMachineJob& job) {
        CMultDoc mult;
        if (!ReadMult(mult, path))
            return false;
        torv::JobTransfer transfer(control, job);
        transfer.StartMultJob(mult.Header());
        double position = 0;
        bool sectionSent = false;
        return SendMultParts(transfer, mult, path, position, sectionSent);
    });
}

TorvMachineLink::MultCheck TorvMachineLink::CheckMultsForRun(const std::vector<std::string>& mults)
{
    // The designation is the (shapeDesctp, shapeDesc) pair of the first part found; grade is not
    // compared. An empty list, or mults without parts, answer ok.
    std::optional<std::pair<std::string, std::string>> designation;
    for (const std::string& path : mults) {
        CMultDoc mult;
        if (!ReadMult(mult, path))
            return MultCheck::missingPart;
        for (const CMultPart& listed : mult.GetParts()) {
            const PartRecord& h = listed.GetHeader();
            CPartDoc part;
            if (!part.LoadPart(MultPartPath(path, h.jobId, h.group, h.mark))) {
                Error(kMissingPart);
                return MultCheck::missingPart;
            }
            const std::pair<std::string, std::string> own{part.Header().shapeDesctp, part.Header().shapeDesc};
            if (!designation)
                designation = own;
            else if (own != *designation)
                return MultCheck::different;
        }
    }
    return MultCheck::ok;
}

void TorvMachineLink::RunMultMultiple(const std::string& list)
{
    const std::vector<std::string> paths = Names(list);
    Run(
        "RunMultMultiple", std::to_string(paths.size()) + (paths.size() == 1 ? " mult" : " mults"),
        [&](torv::ITorvMachineControl& control, torv::ITorvMachineJob& job) {
            // The check reads every mult and part once; the loops below read the mults again.
            switch (CheckMultsForRun(paths)) {
            case MultCheck::ok: break;
            case MultCheck::missingPart: return false;
            case MultCheck::different: fw::ShowMessage(kDifferent, fw::MB_OK); return false;
            }
            // Smallest drop first; equal drops keep their list order.
            std::vector<std::pair<double, std::string>> ordered;
            for (const std::string& path : paths) {
                CMultDoc mult;
                if (!ReadMult(mult, path))
                    return false;
                ordered.emplace_back(mult.Header().drop.GetValue(), path);
            }
            // Example: drops 5, 2, 5 for mults A, B, C give the order B, A, C.
            std::stable_sort(ordered.begin(), ordered.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            torv::JobTransfer transfer(control, job);
            double position = 0;
            bool sectionSent = false;
            bool first = true;
            for (const auto& [drop, path] : ordered) {
                CMultDoc mult;
                if (!ReadMult(mult, path))
                    return false;
                // Only the first mult in drop order starts the job, with its header; later mults
                // continue it.
                if (std::exchange(first, false))
                    transfer.StartMultJob(mult.Header());
                if (!SendMultParts(transfer, mult, path, position, sectionSent))
                    return false;
                // After each mult's parts, a drop piece is sent at the current position. Its
                // returned length moves the position on, so the next mult's parts follow it.
                position += transfer.SendDropPiece(mult.Header(), position);
            }
            return true;
        },
        true);
}

void TorvMachineLink::OnMachineCommand(MachineCommand command)
{
    Guard("OnMachineCommand", [&] {
        if (!Reach()) {
            host_.ShowStatus(NotAvailable(command, whyNot_));
            return;
        }
        RunCommand(command);
    });
}

void TorvMachineLink::RunCommand(MachineCommand command)
{
    const CommandText& text = TextOf(command);
    // Setup sends the main window to the bottom before asking for MachineSetup, then greys the Run
    // entries and marks the link busy; unlike ApplyRunStatus it does not refresh the proxy.
    if (command == MachineCommand::setup) {
        host_.ShowStatus(kGoingToSetup);
        const fw::WaitCursor wait;
        host_.SendMainWindowToBottom();
        Machine()->MachineSetup();
        host_.EnableRunEntries(false);
        state_.busy = 1;
        host_.ShowStatus(text.done);
        return;
    }
    // The tool bar needs only the machine interface, not a loaded state or a control object.
    if (command == MachineCommand::toolBar) {
        Machine()->ShowToolBar();
        host_.ShowStatus(text.done);
        return;
    }
    if (command == MachineCommand::manualScreen && !state_.loaded) {
        host_.ShowStatus(NotAvailable(command, "TorvMachine has not loaded"));
        return;
    }
    // Show View and Show Global Message also need a control object; Show Global Message calls
    // nothing on it and only shows its done text.
    const std::unique_ptr<torv::ITorvMachineControl> control = Machine()->GetControl();
    if (!control) {
        host_.ShowStatus(NotAvailable(command, "TorvMachine offers no control object"));
        return;
    }
    if (command == MachineCommand::manualScreen)
        control->ShowManualScreen(1);
    else if (command == MachineCommand::showView)
        control->ShowMachineView();
    host_.ShowStatus(text.done);
}

bool TorvMachineLink::IsCommandEnabled(MachineCommand command) const
{
    switch (command) {
    case MachineCommand::setup:
        // When held, setup waits for an idle, ready machine; when not held, it is enabled only if
        // a run could start the machine side.
        return application_ ? state_.busy == 0 && state_.machineReady == 1 : startable_;
    case MachineCommand::manualScreen:
    case MachineCommand::toolBar: return application_ || startable_;
    case MachineCommand::showView:
    case MachineCommand::globalMessage: return true;
    }
    // Reached only by a value outside the listed enumerators.
    return false;
}
