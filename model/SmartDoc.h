#pragma once
// The common base of the program's documents (part, mult, shape, tool, machine). It adds the
// key-fields rule: the fields that name a document's file are editable on a new document and
// locked on one that stands for a file, and a document started from an old one by Save/New may
// not be saved until a key field has changed, so that it can't overwrite the file it came from.

#include "fw/core/Document.h"
#include "fw/core/FileIdentity.h"
#include "model/CommandIds.h"
#include "model/LoadProblems.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace fw {
class Poster;
}


class CSmartDoc : public fw::Document {
    FW_DECLARE_DYNAMIC(CSmartDoc)
public:
    enum State { stateNew = 1, stateStored = 2 };

    // The message shown when a save would put a Save/New document on top of its old file.
    static constexpr unsigned IDS_SAVE_ON_TOP_OF_OLD = 208;
    // Asked when a window with edits closes while another window shows the document.
    static constexpr const char* kUpdateQuestion = "Update the Document with these values?";

    CSmartDoc();
    ~CSmartDoc() override;

    // Empties the document's model (the part's patterns, the mult's parts).
    virtual void ClearModel() {}
    // Open or lock the key fields; the views are told (fw::View::OnKeyFieldsChanged).
    virtual void EnableKeyFields() { SetKeyFieldsOpen(true); }
    virtual void DisableKeyFields() { SetKeyFieldsOpen(false); }
    // Makes one view per face; the number made.
    virtual int CreateFaceViews() { return 0; }
    // Every save runs one sequence: the views commit their edits (CommitEditsForSave), the
    // document's own checks (PrepareSave), the save rule, the own-file rule (MayReplace), the
    // write (SaveTo); a failure is told through ReportSaveFailure. The ways in below differ only
    // in what they do around it.
    //
    // File Save (the command, Ctrl+S, closing a modified window, the exit save): the views commit
    // their edits, the document's File Save check (CheckFileSave), then its save to its own file
    // (SaveOwnFile); AfterFileSave follows whenever the save ran. True when saved.
    bool OnFileSave();
    bool DoFileSave() final { return OnFileSave(); }
    // The document's own save: the views commit their edits, then SaveOwnFile. True when saved.
    bool SaveDocument();

    // Resolves what the bytes just read name in other files (shapes, tools, machines); what could
    // not be resolved is returned, never shown. Runs after every successful read of a file.
    virtual LoadProblems ResolveReferences() { return {}; }
    // What the last read of a file could not resolve; a caller with a window reports them.
    const LoadProblems& GetLoadProblems() const { return loadProblems_; }
    LoadProblems TakeLoadProblems() { return std::exchange(loadProblems_, {}); }

    // On success the document is new: its key fields are editable.
    bool OnNewDocument() override;
    // The path is the document's own while it loads. A failed open leaves the previous path
    // and adds nothing to the recent-file list. What the file names and could not be resolved
    // is kept (GetLoadProblems) for the caller that shows the document.
    bool OnOpenDocument(const std::string& path) override;
    // The save sequence at the file the document names for path (SaveTarget). Refused (nothing
    // written) by the document's own checks (PrepareSave), while saving is not allowed, with
    // message 208 when no key field changed since Save/New, else with what the document lacks
    // (WhatSaveLacks), through a link of another user's (the file error naming it, before any
    // question), and onto another file than its own, or its own file changed by another program
    // since, only after asking (MayReplace); otherwise makes the folders of the path, saves
    // (atomically) and takes the path, which joins the recent files and becomes its own.
    bool OnSaveDocument(const std::string& path) final;
    // Saves as the framework does, but the document keeps the path its save took: the file its
    // key fields named, which may not be the path asked for (a part whose mark changed since it
    // was named). The path asked for is never put back, whatever replace says.
    bool DoSave(const std::string& path, bool replace = true) override;
    // The write at exactly path, after the document's own checks: the save rule, then the mode:
    // createNew puts the file only where none is (nameTaken otherwise, nothing written or
    // reported). A replacing save onto a file that exists and is not the document's own, or no
    // longer the one it read or wrote, asks first, naming it (MayReplace); No writes nothing. A
    // file the save refuses anyway (read-only, or no regular file) is told as such, unasked. The
    // save then replaces only the file it asked about (or found unchanged): one put there or
    // changed before its commit fails the save (changedMeanwhile).
    SaveResult SaveTo(const std::string& path, SaveMode mode);
    // A save that fails shows why when the document has a window ("ERROR: <cause> -- On File
    // <path>" for one that failed at its file). A document without one shows nothing: the cause
    // of its last failed save is kept for its caller (GetSaveError): the file layer's error, which
    // names the file, or why the save was refused (ReportSaveFailure); empty after a save that did
    // not fail.
    const std::string& GetSaveError() const { return saveError_; }
    // What a windowless document's caller tells of a failed save: text, then ": " and the cause
    // (GetSaveError, which names the file) when there is one, else ".".
    static std::string WithSaveCause(const std::string& text, const std::string& cause);
    // The document's own save (SaveDocument) for an automation call: the cause of a failure
    // (GetSaveError) becomes the error info. True when saved.
    bool SaveForCaller();
    void ReportSaveLoadException(const std::string& path, std::exception_ptr error, bool saving) override;
    // Modified again; the document's own file is again the one it was before that save unless the
    // file the save wrote is in place.
    void SaveNotPlaced() override;
    // The own file is the placed one, as the group's rename left it.
    void SavePlaced(const std::optional<fw::FileIdentity>& writtenInPlace) override;

