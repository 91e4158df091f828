/*
 * Implements the simulated machine side: each Sim class implements one machine interface, writes
 * every call through SimulatedMachine::Write as "Object.Method(arguments) -> result", and answers
 * from the machine's Settings(). Objects are named per kind by NextId, so "Part1", "Part2" and so
 * on count across the whole machine, not per parent. Parts gather what they are sent in a
 * ReceivedPart, AddPart copies that into the job's ReceivedJob, and RunJob copies the job into the
 * machine's run list. Write throws MachineError after logging a call whose method is
 * Settings().failMethod, so a failing call still appears in the log and skips everything after its
 * logging.
 */
#include "machlink/SimulatedMachine.h"

#include "fw/core/Number.h"

#include <limits>

namespace torv {

namespace {

// Whether a text's log text writes the character as an escape.
bool IsEscaped(char c) { return c == '\r' || c == '\n' || c == '"' || c == '\\'; }

} // namespace

// Wraps the text in double quotes and escapes the four characters IsEscaped names, so `a"b`
// becomes `"a\"b"`; the reserve covers the quotes only, and escapes grow the string past it.
std::string LogText(const std::string& text)
{
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    // The runs between escapes go in whole: a text may be megabytes long.
    for (std::size_t from = 0; from < text.size();) {
        // Finds the next character to escape, so the plain run before it can be appended in one
        // call.
        std::size_t escape = from;
        while (escape < text.size() && !IsEscaped(text[escape]))
            ++escape;
        quoted.append(text, from, escape - from);
        // No escape is left: the rest has just been appended whole.
        if (escape == text.size())
            break;
        switch (text[escape]) {
        case '\r': quoted += "\\r"; break;
        case '\n': quoted += "\\n"; break;
        case '"': quoted += "\\\""; break;
        // Only a backslash can reach this case, as IsEscaped admits four characters and three have
        // their own cases.
        default: quoted += "\\\\"; break;
        }
        // Resumes just past the escaped character.
        from = escape + 1;
    }
    quoted += '"';
    return quoted;
}

std::string LogText(double value) { return fw::FormatGeneral(value); }
std::string LogText(std::int32_t value) { return std::to_string(value); }

namespace {

// "a, b, c" of the arguments' log texts. Built in place, as a text may be megabytes long.
template <class... Args> std::string Arguments(const Args&... args)
{
    std::string text;
    // Unused when Args is empty, since the fold then expands to nothing; Arguments() gives "", so
    // a call logs as "Object.Method()". The first text is moved in and each later one follows ",
    // ", so Arguments(1, std::string("x")) gives `1, "x"`.
    [[maybe_unused]] const auto add = [&text](std::string logged) {
        if (text.empty()) {
            text = std::move(logged);
            return;
        }
        text += ", ";
        text += logged;
    };
    (add(LogText(args)), ...);
    return text;
}

// "object.method(arguments)" and what follows.
std::string CallLine(const std::string& object, const char* method, const std::string& arguments, const std::string& after = {})
{
    std::string line;
    // The 3 covers ".", "(" and ")".
    line.reserve(object.size() + std::char_traits<char>::length(method) + arguments.size() + after.size() + 3);
    line.append(object).append(".").append(method).append("(").append(arguments).append(")").append(after);
    return line;
}

// An object of the machine side: a name for the log and the machine side it belongs to.
class SimObject {
public:
    // The machine and control objects stand for one thing each however often they are asked
    // for, so they go unnumbered; every other object is numbered by its kind from 1.
    SimObject(SimulatedMachine& machine, const char* kind, bool numbered = true)
        : machine_(machine), name_(numbered ? kind + std::to_string(machine.NextId(kind)) : kind)
    {
    }
    const std::string& Name() const { return name_; }

protected:
    // Write may throw for the failing method, so the callers log before changing their received
    // state and a failed call leaves that state untouched.
    template <class... Args> void Log(const char* method, const Args&... args)
    {
        machine_.Write(CallLine(name_, method, Arguments(args...)));
    }
    // The result is logged after " -> "; when Write throws, it is not returned.
    template <class Result, class... Args> Result LogResult(const char* method, Result result, const Args&... args)
    {
        machine_.Write(CallLine(name_, method, Arguments(args...), " -> " + LogText(result)));
        return result;
    }
    // The made object's name goes in bare, not quoted through LogText, and the call shows no
    // arguments.
    void LogMade(const char* method, const std::string& made)
    {
        machine_.Write(name_ + "." + method + "() -> " + made);
    }
    SimulatedMachine& machine_;

private:
    std::string name_;
};

// The name of an object of this machine side handed back to it; "?" for a foreign one.
template <class T> std::string NameOf(T& object)
{
    // A cross-cast from the interface to SimObject, which works because every Sim object derives
    // from both.
    const auto* sim = dynamic_cast<const SimObject*>(&object);
    return sim ? sim->Name() : "?";
}

class SimPlane : public ITorvMachinePlane, public SimObject {
public:
    explicit SimPlane(SimulatedMachine& machine) : SimObject(machine, "Plane") {}
};

class SimTool : public ITorvMachineTool, public SimObject {
public:
    explicit SimTool(SimulatedMachine& machine) : SimObject(machine, "Tool") {}
};

class SimPattern : public ITorvMachinePartDataPattern, public SimObject {
public:
    explicit SimPattern(SimulatedMachine& machine) : SimObject(machine, "Pattern") {}
    // Only logged: the attached plane or tool is not recorded in any received state.
    void AttachPlane(ITorvMachinePlane& plane) override { machine_.Write(Name() + ".AttachPlane(" + NameOf(plane) + ")"); }
    void AttachTool(ITorvMachineTool& tool) override { machine_.Write(Name() + ".AttachTool(" + NameOf(tool) + ")"); }
    void SetPattern(const PatternData& p) override
    {
        // The log shows the fields in this order, so a change here changes the expected log lines.
        Log("SetPattern", p.startAlong, p.startAcross, p.incrementAlong, p.incrementAcross, p.countAlong, p.countAcross,
            p.operation, p.planeType, p.face);
    }
    void SetText(const std::string& text) override { Log("SetText", text); }
};

class SimFaceGeometry : public ITorvMachineFaceGeometry, public SimObject {
public:
    explicit SimFaceGeometry(SimulatedMachine& machine) : SimObject(machine, "Faces") {}
    std::int32_t Mode() override { return LogResult("Mode", machine_.Settings().faceMode); }
    double FaceWidth() override { return LogResult("FaceWidth", machine_.Settings().faceWidth); }
};

class SimPart : public ITorvMachinePart, public SimObject {
public:
    explicit SimPart(SimulatedMachine& machine) : SimObject(machine, "Part") {}
    const ReceivedPart& Received() const { return received_; }

