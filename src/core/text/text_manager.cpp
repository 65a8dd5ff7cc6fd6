/*
 * Turns text keys into the strings the client shows. A load builds a table for the selected
 * language and keeps an English one beside it, sets the number locale, connects the content hooks
 * and then posts an update. A lookup runs from the getText overloads into one that handles debug
 * output, table search, rendering and argument filling in that order. Tables, language choice and
 * debug flags sit in one State object reached through state(), without locking. A load has to come
 * before lookups can find anything, and setLanguage alone does not change the tables.
 */
#include "core/text/text_manager.h"

#include "engine/ui/text.h"

#include "core/content/card_services.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "core/content/content_text.h"
#include "core/content/jsons_server_loader.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/services/text_lookup.h"
#include "engine/text/hex.h"
#include "core/services/user_prefs.h"
#include "core/services/utf8.h"
#include "core/text/keyword.h"
#include "core/text/text_environment.h"
#include "core/text/text_icons_parser.h"
#include "core/text/text_resources.h"
#include "core/text/unicode_text.h"
#include "engine/log_console.h"

namespace qm {
namespace {

// Indexed by the numeric value of Languages, so the order must match the enum. The same strings
// serve as the stored preference, the resource file name and the archive entry name, so changing
// one also changes what is looked up in those places.
constexpr std::array<std::string_view, 7> kLanguageNames = {
    "English", "French", "German", "Korean", "Portuguese", "Russian", "Spanish"};
// Parallel to kLanguageNames: entry 3 is "Korean" there and "ko-KR" here.
constexpr std::array<std::string_view, 7> kLanguageLocales = {"en-US", "fr-FR", "de-DE", "ko-KR",
                                                              "pt-BR", "ru-RU", "es-ES"};

struct State {
    // Not null at any time: it starts as an empty table, and a load puts a new or shared table
    // here. Lookups dereference it without a check.
    std::shared_ptr<TextTable> texts = std::make_shared<TextTable>();
    // Null until a load fills it, so readers test it first. With English selected it is the same
    // object as texts.
    std::shared_ptr<TextTable> textsFallBack;
    Languages selectedLanguage = Languages::English;
    Languages loadedLanguage = Languages::English;
    LoadFrom loadedFrom = LoadFrom::None;
    LoadFrom loadedFallBackFrom = LoadFrom::None;
    bool enableDebug = false;
    bool enableDebugId = false;
    bool recordMissing = false;
    // Filled by getText while recordMissing is on and emptied by takeMissingKeys. Switching
    // recording off leaves the collected keys in place.
    std::vector<std::string> missing;
};

// Built on the first call, so it does not depend on the order in which other static objects start.
// reset() assigns into the same object, which keeps references to it valid.
State& state() {
    static State s;
    return s;
}

void plainLog(std::string_view line) {
    engine::writeLog(engine::LogSeverity::Log, line);
}

bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Reads exactly `digits` hexadecimal digits at `i`.
std::optional<char32_t> readHex(std::string_view s, std::size_t i, int digits) {
    // The whole run must fit before any digit is read, so "\x4" at the end of a text fails here
    // instead of reading past the view.
    if (i + digits > s.size())
        return std::nullopt;
    char32_t v = 0;
    for (int k = 0; k < digits; ++k) {
        const int h = engine::hexDigitValue(s[i + k]);
        if (h < 0)
            return std::nullopt;
        // Each digit shifts the earlier ones up by one hex place: "e9" gives 14, then 14 * 16 + 9
        // = 233.
        v = v * 16 + static_cast<char32_t>(h);
    }
    return v;
}

}  // namespace

std::string_view languageName(Languages language) {
    // A negative value becomes a huge unsigned index, so the single upper check covers both ends
    // and such values fall back to English.
    const auto i = static_cast<std::size_t>(language);
    return i < kLanguageNames.size() ? kLanguageNames[i] : std::string_view("English");
}

std::string_view languageLocale(Languages language) {
    const auto i = static_cast<std::size_t>(language);
    return i < kLanguageLocales.size() ? kLanguageLocales[i] : std::string_view("en-US");
}

// The position in the name table is the enum value, which makes this the inverse of languageName
// for the seven listed languages.
std::optional<Languages> languageFromName(std::string_view name) {
    for (std::size_t i = 0; i < kLanguageNames.size(); ++i)
        if (kLanguageNames[i] == name)
            return static_cast<Languages>(i);
    return std::nullopt;
}

std::string_view loadFromName(LoadFrom loadFrom) {
    switch (loadFrom) {
        case LoadFrom::Local:
            return "Local";
        case LoadFrom::Remote:
            return "Remote";
        default:
            return "None";
    }
}

// --- Loading --------------------------------------------------------------------------------

void TextManager::loadTranslation(LoadFrom loadFrom) {
    State& s = state();
    // A table from the archive is never replaced by a local one.
    if (s.loadedFallBackFrom != loadFrom && s.loadedFallBackFrom != LoadFrom::Remote) {
        // The source is noted whatever the outcome. A failed load leaves an empty English table
        // that another load from the same source does not retry; reset() clears the note.
        s.loadedFallBackFrom = loadFrom;
        s.textsFallBack = loadLanguage(loadFrom, Languages::English);
    }
    s.texts = std::make_shared<TextTable>();

    // An empty preference counts as no choice and lets the device decide. A stored name that is
    // not known gives English, even when the device reports another supported language.
    const std::string stored = UserPrefs::GetString(PREF_LANGUAGE);
    if (stored.empty()) {
        s.selectedLanguage = getDevicePreferredLanguage();
    } else {
        s.selectedLanguage = languageFromName(stored).value_or(Languages::English);
    }
    // Numbers in formatted texts follow the selected language, even where the text itself comes
    // from the English table.
    setNumberLocale(languageLocale(s.selectedLanguage));

    if (s.selectedLanguage == Languages::English) {
        // The English table is still null here when the first load is asked for LoadFrom::None,
        // because the check above then sees no change of source. Lookups need a real table.
        if (!s.textsFallBack)
            s.textsFallBack = std::make_shared<TextTable>();
        // Sharing one object, not a copy, lets getTextData see that there is no second table to
        // search.
        s.texts = s.textsFallBack;
    } else {
        s.texts = loadLanguage(loadFrom, s.selectedLanguage);
    }

    TextIconsParser::init();
    plugIntoContent();
    s.loadedFrom = loadFrom;
    s.loadedLanguage = s.selectedLanguage;
    // Posted last, so that an observer asking for its texts again already finds the new tables and
    // the new load source.
    postUpdated();
}

// Fetches the raw JSON of one language and hands it to parseTable. The result is not null,
// whatever happens to the source; LoadFrom::None leaves the source empty and ends in the error
// line.
std::shared_ptr<TextTable> TextManager::loadLanguage(LoadFrom loadFrom, Languages language) {
    const std::string name(languageName(language));
    std::optional<std::string> source;
    if (loadFrom == LoadFrom::Local) {
        source = TextResources::load(std::string(PATH_FILES) + name);
    } else if (loadFrom == LoadFrom::Remote) {
        // The archiveEntry hook, when set, takes the place of the server loader.
        source = TextEnvironment::archiveEntry ? TextEnvironment::archiveEntry(name)
                                               : JsonsServerLoader::getJsonText(name);
    }
    // A missing source reads like a malformed one: an empty table and the error line. A byte
    // that is not UTF-8 costs only its own character, not the whole table.
    if (source)
        source = utf8::sanitize(*source);
    return parseTable(source ? std::string_view(*source) : std::string_view(), language, loadFrom);
}

std::shared_ptr<TextTable> TextManager::parseTable(std::string_view json, Languages language,
                                                   LoadFrom loadFrom) {
    auto table = std::make_shared<TextTable>();
    // The last argument turns exceptions off: bad or empty input gives a discarded value, which
    // the next check catches.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_array()) {
        Logger::error("", "Error with language file:{0} from {1}", languageName(language),
                      loadFromName(loadFrom));
        return table;
    }
    // Ids whose text is missing, is not a string or has a bad escape. Entries without a usable key
    // cannot be listed here, as they have no id.
    std::vector<std::string> failed;
    for (const auto& element : root) {
        if (!element.is_object()) {
            plainLog("Skipped a language entry that is not an object");
            continue;
        }
        const auto key = element.find("key");
        if (key == element.end() || !key->is_string()) {
            plainLog("Skipped a language entry without a text key");
            continue;
        }
        const std::string id = key->get<std::string>();
        const auto text = element.find("text");
        std::optional<std::string> value;
        if (text != element.end() && text->is_string())
            value = unescape(text->get_ref<const std::string&>());
        if (!value) {
            failed.push_back(id);
            plainLog("Could not read the text of " + id);
            continue;
        }
        // The last readable entry of a repeated key wins. A later duplicate that fails has already
        // left the loop, so it does not remove the earlier text.
        table->insert_or_assign(id, TextFieldData(std::move(*value)));
    }
    // Archive tables get a summary warning and an early rendering. Local tables have only the
    // plain log lines above, and their records are rendered when first asked for.
    if (loadFrom == LoadFrom::Remote) {
        if (!failed.empty()) {
            std::string joined;
            for (const auto& k : failed)
                joined += (joined.empty() ? "" : ", ") + k;
            Logger::warn("", "Missing Translation for {0} texts ids {1}", languageName(language),
                         joined);
        }
        // The common rendering is made now, so that first use costs a lookup only.
        std::vector<std::string> keys;
        keys.reserve(table->size());
        for (const auto& [k, record] : *table)
            keys.push_back(k);
        // process is handed the table that holds the record, so the loop walks a separate key list
        // and keeps no iterator into the table.
        for (const auto& k : keys)
            table->at(k).process(*table, StyleText::Replace);
    }
    return table;
}

