/*
 * Keeps one ShapeRecord and adapts it to document events and to the IShapeDoc automation calls,
 * while path building, file reading, name checks and plate making are left to ShapeCatalog.
 * LoadShape empties the document before asking the catalog, so a failed load leaves it empty; a
 * successful one takes the record and adopts its file as the document's own. Saving always targets
 * the catalog path built from the record's type and size, and PrepareSave refuses names the
 * catalog could not store as a file.
 */
#include "model/ShapeDoc.h"

#include "model/ShapeCatalog.h"

#include "fw/core/Component.h"
#include "fw/core/MessageService.h"
#include "fw/core/SaneLength.h"
#include "fw/core/StringTable.h"

#include <cmath>
#include <optional>
#include <utility>

FW_IMPLEMENT_DYNAMIC(CShapeDoc, CSmartDoc)

std::unique_ptr<fw::Unknown> CShapeDoc::CreateAutomationObject() { return std::make_unique<CShapeDoc>(); }

std::string CShapeDoc::ChooserFilter(const std::string& designation)
{
    static const std::string shapes =
        "Beams (W,S,HP,M)|W *.shp;S *.shp;HP*.shp;M *.shp|Angles (L)|L*.shp|Channel  (MC,C)|C *.shp;MC*.shp|"
        "Flat Bar (FB)|FB*.shp|T Shapes (T,WT,MT,ST)|T *.shp;WT*.shp;MT*.shp;ST*.shp|All Shapes (*.shp)|*.shp||";
    if (designation.empty())
        return shapes;
    // For example designation "W" gives "Shape Directory (W*.shp)|W*.shp|" followed by the fixed
    // list, which ends in "||".
    const std::string pattern = designation + "*" + ShapeCatalog::kExtension;
    return std::string(kChooserTitle) + " (" + pattern + ")|" + pattern + "|" + shapes;
}

bool CShapeDoc::OnNewDocument()
{
    if (!CSmartDoc::OnNewDocument())
        return false;
    record_.weight = 1.0;
    record_.kind = shapeBeam;
    record_.measuringSystem = MeasuringSystem::decimalInch;
    // Makes the dimensions show in decimal inch, the measuring system just set.
    ShapeCatalog::ApplyUnits(record_);
    return true;
}

LoadProblems CShapeDoc::ResolveReferences()
{
    LoadProblems problems;
    // Compares the path the document was read from with the data it holds.
    ShapeCatalog::CheckName(GetPathName(), record_, problems);
    return problems;
}

void CShapeDoc::DeleteContents() { record_ = ShapeRecord(); }

void CShapeDoc::SetShapeData(const std::string& type, const std::string& desc, double depth, double webThickness,
                             double flangeWidth, double flangeThickness, double flangeGage, double weight,
                             const std::string& formal, int kind, int measuringSystem)
{
    // A type over two characters is stored as given, so its name cannot match a two-character file
    // name; message 133 is shown after the fields are set.
    const bool longType = type.size() > 2;
    ShapeCatalog::SetFields(record_, longType ? type : ShapeCatalog::PadType(type), desc, depth, webThickness,
                            flangeWidth, flangeThickness, flangeGage, weight, formal, kind, measuringSystem);
    if (longType)
        fw::ShowMessage(fw::StringTables::Get("VARNEX").Get(ShapeCatalog::IDS_SHAPE_NAME_MISMATCH),
                        fw::MB_OK | fw::MB_ICONINFORMATION);
}

void CShapeDoc::SetShapeRecord(const ShapeRecord& r)
{
    // Goes through SetShapeData so that records from elsewhere get the same padding and message.
    SetShapeData(r.desctp, r.desc, r.depth.GetValue(), r.webThickness.GetValue(), r.flangeWidth.GetValue(),
                 r.flangeThickness.GetValue(), r.flangeGage.GetValue(), r.weight, r.formal, r.kind,
                 r.measuringSystem);
}

int CShapeDoc::LoadShape(const std::string& type, const std::string& desc, LoadProblems& problems)
{
    // Cleared and released from its file before the lookup, so a 0 result leaves an empty document
    // with no file of its own.
    DeleteContents();
    SetOwnFile({});
    std::optional<ShapeCatalog::Entry> entry = ShapeCatalog::LoadShape(type, desc, problems);
    if (!entry)
        return 0;
    record_ = std::move(entry->record);
    // A freshly loaded shape counts as unmodified.
    SetModifiedFlag(false);
    SetOwnFile(entry->file, entry->identity);
    return 1;
}