    void SetIdentity(const std::string& job, const std::string& group, const std::string& mark) override
    {
        Log("SetIdentity", job, group, mark);
        // Job "J1", group "G" and mark "M" give "J1 G M"; a later call replaces the identity.
        received_.identity = job + " " + group + " " + mark;
    }
    void SetLength(double inches) override
    {
        Log("SetLength", inches);
        received_.length = inches;
    }
    std::unique_ptr<ITorvMachinePlane> NewPlane(const PlaneData& p) override
    {
        // The plane is made before the log line so its name can appear in it; if Write throws
        // here, the plane is destroyed but its number stays used.
        auto plane = std::make_unique<SimPlane>(machine_);
        machine_.Write(Name() + ".NewPlane(" +
                       Arguments(p.startAlong, p.startAcross, p.rise, p.run, p.alongDirection, p.acrossDirection) +
                       ") -> " + plane->Name());
        return plane;
    }
    std::unique_ptr<ITorvMachinePartDataPattern> NewPattern() override
    {
        auto pattern = std::make_unique<SimPattern>(machine_);
        LogMade("NewPattern", pattern->Name());
        return pattern;
    }
    std::unique_ptr<ITorvMachineTool> NewTool(const ToolData& t) override
    {
        auto tool = std::make_unique<SimTool>(machine_);
        machine_.Write(Name() + ".NewTool(" +
                       Arguments(t.shortName, t.sizeA, t.sizeB, t.type, t.orientation, t.kind, t.units) + ") -> " +
                       tool->Name());
        return tool;
    }
    void AddPattern(ITorvMachinePartDataPattern& pattern) override
    {
        machine_.Write(Name() + ".AddPattern(" + NameOf(pattern) + ")");
        // Counts every AddPattern call, including the same pattern added twice or a foreign
        // pattern.
        ++received_.patterns;
    }
    void SetRemarks(const std::string& remarks) override { Log("SetRemarks", remarks); }
    void SetFabCode(const std::string& fabCode) override { Log("SetFabCode", fabCode); }
    void SetMeasureWebDepth(std::int32_t flag) override { Log("SetMeasureWebDepth", flag); }
    void SetQuantity(std::int32_t quantity) override
    {
        Log("SetQuantity", quantity);
        received_.quantity = quantity;
    }
    void SetUnits(std::int32_t units) override { Log("SetUnits", units); }
    std::unique_ptr<ITorvMachineFaceGeometry> FaceGeometry() override
    {
        auto faces = std::make_unique<SimFaceGeometry>(machine_);
        LogMade("FaceGeometry", faces->Name());
        return faces;
    }
    void SetPosition(double inches) override
    {
        Log("SetPosition", inches);
        received_.position = inches;
    }

private:
    ReceivedPart received_;
};

class SimSection : public ITorvMachinePartDataSection, public SimObject {
public:
    explicit SimSection(SimulatedMachine& machine) : SimObject(machine, "Section") {}
    void SetSection(const SectionData& s) override
    {
        Log("SetSection", s.formal, s.desctp, s.desc, s.grade, s.units, s.profile, s.flangeGage, s.weightPerFoot,
            s.depth, s.webThickness, s.flangeWidth, s.flangeThickness);
    }
};

class SimJob : public ITorvMachineJob, public SimObject {
public:
    explicit SimJob(SimulatedMachine& machine) : SimObject(machine, "Job") {}
    const ReceivedJob& Received() const { return received_; }

