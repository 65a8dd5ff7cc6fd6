/*
 * Builds and drives the track: init stores the steps, onInit sizes the bar and waits a frame, and
 * setRewards creates the nodes step by step while the bar stays usable. Fill, marker and nodes
 * share one scale, from getStartAmountFrom to getMaxAmountForBar, so a change to either end shifts
 * them all. Nodes report clicks and claims back through onClickReward and onClickClaim. Several
 * virtual operations are empty or fixed here and take effect once a derived class overrides them.
 */
#include "progression/view/glory/rewards_progress_bar_ui.h"

#include <algorithm>
#include <cmath>

#include "core/content/glory_path.h"
#include "core/services/format.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/scroll_rect.h"
#include "progression/view/glory/reward_progress_ui.h"

namespace qm {

float inverseLerp(float a, float b, float v) {
    if (a == b)
        return 0.f;
    // The division also suits a reversed range: a = 10, b = 0, v = 5 gives 0.5.
    const float t = (v - a) / (b - a);
    // Written as a negation so that a NaN, for which every comparison is false, ends as 0 too.
    if (!(t > 0.f))
        return 0.f;
    return t < 1.f ? t : 1.f;
}

void RewardsProgressBarUI::init(std::function<void()> onClaimAllRewards, Steps rewards,
                                int maxAmount, int currentAmount) {
    _rewards = std::move(rewards);
    _maxAmount = maxAmount;
    _currentAmount = currentAmount;
    startTask(onInit(std::move(onClaimAllRewards)));
}

engine::Task RewardsProgressBarUI::onInit(std::function<void()>) {
    updateBarSize();
    // The wait separates the request for a new width from the placing of nodes, which reads the
    // container's width.
    co_await engine::endOfFrame();
    co_await setRewards(_rewards, getRewardPosFirstToCenter());
}

std::string RewardsProgressBarUI::getRewardTemplate(const RewardProgress&, bool premium) const {
    return premium ? _templateRewardPremium : _templateReward;
}

void RewardsProgressBarUI::setProgress(int amount) {
    const float start = getStartAmountFrom();
    const float max = getMaxAmountForBar();
    // std::clamp needs its lower bound first, and negative padding can put start above max, hence
    // the min and max.
    const float clamped = std::clamp(static_cast<float>(amount), std::min(start, max),
                                     std::max(start, max));
    // The last amount fills the bar despite right padding. With _maxAmount 10, no left padding and
    // _paddingRight 2, the scale runs from 1 to 12: amount 9 gives 8/11, about 0.73, while 10
    // gives 1 instead of 9/11.
    const float fraction = amount == _maxAmount ? 1.f : inverseLerp(start, max, clamped);
    if (engine::Image* fill = _background.get())
        fill->setFillAmount(fraction);
    setObjectOffset(_rewardsContainer.get(), _labelAmount.get(), fraction);
    checkShowProgressAmount(amount);
}

// Empty here, so centerOnReward, centerOnProgress and selectNextReward scroll nothing unless a
// derived class overrides it.
void RewardsProgressBarUI::centerOnObject(engine::GameObject*, bool) {}

float RewardsProgressBarUI::getMaxAmountForBar() const {
    return static_cast<float>(_maxAmount) + _paddingRight;
}

// An override returns -1 for "no such step", which sends getRewardPosFirstToCenter to the closest
// amount. The fixed 0 here makes the first step the selected one.
int RewardsProgressBarUI::getFirstIndexOnState(StateGloryReward, const Steps&) const {
    return 0;
}

int RewardsProgressBarUI::getCurrentAmount() const {
    return _currentAmount;
}

// Without padding the scale begins at 1, so a step of amount 1 sits at x = 0; a left padding of 1
// starts it at 0 and moves that step inwards.
float RewardsProgressBarUI::getStartAmountFrom() const {
    return 1.f - _paddingLeft;
}

int RewardsProgressBarUI::getOffsetCenter() const {
    return _centerOffset;
}

void RewardsProgressBarUI::setObjectOffset(engine::GameObject* parent, engine::GameObject* obj,
                                           float fraction) {
    if (!parent || !obj || !parent->rectTransform())
        return;
    const float width = parent->rectTransform()->rect().width;
    const engine::Vector3 at = obj->transform().localPosition();
    obj->transform().setLocalPosition({width * fraction, at.y, 0.f});
}

void RewardsProgressBarUI::checkShowProgressAmount(int) {}

void RewardsProgressBarUI::onClickReward(RewardProgressUI*) {}

void RewardsProgressBarUI::setRewardPosition(engine::GameObject* obj,
                                             const RewardProgress& reward) {
    setObjectOffset(_rewardsContainer.get(), obj,
                    inverseLerp(getStartAmountFrom(), getMaxAmountForBar(),
                                static_cast<float>(reward.getAmount())));
}

// The result tells RewardProgressUI::claim whether to turn the node Claimed. This version agrees
// every time; an override refuses by returning false.
bool RewardsProgressBarUI::onClickClaim(RewardProgress& reward, bool, bool) {
    reward.claim({});
    return true;
}

void RewardsProgressBarUI::selectReward(RewardProgressUI*) {}

std::vector<int> RewardsProgressBarUI::getOrderToLoadRewards(const Steps& rewards,
                                                              int selectedPos) {
    const int count = static_cast<int>(rewards.size());
    std::vector<int> order;
    order.reserve(rewards.size());
    if (selectedPos == -1) {
        for (int i = 0; i < count; ++i)
            order.push_back(i);
        return order;
    }
    // Outwards from the selected step; the further side goes on alone once the nearer ends.
    for (int distance = 0; static_cast<int>(order.size()) < count && distance <= 2 * count;
         ++distance) {
        if (distance == 0) {
            if (selectedPos >= 0 && selectedPos < count)
                order.push_back(selectedPos);
            continue;
        }
        for (int pos : {selectedPos - distance, selectedPos + distance})
            if (pos >= 0 && pos < count)
                order.push_back(pos);
    }
    return order;
}

// The steps are taken by value because the task is suspended between nodes, and _rewards may be
// replaced by another init meanwhile.
engine::Task RewardsProgressBarUI::setRewards(Steps rewards, int selectedPos) {
    _finishedCreating = false;
    _rewardsUI.clear();
    bool centreOnFirst = true;
    if (selectedPos == -1) {
        centerOnProgress();
        centreOnFirst = false;
        // With no selected step, loading starts at the last one and runs backwards: four steps
        // give 3, 2, 1, 0. An empty list yields -1 again and an empty order.
        selectedPos = static_cast<int>(rewards.size()) - 1;
    }
    const std::vector<int> order = getOrderToLoadRewards(rewards, selectedPos);
    setProgress(getCurrentAmount());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto& step = rewards[static_cast<std::size_t>(order[i])];
        if (step) {
            // The free node is made before the premium one, and the stable sort below keeps that
            // order for equal amounts.
            RewardProgressUI* free = setReward(step, getCurrentAmount(), false);
            RewardProgressUI* premium = setReward(step, getCurrentAmount(), true);
            if (premium && !free)
                premium->showGloryContainer(true);
        }
        // Counts steps, not nodes, and a null step waits too. An active bar with 15 steps spends
        // about 10 * 0.001 + 5 * 0.1 = 0.51 s waiting.
        const bool fast = i < static_cast<std::size_t>(kFastNodes);
        co_await engine::seconds(fast && _activeBar ? kFastWait : kSlowWait);
        // Index 0 means the selected step only while _rewardsUI is in creation order, so this must
        // happen before the sort. If that step made no node, centerOnReward finds the list empty
        // and returns.
        if (i == 0 && _activeBar && centreOnFirst)
            centerOnReward(0, false);
    }
    // Puts the lowest amount first, which selectNextRewardRoutine relies on to find the nearest
    // following reward. Nodes destroyed during the waits count as amount 0 and move to the front.
    std::stable_sort(_rewardsUI.begin(), _rewardsUI.end(), [](const auto& a, const auto& b) {
        const RewardProgressUI* x = a.get();
        const RewardProgressUI* y = b.get();
        const int ax = x && x->rewardProgress ? x->rewardProgress->getAmount() : 0;
        const int bx = y && y->rewardProgress ? y->rewardProgress->getAmount() : 0;
        return ax < bx;
    });
    // Applied again because getCurrentAmount may answer differently after the waits.
    setProgress(getCurrentAmount());
    _finishedCreating = true;
}

