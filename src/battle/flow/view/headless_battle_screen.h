#pragma once
// The battle view without a screen: tests, benchmarks and the simulator's headless runs use it.
// It shows nothing, keeps what it was told in public fields a test reads, completes every
// animation callback (at once, or some frames later on its task host), and answers the choices
// of computer-controlled sides at once, so a headless battle never waits for a human.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "battle/flow/asset_async_load_operation.h"
#include "battle/flow/battle_view.h"
#include "engine/component.h"

namespace qm {

// Shows nothing; every card has a view unless listed in `missingCardViews`; remembers the last
// displays and counts refreshes.
class HeadlessBattleScreen : public BattleView {
  public:
    explicit HeadlessBattleScreen(engine::Component* host = nullptr) : host_(host) {}

    std::vector<const GameLogEntry*> logEntries;
    std::vector<std::string> effectsPlayed;
    // The ids of cards without a view. A long battle destroys many views and every refresh asks
    // for each board card's, so a 256-bit mask of the ids' hashes answers most questions without
    // touching the set (a battle's few dozen dead cards leave most bits clear). Its own hasher,
    // because with the standard one a set of up to 20 ids compares them all. Ids end in their
    // distinct characters (a counter, random digits): the last eight bytes and the length spread
    // them for one load and one multiply.
    class CardIdSet {
      public:
        CardIdSet() = default;
        CardIdSet(std::initializer_list<std::string> ids) { *this = ids; }
        CardIdSet& operator=(std::initializer_list<std::string> ids) {
            clear();
            for (const auto& id : ids)
                insert(id);
            return *this;
        }
        void insert(std::string id) {
            mark(hash(id));
            if (ids_.insert(std::move(id)).second)
                changed();
        }
        std::size_t erase(const std::string& id) {
            const std::size_t erased = ids_.erase(id);
            if (erased) {
                changed();
                mask_ = {};
                for (const auto& kept : ids_)
                    mark(hash(kept));
            }
            return erased;
        }
        void clear() {
            ids_.clear();
            mask_ = {};
            changed();
        }
        // Says which contents the set holds: a number given once, at the change that made them
        // (a copy holds the same contents under the same number).
        std::uint64_t version() const { return version_; }
        bool contains(const std::string& id) const {
            const std::size_t h = hash(id);
            return (mask_[word(h)] & bit(h)) && ids_.contains(id);
        }
        bool empty() const { return ids_.empty(); }
        std::size_t size() const { return ids_.size(); }

        static std::size_t hash(const std::string& id) noexcept {
            std::uint64_t tail = 0;
            // A fixed-size copy is one load; most ids are longer than eight bytes.
            if (id.size() >= sizeof tail)
                std::memcpy(&tail, id.data() + id.size() - sizeof tail, sizeof tail);
            else
                std::memcpy(&tail, id.data(), id.size());
            const std::uint64_t mixed = (tail ^ id.size()) * 0x9e3779b97f4a7c15ull;
            return static_cast<std::size_t>(mixed ^ (mixed >> 29));
        }

      private:
        // The multiply leaves its best-mixed bits at the top: the top eight pick the mask's bit.
        static std::size_t word(std::size_t h) { return h >> 62; }
        static std::uint64_t bit(std::size_t h) { return std::uint64_t{1} << ((h >> 56) & 63); }
        void mark(std::size_t h) { mask_[word(h)] |= bit(h); }
        struct Hash {
            std::size_t operator()(const std::string& id) const noexcept { return hash(id); }
        };
        void changed() {
            static std::atomic<std::uint64_t> versions{0};
            version_ = ++versions;
        }
        std::unordered_set<std::string, Hash> ids_;
        std::array<std::uint64_t, 4> mask_{};
        std::uint64_t version_ = 0;
    };
    CardIdSet missingCardViews;
    // The cards refreshed, in order, while `keepRefreshedCards` (the simulator's long battles
    // clear it: a refresh goes over the whole board after every batch of actions).
    std::vector<std::string> refreshedCards;
    bool keepRefreshedCards = true;
    // The last value shown for each side (true: the local player's).
    SideValues mana, blood, pileSize;
    int hitsShown = 0;
    // Every view operation with a completion callback, as "operation(arguments)", in call order.
    std::vector<std::string> calls;
    // Whether the screen's call lists (`calls`, `attackCalls`, `effectCalls`, `moveCalls`) keep
    // the texts of the calls it records. Cleared, each call still adds its entry, left empty, so
    // the lists' lengths stay what they are: for callers that read no text, such as the
    // simulator's long battles, where the texts cost more than the rest of these calls.
    bool keepsCallTexts = true;
    // Frames between such an operation and its callback; 0 calls back inside the operation.
    int callbackDelayFrames = 0;

