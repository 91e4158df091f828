/*
 * Implements the save, open and close behaviour shared by the program's documents, on top of the
 * framework's document. Every save route starts with CommitEditsForSave and reaches SaveTo through
 * SaveOwnFile or SaveAt. SaveTo checks the save rule, prepares the folders and stores the file; a
 * replacing save asks MayReplace first. own_ holds the file the document read or wrote and that
 * file's identity. SaveTo moves the old value into ownBeforeSave_ so that SaveNotPlaced can
 * restore it, and SetDocumentState empties it for a new document.
 */
#include "model/SmartDoc.h"

#include "fw/core/Archive.h"
#include "fw/core/Component.h"
#include "fw/core/DriveMap.h"
#include "fw/core/DocTemplate.h"
#include "fw/core/FileException.h"
#include "fw/core/FileSystem.h"
#include "fw/core/MessageService.h"
#include "fw/core/Poster.h"
#include "fw/core/StringTable.h"

#include <algorithm>
#include <utility>
#include <vector>

FW_IMPLEMENT_DYNAMIC(CSmartDoc, fw::Document)

namespace {

// The call's result, the flag set while it runs and given back its value after.
template <class Call> bool WhileSet(bool& flag, const Call& call)
{
    // Restore's destructor puts the old value back even when call throws, so the flag never stays
    // set once the call has ended.
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{flag, std::exchange(flag, true)};
    return call();
}

} // namespace

// self_ points at this document; a posted File Close keeps only a weak_ptr to it, so the task does
// nothing once the document and self_ are destroyed.
CSmartDoc::CSmartDoc() : self_(std::make_shared<CSmartDoc*>(this)) {}

CSmartDoc::~CSmartDoc() = default;

bool CSmartDoc::OnNewDocument()
{
    if (!fw::Document::OnNewDocument())
        return false;
    SetDocumentState(stateNew);
    return true;
}

bool CSmartDoc::OnOpenDocument(const std::string& path)
{
    // The path and title are kept so that a failed open can restore them, and the new path is set
    // before loading.
    const std::string previousPath = GetPathName();
    const std::string previousTitle = GetTitle();
    loadProblems_.clear();
    SetPathName(path, false);
    if (!fw::Document::OnOpenDocument(path)) {
        SetPathName(previousPath, false);
        SetTitle(previousTitle);
        return false;
    }
    // These steps run only after a successful load: references are resolved, the path is set again
    // with true, and own_ records the identity of the file now read.
    loadProblems_ = ResolveReferences();
    SetPathName(path, true);
    own_ = {path, GetFileIdentity()};
    return true;
}

bool CSmartDoc::OnFileSave()
{
    // A refused commit or check skips both the save and AfterFileSave.
    if (!CommitEditsForSave() || !CheckFileSave())
        return false;
    const bool saved = SaveOwnFile();
    // AfterFileSave is called even after a failed save; it returns at once when saved is false.
    AfterFileSave(saved);
    return saved;
}

bool CSmartDoc::SaveDocument() { return CommitEditsForSave() && SaveOwnFile(); }

bool CSmartDoc::OnSaveDocument(const std::string& path)
{
    // The write goes to SaveTarget(path), which may differ from path.
    return CommitEditsForSave() && SaveAt(SaveTarget(path), SaveMode::replace) == SaveResult::saved;
}

bool CSmartDoc::SaveOwnFile()
{
    const std::string target = SaveTarget(GetPathName());
    // An empty target means the document has no path, so DoSave passes it to the framework's save;
    // otherwise the replacing sequence runs at target.
    return target.empty() ? DoSave(target) : SaveAt(target, SaveMode::replace) == SaveResult::saved;
}

void CSmartDoc::AfterFileSave(bool saved)
{
    if (!saved)
        return;
    SetDocumentState(stateStored);
    UpdateAllViews(nullptr);
}

CSmartDoc::SaveResult CSmartDoc::SaveAt(const std::string& target, SaveMode mode)
{
    // A refusing PrepareSave has already reported through ReportSaveFailure, so here only failed
    // is returned.
    if (!PrepareSave())
        return SaveResult::failed;
    const SaveResult result = SaveTo(target, mode);
    if (result == SaveResult::saved)
        OnSaved();
    return result;
}

// replace is ignored and false is passed, so the framework keeps the path that SaveTo set rather
// than the one asked for.
bool CSmartDoc::DoSave(const std::string& path, bool) { return fw::Document::DoSave(path, false); }

