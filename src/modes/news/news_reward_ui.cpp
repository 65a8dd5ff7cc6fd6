/*
 * Binds news entries to their claim widgets and runs a claim from the press to the reply. A press
 * starts two things that end independently, a timed presentation and a request through
 * NewsManager, each with its own flag; isClaiming() is true while either is set. The block for a
 * single entry writes the claimed flag into the shared PopupDefinition, whereas a social slot
 * changes its own _state and leaves the entry alone. Listeners and reply callbacks can outlive
 * their widget, so they hold an engine::Ref and test it before use.
 */
#include "modes/news/news_reward_ui.h"

#include "core/content/popup_definition.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "modes/news/news_manager.h"
#include "modes/news/news_view.h"
#include "progression/view/rewards_loader_ui.h"
#include "shell/menu_manager.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

void setActive(engine::GameObject* object, bool on) {
    if (object)
        object->setActive(on);
}

// The group is added on first use, so a template need not provide one. The alpha is set, not
// multiplied, so dimming twice still gives 0.5.
void dimClaimed(RewardsLoaderUI* loader) {
    if (!loader)
        return;
    auto* group = loader->gameObject().getOrAddComponent<engine::CanvasGroup>();
    group->alpha = NewsRewardUI::kClaimedAlpha;
}

// A reward object can exist and yield no items, as with "reward": {}; that counts as no reward.
bool hasItems(const PopupDefinition& entry) {
    return entry.reward && !entry.reward->getItemsRewards(nullptr).empty();
}

// Does nothing without a menu manager. Each claim pairs one call with true and, when the reply
// callback runs, one with false.
void showClaimLoading(bool show) {
    MenuManager* menus = MenuManager::Instance();
    if (!menus)
        return;
    if (show)
        menus->goToDialog(ViewType::LOADING_ICON_ON_CLICK);
    else
        menus->startExitingDialog(ViewType::LOADING_ICON_ON_CLICK);
}

void playClaimSound() {
    if (UiHooks::current().playSfx)
        UiHooks::current().playSfx(NewsRewardUI::kClaimSound, "");
}

}  // namespace

// Shows the block for an entry that has reward items and no group. For any other entry, null
// included, it hides itself and leaves the button and loader as they were.
void NewsRewardUI::init(std::shared_ptr<PopupDefinition> entry) {
    _data = std::move(entry);
    const bool shows = _data && _data->group.empty() && hasItems(*_data);
    gameObject().setActive(shows);
    if (!shows)
        return;
    if (RewardsLoaderUI* loader = _reward.get())
        loader->setReward(_data->reward, false, nullptr);
    if (engine::Button* button = _button.get()) {
        engine::Ref<NewsRewardUI> self(this);
        // init() can run again on the same block; without this, listeners would pile up and an old
        // one would answer the press too.
        button->onClick.removeAllListeners();
        button->onClick.addListener([self] {
            if (auto* block = self.get())
                block->onClickClaim();
        });
    }
    setStateClaimed(_data->claimed);
}

// Writes the flag into the shared entry, so other holders of that entry see it as well. It ends
// the presentation half of a claim and leaves _serverRequest to the reply.
void NewsRewardUI::setStateClaimed(bool claimed) {
    if (_data)
        _data->claimed = claimed;
    setActive(_claimedText.get(), claimed);
    if (engine::Button* button = _button.get())
        button->gameObject().setActive(!claimed);
    _playingAnim = false;
    if (claimed)
        dimClaimed(_reward.get());
}

void NewsRewardUI::onClickClaim() {
    // The guard, not the hidden button, is what stops a second claim when this is called directly.
    if (!_data || isClaiming())
        return;
    if (engine::Button* button = _button.get()) {
        button->interactable = false;
        button->gameObject().setActive(false);
    }
    if (RewardsLoaderUI* loader = _reward.get())
        loader->playClaim();
    startTask([this]() -> engine::Task {
        // setStateClaimed() clears _playingAnim too, so the presentation ends after 1 s whether or
        // not the reply has come.
        co_await engine::seconds(kClaimedDelaySeconds);
        setStateClaimed(true);
    });
    showClaimLoading(true);
    engine::Ref<NewsRewardUI> self(this);
    NewsManager::claimReward(_data, [self] {
        // Runs before the block is tested: the loading popup must go even if the detail was
        // destroyed while waiting.
        showClaimLoading(false);
        if (auto* block = self.get())
            block->_serverRequest = false;
    });
    _playingAnim = true;
    _serverRequest = true;
    playClaimSound();
}

// The result doubles as a search key: init() looks for it inside the template names, so both have
// to change together.
const char* NewsRewardSocialItemUI::networkName(socialButtons network) {
    switch (network) {
        case socialButtons::Facebook:
            return "Facebook";
        case socialButtons::Twitch:
            return "Twitch";
        case socialButtons::Discord:
            return "Discord";
    }
    return "Facebook";
}

