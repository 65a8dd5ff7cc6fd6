/*
 * Outside production the component returns before it touches the client; on production it
 * initialises the client, starts it and only then passes on the stored user id.
 */
#include "shell/attribution_controller.h"

#include "core/services/logger.h"
#include "net/hm_config.h"
#include "net/login_data.h"
#include "platform/attribution_client.h"
#include "shell/shell_settings.h"

namespace qm {

void AttributionController::start() {
    if (HMConfig::server != HMConfig::eServer::PROD)
        return;
    Logger::info("AttributionController", "Initialising install attribution");
    const auto& settings = ShellSettings::get();
    platform::AttributionClient::init(settings.attributionKey, settings.storeAppId);
    platform::AttributionClient::start();
    // Both a missing and an empty id skip the call, so the client gets no blank customer id.
    if (const auto userId = LoginData::userId(); userId && !userId->empty()) {
        platform::AttributionClient::setCustomerUserId(*userId);
        Logger::info("AttributionController", "Attribution customer user id {0}", *userId);
    }
    Logger::info("AttributionController", "Install attribution started");
}

}  // namespace qm