CSmartDoc::SaveResult CSmartDoc::SaveTo(const std::string& path, SaveMode mode)
{
    // Cleared so that any kept error belongs to this save alone.
    saveError_.clear();
    // Inside SaveAsNewFile, a createNew save of a document that HasWhatSaveNeeds goes on even
    // while saving is not allowed.
    const bool newFileOnly = savingAsNewFile_ && mode == SaveMode::createNew && HasWhatSaveNeeds();
    if (!IsSaveAllowed() && !newFileOnly) {
        // With unchanged key fields (a Save/New document), or when WhatSaveLacks is empty, the
        // string table's IDS_SAVE_ON_TOP_OF_OLD text is shown; otherwise the lack is named.
        const std::string lacking = keyFieldsChanged_ ? WhatSaveLacks() : std::string();
        ReportSaveFailure(lacking.empty() ? fw::StringTables::Get("VARNEX").Get(IDS_SAVE_ON_TOP_OF_OLD) : lacking,
                          fw::MB_OK | fw::MB_ICONEXCLAMATION);
        return SaveResult::failed;
    }
    // The folders first: where the file is missing no question is asked, and where it is there
    // they are too. A link of another user's is told as such, not as a file changed meanwhile.
    try {
        // Run before any replace question, so a file error is told on its own and nothing is
        // asked.
        fw::FileSystem::PrepareToWrite(path);
    } catch (const fw::FileException&) {
        ReportSaveLoadException(path, std::current_exception(), true);
        return SaveResult::failed;
    }
    // A replacing save gives StoreDocument MayReplace as its check and receives the identity seen;
    // other modes pass the mode on.
    const SaveResult result =
        mode == SaveMode::replace
            ? StoreDocument(path, [&](std::optional<fw::FileIdentity>& seen) { return MayReplace(path, seen); })
            : StoreDocument(path, mode);
    if (result == SaveResult::saved) {
        // Only a saved file becomes the path and own_, and the old own_ is kept for SaveNotPlaced.
        SetPathName(path, true);
        ownBeforeSave_ = std::exchange(own_, {path, GetFileIdentity()});
    }
    return result;
}

void CSmartDoc::SaveNotPlaced()
{
    // The framework's handling runs first; own_ then either takes the identity of the file now in
    // place or goes back to the value SaveTo kept.
    fw::Document::SaveNotPlaced();
    // A file that was placed (a folder that could not be flushed after the rename) is the one
    // the save wrote.
    if (TakePlacedIdentity())
        own_.identity = GetFileIdentity();
    else
        own_ = ownBeforeSave_;
}

void CSmartDoc::SavePlaced(const std::optional<fw::FileIdentity>& writtenInPlace)
{
    fw::Document::SavePlaced(writtenInPlace);
    // The identity is read again after the framework has placed the file, so the next MayReplace
    // compares against the placed file.
    own_.identity = GetFileIdentity();
}

void CSmartDoc::ReportSaveLoadException(const std::string& path, std::exception_ptr error, bool saving)
{
    // Only save failures take ReportSaveFailure, so a windowless document keeps them; load
    // failures go to the framework.
    if (saving)
        ReportSaveFailure(fw::SaveLoadErrorText(path, error), fw::MB_OK | fw::MB_ICONEXCLAMATION);
    else
        fw::Document::ReportSaveLoadException(path, error, saving);
}

bool CSmartDoc::ReportSaveFailure(const std::string& cause, unsigned type, const std::string& text)
{
    // Without a window the cause is kept and nothing is shown. The constant false lets callers
    // return the result directly.
    if (IsWindowless())
        saveError_ = cause;
    else
        fw::ShowMessage(text.empty() ? cause : text, type);
    return false;
}

std::string CSmartDoc::WithSaveCause(const std::string& text, const std::string& cause)
{
    // Example: "Not saved" with an empty cause gives "Not saved."; with "disk full" it gives "Not
    // saved: disk full".
    return text + (cause.empty() ? "." : ": " + cause);
}

bool CSmartDoc::SaveForCaller()
{
    if (SaveDocument())
        return true;
    // ReportSaveFailure leaves saveError_ empty for a document with a window, so only a windowless
    // failure sets error info.
    if (!saveError_.empty())
        fw::SetErrorInfo(saveError_);
    return false;
}

void CSmartDoc::SetOwnFile(const std::string& path)
{
    // An empty path gets no identity; otherwise the identity of whatever file is at path now, or
    // nothing if none is there.
    SetOwnFile(path, path.empty() ? std::nullopt : fw::FileSystem::Identity(path));
}

void CSmartDoc::SetOwnFile(const std::string& path, const std::optional<fw::FileIdentity>& identity)
{
    own_ = {path, identity};
}

std::string CSmartDoc::NotReplacedText(const std::string& path)
{
    return path + " exists already and is not this document's own file (the one it was read from or saved to); "
                  "it is not replaced.";
}

std::string CSmartDoc::ChangedText(const std::string& path)
{
    return path + " was changed by another program since this document read or saved it; it is not replaced.";
}

