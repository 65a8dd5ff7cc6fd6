#pragma once
// The targets area of the side log's details: the opponent's targets in the top grid and the
// player's in the bottom one, each as a small card view with a targeted or killed mark. The
// opponent's targets that were not in play when recorded and equipment targets are left out;
// both grids get one column count (the larger side's count, capped). The area is kept inside
// the screen vertically every frame.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "ui/object_cache.h"

namespace qm {

namespace engine {
class GameObject;
class GridLayoutGroup;
class Image;
}  // namespace engine
class CardBattleRefs;
class Cosmetic;
class GameInstance;
class GameLogEntry;
class GameLogEntryTarget;

// One target: its card view and its mark.
class SideLogTargetRefs : public engine::Component {
  public:
    static constexpr const char* TEMPLATE = "SideLogTarget";

    SideLogTargetRefs() = default;
    SideLogTargetRefs(const SideLogTargetRefs&) = default;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> cardContainer;
    std::string targetedSprite = "sidelog_targeted";
    std::string killedSprite = "sidelog_killed";
    engine::Ref<CardBattleRefs> cardView;

    // A champion target wears `skin` (its side's; none for the plain look).
    void setup(const GameLogEntryTarget& target, const std::shared_ptr<Cosmetic>& skin = nullptr);
};

class SideLogTargetsController : public engine::Component {
  public:
    SideLogTargetsController() = default;
    SideLogTargetsController(const SideLogTargetsController&) = default;

    engine::Ref<engine::GameObject> targetsContainer;
    engine::Ref<engine::GameObject> targetsArrow;
    engine::Ref<engine::GridLayoutGroup> topTargetsGrid;
    engine::Ref<engine::GridLayoutGroup> bottomTargetsGrid;
    ObjectCache targetedCardsCache{SideLogTargetRefs::TEMPLATE};
    ObjectCache targetedChampionsCache{SideLogTargetRefs::TEMPLATE};
    float screenPadding = 10.f;
    // The battle the entries come from, for the champions' skins; may be none.
    const GameInstance* gameInstance = nullptr;

    void setup(const GameLogEntry& entry);
    void FitToScreen();
    void update() override { FitToScreen(); }

    // The targets shown, in the entry's order (champions first, then by slot).
    static std::vector<const GameLogEntryTarget*> shownTargets(const GameLogEntry& entry);
    // Columns of both grids: the larger side's count, capped at 6 (4 with a selected card), or
    // at 8 (6) on screens of 16:9 or wider.
    static int columnCount(std::size_t playerTargets, std::size_t enemyTargets,
                           bool hasSelectedCard, bool wideScreen);
};

}  // namespace qm
