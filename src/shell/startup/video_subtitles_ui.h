#pragma once
// The subtitle line under the intro film. While playing and the player plays, each frame: a
// shown line whose end is below the player's time is hidden; with no line shown, the line for
// the player's time (start <= time < end) is shown, translated. play(name, player) uses the
// whole "Subtitle" content list (the name is not used); stop() hides the line and keeps the
// state. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

namespace qm::engine {
class Text;
class VideoPlayer;
}  // namespace qm::engine

namespace qm {

class Subtitle;

class VideoSubtitlesUI : public engine::Component {
  public:
    enum class State { Idle = 0, Play = 1, Pause = 2 };

    static VideoSubtitlesUI* instance() { return instance_.get(); }

    engine::Ref<engine::Text> subtitleText;
    std::vector<std::shared_ptr<Subtitle>> subtitles;
    std::shared_ptr<Subtitle> currentSubtitle;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    State state = State::Idle;

    void play(const std::string& name, engine::VideoPlayer* player);
    void play(std::vector<std::shared_ptr<Subtitle>> list, engine::VideoPlayer* player);
    void stop();
    double getTime() const;

    void awake() override;
    void onDestroy() override;
    void update() override;

  private:
    std::shared_ptr<Subtitle> lineAt(double time) const;
    void show(bool on);

    static inline engine::Ref<VideoSubtitlesUI> instance_;
};

}  // namespace qm
