#pragma once
// The board's equipment panel while a champion's equipment is used by the other side (or under
// autoplay): it leaves its widget for the layer above the drag panel, starts on the equipment's
// icon at scale 0.7 and zooms to the zoom options' place and scale, flies to the target slot at
// scale 0.5, drops to the drag panel (on its own canvas at that layer) and fades out; hidden, it
// goes back under the widget it was taken from, at its place and scale there, with its own
// sorting, opaque and inactive.
//
// Zoom and flight move by e = sin(p x pi / 2) of the way (p the elapsed share of the time), as
// the card zoom does; a time that is not a positive number puts the panel at its end at once.
// Each step calls back once at its end (the zoom after the options' wait). A new step, or hide,
// stops the running one without its callback. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class GameObject;
}
class AbilityTooltipCoreUI;
class EquipmentInstance;
class GameUser;
struct ZoomOption;

class BattleEquipmentUse : public engine::Component {
  public:
    static constexpr float START_SCALE = 0.7f;
    static constexpr float FLIGHT_SCALE = 0.5f;

    BattleEquipmentUse() = default;
    BattleEquipmentUse(const BattleEquipmentUse&) = default;

    engine::Ref<AbilityTooltipCoreUI> panel;
    // Where the zoom runs (its options' place is local to it) and where the fade runs.
    engine::Ref<engine::GameObject> aboveDragPanel;
    engine::Ref<engine::GameObject> dragPanel;

    // Fills the panel for the equipment (no keyword tooltips), shows it with canvas sorting off
    // and puts it on `icon` at START_SCALE; false (nothing shown) without a panel or layer.
    bool show(const GameUser& user, std::shared_ptr<EquipmentInstance> equipment, bool onTheRight,
              engine::GameObject& icon);
    void zoom(const ZoomOption& options, std::function<void()> onComplete);
    void fly(const engine::GameObject& target, float time, std::function<void()> onComplete);
    void fadeOut(float time, std::function<void()> onComplete);
    void hide();
    // Between show and hide.
    bool isInUse() const { return inUse_; }
    const std::string& equipmentId() const { return equipmentId_; }

  private:
    engine::Task glide(engine::Vector3 to, engine::Vector3 scale, double time, double wait,
                       bool fadeIn, std::function<void()> onComplete);
    void start(engine::Task task);
    void restoreHome();

    bool inUse_ = false;
    std::string equipmentId_;
    engine::Ref<engine::GameObject> homeParent_;
    engine::Vector3 homePosition_{};
    engine::Vector3 homeScale_{1.f, 1.f, 1.f};
    bool homeSorting_ = false;
    int homeOrder_ = 0;
    engine::TaskHandle task_;
};

}  // namespace qm
