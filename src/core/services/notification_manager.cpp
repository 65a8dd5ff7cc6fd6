/*
 * Stores one callback list per event name, plus one for resource changes, and calls them on a
 * post. A published list is never altered: adding or removing builds a new vector and swaps the
 * shared pointer, so a post in progress keeps running over the list it started with. Empty event
 * names are ignored throughout.
 */
#include "core/services/notification_manager.h"

#include <algorithm>

namespace qm {
namespace {

template <class C>
using List = std::shared_ptr<const std::vector<C>>;

template <class C>
List<C> appended(const List<C>& list, C callback) {
    // A null list means nothing was registered yet and counts as empty.
    auto next = list ? std::make_shared<std::vector<C>>(*list) : std::make_shared<std::vector<C>>();
    next->push_back(std::move(callback));
    return next;
}

// The list without the last element equal to `callback`; the same list when there is none.
template <class C>
List<C> withoutLast(const List<C>& list, const C& callback) {
    if (!list)
        return list;
    const auto found = std::find(list->rbegin(), list->rend(), callback);
    if (found == list->rend())
        return list;
    auto next = std::make_shared<std::vector<C>>(*list);
    // Turns the reverse position into a forward index. For A, B, A and callback A, found is
    // rbegin, the distance to rend is 3, and index 2 is erased.
    next->erase(next->begin() + (std::distance(found, list->rend()) - 1));
    return next;
}

// Calls a snapshot: registrations made by the callbacks affect the next call only.
template <class C, class A>
void callAll(const List<C>& list, const A& argument) {
    if (!list)
        return;
    // list refers to the bus's own pointer, which a callback may replace by registering or
    // removing. Holding a second owner keeps the vector alive until the loop ends.
    const List<C> snapshot = list;
    for (const auto& callback : *snapshot)
        callback(argument);
}

std::function<NotificationManager*()>& instanceSource() {
    static std::function<NotificationManager*()> source;
    return source;
}

}  // namespace

NotificationManager* NotificationManager::Instance() {
    // Once a source is set its answer is final: a null result is returned as it is, with no
    // fallback to the process-wide bus.
    if (const auto& source = instanceSource())
        return source();
    static NotificationManager processBus;
    return &processBus;
}

void NotificationManager::setInstanceSource(std::function<NotificationManager*()> source) {
    instanceSource() = std::move(source);
}

void NotificationManager::post(std::string_view eventName, const std::any& argument) {
    if (auto* bus = Instance())
        bus->postNotification(eventName, argument);
}

void NotificationManager::addObserver(std::string_view eventName, NotificationCallback callback) {
    if (eventName.empty())
        return;
    auto it = listeners.find(eventName);
    if (it == listeners.end())
        it = listeners.emplace(std::string(eventName), NotificationListener{}).first;
    // The new list replaces the old one without a check for duplicates, so a callback added twice
    // is called twice and needs two removals.
    it->second.callbacks = appended(it->second.callbacks, std::move(callback));
}

void NotificationManager::removeObserver(std::string_view eventName,
                                         const NotificationCallback& callback) {
    if (eventName.empty())
        return;
    const auto it = listeners.find(eventName);
    if (it == listeners.end())
        return;
    // The name keeps its map entry after its last callback goes; the list is then an empty vector
    // and a post calls nothing.
    it->second.callbacks = withoutLast(it->second.callbacks, callback);
}

void NotificationManager::postNotification(std::string_view eventName, const std::any& argument) {
    if (eventName.empty())
        return;
    const auto it = listeners.find(eventName);
    if (it == listeners.end())
        return;
    callAll(it->second.callbacks, argument);
}

void NotificationManager::listenToUserResourcesChanges(UserResourcesChanged listener) {
    userResourcesChangedListeners = appended(userResourcesChangedListeners, std::move(listener));
}

void NotificationManager::stopListeningToUserResourcesChanges(
    const UserResourcesChanged& listener) {
    userResourcesChangedListeners = withoutLast(userResourcesChangedListeners, listener);
}

void NotificationManager::notifyUserResourcesChanged(const UserResources& userResources) {
    callAll(userResourcesChangedListeners, userResources);
}

std::size_t NotificationManager::observerCount(std::string_view eventName) const {
    const auto it = listeners.find(eventName);
    return it == listeners.end() || !it->second.callbacks ? 0 : it->second.callbacks->size();
}

}  // namespace qm
