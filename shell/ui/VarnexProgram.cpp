/*
 * Puts the program together and hands it to the application object. Standard fills Options with
 * the document factories, the frames of VarnexFrames and automation factories. The constructor
 * builds the members in their declaration order, with app_ last, so each service app_ is given
 * already exists. The program passes itself to app_ as its windows, dialogs and mult services.
 * CreateMainFrame makes the main frame and wires everything that needs it: report and document
 * frames, print commands, the nav bar and the static hand-mult and automult hooks. Several methods
 * check frame_, because it exists only between CreateMainFrame and destruction.
 */
#include "shell/ui/VarnexProgram.h"

#include "navigator/ui/BRAXNav.h"
#include "shell/ui/BRAXNavBar.h"

#include "machmult/ui/AutoMultHost.h"
#include "shell/ui/AutoMultJobTask.h"

#include "fw/core/AppProfile.h"
#include "fw/core/DriveMap.h"
#include "fw/core/FileSystem.h"
#include "fw/core/MessageService.h"
#include "fw/core/Profile.h"
#include "fw/core/WinPath.h"
#include "machmult/MachineDoc.h"
#include "machmult/MultClasses.h"
#include "machmult/MultDoc.h"
#include "machmult/ui/HmultSplitterFrame.h"
#include "model/IShapeDoc.h"
#include "model/ModelClasses.h"
#include "model/ShapeDoc.h"
#include "model/ToolDoc.h"
#include "partprog/IPartDoc.h"
#include "partprog/PartDoc.h"
#include "machmult/ui/MultPrintStandardDialog.h"
#include "partprog/ui/PartPrintStandardDialog.h"
#include "shell/FolderBrowseStart.h"
#include "shell/VarnexStrings.h"
#include "shell/ui/ChildFrame.h"
#include "shell/ui/FileDialogs.h"
#include "shell/ui/MarkDlg.h"
#include "shell/ui/ShopDiskSetupDlg.h"
#include "shell/ui/SplashWnd.h"
#include "shell/ui/VarnexFrames.h"
#include "shell/ui/YesNoAllDlg.h"

#include <QDesktopServices>
#include <QMdiArea>
#include <QGuiApplication>
#include <QSessionManager>
#include <QUrl>

namespace {

// The templates' factories, each handing the program's services to what it makes. The report
// windows' documents are the program's own, whatever else the options supply.
VarnexDocuments::Factories ProgramDocuments(const std::map<TemplateId, VarnexProgram::DocumentFactory>& documents,
                                            MultDocServices& program)
{
    // Each factory binds the program's services; an empty factory in the options is skipped.
    VarnexDocuments::Factories factories;
    for (const auto& [id, make] : documents)
        if (make)
            factories[id] = [make = make, &program] { return make(program); };
    // Set last, so it replaces any report factory given in the options.
    factories[TemplateId::report] = [] { return std::make_unique<CReportDoc>(); };
    return factories;
}

// A factory of a document kind that needs nothing of the program.
template <class Doc>
VarnexProgram::DocumentFactory Make()
{
    // Ignores the services.
    return [](MultDocServices&) { return std::make_unique<Doc>(); };
}

// A factory of mults that reach the program through its services.
VarnexProgram::DocumentFactory MakeMult()
{
    // The mult keeps a pointer to the program, so the program must outlive it.
    return [](MultDocServices& program) { return std::make_unique<CMultDoc>(&program); };
}

// The profile entry, in the "General" section, of the folder the last files converted came from.
constexpr const char* kLegacyFolderEntry = "Legacy Files Folder";

} // namespace

