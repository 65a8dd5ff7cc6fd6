#pragma once
// The campaign mode of the main menu: the entry points the main menu calls (show, hide, the
// tutorial's form), the music, the centre button and logo, and the links to the maps and the
// chapter panel. A brief asked for by the deck choice (showMissionBriefCurrentSelected) opens
// 0.3 s after the next opening, and that opening does not animate the scroll; the campaign's
// music comes 1 s after an opening. Main thread only.
#include <functional>
#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class Image;
}  // namespace engine
class Campaign;
class CampaignMapUI;
class CampaignShowAnim;
class CampaignsMapsUI;
class ChaptersUI;
class Mission;
class PlatformUISelector;

class CampaignCenterButton : public engine::Component {
  public:
    static constexpr const char* kSound = "ui_campaign_mission_open";

    engine::Ref<CampaignsMapsUI> _campaignMapUI;
    engine::Ref<engine::Image> _image;

    void setImage();
    void onClick();
};

class CampaignUI : public engine::Component {
  public:
    static constexpr double kBriefDelay = 0.3;
    static constexpr double kMusicDelay = 1.0;
    static inline bool showBriefSelected = false;

    engine::Ref<CampaignsMapsUI> _campaignsMaps;
    engine::Ref<CampaignCenterButton> _campaignLogo;
    engine::Ref<engine::GameObject> _map;
    engine::Ref<ChaptersUI> _chapters;
    engine::Ref<PlatformUISelector> _chaptersPlatformSelect;
    engine::Ref<CampaignCenterButton> _centerButton;
    engine::Ref<CampaignShowAnim> _showAnim;
    bool _showAnimIntro = false;

    void startShowCampaign(bool anim);
    void startShowTutorial();
    void startHideCampaign(bool doAnim);
    void showCurrentCampaign(bool selectCurrentMission);
    static void showMissionBriefCurrentSelected() { showBriefSelected = true; }
    void showMissionBriefDelayed(std::shared_ptr<Campaign> campaign,
                                 std::shared_ptr<Mission> mission, double time);
    void onClickSwitch();
    bool selectMission(const std::shared_ptr<Mission>& mission, bool force);
    std::shared_ptr<Mission> getSelectedMission() const;
    void selectChapter(int pos);
    void unSelectChapter();
    void addListenerOnClickMission(std::function<void(std::shared_ptr<Mission>)> callback);
    void selectDifficulty(int difficulty);
    void setEnableMouseScroll(bool enable);
    void zoomToLocation(engine::Vector3 loc, float time, float zoom);
    CampaignsMapsUI* getCampaignMaps() const { return _campaignsMaps.get(); }
    CampaignMapUI* getCurrentCampaignMap() const;
    void startTransitionExit();
    void onOutOfFocus() {}

    // Opens the brief of `mission` and initialises it once it exists.
    static void openMissionBrief(std::shared_ptr<Campaign> campaign,
                                 std::shared_ptr<Mission> mission);
    // The campaign screen of the current view, none outside the main menu.
    static CampaignUI* current();

    void onEnable() override;

  private:
    void startMusic();
    void startPendingBrief();

    engine::TaskHandle _briefTask;
    engine::TaskHandle _musicTask;
};

// The entrance of the campaign screen: the mark at the end of the frame ("MarkAnimIn"), the
// chapter panel moving in at the end of the next, the logo 0.15 s later ("LogoAnimIn").
class CampaignShowAnim : public engine::Component {
  public:
    static constexpr double kLogoDelay = 0.15;

    engine::Ref<engine::GameObject> _content;
    engine::Ref<CampaignsMapsUI> _campaignMapsUI;
    engine::Ref<engine::GameObject> _mark;
    engine::Ref<engine::GameObject> _logo;
    engine::Ref<PlatformUISelector> _chaptersPlatformSelect;
    // The button to the other campaigns: the tutorial's form keeps the player on its campaign.
    engine::Ref<engine::GameObject> _switch;

    void showContent(bool anim);
    void hideContent();
    void showTutorialContent();
    void stopShowTasks() { _showContentTask.stop(); }

  private:
    engine::GameObject* chapterPanel() const;
    engine::TaskHandle _showContentTask;
};

}  // namespace qm
