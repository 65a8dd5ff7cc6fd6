#pragma once
// Text helpers shared by records, requests and logs: Base64 of UTF-8 texts, list joining, null-
// aware comparisons, log shortening, hashing, the archive's English table, and the untranslated
// time and price texts. Stateless apart from the English-table source.
#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/services/format.h"
#include "core/services/general_utility.h"
#include "core/services/time_span.h"

namespace qm {

// Turns one list item into its text, or none to leave the item out.
template <class T>
using TextFormatCallback = std::function<std::optional<std::string>(const T&)>;

class TextUtils {
  public:
    static constexpr std::size_t MAX_WS_MESSAGE_LENGTH = 600;
    static constexpr std::size_t TRAILING_WS_MESSAGE_CHARACTERS = 20;

    // Standard Base64 of the text's bytes. On failure: an error line and the input unchanged.
    // Every occurrence of `from` (not empty), left to right; replaced text is not searched again.
    static std::string replaceAll(std::string text, std::string_view from, std::string_view to);
    static std::string Base64Encode(std::string_view text);
    // The UTF-8 text of Base64 data (white space ignored; invalid UTF-8 becomes U+FFFD). Data that
    // is not Base64 gives an error line and the input unchanged.
    static std::string Base64Decode(std::string_view text);

    // Joins the item texts with ", ", leaving out items without a text; `useCommas` wraps each in
    // double quotes.
    template <class T>
    static std::string concat(const std::vector<T>& list, bool useCommas,
                              const TextFormatCallback<T>& format = {});
    template <class T>
    static std::string concat(const std::vector<T>* list, bool useCommas,
                              const TextFormatCallback<T>& format = {}) {
        return list ? concat(*list, useCommas, format) : std::string();
    }

    // Both none, or `a` and `b` equal ignoring case.
    static bool EqualsOrBothNull(std::optional<std::string_view> a,
                                 std::optional<std::string_view> b);
    // Both none, or both present and equal character for character.
    static bool bothNullOrEqual(std::optional<std::string_view> a,
                                std::optional<std::string_view> b);

    // At most 600 characters: the first 580, "..." and the last 20.
    static std::string toLogMessage(std::string_view message);
    // The part after the first occurrence of `text`; empty when it does not occur.
    static std::string GetTextAfter(std::string_view source, std::string_view text);
    // The part before the first occurrence of `text`; throws std::invalid_argument when it does
    // not occur.
    static std::string GetTextBefore(std::string_view source, std::string_view text);
    // 64 lower-case hexadecimal digits.
    static std::string computeSHA256Hash(std::string_view text);

    // The English text of a key from the content archive's English table; the key itself when no
    // entry has it.
    static std::string FindEnglishTranslation(std::string_view key);
    // Supplies the JSON text of the archive's English table (none while the archive is not there).
    static void setEnglishTableSource(std::function<std::optional<std::string>()> source);

    // Untranslated time texts: "1D, 2H, 3M, 4S", "2H, 3M, 4S", "3 Days" / "1 Day" / the HMS text.
    static std::string toTimeRemainingString(const TimeSpan& span);
    static std::string toTimeRemainingStringOnlyHMS(const TimeSpan& span);
    static std::string toTimeRemainingStringDaysOrHours(const TimeSpan& span);

    template <std::integral T>
    static std::string formatCost(T cost) {
        return GeneralUtility::formatCost(cost);
    }
    static std::string formatCost(double cost) { return GeneralUtility::formatCost(cost); }
    static std::string addCommas(std::string_view text) { return GeneralUtility::addCommas(text); }

  private:
    template <class T>
    static std::optional<std::string> textOf(const T& item);
};

template <class T>
std::optional<std::string> TextUtils::textOf(const T& item) {
    if constexpr (std::is_pointer_v<T>) {
        if (item == nullptr)
            return std::nullopt;
        return textOf(*item);
    } else if constexpr (requires {
                             item.has_value();
                             *item;
                         }) {
        if (!item.has_value())
            return std::nullopt;
        return textOf(*item);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(item));
    } else {
        return FormatArg(item).toString();
    }
}

template <class T>
std::string TextUtils::concat(const std::vector<T>& list, bool useCommas,
                              const TextFormatCallback<T>& format) {
    std::string out;
    bool first = true;
    for (const auto& item : list) {
        const std::optional<std::string> text = format ? format(item) : textOf(item);
        if (!text)
            continue;
        if (!first)
            out += ", ";
        first = false;
        if (useCommas)
            out.append("\"").append(*text).append("\"");
        else
            out += *text;
    }
    return out;
}

}  // namespace qm
