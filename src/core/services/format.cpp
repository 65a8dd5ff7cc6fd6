/*
 * Turns numbers, dates and other values into text by .NET-style format strings. compositeFormat
 * cuts a template into literal text and "{index,alignment:spec}" items, and formatValue turns each
 * argument into text by its stored type. A number tries the one-letter standard formats first and
 * falls back to digit-place patterns; both round through the same helper. The number locale is
 * process-wide state behind a mutex and affects the "N" format, while the other numeric formats
 * use "." and ",". Malformed templates, and specifiers that do not suit the value, throw
 * FormatError.
 */
#include "core/services/format.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>

#include <unicode/numberformatter.h>

namespace qm {
namespace {

constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
// Starts at Sunday to match the result of dayOfWeek, where 0 is Sunday.
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

// Takes bare digits: a sign or decimal point would be counted as a digit. A comma follows each
// digit that has a multiple of three left after it, so "1234567" becomes "1,234,567".
std::string groupThousands(const std::string& digits) {
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[i];
        const int left = n - 1 - i;
        if (left > 0 && left % 3 == 0)
            out += ',';
    }
    return out;
}

// Guards numberLocaleName(); take it for every read or write of the name.
std::mutex& numberLocaleMutex() {
    static std::mutex m;
    return m;
}

std::string& numberLocaleName() {
    static std::string name = "en-US";
    return name;
}

// Groups and separates an already rounded decimal ("-1234.50") by the number locale's rules,
// keeping the digits; the English form when ICU cannot.
std::string localeGrouped(const std::string& decimal, int decimals) {
    // One formatter per thread, kept until the locale or the number of decimals changes. Being
    // thread-local, it needs no lock.
    struct Cached {
        std::string locale;
        int decimals = -1;
        std::optional<icu::number::LocalizedNumberFormatter> formatter;
    };
    thread_local Cached cache;
    // Works on a copy of the name, so the mutex is not held while ICU runs.
    const std::string locale = numberLocale();
    if (!cache.formatter || cache.locale != locale || cache.decimals != decimals) {
        // A fixed fraction keeps trailing zeros, so "1234.50" does not shrink to "1234.5".
        cache.formatter = icu::number::NumberFormatter::withLocale(icu::Locale(locale.c_str()))
                              .precision(icu::number::Precision::fixedFraction(decimals))
                              .roundingMode(UNUM_ROUND_HALFUP);
        cache.locale = locale;
        cache.decimals = decimals;
    }
    // ICU reports errors through this status and its calls do nothing once it holds a failure, so
    // one check after both calls is enough.
    UErrorCode status = U_ZERO_ERROR;
    const icu::number::FormattedNumber formatted =
        cache.formatter->formatDecimal(icu::StringPiece(decimal.data(), static_cast<int32_t>(decimal.size())), status);
    icu::UnicodeString text = formatted.toString(status);
    if (U_SUCCESS(status)) {
        std::string out;
        text.toUTF8String(out);
        return out;
    }
    // The sign comes off first because groupThousands counts every character. "-1234.50" splits
    // into "1234" and ".50" and comes back as "-1,234.50".
    const bool negative = !decimal.empty() && decimal[0] == '-';
    const std::string digits = negative ? decimal.substr(1) : decimal;
    const auto dot = digits.find('.');
    return (negative ? "-" : "") + groupThousands(digits.substr(0, dot)) +
           (dot == std::string::npos ? "" : digits.substr(dot));
}

// Rounds half away from zero, as the platform's number formatting does.
std::string fixed(double v, int decimals) {
    // Rounds before printing because printf settles exact ties toward the even digit: 0.125 with
    // two decimals scales to 12.5, rounds to 13 and prints "0.13", where printf alone would give
    // "0.12".
    const double scale = std::pow(10.0, decimals);
    double r = std::round(std::fabs(v) * scale) / scale;
    // The largest double has 309 digits before the point, which leaves room for the 99 decimals a
    // standard format can ask for.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
    std::string s = buf;
    // No minus on a value that rounds to zero: -0.001 with two decimals gives "0.00".
    const bool negative = v < 0 && r != 0;
    return negative ? "-" + s : s;
}

bool isIntegral(const FormatArg::Value& v) {
    return std::holds_alternative<std::int64_t>(v) || std::holds_alternative<std::uint64_t>(v);
}

// A double holds integers exactly up to 2^53, and larger ones may change in their low digits.
// Paths that need every digit use integerDigits instead.
double asDouble(const FormatArg::Value& v) {
    if (auto* i = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*i);
    if (auto* u = std::get_if<std::uint64_t>(&v))
        return static_cast<double>(*u);
    if (auto* d = std::get_if<double>(&v))
        return *d;
    if (auto* b = std::get_if<bool>(&v))
        return *b ? 1 : 0;
    return 0;
}

std::string shortestDouble(double d) {
    if (std::isnan(d))
        return "NaN";
    if (std::isinf(d))
        return d > 0 ? "Infinity" : "-Infinity";
    // Whole values skip the search below, where "%g" would write 100000 as "1e+05". The bound also
    // keeps the cast within range.
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return std::to_string(static_cast<long long>(d));
    char buf[64];
    // Takes the first precision whose text reads back as the same double, so 0.1 prints as "0.1".
    // Seventeen significant digits are enough for any finite double.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, d);
        if (std::strtod(buf, nullptr) == d)
            break;
    }
    return buf;
}

