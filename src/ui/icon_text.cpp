/*
 * Lays a message out as copies of a text template and puts copies of an icon over the gaps left
 * for tokens. IconText::setup empties its container and calls the scene's factory, which moves its
 * templates into the container, lets addText make the rows and takes the templates back. For a
 * message with icons, the template itself is first filled and measured to find the rows, then each
 * row is scanned token by token. The factory's awake must have run first: it registers the
 * instance and fills the tables.
 */
#include "ui/icon_text.h"

#include <algorithm>

#include "core/services/logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log_console.h"
#include "engine/text/text_layout.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "ui/card_factory.h"

namespace qm {

namespace {

constexpr std::size_t kRowBlanks = 6;
constexpr float kGeneratorHeight = 500.f;
constexpr float kTemplateIconScale = 1.9f;
constexpr float kIconScale = 1.5f;

// The search resumes behind the inserted text, so a replacement that contains the searched word,
// as "{at} Power" does, isn't matched again. An empty `what` would match at every position and is
// refused.
void replaceAll(std::string& text, std::string_view what, std::string_view with) {
    if (what.empty())
        return;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

// The words are matched as plain substrings. The blank in "Blood " keeps "Bloody" from matching,
// and "God" isn't found in "Demigod" because case counts.
const IconTable& defaultTextToImageKeys() {
    static const IconTable table{
        {"Power", "{at}"},          {"Health", "{hp}"},         {"Mana", "{mn}"},
        {"Blood ", "{bd} "},        {"Order", "{orde}   "},     {"Chaos", "{chao}   "},
        {"Nature", "{natu}   "},    {"Myth", "{myth}   "},      {"Light", "{ligh}   "},
        {"Shadow", "{shad}   "},    {"Acolyte", "{a1}   "},     {"Immortal", "{a2}   "},
        {"Avatar", "{a3}   "},      {"Demigod", "{a4}   "},     {"God", "{a5}   "}};
    return table;
}

// Several tokens come in a longer and a shorter spelling, such as "{orde}" and "{ord}", that lead
// to the same sprite.
const IconTable& defaultImageKeysToImages() {
    static const IconTable table{
        {"{at}", "atk"},      {"{hp}", "hp"},         {"{mn}", "mana"},
        {"{bd} ", "bld "},    {"{orde}", "Order"},    {"{chao}", "Chaos"},
        {"{natu}", "Nature"}, {"{myth}", "Myth"},     {"{ligh}", "Light"},
        {"{shad}", "Shadow"}, {"{ord}", "Order"},     {"{cha}", "Chaos"},
        {"{nat}", "Nature"},  {"{myt}", "Myth"},      {"{lig}", "Light"},
        {"{sha}", "Shadow"},  {"{a1}", "ascensionAtlas_4"}, {"{a2}", "ascensionAtlas_1"},
        {"{a3}", "ascensionAtlas_6"}, {"{a4}", "ascensionAtlas_2"},
        {"{a5}", "ascensionAtlas_5"}};
    return table;
}

bool insertIconTokens(std::string& message, const IconTable& textToImageKeys) {
    bool found = false;
    for (const auto& [word, token] : textToImageKeys) {
        if (message.find(word) == std::string::npos)
            continue;
        // One more blank is added to those the token brings: "Order" becomes "{orde}", four
        // blanks, "Order". The tokens are lower case, so the capitalised words that come later in
        // the default table can't match inside them.
        replaceAll(message, word, token + " " + word);
        found = true;
    }
    return found;
}

// Works on a layout of its own with a copy of the settings, so the label is left unchanged.
// Without a rectangle the width is 0.
std::vector<std::string> generatorRows(const engine::Text& label, bool dropLineBreaks) {
    const engine::RectTransform* rect = label.gameObject().rectTransform();
    const float width = rect ? rect->rect().width : 0.f;
    engine::TextSettings settings = label.generationSettings({width, kGeneratorHeight});
    // Every line becomes a row, however tall the message: none is cut off.
    settings.truncate = false;
    // Keeps the lines breaking at the label's own font size instead of a fitted one.
    settings.bestFit = false;
    engine::TextLayout layout;
    const std::string& text = label.text();
    layout.build(text, settings);
    const auto& lines = layout.lines();
    std::vector<std::string> rows;
    rows.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Both ends are held within the text and in order, so substr can't throw and the length
        // can't go below zero. With line starts 0 and 3, "ab\ncd" gives "ab\n" and "cd"; dropping
        // line breaks makes the first "ab".
        const std::size_t begin = std::min(lines[i].startCharIdx, text.size());
        const std::size_t end =
            i + 1 < lines.size() ? std::clamp(lines[i + 1].startCharIdx, begin, text.size())
                                 : text.size();
        std::string row = text.substr(begin, end - begin);
        if (dropLineBreaks)
            std::erase(row, '\n');
        rows.push_back(std::move(row));
    }
    return rows;
}

// Leaves the label showing the text before the last token, so the caller must set the returned
// text itself. "Deal {at} 3" with six blanks reports "{at}" at the width of "Deal " and returns
// "Deal", twelve characters' worth less the token: one blank, six blanks, one blank, "3".
std::string replaceRowTokens(engine::Text& row, std::string working, std::size_t blanks,
                             const std::function<void(const std::string&, float)>& onToken) {
    // Searching from the front again is enough, and the loop ends, because each pass turns the
    // first "{" into blanks.
    for (auto open = working.find('{'); open != std::string::npos; open = working.find('{')) {
        const auto close = working.find('}', open);
        if (close == std::string::npos)
            break;
        const std::string token = working.substr(open, close - open + 1);
        // Earlier tokens are already blanks in this prefix, so the measured width includes the
        // room kept for their icons.
        row.setText(working.substr(0, open));
        engine::Canvas::forceUpdateCanvases();
        const float x = row.preferredWidth();
        working.replace(open, token.size(), std::string(blanks, ' '));
        // Called for unknown tokens too: whether there is a sprite is the callback's concern, and
        // the blanks go in either way.
        if (onToken)
            onToken(token, x);
    }
    return working;
}

// Empty entries are skipped and the first sprite of that name wins.
SpritePtr cardDetailsSprite(std::string_view name) {
    const CardFactory* factory = CardFactory::instance();
    if (!factory)
        return nullptr;
    for (const auto& sprite : factory->cardDetailsImages)
        if (sprite && sprite->name == name)
            return sprite;
    return nullptr;
}

// The first of equal keys wins. The pointer leads into the table and is good only until the table
// changes.
const std::string* iconTableValue(const IconTable& table, const std::string& key) {
    for (const auto& [k, v] : table)
        if (k == key)
            return &v;
    return nullptr;
}

// A table that already has entries is kept, so custom words or sprites survive a new layout.
void resetIconLayout(IconTable& textToImageKeys, IconTable& imageKeysToImages,
                     std::vector<engine::Ref<engine::GameObject>>& visibleObjects) {
    if (textToImageKeys.empty())
        textToImageKeys = defaultTextToImageKeys();
    if (imageKeysToImages.empty())
        imageKeysToImages = defaultImageKeysToImages();
    // Objects that are already gone give a null here and are skipped.
    for (auto& object : visibleObjects)
        if (engine::GameObject* o = object.get())
            engine::Object::destroy(o);
    visibleObjects.clear();
}

// ---- the container

void IconText::awake() {
    // A layout group assigned beforehand is kept; next comes one on the same object, and only then
    // is one added, with a warning.
    if (!layoutGroup.get())
        layoutGroup = getComponent<engine::VerticalLayoutGroup>();
    if (layoutGroup.get())
        return;
    auto* group = gameObject().addComponent<engine::VerticalLayoutGroup>();
    group->childControlWidth = false;
    layoutGroup = group;
    engine::writeLog(engine::LogSeverity::Warning,
                     std::string(kNoLayoutWarning) + gameObject().name());
}

void IconText::setup(const std::string& message, const IconTextOptions& options,
                     bool forceContainsImages) {
    // The old rows go even when no factory is found, which leaves the container empty.
    for (engine::GameObject* child : gameObject().children())
        engine::Object::destroy(child);
    IconTextFactory* factory = IconTextFactory::instance();
    if (!factory) {
        Logger::error("IconText", "no IconTextFactory in the scene");
        return;
    }
    factory->setup(*this, message, options, forceContainsImages);
}

// ---- the factory

IconTextFactory::~IconTextFactory() {
    // Only the registered factory clears the pointer; one that was replaced by a later awake must
    // not unregister its successor.
    if (instance_ == this)
        instance_ = nullptr;
}

void IconTextFactory::awake() {
    // The last factory to wake becomes the instance.
    instance_ = this;
    init();
}

void IconTextFactory::onDestroy() {
    if (instance_ == this)
        instance_ = nullptr;
}

// The two tables are static and shared by all factories, while the list of visible objects belongs
// to this one.
void IconTextFactory::init() { resetIconLayout(textToImageKeys, imageKeysToImages, visibleObjects); }

// Null options count as regular. The result is null when the chosen template isn't set.
engine::Text* IconTextFactory::getTextTemplate(const IconTextOptions* options) const {
    if (options && options->fontType == FontType::BOLD)
        return boldText.get();
    if (options && options->fontType == FontType::ITALIC)
        return italicText.get();
    return regularText.get();
}

// The scale is set back to 1 after each move, so the template doesn't keep one from its former
// place.
void IconTextFactory::moveTemplates(engine::GameObject& parent) {
    for (const engine::Ref<engine::Text>* t : {&regularText, &boldText, &italicText})
        if (engine::Text* text = t->get()) {
            text->gameObject().setParent(&parent, false);
            text->transform().setLocalScale({1.f, 1.f, 1.f});
        }
}

void IconTextFactory::setup(IconText& iconText, const std::string& message,
                            const IconTextOptions& options, bool forceContainsImages) {
    moveTemplates(iconText.gameObject());
    if (engine::VerticalLayoutGroup* group = iconText.layoutGroup.get())
        group->childAlignment = options.alignment;
    if (engine::Image* image = icon.get())
        if (engine::RectTransform* rect = image->gameObject().rectTransform()) {
            const float side = kTemplateIconScale * static_cast<float>(options.fontSize);
            rect->setSizeDelta({side, side});
        }
    addText(&iconText, message, options, forceContainsImages);
    // The templates must leave the container again: its next setup destroys all its children and
    // would take them along.
    moveTemplates(gameObject());
}

// Returns null without a sprite or an icon template; the token's blanks then stay empty.
engine::Image* IconTextFactory::drawImageFromSprite(const SpritePtr& sprite, float x, float,
                                                    bool, engine::RectTransform* decoParent,
                                                    const IconTextOptions& options) {
    engine::Image* iconTemplate = icon.get();
    if (!sprite || !iconTemplate)
        return nullptr;
    engine::GameObject* parent = decoParent ? &decoParent->gameObject() : nullptr;
    engine::GameObject* copy =
        engine::Engine::current().instantiate(iconTemplate->gameObject(), parent);
    auto* image = copy ? copy->getComponent<engine::Image>() : nullptr;
    if (!image)
        return nullptr;
    image->setSprite(sprite);
    engine::Transform& t = copy->transform();
    t.setLocalScale({1.f, 1.f, 1.f});
    // x is the width of the text before the token; addText later shifts it by half the row's
    // width.
    t.setLocalPosition({x, 0.f, t.localPosition().z});
    t.setLocalRotationZ(0.f);
    if (engine::RectTransform* rect = copy->rectTransform()) {
        const float side = kIconScale * static_cast<float>(options.fontSize);
        rect->setSizeDelta({side, side});
    }
    // The copy is switched on explicitly, so the template may be inactive.
    copy->setActive(true);
    return image;
}

namespace {

// A plain row: a copy of the template under the container, with the options' look.
engine::Text* plainRow(IconTextFactory& factory, engine::Text& textTemplate,
                       engine::GameObject& container, const std::string& message,
                       const IconTextOptions& options) {
    engine::GameObject* row =
        engine::Engine::current().instantiate(textTemplate.gameObject(), &container);
    if (!row)
        return nullptr;
    // Listed before the label is looked up, so a copy without one is still destroyed by the next
    // init().
    factory.visibleObjects.emplace_back(row);
    // addText switches the template off after an icon layout, so a copy made from it later has to
    // be switched on.
    row->setActive(true);
    auto* label = row->getComponent<engine::Text>();
    if (!label)
        return nullptr;
    label->setText(options.preProcessText(message));
    // The object is named after the message as it came, before the preprocessor.
    row->setName(message);
    // A size below 1 keeps the template's.
    if (options.fontSize >= 1)
        label->setFontSize(options.fontSize);
    label->setColor(options.color);
    label->setAlignment(options.alignment);
    if (options.useShadow)
        row->addComponent<engine::Shadow>()->setEffectDistance(options.shadow);
    return label;
}

}  // namespace

// Takes one of two ways: a message without icons becomes a single label, which is returned; one
// with icons becomes a label per generated row, and the result is null.
engine::Text* IconTextFactory::addText(IconText* iconText, const std::string& message,
                                       const IconTextOptions& options, bool forceContainsImages) {
    if (!iconText)
        return nullptr;
    engine::Text* textTemplate = getTextTemplate(&options);
    if (!textTemplate) {
        Logger::error("IconTextFactory", "no text template for the font type");
        return nullptr;
    }
    engine::GameObject& container = iconText->gameObject();
    std::string text = message;
    bool containsImages = forceContainsImages;
    // Only words from the table are detected here. A message that already carries tokens but none
    // of the words takes the icon path only through forceContainsImages.
    if (options.checkForImages && insertIconTokens(text, textToImageKeys))
        containsImages = true;
    if (!containsImages)
        return plainRow(*this, *textTemplate, container, message, options);

    engine::GameObject& templateObject = textTemplate->gameObject();
    // The template serves as the measuring label, so it is active during the layout and switched
    // off at the end.
    templateObject.setActive(true);
    if (engine::RectTransform* rect = templateObject.rectTransform(); rect && options.availableWidth > 0.f)
        rect->setSizeDelta({options.availableWidth, rect->sizeDelta().y});
    textTemplate->setHorizontalOverflow(options.horizontalOverflow);
    textTemplate->setFontSize(options.fontSize);
    textTemplate->setText(text);
    textTemplate->setSupportRichText(options.richText);
    // Brings the canvases up to date with the new width and text before generatorRows reads the
    // rectangle.
    engine::Canvas::forceUpdateCanvases();

    // Line breaks are dropped because each row gets a label of its own; one left in would add a
    // second line to it.
    for (const std::string& rowText : generatorRows(*textTemplate, true)) {
        engine::Text* row = plainRow(*this, *textTemplate, container, rowText, options);
        if (!row)
            continue;
        // The row is already broken to width, and the blanks may make it longer than its token
        // did; it must not wrap again.
        row->setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        engine::RectTransform* rowRect = row->gameObject().rectTransform();
        std::vector<engine::Ref<engine::Image>> images;
        const std::string working =
            replaceRowTokens(*row, rowText, kRowBlanks, [&](const std::string& token, float x) {
                const std::string* spriteName = iconTableValue(imageKeysToImages, token);
                if (!spriteName)
                    return;
                if (engine::Image* image = drawImageFromSprite(cardDetailsSprite(*spriteName), x,
                                                               0.f, false, rowRect, options))
                    images.emplace_back(image);
            });
        // Set after the scan, which left only a part of the row in the label.
        row->setText(options.preProcessText(working));
        const float rowWidth = rowRect ? rowRect->rect().width : 0.f;
        for (auto& ref : images)
            if (engine::Image* image = ref.get()) {
                // Moves the offset from the row's left edge to one from its middle: in a row 980
                // wide, an icon measured at 200 ends at 200 - 490 = -290.
                engine::Vector3 p = image->transform().localPosition();
                p.x -= 0.5f * rowWidth;
                image->transform().setLocalPosition(p);
            }
    }
    templateObject.setActive(false);
    return nullptr;
}

}  // namespace qm
