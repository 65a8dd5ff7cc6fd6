/*
 * Picks the subtitle for the film's current time and puts its translation into the text object.
 * play() only stores the list and the player; update() does the work by polling the player's
 * clock, so pausing the film freezes the line. An empty list is the signal to search the shared
 * content list instead.
 */
#include "shell/startup/video_subtitles_ui.h"

#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "shell/subtitle.h"

namespace qm {

void VideoSubtitlesUI::awake() { instance_ = this; }

void VideoSubtitlesUI::onDestroy() {
    // A newer component may have taken over the instance already; an older one must not clear it.
    if (instance_.get() == this)
        instance_ = nullptr;
}

void VideoSubtitlesUI::play(const std::string&, engine::VideoPlayer* player) {
    play(std::vector<std::shared_ptr<Subtitle>>{}, player);
}

void VideoSubtitlesUI::play(std::vector<std::shared_ptr<Subtitle>> list,
                            engine::VideoPlayer* player) {
    subtitles = std::move(list);
    videoPlayer = player;
    currentSubtitle.reset();
    show(false);
    state = State::Play;
}

void VideoSubtitlesUI::stop() {
    currentSubtitle.reset();
    show(false);
}

double VideoSubtitlesUI::getTime() const { return videoPlayer ? videoPlayer->time() : 0.0; }

std::shared_ptr<Subtitle> VideoSubtitlesUI::lineAt(double time) const {
    if (subtitles.empty())
        return Subtitle::getSubtitleTime(time);
    for (const auto& line : subtitles)
        if (line && line->getStartTime() <= time && line->getEndTime() > time)
            return line;
    return nullptr;
}

void VideoSubtitlesUI::show(bool on) {
    if (subtitleText)
        subtitleText->gameObject().setActive(on);
}

void VideoSubtitlesUI::update() {
    if (state != State::Play || !videoPlayer || !videoPlayer->isPlaying())
        return;
    const double time = getTime();
    // Strictly below, so a line ending at 1.0 stays for a frame at exactly 1.0. At 1.02 it is
    // dropped, and the code below can show its successor in the same update.
    if (currentSubtitle && currentSubtitle->getEndTime() < time) {
        currentSubtitle.reset();
        show(false);
    }
    if (currentSubtitle)
        return;
    if (auto line = lineAt(time)) {
        currentSubtitle = std::move(line);
        if (subtitleText)
            subtitleText->setText(TextManager::getText(currentSubtitle->textKey));
        show(true);
    }
}

}  // namespace qm
