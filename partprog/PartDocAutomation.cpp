// CPartDoc's automation interface, IPartDoc.

#include "partprog/PartDoc.h"

#include "fw/core/Component.h"
#include "fw/core/SaneLength.h"
#include "fw/core/Text1252.h"
#include "model/JobPaths.h"

#include <cmath>
#include <new>
#include <string>
#include <string_view>

namespace {

// Refuses a call naming what was wrong; the text travels as the error info.
fw::HRESULT Refuse(fw::HRESULT status, const std::string& cause)
{
    // The cause is set as error info before the status is returned, so a client that reads the
    // failure code can also read why the call was refused.
    fw::SetErrorInfo(cause);
    return status;
}

// The long cast drops any fraction, so messages give the range in whole inches.
const std::string kMaxInchesText = std::to_string(long(fw::kMaxInches));
// Appended to parameter names. "Within ... of 0" lets these values be negative, unlike dLength and
// the tool sizes, which are checked from 0 up.
const std::string kLengths = " must be finite and within " + kMaxInchesText + " inches of 0.";
// Patterns and stencils need the part shape that SetPartData builds. (SavePart without a shape
// gives the document's own message, CPartDoc::kNoShape.)
const std::string kNoShapeYet = "The part has no shape yet: give SetPartData a shape of the catalog first.";
// Appended to a parameter name, giving for example "strMark is not a name: 1 to 10 characters
// ...", with a note for job and group that blank stands as NONE.
const std::string kNameRule =
    " is not a name: 1 to 10 characters that can stand in a file name, ending in neither a dot nor a blank.";

CPartDoc::Grid MakeGrid(double x, double u, double incrementX, double incrementU, std::int16_t countX,
                        std::int16_t countU)
{
    // The braces follow Grid's field order: x, u, incrementX, incrementU, countX, countU. Negative
    // int16 counts pass through here and are refused by AddAutomationPattern.
    return {x, u, incrementX, incrementU, countX, countU};
}

} // namespace

// The new document has no part shape, so patterns and stencils are refused with kNoShapeYet until
// SetPartData builds one.
std::unique_ptr<fw::Unknown> CPartDoc::CreateAutomationObject() { return std::make_unique<CPartDoc>(); }

fw::HRESULT CPartDoc::SetPartData(const std::string& strJobid, const std::string& strGroup,
                                  const std::string& strMark, std::int16_t iQuanity, double dLength,
                                  const std::string& strDesctp, const std::string& strDesc,
                                  const std::string& strGrade, const std::string& strFabcode,
                                  std::int32_t bMeasureWebDepth, const std::string& strRemarka,
                                  const std::string& strRemarkb, std::int16_t nMeasureSystem,
                                  std::int16_t iChannelLeg)
{
    // Every check comes before the header is touched, so a refused call leaves the part as it was.
    // The mark must be a name, while job and group use IsFolderName, whose message allows a blank.
    if (!jobs::IsName(strMark))
        return Refuse(fw::E_INVALIDARG, "strMark" + kNameRule);
    if (!jobs::IsFolderName(strJobid))
        return Refuse(fw::E_INVALIDARG, "strJobid" + kNameRule + " (A blank job stands as NONE.)");
    if (!jobs::IsFolderName(strGroup))
        return Refuse(fw::E_INVALIDARG, "strGroup" + kNameRule + " (A blank group stands as NONE.)");
    // An int16 of 0 or more always fits the unsigned quantity.
    if (iQuanity < 0)
        return Refuse(fw::E_INVALIDARG, "iQuanity must be 0 or more.");
    // IsSaneInches bounds the value and the second test removes negatives, so the length lies
    // between 0 and fw::kMaxInches.
    if (!fw::IsSaneInches(dLength) || dLength < 0)
        return Refuse(fw::E_INVALIDARG, "dLength must be finite and from 0 to " + kMaxInchesText + " inches.");
    // A system the part does not know is imperial, as its length's unit letter 'E' says.
    const int system = nMeasureSystem >= 0 && nMeasureSystem <= 2 ? nMeasureSystem : 0;
    // Starts as true so that an unchanged designation keeps the current shape without rebuilding
    // it.
    bool shapeFound = true;
    // The shape is rebuilt when either type or size differs from the header. Sending the same type
    // and size again does not rebuild it.
    if (strDesctp != header_.shapeDesctp || strDesc != header_.shapeDesc)
        shapeFound = BuildShape(strDesctp, strDesc);
    header_.jobId = strJobid;
    header_.group = strGroup;
    header_.mark = strMark;
    header_.quantity = std::uint32_t(iQuanity);
    // The units follow the system just chosen; for example, nMeasureSystem 5 falls back to 0.
    header_.length.SetUnits(system);
    header_.length = dLength;
    // When BuildShape fails, the old shape stays, so the old designation is kept to match it.
    // Every other field is still taken, and the call then returns E_FAIL.
    if (shapeFound) {
        header_.shapeDesctp = strDesctp;
        header_.shapeDesc = strDesc;
    }
    header_.grade = strGrade;
    header_.fabCode = strFabcode;
    header_.measureWebDepth = bMeasureWebDepth;
    header_.remarkA = strRemarka;
    header_.remarkB = strRemarkb;
    header_.measuringSystem = system;
    // The channel leg is always stored, but only a value of 1 with a shape present calls
    // SetChannelLegFlag on the shape.
    header_.channelLeg = iChannelLeg;
    if (iChannelLeg == 1 && shape_)
        shape_->SetChannelLegFlag();
    // E_FAIL here sets no error info of its own. BuildShape reports its problems through the
    // window, and an automation document has none.
    return shapeFound ? fw::S_OK : fw::E_FAIL;
}

