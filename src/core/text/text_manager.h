#pragma once
// The client's localised texts: the selected language's table and the English one, loaded from
// the application's own resources or from the content archive, and every visible text asked by
// key. A key the selected language lacks comes from English with a warning; a key neither has
// gives the empty text. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/format.h"
#include "core/text/text_field_data.h"

namespace qm {

enum class Languages {
    English = 0,
    French = 1,
    German = 2,
    Korean = 3,
    Portuguese = 4,
    Russian = 5,
    Spanish = 6
};
enum class LoadFrom { None = 0, Local = 1, Remote = 2 };

std::string_view languageName(Languages language);
// The ICU locale whose number rules the language follows ("ko-KR").
std::string_view languageLocale(Languages language);
// The language of exactly that name (case-sensitive), or none.
std::optional<Languages> languageFromName(std::string_view name);
std::string_view loadFromName(LoadFrom loadFrom);

// A colour as four bytes, red, green, blue and alpha.
struct Rgba32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

namespace engine {
class Text;
}

class TextManager {
  public:
    static constexpr std::string_view PATH_FILES = "Languages/";
    static constexpr std::string_view FONT_KOREAN = "NotoSansKR-Regular SDF-Korean";
    static constexpr std::string_view PREF_LANGUAGE = "Language";

    // Loading and language.
    static void loadTranslation(LoadFrom loadFrom);
    static void setLanguage(Languages language);
    static Languages getSelectedLanguage();
    static Languages getDevicePreferredLanguage();
    static LoadFrom getLoadedFrom();
    static LoadFrom getLoadedFallBackFrom();

    // Lookup.
    static std::string getText(std::string_view id);
    static std::string getText(std::string_view id, const FormatArgs& replace);
    static std::string getText(std::string_view id, std::span<const std::string> replace);
    static std::string getText(std::string_view id, StyleText styleText,
                               const FormatArgs& replace = {});
    static std::string getText(std::string_view id, StyleText styleText,
                               std::span<const std::string> replace);
    static bool hasText(std::string_view id);
    // While recording, every key asked for that neither table holds is kept once, in the order
    // first asked, so that a check over the screens finds labels left empty by a missing key.
    static void recordMissingKeys(bool on);
    // The keys kept since the last take; the list is then empty.
    static std::vector<std::string> takeMissingKeys();
    // Labels: the text of the key (with its arguments) written into the label; none is ignored.
    static void setText(engine::Text* label, std::string_view textKey,
                        const FormatArgs& replace = {});
    static void setTextTranslation(std::string_view id, engine::Text* label);
    static std::optional<std::vector<std::string>> getKeywords(std::string_view id);
    static std::string getErrorText(std::int64_t code);

    // Debug modes and live edits.
    static void switchDebugTexts();
    static void switchDebugIdTexts();
    static void stopDebug();
    static bool isOnDebug();
    static void updateTextId(std::string_view id, std::string text);
    template <class Dictionary>
    static void updateText(const Dictionary&) {
        postUpdated();
    }
    static void printKeys();

    // Text utilities.
    static std::optional<std::string> firstLetterToUpper(const std::optional<std::string>& str);
    static std::string firstLetterToUpper(std::string_view str);
    // Throws std::out_of_range for values below 0 or above 3999.
    static std::string toRoman(std::int64_t number);
    static std::string setColor(std::string_view text, Rgba32 color);
    static void loadFonts() {}
    static void unloadFont(std::string_view) {}

    // Resolves the backslash escapes of a table text; none for a bad escape.
    static std::optional<std::string> unescape(std::string_view text);
    // Parses one language's table from JSON text (an error line and an empty table when the
    // text is not a JSON array).
    static std::shared_ptr<TextTable> parseTable(std::string_view json, Languages language,
                                                 LoadFrom loadFrom);

    // Makes content records and the formatting helpers take their texts (and content records
    // their keywords) from here; done by every load.
    static void plugIntoContent();

    // Back to the state at start (no tables, English, debug off, content unplugged).
    static void reset();

  private:
    static void postUpdated();
    static std::shared_ptr<TextTable> loadLanguage(LoadFrom loadFrom, Languages language);
    static TextFieldData* getTextData(std::string_view id);
};

}  // namespace qm