// Rebinds the slot: network, reward, claim listener, state, then a new social button. A null entry
// stops right after being stored, leaving the widgets as they were.
void NewsRewardSocialItemUI::init(std::shared_ptr<PopupDefinition> entry) {
    _data = std::move(entry);
    if (!_data)
        return;
    const std::string text = _data->getUrlButtonTranslated();
    // Facebook is tested before Discord, and other text means Twitch: "Join us on Discord" gives
    // Discord, "Watch live" gives Twitch. Empty text keeps the type already set, at first
    // Facebook.
    if (!text.empty())
        _socialButtonType = text.find("Facebook") != std::string::npos  ? socialButtons::Facebook
                            : text.find("Discord") != std::string::npos ? socialButtons::Discord
                                                                        : socialButtons::Twitch;
    if (RewardsLoaderUI* loader = _reward.get())
        loader->setReward(_data->reward, false, nullptr);
    engine::Ref<NewsRewardSocialItemUI> self(this);
    if (engine::Button* claim = _claimButton.get()) {
        claim->onClick.removeAllListeners();
        claim->onClick.addListener([self] {
            if (auto* slot = self.get())
                slot->onClickClaim();
        });
    }
    updateState();
    if (_socialButton)
        engine::Object::destroy(&_socialButton->gameObject());
    // Cleared before the search, so a slot that finds no usable template is left without a button
    // and not with the destroyed one.
    _socialButton = nullptr;
    const std::string network = networkName(_socialButtonType);
    for (const auto& name : _socialButtonTemplates) {
        // For Discord, "Social Button Facebook" and "Social Button Twitch" are passed over and
        // "Social Button Discord" is instantiated.
        if (name.find(network) == std::string::npos)
            continue;
        engine::GameObject* made = engine::Engine::current().instantiate(name, _buttonContainer.get());
        auto* button = made ? made->getComponent<engine::Button>() : nullptr;
        if (!button)
            break;
        made->transform().setLocalPosition({});
        button->onClick.addListener([self] {
            if (auto* slot = self.get())
                slot->onClickSocialButton();
        });
        _socialButton = button;
        break;
    }
}

// The entry's claimed flag is asked first, so a claimed entry shows as claimed even if its link
// was also opened.
void NewsRewardSocialItemUI::updateState() {
    if (!_data)
        return;
    setState(_data->claimed                       ? state::claimed
             : NewsManager::isUnlockedClaim(*_data) ? state::toClaim
                                                    : state::locked);
}

// Resets to a neutral look first, then each case turns on what it needs, so a state can follow any
// other without leftovers.
void NewsRewardSocialItemUI::setState(state next) {
    _state = next;
    setActive(_tick.get(), false);
    setActive(_lock.get(), false);
    for (auto& text : _claimedTexts)
        setActive(text.get(), false);
    engine::Button* claim = _claimButton.get();
    if (claim) {
        // The claimed state hides this button, so it has to come back before another state is
        // shown.
        claim->gameObject().setActive(true);
        claim->interactable = false;
    }
    switch (next) {
        case state::locked:
            setActive(_lock.get(), true);
            break;
        case state::toClaim:
            if (claim)
                claim->interactable = true;
            break;
        case state::claimed:
            dimClaimed(_reward.get());
            for (auto& text : _claimedTexts)
                setActive(text.get(), true);
            setActive(_tick.get(), true);
            if (claim)
                claim->gameObject().setActive(false);
            break;
    }
}

void NewsRewardSocialItemUI::onClickSocialButton() {
    if (!_data)
        return;
    NewsGoToUI::openWebAddress(_data->url);
    NewsManager::unlockClaim(*_data);
    // Just a locked slot moves on. Opening the link again from a claimed slot must not offer the
    // claim a second time.
    if (_state == state::locked)
        setState(state::toClaim);
}

void NewsRewardSocialItemUI::onClickClaim() {
    // The state test matters because the listener stays attached while the slot is locked or
    // claimed.
    if (!_data || isClaiming() || _state != state::toClaim)
        return;
    if (RewardsLoaderUI* loader = _reward.get())
        loader->playClaim();
    if (engine::Button* claim = _claimButton.get())
        claim->gameObject().setActive(false);
    startTask([this]() -> engine::Task {
        co_await engine::seconds(NewsRewardUI::kClaimedDelaySeconds);
        setState(state::claimed);
        // Unlike setStateClaimed(), setState() does not touch this flag, so it is cleared here.
        _playingAnim = false;
    });
    showClaimLoading(true);
    engine::Ref<NewsRewardSocialItemUI> self(this);
    NewsManager::claimReward(_data, [self] {
        if (auto* slot = self.get())
            slot->_serverRequest = false;
        showClaimLoading(false);
    });
    _playingAnim = true;
    _serverRequest = true;
    playClaimSound();
}

// Fills the slots with the members of the entry's group; an entry without a group, or none, hides
// the whole block.
void NewsRewardsSocialUI::init(const std::shared_ptr<PopupDefinition>& entry) {
    if (!entry || entry->group.empty()) {
        gameObject().setActive(false);
        return;
    }
    // Hiding the slots first keeps a smaller group clean: with two members, a third slot stays
    // hidden.
    for (auto& slot : _socialItems)
        if (auto* s = slot.get())
            s->gameObject().setActive(false);
    gameObject().setActive(true);
    const auto members = NewsManager::getNewsOfGroup(entry->group);
    // Bounded by both lists. A group of four over three slots shows the first three members.
    for (std::size_t i = 0; i < members.size() && i < _socialItems.size(); ++i) {
        NewsRewardSocialItemUI* slot = _socialItems[i].get();
        if (!slot)
            continue;
        slot->gameObject().setActive(true);
        slot->init(members[i]);
    }
}

// One busy slot is enough for the block to count as claiming.
bool NewsRewardsSocialUI::isClaiming() const {
    for (const auto& slot : _socialItems)
        if (const auto* s = slot.get(); s && s->isClaiming())
            return true;
    return false;
}

}  // namespace qm
