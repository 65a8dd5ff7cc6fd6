/*
 * Fills a panel with boxes that explain the attached abilities and keywords of a card or a status
 * icon, and fades it in and out. The public show calls store the subject, place the columns around
 * the centre object and then meet in one shared show, which empties the old boxes, fills new ones,
 * scrolls to the top and starts the fade. Boxes come from two caches and are reused, so a setup
 * must overwrite what the last use left. Changes of opacity pass through setAlpha, which also
 * keeps an icon's panel on screen.
 */
#include "ui/abilities_zoom_controller.h"

#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/card_instance.h"
#include "core/content/ability.h"
#include "core/content/ability_description.h"
#include "core/content/card.h"
#include "core/services/transform_utils.h"
#include "core/text/keyword.h"
#include "core/text/text_icons_parser.h"
#include "core/text/text_manager.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// Shared by the fade in and the fade out, so stopping by this name ends whichever of them is
// running.
constexpr const char* kFadeTween = "AbilitiesZoomFade";

// Rules texts name their icons as placeholders ("loses 1 {Power}"): the icon style turns those
// into icon tags first, which the word search then leaves alone. Unstyled, the word search
// would put the icon between the placeholder's braces.
std::string describedText(const AbilityInstance& ability) {
    // The fallback for an ability without a definition or without a description key; otherwise the
    // text is looked up again below with icon styling.
    std::string text = ability.description();
    if (const Ability* definition = ability.ability.get();
        definition && !definition->descriptionKey.empty()) {
        AbilityDescriptionParts parts = splitAbilityDescription(TextManager::getText(
            definition->descriptionKey, StyleText::Icons, definition->descriptionParam));
        // One description can hold two wordings; an attached ability shows the attached one, any
        // other the base one.
        text = ability.attached ? std::move(parts.attached) : std::move(parts.base);
    }
    return TextIconsParser::parseTextIcons(Ability::getColoredKeysText(text), false,
                                           TypeString::All, false);
}

// Moves along x alone and keeps y and z. A missing object is ignored, so a panel may lack some of
// its columns.
void setX(engine::GameObject* object, float x) {
    if (!object)
        return;
    engine::Vector3 p = object->transform().localPosition();
    p.x = x;
    object->transform().setLocalPosition(p);
}

void setY(engine::GameObject* object, float y) {
    if (!object)
        return;
    engine::Vector3 p = object->transform().localPosition();
    p.y = y;
    object->transform().setLocalPosition(p);
}

}  // namespace

// --- boxes ---------------------------------------------------------------------------------

void AttachedAbilityTooltip::setup(std::shared_ptr<AbilityInstance> ability,
                                   const CardInstance* owner) {
    abilityInstance = std::move(ability);
    // Without an ability the box keeps the texts and pictures it had.
    if (!abilityInstance)
        return;
    // stackedAbilities counts the copies beyond the first: 2 stacked give a count of 3. It must be
    // set before updateTitle reads it.
    duplicateCount = abilityInstance->stackedAbilities + 1;
    // Without an owner the title row is hidden and the description stands alone, as it does for an
    // ability that its owner does not show in detail.
    const bool detailed = owner && abilityInstance->showInZoomDetails(*owner);
    if (engine::GameObject* row = titleContent.get())
        row->setActive(detailed);
    if (detailed) {
        updateTitle();
        if (engine::Image* blood = bloodIcon.get())
            blood->gameObject().setActive(false);
        if (engine::Image* picture = image.get(); picture && !abilityInstance->ownerImage.empty()) {
            UiHooks& hooks = UiHooks::current();
            // An equipment's image name is used as it stands; for other owner types the name of
            // the deck sprite is derived from it.
            if (abilityInstance->ownerType == CardType::EQUIPMENT) {
                if (hooks.setSprite)
                    hooks.setSprite(abilityInstance->ownerImage, picture, {}, true);
            } else if (hooks.setSprite) {
                hooks.setSprite(cardDeckSpriteName(abilityInstance->ownerImage), picture, {},
                                true);
            }
        }
    }
    if (engine::Text* text = description.get())
        text->setText(describedText(*abilityInstance));
}

// Called when a further copy is folded into this box: a count of 1 becomes 2 and the title gains "
// (x2)".
void AttachedAbilityTooltip::increaseDuplicateCount() {
    ++duplicateCount;
    updateTitle();
}

