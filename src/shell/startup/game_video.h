#pragma once
// A start-up film: the object's video player wrapped in a small state machine (WaitingPlay,
// Playing, Finished) with finish, start and click callbacks that the video manager sets.
// play() runs init() (virtual), stops the music, sets the object's audio volume from the music
// volume preference, prepares the player and plays it once prepared. The end of the film, an
// error (warned "Can't play video " + message) and a skip all end in finishShowingVideo(), so
// start-up never waits on a broken film. Clicks, and Escape released, count only while Playing
// and enableClick; onUpdate() (virtual) runs every frame after the Escape test.
//
// LogoVideo ignores clicks until it has played more than 0.02 s; then it unloads the first
// scene "Splash" (when loaded) and allows them. Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/ui/event_data.h"

namespace qm::engine {
class VideoPlayer;
}

namespace qm {

class VideoSubtitlesUI;

class GameVideo : public engine::Component, public engine::PointerDownHandler {
  public:
    enum class State { WaitingPlay = 0, Playing = 1, Finished = 2 };
    using Callback = std::function<void(GameVideo&)>;
    static constexpr std::string_view MUSIC_VOLUME_KEY = "MusicVolumeV3";

    State state = State::WaitingPlay;
    engine::Ref<engine::VideoPlayer> video;
    engine::Ref<VideoSubtitlesUI> videoSubtitles;
    std::string nameSubtitles;
    // The film's catalogue address, loaded when the player has no clip yet.
    std::string clipAddress;
    bool skipWithButton = false;
    bool destroyOnFinish = false;
    bool enableClick = true;

    void play(VideoSubtitlesUI* subtitles);
    void finishShowingVideo();
    void addOnFinishVideo(Callback callback) { onFinishVideo_ = std::move(callback); }
    void addOnMouseDown(Callback callback) { onMouseDown_ = std::move(callback); }
    void addOnStartedVideo(Callback callback) { onStarted_ = std::move(callback); }
    bool isPlayingVideo() const { return state == State::Playing; }
    bool isWaitingPlayVideo() const { return state == State::WaitingPlay; }
    void onEscapePressed() { click(); }

    void update() override;
    void onPointerDown(engine::PointerEventData& e) override;

  protected:
    virtual void init() {}
    virtual void onUpdate() {}

  private:
    void click();
    void onStartedPlayer();
    void onEndOfFilm();
    void onError(const std::string& message);
    void prepare();

    Callback onFinishVideo_, onStarted_, onMouseDown_;
};

class LogoVideo : public GameVideo {
  public:
    static constexpr double UNLOAD_AFTER_SECONDS = 0.02;
    static bool isLoadedScene(std::string_view sceneName);
    bool unloadedScene() const { return unloadedScene_; }

  protected:
    void init() override;
    void onUpdate() override;

  private:
    bool unloadedScene_ = false;
};

class IntroVideo : public GameVideo {};

}  // namespace qm