fw::HRESULT CPartDoc::RefPlane(double StartX, double StartU, double Rise, double Run, const std::string& DirX,
                               const std::string& DirU, const std::string& PatType)
{
    // Only the first character of each text counts; one the plane does not know is refused.
    const auto startsWithOneOf = [](const std::string& text, std::string_view known) {
        // An empty text is refused; otherwise "Bottom" counts as 'B' and "+90" as '+'.
        return !text.empty() && known.find(text[0]) != std::string_view::npos;
    };
    if (!fw::AreSaneInches({StartX, StartU, Rise, Run}))
        return Refuse(fw::E_INVALIDARG, "StartX, StartU, Rise and Run" + kLengths);
    if (!startsWithOneOf(DirX, "+-") || !startsWithOneOf(DirU, "+-"))
        return Refuse(fw::E_INVALIDARG, "DirX and DirU must start with + or -.");
    if (!startsWithOneOf(PatType, "ABC"))
        return Refuse(fw::E_INVALIDARG, "PatType must start with A, B or C.");
    // The struct's order is startX, startU, directionX, directionU, rise, run, patternType, which
    // differs from the parameter order where Rise and Run come before DirX.
    refPlane_ = {StartX, StartU, DirX[0], DirU[0], Rise, Run, PatType[0]};
    return fw::S_OK;
}

fw::HRESULT CPartDoc::AddAutomationPattern(int faceCode, int operation, const Grid& grid, const CPartTool& tool)
{
    if (!fw::AreSaneInches({grid.x, grid.u, grid.incrementX, grid.incrementU}))
        return Refuse(fw::E_INVALIDARG, "dXPos, dUPos, dXinc and dUinc" + kLengths);
    // The product is taken in long long so that two large counts cannot overflow int. Each count
    // may be in range while their product still exceeds kMaxElements.
    if (grid.countX < 1 || grid.countU < 1 || grid.countX > CPattern::kMaxCount || grid.countU > CPattern::kMaxCount ||
        static_cast<long long>(grid.countX) * grid.countU > CPattern::kMaxElements)
        return Refuse(fw::E_INVALIDARG, "nNumX and nNumU must be 1 to " + std::to_string(CPattern::kMaxCount) +
                                            ", with at most " + std::to_string(CPattern::kMaxElements) +
                                            " elements in all.");
    // Arguments are checked first, so bad values give E_INVALIDARG even when there is no shape.
    if (!shape_)
        return Refuse(fw::E_UNEXPECTED, kNoShapeYet);
    // The plane is built from whatever RefPlane last stored, or from RefPlaneData's defaults if
    // RefPlane was never called.
    CRefPlane plane;
    plane.Set(refPlane_.startX, refPlane_.startU, refPlane_.directionX, refPlane_.directionU, refPlane_.rise,
              refPlane_.run, refPlane_.patternType);
    auto pattern = std::make_unique<CPattern>(grid.x, grid.u, grid.countX, grid.incrementX, grid.countU,
                                              grid.incrementU, operation, &plane, &tool, 0);
    // Each coordinate can be in range while the grid's far elements, reached through the counts
    // and increments, are not.
    if (!pattern->IsSane())
        return Refuse(fw::E_INVALIDARG, "An element of the pattern would lie beyond the range of lengths.");
    // If AddPattern refuses, the pattern stays in the local unique_ptr and is destroyed when this
    // method returns.
    return AddPattern(pattern, *shape_->GetFaceList(faceCode))
               ? fw::S_OK
               : Refuse(fw::E_FAIL, "The face refused the pattern (the same pattern is there already, or it does not fit).");
}

