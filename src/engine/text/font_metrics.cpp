/*
 * Keeps the process's standard metrics as one pointer it does not own, and tells wide characters
 * from narrow ones by ICU's East Asian Width property.
 */
#include "engine/text/font_metrics.h"

#include <unicode/uchar.h>

namespace qm::engine {
namespace {
const FontMetrics* standardMetrics = nullptr;
}

const FontMetrics& FontMetrics::standard() {
    return standardMetrics ? *standardMetrics : FixedFontMetrics::instance();
}

void FontMetrics::setStandard(const FontMetrics* metrics) {
    standardMetrics = metrics;
}

float FixedFontMetrics::advance(char32_t codePoint, float size, bool, bool) const {
    // Wide glyphs drawn in half a cell would overlap their neighbours. None lies below U+1100.
    if (codePoint < 0x1100)
        return 0.5f * size;
    const auto width = static_cast<UEastAsianWidth>(
        u_getIntPropertyValue(static_cast<UChar32>(codePoint), UCHAR_EAST_ASIAN_WIDTH));
    // Ambiguous and half-width characters count as narrow: at size 20, U+FF76 advances 10 and
    // U+FF21 advances 20.
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? size : 0.5f * size;
}

const FixedFontMetrics& FixedFontMetrics::instance() {
    static const FixedFontMetrics metrics;
    return metrics;
}

}  // namespace qm::engine