// Rebuilds the whole title from the name instead of appending to the old text, so repeated calls
// do not pile up suffixes. A count of 1 shows the bare name, 3 shows "(x3)".
void AttachedAbilityTooltip::updateTitle() {
    engine::Text* text = title.get();
    if (!text || !abilityInstance)
        return;
    std::string value = abilityInstance->ownerNameTranslated;
    if (duplicateCount > 1)
        value += " (x" + std::to_string(duplicateCount) + ")";
    text->setText(value);
}

// The object takes the keyword's name, which tells the boxes in a column apart.
void KeywordTooltip::setup(const Keyword& keyword) {
    gameObject().setName(keyword.keyword);
    if (engine::Text* title = titleText.get())
        TextManager::setText(title, keyword.keywordKey);
    if (engine::Text* text = descriptionText.get())
        text->setText(keyword.descriptionWithIcons());
    if (engine::Image* picture = icon.get()) {
        // Switched both ways, because a reused box may come from a keyword with an icon or from
        // one without.
        picture->gameObject().setActive(!keyword.image.empty());
        if (!keyword.image.empty())
            if (auto& setSprite = UiHooks::current().setSprite)
                setSprite(keyword.image, picture, {}, true);
    }
}

// --- the panel -----------------------------------------------------------------------------

bool AbilitiesZoomController::hidesExtraCopies(AbilityTemplateName t) {
    using T = AbilityTemplateName;
    // For these templates a further copy gets neither a box nor a count: two FREEZE abilities from
    // different cards show as the first one alone.
    switch (t) {
        case T::FREEZE:
        case T::ALLY_BLOCKER:
        case T::VEIL:
        case T::GIANT:
        case T::RAGE:
        case T::ATTACK_AGAIN:
        case T::DANGEROUS:
        case T::LETHAL:
        case T::REACH:
        case T::TRAMPLE:
        case T::STILL:
        case T::WEAKENED: return true;
        default: return false;
    }
}

// The columns stand at the edges of the centre object: a width of 300 puts the left one at -150
// and the right one at 150, and height does the same for above and below. A size that is not given
// leaves its columns where they were.
void AbilitiesZoomController::setColumnPositions(std::optional<float> width,
                                                 std::optional<float> height) {
    if (width) {
        width_ = *width;
        setX(leftScrollRect.get(), -*width / 2.f);
        setX(rightScrollRect.get(), *width / 2.f);
    }
    if (height) {
        setY(aboveScrollRect.get(), *height / 2.f);
        setY(belowScrollRect.get(), -*height / 2.f);
    }
}

namespace {

// The centre object's size on screen: its rectangle times its scale.
std::pair<float, float> scaledSize(engine::GameObject* center) {
    // Without an object or a rectangle the size is zero, which puts the columns on the centre
    // itself.
    const engine::RectTransform* rect = center ? center->rectTransform() : nullptr;
    if (!rect)
        return {0.f, 0.f};
    const engine::Vector3 scale = center->transform().localScale();
    // A rectangle 200 wide at scale 1.5 counts as 300. Only the object's own scale enters, not
    // that of its parents.
    return {rect->rect().width * scale.x, rect->rect().height * scale.y};
}

}  // namespace

// Replaces all three subjects at once. Callers fill one and pass the other two empty, so nothing
// of the previous subject survives in a reused panel.
void AbilitiesZoomController::setSubject(std::shared_ptr<CardInstance> instance,
                                         std::shared_ptr<Card> definition,
                                         std::optional<StatusIcon> statusIcon,
                                         AbilitiesZoomContentArrangement how) {
    cardInstance = std::move(instance);
    card = std::move(definition);
    icon = std::move(statusIcon);
    arrangement = how;
    // Only icon panels are kept on screen; those for cards stay at the position they were given.
    fitsToScreen_ = icon.has_value();
}

void AbilitiesZoomController::show(engine::GameObject* centerObject, engine::Vector3 position,
                                   const std::shared_ptr<CardInstance>& subject,
                                   AbilitiesZoomContentArrangement how, bool startInvisible) {
    // The subject goes in first, because the shared show at the end reads it to choose the boxes.
    setSubject(subject, nullptr, std::nullopt, how);
    const auto [w, h] = scaledSize(centerObject);
    setColumnPositions(w, h);
    show(position, startInvisible);
}

