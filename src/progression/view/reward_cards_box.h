#pragma once
// The cards of a reward: a card box of the reward list (the card itself, or a closed box whose
// roll-over lists every card), the roll-over's pointer rules and the list of cards with copy
// counts (also the content of ROLLOVER_REWARD_CARDS). The list is filled once; a card id shows
// once, with the number of the reward's cards of that id.
//
// Roll-over: off mobile, pointer enter shows the list, exit hides it, a click toggles it. On a
// mobile platform a touch on the box shows it and holds it for kRolloutGuardSeconds; each frame
// without any touch hides it unless held.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/ui_behaviour.h"
#include "progression/view/reward_item_ui.h"

namespace qm {

namespace engine {
class CanvasGroup;
}  // namespace engine
class Card;
class CardInfoRefs;
class Champion;
class Reward;

class RewardCardsController : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _contentCards;
    std::string _rewardTemplate;  // a card frame with a copy counter (CardBackCounterRef)
    engine::Ref<engine::GameObject> _blackBackground;
    engine::Ref<engine::CanvasGroup> _group;
    std::vector<engine::Ref<CardInfoRefs>> _cards;

    // Once only; `fromGameOver` makes the list block clicks.
    void init(std::shared_ptr<Reward> reward, std::function<void()> onFinish, bool fromGameOver);
    void addCard(const std::shared_ptr<Card>& card,
                 const std::vector<std::shared_ptr<Card>>& cardRewards);
    static int getCountCardsOnReward(const Card& card,
                                     const std::vector<std::shared_ptr<Card>>& cards);
    bool hasAddedCard(const Card& card) const;
    bool initialised() const { return _init; }
    void onDestroy() override;

  private:
    std::function<void()> _onFinish;
    std::vector<std::string> _shownIds;
    bool _init = false;
};

class RewardBoxRollOverUI : public engine::UIBehaviour,
                            public engine::PointerEnterHandler,
                            public engine::PointerExitHandler,
                            public engine::PointerDownHandler,
                            public engine::PointerClickHandler {
  public:
    static constexpr double kRolloutGuardSeconds = 0.1;

    engine::Ref<RewardCardsController> _rollover;
    bool _disableRolloutMobile = false;

    void setReward(std::shared_ptr<Reward> reward);
    void showRollOverCards();
    void hideRollOverCards();
    bool isShowingRollOver() const;
    bool isMobile() const;
    bool isDisableRollOut() const { return _disableRolloutMobile; }
    void onClick();

    void onPointerEnter(engine::PointerEventData& e) override;
    void onPointerExit(engine::PointerEventData& e) override;
    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerClick(engine::PointerEventData& e) override;
    void update() override;

  private:
    std::shared_ptr<Reward> _reward;
    std::uint64_t guardToken_ = 0;
};

class RewardItemCardsBoxUI : public RewardItemUI {
  public:
    engine::Ref<RewardBoxRollOverUI> _rollOver;
    engine::Ref<engine::GameObject> _containerCard;
    engine::Ref<engine::Text> _countCardsText;
    engine::Ref<engine::GameObject> _countCards;
    bool _showSimpleCards = false;
    bool _disableHighlight = false;

    void setReward(std::shared_ptr<Reward> reward, bool showContent, const Champion* champion,
                   std::shared_ptr<Card> card = nullptr);
    void setCardReward(std::shared_ptr<Card> card, int count);
};

}  // namespace qm
