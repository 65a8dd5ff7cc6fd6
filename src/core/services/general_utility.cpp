/*
 * Builds the short texts and value colours that screens show, and compares, cuts and loads text.
 * The time functions take the components of a TimeSpan and join them with translated unit names
 * through formatText. The case-insensitive comparisons share fold, which turns both sides into
 * folded code points before they are compared. The functions keep no state of their own, but unit
 * names come from TextLookup and a failed file read goes to Logger.
 */
#include "core/services/general_utility.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "core/services/format.h"
#include "core/services/logger.h"
#include "core/services/text_lookup.h"
#include "core/services/utf8.h"

namespace qm {
namespace {

// The text case-folded, with the byte offset of the character each folded one comes from.
struct Folded {
    std::u32string text;
    // Runs parallel to text, one entry per folded code point. When one character folds to several,
    // they share its offset, so a match inside them still maps to the start of that character.
    std::vector<std::size_t> offsets;
};

Folded fold(std::string_view s) {
    Folded f;
    for (const auto& c : utf8::decode(s))
        for (const char32_t folded : utf8::foldCase(c.value)) {
            f.text.push_back(folded);
            f.offsets.push_back(c.offset);
        }
    return f;
}

std::string unitPair(std::int64_t a, std::string_view unitA, std::int64_t b,
                     std::string_view unitB) {
    return formatText("{0}{1}, {2}{3}", a, GeneralUtility::getTextShort(unitA), b,
                      GeneralUtility::getTextShort(unitB));
}

}  // namespace

std::string GeneralUtility::getTextShort(std::string_view unit) {
    return TextLookup::get(std::string("time_").append(unit).append("_short"));
}

std::string GeneralUtility::toTimeRemainingString(const TimeSpan& span) {
    return formatText("{0}{1}, {2}{3}, {4}{5}, {6}{7}", span.days(), getTextShort("day"),
                      span.hours(), getTextShort("hour"), span.minutes(), getTextShort("minute"),
                      span.seconds(), getTextShort("second"));
}

std::string GeneralUtility::toTimeRemainingStringOnlyHMS(const TimeSpan& span) {
    return formatText("{0}{1}, {2}{3}, {4}{5}", span.hours(), getTextShort("hour"), span.minutes(),
                      getTextShort("minute"), span.seconds(), getTextShort("second"));
}

// Tests from the largest unit down, and the smaller unit of the pair is shown even at 0: one day
// exactly gives 1 day and 0 hours, not 1 day alone.
std::string GeneralUtility::toTimeRemainingStringDaysOrHours(const TimeSpan& span) {
    if (span.days() > 0)
        return unitPair(span.days(), "day", span.hours(), "hour");
    if (span.hours() > 0)
        return unitPair(span.hours(), "hour", span.minutes(), "minute");
    return unitPair(span.minutes(), "minute", span.seconds(), "second");
}

// Catches spans under a minute before the pair is built, so 45 seconds shows as 45 seconds without
// a leading 0 minutes.
std::string GeneralUtility::toTimeRemainingStringDaysOrHoursOrSeconds(const TimeSpan& span) {
    if (span.days() <= 0 && span.hours() <= 0 && span.minutes() <= 0)
        return formatText("{0}{1}", span.seconds(), getTextShort("second"));
    return toTimeRemainingStringDaysOrHours(span);
}

// The added one makes a countdown end on 1 instead of 0: 4.2 seconds left shows "5", 0.3 shows
// "1".
std::string GeneralUtility::toTimeRemainingStringOnlySeconds(const TimeSpan& span) {
    return std::to_string(clampToInt<std::int64_t>(span.totalSeconds()) + 1);
}

std::string GeneralUtility::formatCost(double cost) {
    const std::string text = formatValue(FormatArg(cost), "G15");
    const auto dot = text.find('.');
    if (dot == std::string::npos)
        return addCommas(text);
    // addCommas counts from the end of what it is given, so the fraction must stay out: 1234.5 is
    // split into "1234" and ".5" and gives "1,234.5".
    return addCommas(std::string_view(text).substr(0, dot)) + text.substr(dot);
}

std::string GeneralUtility::addCommas(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A comma goes in where the characters left are a multiple of three. For "1234567" that is
        // at i = 1 (6 left) and i = 4 (3 left). Without i > 0, "123" would become ",123".
        if (i > 0 && (text.size() - i) % 3 == 0)
            out += ',';
        out += text[i];
    }
    return out;
}

