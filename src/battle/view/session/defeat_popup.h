#pragma once
// The defeat popup: the music silenced, "ui_defeat_anim", "defeat_lightning" 0.1 s later and the
// "defeat_ambience" loop fading in over 1 s (stopped when the popup goes). A click anywhere
// continues. After the tutorial, a campaign defeat that is not the first shows the empty panel
// and suggests a champion on exit; every other defeat shows the content panel and leaves.
#include "battle/view/session/battle_result_popup.h"

namespace qm {

class DefeatPopup : public BattleResultPopup {
  public:
    static constexpr const char* TEMPLATE = "Defeat Popup";
    static constexpr const char* AMBIENCE = "defeat_ambience";
    static constexpr double LIGHTNING_DELAY = 0.1;

    engine::Ref<engine::GameObject> _panelContent;
    engine::Ref<engine::GameObject> _panelEmpty;
    bool _firstLose = false;

    void awake() override;
    bool suggestionApplies() const;
    bool contentShown() const;
    void onPointerClick() { onClickContinue(); }
    void onDestroy() override;

  protected:
    void onStart() override;
    void onBattleResponseReceived() override { checkShowQuest(); }
    std::function<void()> onExitDialog() const override;
};

// Registers "Victory Popup" and "Defeat Popup".
void registerResultPopupTemplates();

}  // namespace qm