    // The file the document was read from or last saved to; empty for a new document and for
    // one Save/New started. A save there replaces it without asking while it is still the file
    // the document read or wrote, or no file.
    const std::string& GetOwnFile() const { return own_.path; }
    // Which file the own file was when the document read or wrote it; nothing where not known.
    const std::optional<fw::FileIdentity>& GetOwnFileIdentity() const { return own_.identity; }
    // Whether path names the document's own file (ignoring case, as the drive map matches names).
    bool IsOwnFile(const std::string& path) const;
    // The caller has asked the user itself and may replace the file at path (a conversion asks
    // once for all its files): the file now there becomes the document's own.
    void SetOwnFile(const std::string& path);
    // The document has just read the file at path, which was the file of that identity: it
    // becomes the document's own.
    void SetOwnFile(const std::string& path, const std::optional<fw::FileIdentity>& identity);
    // Why a document without a window did not save onto another file: names the file.
    static std::string NotReplacedText(const std::string& path);
    // Why a document without a window did not save onto its own file, which another program
    // replaced or changed since the document read or wrote it: names the file.
    static std::string ChangedText(const std::string& path);

    // The folder of the current path + name + the template's extension, not a recent file.
    void SetFileName(const std::string& name);
    // Closes the frames of every view but keep; without keep, posts File Close for the document.
    void CloseOtherViews(fw::View* keep);
    // File Close: asks to save a modified document, then closes it.
    void OnFileClose();
    // Where CloseOtherViews posts File Close; none: it is not posted.
    void SetPoster(fw::Poster* poster) { poster_ = poster; }

    // Whether a command is enabled on this document; nothing for commands it does not decide.
    // Save, Save As and Save/New are enabled exactly while saving is allowed.
    virtual std::optional<bool> IsCommandEnabled(unsigned command) const;

    // The outcome of reading a file, with the error of a file that could not be opened or read.
    struct ReadOutcome {
        enum Status { read, unopened, unreadable } status = read;
        std::exception_ptr error;
    };
    // Reads a file into the document without taking its path or a window, and reports nothing:
    // its bytes (at most maxFileSize), then the archive, then ResolveReferences. A file that
    // can't be opened changes nothing; one that can't be read leaves the document empty. When
    // read whole the document is unmodified and the file is its own (GetOwnFile).
    ReadOutcome ReadFile(const std::string& path);
    // ReadFile, reporting a file that can't be opened (after an exclamation beep) when
    // reportUnopened and one that can't be read when reportUnreadable. True when read whole.
    bool ReadDocumentFile(const std::string& path, bool reportUnopened, bool reportUnreadable);

    // Save/New: the views commit their edits, the document's Save/New check (CheckSaveNew), then
    // the save to its own file (SaveOwnFile, as modified, so the save always writes); then keeps
    // the header as the start of a new document: the model emptied when asked, every view but keep closed, the key fields open,
    // saving refused until a key field changes, the views told (fw::View::OnStartedNew). A failed
    // save changes nothing. True when saved.
    bool SaveAndStartNew(fw::View* keep, bool clearModel);

    // Closing a window of a modified document while another window shows it asks, for each view
    // in it that holds edits, "Update the Document with these values?": Yes has the view commit
    // them (a view that refuses them keeps its window open, so nothing typed is lost), No goes
    // on, Cancel keeps the window open. The last window asks to save.
    bool CanCloseFrame(std::span<fw::View* const> frameViews, int windowNumber) override;

    bool GetKeyFieldsFlag() const { return keyFields_; }
    int GetDocumentState() const { return state_; }
    // A stored document counts as having its key fields changed; a new one starts without, and
    // without a file of its own (GetOwnFile).
    void SetDocumentState(int state);
    bool IsSaveAllowed() const { return saveAllowed_; }
    // Sets the flag; the views are told when it changes (fw::View::OnSaveAllowedChanged).
    void SetSaveAllowed(bool allowed);

