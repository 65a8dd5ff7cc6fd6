#include "engine/text/font_metrics.h"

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

const FixedFontMetrics& FixedFontMetrics::instance() {
    static const FixedFontMetrics metrics;
    return metrics;
}

}  // namespace qm::engine
