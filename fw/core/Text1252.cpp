/*
 * Converts between Windows-1252 bytes and Unicode or UTF-8, folds 1252 case, compares without
 * case, escapes bytes as \xNN and trims blanks. Only bytes 0x80..0x9F go through the kHigh table,
 * in both directions; every other byte below 0x100 is its own code point. DecodeUtf8 reads UTF-8
 * input one well-formed sequence at a time. A character with no 1252 byte, or malformed input,
 * becomes '?' or an escape. The comparisons build on ToUpper1252, byte by byte.
 */
#include "fw/core/Text1252.h"

#include <algorithm>
#include <array>

namespace fw {

namespace {

// Code points of the bytes 0x80..0x9F; the undefined ones keep their own value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Writes at most three bytes, because its only caller passes code points from Cp1252ToUnicode,
// which are below 0x10000. For example, 0xE9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Decodes one well-formed UTF-8 sequence at text[pos]; returns its length, 0 when malformed.
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t& cp)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text is malformed rather than read past the end.
    if (text.size() - pos < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[pos + i]);
        if ((c & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (c & 0x3F);
    }
    // min refuses overlong forms, such as E0 80 80 for 0. Values above 0x10FFFF and UTF-16
    // surrogates are no characters.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

char32_t Cp1252ToUnicode(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? char32_t(kHigh[byte - 0x80]) : char32_t(byte);
}

int UnicodeToCp1252(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return int(codePoint);
    auto it = std::find(kHigh.begin(), kHigh.end(), codePoint);
    // A code point outside the direct ranges maps only where kHigh holds it, to 0x80 plus its
    // index; index 2 gives 0x82.
    return it == kHigh.end() ? -1 : int(0x80 + (it - kHigh.begin()));
}

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8, bool* replaced)
{
    std::string out;
    out.reserve(utf8.size());
    bool any = false;
    for (std::size_t pos = 0; pos < utf8.size();) {
        // A run of ASCII is the same in both: it goes in whole, as a text may be megabytes long.
        std::size_t ascii = pos;
        while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80)
            ++ascii;
        out.append(utf8.substr(pos, ascii - pos));
        pos = ascii;
        if (pos == utf8.size())
            break;
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(utf8, pos, cp);
        const int byte = length ? UnicodeToCp1252(cp) : -1;
        any = any || byte < 0;
        out += byte < 0 ? '?' : char(byte);
        // After a malformed lead only one byte is skipped, so the next byte is decoded afresh.
        pos += length ? length : 1;
    }
    if (replaced)
        *replaced = any;
    return out;
}

std::string Utf8ToCp1252Escaped(std::string_view utf8)
{
    const auto escape = [](std::string_view bytes) { return EscapeBytes(bytes, [](unsigned char) { return true; }); };
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(utf8, pos, cp);
        const int byte = length ? UnicodeToCp1252(cp) : -1;
        // '\' is escaped too, so a \x in the result always starts an escape and never follows a
        // literal backslash.
        if (byte < 0 || byte == '\\')
            out += escape(utf8.substr(pos, length ? length : 1));
        else
            out += char(byte);
        pos += length ? length : 1;
    }
    return out;
}

char ToUpper1252(char c)
{
    const auto b = static_cast<unsigned char>(c);
    // Bytes 0xE0..0xFE map down by 0x20, except 0xF7, mirroring ToLower1252's 0xC0..0xDE without
    // 0xD7. 0xDF has no upper form here and stays as it is.
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
        return char(b - 0x20);
    switch (b) {
    case 0x9A: case 0x9C: case 0x9E: return char(b - 0x10);   // s, oe, z with their marks
    case 0xFF: return char(0x9F);                               // y diaeresis
    default: return c;
    }
}

char ToLower1252(char c)
{
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7))
        return char(b + 0x20);
    switch (b) {
    case 0x8A: case 0x8C: case 0x8E: return char(b + 0x10);
    case 0x9F: return char(0xFF);
    default: return c;
    }
}

std::string Upper1252(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) { return ToUpper1252(c); });
    return out;
}

std::string Lower1252(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) { return ToLower1252(c); });
    return out;
}

int CompareNoCase1252(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(ToUpper1252(a[i]));
        const auto y = static_cast<unsigned char>(ToUpper1252(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text is the start of the other, the shorter sorts first.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool LessNoCase1252(std::string_view a, std::string_view b)
{
    const int order = CompareNoCase1252(a, b);
    // Texts equal but for case fall back to their bytes, so "A" comes before "a", as 0x41 < 0x61.
    return order != 0 ? order < 0 : a < b;
}

bool EqualsNoCase1252(std::string_view a, std::string_view b)
{
    // Texts of different sizes can never compare equal, so they are answered without the loop.
    return a.size() == b.size() && CompareNoCase1252(a, b) == 0;
}

std::string EscapeBytes(std::string_view text, const std::function<bool(unsigned char)>& escaped)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (escaped(byte)) {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string_view TrimLeft(std::string_view text, std::string_view blanks)
{
    // find_first_not_of gives npos for an all-blank text; min turns it into size, so the result is
    // empty.
    return text.substr(std::min(text.find_first_not_of(blanks), text.size()));
}

std::string_view TrimRight(std::string_view text, std::string_view blanks)
{
    // For an all-blank text, npos + 1 wraps to 0, giving an empty result; otherwise everything up
    // to the last non-blank is kept.
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

std::string_view Trim(std::string_view text, std::string_view blanks)
{
    return TrimRight(TrimLeft(text, blanks), blanks);
}

} // namespace fw
