/*
 * Turns word keys into text through an installed provider, or through a fixed English table while
 * none is set.
 */
#include "core/services/text_lookup.h"

#include <array>
#include <utility>

namespace qm {
namespace {

// Built on first use, so a provider can be installed even during static initialisation elsewhere.
TextLookup::Provider& provider() {
    static TextLookup::Provider p;
    return p;
}

constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kEnglish = {{
    {"month_january", "January"},
    {"month_february", "February"},
    {"month_march", "March"},
    {"month_april", "April"},
    {"month_may", "May"},
    {"month_june", "June"},
    {"month_july", "July"},
    {"month_august", "August"},
    {"month_september", "September"},
    {"month_october", "October"},
    {"month_november", "November"},
    {"month_december", "December"},
    {"time_day_short", "d"},
    {"time_hour_short", "h"},
    {"time_minute_short", "m"},
    {"time_second_short", "s"},
}};

}  // namespace

void TextLookup::setProvider(Provider p) {
    provider() = std::move(p);
}

std::string TextLookup::get(std::string_view key) {
    // An empty std::function tests false, which is how clearing the provider brings back the
    // English words.
    if (const auto& p = provider())
        return p(key);
    return english(key);
}

std::string TextLookup::english(std::string_view key) {
    for (const auto& [k, text] : kEnglish)
        if (k == key)
            return std::string(text);
    // An unknown key is returned as its own text, so callers get something printable.
    return std::string(key);
}

}  // namespace qm
