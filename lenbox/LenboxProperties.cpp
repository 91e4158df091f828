/*
 * Range checks for stored property values: each says whether the control can take a value, and the
 * stream reader puts a property's default in place of any value its check refuses.
 */
#include "lenbox/LenboxProperties.h"

namespace lenbox {

bool IsValidColor(std::uint32_t color)
{
    // A system colour passes only when its index is below kSystemColorCount; a plain colour must
    // have a zero top byte.
    if (color & kSystemColor)
        return (color & ~kSystemColor) < kSystemColorCount;
    return (color & 0xFF000000u) == 0;
}

bool IsValidFont(const LenboxFont& font)
{
    return !font.name.empty() && font.name.size() <= kMaxFontName && font.height > 0
        && font.height <= 16380000u && font.weight <= 1000 && font.charset <= 255;
}

bool IsValidExtent(std::int32_t extent)
{
    return extent >= 0 && extent <= kMaxExtent;
}

bool IsValidSwitch(std::int32_t value)
{
    return value == 0 || value == 1;
}

bool IsValidJustify(std::int32_t value)
{
    return value >= 0 && value <= 2;
}

bool IsValidDimensionType(std::int32_t value)
{
    return value >= 0 && value <= 2;
}

bool IsDenominatorInRange(std::int32_t n)
{
    return n >= kMinDenominator && n <= kMaxDenominator;
}

bool IsValidDenominator(std::int32_t n)
{
    // A power of two has a single bit set, so n & (n - 1) is zero: 32 passes, 48 (48 & 47 = 32)
    // fails.
    return IsDenominatorInRange(n) && (n & (n - 1)) == 0;
}

} // namespace lenbox
