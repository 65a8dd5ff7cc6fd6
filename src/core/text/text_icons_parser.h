#pragma once
// The icon words of the current language (stats, realms, rarities, resources, ascension levels)
// and the ways to show them as inline sprites: from a placeholder name, or by finding the
// translated words in a text. Also the no-break wrapping of icons and signed numbers.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/text/text_field_data.h"
#include "platform/regex.h"

namespace qm {

enum class TypeString {
    None = 0,
    All = 1,
    Rarity = 2,
    Realm = 3,
    Ascension = 4,
    Resource = 5,
    Stat = 6
};

struct IconData {
    std::string nameIcon;
    std::string textToReplace;
    TypeString type = TypeString::None;
};

class DictionaryIcons {
  public:
    struct Entry {
        IconData icon;
        std::shared_ptr<const Regex> wholeWord;  // compiled once per table
        std::string loweredWord;                 // ASCII lower case, for a quick test
        bool asciiWord = false;                  // the quick test applies
    };

    // Adds one row; a row whose word is empty is skipped with a log line.
    void Add(const std::string& key, TypeString type, const std::string& name, bool translate);
    bool containsNoTranslated(std::string_view aName) const;
    const IconData* getNoTranslated(std::string_view aName) const;
    const IconData* get(std::string_view word) const;
    // Entries by word, in insertion order.
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> byWord_;
    std::unordered_map<std::string, IconData> _iconsNoTranslated;
};

class TextIconsParser {
  public:
    // Rebuilds the icon table from the current texts.
    static void init();
    // Drops the table, as before the first text load.
    static void reset();

    static std::string parseTextIcons(std::string_view text, bool withName, TypeString withNameType,
                                      bool fromNumbersParser);
    // The icon tag of an untranslated icon name, followed by a blank and `textAdd` when the
    // style names that icon's kind; none when `word` is no icon name.
    static std::optional<std::string> parseWordIcon(std::string_view word,
                                                    const std::string* textAdd,
                                                    StyleText styleText);
    static TypeString convertStyleTextToTypeString(StyleText styleText);
    static std::string getTagIcon(std::string_view icon, bool withName = false,
                                  std::string_view addText = {});
    static std::string forceNoBreakSymbols(std::string_view text);
    static std::string forceNoBreakNegativeNumber(std::string_view text);
    // Every whole-word occurrence of `word` (taken literally) replaced; words inside rich-text
    // tags are left alone. Patterns are compiled once per word and options.
    static std::string replaceWholeWord(std::string_view text, std::string_view word,
                                        std::string_view replacement, unsigned options);
    // The same with the plain pattern "\b" + word + "\b" (no optional "\\" or "n" before it).
    static std::string replaceBoundedWord(std::string_view text, std::string_view word,
                                          std::string_view replacement, unsigned options);
    static std::string getColorTag(std::string_view text, std::string_view color);
    // The table, or null before the first text load.
    static const DictionaryIcons* getIcons();
    // Translated resource word to the colour of its numbers.
    static const std::vector<std::pair<std::string, std::string>>& keysNumberToColor();

    // The cached whole-word pattern of `word`: "\b" + (optionally "[\\n]?") + word + "\b",
    // with rich-text tags as a second alternative so that they can be skipped.
    static std::shared_ptr<const Regex> wholeWordPattern(std::string_view word, unsigned options,
                                                         bool escapePrefix);
    // Replaces with `replacement` every match of `pattern` that is not a rich-text tag.
    static std::string replaceOutsideTags(const Regex& pattern, std::string_view text,
                                          std::string_view replacement);
};

}  // namespace qm
