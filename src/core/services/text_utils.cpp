/*
 * Implements the text helpers on top of OpenSSL for hashing, nlohmann::json for the English table
 * and the utf8 functions for character-wise work. The private Base64 decoder throws on bad input,
 * and the public one turns that into a log line plus the original text. Translation look-ups go
 * through a replaceable source function, the only state kept here, and ask it afresh on each call.
 * The time texts only format the parts of a TimeSpan.
 */
#include "core/services/text_utils.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/services/logger.h"
#include "core/services/utf8.h"

namespace qm {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::function<std::optional<std::string>()>& englishTableSource() {
    static std::function<std::optional<std::string>()> source;
    return source;
}

// The position in the alphabet is the six-bit value: A is 0, a is 26, / is 63. Anything else,
// including =, gives -1.
int sextet(char c) {
    const auto at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Strict Base64: white space is ignored, the length is a multiple of four and "=" only pads the
// end. Throws std::invalid_argument otherwise.
std::string decodeBase64(std::string_view text) {
    std::string data;
    data.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            data += c;
    if (data.size() % 4 != 0)
        throw std::invalid_argument(
            "The input is not a valid Base-64 string: its length is not a multiple of 4.");
    std::size_t padding = 0;
    // Counts at most two trailing signs, so the third one in "Z===" is left to fail as an illegal
    // character below. The size check keeps the index from wrapping on empty input, which decodes
    // to an empty text.
    while (padding < 2 && padding < data.size() && data[data.size() - 1 - padding] == '=')
        ++padding;
    std::string out;
    out.reserve(data.size() / 4 * 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < data.size() - padding; ++i) {
        const int v = sextet(data[i]);
        if (v < 0)
            throw std::invalid_argument(
                "The input is not a valid Base-64 string: it holds an illegal character.");
        // Bits are collected until a byte is complete. For "Zg==", Z is 25 and g is 32, giving
        // 1632 in 12 bits; shifting off the lower 4 leaves 102, the letter f. Those 4 spare bits
        // are never written. Old high bits may fall off the buffer because they have already been
        // output.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

}  // namespace

std::string TextUtils::replaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty word matches at every position, so the loop below would insert forever.
    if (from.empty())
        return text;
    // The search resumes behind the inserted text, so replacing Rare with "<c>Rare</c>" ends after
    // one pass.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string TextUtils::Base64Encode(std::string_view text) {
    std::string out;
    out.reserve((text.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < text.size(); i += 3) {
        // The cast to unsigned keeps bytes from 0x80 up from being sign-extended into the
        // neighbouring bits.
        const auto n = (static_cast<unsigned char>(text[i]) << 16) |
                       (static_cast<unsigned char>(text[i + 1]) << 8) |
                       static_cast<unsigned char>(text[i + 2]);
        for (int shift : {18, 12, 6, 0})
            out += kAlphabet[(n >> shift) & 0x3F];
    }
    // One or two bytes are left over and still fill a group of four. "fo" gives the values 25, 38
    // and 60, hence "Zm8" and one =; a single byte gives two letters and two signs.
    if (const std::size_t rest = text.size() - i; rest > 0) {
        auto n = static_cast<unsigned char>(text[i]) << 16;
        if (rest == 2)
            n |= static_cast<unsigned char>(text[i + 1]) << 8;
        out += kAlphabet[(n >> 18) & 0x3F];
        out += kAlphabet[(n >> 12) & 0x3F];
        out += rest == 2 ? kAlphabet[(n >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

std::string TextUtils::Base64Decode(std::string_view text) {
    try {
        // The decoded bytes may be anything, so they are made valid UTF-8 before they are passed
        // on as text.
        return utf8::sanitize(decodeBase64(text));
    } catch (const std::exception& e) {
        Logger::error("TextUtils", "Failed to decode base64 text '{0}'", e, text);
        return std::string(text);
    }
}

bool TextUtils::EqualsOrBothNull(std::optional<std::string_view> a,
                                 std::optional<std::string_view> b) {
    // When a is none the result depends on b alone; past this line a has a value, and b is tested
    // before it is read.
    if (!a)
        return !b;
    return b && GeneralUtility::EqualsTextPlatformDependent(a, *b);
}

bool TextUtils::bothNullOrEqual(std::optional<std::string_view> a,
                                std::optional<std::string_view> b) {
    // Comparing optionals already treats two empty ones as equal and an empty one as different
    // from any value.
    return a == b;
}

std::string TextUtils::toLogMessage(std::string_view message) {
    // Length is counted in UTF-8 characters, not bytes, and the cuts below are too, so no
    // character is split.
    if (utf8::length(message) <= MAX_WS_MESSAGE_LENGTH)
        return std::string(message);
    return std::string(
               utf8::head(message, MAX_WS_MESSAGE_LENGTH - TRAILING_WS_MESSAGE_CHARACTERS)) +
           "..." + std::string(utf8::tail(message, TRAILING_WS_MESSAGE_CHARACTERS));
}

std::string TextUtils::GetTextAfter(std::string_view source, std::string_view text) {
    const auto at = source.find(text);
    // An empty search text is found at position 0, so the whole source is returned.
    return at == std::string_view::npos ? std::string()
                                        : std::string(source.substr(at + text.size()));
}

std::string TextUtils::GetTextBefore(std::string_view source, std::string_view text) {
    const auto at = source.find(text);
    if (at == std::string_view::npos)
        throw std::invalid_argument("GetTextBefore: the text does not occur");
    return std::string(source.substr(0, at));
}

std::string TextUtils::computeSHA256Hash(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    // A failed digest gives an empty string instead of throwing; a successful one has 32 bytes and
    // so 64 digits.
    if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0xF];
    }
    return out;
}

void TextUtils::setEnglishTableSource(std::function<std::optional<std::string>()> source) {
    englishTableSource() = std::move(source);
}

std::string TextUtils::FindEnglishTranslation(std::string_view key) {
    const auto& source = englishTableSource();
    const std::optional<std::string> table = source ? source() : std::nullopt;
    // Parsing with exceptions switched off yields a discarded value for broken JSON. An absent
    // table is turned into the same value, so the array check below covers both cases and JSON of
    // another shape.
    const nlohmann::json entries = table ? nlohmann::json::parse(*table, nullptr, false)
                                         : nlohmann::json(nlohmann::json::value_t::discarded);
    if (!entries.is_array()) {
        Logger::error("", "Error with language file:English");
        return std::string(key);
    }
    for (const auto& entry : entries) {
        if (!entry.is_object())
            continue;
        const auto k = entry.find("key");
        // Keys are compared exactly, including case, and entries without a string key are passed
        // over.
        if (k == entry.end() || !k->is_string() || k->get_ref<const std::string&>() != key)
            continue;
        const auto t = entry.find("text");
        // The first entry with the key decides, even when its text is absent or not a string;
        // later duplicates are not looked at.
        return t != entry.end() && t->is_string() ? t->get<std::string>() : std::string(key);
    }
    return std::string(key);
}

std::string TextUtils::toTimeRemainingString(const TimeSpan& span) {
    return formatText("{0}D, {1}H, {2}M, {3}S", span.days(), span.hours(), span.minutes(),
                      span.seconds());
}

std::string TextUtils::toTimeRemainingStringOnlyHMS(const TimeSpan& span) {
    // Days are left out, not added to the hours: 1 day, 2 hours, 3 minutes and 4 seconds gives
    // "2H, 3M, 4S".
    return formatText("{0}H, {1}M, {2}S", span.hours(), span.minutes(), span.seconds());
}

std::string TextUtils::toTimeRemainingStringDaysOrHours(const TimeSpan& span) {
    // From one day up the smaller parts are dropped without rounding, so 1 day and 23 hours reads
    // "1 Day". Anything below one day falls through to hours, minutes and seconds.
    if (span.days() >= 2)
        return formatText("{0} Days", span.days());
    if (span.days() == 1)
        return formatText("{0} Day", span.days());
    return toTimeRemainingStringOnlyHMS(span);
}

}  // namespace qm