    // Records the call and completes it: at once, or `callbackDelayFrames` frames later on the task
    // host (at once without a host).
    void completeCall(std::string call, std::function<void()> onComplete);

    void setTaskHost(engine::Component* host) { host_ = host; }
    engine::Component* taskHost() override { return host_; }

    void onLogEntryAdded(const GameLogEntry& entry) override { logEntries.push_back(&entry); }
    std::optional<CardViewPlace> cardViewPlace(const std::string&) const override {
        return std::nullopt;
    }
    std::optional<ViewPoint> equipmentWidgetPosition(const std::string&) const override {
        return ViewPoint{};
    }
    void loadEffects(const CardInstance&, bool) override {}
    void showDamageHit(int amount, const CardSlot&) override {
        ++hitsShown;
        damageHits.push_back(amount);
    }
    std::vector<int> damageHits;
    void playEffectAtPosition(const std::string& effectPath, const ViewPoint&, int) override {
        effectsPlayed.push_back(effectPath);
    }

    bool hasCardView(const std::string& id) const override;
    void refreshCardStatus(const CardInstance& card) override;
    // While refreshes are not kept; emptied whenever `missingCardViews` changes. It points at
    // `mana`, `blood` and `pileSize`, which are all that leaveShown reads: a subclass that answers
    // leaveShown otherwise keeps refreshes or hands out no memo.
    BoardSyncMemo* boardSyncMemo() override {
        if (keepRefreshedCards)
            return nullptr;
        if (memoViews_ != missingCardViews.version()) {
            memo_.forget();
            memoViews_ = missingCardViews.version();
        }
        // Set at every call, so that a copied screen never points at another's values.
        memo_.shownMana = &mana;
        memo_.shownBlood = &blood;
        memo_.shownPileSize = &pileSize;
        return &memo_;
    }
    // Its displays are these fields alone: a subclass whose setters do more answers for itself.
    void leaveShown(bool playerSide, SideDisplay& display) const override {
        if (display.mana && mana.shows(playerSide, *display.mana))
            display.mana.reset();
        if (display.blood && blood.shows(playerSide, *display.blood))
            display.blood.reset();
        if (display.pileSize && pileSize.shows(playerSide, *display.pileSize))
            display.pileSize.reset();
    }
    void showChampionMana(bool playerSide, int value) override { mana[playerSide] = value; }
    void showChampionBlood(bool playerSide, int value) override { blood[playerSide] = value; }
    void showPileSize(bool playerSide, int size) override { pileSize[playerSide] = size; }

    // --- attacks ---------------------------------------------------------------------------------
    // Each call as "operation(arguments)" in call order; the effects that are reach effects.
    std::vector<std::string> attackCalls;
    std::map<std::string, ReachAttackEffect> reachEffects;
    // The animation calls onHit at once and completes like the other completion calls.
    void StartCardAttackAnimation(const std::string& attackerId,
                                  const std::vector<std::string>& targetIds,
                                  std::function<void()> onHit,
                                  std::function<void()> onComplete) override;
    void playEffectPointingTowards(const std::string& effectPath, const std::string& cardId,
                                   const std::string& towardsCardId, int layer) override;
    std::optional<ReachAttackEffect> reachAttackEffect(
        const std::string& effectPath) const override;
    void playReachTargetEffect(const std::string& effectPath, const std::string& ownerId,
                               const CardSlot& target, int layer, bool attackerIsPlayer) override;
    void PlaySFXClip(const std::string& clipName, SFXCategory category) override;

