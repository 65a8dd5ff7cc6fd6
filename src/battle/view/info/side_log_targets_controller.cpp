/*
 * Lays out the targets of a log entry in two grids and marks each as targeted or killed. setup()
 * puts all earlier views back into the caches, pulls one for each target that shownTargets lets
 * through, and counts both sides as it goes. The counts then decide which grids, container and
 * arrow are visible and how many columns the grids get. Each pulled view fills itself through
 * SideLogTargetRefs::setup, reusing the card view it already has.
 */
#include "battle/view/info/side_log_targets_controller.h"

#include <algorithm>

#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_log.h"
#include "battle/view/info/champion_skin.h"
#include "core/content/cosmetic.h"
#include "core/services/transform_utils.h"
#include "core/user/user.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "ui/card_battle_refs.h"
#include "ui/card_factory.h"
#include "ui/ui_hooks.h"

namespace qm {

void SideLogTargetRefs::setup(const GameLogEntryTarget& target,
                              const std::shared_ptr<Cosmetic>& skin) {
    CardFactory* factory = CardFactory::instance();
    engine::GameObject* parent = cardContainer ? cardContainer.get() : &gameObject();
    if (factory && target.card) {
        // Champions take a separate path because their views also need the side's skin. An
        // existing view is refilled on either path; a new one is created only the first time.
        if (auto champion = std::dynamic_pointer_cast<CardInstanceChampion>(target.card)) {
            if (CardBattleRefs* view = cardView.get())
                factory->repurposeChampion(*view, champion, skin, false);
            else
                cardView = factory->instantiateChampion(champion, parent, false, skin);
        } else if (CardBattleRefs* view = cardView.get()) {
            factory->repurposeCard(*view, target.card, false);
        } else {
            cardView = factory->instantiateCardBattleSimple(target.card, parent);
        }
        // Read again, since cardView may have been assigned just above.
        if (CardBattleRefs* view = cardView.get())
            view->updateBattleViewLayer(BattleViewLayer::NONE);
    }
    if (engine::Image* mark = icon.get())
        if (auto& setSprite = UiHooks::current().setSprite)
            setSprite(target.effectType == GameLogTargetEffectType::KILLED ? killedSprite
                                                                            : targetedSprite,
                      mark, {}, true);
}

std::vector<const GameLogEntryTarget*> SideLogTargetsController::shownTargets(
    const GameLogEntry& entry) {
    std::vector<const GameLogEntryTarget*> out;
    for (const GameLogEntryTarget& target : entry.targets) {
        // The flag hides only the opponent's cards; the player's own targets are shown even when
        // it is set.
        if (!target.isPlayer() && target.hiddenForOpponent)
            continue;
        if (target.card && target.card->isEquipment())
            continue;
        // Points into entry.targets, so the result must be used before that vector changes;
        // setup() reads it at once and does not keep it.
        out.push_back(&target);
    }
    return out;
}

int SideLogTargetsController::columnCount(std::size_t playerTargets, std::size_t enemyTargets,
                                          bool hasSelectedCard, bool wideScreen) {
    // Example: 3 player and 7 enemy targets with a selected card on a wide screen give min(7, 8 -
    // 2) = 6. With no targets the result is 0, which setup() avoids by asking only when there are
    // some.
    const int cap = (wideScreen ? 8 : 6) - (hasSelectedCard ? 2 : 0);
    return std::min(static_cast<int>(std::max(playerTargets, enemyTargets)), cap);
}

void SideLogTargetsController::setup(const GameLogEntry& entry) {
    transform().setLocalPosition({0.f, 0.f, 0.f});
    // Must come before the first pull, so that the views of the previous entry are reused and do
    // not remain in the grids beside the new ones.
    targetedCardsCache.cacheAll();
    targetedChampionsCache.cacheAll();
    std::size_t player = 0;
    std::size_t enemy = 0;
    for (const GameLogEntryTarget* target : shownTargets(entry)) {
        const bool mine = target->isPlayer();
        engine::GridLayoutGroup* grid = mine ? bottomTargetsGrid.get() : topTargetsGrid.get();
        engine::GameObject* parent = grid ? &grid->gameObject() : &gameObject();
        // Both caches use the same template but are kept apart, so that a view made for a champion
        // is refilled only with champions and a card view only with other cards.
        ObjectCache& cache = target->card && target->card->isChampion() ? targetedChampionsCache
                                                                        : targetedCardsCache;
        SideLogTargetRefs* view = cache.pull<SideLogTargetRefs>(parent);
        ++(mine ? player : enemy);
        if (view)
            view->setup(*target, target->card && target->card->isChampion()
                                     ? championSkin(gameInstance, mine)
                                     : nullptr);
    }
    if (engine::GridLayoutGroup* top = topTargetsGrid.get())
        top->gameObject().setActive(enemy > 0);
    if (engine::GridLayoutGroup* bottom = bottomTargetsGrid.get())
        bottom->gameObject().setActive(player > 0);
    const bool any = player + enemy > 0;
    if (engine::GameObject* container = targetsContainer.get())
        container->setActive(any);
    if (engine::GameObject* arrow = targetsArrow.get())
        arrow->setActive(any);
    if (any) {
        // A height of 0 gives an aspect of 0, which counts as not wide and avoids the division.
        const float aspect = engine::Screen::height() > 0
                                 ? static_cast<float>(engine::Screen::width()) /
                                       static_cast<float>(engine::Screen::height())
                                 : 0.f;
        // The small tolerance keeps rounding from turning down a 16:9 screen: the limit is about
        // 1.7768, so 1920 x 1080 (1.7778) is wide and 1280 x 800 (1.6) is not.
        const int columns =
            columnCount(player, enemy, entry.selectedCard != nullptr, aspect >= 16.f / 9.f - 1e-3f);
        for (engine::GridLayoutGroup* grid : {topTargetsGrid.get(), bottomTargetsGrid.get()})
            if (grid) {
                // The column count takes effect only under this constraint, so both are set
                // together, on both grids, to keep their columns equal.
                grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
                grid->constraintCount = columns;
            }
    }
}

// Called from update() every frame, so the area is also corrected after the panel has moved to
// another entry's height.
void SideLogTargetsController::FitToScreen() {
    if (engine::RectTransform* rect = gameObject().rectTransform())
        TransformUtils::ForceInsideScreenVertically(*rect, screenPadding);
}

}  // namespace qm
