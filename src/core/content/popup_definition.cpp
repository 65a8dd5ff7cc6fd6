/*
 * Picks the texts, image and dates a news entry shows, and orders a list of entries. Both dates
 * are worked out together on first use and kept, so later changes to the date fields or the login
 * difference do not reach them.
 */
#include "core/content/popup_definition.h"

#include <algorithm>

#include "core/content/client_clock.h"
#include "core/services/date_utils.h"
#include "core/services/text_utils.h"

namespace qm {
namespace {

// Returns a reference to one of its arguments, so both must outlive its use; the callers pass
// members and copy the result.
const std::string& orElse(const std::string& preferred, const std::string& fallback) {
    return preferred.empty() ? fallback : preferred;
}

}  // namespace

std::string PopupDefinition::getImage() const {
    if (!image.empty()) return image;
    return std::string(DEFAULT_BANNER_HOST) + std::string(DEFAULT_BANNER_PATH);
}

std::string PopupDefinition::getTitleTranslated() const { return orElse(titleTranslated, title); }
std::string PopupDefinition::getSubtitleTranslated() const { return orElse(subtitleTranslated, subtitle); }
std::string PopupDefinition::getBodyTranslated() const { return orElse(bodyTranslated, body); }
std::string PopupDefinition::getUrlButtonTranslated() const { return orElse(urlButtonTranslated, urlButtonKey); }

void PopupDefinition::initDates() const {
    if (hasBeenInitialized) return;
    _validFromDate = ClientClock::clientDate(fromDate);
    if (expirationTime > 0) {
        // A lifetime beyond the calendar's range ends at its last day rather than overflowing.
        const std::int64_t seconds = std::min<std::int64_t>(expirationTime, 400'000'000'000);
        // The start must be converted first. It already carries the client shift, hence utcDate
        // here: a start of 60000 with a lifetime of 60 ends at 120000.
        _validToDate = ClientClock::utcDate(DateUtils::toUnixMilliseconds(_validFromDate) +
                                            seconds * expirationTimeToMilliseconds);
    } else {
        _validToDate = ClientClock::clientDate(toDate);
    }
    hasBeenInitialized = true;
}

DateTime PopupDefinition::validFromDate() const {
    initDates();
    return _validFromDate;
}

DateTime PopupDefinition::validToDate() const {
    initDates();
    return _validToDate;
}

void PopupDefinition::sort(std::vector<std::shared_ptr<PopupDefinition>>& news) {
    // Null entries go last so that the ordering stays strict.
    std::sort(news.begin(), news.end(), [](const auto& a, const auto& b) {
        if (!a || !b) return a && !b;
        if (a->priority != b->priority) return a->priority > b->priority;
        // Comparing starts converts the dates of entries not yet asked for them, so the login
        // difference has to be in place before sorting.
        return ClientClock::isLater(a->validFromDate(), b->validFromDate());
    });
}

// Works in place, so a second call decodes again and can change a text that still reads as Base64.
void PopupDefinition::decodeText() {
    title = TextUtils::Base64Decode(title);
    subtitle = TextUtils::Base64Decode(subtitle);
    body = TextUtils::Base64Decode(body);
}

}  // namespace qm
