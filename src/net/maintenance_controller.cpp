/*
 * Copies the downloaded texts once, when the view is created, so a later check does not change
 * them; init() replaces both and then calls `onShown` if set.
 */
#include "net/maintenance_controller.h"

#include "net/error_manager.h"
#include "net/maintenance_check.h"
#include "net/net_popups.h"

namespace qm {

void MaintenanceController::awake() {
    ErrorManager::disable();
    _titleText = MaintenanceCheck::data.en.title;
    _bodyText = MaintenanceCheck::data.en.body;
    NetPopups::current().clearModalPanel();
}

void MaintenanceController::init(const std::string& title, const std::string& body) {
    _titleText = title;
    _bodyText = body;
    if (onShown)
        onShown(*this);
}

}  // namespace qm
