/*
 * Builds one document template for each entry of VarnexTemplates and opens documents through them,
 * either hidden for callers that work on the document or in a window for the user. The constructor
 * gives each template a factory: the supplied one, which also hands the poster to CSmartDoc
 * documents, or one that makes an UnavailableDocument when no usable factory was given. Hidden
 * opens return an ItemDocument handle that wraps the framework document, and only the latest
 * handle is kept. Visible opens first check that the template can make a window, then report load
 * problems and close the document if no frame was made.
 */
#include "shell/VarnexDocuments.h"

#include "fw/core/FileException.h"
#include "fw/core/MessageService.h"
#include "model/SmartDoc.h"
#include "shell/UnavailableDocument.h"

namespace {

// A document read without a window keeps what it could not resolve; once it is shown, the user
// is told.
void ReportOpenProblems(fw::Document* document)
{
    // Only CSmartDoc documents collect load problems; documents of other kinds are passed over.
    if (auto* smart = dynamic_cast<CSmartDoc*>(document))
        ReportLoadProblems(smart->TakeLoadProblems());
}

// A template without a frame factory has no window for its documents in this build.
bool CanShow(fw::DocTemplate& docTemplate)
{
    if (docTemplate.HasFrameFactory())
        return true;
    // The message names the template by its docName field, and false tells the caller to open
    // nothing or to close what it opened.
    fw::ShowMessage(UnavailableDocument::Text(docTemplate.GetDocString(fw::DocTemplate::docName)),
                    fw::MB_OK | fw::MB_ICONINFORMATION);
    return false;
}

// Shows a document in a new window of its template and tells what its file named and could not be
// resolved, also when no window could be made for it (a part programming window needs the part's
// shape): the document then closes.
void ShowInWindow(fw::DocTemplate& docTemplate, fw::Document& document)
{
    const bool shown = docTemplate.CreateFrame(document);
    // Problems are reported whether or not the frame was made, so the user hears of them before a
    // windowless document is closed.
    ReportOpenProblems(&document);
    if (!shown)
        docTemplate.CloseDocument(&document);
}

} // namespace

// Adapts a framework document to ItemDocument. The operations that only CSmartDoc has do nothing
// for other kinds, whose smart_ is null. It holds a reference, so it must not outlive the
// document, which is why the destructor resets it before closing all documents.
class VarnexDocuments::Handle : public ItemDocument {
public:
    explicit Handle(fw::Document& document) : document_(document), smart_(dynamic_cast<CSmartDoc*>(&document)) {}

    void SetPathName(const std::string& path) override { document_.SetPathName(path, false); }
    void ClearModel() override
    {
        if (smart_)
            smart_->ClearModel();
    }
    void MakeUntitledCopy() override
    {
        // The title is read before the path is cleared and set back afterwards, so the copy keeps
        // its shown name while having no file; saving is then turned off for smart documents.
        const std::string title = document_.GetTitle();
        document_.SetPathName({}, false);
        document_.SetTitle(title);
        if (smart_)
            smart_->SetSaveAllowed(false);
    }
    void MarkNew() override
    {
        if (smart_)
            smart_->SetDocumentState(CSmartDoc::stateNew);
    }
    void ShowFrame() override
    {
        // The document's own template decides; when it has no window the document is closed rather
        // than left open and hidden.
        fw::DocTemplate& docTemplate = *document_.GetDocTemplate();
        if (CanShow(docTemplate))
            ShowInWindow(docTemplate, document_);
        else
            docTemplate.CloseDocument(&document_);
    }

private:
    fw::Document& document_;
    CSmartDoc* smart_;   // null for documents of another kind
};

// Kinds not listed, part included, fall back to the part template.
TemplateId TemplateOfObject(nav::Object object)
{
    switch (object) {
    case nav::Object::mult: return TemplateId::mult;
    case nav::Object::shape: return TemplateId::shape;
    case nav::Object::tool: return TemplateId::tool;
    case nav::Object::machine: return TemplateId::machine;
    default: return TemplateId::part;
    }
}

VarnexDocuments::VarnexDocuments(const Factories& factories, fw::Poster* poster)
{
    for (const TemplateInfo& info : VarnexTemplates()) {
        const std::string docString = TemplateDocString(info);
        fw::DocTemplate::DocumentFactory factory;
        // A factory counts only if it is present and not empty; otherwise the UnavailableDocument
        // branch is taken and available_ gets no entry for that id.
        if (const auto found = factories.find(info.id); found != factories.end() && found->second) {
            // The poster pointer is captured by value and set on every CSmartDoc this template
            // makes.
            factory = [make = found->second, poster] {
                std::unique_ptr<fw::Document> document = make();
                if (auto* smart = dynamic_cast<CSmartDoc*>(document.get()))
                    smart->SetPoster(poster);
                return document;
            };
            available_[info.id] = true;
        } else {
            // The name is cut from the doc string once here, so every UnavailableDocument of this
            // template carries its docName.
            factory = [name = DocStringPart(docString, DocStringField::docName)] {
                return std::make_unique<UnavailableDocument>(name);
            };
        }
        // The manager owns the template and templates_ keeps the returned pointer by id; emplace
        // keeps the first pointer if an id were listed twice.
        templates_.emplace(info.id, manager_.AddDocTemplate(std::make_unique<fw::DocTemplate>(docString, factory)));
    }
}

VarnexDocuments::~VarnexDocuments()
{
    // The handle refers to a document, so it goes before the documents are closed.
    handle_.reset();
    manager_.CloseAllDocuments();
}

fw::DocTemplate& VarnexDocuments::Template(TemplateId id) const
{
    // at throws std::out_of_range for an id the constructor did not register.
    return *templates_.at(id);
}

ItemDocument* VarnexDocuments::HandleOf(fw::Document* document)
{
    // Replaces the previous handle, so a pointer from an earlier call is no longer valid; a null
    // document, as when opening fails, clears the handle and returns null.
    handle_ = document ? std::make_unique<Handle>(*document) : nullptr;
    return handle_.get();
}

ItemDocument* VarnexDocuments::NewHidden(nav::Object kind)
{
    return HandleOf(Template(TemplateOfObject(kind)).OpenDocumentFile({}, false));
}

ItemDocument* VarnexDocuments::OpenHidden(nav::Object kind, const std::string& path)
{
    return HandleOf(Template(TemplateOfObject(kind)).OpenDocumentFile(path, false));
}

void VarnexDocuments::NewVisible(nav::Object kind)
{
    fw::DocTemplate& docTemplate = Template(TemplateOfObject(kind));
    // When the template has no window nothing is opened; CanShow has already told the user.
    if (CanShow(docTemplate))
        docTemplate.OpenDocumentFile({}, true);
}

void VarnexDocuments::OpenFile(const std::string& path)
{
    // A file that is already open is not read again: it goes to activate_ if one is set, otherwise
    // nothing happens.
    if (fw::Document* open = manager_.FindOpenDocument(path)) {
        if (activate_)
            activate_(*open);
        return;
    }
    fw::DocTemplate* docTemplate = manager_.FindTemplate(path);
    if (!docTemplate) {
        // No template matches the path, so the file is reported as invalid.
        fw::ShowMessage(fw::FileException::Message(fw::FileException::invalidFile, path), fw::MB_OK | fw::MB_ICONEXCLAMATION);
        return;
    }
    if (!CanShow(*docTemplate))
        return;
    // The document is read without a window and then shown through ShowInWindow, which reports
    // problems and closes it if no frame can be made; a null result ends the call.
    if (fw::Document* document = docTemplate->OpenDocumentFile(path, false))
        ShowInWindow(*docTemplate, *document);
}
