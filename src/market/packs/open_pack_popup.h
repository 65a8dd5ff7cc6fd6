#pragma once
// The reveal of an opened pack (view OPEN_PACK). startOpeningPack lays out one card back per
// card of the pack at the end of its frame (a pack of one card in its own layout), fills them
// from the session's OpenPackData when it is there (and later, the moment it arrives while the
// popup is open), and lets them fly in. Cards are the data's, each repeated by its amount; a card
// with no back, or an empty list, logs "Null card on pack:" + the pack's name; backs beyond the
// data's cards are removed (with a warning), so only cards sent are shown.
//   background click   a press begun on a back only clears that flag; with backs left, turns
//                      them all (one flip sound, the rarest's); with all turned, closes
//   back key           with backs left turns them all; else closes at once, without flight
//   close              unless forced: nothing when the tutorial keeps the popup or input is
//                      off; then each auto-broken card's essence flies (0.2 s after each), 1 s
//                      more, and the popup exits; its exit calls the tutorial, then onFinishClose
// Input stays off once a close or the next-pack button started. Main thread only; the waits are
// tasks of the popup and end with it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class CanvasGroup;
class GameObject;
namespace anim {
class Animator;
}
}  // namespace engine
class CardBackRefs;
class CardInfoRefs;
class CardPackDefinition;
class MenuController;
class NextPackButton;
class PackRewardAnimation;

class OpenPackPopup : public engine::Component {
  public:
    enum class OpenPackState { VIEWING_CARD_BACKS = 0, VIEWING_CARDS = 1 };
    static constexpr float kEntrySeconds = 1.f;
    // The tutorial's MAJUS_CARDS anchor: the row of cards.
    static constexpr int kTutorialWidgetMajusCards = 19;
    static constexpr float kAfterFlight = 0.2f;
    static constexpr float kAfterAllFlights = 1.f;

    OpenPackPopup() = default;
    OpenPackPopup(const OpenPackPopup&) = default;

    engine::Ref<engine::GameObject> scrollContent;
    engine::Ref<engine::GameObject> scrollContentOneCard;
    // Where the tutorial points at the cards (the row when a template has no anchor of its own).
    engine::Ref<engine::GameObject> tutorialAnchor;
    engine::Ref<engine::GameObject> embeddedLoading;
    engine::Ref<NextPackButton> _nextPackButton;
    engine::Ref<engine::GameObject> packAnimationParent;
    engine::Ref<PackRewardAnimation> packAnimation;
    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::string cardBackTemplate;  // template id (UiHooks::instantiateTemplate)

    std::vector<engine::Ref<CardInfoRefs>> visibleCards;
    std::shared_ptr<CardPackDefinition> cardPack;
    std::vector<engine::Ref<CardBackRefs>> cardBacks;
    OpenPackState state = OpenPackState::VIEWING_CARD_BACKS;
    bool _enableInput = true;

    // Opens OPEN_PACK and starts the reveal in it; nothing without a pack.
    static void openCardPack(std::shared_ptr<CardPackDefinition> pack,
                             engine::GameObject* imageSource = nullptr);

    void start() override;
    void update() override;

    void startOpeningPack(std::shared_ptr<CardPackDefinition> pack,
                          engine::GameObject* imageSource = nullptr);
    void onClickBackground();
    void onClickBack();
    void turnCardsOnClick();
    bool turnAllcards();
    bool turnCardsFromNext();
    void onClickedClose(std::function<void()> onFinishClose, bool force);
    bool hasLegendaryCard() const;
    bool hasToAutoBreak() const;
    void onCardBackTurned(CardBackRefs* back);
    void onCardBackWaitingToTurn(CardBackRefs* back);
    void markAsSeenCards();
    const std::vector<engine::Ref<CardInfoRefs>>& getListCards() const { return visibleCards; }
    bool cardsFilled() const { return filled_; }

  private:
    engine::Task layOutCardBacks();
    engine::Task fillCards();
    engine::Task closeWithFlights(std::function<void()> onFinishClose);
    void showLoading();
    void exitPopup(std::function<void()> onExited);
    bool isTopPopup() const;
    // The view's controller while the view manager runs it (outside it, tools and tests reach
    // the popup through the UI hooks).
    MenuController* menuController();

    bool laidOut_ = false;
    bool filled_ = false;
    bool filling_ = false;
};

}  // namespace qm