// Works on text whose JSON escapes are already resolved, so a file needs "\\n" to reach the 'n'
// case here. One bad escape rejects the whole text, and parseTable then drops that key.
std::optional<std::string> TextManager::unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps from the backslash to the character after it. A backslash at the very end has
        // nothing to escape and fails.
        if (++i >= s.size())
            return std::nullopt;
        const char e = s[i];
        // The continue in these cases belongs to the outer for loop, so a handled letter skips the
        // numeric and control escapes below.
        switch (e) {
            case 'n':
                out += '\n';
                continue;
            case 'r':
                out += '\r';
                continue;
            case 't':
                out += '\t';
                continue;
            case 'a':
                out += '\a';
                continue;
            case 'b':
                out += '\b';
                continue;
            case 'e':
                out += '\x1B';
                continue;
            case 'f':
                out += '\f';
                continue;
            case 'v':
                out += '\v';
                continue;
            default:
                break;
        }
        if (e == 'x' || e == 'u') {
            const int digits = e == 'x' ? 2 : 4;
            auto cp = readHex(s, i + 1, digits);
            if (!cp)
                return std::nullopt;
            // Leaves i on the last digit; the loop's own increment then moves past it. This also
            // keeps i + 1 within the size, which substr needs in order not to throw.
            i += digits;
            // A surrogate pair written as two \u escapes is one character.
            if (*cp >= 0xD800 && *cp <= 0xDBFF && s.substr(i + 1, 2) == "\\u") {
                // The low half starts three places on, after the last digit, the backslash and the
                // 'u'. D83D with DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. If the
                // second escape is no low half, it is left for the next round.
                if (auto low = readHex(s, i + 3, 4); low && *low >= 0xDC00 && *low <= 0xDFFF) {
                    *cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
                    // Skips the backslash, the 'u' and the four digits of the second escape.
                    i += 6;
                }
            }
            text::appendUtf8(out, *cp);
            continue;
        }
        if (e >= '0' && e <= '7') {
            char32_t v = 0;
            int n = 0;
            // Takes at most three octal digits, counting the one already in e. "\101" gives 1, 8,
            // 65, which is 'A'; in "\0x" the run stops at 'x', which is then copied as plain text.
            while (n < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7') {
                v = v * 8 + static_cast<char32_t>(s[i] - '0');
                ++i;
                ++n;
            }
            // The run ended one past its last digit, and the for loop will step forward again.
            --i;
            // Three digits can reach 511, so the value is cut to eight bits: "\400" is 256 and
            // becomes 0.
            text::appendUtf8(out, v & 0xFF);
            continue;
        }
        if (e == 'c') {
            if (i + 1 >= s.size())
                return std::nullopt;
            const char letter = s[i + 1];
            if (!((letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z')))
                return std::nullopt;
            // The low five bits number the letters from 1 in either case: 'A' (0x41) gives 1 and
            // 'z' (0x7A) gives 26.
            out += static_cast<char>((letter & 0x1F));
            ++i;
            continue;
        }
        // Letters with no meaning above, the digits 8 and 9 and the underscore are errors.
        // Punctuation stands for itself, so "\{" gives "{".
        if (isWordChar(e))
            return std::nullopt;
        out += e;  // a non-ASCII byte is copied with the rest of its sequence by the loop
    }
    return out;
}

// Stores the choice and switches number formatting at once, but loads no table and posts no
// update. Texts keep their old language until loadTranslation runs, which reads the stored name
// back.
void TextManager::setLanguage(Languages language) {
    state().selectedLanguage = language;
    setNumberLocale(languageLocale(language));
    UserPrefs::SetString(PREF_LANGUAGE, languageName(language));
    UserPrefs::Save();
}

Languages TextManager::getSelectedLanguage() {
    return state().selectedLanguage;
}
LoadFrom TextManager::getLoadedFrom() {
    return state().loadedFrom;
}
LoadFrom TextManager::getLoadedFallBackFrom() {
    return state().loadedFallBackFrom;
}

Languages TextManager::getDevicePreferredLanguage() {
    const std::string system =
        TextEnvironment::systemLanguage ? TextEnvironment::systemLanguage() : "English";
    // English is left out of the list because it is the answer for an unlisted system language.
    // Names must match exactly.
    for (Languages l : {Languages::French, Languages::German, Languages::Korean,
                        Languages::Portuguese, Languages::Russian, Languages::Spanish})
        if (languageName(l) == system)
            return l;
    return Languages::English;
}

// --- Lookup ---------------------------------------------------------------------------------

TextFieldData* TextManager::getTextData(std::string_view id) {
    State& s = state();
    const std::string key(id);
    if (auto it = s.texts->find(key); it != s.texts->end())
        return &it->second;
    // When English is selected both pointers are equal, and a miss in the first search is already
    // final. The warning is written on each request, not once per key.
    if (s.textsFallBack && s.textsFallBack != s.texts) {
        if (auto it = s.textsFallBack->find(key); it != s.textsFallBack->end()) {
            Logger::warn("TextManager", "Missing text:{0} for {1} using english fallback", key,
                         languageName(s.selectedLanguage));
            return &it->second;
        }
    }
    return nullptr;
}

std::string TextManager::getText(std::string_view id) {
    return getText(id, StyleText::Replace, FormatArgs{});
}

std::string TextManager::getText(std::string_view id, const FormatArgs& replace) {
    return getText(id, StyleText::Replace, replace);
}

std::string TextManager::getText(std::string_view id, std::span<const std::string> replace) {
    return getText(id, StyleText::Replace, replace);
}

std::string TextManager::getText(std::string_view id, StyleText styleText,
                                 std::span<const std::string> replace) {
    // Wraps the strings as format arguments, so both argument forms end in the same rendering and
    // formatting path.
    FormatArgs args(replace.begin(), replace.end());
    return getText(id, styleText, args);
}

std::string TextManager::getText(std::string_view id, StyleText styleText,
                                 const FormatArgs& replace) {
    State& s = state();
    // Placeholder mode answers before the lookup, so an empty or unknown id also shows a
    // placeholder, and nothing is recorded as missing or logged as a fallback.
    if (s.enableDebug) {
        // Six is the length for an id that the selected table lacks, even if English has it.
        // Otherwise it is 1.2 times the characters of the rendering, rounded down: 10 gives 12 and
        // 3 gives 3.
        std::size_t length = 6;
        if (!id.empty()) {
            if (auto it = s.texts->find(std::string(id)); it != s.texts->end())
                length =
                    static_cast<std::size_t>(1.2 * static_cast<double>(text::codePointCount(
                                                       it->second.getText(*s.texts, styleText))));
        }
        const std::string plain = "X" + std::string(length, 'W') + "X";
        std::string out;
        // Puts a space after every twelfth character. For 12 W's the plain string has 14
        // characters and becomes X, eleven W's, a space, then "WX".
        for (std::size_t i = 0; i < plain.size(); ++i) {
            out += plain[i];
            if ((i + 1) % 12 == 0)
                out += ' ';
        }
        return out;
    }
    if (id.empty())
        return {};
    TextFieldData* record = getTextData(id);
    if (record == nullptr) {
        // The linear search keeps the keys unique and in the order they were first asked for.
        if (s.recordMissing &&
            std::find(s.missing.begin(), s.missing.end(), id) == s.missing.end())
            s.missing.emplace_back(id);
        return {};
    }
    // Placed after the lookup, so an unknown key still gives the empty text in id mode, not its
    // own name.
    if (s.enableDebugId)
        return std::string(id);
    // Names resolve in the selected table even for a record taken from English.
    const std::string& rendering = record->getText(*s.texts, styleText);
    // Without arguments the placeholders stay visible: "{0} and {1}" is returned as it stands.
    if (replace.empty())
        return rendering;
    // A failure while formatting, such as one argument for a text that uses {1}, gives back the
    // whole unfilled rendering, so nothing escapes to the caller.
    try {
        return compositeFormat(rendering, replace);
    } catch (...) {
        return rendering;
    }
}

// Asks the selected table alone, so a key that getText would take from English is false here. It
// neither warns nor records.
bool TextManager::hasText(std::string_view id) {
    return state().texts->contains(std::string(id));
}

void TextManager::recordMissingKeys(bool on) {
    state().recordMissing = on;
}

std::vector<std::string> TextManager::takeMissingKeys() {
    return std::exchange(state().missing, {});
}

// None has two meanings: the key is in neither table, or the record holds no keyword list, as with
// a local text that has not been rendered yet.
std::optional<std::vector<std::string>> TextManager::getKeywords(std::string_view id) {
    const TextFieldData* record = getTextData(id);
    if (record == nullptr)
        return std::nullopt;
    return record->keys;
}

std::string TextManager::getErrorText(std::int64_t code) {
    const std::string number = std::to_string(code);
    // Most codes have no text of their own: probing for one is not a missing key.
    const std::string key = "service_error_code_" + number;
    const State& s = state();
    // Looks into both tables directly, because getText would record the probed key as missing. A
    // code whose own text is empty also gets the general message below.
    const bool known = s.texts->contains(key) || (s.textsFallBack && s.textsFallBack->contains(key));
    std::string text = known ? getText(key) : "";
    if (text.empty())
        text = getText("service_error_unexpected", FormatArgs{number});
    return text;
}

// --- Debug modes and live edits -------------------------------------------------------------

void TextManager::postUpdated() {
    NotificationManager::post(NotificationManager::UPDATED_TEXT_MANAGER);
}

// The two debug flags are independent. With both on, the placeholders win because getText tests
// that flag first.
void TextManager::switchDebugTexts() {
    state().enableDebug = !state().enableDebug;
    postUpdated();
}

void TextManager::switchDebugIdTexts() {
    state().enableDebugId = !state().enableDebugId;
    postUpdated();
}

void TextManager::stopDebug() {
    state().enableDebug = false;
    state().enableDebugId = false;
    postUpdated();
}

bool TextManager::isOnDebug() {
    return state().enableDebug || state().enableDebugId;
}

// Changes one record of the selected table in memory, and of its renderings just the Replace one.
// Unknown ids are ignored and no update is posted; updateText does the posting.
void TextManager::updateTextId(std::string_view id, std::string text) {
    if (auto it = state().texts->find(std::string(id)); it != state().texts->end())
        it->second.updateTest(std::move(text), StyleText::Replace);
}

void TextManager::printKeys() {
    plainLog("Localizations texts");
    for (const auto& [key, record] : *state().texts)
        plainLog(key);
}

// --- Utilities ------------------------------------------------------------------------------

std::optional<std::string> TextManager::firstLetterToUpper(const std::optional<std::string>& str) {
    if (!str)
        return std::nullopt;
    // The explicit string_view picks the other overload. A std::string converts equally well to
    // optional and to string_view, so the plain call would be ambiguous.
    return firstLetterToUpper(std::string_view(*str));
}

std::string TextManager::firstLetterToUpper(std::string_view str) {
    // Covers the empty string and a single character, where no tail is left to keep.
    if (text::codePointCount(str) < 2)
        return text::toUpper(str);
    // A length in bytes, since a first letter such as "щ" takes two. Cutting after one byte would
    // split it.
    const std::size_t first = text::firstCodePointLength(str);
    return text::toUpper(str.substr(0, first)) + std::string(str.substr(first));
}

std::string TextManager::toRoman(std::int64_t number) {
    if (number < 0 || number > 3999)
        throw std::out_of_range("insert value betwheen 1 and 3999");
    // Must stay in falling order with the subtractive pairs in their places, as each value is used
    // up before the next. 1994 takes M (994 left), CM (94), XC (4) and IV.
    static constexpr std::array<std::pair<int, const char*>, 13> kNumerals = {{{1000, "M"},
                                                                               {900, "CM"},
                                                                               {500, "D"},
                                                                               {400, "CD"},
                                                                               {100, "C"},
                                                                               {90, "XC"},
                                                                               {50, "L"},
                                                                               {40, "XL"},
                                                                               {10, "X"},
                                                                               {9, "IX"},
                                                                               {5, "V"},
                                                                               {4, "IV"},
                                                                               {1, "I"}}};
    std::string out;
    for (const auto& [value, numeral] : kNumerals)
        while (number >= value) {
            out += numeral;
            number -= value;
        }
    return out;
}

std::string TextManager::setColor(std::string_view text, Rgba32 color) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "<color=#";
    // Writes two hex digits per byte, high half first: 16 becomes "10" and 255 becomes "FF". The
    // text goes between the tags unchanged.
    for (std::uint8_t byte : {color.r, color.g, color.b, color.a}) {
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
    return out + ">" + std::string(text) + "</color>";
}

namespace {

// Styles cross the CardTextService interface as plain unsigned values and are cast back in getText
// below, so the build stops if the two sets of values drift apart.
static_assert(CardTextService::Replace == static_cast<unsigned>(StyleText::Replace) &&
              CardTextService::Icons == static_cast<unsigned>(StyleText::Icons) &&
              CardTextService::IconsNamesRarity ==
                  static_cast<unsigned>(StyleText::IconsNamesRarity) &&
              CardTextService::HighlightBlue == static_cast<unsigned>(StyleText::HighlightBlue) &&
              CardTextService::Bold == static_cast<unsigned>(StyleText::Bold));

// Card texts rendered by the text tables, the keyword rules and the icon words.
class TextManagerCardText final : public CardTextService {
  public:
    std::string getText(std::string_view key, const std::vector<std::string>& args,
                        unsigned style) const override {
        return TextManager::getText(key, static_cast<StyleText>(style),
                                    std::span<const std::string>(args));
    }
    std::vector<std::string> getKeywords(std::string_view key) const override {
        // The interface has no way to say none, so an unknown key and a text without a keyword
        // list both give an empty list.
        return TextManager::getKeywords(key).value_or(std::vector<std::string>{});
    }
    std::string forceNoBreakNegativeNumber(std::string_view text) const override {
        return TextIconsParser::forceNoBreakNegativeNumber(text);
    }
};

}  // namespace

void TextManager::plugIntoContent() {
    CardServices::setText(std::make_shared<TextManagerCardText>());
    // The hooks capture no table. Each call goes through TextManager and reads the current state,
    // so they stay right when a later load swaps the tables.
    ContentText::setLookup([](std::string_view key, const std::vector<std::string>& args) {
        return TextManager::getText(key, std::span<const std::string>(args));
    });
    TextLookup::setProvider([](std::string_view key) { return TextManager::getText(key); });
    ContentText::setKeywordFinder([](std::string_view text) {
        std::vector<std::string> found;
        Keyword::addKeywords(found, text);
        return found;
    });
}

// The number locale, the icon parser and the hooks live outside State and need their own steps.
// The stored language preference is kept, so the next load selects it again, and no update is
// posted.
void TextManager::reset() {
    state() = State{};
    setNumberLocale(languageLocale(Languages::English));
    TextIconsParser::reset();
    ContentText::setLookup(nullptr);
    ContentText::setKeywordFinder(nullptr);
    TextLookup::setProvider(nullptr);
    CardServices::setText(nullptr);
}

void TextManager::setText(engine::Text* label, std::string_view textKey, const FormatArgs& replace) {
    // The label is tested before the lookup, so a null one causes no warning and no missing-key
    // record.
    if (label)
        label->setText(getText(textKey, replace));
}

void TextManager::setTextTranslation(std::string_view id, engine::Text* label) {
    if (label)
        label->setText(getText(id));
}

}  // namespace qm
