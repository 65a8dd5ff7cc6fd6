#include "ui/abilities_zoom_controller.h"

#include "battle/rules/state/card_instance.h"
#include "core/content/card.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace qm {

namespace {
constexpr float kGap = 24.f;
}

void AbilitiesZoomController::show(float fixedWidth, engine::Vector3 position,
                                   const std::shared_ptr<Card>& card,
                                   AbilitiesZoomContentArrangement, bool startInvisible) {
    width_ = fixedWidth;
    transform().setLocalPosition(position);
    if (engine::RectTransform* rect = gameObject().rectTransform())
        rect->setSizeDelta({fixedWidth, rect->sizeDelta().y});
    std::string lines = card ? card->name : std::string();
    if (card)
        for (const auto& ability : card->abilities)
            if (ability && ability->showInDetailBox())
                lines += "\n" + ability->name;
    if (engine::Text* text = details.get()) {
        text->setText(lines);
        // Beside the card, on its right.
        if (const engine::RectTransform* own = text->gameObject().rectTransform())
            text->transform().setLocalPosition(
                {(fixedWidth + own->sizeDelta().x) / 2.f + kGap, 0.f, 0.f});
    }
    showing_ = !startInvisible;
    if (engine::CanvasGroup* group = canvasGroup.get())
        group->alpha = startInvisible ? 0.f : 1.f;
    gameObject().setActive(true);
}

void AbilitiesZoomController::show(float fixedWidth, engine::Vector3 position,
                                   const std::shared_ptr<CardInstance>& cardInstance,
                                   bool startInvisible) {
    show(fixedWidth, position, cardInstance ? cardInstance->card : nullptr,
         AbilitiesZoomContentArrangement::MIXED, startInvisible);
}

void AbilitiesZoomController::fadeIn(float duration) {
    if (showing_)
        return;
    showing_ = true;
    engine::CanvasGroup* group = canvasGroup.get();
    if (!group)
        return;
    engine::Ref<engine::CanvasGroup> target(group);
    engine::anim::Tweens::valueTo(
        gameObject(), 0.f, 1.f,
        {.time = duration, .easeType = engine::anim::EaseType::linear,
         .updateCallback = [target](const engine::anim::Tweenable& v) {
             if (engine::CanvasGroup* g = target.get())
                 g->alpha = std::get<float>(v);
         }});
}

}  // namespace qm
