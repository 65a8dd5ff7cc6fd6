#include "core/text/unicode_text.h"

#include "core/services/utf8.h"

namespace qm::text {
namespace {

template <class Map>
std::string mapCase(std::string_view s, Map map) {
    std::string out;
    out.reserve(s.size());
    for (const auto& cp : utf8::decode(s)) {
        if (cp.value < 0x80)
            out += static_cast<char>(map(cp.value));
        else
            utf8::append(out, map(cp.value));
    }
    return out;
}

}  // namespace

void appendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        cp = 0xFFFD;
    utf8::append(out, cp);
}

std::string toLower(std::string_view s) {
    return mapCase(s, [](char32_t c) { return utf8::toLower(c); });
}
std::string toUpper(std::string_view s) {
    return mapCase(s, [](char32_t c) { return utf8::toUpper(c); });
}

std::size_t codePointCount(std::string_view s) {
    return utf8::length(s);
}

std::size_t firstCodePointLength(std::string_view s) {
    return utf8::head(s, 1).size();
}

}  // namespace qm::text