    // Turns and the end of a battle: each call recorded in `calls`, toasts also in `toasts`.
    std::vector<std::string> toasts;
    float bloodManaPauseSeconds = 0.5f;
    // The continue action of the last result view opened.
    std::function<void()> resultViewContinue;
    void showToast(const std::string& message) override;
    float bloodManaPause() const override { return bloodManaPauseSeconds; }
    void closePopups() override {
        calls.push_back(recorded([&] { return "closePopups()"; }));
    }
    void gameOver() override {
        calls.push_back(recorded([&] { return "gameOver()"; }));
    }
    void showDefeatAnimation(const std::string& kind, std::function<void()> onFinished,
                             std::function<void()> onDestroyChampion) override;
    void destroyEnemyChampionForAnimation() override {
        calls.push_back(recorded([&] { return "destroyEnemyChampionForAnimation()"; }));
    }
    void openResultView(const std::string& viewType, std::function<void()> onContinue) override;
    void goToMainAndRemoveAll() override {
        calls.push_back(recorded([&] { return "goToMainAndRemoveAll()"; }));
    }
    void moveAllVFXToSharedCache() override {
        calls.push_back(recorded([&] { return "moveAllVFXToSharedCache()"; }));
    }
    std::shared_ptr<GameOverNotification> gameOverNotification;
    void setGameOverNotification(std::shared_ptr<GameOverNotification> notification) override {
        calls.push_back(recorded([&] { return "setGameOverNotification()"; }));
        gameOverNotification = std::move(notification);
    }

    // Card play. Every operation goes into `calls`.
    bool autoplay = false;
    bool detailsShown = false;  // details held open (by the player)
    std::vector<std::string> offScreenCardViews;
    std::map<BattleEffectLocation, CardViewPlace> effectLocations;
    bool isAutoplayActive() const override { return autoplay; }
    bool isCardViewOnScreen(const std::string& id) const override;
    bool showPlayCardBack(const CardInstance& card, SlotType handArea, int handSlotIndex) override;
    void PutCardInDragPanel(const CardInstance& card) override;
    void SetupBattleZoom(const CardInstance& card, bool cardBack, float zoomTime,
                         std::function<void()> onComplete) override;
    void releaseCardFromBack(const CardInstance& card) override;
    void showCardDetails(const CardInstance& card, float duration) override;
    void hideCardDetails() override;
    bool isShowingCardDetails() const override { return detailsShown; }
    void ApplyZoomIn(const CardInstance& card, const CardSlot& target, bool cardBack,
                     float zoomTime, std::function<void()> onComplete) override;
    void clearPlayAnimation(const CardInstance& card) override;
    void markCardViewInPlay(const CardInstance& card, const CardSlot& slot) override;
    void PlayDropMinionAnimation(const CardInstance& card, const CardSlot& slot, SlotType slotType,
                                 bool createdNewCard, bool doDrop) override;
    void DissolveCard(const CardInstance& card) override;
    void destroyCardView(const std::string& id) override;
    void playCardSound(const CardInstance& card, const std::string& category) override;
    void updateLocationReference(BattleEffectLocation location,
                                 const CardViewPlace& place) override;
    void tutorialCardPlayed(const CardInstance& card, const CardSlot& slot) override;

