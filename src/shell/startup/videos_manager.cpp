/*
 * Runs one film at a time through currentVideo, which the skip handling and the status queries all
 * read. awake() starts the logo or, without one, goes straight to announcing its end. The intro is
 * started from outside through checkPlayIntroVideo(), which refuses while a film is current or the
 * logo is still to play. Each film reports back through callbacks added here, and other code
 * learns of the end through the flags and notifications.
 */
#include "shell/startup/videos_manager.h"

#include "core/services/notification_manager.h"
#include "core/services/user_prefs.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "shell/startup/game_video.h"
#include "shell/startup/init_login_and_download.h"
#include "shell/startup/video_subtitles_ui.h"
#include "ui/button_video_skip.h"
#include "ui/ui_hooks.h"

namespace qm {

bool VideosManager::isShowingVideo() {
    const VideosManager* self = instance_.get();
    return self && self->currentVideo;
}

bool VideosManager::isWaitingStartVideo() {
    const VideosManager* self = instance_.get();
    return self && self->currentVideo && self->currentVideo->isWaitingPlayVideo();
}

bool VideosManager::hasToShowIntroVideo() {
    return !finishPlayingIntroVideoFlag &&
           UiHooks::current().tutorialCheckpoint() == CHECKPOINT_START;
}

void VideosManager::awake() {
    finishPlayingIntroVideoFlag = false;
    showSkipButton(false);
    // Must precede showCanvasUI(), which is static and does nothing while there is no instance.
    instance_ = this;
    showCanvasUI(false);
    // Caches the stored preference; hasToShowIntroVideo() reads this flag and not the preference
    // itself.
    finishPlayingIntroVideoFlag = UserPrefs::GetInt(PLAYED_INTRO_KEY, 0) == 1;
    if (skipButton && skipButton->button)
        skipButton->button->onClick.addListener([this] { onClickSkip(); });
    checkHasToPlayLogoVideo({});
}

void VideosManager::onDestroy() {
    if (instance_.get() == this)
        instance_ = nullptr;
}

bool VideosManager::checkHasToPlayLogoVideo(std::function<void()> onFinish) {
    InitLoginAndDownload::log(this, "checkHasToPlayLogoVideo");
    // Stored before the branch, since both paths end in announceLogoEnd(), which runs it. A return
    // of false therefore still leads to the callback.
    onFinishPlayingLogoVideo = std::move(onFinish);
    if (!hasToPlayLogoVideo || !logoVideo) {
        hasToPlayLogoVideo = false;
        announceLogoEnd();
        return false;
    }
    currentVideo = logoVideo.get();
    logoVideo->gameObject().setActive(true);
    logoVideo->play(nullptr);
    showCanvasUI(true);
    logoVideo->addOnFinishVideo([this](GameVideo& v) { finishPlayingLogoVideo(v); });
    logoVideo->addOnMouseDown([this](GameVideo& v) { mouseDown(v); });
    hasToPlayLogoVideo = false;
    return true;
}

void VideosManager::finishPlayingLogoVideo(GameVideo& video) {
    showCanvasUI(false);
    announceLogoEnd();
    engine::Object::destroy(&video.gameObject());
}

void VideosManager::announceLogoEnd() {
    startTask([this]() -> engine::Task {
        co_await engine::seconds(ANNOUNCE_LOGO_END_SECONDS);
        finishedPlayingLogo = true;
        if (onFinishPlayingLogoVideo) {
            // Called through a copy, because the callback may assign a new
            // onFinishPlayingLogoVideo while it runs.
            const auto callback = onFinishPlayingLogoVideo;
            callback();
        }
        // Cleared before the posts, so that an observer of either one can call
        // checkPlayIntroVideo() without being refused for a running film.
        currentVideo = nullptr;
        NotificationManager::post(NotificationManager::FINISH_LOGO_VIDEO);
        NotificationManager::post(NotificationManager::FINISH_PLAYING_VIDEO, std::string("logo"));
    });
}

bool VideosManager::checkPlayIntroVideo() {
    InitLoginAndDownload::log(this, "checkPlayIntroVideo");
    // False here means "not now", which the caller can't tell from "not due" below.
    if (currentVideo || hasToPlayLogoVideo) {
        InitLoginAndDownload::log(this, "checkPlayIntroVideo 2");
        return false;
    }
    if (!hasToShowIntroVideo())
        return false;
    finishPlayingIntroVideoFlag = false;
    InitLoginAndDownload::log(this, "checkPlayIntroVideo playIntroVideo");
    playIntroVideo();
    return true;
}

void VideosManager::playIntroVideo() {
    if (!introVideo) {
        engine::GameObject* made = engine::Engine::current().instantiate(templateIntroVideo,
                                                                           &gameObject());
        introVideo = made ? made->getComponent<IntroVideo>() : nullptr;
        if (!introVideo) {
            // Nothing to show: the film ends as a broken one would.
            if (made)
                engine::Object::destroy(made);
            // The preference is not written here, so the next awake() finds the intro due again.
            // The post happens before checkPlayIntroVideo() returns true.
            finishPlayingIntroVideoFlag = true;
            NotificationManager::post(NotificationManager::FINISH_PLAYING_VIDEO,
                                      std::string("intro"));
            return;
        }
        made->setAsFirstSibling();
    }
    IntroVideo& intro = *introVideo;
    intro.gameObject().setParent(&gameObject(), false);
    intro.gameObject().setActive(true);
    currentVideo = &intro;
    intro.addOnFinishVideo([this](GameVideo& v) { finishPlayingIntroVideo(v); });
    intro.addOnMouseDown([this](GameVideo& v) { mouseDown(v); });
    // Unlike the logo, the intro brings up the canvas only once the film has really started.
    intro.addOnStartedVideo([](GameVideo&) { showCanvasUI(true); });
    intro.play(videosSubtitles.get());
}

void VideosManager::finishPlayingIntroVideo(GameVideo& video) {
    showCanvasUI(false);
    // The film is cleared and the flag set before the post, so observers already see the intro as
    // over.
    currentVideo = nullptr;
    engine::Object::destroy(&video.gameObject());
    UserPrefs::SetInt(FIRST_PLAY_KEY, 1);
    UserPrefs::Save();
    UserPrefs::SetInt(PLAYED_INTRO_KEY, 1);
    finishPlayingIntroVideoFlag = true;
    NotificationManager::post(NotificationManager::FINISH_PLAYING_VIDEO, std::string("intro"));
}

void VideosManager::mouseDown(GameVideo& video) {
    // With skipWithButton a click on the film only offers the button, and a click on that skips;
    // otherwise the first click skips.
    if (video.skipWithButton)
        showSkipButton(true);
    else
        onClickSkip();
}

void VideosManager::onClickSkip() {
    if (GameVideo* video = currentVideo.get())
        video->finishShowingVideo();
    showSkipButton(false);
}

void VideosManager::showCanvasUI(bool show) {
    VideosManager* self = instance_.get();
    if (!self)
        return;
    if (self->canvas)
        self->canvas->setActive(show);
    // Hiding the canvas hides the button too, so it is not already active when the canvas next
    // appears.
    if (!show)
        self->showSkipButton(false);
}

void VideosManager::showSkipButton(bool show) {
    if (!skipButton)
        return;
    skipButton->gameObject().setActive(show);
    // Each further click on the film restarts the button's time-out.
    if (show)
        skipButton->resetTimeOut();
}

}  // namespace qm
