/*
 * Builds a table of icon words from the texts of the current language and swaps those words, or
 * bare icon names, for inline sprite tags. init fills one shared state that the parsing calls
 * read; until then a text comes back unchanged and a name gives no icon. parseTextIcons runs the
 * whole-word patterns of the table one after another, each on the result of the one before, and
 * wraps the sprites against line breaks last. The patterns also match whole rich-text tags, which
 * are put back as they were, so a tag inserted by one entry is not altered by a later one.
 */
#include "core/text/text_icons_parser.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "core/services/utf8.h"
#include "core/text/text_manager.h"
#include "engine/log_console.h"

namespace qm {
namespace {

// Stands after a word written as /W/ while the icons are placed, so that no whole-word match
// can see it; begins with a letter and never occurs in game texts.
constexpr std::string_view kProtectMarker = "QmkeepWORDplain";

// An unset stringToIcons means that no texts were loaded yet, which getIcons reports as null; that
// differs from a table without rows.
struct ParserState {
    std::optional<DictionaryIcons> stringToIcons;
    std::vector<std::pair<std::string, std::string>> keysNumberToColor;
};

ParserState& parser() {
    static ParserState s;
    return s;
}

void replaceAllPlain(std::string& text, std::string_view from, std::string_view to) {
    // An empty search string is found at each position, so the loop below would not end.
    if (from.empty())
        return;
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Continuing behind the inserted text keeps a replacement that contains the search string
        // from being replaced again.
        pos += to.size();
    }
}

// Bytes outside A to Z are copied as they are, so UTF-8 sequences survive and the length stays the
// same.
std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return out;
}

// A match of the tag alternative of a whole-word pattern.
bool isTagMatch(std::string_view matched) {
    // Both alternatives arrive as one match, so its outer characters tell them apart. The size
    // test comes first because front and back need a non-empty view.
    return matched.size() >= 2 && matched.front() == '<' && matched.back() == '>';
}

// Takes one digit and a blank before the sprite, the tag, then blanks, a following word and a dot.
// In "2 <sprite name="Power"> then" the whole text is held together.
const Regex& noBreakSymbols() {
    static const Regex pattern(R"((\d\s)?<(sprite .*?)>(\s*\w*)\.?)");
    return pattern;
}

// Fractions stand first so that "+2/-1" is one match; with the signed number first it would be
// split into two. An unsigned number without a slash, such as "2", does not match.
const Regex& noBreakNumbers() {
    static const Regex pattern(R"(([\-+]?[0-9]+\/[\-+]?[0-9]+\.*)|([\+-][0-9]+\.*))");
    return pattern;
}

std::string wrapNoBreak(const Regex& pattern, std::string_view text) {
    return pattern.replaceAll(
        text, [](const Regex::Match& m) { return "<nobr>" + std::string(m.text()) + "</nobr>"; });
}

}  // namespace

// --- DictionaryIcons ------------------------------------------------------------------------

void DictionaryIcons::Add(const std::string& key, TypeString type, const std::string& name,
                          bool translate) {
    const std::string word = translate ? TextManager::getText(key) : key;
    // An empty word would give a pattern that matches at each word boundary, so the row must not
    // reach the table.
    if (word.empty()) {
        engine::writeLog(engine::LogSeverity::Log, "Can't load key translation" + key);
        return;
    }
    const IconData icon{name.empty() ? key : name, word, type};
    // The first row with a word owns it. A later row with the same word adds no entry but is still
    // registered by name below, so if shards and gold are both "Золото", the text shows the Shards
    // sprite while the name Gold still finds its own.
    if (!byWord_.contains(word)) {
        // The size before push_back is the index of the new entry. An index stays right when the
        // vector grows, where a pointer would not.
        byWord_.emplace(word, entries_.size());
        const bool asciiWord =
            std::all_of(word.begin(), word.end(), [](char c) { return (c & 0x80) == 0; });
        entries_.push_back({icon, TextIconsParser::wholeWordPattern(word, Regex::IgnoreCase, true),
                            asciiLower(word), asciiWord});
    }
    // Translated rows are found by sprite name, literal rows by their key: "Essence" leads to the
    // CraftingEssence sprite. The first registration of a name stays.
    const std::string& untranslated = translate ? name : key;
    _iconsNoTranslated.try_emplace(untranslated, icon);
}