    // Card moves: every operation is written into `calls`. Card backs stand in every slot that
    // holds a card unless the slot is listed; a pile view exists for a side unless listed.
    std::vector<std::string> slotsWithoutCardBack;
    std::vector<bool> sidesWithoutPile;
    bool cardBackOnDragPanel = false;
    bool ClearCardViewByInstanceId(const std::string& id, bool destroyCard) override;
    void SetCardConsumed(const std::string& cardId) override;
    CardObject getCardBackFromDragPanel() override;
    CardObject GetBattleCardBack(const CardSlot& slot) override;
    CardObject drawCardBackFromPile(bool playerSide) override;
    bool hasCardPile(bool playerSide) override;
    void refreshCardPile(bool playerSide) override;
    bool hasDropZone(const CardSlot&) override { return true; }
    void putUnderDragPanel(const CardObject& object, int layer) override;
    void moveCardContentDown(const CardObject& cardView) override;
    void playCardBackAnimation(const CardObject& cardBack, const std::string& trigger) override;
    void placeAt(const CardObject& object, const CardOrigin& place, float scale) override;
    void destroyObject(const CardObject& object) override;
    void setCardAlpha(const CardObject& cardView, float alpha) override;
    void setZoomEnabled(const CardObject& cardView, bool enabled) override;
    void hideEmptyHandSlots(bool playerSide) override;
    void playSound(const std::string& name) override;
    void discardImmediate(const CardObject& object, const CardInstance& card,
                          const AbilityInstance* ability, std::function<void()> onFinish) override;
    void discardCard(const CardObject& cardView, const CardInstance& card,
                     const AbilityInstance* ability) override;
    void discardCardBack(const CardObject& cardBack, const CardInstance& card,
                         const AbilityInstance* ability) override;
    void fakeDiscardCard(const CardObject& object, const CardInstance& card,
                         const AbilityInstance* ability, std::function<void()> callback) override;
    CardObject GetNewCard(const CardInstance& card, SlotType slotType, int slotIndex, bool fullCard,
                          bool doDrop) override;
    void playEffectOn(const CardObject& object, const std::string& effectPath, int layer) override;
    void putCardInCardBack(const CardObject& cardView, const CardObject& cardBack,
                           bool replace) override;
    void ZoomInCard(bool playerSide, const CardObject& cardView, std::function<void()> onComplete,
                    bool scaleByTime, DrawAnimationType animationType,
                    std::function<void(float)> onUpdate) override;
    void zoomCard(const CardObject& object, float waitTime,
                  std::function<void()> onComplete) override;
    void RunAnimation(const CardObject& object, const CardOrigin& destination,
                      std::function<void()> onComplete, float speedOverwrite, float waitTime,
                      bool resetScale) override;

    // Flow and controller.
    int availableActionsRefreshes = 0;
    int highlightStops = 0;
    bool pendingMoves = false;
    std::vector<std::shared_ptr<GameMessage>> executedMessages;
    void stopHighlight() override { ++highlightStops; }
    // Set `pendingMoves` or the attached move controller's moves; messages are recorded, then made
    // through the attached move controller.
    bool hasPendingOrWaitingMoves() const override;
    void executeGameMessage(std::shared_ptr<GameMessage> message) override;
    // Draws: every operation is written into `calls`; the void opens at once unless
    // `voidOpensOnRequest` is cleared.
    std::map<bool, bool> voidActivated, voidOpened;
    bool voidOpensOnRequest = true;
    bool isVoidActivated(bool playerSide) const override;
    bool isVoidOpened(bool playerSide) const override;
    void closeCardHolderAndOpenVoid(bool playerSide) override;
    void StartDrawCardAnimation(bool playerSide, const CardObject& card, SlotType slotType,
                                int slotIndex, std::function<void()> onComplete, bool scaleByTime,
                                bool pause, DrawAnimationType animationType) override;
    void dropInHandSlot(const CardObject& cardView, SlotType slotType, int slotIndex) override;
    void parentToHandSlot(const CardObject& object, SlotType slotType, int slotIndex) override;
    void settleInHandSlot(const CardObject& object, SlotType slotType, int slotIndex) override;
    void setCardBackTurned(const CardObject& cardBack) override;
    void showStartingCardsSelector(const GameUser& side) override;
    // --- state and effect actions ----------------------------------------------------------------
    // Effects the headless manager knows: their pause, whether a group pauses only for its last,
    // and whether they travel (reaching their target when `reachTarget` is called on them, or at
    // once when `travelsInstantly`).
    struct EffectSpec {
        float pause = 0;
        bool onlyPauseForLast = false;
        bool travelling = false;
    };
    std::map<std::string, EffectSpec> effectCatalogue;
    bool travelsInstantly = false;
    std::vector<std::shared_ptr<TargetedBattleEffect>> travellingEffects;
    // Each effect call as "operation(arguments)", in call order.
    std::vector<std::string> effectCalls;
    // Card views without their stats part, the layer of each view (FIELD unless set).
    std::vector<std::string> viewsWithoutStats;
    std::map<std::string, int> cardLayers;
    std::map<std::string, int> shownStrength, shownHealth, shownShield, shownManaCost;
    std::map<std::string, std::string> shownDescription;
    std::map<std::string, std::vector<StatusIcon>> statusIcons;
    std::map<std::string, std::vector<std::string>> statusEffects;
    bool visualEffectsEnabled = true;
    std::map<bool, int> manaIncome;
    std::map<bool, bool> bloodAbilitiesHidden;
    std::vector<std::int64_t> bloodAbilityRefreshes;
    std::vector<std::int64_t> upkeepShown;
    // Loads the headless loader added; finished at once unless `effectLoadsFinishAtOnce` is off.
    std::vector<std::shared_ptr<AssetAsyncLoadOperation::AsyncAsset>> effectLoads;
    bool effectLoadsFinishAtOnce = true;

