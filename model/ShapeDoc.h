#pragma once
// The document of one shape file (".shp") of the shape catalog (ShapeCatalog): designation type
// and size, the section's dimensions, weight per foot, formal description, kind and measuring
// system. Parts and mults keep only a shape's type and size and load the rest from the catalog
// when they need it; a plate without a file is made up from its size text.

#include "model/IShapeDoc.h"
#include "model/SmartDoc.h"
#include "records/ShapeRecord.h"

#include <memory>
#include <string>

class CShapeDoc : public CSmartDoc, public IShapeDoc {
    FW_DECLARE_DYNAMIC(CShapeDoc)
public:
    // A new windowless shape document as an automation object: the factory of the class
    // registry's entry for IShapeDoc::kClassId and IShapeDoc::kProgId.
    static std::unique_ptr<fw::Unknown> CreateAutomationObject();

    // Choose Shape's file dialog: its title and its filter ("Name|pattern;pattern|...||"), the
    // files of the designation type first when one is given.
    static constexpr const char* kChooserTitle = "Shape Directory";
    static std::string ChooserFilter(const std::string& designation);

    // A new shape: weight per foot 1.0, a beam, decimal inch.
    bool OnNewDocument() override;
    // After a file is read: message 133 as a problem when its data do not match its name.
    LoadProblems ResolveReferences() override;
    void DeleteContents() override;

    // Sets every field, lengths in inches; the measuring system becomes the unit of the five
    // dimensions. A type of up to two characters is left-trimmed and padded; a longer one is kept
    // and message 133 shown.
    void SetShapeData(const std::string& type, const std::string& desc, double depth, double webThickness,
                      double flangeWidth, double flangeThickness, double flangeGage, double weight,
                      const std::string& formal, int kind, int measuringSystem);
    void SetShapeRecord(const ShapeRecord& record);
    const ShapeRecord& GetShapeData() const { return record_; }

    // Fills the document from the catalog: 1 when the shape's file was loaded or, for the types
    // "P " and "PL", the plate was made up from its size; 0 otherwise. Nothing is shown: a missing
    // file of another type gives 0 and no problem (the caller words it); a file that is empty,
    // corrupt or cannot be read, and a plate size that cannot be read, add the load error (after
    // a beep); a file whose data name another shape adds message 133. On 0 the document is left
    // empty. A file loaded becomes the document's own (a save there replaces it without asking).
    int LoadShape(const std::string& type, const std::string& desc, LoadProblems& problems);
    // The plate of that size (ShapeCatalog::SetPlateFromName): 1, or 0 with nothing changed.
    int SetPlateFromName(const std::string& type, const std::string& desc);

    // File Save/New: saves, then keeps the data as the start of a new shape whose key fields are
    // editable and which can't be saved until one of them changes. Nothing happens when a form
    // is not valid or the save fails.
    void OnFileSaveNew();

    void Serialize(fw::Archive& ar) override;

    // IShapeDoc. UpdateShapeMembers and SaveShape give 1, with the cause as the error info, for a
    // name that ShapeCatalog::NameFault or InvalidNameCharacters refuses; SaveShape likewise for a
    // file it could not write, and shows no box.
    std::int16_t UpdateShapeMembers(const std::string& strDesctp, const std::string& strDesc, double dimtD,
                                    double dimtTW, double dimtBF, double dimtTF, double dimtSFG, double dWeight,
                                    const std::string& strFormal, std::int16_t nType,
                                    std::int16_t iMeasuringSystem) override;
    std::int16_t SaveShape() override;
    std::int32_t GetData(const std::string& szDesctp, const std::string& szDesc, double& dDepth,
                         double& dWebThickness, double& dBreathOfFlange, double& dFlangeThickness,
                         double& dStandardFlangeGage, double& dWeightPerFoot, std::string& szFormal) override;

protected:
    // A shape saves as the shape directory + type + size + ".shp", whatever path is given.
    std::string SaveTarget(const std::string& path) const override;
    // Refused (with a message, or kept as the save error when the document keeps them) when type
    // and size name no file of their own or that name cannot be a file name.
    bool PrepareSave() override;
    // Once saved the shape stands for its file; the forms show the shape again, saved or not.
    void AfterFileSave(bool saved) override;

private:

    ShapeRecord record_;
};
