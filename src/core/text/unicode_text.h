#pragma once
// Whole-text forms of the UTF-8 helpers for the localised texts: case mapping of every script
// and code point counts. Invalid byte sequences become U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace qm::text {

std::string toLower(std::string_view s);
std::string toUpper(std::string_view s);
// Number of code points (a stray byte counts as one).
std::size_t codePointCount(std::string_view s);
// Byte length of the first code point of `s` (0 for an empty text).
std::size_t firstCodePointLength(std::string_view s);
// Appends the UTF-8 form of `cp`; a surrogate or a value beyond U+10FFFF becomes U+FFFD.
void appendUtf8(std::string& out, char32_t cp);

}  // namespace qm::text
