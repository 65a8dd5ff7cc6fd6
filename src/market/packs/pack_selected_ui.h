#pragma once
// The opening area of the packs screen and its drop target (PackDrop, on the same object).
// startOpeningPack: back button hidden, input blocked, "OpenPack" sent (the session's last
// OpenPackData dropped first, so a reveal never shows an earlier pack's cards as new), part 1
// of the pack animation played; part 2 starts after the later of the reply and part 1's end;
// at part 2's end the reveal opens, the list is rebuilt and input comes back. A failed request
// leaves input blocked (the error handling resends or reloads).
#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/ui_behaviour.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
namespace anim {
class Animator;
}
}  // namespace engine
class CardPackDefinition;
class OpenPackAnimation;
class PackDrag;
class PackUI;
class PacksController;
class PacksUI;

class PackSelectedUI : public engine::Component {
  public:
    PackSelectedUI() = default;
    PackSelectedUI(const PackSelectedUI&) = default;

    engine::Ref<engine::Image> _icon;
    engine::Ref<PacksController> packController;
    std::shared_ptr<CardPackDefinition> _selected;
    engine::Ref<PacksUI> _packsUI;
    engine::Ref<OpenPackAnimation> _packOpenAnim;
    engine::Ref<engine::GameObject> _blockLayer;
    bool finishedAnimPart1 = false;
    bool startedAnimPart2 = false;
    bool _finishedOpenService = false;

    void init(PacksUI* packs);
    void select(std::shared_ptr<CardPackDefinition> pack);
    void unselected();
    void drop(PackDrag* dragged);
    void startOpeningPack(PackUI* pack);
    void reopenCurrentSelected();
    void enableInput(bool enable);
    void onClick() {}
    bool opening() const { return opening_; }

    void onFinishOpenPackAnimPart1();
    void onOpenPackSuccess();
    void onFinishOpenPackAnimPart2();

  private:
    void checkStartPart2();
    bool opening_ = false;
};

// The drop area: a pack entry dropped here opens.
class PackDrop : public engine::UIBehaviour,
                 public engine::DropHandler,
                 public engine::PointerEnterHandler,
                 public engine::PointerExitHandler {
  public:
    PackDrop() = default;
    PackDrop(const PackDrop&) = default;

    engine::Ref<engine::Image> containerImage;
    engine::Ref<engine::Image> receivingImage;
    engine::Color normalColor = engine::Color::white();
    engine::Color highlightColor{1.f, 0.92f, 0.016f, 1.f};

    void onEnable() override;
    void onDrop(engine::PointerEventData& e) override;
    void onPointerEnter(engine::PointerEventData&) override {}
    void onPointerExit(engine::PointerEventData&) override {}
    static engine::Image* GetDropSprite(engine::PointerEventData& e);
};

}  // namespace qm
