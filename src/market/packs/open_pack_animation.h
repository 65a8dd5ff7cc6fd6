#pragma once
// The two-part pack animation of the opening area: part 1 plays the animator state
// "OpenPack_opening" with the sound "ui_packOpener_open_pack", part 2 "OpenPack_open"; the
// states' end events (onFinishPart1, onFinishPart2) run the stored callback.
#include <functional>
#include <memory>

#include "engine/anim/message.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Image;
namespace anim {
class Animator;
}
}  // namespace engine
class CardPackDefinition;

class OpenPackAnimation : public engine::Component, public engine::anim::MessageReceiver {
  public:
    OpenPackAnimation() = default;
    OpenPackAnimation(const OpenPackAnimation&) = default;

    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<engine::Image> packImage;
    engine::Ref<engine::Image> sourceImage;
    std::function<void()> _onFinishPart;

    void showIdle(const CardPackDefinition& pack);
    void playAnimPart1(std::function<void()> onFinish);
    void playAnimPart2(std::function<void()> onFinish);
    void onFinishPart1();
    void onFinishPart2();

    bool receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) override;
};

}  // namespace qm