RewardProgressUI* RewardsProgressBarUI::setReward(const std::shared_ptr<RewardProgress>& reward,
                                                  int amount, bool premium) {
    if (!reward || !reward->getReward(premium))
        return nullptr;
    engine::GameObject* container = _rewardsContainer.get();
    engine::GameObject* object =
        gameObject().engine().instantiate(getRewardTemplate(*reward, premium), container);
    if (!object)
        return nullptr;
    RewardProgressUI* node = object->getComponent<RewardProgressUI>();
    if (!node) {
        engine::Object::destroy(object);
        return nullptr;
    }
    object->setName(formatText(kNodeName, object->name(), reward->getAmount()));
    // Placed and watching before it wakes, so that its first visibility answer is right.
    RewardProgressUI::watchIn(*object, _scrollRect.get());
    setRewardPosition(object, *reward);
    // Waking runs the node's awake, which hides it, so this must precede init, whose own
    // activation then makes the node show.
    object->setActive(true);
    // The callback is stored in the node, so it holds a Ref and a click after the bar is gone does
    // nothing.
    engine::Ref<RewardsProgressBarUI> self(this);
    node->init(
        reward,
        [self](RewardProgressUI* clicked) {
            if (RewardsProgressBarUI* bar = self.get())
                bar->onClickReward(clicked);
        },
        amount, this, premium);
    _rewardsUI.emplace_back(node);
    return node;
}

