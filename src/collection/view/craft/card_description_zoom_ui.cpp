/*
 * Fills the texts and badges beside the enlarged card. CardDescriptionZoomUI::init passes the card
 * to the rarity and realm badges, then setTexts writes the name and copies the hidden text
 * template for the ability text, with its keywords wrapped in coloured links. Layout-dependent
 * work is left to tasks that resume at the end of a frame: reshow toggles a copy and checkScroll
 * compares heights. Widget references may be empty, and the steps that need a missing one are
 * mostly skipped.
 */
#include "collection/view/craft/card_description_zoom_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/content/card.h"
#include "core/content/rarity.h"
#include "core/services/utf8.h"
#include "core/text/keyword.h"
#include "core/text/text_icons_parser.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui/card_factory.h"
#include "ui/tooltip_core.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// The search resumes behind the inserted text. The replacement may contain the searched word, as
// keyword links do, and scanning it again would never end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern matches at every position, so the loop would not stop.
    if (from.empty())
        return;
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// A missing object or rectangle counts as height 0, which lets checkScroll compare without checks
// of its own.
float height(const engine::GameObject* object) {
    const auto* rect = object ? object->rectTransform() : nullptr;
    return rect ? rect->rect().height : 0.f;
}

}  // namespace

void RarityIconUI::init(Card& card) {
    if (auto* picture = image.get()) {
        CardFactory* factory = CardFactory::instance();
        const auto row = Rarity::getRarity(card.rarity);
        // Without a factory or a known rarity the sprite is cleared, so no earlier icon stays
        // behind.
        picture->setSprite(factory && row
                               ? factory->getAssetsTemplate(CardSize::SMALL).getRarityIcon(&card, *row)
                               : nullptr);
    }
    if (auto* caption = nameText.get())
        caption->setText(TextManager::getText("rarity_" + utf8::toLower(card.getRarityName())));
}

void RealmIconUI::init(Card& card) {
    if (auto* picture = image.get()) {
        CardFactory* factory = CardFactory::instance();
        const RealmSpritesTemplate* realm =
            factory ? factory->getAssetsTemplate(CardSize::NORMAL).getSpritesTemplate(&card)
                    : nullptr;
        picture->setSprite(realm ? realm->realmIcon : nullptr);
    }
    TextManager::setText(nameText.get(), "realm_" + utf8::toLower(card.loreSphereNames));
}

void CardIconPlaceUI::setIcon(Card& card) {
    setIcon(card.getIconToShow(), card);
}

// No icon name, or an empty one, hides the whole object. Any other name activates it again,
// because an earlier call may have hidden it.
void CardIconPlaceUI::setIcon(const std::optional<std::string>& iconName, Card& card) {
    if (!iconName || iconName->empty()) {
        gameObject().setActive(false);
        return;
    }
    gameObject().setActive(true);
    // One key serves both the sprite and the tooltip text: "campaign" gives "card_icon_campaign".
    const std::string key = "card_icon_" + *iconName;
    if (auto& setSprite = UiHooks::current().setSprite)
        setSprite(key, image.get(), {}, false);
    if (auto* tooltip = getComponent<TooltipCore>())
        tooltip->setText(TextManager::getText(key, FormatArgs{card.nameTranslated()}), false);
}

// Zero or less hides the label, so an unowned card shows no count.
void CardAmountUI::setCount(int amount) {
    gameObject().setActive(amount > 0);
    if (auto* label = text.get())
        label->setText(std::to_string(amount));
}

void CardDescriptionZoomUI::init(std::shared_ptr<Card> shown) {
    gameObject().setActive(true);
    // Checked after the activation, so a repeated call still shows the panel. A null card leaves
    // the field empty, and a later call can still fill it.
    if (card || !shown)
        return;
    card = std::move(shown);
    if (auto* rarity = rarityIconUI.get())
        rarity->init(*card);
    if (auto* realm = realmIconUI.get())
        realm->init(*card);
    setTexts();
}

