/*
 * Turns the JSON text of a server notification into typed records. Both GetDataFromNotification
 * overloads parse the text and hand its "objects" array to GetObjFromJsonData, which builds one
 * record per position. Exceptions from parsing or reading are logged and become false or null
 * instead of reaching the caller.
 */
#pragma once
// Notification's reading templates, apart from its class so that the units that only name the
// record do not compile the JSON tree.
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "battle/rules/state/game_over_notification.h"
#include "core/content/record_json.h"
#include "core/services/logger.h"

namespace qm {

template <class... T>
bool Notification::GetDataFromNotification(std::string_view strData, std::shared_ptr<T>&... outs) {
    try {
        const Json reply = Json::parse(strData);
        const Json* status = jsonMember(reply, "status");
        // The status is lowered first, so "OK" and "ok" both pass.
        if (status && status->is_string() && lowered(status->get<std::string>()) == "ok") {
            const Json* objects = jsonMember(reply, "objects");
            if (!objects || !objects->is_array())
                return false;
            // The comma fold runs left to right, so the first out takes objects[0] and the second
            // objects[1]. An out beyond the end of the array becomes null and the result is still
            // true.
            int position = 0;
            ((outs = GetObjFromJsonData<T>(objects, position++)), ...);
            return true;
        }
        const Json* message = jsonMember(reply, "errorMessage");
        std::string text;
        if (message)
            readJson(*message, text);
        Logger::warn(LOG_PREFIX, "Server notification error: " + text);
    } catch (const std::exception&) {
        Logger::warn(LOG_PREFIX, "Server notification parse error.");
    }
    return false;
}

// Reads a single position and does not look at the status. True only means that no exception was
// thrown, so outFirstObj may be null.
template <class T>
bool Notification::GetDataFromNotification(std::string_view strData,
                                           std::shared_ptr<T>& outFirstObj, int pos) {
    try {
        const Json reply = Json::parse(strData);
        outFirstObj = GetObjFromJsonData<T>(jsonMember(reply, "objects"), pos);
        return true;
    } catch (const std::exception&) {
        Logger::warn(LOG_PREFIX, "Server notification parse error.");
        return false;
    }
}

// Gives null for a non-array, a position out of range or a null element. An exception from
// readJson passes through to the caller.
template <class T>
std::shared_ptr<T> Notification::GetObjFromJsonData(const Json* jsonData, int objIndex) {
    if (!jsonData || !jsonData->is_array() || objIndex < 0 ||
        static_cast<std::size_t>(objIndex) >= jsonData->size())
        return nullptr;
    const Json& element = (*jsonData)[static_cast<std::size_t>(objIndex)];
    if (element.is_null())
        return nullptr;
    auto made = std::make_shared<T>();
    readJson(element, *made);
    return made;
}

template <class T>
std::shared_ptr<T> Notification::getDataObject(const Json* jsonData, int index) {
    if (!jsonData)
        return nullptr;
    try {
        return GetObjFromJsonData<T>(jsonData, index);
    } catch (const std::exception&) {
        Logger::warn(LOG_PREFIX, "Server notification parse error.");
        return nullptr;
    }
}

}  // namespace qm
