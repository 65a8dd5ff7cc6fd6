#include "tutorial/tutorial_screen_handler.h"

#include "tutorial/tutorial_manager.h"

namespace qm {

engine::GameObject* TutorialScreenHandler::findWidget(TutorialWidget widget,
                                                      const std::optional<std::string>&) {
    return TutorialManager::findTaggedWidget(widget);
}

}  // namespace qm