fw::HRESULT CPartDoc::AddAutomationHole(int faceCode, const Grid& grid, double sizeA, double sizeB,
                                        const std::string& code, int orientation, int toolSystem)
{
    // Unlike the grid values, tool sizes may not be negative.
    if (!fw::AreSaneInches({sizeA, sizeB}) || sizeA < 0 || sizeB < 0)
        return Refuse(fw::E_INVALIDARG, "dToolSz1 and dToolSz2 must be finite and from 0 to " + kMaxInchesText + " inches.");
    if (toolSystem < 0 || toolSystem > 2)
        return Refuse(fw::E_INVALIDARG, "nToolMeasuringSystem must be 0, 1 or 2.");
    // The non-Ex methods pass 0 as the tool's system. Only the Ex variants take
    // nToolMeasuringSystem, and it must be 0 to 2.
    return AddAutomationPattern(faceCode, CPattern::hole, grid, CPartTool(sizeA, sizeB, code, orientation, toolSystem));
}

fw::HRESULT CPartDoc::AddAutomationStencil(double x, double u, const std::string& text)
{
    if (!fw::AreSaneInches({x, u}))
        return Refuse(fw::E_INVALIDARG, "dXPos and dUPos" + kLengths);
    if (!shape_)
        return Refuse(fw::E_UNEXPECTED, kNoShapeYet);
    // The designation type is compared after fw::TrimRight, so the exact-match tests below see the
    // type without what TrimRight removes.
    const std::string type(fw::TrimRight(shape_->GetDesctp()));
    // The stencil's U position is capped. For L, FB and PL the cap is the shape's depth; for W, C
    // and MC it is the flange width; other types leave u unchanged. For example, a W with a flange
    // width of 8 and u of 10 gives 8. Nothing raises a low or negative u.
    double limit = u;
    if (type == "L" || type == "FB" || type == "PL")
        limit = shape_->GetDepth();
    else if (type == "W" || type == "C" || type == "MC")
        limit = shape_->GetFlangeWidth();
    // Only std::bad_alloc is caught. It returns E_OUTOFMEMORY without setting error info.
    try {
        auto mark = std::make_unique<CStencilPattern>(x, std::min(u, limit), text, 0);
        if (!mark->IsSane())
            return Refuse(fw::E_INVALIDARG, "pszStencil would run beyond the range of lengths.");
        // A refused mark stays with this method and is freed when it returns.
        return AddStencil(mark) ? fw::S_OK : Refuse(fw::E_FAIL, "The face refused the stencil.");
    } catch (const std::bad_alloc&) {
        return fw::E_OUTOFMEMORY;
    }
}

fw::HRESULT CPartDoc::SavePart()
{
    // The same two refusals as PrepareSave, but made here first so the client gets an HRESULT and
    // a stated cause.
    if (!shape_)
        return Refuse(fw::E_UNEXPECTED, CPartDoc::kNoShape);
    if (!jobs::IsName(header_.mark) || !jobs::IsFolderName(header_.jobId) || !jobs::IsFolderName(header_.group))
        return Refuse(fw::E_INVALIDARG, "The part's job, group or mark" + kNameRule);
    // The document takes the path of job, group and mark once the save succeeds; it never
    // replaces a part file it was not read from or saved to.
    if (SaveForCaller())
        return fw::S_OK;
    // A save error that is not empty means the cause is already in the error info, so it is not
    // overwritten.
    if (!GetSaveError().empty())
        return fw::E_FAIL;   // the error info tells the cause
    return Refuse(fw::E_FAIL, "The part could not be written to " + GetPartFilePath() + ".");
}

fw::HRESULT CPartDoc::GetSpecification(const std::string& vtFileName, std::string& vtDescription,
                                       std::string& vtSection)
{
    // The outputs are cleared first, so every refusal returns empty strings.
    vtDescription.clear();
    vtSection.clear();
    // An empty name, or one longer than 255 characters, is refused before any file is touched.
    if (vtFileName.empty() || vtFileName.size() > 255)
        return Refuse(fw::E_INVALIDARG, "vtFileName must hold 1 to 255 characters.");
    // The part is read into this document, replacing its contents. Being windowless, it shows
    // nothing while loading.
    const bool loaded = LoadPart(vtFileName);
    // A file that was read but whose shape file is missing (shapeError_ set) still yields the
    // designation from its header.
    if (!loaded && !shapeError_)
        return Refuse(fw::E_FAIL, "No part could be read from " + vtFileName + ".");
    vtDescription = header_.shapeDesctp;
    vtSection = header_.shapeDesc;
    return fw::S_OK;
}

