#pragma once
// The battle screen (view BATTLE, template "Battlefield View"): the component on the screen's
// root that the flow animates through. Its life:
//   created      the template built the board; create() reads the session's battle state, runs
//                onInit of refs.components in order, builds both champions' views and the HUD
//   first frame  start(): a local battle starts now (one controller, "battleStarted" sent once);
//                a remote one waits for the start check
//   started      startBattle(): the controller is created and init, then onBattleStarted of
//                refs.components in order; never a second controller
//   game over    gameOver(), once, from the controller
//   exited       exitBattleAbruptly(): the leave popup, shown once
// Operations the board, the card views and the HUD own are done here on the object tree; the rest
// complete as the headless screen completes them (at once, same answers) until their screens
// arrive. Presentation randomness draws from the engine's presentation source, never from the
// battle's.
// Main thread only; no exception leaves a callback or a frame step.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/flow/messages/game_message.h"
#include "battle/flow/moves/battle_view_component.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "engine/component.h"
#include "engine/object.h"
#include "ui/card_battle_view.h"

namespace qm {

namespace engine {
class GameObject;
}
class BattleController;
class BattleDraggable;
class BattleDropZone;
class BattleViewCards;
class BattleViewReferences;
class BattleViewSlots;
class CardBattleRefs;
class CardInstanceAttack;
class GameInstance;
class ServerBattleDuties;

class BattleScreen : public engine::Component, public HeadlessBattleScreen, public CardBattleView {
  public:
    static constexpr float GAME_FINISHED_WAIT_PERIOD = 5;
    static constexpr const char* TEMPLATE = "Battlefield View";
    // Posted by the battle settings panel when the effects setting changes.
    static constexpr std::string_view VFX_SETTINGS_CHANGED = "VFX_SETTINGS_CHANGED";

    BattleScreen();
    ~BattleScreen() override;

    // The screen present, or none outside a battle.
    static BattleScreen* find();

    engine::Ref<BattleViewReferences> refs;
    engine::Ref<BattleViewCards> cards;
    engine::Ref<BattleViewSlots> slots;
    std::shared_ptr<GameInstance> gameInstance;
    // None until the battle starts, then never replaced.
    BattleController* battleController = nullptr;
    bool exitedBattle = false;
    // Whether the battle runs through the server; read from the session's battle info.
    bool remoteBattle = false;
    // Cleared when a runner owns the battle controller (the simulator); it hands the controller
    // over with adoptBattle once the battle has started.
    bool ownsBattle = true;
    // What the screen was asked to show that its later parts will draw: effects sent from one
    // object to another, the leave popup.
    struct EffectFlight {
        std::string path;
        std::string target;
        std::string source;
        int layer = 0;
    };
    std::vector<EffectFlight> effectFlights;

    // Life.
    // The screen's creation: the battle state from the session (or `instance`), the components'
    // onInit, the champions and the HUD.
    void create(std::shared_ptr<GameInstance> instance = nullptr);
    void start() override;
    void update() override;
    void onDestroy() override;
    void startBattle();
    void adoptBattle(BattleController& controller);
    void onRemoteBattleStarted() { startBattle(); }
    bool isBattleStarted() const { return battleController != nullptr; }
    bool isInLocalGame() const;
    bool isGameOver() const;
    void exitBattleAbruptly(const std::optional<std::string>& message);
    void destroyPopups();
    void onClickSurrender();
    void onBackButtonPressed() { onClickSurrender(); }
    bool listenToButtonClicks() const;
    void OnClickAttackButton();
    void OnClickEndTurnButton();
    void ExecuteButtonCallback(GameMessageType messageType);
    void AutoPlayButtonCallback(bool isOn);
    void refreshMoves() { RefreshAvailableActions(); }
    // The event bus. A remote timer reset goes to the server battle's timers, which observe it
    // themselves; a closed connection of a remote battle to its duties.
    void onReconnectToGameFailed(const std::any&);
    void onBattleFinishedAbruptly(const std::any&);
    void onWSClose(const std::any&);
    void onVFXSettingsChanged(const std::any&);
    // The registry told the input that a view went.
    void onCardViewRemoved(CardBattleRefs& view);
    void playEffectFromTo(const std::string& path, engine::GameObject& target,
                          engine::GameObject* source, int layer);

