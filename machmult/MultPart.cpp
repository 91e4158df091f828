/*
 * A part as it sits on a mult: the part's header plus the counts, offset, list and image indexes,
 * tools and source path that the mult keeps for it. Key text and sameness checks let part lists
 * find entries by job, group and mark. Serialize writes schema 2 and reads schemas 1 and 2, moving
 * the signed fields through 32-bit unsigned copies.
 */
#include "machmult/MultPart.h"

#include "fw/core/Archive.h"
#include "model/ArchiveFields.h"

#include <cctype>

// Schema 2 is the one every store writes; the versionable flag lets loading read the older schema
// 1 objects too.
FW_IMPLEMENT_SERIAL(CMultPart, fw::Object, fw::VERSIONABLE_SCHEMA | 2)

namespace {

constexpr std::uint16_t kQuantityFitSchema = 2;

bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

CMultPart::CMultPart() = default;
CMultPart::~CMultPart() = default;

std::string CMultPart::GetKeyText() const
{
    // For job J100, group G2 and mark B7 the key is "J100\G2\B7".
    return header_.jobId + "\\" + header_.group + "\\" + header_.mark;
}

bool CMultPart::HasKeyText(std::string_view key) const
{
    const std::string& job = header_.jobId;
    const std::string& group = header_.group;
    const std::string& mark = header_.mark;
    // A key must be as long as the three fields plus two separators: "J100\G2\B7" is 4 + 2 + 2 + 2
    // = 10 characters. This comparison is exact, unlike IsSamePart.
    if (key.size() != job.size() + group.size() + mark.size() + 2)
        return false;
    // The mark first: it tells the parts of one group apart.
    return key.ends_with(mark) && key.starts_with(job) && key[job.size()] == '\\' &&
           key.substr(job.size() + 1, group.size()) == group && key[job.size() + 1 + group.size()] == '\\';
}

bool CMultPart::IsSamePart(const CMultPart& other) const
{
    return EqualIgnoringCase(header_.jobId, other.header_.jobId) &&
           EqualIgnoringCase(header_.group, other.header_.group) && EqualIgnoringCase(header_.mark, other.header_.mark);
}

void CMultPart::CopyFrom(const CMultPart& other)
{
    header_ = other.header_;
    codeLetter1_ = other.codeLetter1_;
    codeLetter2_ = other.codeLetter2_;
    quantityUsed_ = other.quantityUsed_;
    quantityFit_ = other.quantityFit_;
    partOffset_ = other.partOffset_;
    listIndex_ = other.listIndex_;
    imageIndex_ = other.imageIndex_;
    tools_.CopyFrom(other.tools_);
    toolsFit_ = other.toolsFit_;
    partPath_ = other.partPath_;
}

void CMultPart::Serialize(fw::Archive& ar)
{
    // A store always writes the newest schema; a load follows the schema recorded with the object.
    const std::uint16_t schema = ar.IsStoring() ? kQuantityFitSchema : ar.GetObjectSchema();
    // The signed LONG fields travel as their 32 bits.
    auto webDepth = std::uint32_t(header_.measureWebDepth);
    auto letter1 = std::uint32_t(codeLetter1_);
    auto letter2 = std::uint32_t(codeLetter2_);
    PartRecord& h = header_;
    SerializeFields(ar, {&h.jobId, &h.group, &h.mark, &h.quantity, &h.length, &h.shapeDesctp, &h.shapeDesc, &h.grade,
                         &h.fabCode, &webDepth, &h.remarkA, &h.remarkB, &letter1, &letter2, &quantityUsed_,
                         &partOffset_});
    if (ar.IsLoading())
        tools_.RemoveAll();
    tools_.Serialize(ar);
    SerializeFields(ar, {&partPath_});
    if (schema >= kQuantityFitSchema)
        SerializeFields(ar, {&quantityFit_});
    if (ar.IsStoring())
        return;
    // A schema 1 object has no quantity fit in its bytes.
    if (schema < kQuantityFitSchema)
        quantityFit_ = 0;
    // The 32 bits read are taken back as signed values, so a stored -1 returns as -1.
    h.measureWebDepth = int(std::int32_t(webDepth));
    codeLetter1_ = std::int32_t(letter1);
    codeLetter2_ = std::int32_t(letter2);
}