void AbilitiesZoomController::show(engine::GameObject* centerObject, engine::Vector3 position,
                                   const std::shared_ptr<Card>& subject,
                                   AbilitiesZoomContentArrangement how, bool startInvisible) {
    setSubject(nullptr, subject, std::nullopt, how);
    const auto [w, h] = scaledSize(centerObject);
    setColumnPositions(w, h);
    show(position, startInvisible);
}

void AbilitiesZoomController::show(float fixedWidth, engine::Vector3 position,
                                   const std::shared_ptr<Card>& subject,
                                   AbilitiesZoomContentArrangement how, bool startInvisible) {
    setSubject(nullptr, subject, std::nullopt, how);
    // No height is known here, so the columns above and below keep their last position.
    setColumnPositions(fixedWidth, std::nullopt);
    // The panel itself takes the fixed width too, while its height stays as it is.
    if (engine::RectTransform* rect = gameObject().rectTransform())
        rect->setSizeDelta({fixedWidth, rect->sizeDelta().y});
    show(position, startInvisible);
}

void AbilitiesZoomController::show(float fixedWidth, engine::Vector3 position,
                                   const std::shared_ptr<CardInstance>& subject,
                                   AbilitiesZoomContentArrangement how, bool startInvisible) {
    setSubject(subject, nullptr, std::nullopt, how);
    setColumnPositions(fixedWidth, std::nullopt);
    if (engine::RectTransform* rect = gameObject().rectTransform())
        rect->setSizeDelta({fixedWidth, rect->sizeDelta().y});
    show(position, startInvisible);
}

void AbilitiesZoomController::show(engine::GameObject* iconView, const StatusIcon& subject,
                                   AbilitiesZoomContentArrangement how, bool startInvisible) {
    setSubject(nullptr, nullptr, subject, how);
    const auto [w, h] = scaledSize(iconView);
    setColumnPositions(w, h);
    // The icon's world position is taken over first. The shared show expects a local position, so
    // it is then given the one that results from this.
    if (iconView)
        transform().setPosition(iconView->transform().position());
    show(transform().localPosition(), startInvisible);
    // Needed besides the fitting in setAlpha: if the panel is already fading in, fadeIn returns
    // early and would leave the new boxes unfitted until the next frame of the fade.
    fitToScreen();
}

// The order matters: old boxes return to the caches before new ones are pulled, and the columns
// are scrolled after both kinds are in, since the layout must count all of them.
void AbilitiesZoomController::show(engine::Vector3 position, bool startInvisible) {
    transform().setLocalPosition(position);
    setupKeywordList();
    cleanup();
    gameObject().setActive(true);
    setupAttachedAbilities();
    setupKeywords();
    scrollColumnsToTop();
    if (startInvisible)
        showInvisible();
    else
        fadeIn(FADE_TIME);
}

void AbilitiesZoomController::setupKeywordList() {
    // An instance comes before its definition because it knows the keywords it has at present.
    // With no subject at all the list is left unchanged.
    if (cardInstance) {
        keywords = cardInstance->getKeywords();
    } else if (card) {
        keywords = card->getKeywords();
    } else if (icon) {
        // An icon with abilities shows no keyword; a reused panel must not keep the last list.
        keywords.reset();
        // Such an icon can still stand for a keyword: with template VAST and no execution time the
        // list is just "Vast". With any other template it ends up empty, and no keyword box
        // appears.
        if (icon->abilities.empty()) {
            std::vector<std::string> list;
            if (!icon->basedOnExecutionTime() && icon->templateName == AbilityTemplateName::VAST)
                Keyword::addKeyword(list, "Vast");
            if (!icon->basedOnExecutionTime() && icon->templateName == AbilityTemplateName::SHIELD)
                Keyword::addKeyword(list, "Shield");
            keywords = std::move(list);
        }
    }
}

// Hands every box back to its cache for reuse; none is destroyed here.
void AbilitiesZoomController::cleanup() {
    keywordCache.cacheAll();
    attachedAbilityCache.cacheAll();
}

void AbilitiesZoomController::setupAttachedAbilities() {
    // Entries left from the last subject would make its abilities count as already shown, and new
    // ones would be dropped as copies.
    addedAbilities.clear();
    abilityIdToTooltip.clear();
    // A card's abilities are filtered by showInZoomDetails, an icon's are all taken. A bare card
    // definition has no attached abilities and adds nothing here.
    if (cardInstance && !cardInstance->attachedAbilities.empty()) {
        for (const auto& ability : cardInstance->attachedAbilities)
            if (ability && ability->showInZoomDetails(*cardInstance))
                addAbility(ability, cardInstance.get());
    } else if (icon) {
        for (const auto& ability : icon->abilities)
            if (ability)
                addAbility(ability, icon->owner);
    }
}