    // Set-up of the board (also used when a champion view is missing later).
    void SetupChampions();
    void SetChampion(bool isPlayer);
    // The view's draggable wired to the move controller by the card's kind.
    void wireCardDraggable(CardBattleRefs& view, bool fullCard);

    // --- the flow's interface, as far as the board, the card views and the HUD go ---------------
    bool hasCardView(const std::string& id) const override;
    CardObject GetNewCard(const CardInstance& card, SlotType slotType, int slotIndex, bool fullCard,
                          bool doDrop) override;
    bool ClearCardViewByInstanceId(const std::string& id, bool destroyCard) override;
    void destroyCardView(const std::string& id) override;
    void SetCardConsumed(const std::string& cardId) override;
    void PutCardInDragPanel(const CardInstance& card) override;
    bool hasDropZone(const CardSlot& slot) override;
    std::optional<CardViewPlace> cardViewPlace(const std::string& cardInstanceId) const override;
    void showChampionMana(bool playerSide, int value) override;
    void showChampionBlood(bool playerSide, int value) override;
    void showPileSize(bool playerSide, int size) override;
    float bloodManaPause() const override;
    void UpdateChampionMana(const CardInstanceChampion& champion, bool isPlayer, int income,
                            bool refreshActions) override;
    void UpdateChampionBlood(const CardInstanceChampion& champion, bool isPlayer,
                             bool refreshActions) override;
    bool AreBloodAbilitiesHidden(bool isPlayer) const override;
    void refreshBloodAbilities(const GameUser& gameUser) override;
    void showUpkeepVFX(const GameUser& gameUser) override;
    int EnableHandCardDragging(bool enable, const BattlePendingState& state) override;
    int EnableEquipmentDragging(bool enable, const BattlePendingState& state) override;
    void highlightValidSlots(const std::string& cardInstanceId) override;
    void resetAvailableTargets() override;
    void stopHighlight() override;
    void setCardDragAllowed(const std::string& cardInstanceId, bool allowed) override;
    void hideCardHighlight(const std::string& cardInstanceId) override;
    void gameOver() override;
    void closePopups() override { destroyPopups(); }
    void destroyEnemyChampionForAnimation() override;
    void interruptGameOnSurrender(const GameMessageResult& result) override;
    void hideEmptyHandSlots(bool playerSide) override;

    // CardBattleView.
    void playEffectAtPosition(const std::string& effectPath, engine::GameObject& target,
                              int viewLayer) override;
    using HeadlessBattleScreen::playEffectAtPosition;
    // Icons and lasting effects from the card's state; the effect records wait for the matching
    // SetStatusEffects (the flow hands over their paths only).
    std::vector<StatusIcon> GetIconsForCard(const CardInstance& card) override;
    std::vector<std::string> GetEffectsForCard(const CardInstance& card,
                                               const GameUser* owner) override;
    void SetStatusIcons(const std::string& cardId, std::vector<StatusIcon> icons) override;
    // The game log's new entry joins the side log too.
    void onLogEntryAdded(const GameLogEntry& entry) override;
    void SetStatusEffects(const std::string& cardId, std::vector<std::string> effects) override;
    BattleEffect* playStatusEffect(const StatusEffect& record, CardBattleRefs& view,
                                   int viewLayer) override;
    engine::GameObject* getDragPanel() override;

  private:
    std::shared_ptr<CardInstance> findCard(const std::string& id) const;
    void forEachComponent(const std::function<void(BattleViewComponent&)>& fn);

    std::unique_ptr<BattleController> controller_;
    std::unique_ptr<ServerBattleDuties> duties_;
    bool gameOverShown_ = false;
    struct PendingEffects {
        std::vector<StatusEffect> records;
        const CardInstanceAttack* card = nullptr;
    };
    std::map<std::string, PendingEffects> pendingEffects_;
};

}  // namespace qm
