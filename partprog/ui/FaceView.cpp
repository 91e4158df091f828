/*
 * Shows one face of the part in a Qt scroll area. It is built from a FaceTab giving its kind,
 * pattern list and stencils, registers itself with the part document, and keeps its own reference
 * plane, tool and ">>" marker. Every paint builds a FaceScene afresh from these and the scroll bar
 * state. Document hints come in through OnUpdate, where a CPartHint is acted on only when its face
 * code names this view's list: the marker moves and the view scrolls to it, or a dropped tool is
 * loaded. InitialUpdate must run after construction to set the plane and the first tool.
 */
#include "partprog/ui/FaceView.h"

#include "fw/core/CommandGuard.h"
#include "fw/core/MessageService.h"
#include "fw/qt/NativePath.h"
#include "fw/qt/PainterDrawContext.h"
#include "fw/qt/QtText.h"
#include "model/DeviceUnits.h"
#include "model/ToolDoc.h"
#include "partprog/DetailSettings.h"
#include "partprog/FaceTool.h"
#include "partprog/PartDoc.h"
#include "partprog/PartHint.h"
#include "partprog/PatternEditor.h"
#include "partprog/ui/SplitterFrame.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// Both bars use 0 to 100; the vertical middle, 50, stands for an offset of 0 in Viewport.
constexpr int kScrollRange = 100;
constexpr int kVerticalPage = 10;

std::string ChooseToolFile(QWidget* parent)
{
    const QString file = QFileDialog::getOpenFileName(parent, "Tool Directory",
                                                      fw::NativePath(CToolDoc::GetToolDirectory()), "Tool Files (*.tl)");
    // Gives the file's base name without its extension, or an empty name when the dialog is
    // cancelled.
    return file.isEmpty() ? std::string() : fw::FromQString(QFileInfo(file).completeBaseName());
}

CFaceView::ToolChooser& TheToolChooser()
{
    // A function-local static, so SetToolChooser can replace it and hand back the old one to be
    // put back later.
    static CFaceView::ToolChooser chooser = &ChooseToolFile;
    return chooser;
}

} // namespace

CFaceView::ToolChooser CFaceView::SetToolChooser(ToolChooser chooser)
{
    return std::exchange(TheToolChooser(), std::move(chooser));
}

CFaceView::CFaceView(CPartDoc& doc, const FaceTab& tab, DetailSettings& details, QWidget* parent)
    : QAbstractScrollArea(parent), doc_(doc), kind_(&FaceKindOf(tab.kind)), patterns_(tab.patterns),
      stencils_(tab.stencils), details_(details)
{
    setObjectName(kind_->className);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setRange(0, kScrollRange);
    verticalScrollBar()->setRange(0, kScrollRange);
    verticalScrollBar()->setPageStep(kVerticalPage);
    // The vertical bar starts in its middle, which is offset 0.
    verticalScrollBar()->setValue(kScrollRange / 2);
    const auto repaint = [this] { viewport()->update(); };
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    // The view is added here and removed in the destructor through GetDocument.
    doc_.AddView(this);
}

CFaceView::~CFaceView()
{
    // A face kind that writes its tool stores it under its key when the view goes.
    if (kind_->writesTool && tool_)
        facetool::Store(kind_->toolKey, *tool_);
    if (GetDocument())
        GetDocument()->RemoveView(this);
}

const CPattern* CFaceView::GetCurrentPattern() const
{
    return patterns_ && patterns_->GetCurrentPosition() ? patterns_->GetAt(patterns_->GetCurrentPosition()) : nullptr;
}

double CFaceView::HeightInches() const
{
    const CPartShape* shape = doc_.GetPartShape();
    if (!shape)
        return 0.0;
    // Flange width for flange-high kinds, depth otherwise, and 0 without a shape.
    return kind_->flangeHigh ? shape->GetFlangeWidth() : shape->GetDepth();
}

void CFaceView::InitialUpdate(std::set<std::string>* toldMissingTools)
{
    plane_.SetUnits(doc_.GetMeasuringSystem());
    // A centred plane starts at half the height with type 'C'; any other starts at the origin with
    // type 'A'.
    if (kind_->centredPlane)
        plane_.Set(0, HeightInches() * 0.5, '+', '-', 0, 0, 'C');
    else
        plane_.Set(0, 0, '+', '+', 0, 0, 'A');
    // The chooser is asked only if facetool::Initial calls this lambda; the set of names already
    // reported passes straight through.
    SetTool(facetool::Initial(kind_->toolKey, [this] {
        const std::string name = TheToolChooser() ? TheToolChooser()(this) : std::string();
        return facetool::FromFile(name, true);
    }, toldMissingTools));
    MarkerAtPlane();
    ResetScroll();
}

