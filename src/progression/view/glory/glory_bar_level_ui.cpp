/*
 * Sets a level bar from the current path once, then animates it without changing the stored glory.
 */
#include "progression/view/glory/glory_bar_level_ui.h"

#include "core/content/glory_path.h"
#include "engine/game_object.h"
#include "progression/glory_path_manager.h"
#include "progression/progress_bar_level_ui.h"

namespace qm {

void GloryBarLevelUI::init() {
    if (_init)
        return;
    _init = true;
    _progressBarLevel = getComponent<ProgressBarLevelUI>();
    const auto path = GloryPathManager::getCurrentGloryPath();
    if (ProgressBarLevelUI* bar = _progressBarLevel.get(); bar && path)
        bar->init(path->createProgressLevelData(GloryPathManager::getGlory()));
}

void GloryBarLevelUI::playAnimIncreaseGlory(int amount) {
    // The animation can be asked for before start() ran, so the bar is set up first.
    init();
    // The glory already includes the win: at 250 after winning 30, the bar runs from 220 to 250.
    const int to = GloryPathManager::getGlory();
    if (auto* anim = getComponent<ProgressBarLevelAnim>())
        anim->animTo(static_cast<float>(to - amount), static_cast<float>(to));
}

}  // namespace qm
