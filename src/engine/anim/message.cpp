/*
 * Delivers a named operation to the receivers on one object, on its chain of parents or on its
 * active subtree. All three public forms end in sendToOne(), which does the offering, the counting
 * and the catching of exceptions, so they differ only in the objects they visit.
 */
#include "engine/anim/message.h"

#include <exception>

#include "engine/game_object.h"
#include "engine/log_console.h"

namespace qm::engine::anim {
namespace {

std::size_t sendToOne(GameObject& target, std::string_view name, const MessageArg& arg) {
    std::size_t taken = 0;
    // Index loop: a receiver may add components.
    for (std::size_t i = 0; i < target.componentCount(); ++i) {
        // A cast across to a sibling base: components that are not receivers give null and are
        // passed over.
        auto* receiver = dynamic_cast<MessageReceiver*>(target.componentAt(i));
        if (!receiver)
            continue;
        try {
            if (receiver->receiveMessage(name, arg))
                ++taken;
        } catch (const std::exception& e) {
            // A receiver that threw did know the name, so it counts as taken.
            ++taken;
            writeLog(LogSeverity::Error, "Exception in " + std::string(name) + " on '" +
                                             target.name() + "': " + e.what());
        } catch (...) {
            ++taken;
            writeLog(LogSeverity::Error,
                     "Exception in " + std::string(name) + " on '" + target.name() + "'");
        }
    }
    return taken;
}

std::size_t broadcast(GameObject& target, std::string_view name, const MessageArg& arg) {
    // An inactive object ends the walk for its whole subtree. The other two forms do not look at
    // activity.
    if (!target.activeInHierarchy())
        return 0;
    std::size_t taken = sendToOne(target, name, arg);
    for (std::size_t i = 0; i < target.childCount(); ++i)
        if (GameObject* child = target.child(i))
            taken += broadcast(*child, name, arg);
    return taken;
}

}  // namespace

float messageFloat(const MessageArg& arg) {
    if (const float* f = std::get_if<float>(&arg))
        return *f;
    if (const int* i = std::get_if<int>(&arg))
        return static_cast<float>(*i);
    return 0.f;
}

std::size_t sendMessage(GameObject& target, std::string_view name, const MessageArg& arg) {
    return sendToOne(target, name, arg);
}

std::size_t sendMessageUpwards(GameObject& target, std::string_view name, const MessageArg& arg) {
    std::size_t taken = 0;
    // The parent is read after the object's receivers ran, so one that reparents its object
    // changes the path.
    for (GameObject* g = &target; g; g = g->parent())
        taken += sendToOne(*g, name, arg);
    return taken;
}

std::size_t broadcastMessage(GameObject& target, std::string_view name, const MessageArg& arg) {
    return broadcast(target, name, arg);
}

}  // namespace qm::engine::anim