    bool cardViewHasStats(const std::string& cardId) const override;
    int cardViewLayer(const std::string& cardId) const override;
    void SetStrength(const std::string& cardId, int value) override {
        shownStrength[cardId] = value;
    }
    void SetHealth(const std::string& cardId, int value) override { shownHealth[cardId] = value; }
    void SetShield(const std::string& cardId, int value) override { shownShield[cardId] = value; }
    void SetManaCost(const std::string& cardId, int value) override {
        shownManaCost[cardId] = value;
    }
    void SetDescriptionLong(const std::string& cardId, const std::string& text) override {
        shownDescription[cardId] = text;
    }
    // One icon per attached ability; effects named after the card's lasting flags.
    std::vector<StatusIcon> GetIconsForCard(const CardInstance& card) override;
    std::vector<std::string> GetEffectsForCard(const CardInstance& card,
                                               const GameUser* owner) override;
    void SetStatusIcons(const std::string& cardId, std::vector<StatusIcon> icons) override {
        statusIcons[cardId] = std::move(icons);
    }
    void SetStatusEffects(const std::string& cardId, std::vector<std::string> effects) override {
        statusEffects[cardId] = std::move(effects);
    }
    std::optional<PlayedEffect> playEffectAtCardIcon(BattleFlowContext* controller,
                                                     const std::string& effectPath,
                                                     const std::string& cardId, CardStatIcon icon,
                                                     bool insertPause, int layer) override;
    std::optional<PlayedEffect> playEffectAtWidget(BattleFlowContext* controller,
                                                   const std::string& effectPath,
                                                   BattleWidget widget, bool isPlayer,
                                                   bool insertPause, int layer) override;
    std::optional<PlayedEffect> playEffectInCard(BattleFlowContext* controller,
                                                 const std::string& effectPath,
                                                 const std::string& cardId, int layer) override;
    std::optional<PlayedEffect> playEffectInSlot(BattleFlowContext* controller,
                                                 const std::string& effectPath,
                                                 const std::string& ownerId,
                                                 const std::shared_ptr<CardSlot>& source,
                                                 const std::shared_ptr<CardSlot>& target,
                                                 std::optional<int> abilityValue, bool insertPause,
                                                 int layer, bool isLastFromGroup) override;
    void loadEffectsAsync(const CardInstance& card, bool isPlayerOwned,
                          AssetAsyncLoadOperation& operation) override;
    void UpdateChampionMana(const CardInstanceChampion& champion, bool isPlayer, int income,
                            bool refreshActions) override;
    void UpdateChampionBlood(const CardInstanceChampion& champion, bool isPlayer,
                             bool refreshActions) override;
    bool AreBloodAbilitiesHidden(bool isPlayer) const override;
    void refreshBloodAbilities(const GameUser& gameUser) override;
    // Counted, then forwarded to the attached move controller.
    void RefreshAvailableActions() override;
    void showBeginTurn(const GameUser& gameUser, std::function<void()> callback) override;
    void showUpkeepVFX(const GameUser& gameUser) override;

