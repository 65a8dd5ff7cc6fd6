#pragma once
// The picture behind the board and its particle effect. Mission battles show the background
// their mission names (the name compared exactly against a fixed table), solo, versus and
// practice battles and battles without a mission the arena; a mission with an empty background
// shows none. The template is preloaded while the battle is entered (tag "battle", released with
// the battle) and created under the screen's background holder when the screen is set up.
// BattleViewBackgroundRefs, on the root of each background template, shows its effect exactly
// while the effects setting is on, following "VFX_SETTINGS_CHANGED". Main thread only.
#include <any>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

class BattleInfo;
class MultiParticleEffect;

class BattleViewBackground : public engine::Component {
  public:
    static constexpr const char* arenaBackground = "BattleBackgroundArena";

    // Fills the table once; later calls do nothing.
    static void init();
    static void addBackground(std::string name, std::string templateName);
    static const std::map<std::string, std::string, std::less<>>& nameToTemplate();
    // None when no background is to be shown.
    static std::optional<std::string> getTemplateName(const BattleInfo& info);
    // Loads the template without creating it.
    static void preloadBackground(const BattleInfo* info);
    // A template for every background of the table: the sample set's battle picture over the
    // whole screen, drawn behind the board and hit by no click.
    static void registerTemplates();

    void loadBattleBackground(const BattleInfo* info);
    void tryInstantiate(const std::optional<std::string>& templateName);
};

class BattleViewBackgroundRefs : public engine::Component {
  public:
    engine::Ref<engine::GameObject> background;
    engine::Ref<MultiParticleEffect> vfx;

    void start() override;
    void Refresh();
    void onVFXSettingsChanged(const std::any&);
};

}  // namespace qm
