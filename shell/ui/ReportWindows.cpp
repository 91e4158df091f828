/*
 * Shows report documents in an MDI area and turns a report view's selection into a print request.
 * Attach records the area and the report template and installs MakeFrame as the template's frame
 * factory, so every report document the template opens gets a CReportView inside a maximized
 * CReportFrame. Closing a frame flags it "closing" and closes its document through the template;
 * Current passes over flagged frames. MakeFrame, Current, CloseAll and Open do nothing before
 * Attach.
 */
#include "shell/ui/ReportWindows.h"

#include "fw/core/Text1252.h"
#include "fw/core/WinPath.h"
#include "fw/qt/QtText.h"

#include <QMdiArea>

// view_ is taken before release so View() keeps reaching the view after setWidget hands it to the
// frame.
CReportFrame::CReportFrame(std::unique_ptr<CReportView> view) : view_(view.get())
{
    setWidget(view.release());
    // No one else owns the frame, so a close deletes it and its view.
    setAttribute(Qt::WA_DeleteOnClose);
}

void CReportFrame::closeEvent(QCloseEvent* event)
{
    // The frame stays in the area's sub-window list while it closes; this flag is how Current
    // leaves it out.
    setProperty("closing", true);
    if (CReportDoc* document = view_->Document())
        document->GetDocTemplate()->CloseDocument(document);
    QMdiSubWindow::closeEvent(event);
}

CReportWindows::CReportWindows(CReportView::Dispatcher dispatcher, Folders folders)
    : dispatcher_(std::move(dispatcher)), folders_(std::move(folders))
{
}

void CReportWindows::Attach(QMdiArea& area, fw::DocTemplate& reportTemplate)
{
    area_ = &area;
    template_ = &reportTemplate;
    template_->SetFrameFactory([this](fw::Document& document) { return MakeFrame(document); });
}

// False, with nothing made, when no area is attached yet.
bool CReportWindows::MakeFrame(fw::Document& document)
{
    if (!area_)
        return false;
    auto view = std::make_unique<CReportView>();
    view->SetDispatcher(dispatcher_);
    view->SetRunEnabled(runEnabled_);
    view->SetTrash(&trash_);
    // The view joins its document before its initial update runs.
    document.AddView(view.get());
    view->OnInitialUpdate();
    auto* frame = new CReportFrame(std::move(view));
    frame->setWindowTitle(fw::ToQString(document.GetTitle()));
    area_->addSubWindow(frame);
    frame->showMaximized();
    return true;
}

CReportFrame* CReportWindows::Current() const
{
    if (!area_)
        return nullptr;
    for (QMdiSubWindow* window : area_->subWindowList())
        if (auto* frame = dynamic_cast<CReportFrame*>(window); frame && !frame->property("closing").toBool())
            return frame;
    return nullptr;
}

void CReportWindows::CloseAll()
{
    if (!template_)
        return;
    // Each document's view closes its frame once the running call is over.
    while (!template_->GetDocuments().empty())
        template_->CloseDocument(template_->GetDocuments().front().get());
}

void CReportWindows::Open(ReportKind kind, const std::string& path)
{
    if (!template_)
        return;
    // Null, with nothing filled, when the template makes something other than a CReportDoc.
    auto* document = dynamic_cast<CReportDoc*>(template_->OpenDocumentFile({}));
    if (!document)
        return;
    // Without a folders source the document gets default DirectorySettings.
    document->Fill(kind, path, folders_ ? folders_() : DirectorySettings{});
}

ReportPrintRequest PrintRequestOf(const CReportView& view)
{
    ReportPrintRequest request;
    for (const std::string& name : view.SelectedNames()) {
        const std::string_view extension = fw::WinPath::Extension(name);
        nav::Object object = nav::Object::none;
        // The report's kind wins over the extension: in a parts report every selected name counts
        // as a part.
        if (view.Kind() == ReportKind::parts || fw::EqualsNoCase1252(extension, ".prt"))
            object = nav::Object::part;
        else if (view.Kind() == ReportKind::mults || fw::EqualsNoCase1252(extension, ".mlt"))
            object = nav::Object::mult;
        // The first accepted name fixes the object kind, and names of the other kind are skipped.
        // With "A.PRT" then "b.mlt" in a file list, the list holds only Join(Folder, "A.PRT")
        // followed by '|'.
        if (object == nav::Object::none || (request.object != nav::Object::none && object != request.object))
            continue;
        request.object = object;
        request.list += fw::WinPath::Join(view.Folder(), name) + "|";
    }
    return request;
}