// Prints 64-bit integers directly, without a detour through double.
std::string integerDigits(const FormatArg::Value& v) {
    if (auto* i = std::get_if<std::int64_t>(&v))
        return std::to_string(*i);
    if (auto* u = std::get_if<std::uint64_t>(&v))
        return std::to_string(*u);
    return fixed(asDouble(v), 0);
}

// Standard numeric formats: one letter and an optional precision ("N0", "F2", "D3", "x").
bool standardNumber(const FormatArg::Value& v, std::string_view spec, std::string& out) {
    // Returning false passes the spec on to customNumber, as for "0.00" or "#,##0".
    if (spec.empty() || !std::isalpha(static_cast<unsigned char>(spec[0])))
        return false;
    for (char c : spec.substr(1))
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    // A letter and at most two digits, so the precision stays within 0 to 99.
    if (spec.size() > 3)
        return false;
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
    const bool hasPrecision = spec.size() > 1;
    // -1 stands for no precision and makes the zero-padding loops below do nothing.
    const int precision = hasPrecision ? std::atoi(std::string(spec.substr(1)).c_str()) : -1;
    const double d = asDouble(v);
    switch (kind) {
        case 'N':
        case 'F': {
            const int decimals = hasPrecision ? precision : 2;
            std::string s = fixed(d, decimals);
            if (kind == 'F') {
                out = s;
                return true;
            }
            // Hands ICU the digits already rounded, so both formats agree on the value. Infinity
            // and NaN are not decimals and skip the grouping.
            out = std::isfinite(d) ? localeGrouped(s, decimals) : s;
            return true;
        }
        case 'D': {
            if (!isIntegral(v))
                throw FormatError("Format specifier was invalid.");
            std::string s = integerDigits(v);
            // The sign is set aside while padding so that zeros land behind it: -5 with "D3" gives
            // "-005".
            const bool negative = s[0] == '-';
            if (negative)
                s.erase(0, 1);
            while (static_cast<int>(s.size()) < precision)
                s.insert(0, "0");
            out = (negative ? "-" : "") + s;
            return true;
        }
        case 'X': {
            if (!isIntegral(v))
                throw FormatError("Format specifier was invalid.");
            // A negative value converts to its two's complement bits.
            std::uint64_t u = std::holds_alternative<std::uint64_t>(v)
                                  ? std::get<std::uint64_t>(v)
                                  : static_cast<std::uint64_t>(std::get<std::int64_t>(v));
            // So -1 prints as eight F digits, not sixteen.
            if (std::holds_alternative<std::int64_t>(v)) {
                const auto i = std::get<std::int64_t>(v);
                // A 32-bit value shows as 32 bits, as the platform's Int32 does.
                if (i >= INT32_MIN && i <= INT32_MAX)
                    u = static_cast<std::uint32_t>(i);
            }
            char buf[32];
            std::snprintf(buf, sizeof buf, spec[0] == 'x' ? "%llx" : "%llX",
                          static_cast<unsigned long long>(u));
            std::string s = buf;
            // Zeros are added up to the precision: 255 with "x4" gives "00ff".
            while (static_cast<int>(s.size()) < precision)
                s.insert(0, "0");
            out = s;
            return true;
        }
        case 'P': {
            // The value is a ratio: 0.256 with "P" gives "25.60 %".
            std::string s = fixed(d * 100, hasPrecision ? precision : 2);
            out = s + " %";
            return true;
        }
        case 'G': {
            // Without a usable precision an integer keeps all its digits and a double takes its
            // shortest form that reads back.
            if (!hasPrecision || precision == 0 || !std::isfinite(d)) {
                out = isIntegral(v) ? integerDigits(v) : shortestDouble(d);
                return true;
            }
            // At most `precision` significant digits, no trailing zeros, exponent form "E+XX"
            // once the exponent reaches the precision.
            char buf[64];
            // For example 1234.5 with "G2" gives "1.2E+03".
            std::snprintf(buf, sizeof buf, spec[0] == 'g' ? "%.*g" : "%.*G", precision, d);
            out = buf;
            return true;
        }
        case 'E': {
            char buf[64];
            std::snprintf(buf, sizeof buf, spec[0] == 'e' ? "%.*e" : "%.*E",
                          hasPrecision ? precision : 6, d);
            // The platform writes at least three exponent digits.
            std::string s = buf;
            const auto e = s.find_first_of("eE");
            // e + 2 steps over the letter and the sign to the exponent digits: 1234.5 with "E2"
            // goes from "1.23E+03" to "1.23E+003". Infinity and NaN have no exponent and pass
            // through unchanged.
            if (e != std::string::npos && e + 2 < s.size()) {
                std::string exp = s.substr(e + 2);
                while (exp.size() < 3)
                    exp.insert(0, "0");
                s = s.substr(0, e + 2) + exp;
            }
            out = s;
            return true;
        }
        // Other letters are left to customNumber, which copies them as literals.
        default:
            return false;
    }
}

