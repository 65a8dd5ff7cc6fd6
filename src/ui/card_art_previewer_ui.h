#pragma once
// One card's art in a tile that can be selected with an animation (the matchmaking lobby's
// three tiles, the loading screen's opponent champion). Resting the pointer on the tile for
// TIME_FOR_MOUSE_OVER calls the hover callback with the tile; leaving earlier calls nothing.
// select() plays "ArtSelectAnim" with the tile's canvas at order 100, unSelect(pos) plays
// "ArtUnSelectAnim" at pos + 50; the states call onFinishAnimSelect / onFinishAnimUnSelect at
// their end (by name, as animation events). A tile's two animations never overlap: each waits,
// frame end by frame end, until the other has finished.
//
// artTileController() is the state machine our tile template uses: the two states, each with
// its end event, the selected one drawn larger.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/message.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/ui/event_data.h"

namespace qm {

class Card;
namespace engine {
class Image;
namespace anim {
class Animator;
struct AnimatorController;
}  // namespace anim
}  // namespace engine

class CardArtPreviewerUI : public engine::Component,
                           public engine::anim::MessageReceiver,
                           public engine::PointerEnterHandler,
                           public engine::PointerExitHandler {
  public:
    static constexpr double TIME_FOR_MOUSE_OVER = 0.5;
    static constexpr int kSelectedOrder = 100;
    static constexpr int kUnselectedOrderBase = 50;

    engine::Ref<engine::Image> art;
    bool isSelected = false;

    void setup(const std::shared_ptr<Card>& card,
               std::function<void(CardArtPreviewerUI*)> onPointerEnterCallBack);
    void setup(const std::string& imageName);
    void select();
    void unSelect(int pos);
    void onFinishAnimSelect();
    void onFinishAnimUnSelect();
    bool playingAnim() const { return _playingAnim; }

    void onPointerEnter(engine::PointerEventData& e) override;
    void onPointerExit(engine::PointerEventData& e) override;
    bool receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) override;

  private:
    engine::Task animate(std::string state, int order);

    engine::Ref<engine::anim::Animator> _animator;
    std::function<void(CardArtPreviewerUI*)> _onPointerEnterCallBack;
    bool _playingAnim = false;
    engine::TaskHandle _animRoutineSelect, _animRoutineUnSelect, _pointerEnterRoutine;
};

std::shared_ptr<const engine::anim::AnimatorController> artTileController();

}  // namespace qm
