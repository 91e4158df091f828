/*
 * Keeps documents and views linked both ways (views_ and View::document_) and walks copies of
 * views_, so views may leave while they are being told. Loading reads the whole file into an
 * Archive and runs Serialize; saving runs Serialize into an AtomicFile and commits it by replacing
 * or by creating anew. Errors are caught and shown with SaveLoadErrorText, and fileIdentity_
 * records the file last read or placed.
 */
#include "fw/core/Document.h"

#include "fw/core/Archive.h"
#include "fw/core/DocManager.h"
#include "fw/core/AtomicFile.h"
#include "fw/core/File.h"
#include "fw/core/FileException.h"
#include "fw/core/FileSystem.h"
#include "fw/core/MessageService.h"

#include <algorithm>

namespace fw {

namespace {

// What a save tells when the new file lacks attributes of the file it replaced.
std::string UnkeptAttributesText(const std::string& path, const std::vector<std::string>& names)
{
    return path + " was saved, but without these attributes of the file it replaced (the file system or this "
                  "user's rights did not allow them):\n" + MessageLines(names);
}

} // namespace

FW_IMPLEMENT_DYNAMIC(Document, Object)

View::~View()
{
    // A view destroyed first takes itself out of its document's list.
    if (document_)
        document_->RemoveView(this);
}

Document::Document() = default;

Document::~Document()
{
    // A document destroyed first clears each view's pointer, so the view's destructor does not
    // call back into it.
    for (View* v : views_)
        v->document_ = nullptr;
}

void Document::SetPathName(const std::string& path, bool addToRecentList)
{
    path_ = path;
    // The title is the text after the last backslash: C:\Work\a.dat gives a.dat. With no
    // backslash, npos + 1 wraps to 0 and the whole path is used.
    SetTitle(path.substr(path.find_last_of('\\') + 1));
    if (addToRecentList && template_ && template_->GetDocManager())
        template_->GetDocManager()->AddToRecentFileList(path);
}

void Document::SetTitle(const std::string& title) { title_ = title; }

void Document::AddView(View* view)
{
    // A view is taken from any earlier document, so it sits in one list only.
    if (view->document_)
        view->document_->RemoveView(view);
    views_.push_back(view);
    view->document_ = this;
}

void Document::RemoveView(View* view)
{
    std::erase(views_, view);
    if (view->document_ == this)
        view->document_ = nullptr;
}

void Document::UpdateAllViews(View* sender, long hint, Object* hintObject)
{
    // Copied so that an OnUpdate that adds or removes views cannot upset the loop.
    const std::vector<View*> snapshot = views_;
    for (View* v : snapshot)
        if (v != sender)
            v->OnUpdate(sender, hint, hintObject);
}

bool Document::HasView(const View* view) const { return std::find(views_.begin(), views_.end(), view) != views_.end(); }

bool Document::CommitPendingEdits()
{
    const std::vector<View*> snapshot = views_;
    for (View* v : snapshot)
        if (HasView(v) && !v->CommitPendingEdits())
            return false;
    return true;
}

bool Document::OnNewDocument()
{
    DeleteContents();
    path_.clear();
    SetModifiedFlag(false);
    return true;
}

Document::FileBytes Document::ReadFileBytes(const std::string& path)
{
    File file(path, File::modeRead | File::shareDenyWrite);
    // The identity comes from the same open file the bytes were read from.
    std::vector<std::uint8_t> bytes = file.ReadToEnd(maxFileSize);
    return {std::move(bytes), file.Identity()};
}

bool Document::OnOpenDocument(const std::string& path)
{
    DeleteContents();
    SetModifiedFlag(false);
    try {
        FileBytes read = ReadFileBytes(path);
        Archive ar(std::move(read.bytes));
        Serialize(ar);
        // Set only after Serialize succeeds, so a failed load keeps the identity held before.
        fileIdentity_ = read.identity;
    } catch (...) {
        ReportSaveLoadException(path, std::current_exception(), false);
        // Drops whatever a partial Serialize left behind.
        DeleteContents();
        SetModifiedFlag(false);
        return false;
    }
    // Cleared again so the loaded document starts unmodified, whatever Serialize did to the flag.
    SetModifiedFlag(false);
    return true;
}

// Replace mode commits with Commit, never CommitNew, so nameTaken cannot reach this method.
bool Document::OnSaveDocument(const std::string& path) { return StoreDocument(path, SaveMode::replace) == SaveResult::saved; }

Document::SaveResult Document::StoreDocument(const std::string& path, SaveMode mode)
{
    return Store(path, mode, nullptr);
}

Document::SaveResult Document::StoreDocument(const std::string& path, const ReplaceCheck& mayReplace)
{
    return Store(path, SaveMode::replace, &mayReplace);
}

Document::SaveResult Document::Store(const std::string& path, SaveMode mode, const ReplaceCheck* mayReplace)
{
    std::vector<std::string> unkept;
    try {
        AtomicFile out(path);
        if (!out.Mended().empty() && !IsWindowless())   // stopped writes in place its folder held
            ShowMessage(MessageLines(out.Mended()), MB_OK | MB_ICONINFORMATION);
        if (mayReplace) {
            std::optional<FileIdentity> seen;
            // A refusal fails the save without a report, before anything is serialized or written.
            if (!(*mayReplace)(seen))
                return SaveResult::failed;
            out.ReplaceOnly(seen);
        }
        Archive ar;
        Serialize(ar);
        out.Write(ar.Bytes().data(), ar.Bytes().size());
        if (mode == SaveMode::createNew) {
            // A taken name returns without a report and leaves the modified flag as it was.
            if (!out.CommitNew())
                return SaveResult::nameTaken;
        } else {
            out.Commit();
        }
        unkept = out.UnkeptAttributes();
        fileIdentity_ = out.Placed();
    } catch (...) {
        ReportSaveLoadException(path, std::current_exception(), true);
        return SaveResult::failed;
    }
    // Reached only on success; the failed and nameTaken returns leave the flag as it was.
    SetModifiedFlag(false);
    if (!unkept.empty() && !IsWindowless())
        ShowMessage(UnkeptAttributesText(path, unkept), MB_OK | MB_ICONEXCLAMATION);
    return SaveResult::saved;
}

bool Document::TakePlacedIdentity(const std::optional<FileIdentity>& writtenInPlace)
{
    // An identity left by an in-place write is taken without checking the file.
    if (writtenInPlace) {
        fileIdentity_ = writtenInPlace;
        return true;
    }
    // Without an earlier identity, nothing is looked up and the result is false. Otherwise the
    // file now at the path must still be as written, or the identity stays.
    const std::optional<FileIdentity> now = fileIdentity_ ? FileSystem::Identity(path_) : std::nullopt;
    if (!now || !now->IsAsWritten(*fileIdentity_))
        return false;
    fileIdentity_ = now;
    return true;
}

void Document::OnCloseDocument()
{
    // Copied because CloseFrame detaches the view from the document.
    const std::vector<View*> snapshot = views_;
    for (View* v : snapshot)
        v->CloseFrame();
    DeleteContents();
}

bool Document::SaveModified()
{
    if (!IsModified())
        return true;
    std::string name = title_.empty() ? path_ : title_;
    switch (ShowMessage("Save changes to " + name + "?", MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return false;
    case IDYES:
        return DoFileSave();
    // No returns true without saving and leaves the flag set, so SaveAllModified does not count
    // the document as saved.
    default:
        return true;
    }
}

bool Document::CanCloseFrame(std::span<View* const>, int windowNumber)
{
    return windowNumber > 0 || SaveModified();
}

bool Document::DoSave(const std::string& path, bool replace)
{
    std::string target = path;
    if (target.empty()) {
        DocManager* manager = template_ ? template_->GetDocManager() : nullptr;
        target = title_;
        // Proposes the title, with the template's filter extension added when the title does not
        // match it; the prompt may change the name or cancel.
        if (template_ && !template_->GetFilterExtension().empty() && !template_->MatchesPath(target))
            target += template_->GetFilterExtension();
        if (!manager || !manager->PromptFileName(target, true, template_))
            return false;
    }
    if (!OnSaveDocument(target))
        return false;
    // Without replace the save is a copy: the path, title and recent list stay as they were.
    if (replace)
        SetPathName(target);
    return true;
}

bool Document::DoFileSave() { return DoSave(path_); }

FileException::Cause SaveLoadErrorCause(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const FileException& e) {
        return e.cause();
    } catch (const ArchiveException&) {
        return FileException::invalidFile;
    } catch (...) {
        return FileException::genericException;
    }
}

std::string SaveLoadErrorText(const std::string& path, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const FileException& e) {
        return e.MessageOn(path);
    } catch (...) {
        // Exceptions other than FileException take their cause from SaveLoadErrorCause.
        return FileException::Message(SaveLoadErrorCause(error), path);
    }
}

void Document::ReportSaveLoadException(const std::string& path, std::exception_ptr error, bool)
{
    // Loads and saves get the same message; the saving flag is not used.
    ShowMessage(SaveLoadErrorText(path, error), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace fw
