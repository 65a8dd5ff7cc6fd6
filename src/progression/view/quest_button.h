#pragma once
// The main menu's quest button: locked (not interactable, the lock shown, the locked tooltip and
// click sound) until quests unlock; while the just-unlocked mark is set it plays the unlock (the
// lock 0.85 s, the sound, the glow and its loop, the burst, the lock gone 0.25 s later); unlocked
// with the hint "quest" unseen it glows. Its loop fades out when the button is disabled;
// "EXITING_MAINMENU" hides both effects. Its click opens QUEST_LOGIN (the template wires it).
// The header places it beside the glory path button and shows it through show().
#include <string>

#include "progression/view/bus_listener.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class TooltipCore;

class QuestButton : public engine::Component {
  public:
    static constexpr const char* LOCKED_AUDIO = "ui_gen_locked";
    static constexpr const char* LOCKED_TOOLTIP = "tooltip_quests_locked_on_first_campaign";
    static constexpr const char* UNLOCK_SOUND = "ui_world_map_mode_unlock";
    static constexpr const char* UNLOCK_LOOP = "ui_world_map_mode_unlock_state";
    static constexpr const char* QUEST_HINT = "quest";
    static constexpr double kLockSeconds = 0.85;
    static constexpr double kBurstSeconds = 0.25;
    static constexpr float kLoopFadeInSeconds = 4.f;
    static constexpr float kLoopFadeOutSeconds = 0.5f;

    static inline engine::Ref<QuestButton> instance;

    engine::Ref<engine::GameObject> _locked;
    engine::Ref<engine::GameObject> _unlockVFX;
    engine::Ref<engine::GameObject> _unlockExplotionsVFX;
    engine::Ref<engine::Button> _button;
    engine::Ref<TooltipCore> _tooltip;
    std::string _tooltipStartId;
    std::string _audioOnClick;
    bool _startedContent = false;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void init();
    static void show(bool show);
    void onClickQuests() {}
    void exitingMainMenu() { stopVFX(); }
    void stopVFX();
    void startContent();
    void checkIsLocked();
    engine::Task checkPlayUnlockedVFX();
    void playUnlockedVFX();
    static bool isUnlocked();

  private:
    BusListener exiting_;
};

}  // namespace qm