Color GeneralUtility::GetColor(int current, int base, bool higherIsBetter) {
    if (current == base)
        return Color::white();
    const bool better = higherIsBetter ? current > base : current < base;
    return better ? greenTextColor : redTextColor;
}

Color GeneralUtility::GetColorStrenght(int current, int base, bool) {
    if (current == base)
        return Color::white();
    return current > base ? greenTextColor : belowValueRedColor;
}

// Here lower is better: 2 against a base of 3 gets overValueHealth, 4 gets belowValueRedColor.
Color GeneralUtility::GetEquipmentColor(int current, int base) {
    if (current == base)
        return Color::white();
    return current < base ? overValueHealth : belowValueRedColor;
}

// The test against max must come first, so that damage outranks a raised value: 5 of 6 with base 3
// is belowValueRedColor, though 5 is above the base. At full health the base decides, and 6 of 6
// gives overValueHealth.
Color GeneralUtility::GetHealthColor(int current, int base, int max) {
    if (current < max)
        return belowValueRedColor;
    if (current > base)
        return overValueHealth;
    if (current < base)
        return belowValueRedColor;
    return Color::white();
}

bool GeneralUtility::StartsWithTextPlatformDependent(std::optional<std::string_view> s,
                                                     std::string_view element) {
    if (!s)
        return false;
    const auto a = fold(*s), b = fold(element);
    return a.text.starts_with(b.text);
}

bool GeneralUtility::ContainsTextPlatformDependent(std::optional<std::string_view> s,
                                                   std::string_view element) {
    return IndexOfTextPlatformDependent(s, element) >= 0;
}

bool GeneralUtility::EqualsTextPlatformDependent(std::optional<std::string_view> s,
                                                 std::string_view element) {
    return s && fold(*s).text == fold(element).text;
}

long GeneralUtility::IndexOfTextPlatformDependent(std::optional<std::string_view> s,
                                                  std::string_view element) {
    if (!s)
        return -1;
    const auto a = fold(*s), b = fold(element);
    const auto at = a.text.find(b.text);
    if (at == std::u32string::npos)
        return -1;
    // The match position counts folded code points, while callers get a byte position in s: "a" in
    // "Éa" is found at 1 but returned as 2. An empty element matches at 0, and when s is empty
    // too, offsets has no entry to read.
    return static_cast<long>(at == a.offsets.size() ? s->size() : a.offsets[at]);
}

std::string GeneralUtility::capitalizeFirstLetter(std::string_view text) {
    if (text.empty())
        return std::string(text);
    // Takes the bytes of the whole first character, not one byte, so a two-byte "é" is replaced
    // completely and the rest starts after it.
    const auto first = utf8::head(text, 1);
    std::string out;
    utf8::append(out, utf8::toUpper(utf8::decode(first)[0].value));
    out.append(text.substr(first.size()));
    return out;
}

std::string GeneralUtility::removeHtmlTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            // Stops at whichever comes first, ">" or a line break. If it is a line break or
            // nothing, the "<" is kept as plain text and scanning goes on with the next character.
            const auto close = text.find_first_of(">\n", i + 1);
            if (close != std::string_view::npos && text[close] == '>') {
                // The loop's own increment then steps past the ">".
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string GeneralUtility::colorText(std::string_view color, std::string_view text) {
    return formatText("<color={0}>{1}</color>", color, text);
}

std::string GeneralUtility::turncateText(std::string_view text, std::size_t limit) {
    // Counts characters, not bytes. With a limit of 8, 7 characters stay whole, while 8 are cut to
    // 5 plus the dots.
    if (utf8::length(text) < limit)
        return std::string(text);
    // limit is unsigned, so below 3 the subtraction would wrap to a huge count.
    if (limit < 3)
        throw std::invalid_argument("turncateText: limit below 3");
    return std::string(utf8::head(text, limit - 3)) + "...";
}

std::string GeneralUtility::loadTextFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in)
        text << in.rdbuf();
    // Checks the input stream, not text: inserting an empty buffer sets the fail bit on text, so
    // an empty file would otherwise be logged as an error.
    if (!in || in.bad()) {
        Logger::error("GeneralUtility", "Cannot read the file {0}", path);
        return {};
    }
    return std::move(text).str();
}

}  // namespace qm
