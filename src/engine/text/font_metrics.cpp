#include "engine/text/font_metrics.h"

namespace qm::engine {

const FixedFontMetrics& FixedFontMetrics::instance() {
    static const FixedFontMetrics metrics;
    return metrics;
}

}  // namespace qm::engine