VarnexProgram::Options VarnexProgram::Standard(std::filesystem::path programFolder, const fw::Profile* machineProfile)
{
    // Every class the program's files may name, so that loading never depends on what the linker kept.
    RegisterModelClasses();
    RegisterMultClasses();
    // The machine link is left empty, so this build has none unless the caller adds one.
    Options options{std::move(programFolder), machineProfile};
    options.documents = {
        {TemplateId::shape, Make<CShapeDoc>()},
        {TemplateId::tool, Make<CToolDoc>()},
        {TemplateId::machine, Make<CMachineDoc>()},
        {TemplateId::part, Make<CPartDoc>()},
        {TemplateId::partProgramming, Make<CPartDoc>()},
        {TemplateId::faceView, Make<CPartDoc>()},
        {TemplateId::tabView, Make<CPartDoc>()},
        {TemplateId::mult, MakeMult()},
        {TemplateId::handMult, MakeMult()},
        {TemplateId::multPartList, MakeMult()},
    };
    options.frames = VarnexFrames();
    options.busServicesFolder = fw::BusServiceFile::UserServicesFolder();
    options.automationClasses = CVarnexApp::DocumentClasses();
    // Only the three classes with a known class id get a factory here; the others keep what
    // DocumentClasses gave them.
    for (CVarnexApp::AutomationClass& c : options.automationClasses) {
        if (c.clsid == IShapeDoc::kClassId)
            c.factory = &CShapeDoc::CreateAutomationObject;
        else if (c.clsid == IPartDoc::kClassId)
            c.factory = &CPartDoc::CreateAutomationObject;
        else if (c.clsid == IMultDoc::kClassId)
            c.factory = &CMultDoc::CreateAutomationObject;
    }
    return options;
}

// Members are built in their header order, not the order of this list: printing_ gets printers_
// and reportSource_, which are already built, and app_ comes last. The reports_ dispatcher calls
// app_ only when it runs, after construction. The machine link is given a getter of frame_ that
// returns null until CreateMainFrame.
VarnexProgram::VarnexProgram(Options options)
    : frames_(std::move(options.frames)),
      registration_(options.busServicesFolder, options.programFolder / "varnex"),
      printing_(printers_, reportSource_),
      reports_([this](int code, std::optional<std::string> path) { app_.DoNavAction(code, path ? path->c_str() : nullptr); },
               [] { return DirectorySettings::Load(fw::AppProfile()); }),
      documents_(ProgramDocuments(options.documents, *this), &poster_),
      app_(AppServices{documents_, reports_, printing_, *this, shopDisk_, shopDisk_, *this, registration_, *this},
           CVarnexApp::Options{std::move(options.programFolder), options.machineProfile,
                               options.machineLink ? options.machineLink([this] { return frame_.get(); })
                                                   : MachineLinkLoader{},
                               std::move(options.automationClasses)})
{
    // Loaded here; the destructor saves the list only when a main frame was made.
    documents_.Manager().LoadRecentFileList(fw::AppProfile());
    printing_.SetOptions(app_.GetPartPrintOptions(), app_.GetMultPrintOptions());
    // The print dialogs take frame_ as parent when they open, which is null before the main frame
    // exists.
    printing_.SetDialogs(
        [this](PartPrintOptions& options) { return CPartPrintStandardDialog(options, frame_.get()).exec() == QDialog::Accepted; },
        [this](MultPrintOptions& options) { return CMultPrintStandardDialog(options, frame_.get()).exec() == QDialog::Accepted; });
}

VarnexProgram::~VarnexProgram()
{
    // No main frame means no save, so a start that never made a window leaves the stored list as
    // it is.
    if (frame_)
        documents_.Manager().SaveRecentFileList(fw::AppProfile());
    // The static hooks capture this and the frame, so they are cleared before the frame goes.
    machui::CHmultSplitterFrame::SetCopyQuestion(nullptr);
    machui::SetAutoMultHost({});
    app_.FreeAutoMultJob();
    // The frame is reset in this body, so it goes before app_, documents_ and the other members
    // are destroyed.
    frame_.reset();
}

bool VarnexProgram::Start(const std::vector<std::string>& arguments)
{
    // The arguments go to CommandLineInfo::Parse, and its result goes to InitInstance.
    return app_.InitInstance(CommandLineInfo::Parse(arguments));
}

void VarnexProgram::EnableSplashScreen(bool enable)
{
    CSplashWnd::EnableSplashScreen(enable);
}

