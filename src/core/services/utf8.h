#pragma once
// UTF-8 helpers for texts counted, cut or compared by character. Invalid byte sequences decode
// to U+FFFD, one per maximal invalid subpart, as the Unicode standard recommends.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qm::utf8 {

struct CodePoint {
    char32_t value;
    std::size_t offset;  // byte position in the text
    std::size_t size;    // bytes taken in the text
};

std::vector<CodePoint> decode(std::string_view text);
void append(std::string& out, char32_t cp);
// The text with every invalid sequence replaced by U+FFFD.
std::string sanitize(std::string_view text);
std::size_t length(std::string_view text);
// The first / last `count` characters.
std::string_view head(std::string_view text, std::size_t count);
std::string_view tail(std::string_view text, std::size_t count);
// Simple case mapping of one character (English rules for the letters of every script).
char32_t toLower(char32_t cp);
char32_t toUpper(char32_t cp);

}  // namespace qm::utf8
