#pragma once
// Windows-1252 text: the program keeps 8-bit 1252 bytes in std::string; these convert to and
// from UTF-8 at the boundaries (file names on disk, Qt, data files) and fold case the way
// file names compare.
//
// The five bytes 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of
// the same value, so every byte string survives a round trip through UTF-8 unchanged.

#include "fw/core/FwCoreExport.h"
#include <functional>
#include <string>
#include <string_view>

namespace fw {

FW_CORE_EXPORT char32_t Cp1252ToUnicode(unsigned char byte);
// The 1252 byte of a code point, or -1 when 1252 has none.
FW_CORE_EXPORT int UnicodeToCp1252(char32_t codePoint);

FW_CORE_EXPORT std::string Cp1252ToUtf8(std::string_view text);
// Characters 1252 cannot hold and malformed UTF-8 become '?'; *replaced tells whether any did.
FW_CORE_EXPORT std::string Utf8ToCp1252(std::string_view utf8, bool* replaced = nullptr);
// The text as a message shows a name 1252 cannot hold: what 1252 holds as it is; each byte of a
// character it cannot hold or of malformed UTF-8, and '\' (so that the escapes read one way), as
// \xNN (see EscapeBytes).
FW_CORE_EXPORT std::string Utf8ToCp1252Escaped(std::string_view utf8);

// Case folding of ASCII and the 1252 letters with a case pair (Latin-1, S/Z caron, OE, Y diaeresis).
FW_CORE_EXPORT char ToUpper1252(char c);
FW_CORE_EXPORT char ToLower1252(char c);
FW_CORE_EXPORT std::string Upper1252(std::string_view text);
FW_CORE_EXPORT std::string Lower1252(std::string_view text);

// <0, 0, >0 comparing the upper-cased bytes as unsigned values.
FW_CORE_EXPORT int CompareNoCase1252(std::string_view a, std::string_view b);
FW_CORE_EXPORT bool EqualsNoCase1252(std::string_view a, std::string_view b);
// Whether a comes before b as listings sort names: ignoring case (CompareNoCase1252), and texts
// equal but for case by their bytes, so that the order is total.
FW_CORE_EXPORT bool LessNoCase1252(std::string_view a, std::string_view b);

// The text as a message or a list shows it: each byte that escaped picks written as \xNN (upper-
// case hex), so that control characters and undecodable bytes read in every font.
FW_CORE_EXPORT std::string EscapeBytes(std::string_view text, const std::function<bool(unsigned char)>& escaped);

// What counts as a blank: the space alone (fixed-width fields and entered key fields pad with
// it), or white space (blank, tab, line and page breaks, as typed names may hold).
inline constexpr std::string_view kSpace = " ";
inline constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
// The text without the blanks at its start, at its end, or at both ends; empty when it is all
// blanks.
FW_CORE_EXPORT std::string_view TrimLeft(std::string_view text, std::string_view blanks = kSpace);
FW_CORE_EXPORT std::string_view TrimRight(std::string_view text, std::string_view blanks = kSpace);
FW_CORE_EXPORT std::string_view Trim(std::string_view text, std::string_view blanks = kSpace);

} // namespace fw
