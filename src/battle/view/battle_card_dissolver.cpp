/*
 * Fades a card view by lowering its alpha in a per-frame task and reports through a callback. The
 * dissolver sits at the card's position and scale so an effect parented to it plays there. The
 * task running out and Finish() both end in complete(), which settles the effect first and reports
 * last.
 */
#include "battle/view/battle_card_dissolver.h"

#include <algorithm>

#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/card_instance.h"
#include "battle/view/effects/battle_effects_manager.h"
#include "core/content/card.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "ui/battle_effect.h"
#include "ui/card_battle_refs.h"

namespace qm {

void BattleCardDissolver::dissolve(CardBattleRefs& cardView,
                                   std::function<void(CardBattleRefs*)> done,
                                   bool playDissolveVFX) {
    view = &cardView;
    done_ = std::move(done);
    playsParticles = playDissolveVFX;
    transform().setPosition(cardView.transform().position());
    transform().setLocalScale(cardView.transform().localScale());
    if (BattleEffectsManager* m = playDissolveVFX ? effects.get() : nullptr) {
        const Card* card = cardView.cardInstance ? cardView.cardInstance->card.get() : nullptr;
        if (card)
            effect = m->playEffectInTransform(battleController, card->getDissolveVFX(),
                                              &gameObject(), BattleViewLayer::ABILITY_VFX, true);
        if (BattleEffect* e = effect.get())
            e->transform().setLocalScale(engine::Vector3::one());
    }
    task_ = startTask([this]() -> engine::Task {
        float elapsed = 0.f;
        // At 0.2 seconds and frames of 0.06, alpha goes 0.7, 0.4, 0.1, then the clamp turns -0.2
        // into 0.
        while (elapsed < dissolveDuration) {
            co_await engine::nextFrame();
            elapsed += static_cast<float>(engine::Engine::current().deltaTime());
            if (CardBattleRefs* v = view.get())
                v->setComponentsAlpha(std::max(0.f, 1.f - elapsed / dissolveDuration));
        }
        complete();
    });
}

void BattleCardDissolver::Finish() {
    if (finished_)
        return;
    // Stopped first, so the task cannot reach complete() a second time; alpha stays where the last
    // frame left it.
    task_.stop();
    complete();
}

void BattleCardDissolver::complete() {
    finished_ = true;
    // The dissolver goes with its report; an effect still playing plays out elsewhere.
    if (BattleEffect* e = effect.get(); e && e->gameObject().activeSelf() &&
                                        e->gameObject().parent() == &gameObject()) {
        if (engine::GameObject* panel = dragPanel.get())
            e->gameObject().setParent(panel, true);
        else
            e->hide();
    }
    // done_ is emptied before the call, so a callback that re-enters finds nothing left to report.
    if (auto done = std::exchange(done_, nullptr))
        done(view.get());
}

}  // namespace qm
