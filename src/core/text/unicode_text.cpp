#include "core/text/unicode_text.h"

namespace qm::text {
namespace {

// Decodes the code point at `i`; returns its byte length, or 0 for a malformed sequence.
std::size_t decode(std::string_view s, std::size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t n;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 >> 5) == 0x6) {
        n = 2;
        cp = b0 & 0x1F;
    } else if ((b0 >> 4) == 0xE) {
        n = 3;
        cp = b0 & 0x0F;
    } else if ((b0 >> 3) == 0x1E) {
        n = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    return n;
}

// Ranges where upper and lower case alternate: even (or odd) code point upper, the next lower.
bool alternating(char32_t cp) {
    return (cp >= 0x0100 && cp <= 0x012F) || (cp >= 0x0132 && cp <= 0x0137) ||
           (cp >= 0x014A && cp <= 0x0177) || (cp >= 0x0460 && cp <= 0x0481) ||
           (cp >= 0x048A && cp <= 0x04BF) || (cp >= 0x04D0 && cp <= 0x04FF);
}
bool alternatingOdd(char32_t cp) {
    return (cp >= 0x0139 && cp <= 0x0148) || (cp >= 0x0179 && cp <= 0x017E) ||
           (cp >= 0x04C1 && cp <= 0x04CE);
}

char32_t lowerOf(char32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 32;
    if (cp < 0x80) return cp;
    if (cp >= 0x00C0 && cp <= 0x00DE && cp != 0x00D7) return cp + 32;
    if (alternating(cp)) return cp | 1;
    if (alternatingOdd(cp)) return (cp & 1) ? cp + 1 : cp;
    if (cp == 0x0178) return 0x00FF;
    if (cp >= 0x0391 && cp <= 0x03A9 && cp != 0x03A2) return cp + 32;
    if (cp >= 0x0410 && cp <= 0x042F) return cp + 32;
    if (cp >= 0x0400 && cp <= 0x040F) return cp + 80;
    return cp;
}

char32_t upperOf(char32_t cp) {
    if (cp >= 'a' && cp <= 'z') return cp - 32;
    if (cp < 0x80) return cp;
    if (cp >= 0x00E0 && cp <= 0x00FE && cp != 0x00F7) return cp - 32;
    if (cp == 0x00FF) return 0x0178;
    if (alternating(cp)) return cp & ~char32_t(1);
    if (alternatingOdd(cp)) return (cp & 1) ? cp : cp - 1;
    if (cp == 0x03C2) return 0x03A3;
    if (cp >= 0x03B1 && cp <= 0x03C9) return cp - 32;
    if (cp >= 0x0430 && cp <= 0x044F) return cp - 32;
    if (cp >= 0x0450 && cp <= 0x045F) return cp - 80;
    return cp;
}

template <class Map>
std::string mapCase(std::string_view s, Map map) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp;
        const std::size_t n = decode(s, i, cp);
        if (n == 0) {
            out += s[i++];
            continue;
        }
        if (cp < 0x80) {
            out += static_cast<char>(map(cp));
        } else {
            appendUtf8(out, map(cp));
        }
        i += n;
    }
    return out;
}

}  // namespace

void appendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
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

std::string toLower(std::string_view s) { return mapCase(s, lowerOf); }
std::string toUpper(std::string_view s) { return mapCase(s, upperOf); }

std::size_t codePointCount(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++count) {
        char32_t cp;
        const std::size_t n = decode(s, i, cp);
        i += n == 0 ? 1 : n;
    }
    return count;
}

std::size_t firstCodePointLength(std::string_view s) {
    if (s.empty()) return 0;
    char32_t cp;
    const std::size_t n = decode(s, 0, cp);
    return n == 0 ? 1 : n;
}

}  // namespace qm::text
