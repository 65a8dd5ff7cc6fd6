#pragma once
// Text with small icons inside it for the plain (non-rich) labels: an IconText container (a
// vertical layout) gets one label per row from the scene's IconTextFactory, and each icon token
// ("{at}", "{hp}", "{orde}" ...) becomes six blanks in its row with an image drawn where it
// stood. Rows are the lines the text generator breaks the message into with its tokens written
// out, so the blanks hold an icon's room. The factory can first put a token in front of the stat,
// realm and ascension words. Synchronous, main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/color.h"
#include "engine/ui/text.h"
#include "engine/ui/text_anchor.h"
#include "ui/card_assets_template.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class RectTransform;
class VerticalLayoutGroup;
}  // namespace engine

// Word -> token and token -> sprite, in insertion order.
using IconTable = std::vector<std::pair<std::string, std::string>>;
// The stat, realm and ascension words and their tokens; realm and ascension tokens end with
// three blanks, "Blood " and "{bd} " with one.
const IconTable& defaultTextToImageKeys();
// The tokens' sprites, among the card factory's detail sprites.
const IconTable& defaultImageKeysToImages();

// The value of `key`, or none.
const std::string* iconTableValue(const IconTable& table, const std::string& key);
// Fills each empty table from the defaults, destroys the objects and empties the list: the
// start of a new layout of icon texts and detail boxes alike.
void resetIconLayout(IconTable& textToImageKeys, IconTable& imageKeysToImages,
                     std::vector<engine::Ref<engine::GameObject>>& visibleObjects);

// Puts the token in front of every word of the table that the message holds (case-sensitive,
// in table order): "Power" becomes "{at} Power". True when a word was found.
bool insertIconTokens(std::string& message, const IconTable& textToImageKeys);

// The rows the text generator breaks `label`'s current text into with the label's settings at
// (width, 500): each from its line's first character to the next line's, line breaks removed
// when `dropLineBreaks`. Rows are cut on character boundaries.
std::vector<std::string> generatorRows(const engine::Text& label, bool dropLineBreaks);

// Scans a row for tokens: each "{...}" in turn is measured (the row shows the text before it,
// canvases are updated, the row's preferred width read), replaced by `blanks` blanks and
// handed to `onToken` with that width. A "{" without a later "}" ends the scan. Returns the
// row's text with the tokens replaced.
std::string replaceRowTokens(engine::Text& row, std::string working, std::size_t blanks,
                             const std::function<void(const std::string& token, float x)>& onToken);

// The card factory's detail sprite of that exact name, or none.
SpritePtr cardDetailsSprite(std::string_view name);

enum class FontType { REGULAR = 0, ITALIC = 1, BOLD = 2 };

using IconTextPreprocessString = std::function<std::string(const std::string&)>;

class IconTextOptions {
  public:
    int fontSize = 56;
    // 0 or less keeps the template's width.
    float availableWidth = 980.f;
    float iconSize = 57.f;
    bool richText = false;
    bool checkForImages = false;
    bool useShadow = false;
    engine::Vector2 shadow{0.f, 0.f};
    engine::Color color = engine::Color::white();
    FontType fontType = FontType::REGULAR;
    engine::HorizontalWrapMode horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
    IconTextPreprocessString textPreprocessor;

    IconTextOptions& setFontSize(int v) { return set(fontSize, v); }
    IconTextOptions& setAvailableWidth(float v) { return set(availableWidth, v); }
    IconTextOptions& setIconSize(float v) { return set(iconSize, v); }
    IconTextOptions& setCheckForImages(bool v) { return set(checkForImages, v); }
    IconTextOptions& setRichText(bool v) { return set(richText, v); }
    IconTextOptions& setShadow(float x, float y) {
        useShadow = true;
        return set(shadow, engine::Vector2{x, y});
    }
    IconTextOptions& setColor(float r, float g, float b, float a) {
        return set(color, engine::Color{r, g, b, a});
    }
    IconTextOptions& setFontType(FontType v) { return set(fontType, v); }
    IconTextOptions& setHorizontalOverflow(engine::HorizontalWrapMode v) {
        return set(horizontalOverflow, v);
    }
    IconTextOptions& setAlignment(engine::TextAnchor v) { return set(alignment, v); }
    IconTextOptions& setTextPreprocessor(IconTextPreprocessString v) {
        return set(textPreprocessor, std::move(v));
    }
    std::string preProcessText(const std::string& text) const {
        return textPreprocessor ? textPreprocessor(text) : text;
    }

  private:
    template <class T, class V>
    IconTextOptions& set(T& field, V&& value) {
        field = std::forward<V>(value);
        return *this;
    }
};

class IconTextFactory;

class IconText : public engine::Component {
  public:
    IconText() = default;
    IconText(const IconText&) = default;

    static constexpr std::string_view kNoLayoutWarning =
        "Warning! IconText without VerticalLayoutGroup found in object ";

    engine::Ref<engine::VerticalLayoutGroup> layoutGroup;

    // Empties the container, then lays the message out through the scene's factory.
    void setup(const std::string& message, const IconTextOptions& options,
               bool forceContainsImages);

    void awake() override;
};

class IconTextFactory : public engine::Component {
  public:
    IconTextFactory() = default;
    IconTextFactory(const IconTextFactory&) = default;
    ~IconTextFactory() override;

    static IconTextFactory* instance() { return instance_; }

    // The factory's own rectangle, by its object.
    engine::Ref<engine::GameObject> rectTransform;
    engine::Ref<engine::Text> regularText, boldText, italicText;
    engine::Ref<engine::Image> icon;
    static inline IconTable textToImageKeys;
    static inline IconTable imageKeysToImages;
    std::vector<engine::Ref<engine::GameObject>> visibleObjects;

    void setup(IconText& iconText, const std::string& message, const IconTextOptions& options,
               bool forceContainsImages);
    // The row made in the plain case, none otherwise.
    engine::Text* addText(IconText* iconText, const std::string& message,
                          const IconTextOptions& options, bool forceContainsImages);
    engine::Image* drawImageFromSprite(const SpritePtr& sprite, float x, float y, bool centerInText,
                                       engine::RectTransform* decoParent,
                                       const IconTextOptions& options);
    engine::Text* getTextTemplate(const IconTextOptions* options) const;
    void init();

    void awake() override;
    void onDestroy() override;

  private:
    void moveTemplates(engine::GameObject& parent);
    static inline IconTextFactory* instance_ = nullptr;
};

}  // namespace qm
