/*
 * Shows the cards of a reward in three forms: a list with one frame per distinct card, a rollover
 * that opens and closes such a list, and a box that shows a single card. The rollover fills its
 * list once through init and afterwards just switches it on and off. RewardItemCardsBoxUI either
 * hands the whole reward to the rollover or disables it and draws one card. On mobile, touch opens
 * the rollover and its release closes it; elsewhere hover and click do.
 */
#include "progression/view/reward_cards_box.h"

#include <algorithm>

#include "core/content/card.h"
#include "core/services/logger.h"
#include "core/user/reward.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/task.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "progression/view/reward_view_hooks.h"
#include "ui/card_back_counter_ref.h"
#include "ui/card_factory.h"
#include "ui/card_highlight.h"
#include "ui/card_info_refs.h"
#include "ui/card_rarity_refs.h"

namespace qm {

void RewardCardsController::init(std::shared_ptr<Reward> reward, std::function<void()> onFinish,
                                 bool fromGameOver) {
    // The first call wins: a later one changes neither the cards nor the finish callback, even if
    // its reward differs.
    if (_init)
        return;
    _init = true;
    if (reward) {
        const auto cards = reward->getItems<Card>(nullptr);
        // The full list goes along with each card, so the first copy's frame can show the total
        // count and later copies are skipped.
        for (const auto& card : cards)
            addCard(card, cards);
    }
    _onFinish = std::move(onFinish);
    auto* group = _group.get();
    if (!group)
        group = gameObject().getOrAddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = fromGameOver;
    group->interactable = fromGameOver;
}

// Copies are matched by idString, not by pointer. For wolf, wolf, bear the wolf frame gets 2 and
// the bear frame 1.
int RewardCardsController::getCountCardsOnReward(const Card& card,
                                                 const std::vector<std::shared_ptr<Card>>& cards) {
    int count = 0;
    for (const auto& each : cards)
        if (each && each->idString == card.idString)
            ++count;
    return count;
}

bool RewardCardsController::hasAddedCard(const Card& card) const {
    return std::find(_shownIds.begin(), _shownIds.end(), card.idString) != _shownIds.end();
}

void RewardCardsController::addCard(const std::shared_ptr<Card>& card,
                                    const std::vector<std::shared_ptr<Card>>& cardRewards) {
    if (!card || hasAddedCard(*card))
        return;
    auto* parent = _contentCards.get();
    if (!parent)
        parent = &gameObject();
    engine::GameObject* frame = engine::Engine::current().instantiate(_rewardTemplate, parent);
    if (!frame)
        return;
    // The id is noted after the frame exists, so if creating it fails, a further copy of the same
    // card tries again.
    _shownIds.push_back(card->idString);
    frame->setActive(true);
    auto* counter = frame->getComponent<CardBackCounterRef>();
    if (counter)
        counter->setCount(getCountCardsOnReward(*card, cardRewards));
    auto* factory = CardFactory::instance();
    CardInfoRefs* view = factory ? factory->instantiateCardBookLarge(card, frame) : nullptr;
    if (!view) {
        // Without a card view the frame still names the card, so the list stays readable.
        frame->setName("Card " + card->idString);
        return;
    }
    view->setupZoom();
    if (counter)
        counter->setCard(view->gameObject());
    // The card view takes no pointer input of its own, whatever init has set on the group of the
    // whole list.
    auto* group = view->gameObject().getOrAddComponent<engine::CanvasGroup>();
    group->interactable = false;
    group->blocksRaycasts = false;
    _cards.emplace_back(view);
}

void RewardCardsController::onDestroy() {
    // The callback is taken out of the member before it is called, so it runs at most once even if
    // the call leads back here.
    if (auto finish = std::exchange(_onFinish, nullptr))
        finish();
}

void RewardBoxRollOverUI::setReward(std::shared_ptr<Reward> reward) {
    _reward = std::move(reward);
    if (auto* list = _rollover.get()) {
        // The list is filled while the reward is at hand and then hidden, so opening it later is
        // just a matter of activating it.
        list->init(_reward, nullptr, false);
        list->gameObject().setActive(false);
    }
}

bool RewardBoxRollOverUI::isShowingRollOver() const {
    auto* list = _rollover.get();
    return list && list->gameObject().activeSelf();
}

bool RewardBoxRollOverUI::isMobile() const {
    auto& mobile = RewardViewHooks::current().isMobile;
    // An unset hook counts as not mobile.
    return mobile && mobile();
}

void RewardBoxRollOverUI::showRollOverCards() {
    if (auto* list = _rollover.get())
        list->gameObject().setActive(true);
}

void RewardBoxRollOverUI::hideRollOverCards() {
    if (!isShowingRollOver())
        return;
    // While the guard is set, update may ask to hide in each frame without effect, so a short tap
    // leaves the cards open until the guard ends.
    if (isMobile() && _disableRolloutMobile)
        return;
    _rollover->gameObject().setActive(false);
}

// On mobile the press has already opened the list, so the click that follows must not toggle it.
// Elsewhere the pointer's entry opens it, the first click closes it and the next opens it again.
void RewardBoxRollOverUI::onClick() {
    if (isMobile())
        return;
    if (isShowingRollOver())
        hideRollOverCards();
    else
        showRollOverCards();
}

void RewardBoxRollOverUI::onPointerEnter(engine::PointerEventData&) {
    if (!isMobile())
        showRollOverCards();
}

void RewardBoxRollOverUI::onPointerExit(engine::PointerEventData&) {
    if (!isMobile())
        hideRollOverCards();
}

void RewardBoxRollOverUI::onPointerDown(engine::PointerEventData&) {
    if (!isMobile())
        return;
    showRollOverCards();
    _disableRolloutMobile = true;
    // Each press takes a new number, and just the task holding the latest one lifts the guard. If
    // press 2 comes during the wait of press 1, the first task finds 2 instead of 1 and leaves the
    // guard for the second.
    const std::uint64_t token = ++guardToken_;
    startTask([this, token]() -> engine::Task {
        co_await engine::seconds(kRolloutGuardSeconds);
        if (guardToken_ == token)
            _disableRolloutMobile = false;
    });
}

void RewardBoxRollOverUI::onPointerClick(engine::PointerEventData&) {
    onClick();
}

void RewardBoxRollOverUI::update() {
    // No touch left means the finger is up; a press held longer than the guard therefore closes on
    // release.
    if (isMobile() && engine::Input::touchCount() == 0)
        hideRollOverCards();
}

void RewardItemCardsBoxUI::setReward(std::shared_ptr<Reward> reward, bool showContent,
                                     const Champion* champion, std::shared_ptr<Card> card) {
    // The box stands for its own entry's card in both forms, so claiming it opens the dialog.
    _item = card;
    // Without content the box draws no card itself, and the rollover lists all cards of the
    // reward.
    if (!showContent) {
        if (auto* roll = _rollOver.get())
            roll->setReward(std::move(reward));
        return;
    }
    // An explicitly passed card takes precedence; otherwise the reward is asked for one that suits
    // the champion, and the result replaces _item.
    if (!card && reward)
        card = reward->getItem<Card>(champion);
    _item = card;
    if (auto* roll = _rollOver.get())
        roll->setEnabled(false);
    if (!card) {
        Logger::debug("RewardItemCardsBoxUI", "Reward card not found. Playing with reversed decks?");
        return;
    }
    setCardReward(std::move(card), 1);
}

void RewardItemCardsBoxUI::setCardReward(std::shared_ptr<Card> card, int count) {
    // The counter appears from two copies on, so the single card that setReward passes shows no
    // number.
    if (auto* counter = _countCards.get())
        counter->setActive(count > 1);
    if (count > 1)
        if (auto* text = _countCardsText.get())
            text->setText(std::to_string(count));
    if (auto* icon = _icon.get())
        icon->gameObject().setActive(false);
    auto* factory = CardFactory::instance();
    auto* parent = _containerCard.get();
    if (!factory || !parent || !card)
        return;
    CardInfoRefs* view = _showSimpleCards ? factory->instantiateCardSimple(card, parent, true)
                                          : factory->instantiateCarBookNormal(card, parent, true);
    if (!view)
        return;
    // Highlight and rarity effects belong to the freshly made view, so they are adjusted after it
    // exists, and each is skipped if the view has none.
    if (auto* highlight = view->highlight.get())
        highlight->gameObject().setActive(!_disableHighlight);
    if (auto* rarity = view->rarityRefs.get())
        rarity->hideRarityVFX();
}

}  // namespace qm
