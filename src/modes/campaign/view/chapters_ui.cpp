/*
 * Builds the chapter headers and their mission entries from the campaign's mission list and keeps
 * them in step with the map and the difficulty row. init starts a build when something changed,
 * restores the collapsed state and connects the callbacks. A difficulty click builds again through
 * the same addChapters. Mission choices from the map come in through onClickMissionButton, which
 * parks a choice while a build is running, and addChapters replays it at its end.
 */
#include "modes/campaign/view/chapters_ui.h"

#include "core/content/campaign.h"
#include "core/services/user_preferences.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "modes/campaign/view/campaign_difficulty_ui.h"
#include "modes/campaign/view/campaign_ui.h"
#include "modes/campaign/view/chapter_item_ui.h"

namespace qm {

void ChaptersUI::init(std::shared_ptr<Campaign> campaign) {
    if (!campaign)
        return;
    const int difficulty = campaign->getSelectedDifficultyPos();
    if (campaign == _campaign && difficulty == _difficulty)
        return;
    _campaign = campaign;
    _difficulty = difficulty;
    addChapters(campaign);
    showUnCollapsed(UserPreferences::getUnCollapsedChapters(), false);
    if (CampaignDifficultyUI* row = _difficultyUI.get())
        row->init(
            campaign, [this](int d) { onSelectedDifficulty(d); }, true);
    _currentDifficulty = difficulty;
    if (CampaignUI* screen = _campaignUi.get())
        screen->addListenerOnClickMission(
            [this](std::shared_ptr<Mission> mission) { onClickMissionButton(mission); });
}

void ChaptersUI::addChapters(const std::shared_ptr<Campaign>& campaign) {
    ++_builds;
    // While this is false, onClickMissionButton stores the mission instead of looking for a header
    // that may not be there yet.
    _finishLoadingButtons = false;
    if (engine::GameObject* content = _contentItems.get())
        for (engine::GameObject* child : content->children())
            engine::Object::destroy(child);
    _chapters.clear();
    ChapterItemUI* header = nullptr;
    for (const auto& mission : campaign->missions) {
        if (!mission)
            continue;
        // header->pos was set by init from the mission that opened the run, so only neighbouring
        // missions are grouped. Chapters 1, 1, 2, 1 give three headers: 1, 2 and 1.
        if (!header || mission->chapter != header->pos) {
            engine::GameObject* object =
                engine::Engine::current().instantiate(_chapterTemplate, _contentItems.get());
            header = object ? object->getComponent<ChapterItemUI>() : nullptr;
            // Without a usable template the loop ends, and the headers made so far are kept.
            if (!header)
                break;
            object->setActive(true);
            header->init(campaign, mission->chapter, _campaignUi.get());
            _chapters.emplace_back(header);
        }
        header->addMission(mission);
    }
    // Closing waits until the entries exist, because showMissions only switches the entries a
    // header already holds.
    for (const auto& ref : _chapters)
        if (ChapterItemUI* chapter = ref.get())
            chapter->posInit();
    // This has to be set before the parked choice is replayed, or onClickMissionButton would park
    // it again.
    _finishLoadingButtons = true;
    checkSelectChapterAndLevel(campaign);
    if (_toSelectMission) {
        // The parked choice is emptied before the call, so the next build does not replay it. It
        // runs after the current mission was selected and so has the last word.
        const auto mission = std::move(_toSelectMission);
        _toSelectMission.reset();
        onClickMissionButton(mission);
    }
}

void ChaptersUI::checkSelectChapterAndLevel(const std::shared_ptr<Campaign>& campaign) {
    if (_unCollapsed && campaign)
        selectMission(campaign->getCurrentSelectedMission());
}

void ChaptersUI::showUnCollapsed(bool show, bool playAnim) {
    _unCollapsed = show;
    auto* animator = getComponent<engine::anim::Animator>();
    if (playAnim && animator) {
        animator->setEnabled(true);
        animator->play(show ? "ChapterUnCollapseAnim" : "ChapterCollapseAnim");
    } else {
        // Without animation the animator is switched off and the end state is set directly on the
        // two objects.
        if (animator)
            animator->setEnabled(false);
        if (engine::GameObject* content = _collapseContent.get())
            content->setActive(show);
        if (engine::GameObject* title = _collapsedTitle.get())
            title->setActive(!show);
    }
    UserPreferences::saveUnCollapsedChapters(show);
}

void ChaptersUI::checkShowCollapsed() {
    showUnCollapsed(_unCollapsed, false);
}

void ChaptersUI::onClickMissionButton(const std::shared_ptr<Mission>& mission) {
    if (!_finishLoadingButtons) {
        _toSelectMission = mission;
        return;
    }
    if (!mission)
        return;
    if (ChapterItemUI* chapter = getChapter(mission->chapter))
        chapter->onClickMissionButton(mission, _unCollapsed);
}

void ChaptersUI::onSelectedDifficulty(int difficulty) {
    if (difficulty == _currentDifficulty)
        return;
    _currentDifficulty = difficulty;
    // init compares with this value, so a later init with the same campaign at this difficulty
    // does not build a second time.
    _difficulty = difficulty;
    if (CampaignUI* screen = _campaignUi.get())
        screen->selectDifficulty(difficulty);
    if (_campaign)
        addChapters(_campaign);
}

// Opens the chapter without asking for its lock, unlike the route through onClickMissionButton.
void ChaptersUI::selectMission(const std::shared_ptr<Mission>& mission) {
    if (!mission)
        return;
    if (ChapterItemUI* chapter = getChapter(mission->chapter)) {
        chapter->showMissions(true, _unCollapsed);
        chapter->selectMission(mission.get());
    }
}

// When a chapter number has two headers, the first in panel order is returned.
ChapterItemUI* ChaptersUI::getChapter(int pos) const {
    for (const auto& ref : _chapters)
        if (ChapterItemUI* chapter = ref.get(); chapter && chapter->pos == pos)
            return chapter;
    return nullptr;
}

}  // namespace qm