void CFaceView::OnUpdate(fw::View*, long hint, fw::Object* hintObject)
{
    // The layout and the plane's units are refreshed on every hint, whatever its kind.
    layout_.Invalidate();
    plane_.SetUnits(doc_.GetMeasuringSystem());
    const auto* partHint = dynamic_cast<const CPartHint*>(hintObject);
    // Hint 0 without an object comes from DetailsChanged and resets the scrolling.
    if (hint == CPatternEditor::hintDetails && !hintObject)
        ResetScroll();
    else if (partHint && patterns_ && doc_.GetPartShape() && doc_.GetPartShape()->GetFaceList(partHint->value1) == patterns_) {
        switch (hint) {
        case CPatternEditor::hintAdded:
        case CPatternEditor::hintDeleted:
        case CPatternEditor::hintCurrent:
        case CPatternEditor::hintToolCopied:
            if (const CPattern* current = GetCurrentPattern()) {
                double x = 0, u = 0;
                current->GetElementPosition(0, 0, CPattern::PlacementOf(current->GetRefPlane().GetPatternType()), x, u);
                // The marker goes to the device point of the current pattern's first element.
                marker_ = InchesToDevice(x, u);
                // A nonzero flag is the editor's incrementX: this view's plane moves to the new
                // pattern's plane start X and keeps everything else.
                if (hint == CPatternEditor::hintAdded && partHint->value3) {
                    const CRefPlane& p = current->GetRefPlane();
                    plane_.Set(p.GetStartX().GetValue(), plane_.GetStartU().GetValue(), plane_.GetXDirection(),
                               plane_.GetUDirection(), plane_.GetRise().GetValue(), plane_.GetRun().GetValue(),
                               plane_.GetPatternType());
                }
            } else {
                // Without a current pattern the marker goes back to the plane's start.
                MarkerAtPlane();
            }
            ScrollToX(marker_.x);
            break;
        // A tool dropped through the editor loads only into the view whose face list matches.
        case CPatternEditor::hintToolDropped: LoadTool(partHint->text); break;
        default: break;
        }
    }
    viewport()->update();
}

void CFaceView::CloseFrame() { CSplitterFrame::CloseFrameOf(this); }

void CFaceView::SetTool(std::unique_ptr<CPartTool> tool)
{
    tool_ = std::move(tool);
    // Every tool change, including the first, emits FaceToolChanged.
    emit FaceToolChanged(this);
}

void CFaceView::MarkerAtPlane() { marker_ = InchesToDevice(plane_.GetStartX().GetValue(), plane_.GetStartU().GetValue()); }

void CFaceView::ApplyRefPlaneCommand(int command)
{
    const double length = doc_.Header().length.GetValue();
    // The view scrolls only when the command reports that it changed the plane, but it is
    // repainted either way.
    if (::ApplyRefPlaneCommand(*kind_, plane_, command, HeightInches(), length))
        ScrollToX(InchesToDevice(plane_.GetStartX().GetValue()));
    viewport()->update();
}

bool CFaceView::RotatePlane(int degrees, bool counterClockwise)
{
    const auto slope = SlopeForDegrees(degrees, counterClockwise, kind_->direction, plane_.GetUDirection());
    // When no slope fits the angle, the user hears a beep and gets a message, and the plane is
    // left unchanged.
    if (!slope) {
        fw::Messages().Beep(fw::MB_ICONEXCLAMATION);
        fw::ShowMessage(kNoRightAngles, fw::MB_OK | fw::MB_ICONEXCLAMATION);
        return false;
    }
    plane_.Set(plane_.GetStartX().GetValue(), plane_.GetStartU().GetValue(), plane_.GetXDirection(),
               plane_.GetUDirection(), slope->first, slope->second, plane_.GetPatternType());
    viewport()->update();
    return true;
}

void CFaceView::AddX(double inches)
{
    plane_.Set(plane_.GetStartX().GetValue() + inches, plane_.GetStartU().GetValue(), plane_.GetXDirection(),
               plane_.GetUDirection(), plane_.GetRise().GetValue(), plane_.GetRun().GetValue(), plane_.GetPatternType());
    ScrollToX(InchesToDevice(plane_.GetStartX().GetValue()));
    viewport()->update();
}

bool CFaceView::LoadTool(const std::string& name)
{
    std::unique_ptr<CPartTool> tool = facetool::FromFile(name, true);
    // A tool that cannot be read leaves the current one in place.
    if (!tool)
        return false;
    SetTool(std::move(tool));
    return true;
}

bool CFaceView::ChooseTool()
{
    const std::string name = TheToolChooser() ? TheToolChooser()(this) : std::string();
    // An empty name from a cancelled dialog or a missing chooser returns false without loading.
    return !name.empty() && LoadTool(name);
}

void CFaceView::SetFaceTool(const CPartTool& tool) { SetTool(CPartTool::CopyOfKind(tool)); }