void CardDescriptionZoomUI::setTexts() {
    if (!card)
        return;
    if (auto* name = nameCardText.get())
        name->setText(card->nameTranslated());
    // The template itself is never displayed; it only serves as the source of the copies.
    if (auto* templ = descriptionText.get())
        templ->gameObject().setActive(false);
    addAbilitiesDescription();
    if (auto* scroll = scrollRect.get())
        scroll->setNormalizedPosition({1.f, 1.f});
}

// The whole text is one part, so the caller's loop makes one copy per card.
std::vector<std::string> CardDescriptionZoomUI::separateAbilitiesString(const std::string& text) {
    return {text};
}

std::string CardDescriptionZoomUI::hexColour(engine::Color colour) {
    auto byte = [](float c) {
        // Non-finite components become 0 and the rest are clamped, so the result fits two digits.
        // For example 0.5 gives 127.5, rounded to 128, which prints as 80.
        const float v = std::isfinite(c) ? std::clamp(c, 0.f, 1.f) : 0.f;
        return static_cast<unsigned>(std::lround(v * 255.f));
    };
    // Exactly "#", six digits and the terminating zero.
    char out[8];
    std::snprintf(out, sizeof out, "#%02X%02X%02X", byte(colour.r), byte(colour.g), byte(colour.b));
    return out;
}

std::string CardDescriptionZoomUI::addColorToBoldSection(const std::optional<std::string>& text,
                                                         engine::Color colour,
                                                         const std::vector<std::string>& keywords) {
    if (!text)
        return {};
    std::string out = *text;
    const std::string hex = hexColour(colour);
    // With white and the keyword "Ward", "Gain Ward" becomes "Gain
    // <link=Ward><color=#FFFFFF>Ward</color></link>".
    for (const auto& keyword : keywords)
        replaceAll(out, keyword,
                   "<link=" + keyword + "><color=" + hex + ">" + keyword + "</color></link>");
    return out;
}

// Swaps two backgrounds: the container's own image while everything fits, the separate one while
// scrolling.
void CardDescriptionZoomUI::enableScroll(bool on) {
    if (auto* container = descriptionsContainer.get())
        if (auto* plain = container->getComponent<engine::Image>())
            plain->setEnabled(!on);
    if (auto* scroll = scrollRect.get())
        scroll->setEnabled(on);
    if (auto* back = background.get())
        back->gameObject().setActive(on);
}

void CardDescriptionZoomUI::addAbilitiesDescription() {
    engine::Text* templ = descriptionText.get();
    engine::GameObject* container = descriptionsContainer.get();
    if (!templ || !container)
        return;
    const auto translated = Keyword::getKeywordsTranslated(&card->getKeywords());
    // Without translated keywords the text is still shown, just without links.
    const std::vector<std::string> keywords = translated ? *translated : std::vector<std::string>{};
    for (const auto& part : separateAbilitiesString(card->abilityDescriptionLong())) {
        engine::GameObject* copy = engine::Engine::current().instantiate(templ->gameObject(), container);
        auto* text = copy ? copy->getComponent<engine::Text>() : nullptr;
        if (!text)
            continue;
        text->setText(TextIconsParser::parseTextIcons(
            addColorToBoldSection(part, colorBoldText, keywords), false, TypeString::All, false));
        // The task outlives this loop, so it gets a reference that turns empty if the copy is
        // destroyed.
        engine::Ref<engine::Text> held(text);
        descriptions_.push_back(held);
        startTask(reshow(held));
        copy->setActive(true);
    }
    startTask(checkScroll());
}

// The reference is checked again after the waits, since the copy can be destroyed in between.
engine::Task CardDescriptionZoomUI::reshow(engine::Ref<engine::Text> text) {
    co_await engine::endOfFrame();
    if (auto* t = text.get())
        t->gameObject().setActive(false);
    co_await engine::nextFrame();
    co_await engine::endOfFrame();
    if (auto* t = text.get())
        t->gameObject().setActive(true);
}

engine::Task CardDescriptionZoomUI::checkScroll() {
    co_await engine::endOfFrame();
    engine::ScrollRect* scroll = scrollRect.get();
    // Equal heights do not scroll: a 200 high view scrolls for 260 of text, but not for 200.
    // Without a scroll view the plain background is used.
    enableScroll(scroll && height(&scroll->gameObject()) < height(descriptionsContainer.get()));
}

}  // namespace qm