bool VarnexProgram::CreateMainFrame()
{
    frame_ = std::make_unique<CMainFrame>(app_);
    // Report frames open in the main frame's MDI area.
    reports_.Attach(frame_->MdiArea(), documents_.Template(TemplateId::report));
    printers_.SetParent(frame_.get());
    frame_->SetPrintCommands([this] { OnFilePrint(); }, [this] { printers_.PrintSetup(); });
    navBar_ = std::make_unique<CBRAXNavBar>(*frame_, app_, documents_.Manager());
    // Run stays disabled while there is no nav bar.
    reports_.SetRunEnabled([this] { return navBar_ && navBar_->Control().Properties().RunMenuEnabled != 0; });
    // Only templates listed in frames_ get a frame factory in the MDI area.
    for (auto& [id, spec] : frames_)
        InstallFrameFactory(documents_.Template(id), frame_->MdiArea(), spec);
    documents_.SetFrameActivator([this](fw::Document& document) { ActivateDocumentFrame(document, frame_->MdiArea()); });
    // Any dialog result other than the four buttons, such as closing the dialog, counts as cancel.
    machui::CHmultSplitterFrame::SetCopyQuestion([this](const std::string& message) {
        CYesNoAllDlg dialog(message, frame_.get());
        switch (dialog.exec()) {
        case CYesNoAllDlg::IDYES: return HandMultSession::CopyAnswer::yes;
        case CYesNoAllDlg::IDYESTOALL: return HandMultSession::CopyAnswer::yesToAll;
        case CYesNoAllDlg::IDNO: return HandMultSession::CopyAnswer::no;
        case CYesNoAllDlg::IDNOTOALL: return HandMultSession::CopyAnswer::noToAll;
        default: return HandMultSession::CopyAnswer::cancel;
        }
    });
    machui::SetAutoMultHost(MakeAutoMultHost(*frame_, app_, currentRun_));
    fw::DocManager& manager = documents_.Manager();
    // The session ending runs the same exit check as closing the main window.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, frame_.get(), [this](QSessionManager& session) {
        // A session that allows no interaction is never cancelled. Otherwise a false from
        // SaveAllModified cancels the session.
        if (session.allowsInteraction() && !app_.SaveAllModified())
            session.cancel();
    });
    frame_->SetRecentFiles([&manager] { return std::vector<std::string>(manager.GetRecentFiles().begin(), manager.GetRecentFiles().end()); },
                           [this, &manager](const std::string& path) {
                               // A file that is not there any more leaves the list once the open has said so.
                               const bool open = manager.FindOpenDocument(path) != nullptr;
                               documents_.OpenFile(path);
                               if (!open && !fw::FileSystem::Exists(path))
                                   manager.RemoveFromRecentFileList(path);
                           });
    return true;
}

std::string VarnexProgram::NavigatorSelection(int kind) const
{
    // "All Selected parts" and "All Selected Groups" of multing take what is marked in the tree.
    return frame_ && navBar_ ? navBar_->Control().strFileNames(static_cast<nav::ItemKind>(kind)) : std::string();
}

// Does nothing when there is no main frame.
void VarnexProgram::OpenHandMult(CMultDoc& mult)
{
    // Edit > Specifics of a mult opens its hand-mult window, which asks about parts on other drives.
    if (frame_)
        documents_.Template(TemplateId::handMult).CreateFrame(mult);
}

void VarnexProgram::ShowMainFrame(int showCommand)
{
    // Dereferences frame_ without a check, so CreateMainFrame must come first.
    frame_->ShowAs(showCommand);
}

std::vector<std::string> VarnexProgram::ChooseLegacyFiles()
{
    fw::Profile& profile = fw::AppProfile();
    const std::string section = LoadVarnexString(ids::IDS_GENERAL);
    std::string start = profile.GetProfileString(section, kLegacyFolderEntry);
    // The kept folder is used only when FolderBrowseStart accepts it; otherwise the start falls
    // back to ShopDiskFolder.
    if (!FolderBrowseStart(start, fw::DriveMap::Instance()))
        start = ShopDiskFolder();
    std::vector<std::string> files = ::ChooseLegacyFiles(frame_.get(), start);
    // A cancelled choice, with no files, leaves the kept folder unchanged.
    if (!files.empty())
        profile.WriteProfileString(section, kLegacyFolderEntry, std::string(fw::WinPath::Folder(files.front())));
    return files;
}

