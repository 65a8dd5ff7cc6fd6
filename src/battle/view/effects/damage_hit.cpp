/*
 * Plays a damage number in one of two ways. hit() stores the callback and resets the view, then
 * either sets a trigger on the animator or runs a task that fades the alphas frame by frame. That
 * task ends in onAnimatorFinished(), which gives up the callback. The registered template sets no
 * animator, so its numbers use the task.
 */
#include "battle/view/effects/damage_hit.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qm {

void DamageHit::hit(int damage, engine::Vector3 position, std::function<void(DamageHit&)> callback) {
    onFinishCallback = std::move(callback);
    if (engine::Text* t = text.get())
        t->setText("-" + std::to_string(damage));
    for (engine::CanvasGroup* g : {mainCanvasGroup.get(), textCanvasGroup.get()})
        if (g)
            g->alpha = 0;
    transform().setPosition(position);
    if (engine::anim::Animator* a = animator.get()) {
        a->setTrigger("hit");
        return;
    }
    // A look still running from an earlier hit() would write the same alphas and finish the new
    // hit too early.
    look_.stop();
    look_ = startTask([this]() -> engine::Task {
        float t = 0;
        while (t < LENGTH) {
            co_await engine::nextFrame();
            t += static_cast<float>(engine::Time::deltaTime());
            // Two ramps multiplied: t = 0.075 gives 0.5 * 1, t = 0.45 gives 1 and t = 0.825 gives
            // 1 * 0.5. From 0.9 on the second ramp is 0, so the last frame leaves the number
            // invisible.
            const float alpha = std::clamp(t / RISE, 0.f, 1.f) *
                                std::clamp((LENGTH - t) / RISE, 0.f, 1.f);
            for (engine::CanvasGroup* g : {mainCanvasGroup.get(), textCanvasGroup.get()})
                if (g)
                    g->alpha = alpha;
        }
        onAnimatorFinished();
    });
}

void DamageHit::onAnimatorFinished() {
    if (onFinishCallback) {
        // The member is emptied before the call, so the callback may start another hit() on this
        // object and its new callback is kept.
        auto callback = std::move(onFinishCallback);
        onFinishCallback = nullptr;
        callback(*this);
    }
}

void registerDamageHitTemplate(engine::Engine& engine) {
    engine.registerTemplate("DamageHit", [](engine::GameObject& root) {
        engine::Engine& e = root.engine();
        auto* hit = root.addComponent<DamageHit>();
        hit->mainCanvasGroup = root.addComponent<engine::CanvasGroup>();
        engine::GameObject* container = e.createUIObject("Text", &root);
        hit->textContainer = container;
        hit->textCanvasGroup = container->addComponent<engine::CanvasGroup>();
        auto* text = container->addComponent<engine::Text>();
        text->setFontSize(48);
        text->setColor({1.f, 0.25f, 0.2f, 1.f});
        hit->text = text;
    });
}

}  // namespace qm