namespace {

// Name, text and picture decide, not the id, so separate instances that look alike to the player
// count as one source.
bool sameSource(const AbilityInstance& a, const AbilityInstance& b) {
    return a.ownerNameTranslated == b.ownerNameTranslated && a.description() == b.description() &&
           a.ownerImage == b.ownerImage;
}

// An ability without a definition passes as DAMAGE, which is not among the templates that hide
// extra copies.
AbilityTemplateName templateOf(const AbilityInstance& a) {
    return a.ability ? a.ability->templateName : AbilityTemplateName::DAMAGE;
}

}  // namespace

// Adds a box unless the ability repeats one already listed, either by its template, for the kinds
// that hide copies, or by its source. The order in which abilities arrive therefore decides which
// of them gets the box.
void AbilitiesZoomController::addAbility(const std::shared_ptr<AbilityInstance>& ability,
                                         const CardInstance* owner) {
    const AbilityTemplateName templateName = templateOf(*ability);
    if (hidesExtraCopies(templateName))
        for (const auto& added : addedAbilities)
            if (templateOf(*added) == templateName)
                return;
    for (const auto& added : addedAbilities) {
        if (!sameSource(*added, *ability))
            continue;
        for (const auto& first : addedAbilities) {
            if (templateOf(*first) != templateName)
                continue;
            auto box = abilityIdToTooltip.find(first->id);
            if (box != abilityIdToTooltip.end())
                if (AttachedAbilityTooltip* tooltip = box->second.get())
                    tooltip->increaseDuplicateCount();
            break;
        }
        return;
    }
    engine::GameObject* column = getColumn(true);
    auto* box = attachedAbilityCache.pull<AttachedAbilityTooltip>(column ? column : &gameObject());
    // Without a box the ability is not recorded either, so a later copy is treated as new instead
    // of being folded into a box that does not exist.
    if (!box)
        return;
    addedAbilities.push_back(ability);
    box->setup(ability, owner);
    // The id leads back to the box when a later copy has to raise its count.
    abilityIdToTooltip[ability->id] = box;
}

void AbilitiesZoomController::setupKeywords() {
    // No list at all means nothing to add; an empty list has the same result.
    if (!keywords)
        return;
    engine::GameObject* column = getColumn(false);
    for (const std::string& name : *keywords) {
        const Keyword* keyword = Keyword::get(name);
        // Names without a keyword entry are skipped and the rest still appear.
        if (!keyword)
            continue;
        if (auto* box = keywordCache.pull<KeywordTooltip>(column ? column : &gameObject()))
            box->setup(*keyword);
    }
}

// The kind of box matters only for MIXED, with abilities on the left and keywords on the right;
// the other arrangements put both into one column. The result is null if that column is not set,
// and callers then use the panel itself.
engine::GameObject* AbilitiesZoomController::getColumn(bool isAttachedAbility) const {
    using A = AbilitiesZoomContentArrangement;
    switch (arrangement) {
        case A::ALL_LEFT: return leftContent.get();
        case A::ALL_RIGHT: return rightContent.get();
        case A::ABOVE: return aboveContent.get();
        case A::BELOW: return belowContent.get();
        case A::MIXED: break;
    }
    return isAttachedAbility ? leftContent.get() : rightContent.get();
}

void AbilitiesZoomController::scrollColumnsToTop() {
    for (const auto& [content, scroll] : {std::pair{leftContent.get(), leftScroll.get()},
                                          std::pair{rightContent.get(), rightScroll.get()},
                                          std::pair{aboveContent.get(), aboveScroll.get()},
                                          std::pair{belowContent.get(), belowScroll.get()}}) {
        if (!content || !scroll)
            continue;
        // The boxes were only just added. The scroll position is a fraction of the content's
        // height, so the layout must be up to date before it is set.
        engine::LayoutRebuilder::forceRebuildLayoutImmediate(*content);
        // A reused panel may still be gliding from the last drag, which would carry it away from
        // the top again.
        scroll->stopMovement();
        // 1 is the top of the content, 0 the bottom.
        scroll->setVerticalNormalizedPosition(1.f);
    }
}

