#pragma once
// The layer above the collection screen that holds what follows a dragged card, the deck rows'
// zooms and the card craft zoom. The layer of the last collection screen started is the
// instance. While an object is recorded as dragged the book's swipe page turning is off; it comes
// back at the end of the frame the drag stops. removeAll destroys every child except those whose
// name holds "CardCraftZoom" (the craft zoom shares the layer) and forgets the dragged object.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}
class NavigationBook;

class DragLayerCollectionUI : public engine::Component {
  public:
    static constexpr const char* KEEP_NAME = "CardCraftZoom";
    static inline engine::Ref<DragLayerCollectionUI> _instance;

    engine::Ref<NavigationBook> _navigationBook;
    engine::Ref<engine::GameObject> dragging;

    static DragLayerCollectionUI* instance() { return _instance.get(); }
    void setDragging(engine::GameObject* object);
    bool isDragging() const { return dragging.get() != nullptr; }
    void stopDragging();
    void removeAll();

    void awake() override;
    void onDestroy() override;
};

}  // namespace qm