void VarnexProgram::OpenHelpFile(const std::filesystem::path& file)
{
    // The program's own help is HTML, shown in its help window; the machine side's goes to the desktop.
    const std::string extension = file.extension().string();
    // The extension test is case-sensitive, so ".HTM" goes to the desktop. Without a main frame,
    // HTML also goes to the desktop.
    if (frame_ && (extension == ".html" || extension == ".htm"))
        frame_->ShowHelp(file);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

std::optional<ShopDiskTarget> VarnexProgram::AskTarget()
{
    CShopDiskSetupDlg dialog(fw::DriveMap::Instance().Drives(), frame_.get());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The drive is kept only when the dialog is accepted; ShopDiskFolder reads it.
    shopDiskDrive_ = dialog.GetTargetDrive();
    return dialog.Target();
}

std::string VarnexProgram::ShopDiskFolder() const
{
    const std::vector<char> offered = fw::DriveMap::Instance().Drives();
    // With no shop disk yet and offered drives {'D','E'}, the result is "D:\"; with no drives, it
    // is an empty string.
    const char drive = shopDiskDrive_ ? shopDiskDrive_ : offered.empty() ? 0 : offered.front();
    return drive ? std::string(1, drive) + ":\\" : std::string();
}

std::optional<MarkAnswer> VarnexProgram::AskMark(const std::string& caption, const std::string& mark)
{
    CMarkDlg dialog(caption, mark, Hand::none, false, frame_.get());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Left maps to 'L' and right to 'R'; any other hand maps to a space.
    const char hand = dialog.GetHand() == Hand::left ? 'L' : dialog.GetHand() == Hand::right ? 'R' : ' ';
    return MarkAnswer{dialog.GetMark(), hand, dialog.GetDoAllSimilarly()};
}

void VarnexProgram::OnFilePrint()
{
    QMdiSubWindow* active = frame_ ? frame_->MdiArea().activeSubWindow() : nullptr;
    // An active report window takes precedence, and its selection decides what prints.
    if (auto* report = dynamic_cast<CReportFrame*>(active)) {
        const ReportPrintRequest request = PrintRequestOf(report->View());
        if (request.object == nav::Object::part)
            printing_.PrintParts(PrintMode::standard, request.list);
        else if (request.object == nav::Object::mult)
            printing_.PrintMults(PrintMode::standard, request.list);
        else
            fw::ShowMessage("Select the part or mult files to print.", fw::MB_OK | fw::MB_ICONINFORMATION);
        return;
    }
    // Any other active window must be a part or mult document frame.
    auto* child = dynamic_cast<CChildFrame*>(active);
    fw::Document* document = child ? child->Document() : nullptr;
    const bool part = dynamic_cast<CPartDoc*>(document) != nullptr;
    const bool mult = dynamic_cast<CMultDoc*>(document) != nullptr;
    if (!part && !mult) {
        fw::ShowMessage("Open a part, a mult or a report of them to print.", fw::MB_OK | fw::MB_ICONINFORMATION);
        return;
    }
    // The printout takes file paths, so only a named, unmodified document prints, and what prints
    // matches the disk.
    if (document->GetPathName().empty() || document->IsModified()) {
        fw::ShowMessage("Save the " + std::string(part ? "part" : "mult") + " before printing it.",
                        fw::MB_OK | fw::MB_ICONINFORMATION);
        return;
    }
    // A single path, ending in '|' like the lists PrintRequestOf builds.
    const std::string list = document->GetPathName() + "|";
    if (part)
        printing_.PrintParts(PrintMode::standard, list);
    else
        printing_.PrintMults(PrintMode::standard, list);
}