int CShapeDoc::SetPlateFromName(const std::string& type, const std::string& desc)
{
    // On failure the catalog leaves record_ as it was.
    return ShapeCatalog::SetPlateFromName(record_, type, desc) ? 1 : 0;
}

std::string CShapeDoc::SaveTarget(const std::string&) const
{
    // The given path is ignored; the type is padded so that the file name matches the one
    // LoadShape looks for.
    return ShapeCatalog::GetShapeFilePath(ShapeCatalog::PadType(record_.desctp) + record_.desc);
}

bool CShapeDoc::PrepareSave()
{
    constexpr unsigned kType = fw::MB_OK | fw::MB_ICONEXCLAMATION;
    // NameFault is checked first, then characters of the padded name, so only one cause is
    // reported.
    if (const std::string fault = ShapeCatalog::NameFault(record_.desctp, record_.desc); !fault.empty())
        return ReportSaveFailure(fault, kType, "The shape cannot be saved: " + fault);
    const std::string name = ShapeCatalog::PadType(record_.desctp) + record_.desc;
    if (const std::string invalid = ShapeCatalog::InvalidNameCharacters(name); !invalid.empty())
        return ReportSaveFailure("The shape " + name + " cannot be saved: its name holds characters that cannot "
                                 "stand in a file name (" + invalid + ").",
                                 kType);
    return true;
}

void CShapeDoc::AfterFileSave(bool saved)
{
    // The stored state is set only on success, while the views are refreshed in either case.
    if (saved)
        SetDocumentState(stateStored);
    UpdateAllViews(nullptr);
}

void CShapeDoc::OnFileSaveNew() { SaveAndStartNew(FirstForm(), false); }

void CShapeDoc::Serialize(fw::Archive& ar) { ShapeCatalog::Serialize(ar, record_); }

std::int16_t CShapeDoc::UpdateShapeMembers(const std::string& strDesctp, const std::string& strDesc, double dimtD,
                                           double dimtTW, double dimtBF, double dimtTF, double dimtSFG,
                                           double dWeight, const std::string& strFormal, std::int16_t nType,
                                           std::int16_t iMeasuringSystem)
{
    // Range, finiteness, kind and system are checked before anything changes; these failures
    // return 1 without setting any error info.
    if (!fw::AreSaneInches({dimtD, dimtTW, dimtBF, dimtTF, dimtSFG}) || !std::isfinite(dWeight))
        return 1;
    if (nType < 0 || nType > ShapeCatalog::kLastKind || iMeasuringSystem < 0 ||
        iMeasuringSystem > ShapeCatalog::kLastMeasuringSystem)
        return 1;
    std::string fault = ShapeCatalog::NameFault(strDesctp, strDesc);
    const std::string name = ShapeCatalog::PadType(strDesctp) + strDesc;
    // The character message is used only when NameFault found nothing.
    if (const std::string bad = ShapeCatalog::InvalidNameCharacters(name); fault.empty() && !bad.empty())
        fault = "The designation type and size \"" + name + "\" hold characters that cannot stand in a file name (" +
                bad + ").";
    if (!fault.empty()) {
        fw::SetErrorInfo(fault);
        return 1;
    }
    // Unlike SetShapeData, the type is always padded here and no message box is shown.
    ShapeCatalog::SetFields(record_, ShapeCatalog::PadType(strDesctp), strDesc, dimtD, dimtTW, dimtBF, dimtTF,
                            dimtSFG, dWeight, strFormal, nType, iMeasuringSystem);
    UpdateAllViews(nullptr);
    return 0;
}

std::int16_t CShapeDoc::SaveShape()
{
    // Saving is allowed first; the result of SaveForCaller then maps true to 0 and false to 1.
    SetSaveAllowed(true);
    return SaveForCaller() ? 0 : 1;
}

std::int32_t CShapeDoc::GetData(const std::string& szDesctp, const std::string& szDesc, double& dDepth,
                                double& dWebThickness, double& dBreathOfFlange, double& dFlangeThickness,
                                double& dStandardFlangeGage, double& dWeightPerFoot, std::string& szFormal)
{
    LoadProblems problems;   // an automation call answers with its status alone
    // On failure the output parameters are left untouched and any collected problems are dropped.
    if (!LoadShape(szDesctp, szDesc, problems))
        return 1;
    dDepth = record_.depth.GetValue();
    dWebThickness = record_.webThickness.GetValue();
    dBreathOfFlange = record_.flangeWidth.GetValue();
    dFlangeThickness = record_.flangeThickness.GetValue();
    dStandardFlangeGage = record_.flangeGage.GetValue();
    dWeightPerFoot = record_.weight;
    szFormal = record_.formal;
    return 0;
}
