/*
 * Closes the popup by destroying its own game object; the link handlers read their address from
 * ShellSettings at the click and leave the popup open.
 */
#include "shell/legal_notice_controller.h"

#include "core/services/logger.h"
#include "engine/game_object.h"
#include "platform/url_opener.h"
#include "shell/shell_settings.h"

namespace qm {

void LegalNoticeController::onClick() {
    // A further click on a popup already destroyed must not run the accept action again.
    if (gameObject().isDestroyed())
        return;
    if (!onAccept) {
        Logger::error("LegalNoticeController", "LegalNoticeController accept action not set");
    } else {
        // The popup closes whatever the accept action does.
        try {
            onAccept();
        } catch (const std::exception& e) {
            Logger::error("LegalNoticeController", "onClick", e);
        }
    }
    engine::Object::destroy(&gameObject());
}

void LegalNoticeController::onClickTos() {
    platform::UrlOpener::open(ShellSettings::get().links.termsOfService);
}

void LegalNoticeController::onClickPP() {
    platform::UrlOpener::open(ShellSettings::get().links.privacyPolicy);
}

}  // namespace qm
