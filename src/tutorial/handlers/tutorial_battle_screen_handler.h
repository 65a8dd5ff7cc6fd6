#pragma once
// The battle's steps: anchors are the board's slots, found by the card named in the step's
// reference (the challenging side is the player in a tutorial battle), or tagged widgets for
// everything else. Steps draw on the views' layer at kOrder, among the battle's own layers.
#include <memory>

#include "tutorial/tutorial_screen_handler.h"

namespace qm {

class CardSlot;
class GameInstance;
using CardSlotPtr = std::shared_ptr<CardSlot>;

class TutorialBattleScreenHandler : public TutorialScreenHandler {
  public:
    static constexpr const char* kBattleLayer = "Views";
    static constexpr int kOrder = 290;
    // The field lanes, in order, where a named enemy may stand unopposed (lane 0 is the
    // champion's, and each side's lane N faces the other's lane N). A step naming no card tries
    // them first, then every other lane.
    static constexpr int kUnopposedLanes[] = {4, 5};

    engine::GameObject* findWidget(TutorialWidget widget,
                                   const std::optional<std::string>& reference) override;
    void onEnterStep(TutorialStep& step) override;
    std::string getLayerName() const override { return kBattleLayer; }
    int getLayerSortingOrder() const override { return kOrder; }

    // The board slot a slot widget points at, or null (also for widgets that are no slot).
    static CardSlotPtr findSlot(const GameInstance& game, TutorialWidget widget,
                                const std::string& reference);
};

}  // namespace qm
