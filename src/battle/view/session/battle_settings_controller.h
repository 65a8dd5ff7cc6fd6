#pragma once
// The settings panel opened from the battle screen: the general settings (volumes, speed,
// surrender, close) and two pairs of toggles, effects on or off and emotes on or off.
//   - Opening changes nothing: each pair is switched to the stored preference before its
//     handlers are attached.
//   - Effects off is stored and "VFX_SETTINGS_CHANGED" posted at once. Effects on first shows
//     the loading icon ("loading_dialog"), waits 0.5 s, lists the battle's effects on the
//     preloader (without resetting it) and preloads; only then is the preference stored and the
//     event posted.
//   - Emotes are stored at once; during the tutorial both emote toggles are off and inert.
//   - Any change while the panel closes is ignored.
// Template "Settings Battle Popup" (view SETTINGS_BATTLE). Main thread only.
#include "engine/object.h"
#include "engine/task.h"
#include "shell/menus/settings_controller.h"

namespace qm {

class BattleScreen;

class BattleSettingsController : public SettingsController {
  public:
    static constexpr const char* TEMPLATE = "Settings Battle Popup";
    static constexpr double VFX_WAIT = 0.5;

    engine::Ref<engine::Toggle> battleVfxOnToggle, battleVfxOffToggle;
    engine::Ref<engine::Toggle> emotesOnToggle, emotesOffToggle;

    static void registerTemplate();

    void setup() override;
    void toggleVfxOn(bool enabled);
    void toggleVfxOff(bool enabled);
    void enableVFX();
    static void updateVFXSetting(bool value);
    void toggleEmotesOn(bool enabled);
    void toggleEmotesOff(bool enabled);

  private:
    engine::Task enableVFXRoutine(engine::Ref<BattleScreen> battleView);
};

}  // namespace qm
