#pragma once
// The icon of a champion's blood ability (an equipment card): its art, its blood cost or the
// infinity symbol of a passive one, and a lock. BloodAbilityRefs is the plain holder the detail
// screens use. The battle's blood ability button derives from BloodAbilityUI and keeps its own
// colours (overrideIconColor false).
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class Equipment;

class BloodAbilityUI : public engine::Component {
  public:
    BloodAbilityUI() = default;
    BloodAbilityUI(const BloodAbilityUI&) = default;

    static constexpr float kLockedGrey = 0.5f;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> cost;
    engine::Ref<engine::Image> infinitySymbol;
    engine::Ref<engine::Image> lockIcon;

    virtual bool overrideIconColor() const { return true; }
    void setup(const Equipment& equipment);
    void setupCost(const Equipment& equipment);
    // The decimal cost, 0 when negative.
    static std::string formatBloodCost(int bloodCost);
    void setLocked(bool locked);
};

class BloodAbilityRefs : public engine::Component {
  public:
    BloodAbilityRefs() = default;
    BloodAbilityRefs(const BloodAbilityRefs&) = default;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> disabledFilter;
    engine::Ref<engine::Text> bloodCost;
    engine::Ref<engine::Component> tooltip;

    void init(const Equipment& equipment);
};

}  // namespace qm
