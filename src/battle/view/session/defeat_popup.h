#pragma once
// The defeat popup: the music silenced, "ui_defeat_anim", "defeat_lightning" 0.1 s later and the
// "defeat_ambience" loop fading in over 1 s (stopped when the popup goes). A click anywhere
// continues. After the tutorial, a campaign defeat that is not the first shows the empty panel
// and suggests a champion on exit; every other defeat shows the content panel and leaves.
// Without the content panel the two banners show the no-reward pictures.
#include <string>

#include "battle/view/session/battle_result_popup.h"

namespace qm::engine {
class GameObject;
class Image;
}  // namespace qm::engine

namespace qm {

class DefeatPopup : public BattleResultPopup {
  public:
    static constexpr const char* TEMPLATE = "Defeat Popup";
    static constexpr const char* AMBIENCE = "defeat_ambience";
    static constexpr double LIGHTNING_DELAY = 0.1;

    engine::Ref<engine::GameObject> _panelContent;
    engine::Ref<engine::GameObject> _panelEmpty;
    bool _firstLose = false;
    // Sprite names of the banners' no-reward pictures, and the two banner images.
    std::string _banerSpLeftNoReward = "defeat_banner_left_noreward";
    std::string _banerSpRightNoReward = "defeat_banner_right_noreward";
    engine::Ref<engine::Image> _banerLeft;
    engine::Ref<engine::Image> _banerRight;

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
// The victory or defeat popup over `parent`, outside the view manager (the tools' frames of a
// finished battle): a local battle's record stored when the session has none, the templates
// registered. The popup's root, or none when it cannot be made.
engine::GameObject* openResultPopupOver(engine::GameObject& parent, bool victory);

}  // namespace qm
