/*
 * Keeps the typed pattern fields, the window's current face list, tool and reference plane, and
 * turns each pattern command into a call on the part document. The current pattern is never stored
 * here: it is read each time from the face list's own current position, so a command that moves or
 * replaces it sets that position first. Send then packs the face code, the index of that position
 * and a flag or text into a CPartHint for UpdateAllViews. ShowCurrent copies the current pattern
 * back into the fields after a move or a delete.
 */
#include "partprog/PatternEditor.h"

#include "partprog/FaceTool.h"
#include "partprog/PartDoc.h"
#include "partprog/PartHint.h"
#include "partprog/PatternOperations.h"

#include <algorithm>

// A null list is accepted: the fields are then cleared and the hint carries face code 0 and index
// -1. The head is taken only when the list has no position yet, so returning to a face shows the
// pattern it had.
void CPatternEditor::SetCurrentFaceList(CPatternList* list)
{
    list_ = list;
    if (list_ && !list_->GetCurrentPosition())
        list_->SetCurrentPosition(list_->GetHeadPosition());
    ShowCurrent();
    Send(hintCurrent);
}

CPattern* CPatternEditor::GetCurrent() const
{
    return list_ && list_->GetCurrentPosition() ? list_->GetAt(list_->GetCurrentPosition()) : nullptr;
}

int CPatternEditor::GetFaceCode() const
{
    CPartShape* shape = doc_.GetPartShape();
    if (!shape || !list_)
        return 0;
    // Only these four codes are tried, so a list the current shape does not own gives 0.
    for (const int code : {faceWeb, faceTopFlange, faceBottomFlange, faceWeb2})
        if (shape->GetFaceList(code) == list_)
            return code;
    return 0;
}

int CPatternEditor::GetMeasuringSystem() const { return doc_.GetMeasuringSystem(); }

int CPatternEditor::GetMarker() const
{
    const CPattern* current = GetCurrent();
    return current ? current->GetOperation() : -1;
}

bool CPatternEditor::HasPatterns() const { return list_ && !list_->IsEmpty(); }

bool CPatternEditor::CanStepUp() const
{
    return HasPatterns() && list_->GetCurrentPosition() != list_->GetHeadPosition();
}

bool CPatternEditor::CanStepDown() const
{
    return HasPatterns() && list_->GetCurrentPosition() != list_->GetTailPosition();
}

// Expects a non-null list_; its callers reach here only after HasPatterns.
void CPatternEditor::SetCurrentPosition(CPatternList::Position pos)
{
    list_->SetCurrentPosition(pos);
    ShowCurrent();
    Send(hintCurrent);
}

void CPatternEditor::StepUp()
{
    if (!HasPatterns())
        return;
    CPatternList::Position pos = list_->GetCurrentPosition();
    // With no position yet, either step starts at the first pattern.
    if (!pos)
        return SetCurrentPosition(list_->GetHeadPosition());
    // GetPrev moves pos back; at the head it becomes null, so StepUp on the first pattern changes
    // nothing and sends no hint.
    list_->GetPrev(pos);
    if (pos)
        SetCurrentPosition(pos);
}

void CPatternEditor::StepDown()
{
    if (!HasPatterns())
        return;
    CPatternList::Position pos = list_->GetCurrentPosition();
    if (!pos)
        return SetCurrentPosition(list_->GetHeadPosition());
    // At the tail pos becomes null, so StepDown on the last pattern does nothing.
    list_->GetNext(pos);
    if (pos)
        SetCurrentPosition(pos);
}

std::unique_ptr<CPattern> CPatternEditor::MakePattern(int operation, const CRefPlane* plane) const
{
    // Counts below 1 become 1, so countX 0 with countU 3 gives one column of three elements.
    const int countX = std::max(fields_.countX, 1), countU = std::max(fields_.countU, 1);
    return std::make_unique<CPattern>(fields_.x, fields_.u, countX, fields_.incrementX, countU, fields_.incrementU,
                                      operation, plane, tool_, GetMeasuringSystem());
}

bool CPatternEditor::AddToView(std::unique_ptr<CPattern>& pattern)
{
    if (!list_)
        return false;
    // With incrementX_ on, a current pattern and a plane, the new plane starts at X of the current
    // pattern's element (0, 0) but keeps start U, directions, rise, run and type from the window's
    // plane. ComputeBox is redone because the plane moved, and the flag sent with hint 1 tells the
    // views to follow.
    if (const CPattern* current = GetCurrent(); incrementX_ && current && plane_) {
        double x = 0, u = 0;
        current->GetElementPosition(0, 0, CPattern::PlacementOf(current->GetRefPlane().GetPatternType()), x, u);
        CRefPlane& plane = pattern->GetRefPlane();
        plane.Set(x, plane_->GetStartU().GetValue(), plane_->GetXDirection(), plane_->GetUDirection(),
                  plane_->GetRise().GetValue(), plane_->GetRun().GetValue(), plane_->GetPatternType());
        pattern->ComputeBox();
    }
    CPatternList::Position pos;
    // When the document refuses, the current position stays and no hint goes out.
    if (!doc_.AddPattern(pattern, *list_, &pos))
        return false;
    list_->SetCurrentPosition(pos);
    Send(hintAdded, incrementX_ ? 1 : 0);
    return true;
}

