#pragma once
// The news detail's claim blocks. NewsRewardUI serves an entry without a group: its reward and a
// Claim button; a claim plays the reward's presentation, asks the server and shows the claimed
// look 1 s after the press. NewsRewardsSocialUI serves a grouped entry: one slot
// (NewsRewardSocialItemUI) per member of the group, each with its reward, a button for its social
// network that opens the member's link, and a Claim button unlocked once that link was opened on
// this device. A block counts as claiming while its 1 s presentation or its request runs.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace engine
class PopupDefinition;
class RewardsLoaderUI;

class NewsRewardUI : public engine::Component {
  public:
    static constexpr double kClaimedDelaySeconds = 1.0;
    static constexpr float kClaimedAlpha = 0.5f;
    static constexpr const char* kClaimSound = "ui_news_reward";

    engine::Ref<RewardsLoaderUI> _reward;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::GameObject> _claimedText;
    std::shared_ptr<PopupDefinition> _data;
    bool _playingAnim = false;
    bool _serverRequest = false;

    void init(std::shared_ptr<PopupDefinition> entry);
    void onClickClaim();
    void setStateClaimed(bool claimed);
    bool isClaiming() const { return _playingAnim || _serverRequest; }
};

class NewsRewardSocialItemUI : public engine::Component {
  public:
    enum class state { locked = 0, toClaim = 1, claimed = 2 };
    enum class socialButtons { Facebook = 0, Twitch = 1, Discord = 2 };

    // The social button templates, one per network, found by their name.
    std::vector<std::string> _socialButtonTemplates;
    engine::Ref<engine::GameObject> _buttonContainer;
    engine::Ref<engine::Button> _claimButton;
    engine::Ref<engine::GameObject> _lock;
    engine::Ref<engine::Button> _socialButton;
    engine::Ref<RewardsLoaderUI> _reward;
    engine::Ref<engine::GameObject> _tick;
    std::vector<engine::Ref<engine::GameObject>> _claimedTexts;
    std::shared_ptr<PopupDefinition> _data;
    state _state = state::locked;
    bool _playingAnim = false;
    bool _serverRequest = false;
    socialButtons _socialButtonType = socialButtons::Facebook;

    static const char* networkName(socialButtons network);

    void init(std::shared_ptr<PopupDefinition> entry);
    void onClickClaim();
    void onClickSocialButton();
    void setState(state next);
    void updateState();
    bool isClaiming() const { return _playingAnim || _serverRequest; }
};

class NewsRewardsSocialUI : public engine::Component {
  public:
    std::vector<engine::Ref<NewsRewardSocialItemUI>> _socialItems;

    void init(const std::shared_ptr<PopupDefinition>& entry);
    bool isClaiming() const;
};

}  // namespace qm