// Fits the panel by the boxes that can be seen, gathered from all four columns, not by its own
// rectangle. Inactive children do not count, and without any box the panel stays where it is.
void AbilitiesZoomController::fitToScreen() {
    engine::RectTransform* own = gameObject().rectTransform();
    if (!own)
        return;
    std::vector<const engine::RectTransform*> boxes;
    for (engine::GameObject* column :
         {leftContent.get(), rightContent.get(), aboveContent.get(), belowContent.get()})
        if (column)
            for (engine::GameObject* child : column->children())
                if (child->activeSelf())
                    if (const engine::RectTransform* rect = child->rectTransform())
                        boxes.push_back(rect);
    if (!boxes.empty())
        TransformUtils::ForceInsideScreen(*own, boxes, 0.f);
}

void AbilitiesZoomController::stopFades() {
    engine::anim::Tweens::stopByName(gameObject(), kFadeTween);
}

void AbilitiesZoomController::fadeAlpha(float from, float time, bool showing) {
    // The tween may outlast the panel, so the callbacks hold a reference that turns null instead
    // of a bare this.
    engine::Ref<AbilitiesZoomController> self(this);
    engine::anim::Tweens::valueTo(
        gameObject(), from, showing ? 1.f : 0.f,
        {.name = kFadeTween,
         .time = time,
         .easeType = engine::anim::EaseType::linear,
         .updateCallback =
             [self](const engine::anim::Tweenable& v) {
                 if (AbilitiesZoomController* panel = self.get())
                     panel->setAlpha(std::get<float>(v));
             },
         .completeCallback =
             [self, showing] {
                 if (AbilitiesZoomController* panel = self.get())
                     showing ? panel->finishedShowing() : panel->finishedHiding();
             }});
}

// A second call during a running fade in changes nothing, so the fade does not start over from 0.
void AbilitiesZoomController::fadeIn(float duration) {
    if (fadingIn_)
        return;
    // A fade out still running would otherwise reach finishedHiding and switch the panel off in
    // the middle of being shown.
    stopFades();
    fadingOut_ = false;
    fadingIn_ = true;
    shown_ = true;
    gameObject().setActive(true);
    setAlpha(0.f);
    fadeAlpha(0.f, duration, true);
}

void AbilitiesZoomController::fadeOut() {
    if (fadingOut_)
        return;
    stopFades();
    fadingIn_ = false;
    fadingOut_ = true;
    shown_ = false;
    // Starts from the present opacity to avoid a jump: a fade in broken off at 0.4 goes from 0.4
    // to 0, still over the full FADE_TIME. Without a canvas group 1 is assumed.
    fadeAlpha(canvasGroup ? canvasGroup->alpha : 1.f, FADE_TIME, false);
}

// Leaves the panel active and filled but too faint to see, and does not count it as shown; the
// show without arguments then reveals it at once.
void AbilitiesZoomController::showInvisible() {
    shown_ = false;
    setAlpha(0.001f);
    gameObject().setActive(true);
}

void AbilitiesZoomController::show() {
    shown_ = true;
    setAlpha(1.f);
}

void AbilitiesZoomController::setAlpha(float value) {
    if (engine::CanvasGroup* group = canvasGroup.get())
        group->alpha = value;
    // An icon's panel is fitted again with each change of opacity, so it also stays on screen when
    // its boxes change size during the fade.
    if (fitsToScreen_)
        fitToScreen();
}

void AbilitiesZoomController::finishedShowing() {
    fadingIn_ = false;
    // Sets the exact end value, whatever the last step of the tween delivered.
    setAlpha(1.f);
}

// Switches the panel off but leaves its boxes in place; cleanup collects them at the next show.
void AbilitiesZoomController::finishedHiding() {
    fadingOut_ = false;
    setAlpha(0.f);
    gameObject().setActive(false);
}

// Follows the tracked object sideways in world space and keeps the panel's own height and depth.
// If the object is gone, the panel stays where it was last.
void AbilitiesZoomController::update() {
    if (!updateHorizontalPositionContinuously)
        return;
    if (engine::GameObject* tracked = trackingObject.get()) {
        engine::Vector3 p = transform().position();
        p.x = tracked->transform().position().x;
        transform().setPosition(p);
    }
}

}  // namespace qm
