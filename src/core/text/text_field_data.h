#pragma once
// One localised text and its renderings per style. Named placeholders ({Power}, {Gold}) become
// other texts, icon tags or highlighted words as the style says; numbered ones ({0}, {1:00})
// are left for the caller's arguments.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qm {

enum class StyleText : int {
    None = 0,
    Replace = 1,
    Icons = 2,
    IconsNames = 4,
    IconsNamesRarity = 8,
    IconsNamesRealm = 16,
    IconsNamesAscension = 32,
    IconsNamesResource = 64,
    HighlightBlue = 128,
    Bold = 256,
    ColorResourceNumber = 512,
    IconsNameStat = 1024,
};

constexpr StyleText operator|(StyleText a, StyleText b) {
    return static_cast<StyleText>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool hasFlag(StyleText style, StyleText flag) {
    return (static_cast<int>(style) & static_cast<int>(flag)) != 0;
}

class TextFieldData;
// A language's table: text key (exact case) to its record.
using TextTable = std::unordered_map<std::string, TextFieldData>;

class TextFieldData {
  public:
    static constexpr std::string_view COLOR_BLUE = "#0096ff";

    explicit TextFieldData(std::string aText) : text(std::move(aText)) {}

    // The rendering in `styleText`, made against `dictionary` on first use; the raw text when
    // the style changes nothing or the text cannot be rendered.
    const std::string& getText(const TextTable& dictionary, StyleText styleText);
    void process(const TextTable& dictionary, StyleText styleText);
    void updateTest(std::string aText, StyleText styleText);
    void setProcessText(std::string aText, StyleText styleText);
    // The cached rendering of `styleText`, or null.
    const std::string* processed(StyleText styleText) const;

    // Resource placeholder name to the colour of a numbered placeholder that follows it.
    static const std::vector<std::pair<std::string, std::string>>& keysNumberToColor();
    // The raw text of the key a placeholder name stands for: the lower-cased name, then the
    // name after "keyword_", "realm_", "rarity_" and "resource_"; null when none is present.
    static const std::string* lookUpName(const TextTable& dictionary, std::string_view name);

    std::string text;
    std::vector<std::pair<StyleText, std::string>> processedText;
    std::optional<std::vector<std::string>> keys;
};

}  // namespace qm
