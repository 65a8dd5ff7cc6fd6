/*
 * Turns the weight list into two compile-time tables, one in list order and one mapping a weight's
 * number to its place there, and builds name lookup, defaults and text output on them. Score
 * updates end in one 64-bit sum that is then narrowed. Reading splits the text into lines, parses
 * them and writes accepted values straight into the live table. The colour helpers share one
 * switch and a stack of active colours.
 */
#include "battle/opponent/ai_config.h"

#include <charconv>
#include <limits>

#include "core/services/logger.h"
#include "platform/data_folder.h"

namespace qm {

namespace {

struct BonusEntry {
    BonusEnum key;
    std::string_view name;
    std::int32_t value;
};

constexpr std::array<BonusEntry, BONUS_COUNT> kEntries = {{
#define QM_AI_BONUS_ENTRY(name, number, value) {BonusEnum::name, #name, value},
    QM_AI_BONUS_LIST(QM_AI_BONUS_ENTRY)
#undef QM_AI_BONUS_ENTRY
}};

// Where each key sits in kEntries.
constexpr std::array<std::size_t, BONUS_COUNT> makePositions() {
    // Inverts the table so a lookup by number needs no search: ROYAL_ALCHEMIST_WASTED has number
    // 50 but sits at index 14, so positions[50] is 14.
    std::array<std::size_t, BONUS_COUNT> positions{};
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        positions[static_cast<std::size_t>(kEntries[i].key)] = i;
    return positions;
}
constexpr auto kPositions = makePositions();

// With exactly BONUS_COUNT rows, in range and without repeats, the numbers must cover every slot.
// A missing row would be zero-filled, repeat number 0 and fail here.
constexpr bool numbersAreDense() {
    std::array<bool, BONUS_COUNT> seen{};
    for (const auto& entry : kEntries) {
        const auto n = static_cast<std::size_t>(entry.key);
        if (n >= BONUS_COUNT || seen[n])
            return false;
        seen[n] = true;
    }
    return true;
}
static_assert(numbersAreDense(), "weight numbers must be 0..114, each once");

constexpr std::string_view kEscape = "\x1b";

std::string_view trimBlanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A whole decimal number with an optional sign that fits 32 bits.
std::optional<std::int32_t> parseWeight(std::string_view text) {
    // std::from_chars takes a minus sign but no plus, so one leading plus is dropped first: "+12"
    // gives 12.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text such as "12abc"; a number beyond 32 bits, such as
    // 3000000000, sets ec instead.
    if (ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The text without every run from `open` through the next `close`; an unclosed run goes to the
// end of the text.
std::string stripRuns(std::string_view text, char open, char close) {
    std::string result;
    while (!text.empty()) {
        // For "a<b>c" the first pass keeps "a" and moves on to "c"; the second finds no opener,
        // keeps "c" and stops. A closer with no opener before it stays in the result.
        const auto start = text.find(open);
        result += text.substr(0, start);
        if (start == std::string_view::npos)
            break;
        const auto end = text.find(close, start);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return result;
}

// One escape code when colour output is on, else empty text.
std::string code(std::string_view digits) {
    if (!AIConfig::color)
        return {};
    // The digits go in unchanged, so a caller may pass several parameters joined by semicolons, as
    // in "30;1".
    return std::string(kEscape) + "[" + std::string(digits) + "m";
}

}  // namespace

const std::array<BonusEnum, BONUS_COUNT>& BonusTable::order() {
    static const auto keys = [] {
        std::array<BonusEnum, BONUS_COUNT> result{};
        for (std::size_t i = 0; i < kEntries.size(); ++i)
            result[i] = kEntries[i].key;
        return result;
    }();
    return keys;
}

// Constant-initialised, so static initialisers in other source files already see the default
// weights, whatever the start-up order.
constinit BonusTable AIConfig::summonBonus;

std::string_view AIConfig::name(BonusEnum e) {
    return kEntries[kPositions[static_cast<std::size_t>(e)]].name;
}

std::optional<BonusEnum> AIConfig::fromName(std::string_view name) {
    for (const auto& entry : kEntries)
        if (entry.name == name)
            return entry.key;
    return std::nullopt;
}

std::int32_t AIConfig::defaultWeight(BonusEnum e) {
    return kEntries[kPositions[static_cast<std::size_t>(e)]].value;
}

void AIConfig::addScore(std::int32_t& score, std::int64_t x) {
    // At the top of the range this wraps: 2147483647 plus 1 becomes -2147483648.
    score = wrapScore(static_cast<std::int64_t>(score) + x);
}

void AIConfig::addScore(std::int32_t& score, BonusEnum e) {
    addScore(score, static_cast<std::int64_t>(summonBonus[e]));
}

void AIConfig::addScore(std::int32_t& score, std::int64_t x, BonusEnum e) {
    if (x != 0)
        addScore(score, x * summonBonus[e]);
}

void AIConfig::addScorePercentage(std::int32_t& score, std::int64_t x, BonusEnum e) {
    // Multiplying before dividing keeps small amounts alive: 7 at weight 43 is 301 / 100, so 3 is
    // added, where 7 / 100 first would give 0. For -7 it adds -3.
    if (x != 0)
        addScore(score, x * summonBonus[e] / 100);
}

std::string AIConfig::serialize() {
    std::string text;
    for (const auto key : BonusTable::order()) {
        text += name(key);
        text += ':';
        text += std::to_string(summonBonus[key]);
        text += '\n';
    }
    return text;
}

// Weights the text doesn't name keep their current value, and when a name occurs twice the later
// readable line wins.
void AIConfig::apply(std::string_view text) {
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Advanced before the line is examined, so the `continue` branches below move on too; a
        // last line without a newline leaves the text empty and ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (trimBlanks(line).empty())
            continue;
        const auto colon = line.find(':');
        // With no colon, substr takes the whole line as the key, so a bare known name passes this
        // test and is reported below for its missing value.
        const auto key = fromName(trimBlanks(line.substr(0, colon)));
        if (!key) {
            Logger::warn("AIConfig", "Can't parse AI summon bonus key for {0}", std::string(line));
            continue;
        }
        std::optional<std::int32_t> value;
        if (colon != std::string_view::npos) {
            std::string_view rest = line.substr(colon + 1);
            // Only the part up to a second colon counts: "BLITZ_WASTED:-5:x" sets -5.
            value = parseWeight(trimBlanks(rest.substr(0, rest.find(':'))));
        }
        if (!value) {
            Logger::warn("AIConfig", "Can't parse AI summon bonus value for {0}",
                         std::string(line));
            continue;
        }
        summonBonus[*key] = *value;
    }
}

bool AIConfig::save(std::string* error) {
    return platform::DataFolder::writeFile(FILE_NAME, serialize(), error);
}

bool AIConfig::load(std::string* error) {
    const auto text = platform::DataFolder::readFile(FILE_NAME, error);
    if (!text)
        return false;
    apply(*text);
    return true;
}

std::string AIConfig::toggleLogging(bool) {
    return "AI logging support not compiled in.";
}

void AIConfig::doLogging(const std::string& text, const std::string&, char kind) {
    // The colour argument is ignored: the tag is orange for kind ' ' and red for the others.
    // Escape codes are taken out of the text first.
    const std::string line = std::string("<color=") + (kind == ' ' ? "orange" : "red") + ">[AI]" +
                             stripColorTags(text) + "</color>";
    currentlyLoggingToConsole = true;
    if (kind == 'e')
        Logger::error("AIConfig", line);
    else if (kind == 'w')
        Logger::warn("AIConfig", line);
    else
        Logger::debug("AIConfig", line);
    currentlyLoggingToConsole = false;
}

std::string AIConfig::stripColorTags(std::string_view text) {
    return stripRuns(text, kEscape.front(), 'm');
}

std::string AIConfig::stripHtmlTags(std::string_view text) {
    return stripRuns(text, '<', '>');
}

std::string AIConfig::reset() {
    return code("0");
}
std::string AIConfig::highIntensity() {
    return code("1");
}
std::string AIConfig::lowIntensity() {
    return code("2");
}
std::string AIConfig::italic() {
    return code("3");
}
std::string AIConfig::underline() {
    return code("4");
}
std::string AIConfig::blink() {
    return code("5");
}
std::string AIConfig::rapidBlink() {
    return code("6");
}
std::string AIConfig::reverseVideo() {
    return code("7");
}
std::string AIConfig::black() {
    return code("30");
}
std::string AIConfig::red() {
    return code("31");
}
std::string AIConfig::green() {
    return code("32");
}
std::string AIConfig::yellow() {
    return code("33");
}
std::string AIConfig::blue() {
    return code("34");
}
std::string AIConfig::magenta() {
    return code("35");
}
std::string AIConfig::cyan() {
    return code("36");
}
std::string AIConfig::white() {
    return code("37");
}
std::string AIConfig::bblack() {
    return code("30;1");
}
std::string AIConfig::bred() {
    return code("31;1");
}
std::string AIConfig::bgreen() {
    return code("32;1");
}
std::string AIConfig::byellow() {
    return code("33;1");
}
std::string AIConfig::bblue() {
    return code("34;1");
}
std::string AIConfig::bmagenta() {
    return code("35;1");
}
std::string AIConfig::bcyan() {
    return code("36;1");
}
std::string AIConfig::bwhite() {
    return code("37;1");
}
std::string AIConfig::lightgray() {
    return code("38;5;249");
}
std::string AIConfig::aqua() {
    return code("38;5;14");
}
std::string AIConfig::darkgreen() {
    return code("38;5;2");
}

std::string AIConfig::highlight(const std::string& text, const std::string& colour) {
    // reset() also ends the surrounding colour, so `colour` is written again after it for the text
    // that follows.
    return highIntensity() + text + reset() + colour;
}

std::string AIConfig::colorize(const std::string& colour, const std::string& text) {
    if (colour.empty())
        return text;
    // Inside a pushed colour the output returns to that colour, not to the terminal's default.
    return colour + text + (stack.empty() ? reset() : stack.top());
}

std::string AIConfig::push(const std::string& colour) {
    if (color)
        stack.push(colour);
    return colour;
}

std::string AIConfig::pop() {
    if (!color)
        return {};
    // After pushing red and then blue, the first pop answers red and the second the reset code;
    // popping an empty stack also gives reset.
    if (!stack.empty())
        stack.pop();
    return stack.empty() ? reset() : stack.top();
}

}  // namespace qm
