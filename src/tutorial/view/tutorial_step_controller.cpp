/*
 * Carries one tutorial step from show() to the end of its fade-out. show() stores the step, its
 * anchor and the callback, makes a custom tooltip or else a text box or chat bubble, and starts
 * the fade in; update() then places box, bubble and arrow against the anchor anew and moves the
 * fade along. A dismissal passes through startDismiss(), which drops the step and turns the fade
 * around, and ends in endFadeOut(), which gives box and bubble back and runs the callback.
 * location_, showArrow_ and widgetKind_ hold what placement needs of the step.
 */
#include "tutorial/view/tutorial_step_controller.h"

#include <algorithm>

#include "battle/view/info/chat_bubble_ui.h"
#include "core/services/transform_utils.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/text_anchor.h"
#include "tutorial/tutorial_services.h"
#include "tutorial/tutorial_step.h"
#include "tutorial/view/tutorial_view_templates.h"
#include "ui/helpers/menu_resolution_tools.h"
#include "ui/tooltip_core.h"
#include "ui/tutorial/tutorial_widget_ui.h"

namespace qm {

namespace {

// The direction has y up and a sign for each axis. The alignment names the side of the box that
// faces the anchor: a box ABOVE is held at its lower centre.
struct BoxPlacement {
    TutorialTextLocation location;
    engine::Vector2 direction;
    engine::TextAnchor alignment;
};
// ABOVE has to stay the first row, as placementOf() falls back to it. DIALOGUE has no row, because
// a bubble is placed by placeBeside() instead.
constexpr BoxPlacement kPlacements[] = {
    {TutorialTextLocation::ABOVE, {0.f, 1.f}, engine::TextAnchor::LowerCenter},
    {TutorialTextLocation::BELOW, {0.f, -1.f}, engine::TextAnchor::UpperCenter},
    {TutorialTextLocation::LEFT, {-1.f, 0.f}, engine::TextAnchor::MiddleRight},
    {TutorialTextLocation::RIGHT, {1.f, 0.f}, engine::TextAnchor::MiddleLeft},
    {TutorialTextLocation::ABOVE_LEFT, {-1.f, 1.f}, engine::TextAnchor::LowerRight},
    {TutorialTextLocation::ABOVE_RIGHT, {1.f, 1.f}, engine::TextAnchor::LowerLeft},
    {TutorialTextLocation::BELOW_LEFT, {-1.f, -1.f}, engine::TextAnchor::UpperRight},
    {TutorialTextLocation::BELOW_RIGHT, {1.f, -1.f}, engine::TextAnchor::UpperLeft},
};

const BoxPlacement& placementOf(TutorialTextLocation location) {
    for (const BoxPlacement& p : kPlacements)
        if (p.location == location)
            return p;
    return kPlacements[0];
}

constexpr float kBubbleMargin = 36.f;

constexpr StyleText kBoxStyle = StyleText::Icons | StyleText::IconsNames | StyleText::HighlightBlue;

// The localised text, or empty for an empty key and for a key without localisation.
std::string localised(const std::string& key, StyleText style) {
    if (key.empty() || !TextManager::hasText(key))
        return {};
    return TextManager::getText(key, style);
}

// The bubble and its body and text take the step's bubble size.
void fitBubble(ChatBubbleUI& bubble) {
    const engine::Vector2 size = TutorialViewSizes::kBubble;
    if (engine::RectTransform* root = bubble.gameObject().rectTransform())
        root->setSizeDelta(size);
    // Only direct children are sized. A bubble without _text compares each child with nullptr,
    // which matches none, so then they all get the full size.
    for (engine::GameObject* child : bubble.gameObject().children())
        if (engine::RectTransform* rect = child->rectTransform())
            rect->setSizeDelta(child == (bubble._text ? &bubble._text->gameObject() : nullptr)
                                   ? size - engine::Vector2{kBubbleMargin, kBubbleMargin}
                                   : size);
}

}  // namespace

engine::Vector2 TutorialStepController::direction(TutorialTextLocation location) {
    return placementOf(location).direction;
}

// The parts add up: with an arrow, PLAYER_BLOOD_ABILITY on a wide screen gives 10 + 100 = 110, and
// without one 100. place() uses the result twice when an arrow shows, between anchor and arrow and
// between arrow and box.
float TutorialStepController::gap(bool showArrow, TutorialWidget widget, bool wideScreen) {
    float g = showArrow ? kArrowGap : 0.f;
    if (wideScreen && widget == TutorialWidget::ENEMY_BLOOD_ABILITY)
        g += kWideEnemyBloodGap;
    if (wideScreen && widget == TutorialWidget::PLAYER_BLOOD_ABILITY)
        g += kWidePlayerBloodGap;
    return g;
}

void TutorialStepController::awake() {
    if (engine::Button* button = dismissButton.get())
        button->onClick.addListener([this] { onClickDismiss(); });
}

void TutorialStepController::show(std::shared_ptr<TutorialStep> step, engine::GameObject* anchor,
                                  std::function<void()> onDismissed) {
    // Stored before the null check below: close() passes an empty function, which keeps this one,
    // so a show() without a step still calls back at the end of its fade-out.
    _onDismiss = std::move(onDismissed);
    _step = std::move(step);
    _widget = anchor;
    _dismissing = false;
    // The old highlight goes off before the new one comes on. With the same anchor twice in a row,
    // the reverse order would leave it hidden.
    if (TutorialWidgetUI* previous = _widgetUI.get())
        previous->hide();
    _widgetUI = anchor ? anchor->getComponent<TutorialWidgetUI>() : nullptr;
    gameObject().setActive(true);
    if (TutorialWidgetUI* highlight = _widgetUI.get())
        highlight->show();
    if (!_step) {
        close();
        return;
    }
    location_ = _step->location;
    showArrow_ = _step->showArrow;
    widgetKind_ = _step->widget;

    // endFadeOut() leaves the custom tooltip alone, so the last step's copy is destroyed here. The
    // reference is cleared too, as showText() opens no box or bubble while it is set.
    if (engine::GameObject* old = _customTooltip.get())
        engine::Object::destroy(old);
    _customTooltip = nullptr;
    // Comes before showText(), which checks for its result. Without an anchor there is no place
    // for a custom tooltip, and the words go to the box or bubble.
    if (anchor)
        makeCustomTooltip(*_step, *anchor);
    showText(*_step);
    if (engine::Button* button = dismissButton.get())
        button->gameObject().setActive(_step->dismissType == TutorialDismissType::CLICK);
    if (engine::GameObject* black = blackBackground.get())
        black->setActive(_step->blackBackground);
    if (engine::CanvasGroup* group = canvasGroup.get())
        group->alpha = 0.f;
    // Also overrides a fade-out in progress: endFadeOut() is then not reached for the earlier
    // step, so there is no dismiss post for it, and its box or bubble stays taken by the view.
    fade_ = StepFade::In;
    TutorialServices::current().post(TUTORIAL_SHOW_STEP);
}

void TutorialStepController::makeCustomTooltip(const TutorialStep& step,
                                               engine::GameObject& anchor) {
    const std::string* name = nullptr;
    // Widgets not listed return with _customTooltip still null from show(), which sends their text
    // to the box or bubble. An empty template name and a failed instantiate below end the same
    // way.
    switch (step.widget) {
        case TutorialWidget::POWER_HEALTH_DESCRIPTION:
            name = &powerHealthTooltip;
            break;
        case TutorialWidget::EMPTY_SLOT_IN_FRONT_OF_ENEMY:
        case TutorialWidget::EMPTY_PLAYER_SLOT:
            name = &emptyLaneTooltip;
            break;
        case TutorialWidget::UNOPPOSED_MINION:
            name = &unopposedMinionTooltip;
            break;
        case TutorialWidget::REALM_DETAILS:
            name = &realmsTooltip;
            break;
        case TutorialWidget::MAJUS_CARDS:
            name = &majusCardsTooltip;
            break;
        case TutorialWidget::QUEST_REST:
            name = &questRestTooltip;
            break;
        case TutorialWidget::COLLECTION_CRAFTING:
            name = &collectionCrafting;
            break;
        case TutorialWidget::COLLECTION_DECK_ADD_REMOVE:
            name = &collectionDragCards;
            break;
        default:
            return;
    }
    if (name->empty())
        return;
    engine::GameObject* copy = engine::Engine::current().instantiate(*name, container.get());
    if (!copy)
        return;
    copy->transform().setPosition(anchor.transform().position());
    _customTooltip = copy;
    // Our ready-made tooltips have no words of their own: each carries its step's text, which
    // the text box then leaves out.
    const std::string key = step.textKey.value_or("");
    if (!key.empty())
        if (auto* text = copy->getComponentInChildren<engine::Text>())
            text->setText(TextManager::getText(key));
}

void TutorialStepController::showText(const TutorialStep& step) {
    const std::string key = step.textKey.value_or("");
    // Looked up first because it decides whether there is text to show at all. The bubble then
    // shows this plain form, while the box looks the key up again with kBoxStyle.
    const std::string plain = localised(key, StyleText::Replace);
    if (_customTooltip || plain.empty()) {
        hideText();
        if (engine::GameObject* arrow = arrowTransform.get())
            arrow->setActive(false);
        return;
    }
    if (step.location == TutorialTextLocation::DIALOGUE) {
        if (TooltipCoreTutorialUI* box = _tooltip.get())
            box->hide();
        if (ChatBubbleUI* bubble = takeChatBubble()) {
            fitBubble(*bubble);
            bubble->show(plain, "");
            bubble->setCanvasOverrideSortingEnabled(false);
        }
    } else {
        if (ChatBubbleUI* bubble = _chatBubble.get())
            bubble->hide();
        if (TooltipCoreTutorialUI* box = takeTextBox()) {
            box->show(localised(key, kBoxStyle), "");
            box->setCanvasOverrideSortingEnabled(false);
        }
    }
    setupArrow();
    // The new text has to be laid out before place() measures the box; otherwise the first
    // placement would use sizes from before the change.
    engine::Canvas::forceUpdateCanvases();
    place();
}

void TutorialStepController::update() {
    if (_step && _widget)
        place();
    engine::CanvasGroup* group = canvasGroup.get();
    if (group && stepFade(*group, fade_, kFadeSeconds))
        endFadeOut();
}

void TutorialStepController::place() {
    engine::GameObject* anchor = _widget.get();
    engine::RectTransform* anchorRect = anchor ? anchor->rectTransform() : nullptr;
    if (!anchorRect)
        return;
    if (location_ == TutorialTextLocation::DIALOGUE) {
        if (ChatBubbleUI* bubble = _chatBubble.get(); bubble && bubble->gameObject().activeSelf())
            bubble->placeBeside(*anchor);
    } else if (TooltipCoreTutorialUI* box = _tooltip.get();
               box && box->gameObject().activeSelf() && box->gameObject().rectTransform()) {
        const BoxPlacement& where = placementOf(location_);
        const float g = gap(showArrow_, widgetKind_, MenuResolutionTools::isIn16_9());
        const engine::RectTransform* reference = anchorRect;
        engine::GameObject* arrow = arrowTransform.get();
        // The arrow is put beside the anchor and then serves as the reference for the box. With an
        // anchor 50 high, an arrow 30 high, a box 80 high and ABOVE, the arrow's centre is 25 + 10
        // + 15 = 50 up and the box's 50 + 15 + 10 + 40 = 115.
        if (showArrow_ && arrow && arrow->rectTransform()) {
            TransformUtils::setPosition(*anchorRect, *arrow->rectTransform(), where.direction.x,
                                        where.direction.y, g);
            reference = arrow->rectTransform();
        }
        TransformUtils::setPosition(*reference, *box->gameObject().rectTransform(),
                                    where.direction.x, where.direction.y, g);
        box->updateLayoutAlignment(where.alignment);
        // Comes after the placement because it corrects it. The position is set afresh on each
        // call, so corrections do not add up.
        TooltipCore::forceInsideScreen(box, kBoxPadding);
        box->setCanvasOverrideSortingEnabled(false);
    }
    // Last, because the arrow is turned by the final position of the box, after it was pushed
    // inside the screen.
    setupArrow();
}

void TutorialStepController::setupArrow() {
    engine::GameObject* arrow = arrowTransform.get();
    if (!arrow)
        return;
    engine::GameObject* anchor = _widget.get();
    TooltipCoreTutorialUI* box = _tooltip.get();
    // A dialogue hides the text box, so this test also keeps the arrow away from bubbles, even
    // when the step asks for one.
    if (!showArrow_ || !_step || !anchor || !box || !box->gameObject().activeSelf()) {
        arrow->setActive(false);
        return;
    }
    arrow->setActive(true);
    // Added to the current position, so place() has to reset the arrow before each call; without
    // that it would drift by offsetArrow every frame.
    if (TutorialWidgetUI* widget = _widgetUI.get()) {
        const engine::Vector3 local = arrow->transform().localPosition();
        arrow->transform().setLocalPosition({local.x + widget->offsetArrow.x,
                                             local.y + widget->offsetArrow.y,
                                             local.z + widget->offsetArrow.z});
    }
    TransformUtils::pointTowards(arrow->transform(), box->transform().position(),
                                 anchor->transform().position());
}

bool TutorialStepController::isShowingTooltip() const {
    const auto shows = [](const engine::GameObject* o) { return o && o->activeInHierarchy(); };
    return (_tooltip && shows(&_tooltip->gameObject())) ||
           (_chatBubble && shows(&_chatBubble->gameObject())) || shows(_customTooltip.get());
}

TooltipCoreTutorialUI* TutorialStepController::textBox() const {
    return _tooltip.get();
}
ChatBubbleUI* TutorialStepController::chatBubble() const {
    return _chatBubble.get();
}

void TutorialStepController::onClickDismiss() {
    if (!_dismissing)
        startDismiss();
}

void TutorialStepController::startDismiss() {
    _dismissing = true;
    _step = nullptr;
    // An inactive view cannot count on update() to finish the fade, so it ends at once.
    if (!gameObject().activeInHierarchy()) {
        endFadeOut();
        return;
    }
    fade_ = StepFade::Out;
}

void TutorialStepController::dismiss(std::function<void()> onDismiss) {
    // An empty function keeps the stored callback, which is what lets close() pass {}.
    if (onDismiss)
        _onDismiss = std::move(onDismiss);
    if (!_step && !_dismissing && !gameObject().activeSelf())
        return;
    startDismiss();
}

void TutorialStepController::onDisable() {
    if (fade_ == StepFade::Out)
        endFadeOut();
}

void TutorialStepController::hideText() {
    if (TooltipCoreTutorialUI* box = _tooltip.get())
        box->hide();
    if (ChatBubbleUI* bubble = _chatBubble.get())
        bubble->hide();
}

TooltipCoreTutorialUI* TutorialStepController::takeTextBox() {
    if (TooltipCoreTutorialUI* box = _tooltip.get())
        return box;
    // Skips spares whose reference has become null. The last one returned is taken first, and only
    // when none is left is a new box made from the template.
    while (!spareBoxes_.empty() && !_tooltip) {
        _tooltip = spareBoxes_.back();
        spareBoxes_.pop_back();
    }
    if (!_tooltip && !textBoxTemplate.empty())
        if (engine::GameObject* made =
                engine::Engine::current().instantiate(textBoxTemplate, container.get()))
            _tooltip = made->getComponent<TooltipCoreTutorialUI>();
    return _tooltip.get();
}

ChatBubbleUI* TutorialStepController::takeChatBubble() {
    if (ChatBubbleUI* bubble = _chatBubble.get())
        return bubble;
    while (!spareBubbles_.empty() && !_chatBubble) {
        _chatBubble = spareBubbles_.back();
        spareBubbles_.pop_back();
    }
    if (!_chatBubble && !chatBubbleTemplate.empty())
        if (engine::GameObject* made =
                engine::Engine::current().instantiate(chatBubbleTemplate, container.get()))
            _chatBubble = made->getComponent<ChatBubbleUI>();
    return _chatBubble.get();
}

void TutorialStepController::returnToPools() {
    if (TooltipCoreTutorialUI* box = _tooltip.get()) {
        box->hide();
        box->setCanvasOverrideSortingEnabled(true);
        spareBoxes_.emplace_back(box);
    }
    _tooltip = nullptr;
    if (ChatBubbleUI* bubble = _chatBubble.get()) {
        bubble->hide();
        bubble->setCanvasOverrideSortingEnabled(true);
        spareBubbles_.emplace_back(bubble);
    }
    _chatBubble = nullptr;
}

void TutorialStepController::endFadeOut() {
    // Cleared before anything else, since setActive(false) below may lead into onDisable(), which
    // would run the ending a second time if fade_ were still Out.
    fade_ = StepFade::None;
    returnToPools();
    if (TutorialWidgetUI* highlight = _widgetUI.get())
        highlight->hide();
    _widgetUI = nullptr;
    if (engine::CanvasGroup* group = canvasGroup.get())
        group->alpha = 0.f;
    if (gameObject().activeSelf())
        gameObject().setActive(false);
    TutorialServices::current().post(TUTORIAL_DISMISS_STEP);
    // Moved out and cleared before the call: a show() inside the callback stores a new _onDismiss,
    // which clearing afterwards would wipe. The explicit null is needed because a moved-from
    // std::function has an unspecified value.
    auto callback = std::move(_onDismiss);
    _onDismiss = nullptr;
    // The callback may show the next step on this very view.
    if (callback)
        callback();
}

}  // namespace qm
