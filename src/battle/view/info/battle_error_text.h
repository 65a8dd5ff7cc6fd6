#pragma once
// A self-fading error line of the battle screen: fully visible for 2 s after each show, then
// fading out over 0.5 s and switched off. Showing it again restarts the 2 s. Nothing in the
// battle screen drives it yet; it is there for the screens that report a refused move.
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class BattleErrorText : public engine::Component {
  public:
    static constexpr float FADE_DELAY = 2.f;
    static constexpr float FADE_DURATION = 0.5f;

    BattleErrorText() = default;
    BattleErrorText(const BattleErrorText&) = default;

    engine::Ref<engine::Text> text;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float timer = 0.f;

    void show(std::string_view message);
    void setAlpha(float value);
    void update() override;
};

}  // namespace qm