bool CPatternEditor::Add()
{
    if (!list_ || !plane_)
        return false;
    std::unique_ptr<CPattern> pattern = MakePattern(operation_, plane_);
    return AddToView(pattern);
}

bool CPatternEditor::Delete()
{
    if (!GetCurrent())
        return false;
    CPatternList::Position pos = list_->GetCurrentPosition();
    // Send goes before ShowCurrent here, so the views hear the index of the position set again
    // after the delete.
    if (!doc_.DeletePattern(*list_, pos))
        return false;
    list_->SetCurrentPosition(pos);
    Send(hintDeleted);
    ShowCurrent();
    return true;
}

bool CPatternEditor::Mirror()
{
    const CPattern* current = GetCurrent();
    if (!current)
        return false;
    // Only the plane and the operation come from the current pattern; positions, counts and
    // increments come from the fields. The mirror uses the part length from the header.
    const CRefPlane plane = patternops::MirroredPlane(current->GetRefPlane(), doc_.Header().length.GetValue());
    std::unique_ptr<CPattern> pattern = MakePattern(current->GetOperation(), &plane);
    return AddToView(pattern);
}

bool CPatternEditor::FaceCopy()
{
    const CPattern* current = GetCurrent();
    if (!current)
        return false;
    std::unique_ptr<CPattern> pattern = MakePattern(current->GetOperation(), &current->GetRefPlane());
    // The current position of this list is left as it was; only hint 3 goes out.
    if (!doc_.AddPatternToOppositeFace(pattern, *list_))
        return false;
    Send(hintFaceCopied);
    return true;
}

bool CPatternEditor::CopyTool()
{
    if (!list_ || !tool_ || !doc_.CopyToolToPattern(*list_, *tool_))
        return false;
    Send(hintToolCopied);
    return true;
}

void CPatternEditor::Flip()
{
    // Flip, Flop and Rotate send no hint from the editor.
    if (list_)
        doc_.FlipFace(*list_);
}

void CPatternEditor::Flop()
{
    if (list_)
        doc_.FlopFace(*list_);
}

void CPatternEditor::Rotate()
{
    if (list_)
        doc_.RotateFace(*list_);
}

// Both values must be nonzero because TriangulationRatio divides by each of them.
bool CPatternEditor::CanTriangulate() const { return plane_ && plane_->GetRun().GetValue() != 0.0 && plane_->GetRise().GetValue() != 0.0; }

double CPatternEditor::Triangulated(patternops::FieldAxis axis, int choice, double distance) const
{
    // Requires CanTriangulate to be true: plane_ is dereferenced without a check.
    return patternops::Triangulate(patternops::TriangulationRatio(*plane_, axis), choice, distance);
}

bool CPatternEditor::DropTool(const std::string& paths)
{
    const std::string title = facetool::FirstTitle(paths);
    // An empty title returns false and sends nothing.
    if (title.empty())
        return false;
    Send(hintToolDropped, 0, title);
    return true;
}

// Hint 0 goes without a CPartHint, which the face views take as a call to reset their scrolling.
void CPatternEditor::DetailsChanged() { doc_.UpdateAllViews(sender_, hintDetails); }

void CPatternEditor::ShowCurrent()
{
    const CPattern* current = GetCurrent();
    if (!current) {
        // The empty value resets every field to zero.
        fields_ = {};
        return;
    }
    fields_ = {current->GetStartX().GetValue(), current->GetStartU().GetValue(), current->GetCountX(),
               current->GetIncrementX().GetValue(), current->GetCountU(), current->GetIncrementU().GetValue()};
}

int CPatternEditor::CurrentIndex() const
{
    if (!list_ || !list_->GetCurrentPosition())
        return -1;
    int index = 0;
    // Counts positions from the head, giving -1 when the current position is not met.
    for (CPatternList::Position pos = list_->GetHeadPosition(); pos; list_->GetNext(pos), ++index)
        if (pos == list_->GetCurrentPosition())
            return index;
    return -1;
}

void CPatternEditor::Send(int hint, int flag, const std::string& text)
{
    CPartHint partHint;
    partHint.value1 = GetFaceCode();
    partHint.value2 = CurrentIndex();
    partHint.value3 = flag;
    partHint.text = text;
    doc_.UpdateAllViews(sender_, hint, &partHint);
}
