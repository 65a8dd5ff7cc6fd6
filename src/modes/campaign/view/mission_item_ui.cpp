/*
 * Shows one mission in a list and keeps a single selection across all entries through a static
 * reference. Lock and won looks are read from the selected campaign once, in init, so a change in
 * progress needs another init. A click selects the mission in the campaign view first and then
 * moves the marker.
 */
#include "modes/campaign/view/mission_item_ui.h"

#include "collection/model/cards_manager.h"
#include "core/content/campaign.h"
#include "core/content/champion.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/campaign/campaign_manager.h"
#include "modes/campaign/view/campaign_ui.h"
#include "progression/view/view_template_parts.h"

namespace qm {

using view_parts::setShown;

void MissionItemUI::init(std::shared_ptr<Mission> mission, CampaignUI* campaignUI) {
    _campaignUI = campaignUI;
    _mission = std::move(mission);
    if (!_mission)
        return;
    if (engine::Text* text = _text.get())
        text->setText(_mission->titleTranslate());
    const auto campaign = CampaignManager::getCampaignSelected();
    // Without a selected campaign the entry counts as locked and not won.
    isLocked = !campaign || !campaign->isUnlockedMission(*_mission);
    setShown(_lock.get(), isLocked);
    setIcon();
    const bool won = campaign && campaign->hasWonMission(*_mission);
    setShown(_backgroundWon.get(), won);
    // Both markers start hidden, and the one matching the won look is remembered, so showMarker
    // need not know which it is.
    setShown(_selectedNormal.get(), false);
    setShown(_selectedWon.get(), false);
    _selected = won ? _selectedWon : _selectedNormal;
    setShown(_ornamentWon.get(), won);
}

void MissionItemUI::setIcon() {
    engine::Image* image = _image.get();
    const auto champion = _mission ? _mission->getEnemyChampion() : nullptr;
    if (!image || !champion)
        return;
    image->setPreserveAspect(true);
    CardsManager::setCardDeckSprite(champion->image().value_or(""), image);
}

void MissionItemUI::onClick() {
    if (CampaignUI* campaign = _campaignUI.get())
        campaign->selectMission(_mission, true);
    selected(this);
}

void MissionItemUI::showMarker(bool show) {
    setShown(_selected.get(), show);
}

// The old marker goes off before the new one comes on, so choosing the current entry again still
// leaves it marked. Null clears the selection.
void MissionItemUI::selected(MissionItemUI* item) {
    if (MissionItemUI* current = _currentSelected.get())
        current->showMarker(false);
    _currentSelected = item;
    if (item)
        item->showMarker(true);
}

// Hides the marker only; the entry stays the current one.
void MissionItemUI::unSelectCurrent() {
    if (MissionItemUI* current = _currentSelected.get())
        current->showMarker(false);
}

}  // namespace qm
