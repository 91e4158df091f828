/*
 * Converts between doubles or ints and text through std::to_chars and std::from_chars. Formatting
 * gives an empty string when to_chars fails. Parsing first drops spaces and tabs at both ends and
 * one leading '+', then accepts only a text that from_chars reads to its very end, so " 12x"
 * yields nothing.
 */
#include "fw/core/Number.h"

#include "fw/core/Text1252.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace fw {

namespace {

// from_chars takes '-' but not '+': drop a '+' that a digit or point follows.
std::string_view DropPlus(std::string_view text)
{
    // A '+' before another sign stays, so "+-1" and "++1" fail in from_chars, as does a lone "+".
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    return text;
}

template <class T> std::optional<T> ParseWhole(std::string_view text)
{
    text = DropPlus(Trim(text, " \t"));
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

std::string FormatFixed(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, 30);
    char buffer[400];   // 309 integer digits, sign, point and 30 decimals at most
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string();
}

std::string FormatGeneral(double value)
{
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string();
}

std::optional<double> ParseDouble(std::string_view text)
{
    std::optional<double> value = ParseWhole<double>(text);
    // from_chars takes "inf" and "nan", which are refused here; an out-of-range text such as
    // "1e999" already fails through ec in ParseWhole.
    if (value && !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::optional<int> ParseInt(std::string_view text)
{
    return ParseWhole<int>(text);
}

} // namespace fw
