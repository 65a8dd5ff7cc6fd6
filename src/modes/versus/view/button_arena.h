#pragma once
// The main menu's arena button. Locked until the arena opens (the first campaign's mission 9 won
// on Normal): the lock shown, the tooltip "tooltip_arena_locked_on_first_campaign", the click
// sound "ui_gen_locked" and no press transitions; unlocked it takes the template's tooltip,
// sound and transitions back. Each showing re-checks; the first showing after the unlock keeps
// the lock 0.6 s, plays "ui_world_map_mode_unlock", the glow (with its looping sound, stopped
// when the button hides) and the burst, hides the lock 0.25 s later and clears the just-unlocked
// mark; later showings glow while the "arena" hint is not viewed. "EXITING_MAINMENU" hides the
// glow and the burst. Main thread only.
#include <string>

#include "core/services/notification_manager.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/ui/selectable.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class ButtonAudio;
class TooltipCore;

class ButtonArena : public engine::Component {
  public:
    static constexpr const char* LOCKED_AUDIO = "ui_gen_locked";
    static constexpr const char* LOCKED_TOOLTIP = "tooltip_arena_locked_on_first_campaign";
    static constexpr const char* UNLOCK_SOUND = "ui_world_map_mode_unlock";
    static constexpr const char* UNLOCK_LOOP = "ui_world_map_mode_unlock_state";
    static constexpr const char* EXITING_MAINMENU = "EXITING_MAINMENU";

    engine::Ref<engine::GameObject> _locked;
    engine::Ref<engine::GameObject> _unlockVFX;
    engine::Ref<engine::GameObject> _unlockExplotionsVFX;
    engine::Ref<engine::Button> _button;
    engine::Ref<TooltipCore> _tooltip;
    std::string _tooltipStartId;
    std::string _audioOnClick;
    bool _init = false;

    void init();
    void checkIsLocked();
    static bool isUnlocked();
    void playUnlockedVFX();
    void stopVFX();
    void exitingMainMenu(const std::any& param);
    engine::Task checkPlayUnlockedVFX();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    engine::Selectable::Transition _transition = engine::Selectable::Transition::ColorTint;
    engine::TaskHandle _unlock;
    bool _looping = false;
};

}  // namespace qm
