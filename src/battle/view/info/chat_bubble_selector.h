#pragma once
// The emote selector on the player's champion: one speech bubble per emote of the content's
// list (extra bubbles of the template stay off), a dismiss button behind it, and the in and out
// animations. A pick or a dismissal calls back with the emote or none; clicks while hidden or
// hiding are ignored. Without an animator (or without its states) a hide finishes at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine::anim {
class Animator;
}  // namespace engine::anim
namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class Emote;

class ChatBubbleSelectorItemUI : public engine::Component {
  public:
    ChatBubbleSelectorItemUI() = default;
    ChatBubbleSelectorItemUI(const ChatBubbleSelectorItemUI&) = default;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;

    void showText(const std::string& value);
};

class ChatBubbleSelector : public engine::Component {
  public:
    static constexpr const char* ANIMATION_IN = "smallBubbles_in";
    static constexpr const char* ANIMATION_OUT = "smallBubbles_out";

    ChatBubbleSelector() = default;
    ChatBubbleSelector(const ChatBubbleSelector&) = default;

    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<engine::GameObject> dismissButton;
    std::vector<engine::Ref<ChatBubbleSelectorItemUI>> items;
    std::function<void(const std::shared_ptr<Emote>&)> onSelectCallback;
    std::vector<std::shared_ptr<Emote>> emotes;

    // False when the content lists no emote.
    bool setup();
    void loadEmotes();
    void setupItems();
    void show(bool animated);
    void hide(bool animated);
    bool isShowing() const { return shown_; }
    bool isHiding() const { return hiding_; }
    void playAnimationIn();
    void playAnimationOut();
    void onFinishShowing() {}
    void onAnimatorInFinish() {}
    void onAnimatorOutFinish();
    void onFinishHiding();
    void onClickDismiss();
    void onClickItem(int index);

  private:
    bool shown_ = false;
    bool hiding_ = false;
};

}  // namespace qm
