/*
 * Finds the subtitle line for a moment of a video by walking the content list in order and turning
 * each record's two time texts into seconds. A list that cannot be read is logged and gives no
 * line.
 */
#include "shell/subtitle.h"

#include "core/content/json_tools.h"
#include "core/services/logger.h"
#include "core/services/time_span.h"
#include "core/content/record_json.h"

namespace qm {

QM_RECORD_DEFINE(Subtitle)

double Subtitle::parsed(const std::string& text, double& kept) {
    if (kept > 0)
        return kept;
    const auto span = TimeSpan::parse(text);
    // One flag covers both times and is never cleared, so a bad end rules the line out even when
    // its start reads.
    _bad = _bad || !span;
    if (!span) {
        if (!_warned)
            Logger::warn("Subtitle", "Subtitle {0}: '{1}' is not a time span", textKey, text);
        _warned = true;
        return 0;
    }
    kept = span->totalSeconds();
    return kept;
}

double Subtitle::getStartTime() {
    return parsed(start, _startN);
}

double Subtitle::getEndTime() {
    return parsed(end, _endN);
}

std::shared_ptr<Subtitle> Subtitle::getSubtitleTime(double time) {
    std::shared_ptr<JsonList<Subtitle>> list;
    try {
        list = JsonTools::getList<Subtitle>(false);
    } catch (const std::exception& e) {
        Logger::error("Subtitle", "The subtitle list could not be read", e);
        return nullptr;
    }
    if (!list)
        return nullptr;
    for (const auto& line : *list) {
        if (!line)
            continue;
        // Both times are read before _bad is tested, because reading them is what sets it.
        const double from = line->getStartTime();
        const double to = line->getEndTime();
        if (!line->_bad && from <= time && time < to)
            return line;
    }
    return nullptr;
}

QM_RECORD_LIST_DEFINE(Subtitle);

}  // namespace qm
