/*
 * Converts between UTF-8 bytes and code points without ever failing: bad input turns into
 * kReplacement. decode does the checking, and length and previous step through text by the byte
 * count it returns, so they agree on where each code point begins. append goes the other way.
 * Nothing is kept between calls.
 */
#include "engine/text/utf8.h"

namespace qm::engine::utf8 {

Decoded decode(std::string_view text, std::size_t offset) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(offset);
    if (lead < 0x80)
        return {lead, 1};
    // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF,
    // so a broken sequence ends at its first bad byte (one U+FFFD per maximal invalid part).
    std::size_t need = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2, cp = lead & 0x0F;
        // After E0 a second byte below A0 would be overlong. E0 80 80 thus gives a replacement of
        // length 1, and each stray 80 then gives its own.
        lo = lead == 0xE0 ? 0xA0 : 0x80;
        hi = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3, cp = lead & 0x07;
        lo = lead == 0xF0 ? 0x90 : 0x80;
        hi = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {kReplacement, 1};
    }
    for (std::size_t k = 1; k <= need; ++k) {
        // Text that ends mid-sequence consumes only the bytes present: E2 82 at the end returns
        // length 2.
        if (offset + k >= text.size())
            return {kReplacement, k};
        const unsigned char c = byte(offset + k);
        if (c < lo || c > hi)
            return {kReplacement, k};
        // Only the second byte has a narrowed range; later ones may be any continuation byte.
        lo = 0x80;
        hi = 0xBF;
        cp = (cp << 6) | (c & 0x3F);
    }
    return {cp, need + 1};
}

std::size_t length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); i += decode(text, i).length)
        ++n;
    return n;
}

void append(std::string& out, char32_t cp) {
    // Surrogates and values past the Unicode limit are replaced here, so the branches below cannot
    // write a sequence that decode rejects.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t previous(std::string_view text, std::size_t offset) {
    if (offset == 0)
        return 0;
    // Walk forward from a few bytes back so that a malformed run steps back as decode saw it.
    std::size_t start = offset > 4 ? offset - 4 : 0;
    // decode takes only continuation bytes after a lead, so any other byte is a sure boundary to
    // start from.
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    std::size_t last = start;
    for (std::size_t i = start; i < offset; i += decode(text, i).length)
        last = i;
    return last;
}

}  // namespace qm::engine::utf8