bool DictionaryIcons::containsNoTranslated(std::string_view aName) const {
    return _iconsNoTranslated.contains(std::string(aName));
}

// The lookup is exact, including case. The result points into the map and does not outlive the
// table's contents.
const IconData* DictionaryIcons::getNoTranslated(std::string_view aName) const {
    const auto it = _iconsNoTranslated.find(std::string(aName));
    return it == _iconsNoTranslated.end() ? nullptr : &it->second;
}

const IconData* DictionaryIcons::get(std::string_view word) const {
    const auto it = byWord_.find(std::string(word));
    // Points into the entries vector, so a later Add may invalidate it.
    return it == byWord_.end() ? nullptr : &entries_[it->second].icon;
}

// --- TextIconsParser ------------------------------------------------------------------------

void TextIconsParser::init() {
    // The new table is filled in a local and put in place at the end, so the previous one stays
    // whole while the words are looked up.
    DictionaryIcons icons;
    struct Row {
        const char* key;
        TypeString type;
        const char* name;
        bool translate;
    };
    // The order of rows counts twice: the first row with a word keeps it, and parseTextIcons
    // replaces in this order.
    static constexpr Row kRows[] = {
        {"keyword_power", TypeString::Stat, "Power", true},
        {"keyword_health", TypeString::Stat, "Health", true},
        {"keyword_mana", TypeString::Stat, "Mana", true},
        {"keyword_blood", TypeString::Stat, "Blood", true},
        {"realm_order", TypeString::Realm, "Order", true},
        {"realm_nature", TypeString::Realm, "Nature", true},
        {"realm_myth", TypeString::Realm, "Myth", true},
        {"realm_shadow", TypeString::Realm, "Shadow", true},
        {"realm_chaos", TypeString::Realm, "Chaos", true},
        {"realm_light", TypeString::Realm, "Light", true},
        {"rarity_rare", TypeString::Rarity, "Rare", true},
        {"rarity_legendary", TypeString::Rarity, "Legendary", true},
        {"rarity_epic", TypeString::Rarity, "Epic", true},
        {"rarity_common", TypeString::Rarity, "Common", true},
        {"CraftingEssence", TypeString::Resource, "CraftingEssence", false},
        {"Essence", TypeString::Resource, "CraftingEssence", false},
        {"resource_craftingessence", TypeString::Resource, "CraftingEssence", true},
        {"resource_shards", TypeString::Resource, "Shards", true},
        {"resource_gold", TypeString::Resource, "Gold", true},
        {"resource_emeralds", TypeString::Resource, "Emeralds", true},
    };
    for (const Row& row : kRows)
        icons.Add(row.key, row.type, row.name, row.translate);
    // With an empty name the key is also the sprite name. Asc_1 may come before Asc_10, since the
    // closing word boundary keeps it from matching inside the longer word.
    for (int level = 1; level <= 10; ++level)
        icons.Add("Asc_" + std::to_string(level), TypeString::Ascension, "", false);

    std::vector<std::pair<std::string, std::string>> colours;
    for (const auto& [key, colour] :
         {std::pair{"resource_emeralds", "#008E36"}, std::pair{"resource_shards", "#800040"},
          std::pair{"resource_craftingessence", "#0000FF"},
          std::pair{"resource_gold", "#FFD700"}}) {
        std::string word = TextManager::getText(key);
        // Words can coincide. If emeralds and crafting essence are both empty, and shards and gold
        // are both "Золото", two entries remain: the empty word with #008E36 and "Золото" with
        // #800040.
        bool known = false;
        for (const auto& entry : colours)
            known = known || entry.first == word;
        if (!known)
            colours.emplace_back(std::move(word),
                                 colour);  // a repeated word keeps its first colour
    }
    parser().stringToIcons = std::move(icons);
    parser().keysNumberToColor = std::move(colours);
}

