/*
 * Fills the version label in awake, so AppVersion must be set before the object first becomes
 * active; without a label only initDone changes.
 */
#include "shell/home_screen_controller.h"

#include "engine/ui/text.h"
#include "shell/current_app_version.h"

namespace qm {

void HomeScreenController::awake() {
    if (engine::Text* label = AppVersion.get())
        label->setText("v" + std::string(CurrentAppVersion::version));
    initDone = true;
}

}  // namespace qm
