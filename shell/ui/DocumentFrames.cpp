/*
 * Installs on a document template a factory that builds a view, wraps it in a closable or
 * non-closable frame in the MDI area, and shows it. Another function finds and activates the frame
 * already showing a given document. The factory answers false, after telling the user, when the
 * view cannot be made.
 */
#include "shell/ui/DocumentFrames.h"

#include "fw/core/MessageService.h"
#include "fw/qt/QtText.h"
#include "shell/VarnexStrings.h"
#include "shell/ui/ChildFrame.h"
#include "shell/ui/NonClosableFrame.h"

#include <QMdiArea>

namespace {

CChildFrame* MakeFrame(FrameKind kind, QWidget* view)
{
    if (kind == FrameKind::nonClosable)
        return new CNonClosableFrame(view);
    return new CChildFrame(view);
}

// The view of a document in a window of a template; null, after telling the user (naming the
// template's windows), when it can't be made.
QWidget* MakeView(const ViewFactory& makeView, fw::Document& document, const fw::DocTemplate& docTemplate)
{
    try {
        return makeView(document);
    } catch (const std::exception& e) {
        const std::string name = docTemplate.GetDocString(fw::DocTemplate::docName);
        fw::ShowMessage(name + " windows cannot be opened: " + e.what() + ".", fw::MB_OK | fw::MB_ICONEXCLAMATION);
        // Null makes the factory answer false, and no frame is made.
        return nullptr;
    }
}

void KeepPlace(CChildFrame& frame, ChildWindow window)
{
    const ChildWindowKeys& keys = KeysOf(window);
    // The stored rectangle is applied now if its retain flag is set; the keeper stores the
    // rectangle under the same key when the frame closes or is destroyed, and it holds the frame
    // by reference.
    frame.RestoreWindowPlacement(ids::IDS_CURRENT_SETTINGS, keys.retainKey, ids::IDS_LAYOUT, keys.rectKey);
    frame.SetPlaceKeeper([&frame, key = keys.rectKey] { frame.SaveWindowPlacement(ids::IDS_LAYOUT, key); });
}

} // namespace

void InstallFrameFactory(fw::DocTemplate& docTemplate, QMdiArea& area, FrameSpec spec)
{
    docTemplate.SetFrameFactory([&docTemplate, &area, spec = std::move(spec)](fw::Document& document) {
        QWidget* view = MakeView(spec.makeView, document, docTemplate);
        if (!view)
            return false;
        CChildFrame* frame = MakeFrame(spec.kind, view);
        area.addSubWindow(frame);
        // A view that is an fw::View not yet attached to this document is added to it and given
        // its initial update, after the frame is already in the area.
        if (auto* observer = dynamic_cast<fw::View*>(view); observer && observer->GetDocument() != &document) {
            document.AddView(observer);
            observer->OnInitialUpdate();
        }
        // Title and fit come before the toolbar and placement, so a stored rectangle overrides the
        // fitted size.
        frame->UpdateTitle();
        frame->FitToViews();
        if (spec.addToolBar)
            spec.addToolBar(*frame, *view, document);
        if (spec.placement)
            KeepPlace(*frame, *spec.placement);
        frame->show();
        return true;
    });
}

bool ActivateDocumentFrame(fw::Document& document, QMdiArea& area)
{
    // The first frame whose views belong to the document is activated; the answer is false when
    // the document has no frame in this area.
    for (QMdiSubWindow* window : area.subWindowList()) {
        auto* frame = dynamic_cast<CChildFrame*>(window);
        if (frame && frame->Document() == &document) {
            area.setActiveSubWindow(frame);
            return true;
        }
    }
    return false;
}