void TextIconsParser::reset() {
    parser() = ParserState{};
}

// Ask for the pointer anew after init or reset, which replace or destroy what it leads to.
const DictionaryIcons* TextIconsParser::getIcons() {
    return parser().stringToIcons ? &*parser().stringToIcons : nullptr;
}

const std::vector<std::pair<std::string, std::string>>& TextIconsParser::keysNumberToColor() {
    return parser().keysNumberToColor;
}

std::string TextIconsParser::parseTextIcons(std::string_view text, bool withName,
                                            TypeString withNameType, bool fromNumbersParser) {
    const DictionaryIcons* icons = getIcons();
    // This early return also skips the no-break wrapping.
    if (icons == nullptr)
        return std::string(text);
    std::string out(text);
    // An all-ASCII text can only hold an ASCII word in ASCII case variants, so a plain search in
    // the lower-cased text tells at once whether its pattern can match at all. (A word with other
    // characters may still match caselessly, as the Kelvin sign matches k: its pattern always
    // runs.)
    const bool asciiText =
        std::all_of(out.begin(), out.end(), [](char c) { return (c & 0x80) == 0; });
    std::string lowered = asciiText ? asciiLower(out) : std::string();
    for (const auto& entry : icons->entries()) {
        const std::string& word = entry.icon.textToReplace;
        if (asciiText && entry.asciiWord && lowered.find(entry.loweredWord) == std::string::npos)
            continue;
        // The word is shown after its icon when names are wanted for this kind of icon.
        bool appended =
            withName && (withNameType == TypeString::All || withNameType == entry.icon.type);
        // Words that have a number colour lose their name here: "Gold and Power" gives the bare
        // Gold icon but Power with its name.
        if (appended && fromNumbersParser)
            for (const auto& [colourWord, colour] : keysNumberToColor())
                appended = appended && colourWord != word;

        // Slashes ask for the plain word. "/Power/" becomes "PowerQmkeepWORDplain", where the
        // boundary after "Power" is missing and the pattern fails, and is then turned back into
        // "Power". The search is case-sensitive, so "/power/" is not protected.
        const std::string slashed = "/" + word + "/";
        const std::string marked = word + std::string(kProtectMarker);
        const bool protectedWord = out.find(slashed) != std::string::npos;
        if (protectedWord)
            replaceAllPlain(out, slashed, marked);
        out = replaceOutsideTags(*entry.wholeWord, out,
                                 getTagIcon(entry.icon.nameIcon, appended, word));
        if (protectedWord)
            replaceAllPlain(out, marked, word);
        // The replacement may have brought in new words, and the quick test for the next entries
        // must see them.
        if (asciiText)
            lowered = asciiLower(out);
    }
    // Wrapping waits until the loop is done; inside it, sprites already wrapped would be wrapped
    // again for each further entry.
    return forceNoBreakSymbols(out);
}

std::optional<std::string> TextIconsParser::parseWordIcon(std::string_view word,
                                                          const std::string* textAdd,
                                                          StyleText styleText) {
    const DictionaryIcons* icons = getIcons();
    const IconData* icon = icons ? icons->getNoTranslated(word) : nullptr;
    if (icon == nullptr)
        return std::nullopt;
    const TypeString kind = convertStyleTextToTypeString(styleText);
    // A style without a names flag gives None, which no row of the table has as its type, so the
    // icon stays bare.
    const bool withName = textAdd != nullptr && (kind == TypeString::All || kind == icon->type);
    return getTagIcon(icon->nameIcon, withName,
                      withName ? std::string_view(*textAdd) : std::string_view());
}

