#pragma once
// A carousel of a test scene: before its first frame it fills the carousel with a copy of
// `template_` per sprite of `sprites[useSpriteList]`, each a centring scroll item; a "campaign"
// sprite whose name also has "disabled" gets the lock picture ("lockImage" at (95, -110)) and no
// action, another "campaign" sprite loads the battle scene when clicked. Every drag movement and
// scroll over it prints "test on scroll event - on drag" and raises OnScrollEvent for its
// subscribers. Main thread only.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/ui_event.h"

namespace qm {

namespace engine {
class GameObject;
struct Sprite;
}  // namespace engine
class CarouselScroll;

struct SpriteArray {
    std::vector<std::shared_ptr<engine::Sprite>> spriteArray;
};

class TestOnScrollEvent : public engine::Component,
                          public engine::DragHandler,
                          public engine::ScrollHandler {
  public:
    static constexpr const char* LOCK_SPRITE = "ascensionAtlas_22";
    static constexpr const char* BATTLE_SCENE = "BattleField";

    engine::Ref<engine::GameObject> template_;
    engine::Ref<engine::GameObject> buttonTemplate;  // not used
    engine::UiEvent<engine::PointerEventData&> OnScrollEvent;
    int useSpriteList = 0;
    std::vector<SpriteArray> sprites;
    engine::Ref<CarouselScroll> followManagerRef;

    void start() override;
    void onDrag(engine::PointerEventData& e) override { raise(e); }
    void onScroll(engine::PointerEventData& e) override { raise(e); }

  private:
    void raise(engine::PointerEventData& e);
};

}  // namespace qm
