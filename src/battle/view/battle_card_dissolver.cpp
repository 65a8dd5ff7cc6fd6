#include "battle/view/battle_card_dissolver.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "ui/card_battle_refs.h"

namespace qm {

void BattleCardDissolver::dissolve(CardBattleRefs& cardView,
                                   std::function<void(CardBattleRefs*)> done,
                                   bool playDissolveVFX) {
    view = &cardView;
    done_ = std::move(done);
    playsParticles = playDissolveVFX;
    task_ = startTask([this]() -> engine::Task {
        float elapsed = 0.f;
        while (elapsed < DURATION) {
            co_await engine::nextFrame();
            elapsed += static_cast<float>(engine::Engine::current().deltaTime());
            if (CardBattleRefs* v = view.get())
                v->setComponentsAlpha(std::max(0.f, 1.f - elapsed / DURATION));
        }
        complete();
    });
}

void BattleCardDissolver::Finish() {
    if (finished_)
        return;
    task_.stop();
    complete();
}

void BattleCardDissolver::complete() {
    finished_ = true;
    if (auto done = std::exchange(done_, nullptr))
        done(view.get());
}

}  // namespace qm