// Custom numeric formats: '0' and '#' digit places, '.', ',' grouping, '%', quoted literals.
std::string customNumber(const FormatArg::Value& v, std::string_view spec) {
    // A ';' separates positive, negative and zero sections; only the first is honoured unless
    // the value is negative and a second section exists.
    double d = asDouble(v);
    std::string_view section = spec;
    bool explicitNegative = false;
    if (auto semi = spec.find(';'); semi != std::string_view::npos) {
        // The negative section shows the sign its own way, so the value is made positive and no
        // minus is added later: -5 with "0;(0)" gives "(5)".
        if (d < 0) {
            section = spec.substr(semi + 1);
            if (auto s2 = section.find(';'); s2 != std::string_view::npos)
                section = section.substr(0, s2);
            explicitNegative = true;
            d = -d;
        } else {
            section = spec.substr(0, semi);
        }
    }
    // The first pass counts digit places and flags; the number is then built, and a second pass
    // collects the literals. Both passes must skip quotes and escapes alike, or a quoted "0" would
    // count as a digit place.
    int intZeros = 0, decZeros = 0, decHashes = 0;
    bool seenDot = false, grouping = false, percent = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\'' || c == '"') {
            const auto end = section.find(c, i + 1);
            // An unclosed quote runs to the end of the section.
            i = end == std::string_view::npos ? section.size() : end;
        } else if (c == '\\') {
            ++i;
        } else if (c == '0') {
            (seenDot ? decZeros : intZeros)++;
        } else if (c == '#') {
            if (seenDot)
                decHashes++;
        } else if (c == '.') {
            seenDot = true;
        } else if (c == ',' && !seenDot) {
            grouping = true;
        } else if (c == '%') {
            percent = true;
        }
    }
    if (percent)
        d *= 100;
    // Rounds to all decimal places, required and optional, then the loop below trims zeros down to
    // the required ones: 1.5 with "0.0##" goes from "1.500" to "1.5".
    std::string s = fixed(d, decZeros + decHashes);
    bool negative = !s.empty() && s[0] == '-';
    if (negative)
        s.erase(0, 1);
    const auto dot = s.find('.');
    std::string whole = s.substr(0, dot);
    std::string frac = dot == std::string::npos ? "" : s.substr(dot + 1);
    while (static_cast<int>(frac.size()) > decZeros && !frac.empty() && frac.back() == '0')
        frac.pop_back();
    // With no "0" before the point a zero whole part vanishes, so 0.5 with "#.##" gives ".5".
    if (whole == "0" && intZeros == 0)
        whole.clear();
    // Padding comes before grouping so that added zeros are grouped too: 12 with "0,000" becomes
    // "0012" and then "0,012".
    while (static_cast<int>(whole.size()) < intZeros)
        whole.insert(0, "0");
    if (grouping)
        whole = groupThousands(whole);
    if (negative && whole.find_first_not_of("0,") == std::string::npos &&
        frac.find_first_not_of('0') == std::string::npos)
        negative = false;
    std::string number = whole + (frac.empty() ? "" : "." + frac);

    // Lay the literals of the section around the number: text before the first digit place
    // goes before it, text after the last goes after it.
    std::string before, after;
    // Turns true at the first digit place, point or comma; literals from then on go behind the
    // number. 1234.5 with "$#,##0.00 'pts'" gives "$1,234.50 pts".
    bool placed = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        std::string literal;
        if (c == '\'' || c == '"') {
            const auto end = section.find(c, i + 1);
            literal = std::string(section.substr(
                i + 1, (end == std::string_view::npos ? section.size() : end) - i - 1));
            i = end == std::string_view::npos ? section.size() : end;
        } else if (c == '\\') {
            if (i + 1 < section.size())
                literal = std::string(1, section[++i]);
        } else if (c == '0' || c == '#' || c == '.' || c == ',') {
            placed = true;
            continue;
        } else if (c == '%') {
            literal = "%";
        } else {
            literal = std::string(1, c);
        }
        (placed ? after : before) += literal;
    }
    // The minus goes ahead of leading literals: -5 with "$0" gives "-$5".
    return std::string(negative && !explicitNegative ? "-" : "") + before + number + after;
}

