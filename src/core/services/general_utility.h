#pragma once
// Shared formatting rules of the screens: translated time-remaining texts, prices with thousands
// separators, the value colours of card stats, and small text helpers. Numbers follow the English
// (United States) rules. Unit names come from TextLookup ("time_day_short" and so on).
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/services/color.h"
#include "core/services/time_span.h"

namespace qm {

class GeneralUtility {
public:
    static constexpr Color greenTextColor{0.0f, 0.98823529f, 1.0f, 1.0f};
    static constexpr Color redTextColor{1.0f, 0.11372549f, 0.11372549f, 1.0f};
    static constexpr Color overValueHealth{0.0f, 0.99609375f, 0.984375f, 1.0f};
    static constexpr Color belowValueRedColor{1.0f, 0.4921875f, 0.0f, 1.0f};

    // unit: "day", "hour", "minute" or "second".
    static std::string getTextShort(std::string_view unit);
    // "1d, 2h, 3m, 4s"; the components of the span, not totals.
    static std::string toTimeRemainingString(const TimeSpan& span);
    // "2h, 3m, 4s": the days are dropped.
    static std::string toTimeRemainingStringOnlyHMS(const TimeSpan& span);
    // The two largest units: days and hours, hours and minutes, or minutes and seconds.
    static std::string toTimeRemainingStringDaysOrHours(const TimeSpan& span);
    // As above, but the seconds alone once days, hours and minutes are all 0 or less.
    static std::string toTimeRemainingStringDaysOrHoursOrSeconds(const TimeSpan& span);
    // The whole seconds of the span plus one.
    static std::string toTimeRemainingStringOnlySeconds(const TimeSpan& span);

    template <std::integral T>
    static std::string formatCost(T cost) {
        return addCommas(std::to_string(cost));
    }
    // At most 15 significant digits; the commas go into the whole part only.
    static std::string formatCost(double cost);
    // "," every three characters from the right, never at the start.
    static std::string addCommas(std::string_view text);

    static Color GetColor(int current, int base, bool higherIsBetter);
    static Color GetColorStrenght(int current, int base, bool higherIsBetter);
    static Color GetEquipmentColor(int current, int base);
    static Color GetHealthColor(int current, int base, int max);

    // Case-insensitive comparisons; a missing `s` never matches. IndexOf gives a byte position.
    static bool StartsWithTextPlatformDependent(std::optional<std::string_view> s, std::string_view element);
    static bool ContainsTextPlatformDependent(std::optional<std::string_view> s, std::string_view element);
    static bool EqualsTextPlatformDependent(std::optional<std::string_view> s, std::string_view element);
    static long IndexOfTextPlatformDependent(std::optional<std::string_view> s, std::string_view element);

    static std::string capitalizeFirstLetter(std::string_view text);
    // Removes every shortest "<...>" stretch that does not span a line break.
    static std::string removeHtmlTags(std::string_view text);
    // Rich text: "<color=" colour ">" text "</color>".
    static std::string colorText(std::string_view color, std::string_view text);
    // The text when shorter than `limit` characters; else its first limit - 3 characters and
    // "...". Throws std::invalid_argument for a limit below 3 on a text that must be cut.
    static std::string turncateText(std::string_view text, std::size_t limit);
    // The whole file; empty (with an error line) when it cannot be read.
    static std::string loadTextFromFile(const std::string& path);
};

}  // namespace qm
