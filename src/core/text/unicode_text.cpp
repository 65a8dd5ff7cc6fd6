/*
 * Forwards to the utf8 helpers; only appendUtf8 adds a step, replacing code points that UTF-8
 * cannot encode.
 */
#include "core/text/unicode_text.h"

#include "core/services/utf8.h"

namespace qm::text {

void appendUtf8(std::string& out, char32_t cp) {
    // 0xD800 and 0x110000 both become U+FFFD, while 0xD7FF passes unchanged.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        cp = 0xFFFD;
    utf8::append(out, cp);
}

std::string toLower(std::string_view s) {
    return utf8::toLower(s);
}
std::string toUpper(std::string_view s) {
    return utf8::toUpper(s);
}

std::size_t codePointCount(std::string_view s) {
    return utf8::length(s);
}

std::size_t firstCodePointLength(std::string_view s) {
    return utf8::head(s, 1).size();
}

}  // namespace qm::text