std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Returns 0 for Sunday. January and February count toward the year before, which puts the leap day
// at the end of the counted year. For 2024-03-05: 2024 + 506 - 20 + 5 + 2 + 5 = 2522, and 2522 % 7
// = 2, Tuesday. The month must be at least 1.
int dayOfWeek(int y, int m, int d) {
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (m < 3)
        y -= 1;
    return (y + y / 4 - y / 100 + y / 400 + t[(m - 1) % 12] + d) % 7;
}

std::string formatDate(const DateTime& t, std::string_view spec) {
    if (spec.empty())
        spec = "M/d/yyyy h:mm:ss tt";
    std::string out;
    for (std::size_t i = 0; i < spec.size();) {
        const char c = spec[i];
        std::size_t n = 1;
        // A run of the same letter is one field and its length picks the form, so "yyyyMMdd"
        // splits without separators.
        while (i + n < spec.size() && spec[i + n] == c)
            ++n;
        switch (c) {
            case 'y':
                if (n <= 2) {
                    out += n == 1 ? std::to_string(t.year % 100) : twoDigits(t.year % 100);
                } else {
                    std::string y = std::to_string(t.year);
                    // Pads to the run length, so year 1 under "yyyy" gives "0001".
                    while (y.size() < n)
                        y.insert(0, "0");
                    out += y;
                }
                break;
            case 'M':
                // Three letters give the short English name and more give the full one; a month
                // outside 1 to 12 adds nothing there.
                if (n == 1)
                    out += std::to_string(t.month);
                else if (n == 2)
                    out += twoDigits(t.month);
                else if (t.month >= 1 && t.month <= 12)
                    out += n == 3 ? std::string(kMonthNames[t.month - 1]).substr(0, 3)
                                  : kMonthNames[t.month - 1];
                break;
            case 'd':
                if (n == 1)
                    out += std::to_string(t.day);
                else if (n == 2)
                    out += twoDigits(t.day);
                else {
                    const std::string name = kDayNames[dayOfWeek(t.year, t.month, t.day)];
                    out += n == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'H':
                out += n == 1 ? std::to_string(t.hour) : twoDigits(t.hour);
                break;
            case 'h': {
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                const int h = t.hour % 12 == 0 ? 12 : t.hour % 12;
                out += n == 1 ? std::to_string(h) : twoDigits(h);
                break;
            }
            case 'm':
                out += n == 1 ? std::to_string(t.minute) : twoDigits(t.minute);
                break;
            case 's':
                out += n == 1 ? std::to_string(t.second) : twoDigits(t.second);
                break;
            case 'f': {
                char buf[16];
                // Digits are cut, not rounded: 129 ms under "ff" gives "12". Places past the third
                // are filled with zeros.
                std::snprintf(buf, sizeof buf, "%03d", t.millisecond);
                out += std::string(buf).substr(0, std::min<std::size_t>(n, 3));
                for (std::size_t k = 3; k < n; ++k)
                    out += '0';
                break;
            }
            case 't':
                out += n == 1 ? (t.hour < 12 ? "A" : "P") : (t.hour < 12 ? "AM" : "PM");
                break;
            case '\'':
            case '"': {
                const auto end = spec.find(c, i + 1);
                out +=
                    spec.substr(i + 1, (end == std::string_view::npos ? spec.size() : end) - i - 1);
                // Replaces the run length so that the step at the loop's end lands after the
                // closing quote, or at the end of the spec when there is none.
                n = (end == std::string_view::npos ? spec.size() : end + 1) - i;
                break;
            }
            case '\\':
                if (i + 1 < spec.size())
                    out += spec[i + 1];
                // Steps over the backslash and the character it escapes.
                n = 2;
                break;
            default:
                out.append(n, c);
                break;
        }
        i += n;
    }
    return out;
}

}  // namespace