TypeString TextIconsParser::convertStyleTextToTypeString(StyleText styleText) {
    // The first flag that is set decides, so a style with several names flags yields one kind:
    // IconsNamesRarity with IconsNamesRealm gives Rarity.
    if (hasFlag(styleText, StyleText::IconsNames))
        return TypeString::All;
    if (hasFlag(styleText, StyleText::IconsNamesAscension))
        return TypeString::Ascension;
    if (hasFlag(styleText, StyleText::IconsNamesRarity))
        return TypeString::Rarity;
    if (hasFlag(styleText, StyleText::IconsNamesRealm))
        return TypeString::Realm;
    if (hasFlag(styleText, StyleText::IconsNamesResource))
        return TypeString::Resource;
    if (hasFlag(styleText, StyleText::IconsNameStat))
        return TypeString::Stat;
    return TypeString::None;
}

std::string TextIconsParser::getTagIcon(std::string_view icon, bool withName,
                                        std::string_view addText) {
    std::string tag = "<sprite name=\"" + std::string(icon) + "\">";
    if (withName)
        tag.append(" ").append(addText);
    return tag;
}

std::string TextIconsParser::forceNoBreakSymbols(std::string_view text) {
    return wrapNoBreak(noBreakSymbols(), text);
}

std::string TextIconsParser::forceNoBreakNegativeNumber(std::string_view text) {
    return wrapNoBreak(noBreakNumbers(), text);
}

std::shared_ptr<const Regex> TextIconsParser::wholeWordPattern(std::string_view word,
                                                               unsigned options,
                                                               bool escapePrefix) {
    // Bounded: words come from content and the text tables, but nothing outside may grow it
    // forever.
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const Regex>> cache;
    // Held during compilation too, so two threads asking for the same new word compile it once.
    std::lock_guard lock(mutex);
    // Options and prefix choice are part of the key because they change the pattern for the same
    // word.
    std::string cacheKey =
        std::to_string(options) + (escapePrefix ? "n:" : ":") + std::string(word);
    if (auto it = cache.find(cacheKey); it != cache.end())
        return it->second;
    // Clearing does not harm patterns in use: the icon table and callers hold them through shared
    // pointers.
    if (cache.size() >= 4096)
        cache.clear();
    // A rich-text tag is matched whole so that the words inside it are never touched.
    const std::string pattern = std::string(R"(</?[A-Za-z][^<>]*>|\b)") +
                                (escapePrefix ? R"([\\n]?)" : "") +
                                Regex::escape(utf8::sanitize(word)) + R"(\b)";  // always compiles
    // The optional prefix is part of the match, so in "nPower" the n is replaced too. A "<" that
    // no letter or slash follows, as in "1 < 2", does not start a tag.
    auto compiled = std::make_shared<const Regex>(pattern, options);
    cache.emplace(std::move(cacheKey), compiled);
    return compiled;
}

std::string TextIconsParser::replaceOutsideTags(const Regex& pattern, std::string_view text,
                                                std::string_view replacement) {
    // Matching a tag moves the search past it, which is what keeps its inner words out of reach.
    return pattern.replaceAll(text, [replacement](const Regex::Match& m) {
        return isTagMatch(m.text()) ? std::string(m.text()) : std::string(replacement);
    });
}

std::string TextIconsParser::replaceWholeWord(std::string_view text, std::string_view word,
                                              std::string_view replacement, unsigned options) {
    // An empty word would otherwise insert the replacement at each word boundary.
    if (word.empty())
        return std::string(text);
    return replaceOutsideTags(*wholeWordPattern(word, options, true), text, replacement);
}

std::string TextIconsParser::replaceBoundedWord(std::string_view text, std::string_view word,
                                                std::string_view replacement, unsigned options) {
    if (word.empty())
        return std::string(text);
    // Without the prefix "nPower" is left alone, as there is no boundary between n and P.
    return replaceOutsideTags(*wholeWordPattern(word, options, false), text, replacement);
}

std::string TextIconsParser::getColorTag(std::string_view text, std::string_view color) {
    return "<color=" + std::string(color) + ">" + std::string(text) + "</color>";
}

}  // namespace qm
