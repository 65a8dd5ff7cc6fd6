/*
 * Runs a clip's clock as a small state machine. prepare() and play() just note a request and its
 * frame; update() carries it out in a later frame and raises the events. Clip time is not summed
 * up but derived from start_, so resuming and looping work by moving start_.
 */
#include "engine/video/video_player.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/log_console.h"
#include "engine/time.h"

namespace qm::engine {

// Copies the settings alone: the copy begins Idle, without event handlers, even when the source is
// playing.
VideoPlayer::VideoPlayer(const VideoPlayer& o)
    : Component(o),
      clip_(o.clip_),
      url_(o.url_),
      looping_(o.looping_),
      playOnAwake_(o.playOnAwake_),
      waitForFirstFrame_(o.waitForFirstFrame_),
      camera_(o.camera_),
      renderMode_(o.renderMode_) {}

void VideoPlayer::setClip(VideoClipPtr clip) {
    // Clip and url replace each other; a url left set would win over the clip in finishPrepare().
    stop();
    clip_ = std::move(clip);
    url_.clear();
}

void VideoPlayer::setUrl(std::string path) {
    stop();
    url_ = std::move(path);
    clip_.reset();
}

void VideoPlayer::prepare() {
    if (state_ != State::Idle && state_ != State::Failed)
        return;
    state_ = State::Preparing;
    requestFrame_ = Time::frameCount();
}

void VideoPlayer::play() {
    if (state_ == State::Paused) {
        // Moves the start so that time goes on from the pause: paused at 1 s and resumed at clock
        // 7, the start becomes 6.
        start_ = Time::unscaledTime() - pausedAt_;
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing)
        return;
    if (state_ == State::Idle || state_ == State::Failed)
        prepare();
    wantPlay_ = true;
    requestFrame_ = Time::frameCount();
    requestTime_ = Time::unscaledTime();
}

void VideoPlayer::pause() {
    if (state_ != State::Playing)
        return;
    // Must come before the state changes, because time() answers with pausedAt_ once paused.
    pausedAt_ = time();
    state_ = State::Paused;
}

void VideoPlayer::stop() {
    state_ = State::Idle;
    wantPlay_ = false;
    pausedAt_ = 0.0;
}

double VideoPlayer::time() const {
    if (state_ == State::Paused)
        return pausedAt_;
    if (state_ != State::Playing)
        return 0.0;
    return std::max(0.0, Time::unscaledTime() - start_);
}

std::uint64_t VideoPlayer::frame() const {
    if (!clip_)
        return 0;
    return static_cast<std::uint64_t>(std::floor(time() * clip_->frameRate() + 1e-9));
}

void VideoPlayer::awake() {
    if (playOnAwake_)
        play();
}

// An exception from a handler is logged here, so it does not break off update().
void VideoPlayer::raise(const Event& event, const char* name) {
    if (!event)
        return;
    try {
        event(*this);
    } catch (const std::exception& e) {
        writeLog(LogSeverity::Error, std::string("Exception in VideoPlayer.") + name + ": " + e.what());
    }
}

void VideoPlayer::fail(const std::string& message) {
    // The state is set before the handler runs, so a handler may call play() to try again.
    state_ = State::Failed;
    wantPlay_ = false;
    if (!errorReceived)
        return;
    try {
        errorReceived(*this, message);
    } catch (const std::exception& e) {
        writeLog(LogSeverity::Error, std::string("Exception in VideoPlayer.errorReceived: ") + e.what());
    }
}

void VideoPlayer::finishPrepare() {
    // The file is read anew at each preparation and replaces the clip.
    if (!url_.empty()) {
        std::ifstream in(url_, std::ios::binary);
        if (!in) {
            fail("Cannot open video '" + url_ + "'");
            return;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto clip = VideoClip::parse(url_, text.str(), &error);
        if (!clip) {
            fail("Cannot read video '" + url_ + "': " + error);
            return;
        }
        clip_ = std::make_shared<const VideoClip>(std::move(*clip));
    }
    if (!clip_) {
        fail("No video clip to play");
        return;
    }
    state_ = State::Prepared;
    raise(prepareCompleted, "prepareCompleted");
}

void VideoPlayer::update() {
    const std::uint64_t frame = Time::frameCount();
    if (state_ == State::Preparing && frame > requestFrame_)
        finishPrepare();
    // Not an else: when play() also asked for the preparation, both happen in this one update.
    if (wantPlay_ && state_ == State::Prepared && frame > requestFrame_) {
        wantPlay_ = false;
        state_ = State::Playing;
        start_ = waitForFirstFrame_ ? Time::unscaledTime() : requestTime_;
        raise(started, "started");
    }
    if (state_ != State::Playing || !clip_)
        return;
    const double length = clip_->length();
    const double now = Time::unscaledTime();
    // One long frame may pass the end several times: 7 s into a looping 3 s clip raises two events
    // and leaves time at 1 s. The state is tested on each pass because a handler may stop or pause
    // the player.
    while (state_ == State::Playing && now - start_ + 1e-9 >= length) {
        if (looping_) {
            start_ += length;
            raise(loopPointReached, "loopPointReached");
        } else {
            // Set before the event, so that play() called from the handler is not ignored as
            // already playing.
            state_ = State::Prepared;
            raise(loopPointReached, "loopPointReached");
        }
    }
}

}  // namespace qm::engine
