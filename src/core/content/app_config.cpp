/*
 * Loads the AppConfig list once into a static that all callers share; GetConfig goes through the
 * same loader, so either method may trigger the load. Null entries are skipped in the search.
 */
#include "core/content/app_config.h"

#include "core/content/json_tools.h"
#include "core/content/record_json.h"

namespace qm {

std::shared_ptr<JsonList<AppConfig>> AppConfig::AppConfiguration() {
    if (!appConfigList)
        appConfigList = JsonTools::getList<AppConfig>(true);
    return appConfigList;
}

std::shared_ptr<AppConfig> AppConfig::GetConfig(std::string_view key) {
    if (auto list = AppConfiguration())
        for (const auto& entry : *list)
            if (entry && entry->key == key)
                return entry;
    return nullptr;
}

void AppConfig::resetForTests() {
    appConfigList.reset();
}

QM_RECORD_LIST_DEFINE(AppConfig);
QM_RECORD_LIST_DEFINE(Unlock);

}  // namespace qm
