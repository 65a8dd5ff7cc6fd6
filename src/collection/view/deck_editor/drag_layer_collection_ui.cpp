/*
 * Ties the book's swipe to a recorded drag. setDragging records the object and turns swipe off at
 * once, while stopDragging forgets the object at once but gives swipe back later, so isDragging is
 * already false while swipe is still off.
 */
#include "collection/view/deck_editor/drag_layer_collection_ui.h"

#include <string>

#include "collection/view/navigation_book.h"
#include "engine/game_object.h"
#include "engine/task.h"

namespace qm {

void DragLayerCollectionUI::awake() {
    _instance = engine::Ref<DragLayerCollectionUI>(this);
}

void DragLayerCollectionUI::onDestroy() {
    // A newer layer may have registered itself in awake before this one goes, and its registration
    // must survive.
    if (_instance.get() == this)
        _instance = {};
}

void DragLayerCollectionUI::setDragging(engine::GameObject* object) {
    dragging = engine::Ref<engine::GameObject>(object);
    if (NavigationBook* navigation = _navigationBook.get())
        navigation->setEnableSwipe(false);
}

void DragLayerCollectionUI::stopDragging() {
    dragging = {};
    startTask([this]() -> engine::Task {
        // Code that runs later in this frame still finds swipe off.
        co_await engine::endOfFrame();
        if (NavigationBook* navigation = _navigationBook.get())
            navigation->setEnableSwipe(true);
    });
}

void DragLayerCollectionUI::removeAll() {
    for (std::size_t i = 0; i < gameObject().childCount(); ++i)
        if (engine::GameObject* child = gameObject().child(i);
            child && child->name().find(KEEP_NAME) == std::string::npos)
            engine::Object::destroy(child);
    dragging = {};
}

}  // namespace qm
