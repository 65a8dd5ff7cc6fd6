#pragma once
// The details panel of the side log: beside the touched entry, the moved card (or the
// equipment panel for an equipment move), the card it selected with an arrow, and its targets.
// Card views are made once and repurposed for later entries. Fades in and out over 0.1 s.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}
class AbilityTooltipCoreUI;
class CanvasGroupFader;
class CardBattleRefs;
class CardInstance;
class GameLogEntry;
class AbilityTooltipCoreUI;
class GameInstance;
class SideLogEntryRefs;
class SideLogTargetsController;

class SideLogDetailsController : public engine::Component {
  public:
    static constexpr float FADE_TIME = 0.1f;

    SideLogDetailsController() = default;
    SideLogDetailsController(const SideLogDetailsController&) = default;

    engine::Ref<SideLogTargetsController> targets;
    engine::Ref<engine::GameObject> cardContainer;
    engine::Ref<engine::GameObject> bloodAbilityContainer;
    engine::Ref<AbilityTooltipCoreUI> bloodAbilityTooltip;
    engine::Ref<engine::GameObject> selectedCardContainer;
    engine::Ref<engine::GameObject> selectedCardArrow;
    engine::Ref<CanvasGroupFader> fader;
    engine::Ref<CardBattleRefs> mainCardView;
    engine::Ref<CardBattleRefs> selectedCardView;
    const GameLogEntry* entry = nullptr;
    bool showingEquipment = false;
    // The battle whose moves the log lists: the movers' sides and skins.
    const GameInstance* gameInstance = nullptr;

    void show(SideLogEntryRefs& entryRefs);
    void hide();
    void setupSidelogDetails();
    // The equipment panel filled for the mover's side, opening on the right, without tooltips.
    void showEquipment();
    void loadMainCardView();
    void setupSelectedCard();
    // A normal-size battle view of the card under `parent`, or the existing one repurposed.
    CardBattleRefs* prepareCard(CardBattleRefs* existing,
                                const std::shared_ptr<CardInstance>& cardInstance,
                                engine::GameObject* parent);
};

}  // namespace qm
