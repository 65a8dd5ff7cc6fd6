#pragma once
// One chat bubble beside a champion: shown with its text, it stays FADE_DELAY (2 s), plays its
// out animation and goes back to the shared pool. Above the middle of the screen (the
// opponent's side) it hangs below its anchor with the upward body. Several can show at once,
// each with its own timer. Without an out animation it goes back to the pool when the timer
// fires.
#include "engine/object.h"
#include "ui/tooltip_core.h"

namespace qm {

namespace engine::anim {
class Animator;
}  // namespace engine::anim
namespace engine {
class Image;
}  // namespace engine
class GameTimer;

class ChatBubbleUI : public TooltipCoreTutorialUI {
  public:
    static constexpr float FADE_DELAY = 2.f;
    static constexpr const char* TEMPLATE = "ChatBubbleUI";
    static constexpr const char* ANIMATION_IN = "chatBubble_in";
    static constexpr const char* ANIMATION_OUT = "chatBubble_out";

    ChatBubbleUI() = default;
    ChatBubbleUI(const ChatBubbleUI&) = default;

    engine::Ref<engine::Image> _backgroundInverted;
    engine::Ref<engine::anim::Animator> animator;

    void show(const std::string& text, const std::string& id) override;
    void updateLayoutAlignment(engine::TextAnchor) override {}
    void setInverted(bool inverted);
    void setupAutoFadeOut();
    void onFadeDelayTimerFinished(GameTimer& timer);
    void onAnimatorFinishFadeOut();
    // Hangs the bubble beside `anchor`, below it in the upper half of the screen.
    void placeBeside(engine::GameObject& anchor);
};

}  // namespace qm