void RewardsProgressBarUI::centerOnReward(int pos, bool anim) {
    if (pos < 0 || pos >= static_cast<int>(_rewardsUI.size()))
        return;
    if (RewardProgressUI* node = _rewardsUI[static_cast<std::size_t>(pos)].get())
        centerOnObject(&node->gameObject(), anim);
}

void RewardsProgressBarUI::centerOnProgress() {
    centerOnObject(_labelAmount.get(), false);
}

void RewardsProgressBarUI::updateLocalPosition(float value) {
    engine::ScrollRect* scroll = _scrollRect.get();
    engine::GameObject* content = scroll ? scroll->content.get() : nullptr;
    if (!content)
        return;
    const engine::Vector3 at = content->transform().localPosition();
    content->transform().setLocalPosition({value, at.y, 0.f});
}

engine::Vector2 RewardsProgressBarUI::getSnapToPositionToBringChildIntoView(
    engine::ScrollRect& scrollRect, engine::GameObject& child) {
    // Brings pending layout up to date first, since the positions read below could otherwise be
    // stale.
    engine::Canvas::forceUpdateCanvases();
    engine::GameObject* viewport =
        scrollRect.viewport ? scrollRect.viewport.get() : &scrollRect.gameObject();
    const engine::Vector3 v = viewport->transform().localPosition();
    const engine::Vector3 c = child.transform().localPosition();
    return {-(v.x + c.x), -(v.y + c.y)};
}

void RewardsProgressBarUI::updateBarSize() {
    auto* element = gameObject().getOrAddComponent<engine::LayoutElement>();
    // One unit of amount takes _pixelPerProgress of width: _maxAmount 10 without padding gives (10
    // - 1) * 230 = 2070.
    element->preferredWidthValue = (getMaxAmountForBar() - getStartAmountFrom()) * _pixelPerProgress;
}

int RewardsProgressBarUI::getRewardPosFirstToCenter() const {
    const int first = getFirstIndexOnState(StateGloryReward::ForClaim, _rewards);
    return first == -1 ? getRewardClosesToAmount(&_rewards, getCurrentAmount()) : first;
}

// Returns an index, or -1 when the list is null, empty or holds null steps only.
int RewardsProgressBarUI::getRewardClosesToAmount(const Steps* rewards, int amount) {
    if (!rewards || rewards->empty())
        return -1;
    int best = -1;
    long long bestDistance = 0;
    for (std::size_t i = 0; i < rewards->size(); ++i) {
        const auto& step = (*rewards)[i];
        if (!step)
            continue;
        // Widened to long long so that the difference of two distant ints cannot overflow.
        const long long distance = std::llabs(static_cast<long long>(step->getAmount()) - amount);
        // The <= lets a later step win a tie: for amounts 1 and 3 and a user at 2, index 1 is
        // returned.
        if (best == -1 || distance <= bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

void RewardsProgressBarUI::selectNextReward(int amount, bool showPanelSelected) {
    startTask(selectNextRewardRoutine(amount, showPanelSelected));
}

void RewardsProgressBarUI::selectNextRewardDelay(int amount, double delay,
                                                 bool showPanelSelected) {
    startTask([this, amount, delay, showPanelSelected]() -> engine::Task {
        co_await engine::seconds(delay);
        // The search runs after the delay, so it sees the node states of that moment, not those at
        // the call.
        selectNextReward(amount, showPanelSelected);
    });
}

engine::Task RewardsProgressBarUI::selectNextRewardRoutine(int amount, bool showPanelSelected) {
    engine::Ref<RewardProgressUI> next;
    for (const auto& ref : _rewardsUI) {
        RewardProgressUI* node = ref.get();
        // Strictly greater, so the step at amount itself is skipped. The state is the one the node
        // last stored, which means a node not filled yet still has its default.
        if (node && node->rewardProgress && node->rewardProgress->getAmount() > amount &&
            node->getState() == StateGloryReward::ForClaim) {
            next = node;
            break;
        }
    }
    if (!next)
        co_return;
    centerOnObject(&next->gameObject(), true);
    co_await engine::seconds(TIME_GO_NEXT_REWARD);
    if (showPanelSelected)
        if (RewardProgressUI* node = next.get())
            selectReward(node);
}

}  // namespace qm
