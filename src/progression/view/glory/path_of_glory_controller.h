#pragma once
// GLORY_PATH: the current glory path as a track, its bonus chest, the selection panel, the
// season-pass panel and the season's background; the new-season message once after a season
// change.
//
// Start (a task of the screen): the background named by the path's `background` loads with the
// tag "menusDialog" and is made under its container unless the screen is gone by then (a name
// holding "/" or ".." is refused as a key); the title; the tutorial is told; 0.01 s later the
// bar; a frame later the chest and the "PURCHASED_SEASON" listener; then, when the manager's
// new-season flag is set, it is cleared and the message plays: the selection area hidden,
// "mus_campaign_completed", the music stopped, 0.25 s, the message for 4.5 s, its fade-out,
// 0.9 s, the selection area fades in and the music crossfades back, looping.
//
// checkForceComplete has no caller here (kept for the prologue's forced completion).
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"
#include "progression/view/bus_listener.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class GloryBonusRewardUI;
class GloryProgressBarUI;

class PathOfGloryController : public engine::Component {
  public:
    static constexpr const char* kMemoryTag = "menusDialog";
    static constexpr const char* kTitle = "path_of_glory_title";
    static constexpr const char* kNewSeasonSound = "mus_campaign_completed";
    static constexpr double kBarDelay = 0.01;
    static constexpr double kMessageDelay = 0.25;
    static constexpr double kMessageSeconds = 4.5;
    static constexpr double kMessageFadeSeconds = 0.9;

    engine::Ref<engine::GameObject> _backgroundContainer;
    engine::Ref<GloryProgressBarUI> _gloryBar;
    std::string _newSeasonTemplate;
    engine::Ref<engine::GameObject> _selectedReward;
    engine::Ref<engine::GameObject> _seasonMessageContainer;
    engine::Ref<engine::Text> _title;
    engine::Ref<GloryBonusRewardUI> _gloryBonusRewardUI;
    std::string _nameMusicPlaying;
    bool _destroyed = false;

    void start() override;
    void onDestroy() override;

    engine::Task startScreen();
    engine::Task playNewSeason();
    void onPurchasedSeason();
    void checkForceComplete();
    // The background made under its container (null before it arrives, or when refused).
    engine::GameObject* background() const { return background_.get(); }
    engine::GameObject* seasonMessage() const { return message_.get(); }

    // A content name usable as an asset key: not empty, no "/" and no "..".
    static bool isAssetKey(const std::string& name);

  private:
    void loadBackground();

    BusListener purchased_;
    engine::Ref<engine::GameObject> background_;
    engine::Ref<engine::GameObject> message_;
};

// The new-season message: the current path's name and subtitle when it starts.
class GloryPathNewSeasonUI : public engine::Component {
  public:
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _subTitle;

    void start() override;
};

// The endless background of the track: two tiles of equal width; when the one covering the
// window leaves it, the other becomes current, and the other one is kept beside the current one
// on the side the window extends to.
class ScrollGloryBarVFX : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _backgrounds[2];
    engine::Ref<engine::GameObject> _min;
    engine::Ref<engine::GameObject> _max;
    int current = 0;
    float wideBackground = 0.f;

    void awake() override;
    void update() override;
    int nextPos() const { return (current + 1) % 2; }

  private:
    void measure();
    float firstY_ = 0.f;
};

}  // namespace qm