bool CFaceView::CanFaceCopy() const { return kind_->faceCopy && patterns_ && !patterns_->IsEmpty(); }

FaceScene CFaceView::Scene() const
{
    FaceScene scene;
    scene.kind = kind_;
    if (const CPartShape* shape = doc_.GetPartShape()) {
        // Without a shape the scene keeps its default dimensions.
        scene.dims = FaceDims::Of(*shape, doc_.Header().length.GetValue());
        scene.channelLeg = doc_.Header().channelLeg;
    }
    scene.patterns = patterns_;
    scene.stencils = stencils_;
    scene.plane = &plane_;
    scene.current = GetCurrentPattern();
    scene.details = &details_;
    scene.layout = &layout_;
    scene.marker = marker_;
    return scene;
}

FaceViewport CFaceView::Viewport() const
{
    const QScrollBar& h = *horizontalScrollBar();
    const QScrollBar& v = *verticalScrollBar();
    FaceViewport state;
    state.client = {viewport()->width(), viewport()->height()};
    state.horizontal = {h.minimum(), h.maximum(), h.pageStep(), h.value()};
    state.verticalPage = v.pageStep();
    // The offset is measured from the bar's middle: value 60 on 0 to 100 gives 10.
    state.verticalOffset = v.value() - (v.minimum() + v.maximum()) / 2;
    return state;
}

void CFaceView::ScrollToX(int logicalX)
{
    const FaceViewport v = Viewport();
    const double scale = Scene().Scale(v.client);
    const int lengthPixels = int(Scene().dims.length * scale);
    // Logical X and the part length are scaled to pixels, and PositionForX turns them into a bar
    // value.
    horizontalScrollBar()->setValue(facescroll::PositionForX(int(logicalX * scale), v.client.cx, lengthPixels, v.horizontal));
}

void CFaceView::ResetScroll()
{
    const FaceViewport v = Viewport();
    const FaceScene scene = Scene();
    const double scale = scene.Scale(v.client);
    // With a scale of 0 the page step stays as it was, but the vertical bar is still centred.
    if (scale > 0.0) {
        const int page = facescroll::ResetPage(v.horizontal, v.client.cx, int(v.client.cx / scale),
                                               int(scene.dims.length * scale));
        horizontalScrollBar()->setPageStep(page);
    }
    verticalScrollBar()->setValue((verticalScrollBar()->minimum() + verticalScrollBar()->maximum()) / 2);
    viewport()->update();
}

void CFaceView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    fw::PainterDrawContext dc(painter);
    const FaceScene scene = Scene();
    const FaceViewport view = Viewport();
    // When the scene cannot be mapped, only the white fill is shown.
    if (!scene.Map(dc, view))
        return;
    const QRect r = event->rect();
    // QRect's right and bottom are inclusive, hence the +1; Normalize orders the corners in case
    // the mapping flips an axis.
    const fw::Point a = dc.DPtoLP({r.left(), r.top()}), b = dc.DPtoLP({r.right() + 1, r.bottom() + 1});
    fw::Rect clip{a.x, a.y, b.x, b.y};
    clip.Normalize();
    scene.Draw(dc, clip, view.client);
}

void CFaceView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    layout_.Invalidate();
    ResetScroll();
}

void CFaceView::keyPressEvent(QKeyEvent* event)
{
    QScrollBar& h = *horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_PageUp: h.triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: h.triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_Home: h.triggerAction(QAbstractSlider::SliderToMinimum); break;
    // Puts the last page in view: maximum 100 and page 20 give 81, never below the minimum.
    case Qt::Key_End: h.setValue(std::max(h.maximum() - h.pageStep() + 1, h.minimum())); break;
    case Qt::Key_Left:
    // Up and Down scroll horizontally as Left and Right do; the vertical bar has no key.
    case Qt::Key_Up: h.triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Right:
    case Qt::Key_Down: h.triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

bool CFaceView::focusNextPrevChild(bool next)
{
    // Tab never moves focus out; it emits TabPressed with true for Shift+Tab, and returning true
    // ends Qt's handling.
    emit TabPressed(!next);
    return true;
}

void CFaceView::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags carrying the tool list format are accepted.
    if (event->mimeData()->hasFormat(facetool::kToolListFormat))
        event->acceptProposedAction();
}

void CFaceView::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(facetool::kToolListFormat))
        event->acceptProposedAction();
}

void CFaceView::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(facetool::kToolListFormat))
        return;
    const QByteArray data = event->mimeData()->data(facetool::kToolListFormat);
    const std::string paths(data.constData(), std::size_t(data.size()));
    const std::string title = facetool::FirstTitle(paths);
    // Only the first file's title is loaded, under RunGuarded with the handler's name.
    fw::RunGuarded("CFaceView::OnDrop", [&] { LoadTool(title); });
    event->acceptProposedAction();
}