// The pattern methods, by face and operation.
#define VARNEX_HOLE(method, face)                                                                                   \
    fw::HRESULT CPartDoc::method(VARNEX_HOLE_ARGS)                                                                  \
    {                                                                                                               \
        return AddAutomationHole(face, MakeGrid(dXPos, dUPos, dXinc, dUinc, nNumX, nNumU), dToolSz1, dToolSz2,      \
                                 bstrToolShp, nOrientation, 0);                                                     \
    }                                                                                                               \
    fw::HRESULT CPartDoc::method##Ex(VARNEX_HOLE_ARGS, std::int16_t nToolMeasuringSystem)                           \
    {                                                                                                               \
        return AddAutomationHole(face, MakeGrid(dXPos, dUPos, dXinc, dUinc, nNumX, nNumU), dToolSz1, dToolSz2,      \
                                 bstrToolShp, nOrientation, nToolMeasuringSystem);                                  \
    }
// Layouts carry a default-constructed CPartTool. Only the face and operation tell them apart.
#define VARNEX_LAYOUT(method, face, operation)                                                                      \
    fw::HRESULT CPartDoc::method(VARNEX_LAYOUT_ARGS)                                                                \
    {                                                                                                               \
        return AddAutomationPattern(face, operation, MakeGrid(dXPos, dUPos, dXinc, dUinc, nNumX, nNumU), CPartTool()); \
    }

// Near, Far and NearFar of one flange all pass the same face code; the grid and tool are all that
// reach AddAutomationHole.
VARNEX_HOLE(SetWebHole, faceWeb)
VARNEX_HOLE(SetWeb2Hole, faceWeb2)
VARNEX_HOLE(SetTFNearHole, faceTopFlange)
VARNEX_HOLE(SetTFFarHole, faceTopFlange)
VARNEX_HOLE(SetTFNearFarHole, faceTopFlange)
VARNEX_HOLE(SetBFNearHole, faceBottomFlange)
VARNEX_HOLE(SetBFFarHole, faceBottomFlange)
VARNEX_HOLE(SetBFNearFarHole, faceBottomFlange)

VARNEX_LAYOUT(SetWebLayout, faceWeb, CPattern::frontLayout)
VARNEX_LAYOUT(SetTFNearLayout, faceTopFlange, CPattern::frontLayout)
VARNEX_LAYOUT(SetTFFarLayout, faceTopFlange, CPattern::frontLayout)
VARNEX_LAYOUT(SetTFNearFarLayout, faceTopFlange, CPattern::frontLayout)
VARNEX_LAYOUT(SetBFNearLayout, faceBottomFlange, CPattern::frontLayout)
VARNEX_LAYOUT(SetBFFarLayout, faceBottomFlange, CPattern::frontLayout)
VARNEX_LAYOUT(SetBFNearFarLayout, faceBottomFlange, CPattern::frontLayout)
VARNEX_LAYOUT(SetWebHiddenLayout, faceWeb, CPattern::backLayout)
VARNEX_LAYOUT(SetTFNearHiddenLayout, faceTopFlange, CPattern::backLayout)
VARNEX_LAYOUT(SetTFFarHiddenLayout, faceTopFlange, CPattern::backLayout)
VARNEX_LAYOUT(SetTFNearFarHiddenLayout, faceTopFlange, CPattern::backLayout)
VARNEX_LAYOUT(SetBFNearHiddenLayout, faceBottomFlange, CPattern::backLayout)
VARNEX_LAYOUT(SetBFFarHiddenLayout, faceBottomFlange, CPattern::backLayout)
VARNEX_LAYOUT(SetBFNearFarHiddenLayout, faceBottomFlange, CPattern::backLayout)
#undef VARNEX_HOLE
#undef VARNEX_LAYOUT

fw::HRESULT CPartDoc::SetWebStencil(double dXPos, double dUPos, const std::string& pszStencil)
{
    // The stencil methods pass no face. The cap on U depends on the shape's type.
    return AddAutomationStencil(dXPos, dUPos, pszStencil);
}

fw::HRESULT CPartDoc::SetTFStencil(double dXPos, double dUPos, const std::string& pszStencil)
{
    return AddAutomationStencil(dXPos, dUPos, pszStencil);
}

fw::HRESULT CPartDoc::SetBFStencil(double dXPos, double dUPos, const std::string& pszStencil)
{
    return AddAutomationStencil(dXPos, dUPos, pszStencil);
}
