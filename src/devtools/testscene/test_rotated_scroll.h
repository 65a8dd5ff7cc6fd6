#pragma once
// A label of a test scene that tells every drag and scroll over its object: the event's name and
// then the pointer data (clicks, delta, drag and click flags, the last pressed object,
// positions), printed to the engine's log and written into `text` when set. Main thread only.
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/ui_behaviour.h"

namespace qm {

namespace engine {
class Text;
}

class TestRotatedScroll : public engine::UIBehaviour,
                          public engine::BeginDragHandler,
                          public engine::DragHandler,
                          public engine::EndDragHandler,
                          public engine::InitializePotentialDragHandler,
                          public engine::ScrollHandler {
  public:
    engine::Ref<engine::Text> text;
    // Written by OnValueChange; nothing sets it.
    static inline engine::Ref<engine::Text> valueLabel;

    void onBeginDrag(engine::PointerEventData& e) override { SetText("On Begin Drag", e); }
    void onDrag(engine::PointerEventData& e) override { SetText("On Drag", e); }
    void onEndDrag(engine::PointerEventData& e) override { SetText("On End Drag", e); }
    void onInitializePotentialDrag(engine::PointerEventData& e) override {
        SetText("On Initialize Potential Drag", e);
    }
    void onScroll(engine::PointerEventData& e) override { SetText("On Scroll", e); }

    void SetText(std::string_view eventName, const engine::PointerEventData& data);
    static void OnValueChange(engine::Vector2 position);
    // The text of the pointer data as SetText writes it after the name.
    static std::string describe(const engine::PointerEventData& data);
};

}  // namespace qm
