#pragma once
// The dialog QUEST_ARENA_UNLOCKED that announces quests and the arena: it remembers the music,
// plays "mus_campaign_completed" and the shimmer loop (fading in over 2 s); "Campaign" closes it,
// "Go" closes it and returns the main menu to its normal mode, the glory path button closes it,
// stops the intro popups' focus checks and opens GLORY_PATH. When it goes the loop fades out over
// 0.3 s and the remembered music comes back (looping).
#include <string>

#include "engine/component.h"

namespace qm {

class QuestArenaUnlockedController : public engine::Component {
  public:
    static constexpr const char* MUSIC = "mus_campaign_completed";
    static constexpr const char* SHIMMER_LOOP = "ui_campaign_completed_shimmer";
    static constexpr float kShimmerFadeInSeconds = 2.f;
    static constexpr float kShimmerFadeOutSeconds = 0.3f;

    std::string _nameMusicPlaying;

    void start() override;
    void onDestroy() override;
    void onClickCampaign();
    void onClickGo();
    void onClickGoToGloryPath();
    void goToPathOfGlory();
    void goToMainMenu();
};

}  // namespace qm