bool CSmartDoc::IsOwnFile(const std::string& path) const
{
    // An empty own path matches nothing, so a new document never treats a path as its own.
    return !own_.path.empty() && fw::DriveMap::CaseBlindName(path) == fw::DriveMap::CaseBlindName(own_.path);
}

bool CSmartDoc::MayReplace(const std::string& path, std::optional<fw::FileIdentity>& seen)
{
    // seen is set first, so the caller receives the identity of the file asked about, whatever the
    // answer.
    seen = fw::FileSystem::Identity(path);
    const bool own = IsOwnFile(path);
    const auto ask = [](const std::string& question) {
        return fw::ShowMessage(question, fw::MB_YESNO | fw::MB_ICONEXCLAMATION | fw::MB_DEFBUTTON2) == fw::IDYES;
    };
    if (!seen) {
        // The document's own file was deleted (or moved) since: writing it back undoes that.
        const bool gone = own && own_.identity && !IsWindowless();
        return !gone || ask(path + " was deleted since it was opened. Save it there again?");
    }
    // The own file is unchanged (same identity), so it is replaced without asking.
    if (own && seen == own_.identity)
        return true;
    // The refusal text becomes the kept error, and ReportSaveFailure's false is the answer.
    if (IsWindowless())
        return ReportSaveFailure(own ? ChangedText(path) : NotReplacedText(path), fw::MB_OK);
    // MB_DEFBUTTON2 makes No the default, so Enter does not replace.
    return ask(own ? path + " was changed by another program since it was opened. Replace it?"
                   : path + " exists already. Replace it?");
}

void CSmartDoc::SetFileName(const std::string& name)
{
    const std::string& path = GetPathName();
    // Example: the path C:\parts\A1 with the name B2 gives C:\parts\B2 plus the template's
    // extension; a path without a backslash gives just the name plus the extension.
    const std::size_t slash = path.find_last_of('\\');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string extension = GetDocTemplate() ? GetDocTemplate()->GetFilterExtension() : std::string();
    SetPathName(folder + name + extension, false);
}

CSmartDoc::ReadOutcome CSmartDoc::ReadFile(const std::string& path)
{
    loadProblems_.clear();
    FileBytes read;
    try {
        // The bytes are read before anything is cleared, so a file that cannot be opened leaves
        // the contents as they were.
        read = ReadFileBytes(path);
    } catch (...) {
        return {ReadOutcome::unopened, std::current_exception()};
    }
    DeleteContents();
    // The document is set modified before parsing; a failed parse leaves it empty, still modified
    // and without an own file.
    SetModifiedFlag(true);
    try {
        fw::WaitCursor wait;
        fw::Archive ar(std::move(read.bytes));
        Serialize(ar);
    } catch (...) {
        DeleteContents();
        own_ = {};
        return {ReadOutcome::unreadable, std::current_exception()};
    }
    // After a whole read, problems are kept, the document is unmodified, and own_ takes the
    // identity captured when the bytes were read.
    loadProblems_ = ResolveReferences();
    SetModifiedFlag(false);
    own_ = {path, read.identity};
    // A default ReadOutcome has status read and no error.
    return {};
}

bool CSmartDoc::ReadDocumentFile(const std::string& path, bool reportUnopened, bool reportUnreadable)
{
    const ReadOutcome outcome = ReadFile(path);
    if (outcome.status == ReadOutcome::unopened && reportUnopened) {
        // Only an unopened file beeps before its report.
        fw::Messages().Beep(fw::MB_ICONEXCLAMATION);
        ReportSaveLoadException(path, outcome.error, false);
    }
    if (outcome.status == ReadOutcome::unreadable && reportUnreadable)
        ReportSaveLoadException(path, outcome.error, false);
    // The report flags never change the result: true only for a whole read.
    return outcome.status == ReadOutcome::read;
}

bool CSmartDoc::SaveAndStartNew(fw::View* keep, bool clearModel)
{
    if (!CommitEditsForSave() || !CheckSaveNew())
        return false;
    const bool wasModified = IsModified();
    // The document is forced modified so that SaveOwnFile writes even an unchanged document; a
    // failure restores the earlier flag.
    SetModifiedFlag(true);
    if (!SaveOwnFile()) {
        SetModifiedFlag(wasModified);
        return false;
    }
    SetModifiedFlag(false);
    if (clearModel)
        ClearModel();
    if (keep)
        CloseOtherViews(keep);
    // SetDocumentState(stateNew) comes after the other steps and clears keyFieldsChanged_ and
    // own_, so the next save needs a changed key field and cannot treat the old file as its own.
    EnableKeyFields();
    SetSaveAllowed(false);
    SetDocumentState(stateNew);
    NotifyViews(&fw::View::OnStartedNew);
    return true;
}