    // --- equipment, relics and selections --------------------------------------------------------
    // Every operation goes into `calls`. Equipment and relics have an icon unless listed.
    std::vector<std::string> missingEquipmentImages;
    CardObject GetEquipmentImage(const CardInstance& equipment, bool isPlayer) override;
    CardObject showEquipmentDetails(const GameUser& gameUser, const CardInstance& equipment,
                                    bool showOnTheRight) override;
    void zoomEquipmentTooltip(const CardObject& tooltip, const ZoomOption& options,
                              std::function<void()> onComplete) override;
    void flyEquipmentTooltip(const CardObject& tooltip, const CardSlot& target, float zoomTime,
                             std::function<void()> onComplete) override;
    void fadeOutEquipmentTooltip(const CardObject& tooltip, float fadeTime,
                                 std::function<void()> onComplete) override;
    void hideEquipmentDetails(const CardObject& tooltip) override;

    // Selections without a human. A choice of a computer-controlled side (not the local player in
    // a battle on the local engine, or the local player under autoplay) is asked of that side's
    // Opponent; a choice it does not make, and every other side's choice, is asked of
    // `startingCardsChooser` / `revealedCardChooser`; without an answer the default stands: keep
    // all starting cards, take the first revealed card. The answer is made at once as a
    // SELECT_STARTING_CARDS / SELECT_SPELL move through the battle's move controller (which runs it
    // as soon as the command queue is idle or waiting for a selection), so a headless battle never
    // waits for a human. A revealed-card choice that no queued wait asks for is answered once the
    // queue settles (with a task host). The remote player's choices in a battle played through the
    // server are never answered here: they arrive as results. The battle asked is
    // GameEngine::battleController.
    // Cleared by a server peer: the local player's choices then wait for moves from its client.
    bool answersLocalPlayer = true;
    // The cards to discard, among the side's starting cards (its first three pile cards).
    std::function<std::vector<std::shared_ptr<CardInstance>>(const GameUser&)> startingCardsChooser;
    // The revealed card to take, one of the side's revealed cards; none for the default.
    std::function<std::shared_ptr<CardInstance>(const GameUser&)> revealedCardChooser;
    // The choices made, in order, as the moves that carried them.
    std::vector<std::shared_ptr<GameMessage>> selectionMoves;
    // Whether a side's card selector is open (by user id).
    std::map<std::int64_t, bool> selectorOpenFor;
    // A target selector stays shown while this is set (never by the screen itself).
    bool targetSelectorShown = false;
    void selectThreeStartingCards(const GameUser& gameUser,
                                  const std::vector<std::shared_ptr<CardInstance>>& discardedCards,
                                  std::function<void()> onSelectionFinished) override;
    void hideStartingCardsSelector(const GameUser& gameUser) override;
    bool selectFromRevealedCards(const GameUser& gameUser) override;
    bool doCardSelection(const GameUser& gameUser, std::function<void()> callback) override;
    void waitForCardSelection(const GameUser& gameUser, std::function<void()> callback) override;
    void selectRevealedCard(const CardInstance& card, bool isPlayerOwned,
                            std::function<void()> onSelectionFinished) override;
    void hideCardSelector(std::function<void()> onDismissComplete, bool animated) override;
    void showTargetSelector(const BattleSelectTargetData& data) override;
    bool hasTargetSelector() const override { return targetSelectorShown; }

