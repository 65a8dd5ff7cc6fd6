#pragma once
// A campaign made available just now, presented on the main menu: its boss with a speech bubble
// and an effect until the player taps it (pending action 4), and, after a completed campaign,
// the campaign selection opened to present the new difficulty. The pending actions carry what
// is due across restarts. One boss at a time: a check while one is due or shown starts none.
// Main thread only.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "core/services/notification_manager.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class BossBubbleUI;
class Campaign;

class UnlockCampaignBossUI : public engine::Component {
  public:
    static constexpr float kFadeOut = 0.3f;

    engine::Ref<BossBubbleUI> _bubble;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::GameObject> _containerVFX;

    // "Virode ro Zazizar" -> "virode_ro_zazizar".
    static std::string keyOf(const Campaign& campaign);
    void init(std::shared_ptr<Campaign> campaign, std::function<void()> onDone);
    void onClick();

  private:
    std::function<void()> _onDone;
    bool _leaving = false;
};

class UnlockCampaignAnim : public engine::Component {
  public:
    static constexpr float kCheckWait = 0.3f;
    static constexpr float kEventCheckWait = 0.7f;
    static constexpr float kSelectWait = 0.2f;
    static constexpr const char* kLeftHandCampaign = "Virode ro Zazizar";

    std::string _bossTemplateRight;
    std::string _bossTemplateLeft;
    engine::Ref<engine::GameObject> _container;
    engine::Ref<UnlockCampaignBossUI> _currentBoss;

    static UnlockCampaignAnim* current() { return _current.get(); }

    void awake() override { _current = this; }
    void init();
    void checkShowAnims();
    void showSelectCampaign(const std::any& param);
    void showUnlockCampaignEvent(const std::any& param);
    void startCompleteCampaignAnim();
    void startShowBossDialog();
    void doneShowBossDialog();
    void onDestroy() override;
    const std::shared_ptr<Campaign>& campaignUnlock() const { return _campaignUnlock; }

  private:
    void check(float wait);

    static inline engine::Ref<UnlockCampaignAnim> _current;
    bool _init = false;
    bool _bossDue = false;
    std::shared_ptr<Campaign> _campaignUnlock;
    NotificationCallback _selectListener;
    NotificationCallback _checkListener;
};

}  // namespace qm
