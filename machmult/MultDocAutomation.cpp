// CMultDoc's automation interface, IMultDoc.

#include "machmult/MultDoc.h"

#include "partprog/PartDoc.h"

#include "fw/core/SaneLength.h"
#include "fw/core/Text1252.h"

#include <cmath>

namespace {

// The automation result codes: 0 when the call did what was asked, 1 otherwise.
constexpr std::int32_t kDone = 0;
constexpr std::int32_t kNotDone = 1;

} // namespace

// Made without services, so the object finds nothing selected in the navigator and opens no
// hand-mult window.
std::unique_ptr<fw::Unknown> CMultDoc::CreateAutomationObject() { return std::make_unique<CMultDoc>(); }

std::int32_t CMultDoc::MultConvert(const std::string& bstrJob, const std::string& bstrGroup,
                                   const std::string& bstrMark, std::int16_t nSequence, std::int16_t nQuantity,
                                   double dLength, double dKerf, const std::string& bstrShape,
                                   const std::string& bstrDesc, const std::string& bstrGrade,
                                   const std::string& bstrMachine, const std::string& bstrRemA,
                                   const std::string& bstrRemB, std::int16_t nMeasuringSystem)
{
    // Checked before the document is touched: sequence at least 0, quantity at least 1, length and
    // kerf not negative and within the range of lengths, measuring system 0 to 2.
    if (nSequence < 0 || nQuantity < 1 || !fw::IsSaneInches(dLength) || dLength < 0 || !fw::IsSaneInches(dKerf) ||
        dKerf < 0 || nMeasuringSystem < 0 || nMeasuringSystem > 2)
        return kNotDone;
    MultRecord data;
    data.job = bstrJob;
    data.group = bstrGroup;
    data.mark = bstrMark;
    data.sequence = std::uint32_t(nSequence);
    data.quantity = std::uint32_t(nQuantity);
    data.length = dLength;
    data.kerf = dKerf;
    data.shapeDesctp = bstrShape;
    data.shapeDesc = bstrDesc;
    data.grade = bstrGrade;
    data.machine = bstrMachine;
    data.remarkA = bstrRemA;
    data.remarkB = bstrRemB;
    data.measuringSystem = nMeasuringSystem;
    if (!SetMultData(data))
        return kNotDone;
    // SetMultData leaves the drop alone; with no part placed yet the drop is the whole stock
    // length, so a 240-inch stock starts with a drop of 240.
    header_.drop.SetValue(dLength);
    ForgetOwnFile();   // a whole new header: a new mult, saved under the first free name
    return kDone;
}

std::int32_t CMultDoc::GetDescription(std::string& pbstrFileName, std::string& pbstrShape, std::string& pbstrDesc)
{
    // pbstrFileName is the path read. When the mult can't be loaded the shape outputs keep what
    // they held, and the call still reports kDone.
    if (LoadMult(pbstrFileName)) {
        pbstrShape = header_.shapeDesctp;
        pbstrDesc = header_.shapeDesc;
    }
    return kDone;
}

std::int32_t CMultDoc::SaveMult() { return SaveForCaller() ? kDone : kNotDone; }

std::int32_t CMultDoc::AddPart(const std::string& bstrJobID, const std::string& bstrGroup,
                               const std::string& bstrMark, std::uint32_t nQuantity)
{
    // A zero quantity places nothing and is refused.
    if (nQuantity == 0)
        return kNotDone;
    const std::unique_ptr<CPartDoc> partDoc = CPartDoc::LoadByName(bstrJobID, bstrGroup, bstrMark, false);
    if (!partDoc)
        return kNotDone;
    // An empty field of the mult accepts any part; a filled one only the same text.
    const auto accepts = [](const std::string& multField, const std::string& partField) {
        // Both sides are trimmed, so a mult grade " A36 " accepts a part grade "A36", and an empty
        // mult grade accepts any grade.
        const std::string_view wanted = fw::Trim(multField);
        return wanted.empty() || wanted == fw::Trim(partField);
    };
    const PartRecord& record = partDoc->Header();
    if (!accepts(header_.shapeDesctp, record.shapeDesctp) || !accepts(header_.shapeDesc, record.shapeDesc) ||
        !accepts(header_.grade, record.grade))
        return kNotDone;

    // The drop is the stock length less every part: refused when it leaves the range of lengths.
    const double drop = header_.drop.GetValue() - partDoc->Header().length.GetValue() * double(nQuantity);
    // Each placed part takes its length times the quantity: a drop of 240 with three parts of 20
    // leaves 180.
    if (!fw::IsSaneInches(drop))
        return kNotDone;
    std::unique_ptr<CMultPart> part = CMultPart::FromPart(*partDoc);
    // The whole quantity asked for counts as placed and used.
    part->SetQuantity(nQuantity);
    part->SetQuantityUsed(nQuantity);
    part->SetListIndex(0);
    part->SetImageIndex(0);
    part->SetToolsFit(1);
    // The drop changes only after every check has passed, so a refused call leaves the mult as it
    // was.
    header_.drop.SetValue(drop);
    parts_.AddTail(std::move(part));
    SetModifiedFlag();
    return kDone;
}

std::int32_t CMultDoc::GetShapeDescriptionFromMultPart(const std::string& bstrJobID, const std::string& bstrGroup,
                                                       const std::string& bstrMark, std::string& pbstrShape,
                                                       std::string& pbstrDesc)
{
    // Cleared first so that a part that can't be loaded returns empty designations.
    pbstrShape.clear();
    pbstrDesc.clear();
    const std::unique_ptr<CPartDoc> partDoc = CPartDoc::LoadByName(bstrJobID, bstrGroup, bstrMark, false);
    if (!partDoc)
        return kNotDone;
    pbstrShape = partDoc->Header().shapeDesctp;
    pbstrDesc = partDoc->Header().shapeDesc;
    return kDone;
}

std::int32_t CMultDoc::CheckMachine(const std::string& strMachineName)
{
    // A machine that loads becomes the mult's machine; one that can't be loaded leaves the current
    // machine in place.
    return LoadMachine(strMachineName) ? kDone : kNotDone;
}

std::int32_t CMultDoc::CheckPart(const std::string& bstrJobID, const std::string& bstrGroup,
                                 const std::string& bstrMark)
{
    // The part is loaded only to see that it can be, and is dropped at once.
    return CPartDoc::LoadByName(bstrJobID, bstrGroup, bstrMark, true) ? kDone : kNotDone;
}
