/*
 * Fills a card detail box with rows cloned from template objects, and fades and places that box.
 * setup() and setTexts() first reset the previous content, then send their strings through
 * addText(), which clones a single text or, when icon words are found, lays the message out and
 * makes one clone per line with icons on it. Text and split-row clones are listed in
 * visibleObjects, while the two icon tables are static and so shared by all boxes. fadeIn() and
 * fadeOut() stop each other's tween before starting their own, and update() rewrites the panel's
 * position from stored coordinates.
 */
#include "ui/tool_tip_title.h"

#include <cmath>

#include "battle/flow/battle_settings.h"
#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/fighting_cards.h"
#include "core/content/ability.h"
#include "core/content/card.h"
#include "core/content/lore.h"
#include "core/user/user_champion.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/card_detail_box_split_row.h"

namespace qm {

using engine::Vector3;

// Leaves isShowing, isHiding, visibleObjects and fade_ at their defaults, so a copy starts with no
// rows and no running fade of its own. A new member has to be added to this list by hand to be
// carried over.
ToolTipTitle::ToolTipTitle(const ToolTipTitle& other)
    : engine::Component(other),
      title(other.title),
      description(other.description),
      rt(other.rt),
      py(other.py),
      px(other.px),
      isMore(other.isMore),
      posPyOriginal(other.posPyOriginal),
      canvasGroup(other.canvasGroup),
      regularText(other.regularText),
      boldText(other.boldText),
      italicText(other.italicText),
      decorationTemplate(other.decorationTemplate),
      splitRowTemplate(other.splitRowTemplate),
      owner(other.owner) {}

void ToolTipTitle::initializeAndClean() {
    resetIconLayout(textToImageKeys, imageKeysToImages, visibleObjects);
}

void ToolTipTitle::setTexts(const std::string& titleText, const std::string& descriptionText) {
    initializeAndClean();
    addText(titleText, boldText.get(), false, false, false, nullptr, false);
    addText(descriptionText, regularText.get(), false, false, true, nullptr, false);
}

namespace {

// The search resumes at the cut, because the tail has moved there, so adjacent matches go too.
// `what` must not be empty: an empty match erases nothing and the loop would not end.
void removeAll(std::string& text, std::string_view what) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

}  // namespace

// Null is no sign of failure here: the icon path returns it after making all its rows, and so does
// empty input. Only the plain path hands back a text to adjust further.
engine::Text* ToolTipTitle::addText(const std::string& input, engine::Text* textTemplate,
                                    bool largeSize, bool goldTint, bool checkForImages,
                                    engine::GameObject* parent, bool forceContainsImages) {
    if (input.empty() || !textTemplate)
        return nullptr;
    if (!parent)
        parent = &gameObject();
    std::string message = input;
    // Markup and quotes go before the icon scan, so that the scan and the row layout work on the
    // words as they will be shown.
    removeAll(message, "<b>");
    removeAll(message, "</b>");
    removeAll(message, "\"");
    bool containsImages = forceContainsImages;
    if (checkForImages && insertIconTokens(message, textToImageKeys))
        containsImages = true;

    if (!containsImages) {
        engine::GameObject* copy =
            engine::Engine::current().instantiate(textTemplate->gameObject(), parent);
        if (!copy)
            return nullptr;
        // Listed before the Text lookup, so that even a copy without a Text is known to the next
        // initializeAndClean().
        visibleObjects.emplace_back(copy);
        copy->setActive(true);
        auto* text = copy->getComponent<engine::Text>();
        if (!text)
            return nullptr;
        text->setText(message);
        // The size comes from the template and is cut, not rounded: 15 x 1.3 = 19.5 gives 19.
        if (largeSize)
            text->setFontSize(static_cast<int>(
                std::trunc(static_cast<float>(textTemplate->fontSize()) * kLargeScale)));
        if (goldTint)
            text->setColor(kGold);
        return text;
    }

    engine::GameObject& templateObject = textTemplate->gameObject();
    // generatorRows() takes the lines from the template itself, so the template must be active,
    // hold the whole message and be laid out before the call.
    templateObject.setActive(true);
    textTemplate->setText(message);
    engine::Canvas::forceUpdateCanvases();
    for (const std::string& rowText : generatorRows(*textTemplate, false)) {
        // Both image arguments are false, so this call takes the plain path and the recursion ends
        // after one level. An empty line gives null and is skipped.
        engine::Text* row = addText(rowText, textTemplate, largeSize, goldTint, false, parent, false);
        if (!row)
            continue;
        // The line was already broken by the template's layout; overflow keeps it from wrapping
        // again when the blanks are wider than the room left.
        row->setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        engine::RectTransform* rowRect = row->gameObject().rectTransform();
        // Each token becomes kRowBlanks blanks, and the callback draws its icon over that gap at
        // the x it is given. A token without an entry in imageKeysToImages gets the gap but no
        // icon.
        const std::string working =
            replaceRowTokens(*row, row->text(), kRowBlanks, [&](const std::string& token, float x) {
                if (const std::string* sprite = iconTableValue(imageKeysToImages, token))
                    drawImageFromSprite(cardDetailsSprite(*sprite), x, 0.f, false, rowRect);
            });
        row->setText(working);
    }
    // Off again, or the template would stay visible with the whole message next to its rows.
    templateObject.setActive(false);
    return nullptr;
}

// Gives null without a sprite or a decoration template. The icon is not listed in visibleObjects;
// it hangs under the row it decorates.
engine::Image* ToolTipTitle::drawImageFromSprite(const SpritePtr& sprite, float x, float, bool,
                                                 engine::RectTransform* decoParent) {
    engine::Image* decoration = decorationTemplate.get();
    if (!sprite || !decoration)
        return nullptr;
    engine::GameObject* copy =
        engine::Engine::current().instantiate(decoration->gameObject(), nullptr);
    auto* image = copy ? copy->getComponent<engine::Image>() : nullptr;
    if (!image)
        return nullptr;
    image->setSprite(sprite);
    const float parentWidth = decoParent ? decoParent->rect().width : 0.f;
    if (decoParent)
        copy->setParent(&decoParent->gameObject(), false);
    // Turns an x counted from the parent's left edge into one counted from its middle, plus a
    // fixed 50. With x = 40 and a parent 400 wide: 40 - 200 + 50 = -110. It is set after
    // setParent() because it is local to the row.
    copy->transform().setLocalPosition({x - 0.5f * parentWidth + 50.f, 0.f, 0.f});
    copy->transform().setLocalScale({0.85f, 0.85f, 0.85f});
    copy->setActive(true);
    return image;
}

namespace {

// The object of `copy` at the place `target` holds under `original`; a copy keeps the
// references of its components as they were, so the columns are found again by place.
engine::GameObject* counterpart(const engine::GameObject& original, engine::GameObject& copy,
                                engine::GameObject* target) {
    // Records sibling indices from the target up to `original`, then follows them backwards down
    // the copy. For the second child of the first child the path is {1, 0}, walked as 0, then 1. A
    // null target leaves the path empty and yields the copy itself.
    std::vector<int> path;
    for (const engine::Transform* t = target ? &target->transform() : nullptr;
         t && &t->gameObject() != &original; t = t->parent()) {
        // The root was reached without meeting `original`, so the target lies outside the copied
        // tree and is shared as it is.
        if (!t->parent())
            return target;
        path.push_back(t->siblingIndex());
    }
    engine::Transform* at = &copy.transform();
    for (auto it = path.rbegin(); it != path.rend() && at; ++it)
        at = static_cast<std::size_t>(*it) < at->childCount() ? at->getChild(*it) : nullptr;
    return at ? &at->gameObject() : nullptr;
}

}  // namespace

void ToolTipTitle::addSplitRow(const std::vector<std::string>& leftTexts,
                               const std::vector<std::string>& rightTexts) {
    CardDetailBoxSplitRow* rowTemplate = splitRowTemplate.get();
    if (!rowTemplate)
        return;
    engine::GameObject* copy =
        engine::Engine::current().instantiate(rowTemplate->gameObject(), &gameObject());
    if (!copy)
        return;
    copy->setActive(true);
    visibleObjects.emplace_back(copy);
    auto* row = copy->getComponent<CardDetailBoxSplitRow>();
    if (!row)
        return;
    // Must come before the texts are added: until then the columns still point into the template,
    // and the texts would land there. If no counterpart is found, the null parent makes addText()
    // use the box.
    row->leftColumn = counterpart(rowTemplate->gameObject(), *copy, row->leftColumn.get());
    row->rightColumn = counterpart(rowTemplate->gameObject(), *copy, row->rightColumn.get());
    for (const auto& text : leftTexts)
        addText(text, boldText.get(), false, false, true, row->leftColumn.get(), false);
    for (const auto& text : rightTexts)
        addText(text, boldText.get(), false, false, true, row->rightColumn.get(), false);
}

void ToolTipTitle::addAbilityNameText(const Ability& ability, bool goldTint) {
    addText(ability.name, boldText.get(), false, goldTint, false, nullptr, false);
}

void ToolTipTitle::addAbilityTexts(Ability& ability) {
    if (!ability.showInDetailBox())
        return;
    // A single blank makes an empty-looking spacer row; an empty string would make none.
    addText(" ", regularText.get(), false, false, false, nullptr, false);
    addAbilityNameText(ability, false);
    addText(ability.descriptionBase(), regularText.get(), false, false, true, nullptr, false);
}

// For abilities held by a card in play: they must be attached and not hidden from the zoom. The
// name is gold here and the description comes from the instance, whereas the overload above uses
// the ability's base text.
void ToolTipTitle::addAbilityTexts(const CardInstance* cardInstance,
                                   AbilityInstance* abilityInstance) {
    if (!cardInstance || !abilityInstance || !abilityInstance->attached ||
        !abilityInstance->showInDetailBox() || abilityInstance->hideInZoomDetails ||
        !abilityInstance->ability)
        return;
    addText(" ", regularText.get(), false, false, false, nullptr, false);
    addAbilityNameText(*abilityInstance->ability, true);
    addText(abilityInstance->description(), regularText.get(), false, false, true, nullptr, false);
}

void ToolTipTitle::setup(const ZoomOption& options) {
    initializeAndClean();
    // The templates are switched off before any are cloned; addText() switches each clone on.
    for (const engine::Ref<engine::Text>* t : {&regularText, &boldText, &italicText})
        if (engine::Text* text = t->get())
            text->gameObject().setActive(false);
    const std::shared_ptr<Card>& card = options.card;
    // Without a card the box stays empty, since the old rows were already reset.
    if (!card)
        return;
    const bool champion = card->cardType == CardType::CHAMPION;
    engine::Text* regular = regularText.get();
    engine::Text* bold = boldText.get();
    engine::Text* italic = italicText.get();
    if (champion) {
        addText(card->name, bold, true, true, false, nullptr, false);
        addText(card->description(), italic, false, false, false, nullptr, false);
        if (splitRowTemplate.get() && options.cardInstance) {
            std::vector<std::string> left, right;
            // An instance that is not a champion leaves hero null: the level counts as 0 and no
            // realms are listed.
            const auto* hero = dynamic_cast<const CardInstanceChampion*>(options.cardInstance.get());
            const int level = hero ? hero->level : 0;
            if (const auto ascension = ChampionAscension::getChampionAscension(level)) {
                // Label and value are pushed together, so "Realms:" lines up with the first realm.
                // With an ascension and two realms the columns hold two and three texts.
                left.emplace_back("Ascension Level:");
                right.push_back(ascension->name);
            }
            left.emplace_back("Realms:");
            if (hero)
                for (const auto& sphere : hero->loreSpheres)
                    if (const auto lore = sphere ? sphere->loreRef() : nullptr)
                        right.push_back(lore->getName());
            addText(" ", regular, false, false, false, nullptr, false);
            addSplitRow(left, right);
        }
    } else {
        addText(card->name, bold, true, false, false, nullptr, false);
    }
    // Other cards get a block per ability, the card's own first and then the attached ones; a
    // spell has just its long description, scanned for icons.
    if (card->cardType != CardType::SPELL) {
        for (const auto& ability : card->abilities)
            if (ability)
                addAbilityTexts(*ability);
        if (const CardInstance* instance = options.cardInstance.get())
            for (const auto& attached : instance->attachedAbilities)
                addAbilityTexts(instance, attached.get());
    } else {
        addText(card->abilityDescriptionLong(), regular, false, false, true, nullptr, false);
    }
    if (champion) {
        addText(" ", regular, false, false, false, nullptr, false);
        addText(card->abilityDescriptionLong(), italic, false, false, false, nullptr, false);
    }
}

void ToolTipTitle::calculatePositionRelativeTo(const engine::RectTransform& card) {
    const engine::Rect r = card.rect();
    calculatePositionRelativeTo(card.position(), card.localScale(), {r.width, r.height});
}

// The side is chosen by world x, with 0 going right, but the offset is applied in the parent's
// space. A card 300 wide at scale 1 gives 150 + 270 = 420 between the two positions.
void ToolTipTitle::calculatePositionRelativeTo(Vector3 position, Vector3 scale,
                                               engine::Vector2 size) {
    engine::Transform* parent = transform().parent();
    const Vector3 p = parent ? parent->inverseTransformPoint(position) : position;
    const float d = scale.x * size.x * 0.5f + kCardGap;
    transform().setLocalPosition({position.x <= 0.f ? p.x + d : p.x - d, p.y, p.z});
}

void ToolTipTitle::setAlpha(float value) {
    if (engine::CanvasGroup* group = canvasGroup.get())
        group->alpha = value;
}

// isShowing means that a fade-in is running, not that the box is visible, so it is cleared once
// full alpha is reached.
void ToolTipTitle::finishedShowing() {
    isShowing = false;
    setAlpha(1.f);
}

// The object ends inactive, and fadeIn() changes only alpha and flags; showInvisible() is what
// switches it on again.
void ToolTipTitle::finishedHiding() {
    isHiding = false;
    setAlpha(0.f);
    gameObject().setActive(false);
}

void ToolTipTitle::fade(float from, float to, float seconds, void (ToolTipTitle::*done)()) {
    // The callbacks hold a reference they check on each call, not a bare pointer, since the box
    // may be gone before the tween ends.
    engine::Ref<ToolTipTitle> self(this);
    fade_ = engine::anim::Tweens::valueTo(
        gameObject(), from, to,
        {.time = seconds,
         .easeType = engine::anim::EaseType::linear,
         .updateCallback =
             [self](const engine::anim::Tweenable& v) {
                 if (ToolTipTitle* t = self.get())
                     t->setAlpha(std::get<float>(v));
             },
         .completeCallback =
             [self, done] {
                 if (ToolTipTitle* t = self.get())
                     (t->*done)();
             }});
}

void ToolTipTitle::fadeIn(float duration) {
    if (isShowing)
        return;
    // Without this a running fade-out would go on writing alpha and finally deactivate the box
    // through finishedHiding().
    fade_.stop();
    isShowing = true;
    isHiding = false;
    setAlpha(0.f);
    fade(0.f, 1.f, duration, &ToolTipTitle::finishedShowing);
}

void ToolTipTitle::fadeOut() {
    if (isHiding)
        return;
    fade_.stop();
    isShowing = false;
    isHiding = true;
    const engine::CanvasGroup* group = canvasGroup.get();
    // Starts from the present alpha, so interrupting a fade-in at 0.5 causes no jump. The time
    // stays kFadeOutTime whatever the distance.
    fade(group ? group->alpha : 1.f, 0.f, kFadeOutTime, &ToolTipTitle::finishedHiding);
}

void ToolTipTitle::showInvisible() {
    // The layout runs while nothing shows.
    setAlpha(0.001f);
    gameObject().setActive(true);
}

void ToolTipTitle::start() {
    for (const engine::Ref<engine::Text>* t : {&regularText, &boldText})
        if (engine::Text* text = t->get())
            text->gameObject().setActive(false);
    engine::Transform& panel = rt.get() ? rt.get()->transform() : transform();
    panel.setLocalScale({0.55f, 0.55f, 1.f});
    const Vector3 at = panel.position();
    // With isMore, py is an offset from the panel's own height: 10 at y = 300 becomes 310.
    // Otherwise py is the world y itself.
    if (isMore) {
        py += at.y;
        posPyOriginal = py;
    }
    // Zero stands for "not set", and the panel then keeps its present x.
    if (px == 0.f)
        px = at.x;
    panel.setPosition({px, py, at.z});
}

// Undoes any move of the panel made elsewhere since the last frame; to shift it, change px or py.
// With isMore only posPyOriginal counts for the height, so later changes to py have no effect.
void ToolTipTitle::update() {
    engine::Transform& panel = rt.get() ? rt.get()->transform() : transform();
    panel.setPosition({px, isMore ? posPyOriginal : py, 1.f});
}

}  // namespace qm
