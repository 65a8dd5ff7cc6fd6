/*
 * Renders one text per style by replacing its brace placeholders and caches the result under the
 * exact flag combination. getText tries the cache, then calls process, and falls back to the raw
 * text when process stored nothing. process works in two passes: the first gives each distinct
 * name a value through valueOf, the second copies the text and puts the values in. Inserted values
 * are not scanned again, so braces inside them stay as they are. Numbered placeholders keep their
 * braces even when coloured, ready for later arguments.
 */
#include "core/text/text_field_data.h"

#include <unordered_map>

#include "core/services/logger.h"
#include "core/text/text_icons_parser.h"
#include "core/text/unicode_text.h"

namespace qm {
namespace {

struct Placeholder {
    std::size_t open;   // position of "{"
    std::size_t close;  // position of the matching "}"
};

// The placeholders of a text in order; none when a "{" has no "}" after it.
std::optional<std::vector<Placeholder>> findPlaceholders(std::string_view text) {
    std::vector<Placeholder> found;
    std::size_t pos = 0;
    // A name runs to the first "}", so "{a{b}" is one placeholder named "a{b". A single unclosed
    // "{" voids the whole text, including the pairs before it.
    while ((pos = text.find('{', pos)) != std::string_view::npos) {
        const std::size_t close = text.find('}', pos + 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        found.push_back({pos, close});
        pos = close + 1;
    }
    return found;
}

// Whether a name is a numbered placeholder: an integer, optionally followed by the alignment
// or format part of a composite format ("0", "12", "1:00", "0,-24").
bool isNumbered(std::string_view name) {
    std::size_t i = 0;
    if (i < name.size() && (name[i] == '-' || name[i] == '+'))
        ++i;
    const std::size_t digits = i;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9')
        ++i;
    // A sign alone is not a number, and "0x" fails the check below, so both are treated as names.
    if (i == digits)
        return false;
    return i == name.size() || name[i] == ':' || name[i] == ',';
}

const std::string* colourAfter(const std::string* previous) {
    if (previous == nullptr)
        return nullptr;
    for (const auto& [name, colour] : TextFieldData::keysNumberToColor())
        if (name == *previous)
            return &colour;
    return nullptr;
}

std::optional<std::string> valueOf(const TextTable& dictionary, const std::string& name,
                                   StyleText style, const std::string* previous) {
    // For "{Gold} {0}" with Replace and ColorResourceNumber, the number becomes
    // "<color=#FFD700>{0}</color>". The colour depends on the last placeholder that received a
    // value, so a number straight after a coloured number gets none.
    if (isNumbered(name)) {
        if (!hasFlag(style, StyleText::ColorResourceNumber))
            return std::nullopt;
        const std::string* colour = colourAfter(previous);
        if (colour == nullptr)
            return std::nullopt;
        return "<color=" + *colour + ">{" + name + "}</color>";
    }
    const std::string* looked = nullptr;
    bool lookedUp = false;
    // The table is searched at most once per name, and only if a style needs the word. A name
    // without an entry stands for itself.
    auto lookedUpText = [&]() -> const std::string& {
        if (!lookedUp) {
            looked = TextFieldData::lookUpName(dictionary, name);
            lookedUp = true;
        }
        return looked != nullptr ? *looked : name;
    };
    if (hasFlag(style, StyleText::Icons)) {
        const IconData* icon = TextIconsParser::getIcons()
                                   ? TextIconsParser::getIcons()->getNoTranslated(name)
                                   : nullptr;
        // When no tag comes back, control falls through to the flags below, so Icons with Replace
        // still yields the word. With Icons alone the placeholder keeps its braces.
        if (icon != nullptr) {
            const std::string& word = lookedUpText();
            if (auto tag = TextIconsParser::parseWordIcon(name, &word, style))
                return tag;
        }
    }
    if (hasFlag(style, StyleText::HighlightBlue))
        return "<color=" + std::string(TextFieldData::COLOR_BLUE) + "><b>" + lookedUpText() +
               "</b></color>";
    if (hasFlag(style, StyleText::Bold))
        return "<b>" + lookedUpText() + "</b>";
    if (hasFlag(style, StyleText::Replace))
        return lookedUpText();
    return std::nullopt;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& TextFieldData::keysNumberToColor() {
    static const std::vector<std::pair<std::string, std::string>> table = {{"Emeralds", "#008E36"},
                                                                           {"Shards", "#800040"},
                                                                           {"Essence", "#0000FF"},
                                                                           {"Gold", "#FFD700"}};
    return table;
}

const std::string* TextFieldData::lookUpName(const TextTable& dictionary, std::string_view name) {
    const std::string lower = text::toLower(name);
    for (std::string_view prefix : {"", "keyword_", "realm_", "rarity_", "resource_"}) {
        std::string key;
        key.reserve(prefix.size() + lower.size());
        key.append(prefix).append(lower);
        // The first key present wins, even with an empty text.
        if (auto it = dictionary.find(key); it != dictionary.end())
            return &it->second.text;
    }
    return nullptr;
}

const std::string* TextFieldData::processed(StyleText styleText) const {
    for (const auto& [style, rendering] : processedText)
        if (style == styleText)
            return &rendering;
    return nullptr;
}

void TextFieldData::setProcessText(std::string aText, StyleText styleText) {
    for (auto& [style, rendering] : processedText)
        if (style == styleText) {
            rendering = std::move(aText);
            return;
        }
    // Adding a style can reallocate the vector, so a reference returned earlier by getText must
    // not be kept across a rendering in another style.
    processedText.emplace_back(styleText, std::move(aText));
}

void TextFieldData::updateTest(std::string aText, StyleText styleText) {
    // A copy goes into text first, because the next line moves aText into the cache.
    text = aText;
    setProcessText(std::move(aText), styleText);
}

const std::string& TextFieldData::getText(const TextTable& dictionary, StyleText styleText) {
    if (const std::string* cached = processed(styleText))
        return *cached;
    // A text that this style leaves unchanged stores nothing, so it is processed again on the next
    // call.
    process(dictionary, styleText);
    if (const std::string* cached = processed(styleText))
        return *cached;
    return text;
}

void TextFieldData::process(const TextTable& dictionary, StyleText styleText) {
    if (text.find('{') == std::string::npos)
        return;
    try {
        const auto placeholders = findPlaceholders(text);
        if (!placeholders) {
            Logger::debug("", "Error injecting string:" + text);
            return;
        }
        // The names are collected afresh on every run, so keys describes the latest style
        // processed, in order of first replacement.
        keys.emplace();
        // Name to (order of insertion, value).
        std::unordered_map<std::string, std::pair<std::size_t, std::string>> values;
        const std::string* previous = nullptr;
        for (const Placeholder& p : *placeholders) {
            std::string name = text.substr(p.open + 1, p.close - p.open - 1);
            if (values.contains(name))
                continue;
            auto value = valueOf(dictionary, name, styleText, previous);
            if (!value)
                continue;
            // values.size() is taken before the insertion and numbers the names from 0; the second
            // pass uses it to rank them.
            auto [it, inserted] =
                values.emplace(std::move(name), std::pair{values.size(), std::move(*value)});
            keys->push_back(it->first);
            // Pointers to unordered_map keys survive rehashing, so previous stays valid as values
            // grows. A skipped or repeated placeholder does not change it.
            previous = &it->first;
        }
        if (values.empty())
            return;

        // One pass over the braces: "{name}" and "{name:anything}" take the name's value; when
        // several names fit one brace, the name replaced first wins.
        std::string out;
        out.reserve(text.size() + 32);
        std::size_t copied = 0;
        for (const Placeholder& p : *placeholders) {
            const std::string_view inner =
                std::string_view(text).substr(p.open + 1, p.close - p.open - 1);
            const std::pair<std::size_t, std::string>* best = nullptr;
            if (auto it = values.find(std::string(inner)); it != values.end())
                best = &it->second;
            // Numbers are matched whole, so the value of "{0}" never replaces "{0:00}".
            if (!isNumbered(inner)) {
                // Every colon is tried as the end of a name: "a:b:c" tests "a" and then "a:b". If
                // "{Gold}" was valued before "{Gold:x}", both braces take Gold's value, its order
                // being lower.
                for (std::size_t colon = inner.find(':'); colon != std::string_view::npos;
                     colon = inner.find(':', colon + 1))
                    if (auto prefix = values.find(std::string(inner.substr(0, colon)));
                        prefix != values.end() &&
                        (best == nullptr || prefix->second.first < best->first))
                        best = &prefix->second;
            }
            // copied stays where it is, so the untouched braces go out with the next stretch of
            // text: in "Gain {0} {Gold}" under Replace, "Gain {0} " is appended in one piece.
            if (best == nullptr)
                continue;
            const std::string* value = &best->second;
            out.append(text, copied, p.open - copied);
            out += *value;
            copied = p.close + 1;
        }
        out.append(text, copied, std::string::npos);
        setProcessText(std::move(out), styleText);
    } catch (const std::exception&) {
        // The cache is written as the last step, so after an exception getText returns the raw
        // text.
        Logger::debug("", "Error injecting string:" + text);
    }
}

}  // namespace qm
