/*
 * Decodes, counts, cuts and case-maps UTF-8 text by code point. The functions that walk a text
 * step through decodeOne, so they agree on where a character starts and how broken bytes count.
 * Case mapping of a whole text tries a byte-wise ASCII route first and otherwise converts to ICU's
 * UTF-16 string and back. The views returned by head and tail point into the caller's text, which
 * must outlive them.
 */
#include "core/services/utf8.h"

#include <cstdint>
#include <optional>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "engine/text/utf8.h"

namespace qm::utf8 {
namespace {

// Decodes one character at `i`; `size` is the bytes consumed (at least 1). The engine's
// decoder is the one rule for broken bytes everywhere.
char32_t decodeOne(std::string_view s, std::size_t i, std::size_t& size) {
    const engine::utf8::Decoded d = engine::utf8::decode(s, i);
    size = d.length;
    return d.codePoint;
}

// The length is passed as a 32-bit int, so the text's size must fit in one. ICU replaces invalid
// bytes with U+FFFD here.
icu::UnicodeString toIcu(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

std::string fromIcu(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Most texts mapped are ASCII keys and names; the root locale maps those letter for letter.
template <class Map>
std::optional<std::string> mapAscii(std::string_view text, Map map) {
    // The whole text is checked before anything is mapped. One byte of 0x80 or more, valid or
    // broken, sends all of it to ICU: "a\xFFz" takes that way.
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::nullopt;
    std::string out(text);
    for (char& c : out)
        c = map(c);
    return out;
}

}  // namespace

std::vector<CodePoint> decode(std::string_view text) {
    std::vector<CodePoint> out;
    // A character takes at least one byte, so the byte count is enough room for all of them.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t size;
        const char32_t cp = decodeOne(text, i, size);
        out.push_back({cp, i, size});
        i += size;
    }
    return out;
}

void append(std::string& out, char32_t cp) {
    engine::utf8::append(out, cp);
}

std::string sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const auto& c : decode(text))
        append(out, c.value);
    return out;
}

std::size_t length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0, size; i < text.size(); i += size, ++n)
        decodeOne(text, i, size);
    return n;
}

std::string_view head(std::string_view text, std::size_t count) {
    std::size_t i = 0, size;
    // Stops at the end of the text when it has fewer than `count` characters. For "Жук" and a
    // count of 1, `i` ends at 2, the bytes of "Ж".
    for (std::size_t n = 0; n < count && i < text.size(); ++n, i += size)
        decodeOne(text, i, size);
    return text.substr(0, i);
}

std::string_view tail(std::string_view text, std::size_t count) {
    const std::size_t total = length(text);
    // The comparison comes first because total - count is unsigned and would wrap around. For 5
    // characters and a count of 2, the cut falls after the bytes of the first 3.
    return count >= total ? text : text.substr(head(text, total - count).size());
}

char32_t toLower(char32_t cp) {
    // Values above the last code point are returned unchanged, which also keeps the cast to ICU's
    // signed type in range.
    return cp > 0x10FFFF ? cp : static_cast<char32_t>(u_tolower(static_cast<UChar32>(cp)));
}

char32_t toUpper(char32_t cp) {
    return cp > 0x10FFFF ? cp : static_cast<char32_t>(u_toupper(static_cast<UChar32>(cp)));
}

std::string toLower(std::string_view text) {
    // ASCII capitals and small letters lie 32 apart: 'A' is 65, 'a' is 97.
    if (auto ascii = mapAscii(text, [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }))
        return *ascii;
    auto mapped = toIcu(text);
    mapped.toLower(icu::Locale::getRoot());
    return fromIcu(mapped);
}

std::string toUpper(std::string_view text) {
    if (auto ascii = mapAscii(text, [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }))
        return *ascii;
    auto mapped = toIcu(text);
    mapped.toUpper(icu::Locale::getRoot());
    return fromIcu(mapped);
}

std::u32string foldCase(char32_t cp) {
    if (cp > 0x10FFFF)
        return std::u32string(1, cp);
    icu::UnicodeString folded(static_cast<UChar32>(cp));
    folded.foldCase(U_FOLD_CASE_DEFAULT);
    std::u32string out;
    // The string holds UTF-16, so moveIndex32 steps over a surrogate pair as one unit; stepping by
    // 1 would visit a character above U+FFFF twice.
    for (std::int32_t i = 0; i < folded.length(); i = folded.moveIndex32(i, 1))
        out.push_back(static_cast<char32_t>(folded.char32At(i)));
    return out;
}

}  // namespace qm::utf8
