/*
 * Builds a chapter header, places mission entries after it and keeps at most one chapter open
 * across the headers. ChaptersUI calls init, then addMission for the missions of the run, then
 * posInit to close the header. Clicks on the header and choices made on the map both go through
 * showMissions, which switches the entries, updates the shared open header and tells the campaign
 * screen which chapter is selected. The mission is then marked through its entry.
 */
#include "modes/campaign/view/chapter_item_ui.h"

#include "core/content/campaign.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/campaign/view/campaign_ui.h"
#include "modes/campaign/view/mission_item_ui.h"
#include "progression/view/view_template_parts.h"
#include "ui/ui_hooks.h"

namespace qm {

using view_parts::setShown;

namespace {
constexpr const char* kTag = "ChapterItemUI";

}  // namespace

void ChapterItemUI::init(std::shared_ptr<Campaign> campaign, int chapter, CampaignUI* campaignUI) {
    _campaign = std::move(campaign);
    _campaignUI = campaignUI;
    pos = chapter;
    if (!_campaign)
        return;
    const std::string number = std::to_string(chapter);
    if (engine::Text* text = _text.get())
        text->setText(TextManager::getText("campaign_" + _campaign->getNameReference() +
                                           "_chapter_" + number));
    if (engine::Image* image = _image.get())
        _campaign->setSpriteChapter(chapter, [image](const std::string& sprite) {
            if (auto& set = UiHooks::current().setSprite)
                set(sprite, image, {}, true);
        });
    // The lock is read once here, so a chapter unlocked later keeps its locked look until init
    // runs again.
    _locked = !_campaign->isUnLockedChapter(chapter);
    setShown(_lock.get(), _locked);
    checkWonBackgrounds();
}

// The won and normal looks are switched as opposites, so one pair shows at a time. Without a
// campaign the chapter counts as not won.
void ChapterItemUI::checkWonBackgrounds() {
    const bool won = _campaign && _campaign->isCompleteChapter(pos);
    setShown(_backgroundWon.get(), won);
    setShown(_ornamentWon.get(), won);
    setShown(_background.get(), !won);
    setShown(_ornament.get(), !won);
}

void ChapterItemUI::addMission(const std::shared_ptr<Mission>& mission) {
    if (!mission)
        return;
    // The entry becomes a sibling of the header, not a child, and goes to the end of the
    // container. A header's missions therefore have to be added before the next header is made, or
    // they would land below that one.
    engine::GameObject* parent = gameObject().parent();
    const std::string& name = mission->isBoss() ? _missionBossTemplate : _missionTemplate;
    engine::GameObject* object = engine::Engine::current().instantiate(name, parent);
    MissionItemUI* item = object ? object->getComponent<MissionItemUI>() : nullptr;
    if (!item) {
        Logger::error(kTag, "addMission: the template {0} makes no mission entry", name);
        return;
    }
    object->setAsLastSibling();
    _missions.emplace_back(item);
    item->init(mission, _campaignUI.get());
}

void ChapterItemUI::showMissions(bool show, bool) {
    _showingMissions = show;
    for (const auto& ref : _missions)
        if (MissionItemUI* item = ref.get())
            item->gameObject().setActive(show);
    setShown(_blackLayer.get(), !show);
    CampaignUI* campaign = _campaignUI.get();
    if (show) {
        ChapterItemUI* open = _currentSelectedChapter.get();
        // The other header is closed while it is still the shared open one, so its unSelectChapter
        // call comes before this header's selectChapter. If the shared value were set first, the
        // old header would skip that call.
        if (open && open != this)
            open->showMissions(false, false);
        _currentSelectedChapter = this;
        if (campaign)
            campaign->selectChapter(pos);
    } else if (_currentSelectedChapter.get() == this) {
        _currentSelectedChapter = nullptr;
        if (campaign)
            campaign->unSelectChapter();
    }
}

void ChapterItemUI::onClick() {
    if (_locked) {
        if (auto& play = UiHooks::current().playSfx)
            play("ui_gen_locked", "UI_GAME");
        return;
    }
    showMissions(!_showingMissions, true);
    if (_showingMissions)
        selectActiveMission();
}

// Entries are matched by the address of the mission, not by its id, and null finds nothing.
MissionItemUI* ChapterItemUI::itemOf(const Mission* mission) const {
    for (const auto& ref : _missions)
        if (MissionItemUI* item = ref.get(); item && mission && item->mission().get() == mission)
            return item;
    return nullptr;
}

void ChapterItemUI::selectMission(const Mission* mission) {
    if (MissionItemUI* item = itemOf(mission)) {
        item->select();
        return;
    }
    Logger::error(kTag, "Can't select Mission button for:{0}",
                  mission ? std::to_string(mission->id) : std::string());
}

void ChapterItemUI::clickMission(const Mission* mission) {
    if (MissionItemUI* item = itemOf(mission))
        item->onClick();
}

void ChapterItemUI::selectActiveMission() {
    if (!_campaign)
        return;
    const auto active = _campaign->getActiveMissionOnChapter(pos);
    // When there is no active mission the pointer is null, which clickMission ignores silently;
    // selectMission would log an error.
    clickMission(active.get());
}

void ChapterItemUI::onClickMissionButton(const std::shared_ptr<Mission>& mission,
                                         bool unCollapsed) {
    // A chapter that is already open goes straight to the selection. A closed one is opened first,
    // unless it is locked, in which case the choice is dropped.
    if (_currentSelectedChapter.get() != this) {
        if (_locked)
            return;
        showMissions(true, unCollapsed);
    }
    selectMission(mission.get());
}

}  // namespace qm
