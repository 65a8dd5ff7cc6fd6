#pragma once
// The card selector: cards in a row over a darkened background, for the starting cards (DISCARD:
// the local player marks the cards to replace and confirms; a remote opponent's selector shows
// its card backs), one card among revealed cards (SELECT_ONE) and a plain display (DISPLAY).
// The player may hide it to look at the board and show it again. Once the starting-card move has
// run it shows the marked cards being replaced by the pile cards at their positions, then hands
// its cards to the drag panel for the animations that follow.
// Picks count only while presented, not finished, not DISPLAY and without autoplay. A marked
// starting card in a battle played through the server sends the current marks to the server.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/view/select/battle_selector_base.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"

namespace qm {

namespace engine {
class CanvasGroup;
class GameObject;
class HorizontalLayoutGroup;
class Text;
}  // namespace engine
class ButtonWithHighlight;
class CardBattleRefs;
class CardInstance;
class MultiParticleEffect;

class BattleCardSelectorItem : public engine::Component,
                               public engine::PointerEnterHandler,
                               public engine::PointerExitHandler {
  public:
    BattleCardSelectorItem() = default;
    BattleCardSelectorItem(const BattleCardSelectorItem&) = default;

    struct ItemData {
        ItemData() = default;
        ItemData(engine::GameObject* object, std::shared_ptr<CardInstance> card, bool interaction);
        engine::Ref<engine::GameObject> sceneObject;
        std::shared_ptr<CardInstance> cardInstance;
        bool interactionEnabled = false;
        bool discarded = false;
        // None for a card back.
        engine::Ref<CardBattleRefs> cardView;
        void toggleDiscarded() { discarded = !discarded; }
    };

    engine::Ref<engine::GameObject> cardParent;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<MultiParticleEffect> crossEffect;
    ItemData data;
    bool replacing = false;
    std::function<void(BattleCardSelectorItem&)> onSelectedCallback;

    void setup(ItemData itemData, std::function<void(BattleCardSelectorItem&)> callback);
    void setData(ItemData itemData);
    void toggleDiscarded();
    void updateCrossFX(bool playSfx);
    void replaceItem(ItemData newData);
    void onClick();
    void onSelectorHidden();
    void onSelectorPresented();
    bool isCrossShown() const;
    void onPointerEnter(engine::PointerEventData& e) override;
    void onPointerExit(engine::PointerEventData& e) override;

  private:
    void hideCross();
};

class BattleCardSelectorController : public BattleSelectorBase {
  public:
    BattleCardSelectorController() = default;
    BattleCardSelectorController(const BattleCardSelectorController&) = default;

    enum class SelectorType { SELECT_ONE, DISCARD, DISPLAY };
    using ItemData = BattleCardSelectorItem::ItemData;

    static constexpr float FADE_SIZE_SMALL = 0.1f;
    static constexpr float FADE_SIZE_BIG = 1.f;
    static constexpr float FADE_SIZE_OPPONENT_MULLIGANS = 1.f;
    static constexpr const char* CAPTION_KEY = "battle_you_are_player";

    engine::Ref<engine::GameObject> gridTransform;
    std::string itemTemplate;
    engine::Ref<engine::GameObject> opponentMulligansGridTransform;
    std::string opponentMulliganItemTemplate;
    engine::Ref<engine::Text> textAboveHideButton;
    engine::Ref<engine::HorizontalLayoutGroup> gridLayout;
    engine::Ref<ButtonWithHighlight> confirmButton, hideButton, showButton;
    engine::Ref<engine::GameObject> hideButtonFullScreen;
    SelectorType type = SelectorType::SELECT_ONE;
    std::vector<ItemData> items;
    std::vector<engine::Ref<BattleCardSelectorItem>> itemViews;
    std::function<void(const ItemData&)> onSelectionHandler;
    std::function<void(std::vector<std::shared_ptr<CardInstance>>)> onDiscardHandler;
    std::function<void()> onReplaceComplete;
    bool doneWaiting = false;
    bool isPlayer = false;
    bool opponentMulligans = false;
    bool finished = false;
    bool scaleItems = false;
    bool fadeAll = true;
    // The marks of a battle played through the server go out here (the marked ids in item
    // order); set by the battle screen, none for a local battle.
    std::function<void(const std::vector<std::string>&)> sendStartingCardsSelected;

    void selectOne(BattleScreen* view, GameUser* side, std::vector<ItemData> list, bool scale,
                   std::function<void(const ItemData&)> handler);
    void discard(BattleScreen* view, GameUser* side, std::vector<ItemData> list, bool scale,
                 std::function<void(GameUser*)> presented,
                 std::function<void(std::vector<std::shared_ptr<CardInstance>>)> handler);
    void display(BattleScreen* view, GameUser* side, std::vector<ItemData> list, bool scale,
                 std::function<void(GameUser*)> presented);

    void init();
    void setupButtons();
    void setupGridLayout();
    void updateShowHideButton();
    bool showHideButtonVisible() const;
    bool isInMode(SelectorType t) const { return type == t; }
    void onClickShowHide();
    void prepareToDismiss();
    void willHideSettings() { showIfHidden(); }
    void willHideSurrenderDialog() { showIfHidden(); }
    void showIfHidden();
    bool isFinished() const { return finished; }
    void setFinished() { finished = true; }
    bool isDoneWaiting() const { return doneWaiting; }
    void setDoneWaiting() { doneWaiting = true; }
    void onItemSelected(BattleCardSelectorItem& item);
    void onItemSelectedToDiscard(BattleCardSelectorItem& item);
    void onCardSelectionFailed();
    float getFadeSizeBig() const;
    void onClickConfirm();
    void setDiscardedCards(const std::vector<std::shared_ptr<CardInstance>>& discardedCards,
                           std::function<void()> replaceComplete);
    bool hasCardsToReplaceCards() const;
    int getReplacingCount() const;
    void setSelectedCard(const CardInstance& cardInstance);
    void takeItemOutOfSelector(BattleCardSelectorItem& item);
    void putSelectorInDragPanel();

    void setFadeValue(float value) override;
    void SetAlphaValue(float alpha) override;
    bool ShouldFadeBlackBackground() const override { return fadeAll; }
    void OnFadeInComplete(BattleSelectorState previousState) override;
    void OnFadeOutComplete() override;

    // The caption over the hide button for this battle ("1" when the local player starts).
    std::string captionText() const;

  private:
    void dismissReplacedCards();
    void dismissReplacedCardsComplete();
    void presentNewCards();
    void onDiscardComplete();
    void start(SelectorType mode, BattleScreen* view, GameUser* side, std::vector<ItemData> list,
               bool scale, std::function<void(GameUser*)> presented);
    bool autoplayActive() const;
};

const char* toString(BattleCardSelectorController::SelectorType type);

}  // namespace qm