    // --- moves: each call recorded in `moveCalls` as "operation(arguments)" ---------------------
    std::vector<std::string> moveCalls;
    bool targetSelectorOpen = false;
    bool movingObject = false;
    bool cardSelectorOpen = false;
    // What the drag enabling answers: the playable hand cards and blood abilities.
    int playableHandCards = 0;
    int usableBloodAbilities = 0;
    bool attackButtonInteractable = false;
    bool attackButtonHighlighted = false;
    std::vector<std::shared_ptr<BattleSelectTargetData>> targetSelections;
    // Kept with the controller's life token: a battle controller gone leaves no move controller.
    void attachMoveController(BattleMovesController* moves) override;
    BattleMovesController* moveController() const override;
    bool isTargetSelectorOpen() const override { return targetSelectorOpen; }
    bool isMovingObject() const override { return movingObject; }
    void disableAutoplayToggle() override {
        moveCalls.push_back(recorded([&] { return "disableAutoplayToggle()"; }));
    }
    void refreshAttackButton(const BattlePendingState& state) override;
    void setAttackButtonInteractable(bool interactable) override {
        attackButtonInteractable = interactable;
    }
    void setAttackButtonHighlighted(bool highlighted) override {
        attackButtonHighlighted = highlighted;
    }
    int EnableHandCardDragging(bool enable, const BattlePendingState& state) override;
    int EnableEquipmentDragging(bool enable, const BattlePendingState& state) override;
    void resetAvailableTargets() override {
        moveCalls.push_back(recorded([&] { return "resetAvailableTargets()"; }));
    }
    void highlightValidSlots(const std::string& cardInstanceId) override;
    void setCardDragAllowed(const std::string& cardInstanceId, bool allowed) override;
    void hideCardHighlight(const std::string& cardInstanceId) override;
    void showPlayCardFailed(const CardInstance& card) override;
    void placeCardViewAtDropZone(const CardInstance& card, const CardSlot& slot) override;
    void SlideMinionToSlot(const CardInstance& card, const CardSlot& slot) override;
    void dissolvePlayedCard(const CardInstance& card, std::function<void()> onFinish) override;
    void parkCardView(const CardInstance& card) override;
    void showCardPlayed(const CardInstance& card) override;
    bool isCardSelectorOpen() const override { return cardSelectorOpen; }
    void finishCardSelector() override;
    void insertShowTargetSelectorAction(std::shared_ptr<BattleSelectTargetData> data) override;
    void interruptGameOnSurrender(const GameMessageResult& result) override;
    void onEndTurnReceivedFromGameServer() override {
        moveCalls.push_back(recorded([&] { return "onEndTurnReceivedFromGameServer()"; }));
    }

  protected:
    // The text `make` puts together, or an empty one while call texts are not kept.
    template <class Make>
    std::string recorded(Make&& make) const {
        return keepsCallTexts ? std::string(make()) : std::string();
    }

  private:
    // "operation(first, second, ...)" put together in one allocation: the move controller's
    // refreshes record three such texts after most batches of a long battle.
    static std::string callText(std::string_view operation,
                                std::initializer_list<std::string_view> arguments);

    BoardSyncMemo memo_;
    std::uint64_t memoViews_ = 0;
    BattleMovesController* moves_ = nullptr;
    std::weak_ptr<bool> movesAlive_;

    // The side's choice as a move (see the selections above), executed at once.
    void answerStartingCards(const GameUser& gameUser);
    void answerRevealedCard(const GameUser& gameUser);
    void executeSelection(std::shared_ptr<GameMessage> move);

    // Records the effect, reads its pause from the catalogue and queues the pause when asked.
    std::optional<PlayedEffect> playHeadlessEffect(BattleFlowContext* controller,
                                                   const std::string& effectPath, std::string call,
                                                   bool queuePause, bool pauseAtHead);

    engine::Component* host_;
};

// A bare component for hosting the flow's tasks where no battle screen object exists.
class FlowTaskHost final : public engine::Component {};

}  // namespace qm