std::string FormatArg::toString() const {
    return formatValue(*this, {});
}

void setNumberLocale(std::string_view icuLocale) {
    std::lock_guard lock(numberLocaleMutex());
    numberLocaleName() = std::string(icuLocale);
}

std::string numberLocale() {
    std::lock_guard lock(numberLocaleMutex());
    return numberLocaleName();
}

std::string formatValue(const FormatArg& arg, std::string_view spec) {
    const auto& v = arg.value();
    if (std::holds_alternative<std::monostate>(v))
        return {};
    // Strings and booleans ignore the spec, so "N0" leaves the text "12" as it is.
    if (auto* s = std::get_if<std::string>(&v))
        return *s;
    if (auto* b = std::get_if<bool>(&v))
        return *b ? "True" : "False";
    if (auto* t = std::get_if<DateTime>(&v))
        return formatDate(*t, spec);
    if (spec.empty()) {
        if (isIntegral(v))
            return integerDigits(v);
        // Reached by elimination: std::get throws for another stored type, so a type added to the
        // variant needs its own branch above.
        return shortestDouble(std::get<double>(v));
    }
    std::string out;
    // The order matters: customNumber accepts any text and would print "N0" as a literal letter
    // and a digit.
    if (standardNumber(v, spec, out))
        return out;
    return customNumber(v, spec);
}

std::string compositeFormat(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A closing brace met here belongs to no item, so it has to be doubled.
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw FormatError("Input string was not in a correct format.");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The item ends at the first "}", so a spec cannot contain one, even quoted.
        const auto close = format.find('}', i);
        if (close == std::string_view::npos)
            throw FormatError("Input string was not in a correct format.");
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view spec;
        // The colon is split off before the comma, so commas in the spec stay there. "{0,8:N2}"
        // yields spec "N2", alignment 8 and index 0.
        if (auto colon = item.find(':'); colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (auto comma = item.find(','); comma != std::string_view::npos) {
            std::string_view a = item.substr(comma + 1);
            item = item.substr(0, comma);
            while (!a.empty() && a.front() == ' ')
                a.remove_prefix(1);
            while (!a.empty() && a.back() == ' ')
                a.remove_suffix(1);
            // Skips the sign for the digit check. The limit of six characters, here and for the
            // index, keeps atoi within the range of int.
            std::size_t k = (!a.empty() && a[0] == '-') ? 1 : 0;
            if (k == a.size() || a.size() > 6)
                throw FormatError("Input string was not in a correct format.");
            for (std::size_t j = k; j < a.size(); ++j)
                if (!std::isdigit(static_cast<unsigned char>(a[j])))
                    throw FormatError("Input string was not in a correct format.");
            alignment = std::atoi(std::string(a).c_str());
        }
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        if (item.empty() || item.size() > 6)
            throw FormatError("Input string was not in a correct format.");
        for (char d : item)
            if (!std::isdigit(static_cast<unsigned char>(d)))
                throw FormatError("Input string was not in a correct format.");
        const auto index = static_cast<std::size_t>(std::atoi(std::string(item).c_str()));
        if (index >= args.size())
            throw FormatError(
                "Index (zero based) must be greater than or equal to zero and less than the size "
                "of the argument list.");
        std::string text = formatValue(args[index], spec);
        // The sign chooses the side and the size gives the minimum width in bytes: "42" gets four
        // spaces in front under "{0,6}" and four behind under "{0,-6}". Longer text is never cut.
        const auto width = static_cast<std::size_t>(std::abs(alignment));
        if (text.size() < width) {
            if (alignment < 0)
                text.append(width - text.size(), ' ');
            else
                text.insert(0, width - text.size(), ' ');
        }
        out += text;
        // The loop's own increment then moves past the brace.
        i = close;
    }
    return out;
}

}  // namespace qm
