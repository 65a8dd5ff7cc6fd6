#pragma once
// A timed video player: it decodes nothing; it keeps a clip's clock and reports what a player
// reports. prepare() is done in the next frame (prepareCompleted); play() starts in the next
// frame (started), preparing first when needed; time runs on unscaled time; at the clip's length
// loopPointReached is raised once, and once per pass when looping (a player that does not loop
// stops there). A missing or broken clip raises errorReceived and never starts.
//
// With waitForFirstFrame (the default) time starts at 0 in the frame that reports started;
// without it, time counts from the play() call.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/video/video_clip.h"

namespace qm::engine {

class Camera;

enum class VideoRenderMode { CameraFarPlane, CameraNearPlane, RenderTexture };

class VideoPlayer final : public Component {
  public:
    using Event = std::function<void(VideoPlayer&)>;
    using ErrorEvent = std::function<void(VideoPlayer&, const std::string&)>;

    VideoPlayer() = default;
    VideoPlayer(const VideoPlayer& o);

    const VideoClipPtr& clip() const { return clip_; }
    void setClip(VideoClipPtr clip);
    // A clip description file read at prepare time (a broken one is an error then).
    const std::string& url() const { return url_; }
    void setUrl(std::string path);

    bool isLooping() const { return looping_; }
    void setLooping(bool value) { looping_ = value; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool value) { playOnAwake_ = value; }
    bool waitForFirstFrame() const { return waitForFirstFrame_; }
    void setWaitForFirstFrame(bool value) { waitForFirstFrame_ = value; }
    Camera* targetCamera() const { return camera_; }
    void setTargetCamera(Camera* camera) { camera_ = camera; }
    VideoRenderMode renderMode() const { return renderMode_; }
    void setRenderMode(VideoRenderMode mode) { renderMode_ = mode; }

    void prepare();
    void play();
    void pause();
    void stop();

    bool isPrepared() const { return state_ >= State::Prepared; }
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the clip.
    double time() const;
    double length() const { return clip_ ? clip_->length() : 0.0; }
    std::uint64_t frame() const;

    Event prepareCompleted;
    Event started;
    Event loopPointReached;
    ErrorEvent errorReceived;

    void awake() override;
    void update() override;

  private:
    enum class State { Idle, Preparing, Prepared, Playing, Paused, Failed };
    void fail(const std::string& message);
    void raise(const Event& event, const char* name);
    void finishPrepare();

    VideoClipPtr clip_;
    std::string url_;
    bool looping_ = false;
    bool playOnAwake_ = false;
    bool waitForFirstFrame_ = true;
    Camera* camera_ = nullptr;
    VideoRenderMode renderMode_ = VideoRenderMode::CameraFarPlane;

    State state_ = State::Idle;
    bool wantPlay_ = false;
    std::uint64_t requestFrame_ = 0;
    double requestTime_ = 0.0;
    double start_ = 0.0;   // unscaled time at clip time 0
    double pausedAt_ = 0.0;
};

}  // namespace qm::engine