    // The save rule of a document edited in a window: saving is allowed once a key field was
    // edited since the document became new (always for a stored one) and the document has what
    // a save needs (HasWhatSaveNeeds). A form applies it as it first shows the document and the
    // document again whenever one of its inputs changes; windowless documents are saved as their
    // callers say.
    void ApplySaveRule();
    // A field that names the document's file was edited: the document is modified, its key
    // fields count as changed, and the save rule decides again.
    void KeyFieldEdited();
    bool KeyFieldsChanged() const { return keyFieldsChanged_; }

    // The document takes name as its title and as its file name (SetFileName). A blank name names
    // nothing: the document keeps the name it has (a new one its default name, "Machine1").
    void Rename(const std::string& name);

protected:
    // Besides a changed key field, what the document needs before it may be saved (a found
    // shape, a chosen machine); nothing by default.
    virtual bool HasWhatSaveNeeds() const { return true; }
    // Why a save is refused when the key fields are not the cause: what HasWhatSaveNeeds lacks.
    virtual std::string WhatSaveLacks() const { return {}; }
    void SetKeyFieldsOpen(bool open);

    // What each document says of its save.
    // The file a save asked to put at path writes: by default path; a document whose key fields
    // name its file gives that file.
    virtual std::string SaveTarget(const std::string& path) const { return path; }
    // The document's own checks once its views committed their edits, before the save rule; a
    // refusal is told through ReportSaveFailure. What the file takes of a check (a name upper-cased,
    // blank folders named) is set here. True by default.
    virtual bool PrepareSave() { return true; }
    // After a save that wrote the file.
    virtual void OnSaved() {}
    // File Save's own check before the save (the views have committed their edits).
    virtual bool CheckFileSave() { return true; }
    // Save/New's own check before the save (the views have committed their edits).
    virtual bool CheckSaveNew() { return true; }
    // The save to the document's own file, its views' edits committed: the sequence at the file
    // the document's path names (SaveTarget); a document without a path asks for a name first.
    virtual bool SaveOwnFile();
    // What File Save does once the save ran: a saved document stands for its file (stateStored)
    // and its views show it again.
    virtual void AfterFileSave(bool saved);
    // The save sequence after the commit: PrepareSave, then SaveTo at exactly target, then OnSaved.
    SaveResult SaveAt(const std::string& target, SaveMode mode);

    // The first view that holds edits (the document's form).
    fw::View* FirstForm() const;

    // The one channel for a save that fails: with a window, shown in a box of the given type
    // (text, or the cause when none); without one, kept as the save error (GetSaveError). Always
    // false.
    bool ReportSaveFailure(const std::string& cause, unsigned type, const std::string& text = {});
    // The start of every save: the error kept of an earlier one is dropped and the views commit
    // their edits (CommitPendingEdits, while CommittingForSave).
    bool CommitEditsForSave();
    // Runs save. While it runs, a save that puts its file only where none is (SaveMode::createNew)
    // is not refused for key fields left as they were when the document became new: it can't land
    // on the file the document came from. What the document lacks (HasWhatSaveNeeds) still refuses it.
    bool SaveAsNewFile(const std::function<bool()>& save);
    // Whether a save may put its file at path: yes where no file is or over the document's own
    // as it read or wrote it; over another file only when the user answers Yes to "<file> exists
    // already. Replace it?", over its own file changed since only to "<file> was changed by
    // another program since it was opened. Replace it?", and its own file deleted since (a file
    // it read or wrote is not there) only to "<file> was deleted since it was opened. Save it
    // there again?". A document without a window is not asked: it writes where no file is, and
    // else the answer is No: the refusal's text is its kept save error. seen: the file at path,
    // which the save may replace (nothing: no file).
    bool MayReplace(const std::string& path, std::optional<fw::FileIdentity>& seen);
    // A lookup of the document's shape found it or not: the save rule decides again and the views
    // are told (fw::View::OnShapeLookedUp).
    void ShapeLookedUp();
    // True while a save has the views commit their edits (CommitEditsForSave).
    bool CommittingForSave() const { return committingForSave_; }

private:
    bool keyFields_ = true;
    int state_ = stateStored;
    bool saveAllowed_ = true;
    bool keyFieldsChanged_ = true;
    bool committingForSave_ = false;
    bool savingAsNewFile_ = false;
    fw::Poster* poster_ = nullptr;
    LoadProblems loadProblems_;
    std::string saveError_;
    // The document's own file, and which file it was when the document read or wrote it; and the
    // own file before the last save, which SaveNotPlaced puts back.
    struct OwnFile {
        std::string path;
        std::optional<fw::FileIdentity> identity;
    } own_, ownBeforeSave_;
    // Lets a posted command find out whether the document still exists.
    std::shared_ptr<CSmartDoc*> self_;
};