void CSmartDoc::SetDocumentState(int state)
{
    state_ = state;
    // Every state except stateNew counts as having changed key fields: stateStored gives true,
    // stateNew gives false.
    keyFieldsChanged_ = state != stateNew;
    if (state == stateNew)
        own_ = {};
}

void CSmartDoc::SetSaveAllowed(bool allowed)
{
    // Setting the same value again notifies no view.
    if (allowed == saveAllowed_)
        return;
    saveAllowed_ = allowed;
    NotifyViews(&fw::View::OnSaveAllowedChanged);
}

void CSmartDoc::SetKeyFieldsOpen(bool open)
{
    // Unlike SetSaveAllowed, this tells the views even when the value is unchanged.
    keyFields_ = open;
    NotifyViews(&fw::View::OnKeyFieldsChanged);
}

// Example: right after Save/New keyFieldsChanged_ is false, so saving stays refused even when
// HasWhatSaveNeeds is true; after KeyFieldEdited it is allowed.
void CSmartDoc::ApplySaveRule() { SetSaveAllowed(keyFieldsChanged_ && HasWhatSaveNeeds()); }

void CSmartDoc::ShapeLookedUp()
{
    ApplySaveRule();
    NotifyViews(&fw::View::OnShapeLookedUp);
}

fw::View* CSmartDoc::FirstForm() const
{
    const std::vector<fw::View*>& views = GetViews();
    // Takes the first view in GetViews order that holds edits; nullptr when none does.
    const auto form = std::find_if(views.begin(), views.end(), [](const fw::View* v) { return v->HoldsEdits(); });
    return form == views.end() ? nullptr : *form;
}

bool CSmartDoc::CommitEditsForSave()
{
    saveError_.clear();
    // CommitPendingEdits runs with committingForSave_ set, so views can tell a save's commit from
    // other commits.
    return WhileSet(committingForSave_, [this] { return CommitPendingEdits(); });
}

// savingAsNewFile_ is true only while save runs, and is restored afterwards even if save throws.
bool CSmartDoc::SaveAsNewFile(const std::function<bool()>& save) { return WhileSet(savingAsNewFile_, save); }

void CSmartDoc::Rename(const std::string& name)
{
    // An empty name, or one made only of spaces, changes nothing; other whitespace is not treated
    // as blank.
    if (name.find_first_not_of(' ') == std::string::npos)
        return;
    SetFileName(name);
    SetTitle(name);
}

void CSmartDoc::KeyFieldEdited()
{
    SetModifiedFlag(true);
    keyFieldsChanged_ = true;
    ApplySaveRule();
}

bool CSmartDoc::CanCloseFrame(std::span<fw::View* const> frameViews, int windowNumber)
{
    // The framework decides when windowNumber is not positive or the document is unmodified.
    if (windowNumber <= 0 || !IsModified())
        return fw::Document::CanCloseFrame(frameViews, windowNumber);
    for (fw::View* view : frameViews) {
        if (!view->HoldsEdits())
            continue;
        // The question is asked once for each view that holds edits. Cancel stops at that view,
        // Yes with a refused commit keeps the window open, and No moves on.
        const int answer = fw::ShowMessage(kUpdateQuestion, fw::MB_YESNOCANCEL | fw::MB_ICONQUESTION);
        if (answer == fw::IDCANCEL)
            return false;
        if (answer == fw::IDYES && !view->CommitPendingEdits())
            return false;
    }
    return true;
}

void CSmartDoc::CloseOtherViews(fw::View* keep)
{
    if (keep) {
        // The views are copied because closing frames changes GetViews; each view is checked again
        // because an earlier close may already have removed it.
        std::vector<fw::View*> others = GetViews();
        std::erase(others, keep);
        for (fw::View* view : others)
            if (std::find(GetViews().begin(), GetViews().end(), view) != GetViews().end())
                view->CloseFrame();
        return;
    }
    // Without keep, nothing happens when there are no views or no poster.
    if (GetViews().empty() || !poster_)
        return;
    // File Close is posted instead of run here; the lock fails once the document is destroyed.
    poster_->Post([self = std::weak_ptr<CSmartDoc*>(self_)] {
        if (const auto alive = self.lock())
            (*alive)->OnFileClose();
    });
}

void CSmartDoc::OnFileClose()
{
    // A false SaveModified keeps the document open.
    if (!SaveModified())
        return;
    // After CloseDocument this object no longer exists, so nothing may follow this call.
    if (fw::DocTemplate* owner = GetDocTemplate())
        owner->CloseDocument(this);   // destroys the document
    else
        OnCloseDocument();
}

std::optional<bool> CSmartDoc::IsCommandEnabled(unsigned command) const
{
    // Only the three save commands are decided here; every other command returns nullopt and is
    // left to the caller.
    switch (command) {
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_FILE_SAVE_NEW:
        return IsSaveAllowed();
    default:
        return std::nullopt;
    }
}
