#pragma once
// The start-up films of the main scene: the logo film at every start of the scene and the
// intro film once, on the first run at tutorial checkpoint Start, with the overlay canvas, the
// skip button and the subtitle line.
//
// The logo's end is announced 0.1 s after it ends (also at once-plus-0.1 s when the scene has
// no logo to play): finishedPlayingLogo set, onFinishPlayingLogoVideo run, current film cleared,
// "FINISH_LOGO_VIDEO" posted, then "FINISH_PLAYING_VIDEO" with "logo". The intro is due when
// "playedIntroVideo" is not 1 and the checkpoint is Start; its end saves "isFirstPlay" = 1,
// stores "playedIntroVideo" = 1 and posts "FINISH_PLAYING_VIDEO" with "intro" at once.
// isShowingVideo() counts a film still waiting to start. Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "engine/component.h"

namespace qm::engine {
class GameObject;
}

namespace qm {

class ButtonVideoSkip;
class GameVideo;
class IntroVideo;
class LogoVideo;
class VideoSubtitlesUI;

class VideosManager : public engine::Component {
  public:
    static constexpr std::string_view PLAYED_INTRO_KEY = "playedIntroVideo";
    static constexpr std::string_view FIRST_PLAY_KEY = "isFirstPlay";
    static constexpr double ANNOUNCE_LOGO_END_SECONDS = 0.1;
    static constexpr int CHECKPOINT_START = 1;

    static VideosManager* Instance() { return instance_.get(); }
    static bool isShowingVideo();
    static bool isWaitingStartVideo();
    static bool isFinishedPlayingLogo() { return finishedPlayingLogo; }
    static bool hasToShowIntroVideo();

    // Process-wide: they survive a reload of the main scene.
    static inline bool finishedPlayingLogo = false;
    static inline bool finishPlayingIntroVideoFlag = false;

    engine::Ref<LogoVideo> logoVideo;
    engine::Ref<IntroVideo> introVideo;
    std::string templateIntroVideo;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<ButtonVideoSkip> skipButton;
    engine::Ref<VideoSubtitlesUI> videosSubtitles;
    bool hasToPlayLogoVideo = true;
    engine::Ref<GameVideo> currentVideo;
    std::function<void()> onFinishPlayingLogoVideo;

    bool checkHasToPlayLogoVideo(std::function<void()> onFinish);
    bool checkPlayIntroVideo();
    void playIntroVideo();
    static void showCanvasUI(bool show);
    void showSkipButton(bool show);
    void onClickSkip();
    void mouseDown(GameVideo& video);

    void awake() override;
    void onDestroy() override;

  private:
    void finishPlayingLogoVideo(GameVideo& video);
    void finishPlayingIntroVideo(GameVideo& video);
    void announceLogoEnd();

    static inline engine::Ref<VideosManager> instance_;
};

}  // namespace qm
