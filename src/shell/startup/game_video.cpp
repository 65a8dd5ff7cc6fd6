/*
 * Runs a film by reacting to its video player's events. play() connects the handlers before it
 * asks for preparation; a prepared player starts itself, and the start and end events move the
 * state and call the callbacks set from outside. The clip may first have to be loaded, and both
 * outcomes of that load lead back to the player's prepare. LogoVideo changes the behaviour through
 * the init() and onUpdate() hooks alone.
 */
#include "shell/startup/game_video.h"

#include "core/services/logger.h"
#include "core/services/user_prefs.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/video/video_player.h"
#include "engine/assets/asset.h"
#include "shell/asset_manager.h"
#include "shell/audio_manager.h"
#include "shell/startup/init_login_and_download.h"
#include "shell/startup/video_subtitles_ui.h"

namespace qm {

void GameVideo::play(VideoSubtitlesUI* subtitles) {
    // Comes first so that a subclass can set its flags, such as enableClick, before a player event
    // or a click can arrive.
    init();
    if (AudioManager* audio = AudioManager::instance())
        audio->stopMusic();
    if (!video)
        video = gameObject().getOrAddComponent<engine::VideoPlayer>();
    if (auto* source = getComponent<engine::AudioSource>()) {
        const float volume = UserPrefs::GetFloat(MUSIC_VOLUME_KEY, 0.5f);
        // With no stored value the volume is 0.5. A negative stored value becomes full volume, so
        // -1 gives 1, while 0 stays silent.
        source->setVolume(volume < 0.f ? 1.f : volume);
    }
    engine::VideoPlayer& player = *video;
    // A player that already has a camera keeps both that camera and its render mode.
    if (!player.targetCamera()) {
        player.setTargetCamera(&engine::Camera::main());
        player.setRenderMode(engine::VideoRenderMode::CameraNearPlane);
    }
    player.errorReceived = [this](engine::VideoPlayer&, const std::string& message) {
        onError(message);
    };
    player.loopPointReached = [this](engine::VideoPlayer&) { onEndOfFilm(); };
    player.started = [this](engine::VideoPlayer&) { onStartedPlayer(); };
    player.prepareCompleted = [](engine::VideoPlayer& p) { p.play(); };
    player.setWaitForFirstFrame(true);
    prepare();
    videoSubtitles = subtitles;
    if (subtitles)
        subtitles->play(nameSubtitles, &player);
}

void GameVideo::prepare() {
    if (video->clip() || clipAddress.empty()) {
        video->prepare();
        return;
    }
    // A clip that does not load leaves the player without one: its prepare reports the error.
    AssetManager::loadAssetAsync(
        clipAddress, engine::AssetKind::Video,
        [self = engine::Ref<GameVideo>(this)](const AssetManager::Entry& entry) {
            // The load can finish after this object or its player has gone, so both are tested
            // before use.
            if (!self || !self->video)
                return;
            if (const auto asset = entry ? entry->as<engine::VideoClipAsset>() : nullptr)
                self->video->setClip(asset->clip());
            self->video->prepare();
        },
        {},
        [self = engine::Ref<GameVideo>(this)](const std::string&) {
            if (self && self->video)
                self->video->prepare();
        });
}

void GameVideo::onStartedPlayer() {
    InitLoginAndDownload::log(this, "video started");
    // Set before the callback below, so that isPlayingVideo() already holds when the callback
    // asks.
    state = State::Playing;
    // The scene task of a started film: one zero-second step, nothing else.
    startTask([]() -> engine::Task { co_await engine::seconds(0); });
    if (onStarted_)
        onStarted_(*this);
}

void GameVideo::onEndOfFilm() {
    InitLoginAndDownload::log(this, "video ended");
    // Set before the finish callback, so the callback sees a film that is no longer playing and
    // clicks no longer count.
    state = State::Finished;
    finishShowingVideo();
    if (videoSubtitles)
        videoSubtitles->stop();
    if (destroyOnFinish)
        engine::Object::destroy(&gameObject());
}

// A failure takes the same exit as a normal end, so whoever waits for the finish callback is told
// in both cases. The state is left as it was.
void GameVideo::onError(const std::string& message) {
    Logger::warn("GameVideo", "Can't play video " + message);
    finishShowingVideo();
}

void GameVideo::finishShowingVideo() {
    if (videoSubtitles)
        videoSubtitles->stop();
    if (onFinishVideo_) {
        // The callback may destroy this object or set another callback.
        const Callback callback = onFinishVideo_;
        callback(*this);
    }
}

void GameVideo::click() {
    if (state == State::Playing && enableClick && onMouseDown_) {
        // Copied for the same reason as in finishShowingVideo(): the handler may replace
        // onMouseDown_ or destroy this film while it runs.
        const Callback callback = onMouseDown_;
        callback(*this);
    }
}

void GameVideo::update() {
    if (engine::Input::getKeyUp(engine::KeyCode::Escape))
        onEscapePressed();
    onUpdate();
}

void GameVideo::onPointerDown(engine::PointerEventData&) { click(); }

// Walks the scenes loaded now and compares names exactly; a null scene is passed over.
bool LogoVideo::isLoadedScene(std::string_view sceneName) {
    for (std::size_t i = 0; i < engine::SceneManager::sceneCount(); ++i)
        if (const engine::Scene* scene = engine::SceneManager::getSceneAt(i);
            scene && scene->name() == sceneName)
            return true;
    return false;
}

void LogoVideo::init() { enableClick = false; }

// Does its work once. A playback time of exactly 0.02 s still waits; the first frame above it goes
// on.
void LogoVideo::onUpdate() {
    if (unloadedScene_ || !video || video->time() <= UNLOAD_AFTER_SECONDS)
        return;
    if (isLoadedScene("Splash"))
        engine::SceneManager::unloadScene("Splash");
    enableClick = true;
    // Set even when "Splash" was not loaded, so the scene list is not searched again on later
    // frames.
    unloadedScene_ = true;
}

}  // namespace qm
