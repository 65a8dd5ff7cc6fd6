#pragma once
// The drag of a packs-list entry: one drag at a time over all entries (`currentDragging`). The
// picture, an object "icon" in the drag layer that lets pointer hits through, follows its
// pointer on that pointer's plane (the rectangle under the pointer with `dragOnSurfaces`, else
// the entry's or the drag layer's). Let go outside the opening area it flies back in 0.2 s to
// the entry raised by 0.7 and scaled to 0.4 x 0.4 x 1, and nothing opens; dropped on the area
// (PackDrop) the pack opens. Either way the picture goes and the entry hears onEndDrag.
#include <map>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/ui_behaviour.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine
class PackUI;

class PackDrag : public engine::UIBehaviour,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler {
  public:
    static constexpr float kReturnSeconds = 0.2f;
    static constexpr float kReturnRaise = 0.7f;

    PackDrag() = default;
    PackDrag(const PackDrag&) = default;

    bool dragOnSurfaces = true;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::GameObject> _dragLayer;
    std::map<int, engine::Ref<engine::GameObject>> m_DraggingIcons;
    std::map<int, engine::Ref<engine::GameObject>> m_DraggingPlanes;
    static inline engine::Ref<PackDrag> currentDragging;
    bool _dropped = false;
    engine::Ref<PackUI> _pack;
    int _dragIconPos = 0;

    void init(engine::GameObject* dragLayer, PackUI* pack);
    void setDropped() { _dropped = true; }

    void onBeginDrag(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    void onEndDrag(engine::PointerEventData& e) override;
    void onDestroy() override;

  private:
    void setDraggedPosition(engine::PointerEventData& e);
    engine::Task finishDrag(engine::Ref<engine::GameObject> icon, int pointer);
};

}  // namespace qm