    void SetIdentity(const std::string& job, const std::string& group, const std::string& name) override
    {
        Log("SetIdentity", job, group, name);
        received_.identity = job + " " + group + " " + name;
    }
    void SetLength(double inches) override
    {
        Log("SetLength", inches);
        received_.length = inches;
    }
    void SetKerf(double inches) override
    {
        Log("SetKerf", inches);
        received_.kerf = inches;
    }
    void AddPart(ITorvMachinePart& part) override
    {
        machine_.Write(Name() + ".AddPart(" + NameOf(part) + ")");
        // A foreign part is logged only and adds nothing to the job.
        if (const auto* sim = dynamic_cast<const SimPart*>(&part)) {
            // A copy of the part's state at this moment: changes to the part after AddPart do not
            // reach the job.
            ReceivedPart received = sim->Received();
            // Summed in 64 bits so the check can see a total that does not fit: 2147483000 pieces
            // plus a quantity of 1000 gives 2147484000, which would change when cast to 32 bits,
            // so the throw leaves the job unchanged.
            const std::int64_t pieces = std::int64_t(received_.pieces) + received.quantity;
            if (pieces != std::int32_t(pieces))
                throw MachineError(fw::E_INVALIDARG, Name() + ".AddPart: the job's pieces would come to " +
                                                         std::to_string(pieces) + ", outside what the count holds (" +
                                                         std::to_string(std::numeric_limits<std::int32_t>::min()) + " to " +
                                                         std::to_string(std::numeric_limits<std::int32_t>::max()) + ")");
            // Uses the pieces before this part, so it must stay ahead of the update below:
            // position 48, kerf 0.125 and two earlier pieces give a cut start of 48.25.
            received.cutStart = received.position + received_.kerf * received_.pieces;
            received_.pieces = std::int32_t(pieces);
            received_.parts.push_back(received);
        }
    }
    std::unique_ptr<ITorvMachinePart> NewPart() override
    {
        auto part = std::make_unique<SimPart>(machine_);
        LogMade("NewPart", part->Name());
        return part;
    }
    std::unique_ptr<ITorvMachinePartDataSection> NewSection() override
    {
        auto section = std::make_unique<SimSection>(machine_);
        LogMade("NewSection", section->Name());
        return section;
    }
    void SetUnits(std::int32_t units) override { Log("SetUnits", units); }
    void SetJobKind(std::int32_t kind) override
    {
        Log("SetJobKind", kind);
        received_.kind = kind;
    }
    std::int32_t SinglePieceParts() override { return LogResult("SinglePieceParts", machine_.Settings().singlePieceParts); }

private:
    ReceivedJob received_;
};

class SimHandMult : public ITorvMachineHandMult, public SimObject {
public:
    explicit SimHandMult(SimulatedMachine& machine) : SimObject(machine, "HandMult") {}
    std::int32_t HasWeldStation() override { return LogResult("HasWeldStation", machine_.Settings().weldStation); }
};

class SimControl : public ITorvMachineControl, public SimObject {
public:
    explicit SimControl(SimulatedMachine& machine) : SimObject(machine, "Control", false) {}
    std::unique_ptr<ITorvMachineJob> NewJob() override
    {
        auto job = std::make_unique<SimJob>(machine_);
        LogMade("NewJob", job->Name());
        return job;
    }
    std::int32_t RunJob(ITorvMachineJob& job) override
    {
        // The status comes from the settings whatever the job holds, and is logged as the call's
        // result.
        const std::int32_t status = machine_.Settings().runStatus;
        machine_.Write(Name() + ".RunJob(" + NameOf(job) + ") -> " + LogText(status));
        // The run is recorded with its status only for a job made by this machine side; Write
        // throwing above records nothing.
        if (const auto* sim = dynamic_cast<const SimJob*>(&job)) {
            ReceivedJob received = sim->Received();
            received.status = status;
            machine_.Received(std::move(received));
        }
        // Every status except these three leaves the machine busy; then, with finishDuringRun set,
        // OnRunFinished is called before RunJob returns, and only if a response is registered.
        const bool staysBusy = status != kRunStaysReady && status != kNoAcPower && status != kNoHydraulics;
        if (staysBusy && machine_.Settings().finishDuringRun)
            machine_.CallBack(5);
        return status;
    }
    std::int32_t RegisterResponse(ITorvMachineResponse* response) override
    {
        // The response is stored before the log line, so it stays registered even when
        // RegisterResponse is the failing method.
        machine_.SetResponse(response);
        return LogResult("RegisterResponse", std::int32_t(0));
    }
    void ShowManualScreen(std::int32_t screen) override { Log("ShowManualScreen", screen); }
    void ShowMachineView() override { Log("ShowMachineView"); }
    void AfterRegistration() override { Log("AfterRegistration"); }
    std::int32_t StencilCharacterWidth() override
    {
        return LogResult("StencilCharacterWidth", machine_.Settings().stencilCharacterWidth);
    }
    std::int32_t StencilsMark() override { return LogResult("StencilsMark", machine_.Settings().stencilsMark); }
    MarkStencil MarkStencilPlacement() override
    {
        const MarkStencil m = machine_.Settings().markStencil;
        // The three placement values are logged as a comma-separated result.
        machine_.Write(Name() + ".MarkStencilPlacement() -> " + Arguments(m.characterWidth, m.along, m.across));
        return m;
    }
    std::unique_ptr<ITorvMachineHandMult> QueryHandMult() override
    {
        // Not logged; the hand mult object gets a number only when one is made.
        if (!machine_.Settings().hasHandMult)
            return nullptr;
        return std::make_unique<SimHandMult>(machine_);
    }
};

class SimMachine : public ITorvMachine, public SimObject {
public:
    explicit SimMachine(SimulatedMachine& machine) : SimObject(machine, "Machine", false) {}
    std::int32_t FinalizeLoad() override { return LogResult("FinalizeLoad", machine_.Settings().finalizeStatus); }
    std::unique_ptr<ITorvMachineControl> GetControl() override
    {
        if (!machine_.Settings().hasControl) {
            // A missing control still logs the call, with "none" as its result.
            LogMade("GetControl", "none");
            return nullptr;
        }
        auto control = std::make_unique<SimControl>(machine_);
        LogMade("GetControl", control->Name());
        return control;
    }
    void SetResponse(ITorvMachineResponse* response) override
    {
        machine_.SetResponse(response);
        Log("SetResponse");
    }
    void ShowToolBar() override { Log("ShowToolBar"); }
    void Unload() override
    {
        // The response is cleared before logging, so it is gone even when Unload is set to fail.
        machine_.SetResponse(nullptr);
        Log("Unload");
    }
    std::int32_t Load() override { return LogResult("Load", machine_.Settings().loadStatus); }
    void MachineSetup() override { Log("MachineSetup"); }
};

class SimApplication : public ITorvMachineApplication {
public:
    explicit SimApplication(SimulatedMachine& machine) : machine_(machine) {}
    std::unique_ptr<ITorvMachine> QueryMachine() override
    {
        // Not logged, and the application is not a SimObject, so it has no name.
        if (!machine_.Settings().hasMachine)
            return nullptr;
        return std::make_unique<SimMachine>(machine_);
    }

private:
    SimulatedMachine& machine_;
};

} // namespace

std::unique_ptr<ITorvMachineApplication> SimulatedMachine::NewApplication()
{
    // Every Sim object holds a reference to this machine, so the machine has to outlive each
    // object it hands out.
    return std::make_unique<SimApplication>(*this);
}

void SimulatedMachine::Write(std::string line)
{
    // emplace_back returns the stored line, so logged refers either to that entry or to the local
    // line; the observer sees the same text either way.
    const std::string& logged = keepLog_ ? log_.emplace_back(std::move(line)) : line;
    if (observer_)
        observer_(logged);
    // "Object.Method(...": the call fails when its method is the one set to fail.
    const std::size_t dot = logged.find('.');
    const std::size_t open = logged.find('(');
    if (!settings_.failMethod.empty() && dot < open && logged.compare(dot + 1, open - dot - 1, settings_.failMethod) == 0)
        throw MachineError(fw::E_FAIL, logged.substr(0, open) + " failed");
}

int SimulatedMachine::NextId(const char* kind)
{
    // A linear search that compares the kind's text, not its pointer; the first request for a kind
    // stores 1 and returns it.
    for (auto& [name, count] : counters_)
        if (name == kind)
            return ++count;
    counters_.emplace_back(kind, 1);
    return 1;
}

bool SimulatedMachine::CallBack(int method)
{
    // Indexed by method minus 3, matching the switch below.
    static const char* const names[] = {"OnMachineReady", "OnSetupClosed", "OnRunFinished",
                                        "OnDisableRunEntries", "OnEnableRunEntries", "OnReturnToMain"};
    // Out-of-range methods and a missing response return false without logging anything.
    if (!response_ || method < 3 || method > 8)
        return false;
    // Logged before the callback runs, so a failMethod naming a callback throws before the
    // response hears of it.
    Write(std::string("Response.") + names[method - 3] + "()");
    switch (method) {
    case 3: response_->OnMachineReady(); break;
    case 4: response_->OnSetupClosed(); break;
    case 5: response_->OnRunFinished(); break;
    case 6: response_->OnDisableRunEntries(); break;
    case 7: response_->OnEnableRunEntries(); break;
    default: response_->OnReturnToMain(); break;
    }
    return true;
}

} // namespace torv
