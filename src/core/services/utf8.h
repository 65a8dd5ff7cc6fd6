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
// Case mapping by the Unicode rules of the root locale (ICU), the same whatever the process
// locale. One character: the simple mapping, one character for one.
char32_t toLower(char32_t cp);
char32_t toUpper(char32_t cp);
// A whole text: the full mapping, which may change its length ("straße" upper-cases to
// "STRASSE") and looks at the context (a Greek sigma at the end of a word lower-cases to "ς").
std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);
// The full case folding of one character, for comparisons that ignore case ("ß" folds to "ss").
std::u32string foldCase(char32_t cp);

}  // namespace qm::utf8
