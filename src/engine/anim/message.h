#pragma once
// Operations sent by name to an object's components, the way tweens and animation events call
// back ("onupdate" "setValue", the event "onAnimatorFinish").
//
// A component that takes operations by name derives from MessageReceiver as well as from
// Component and answers receiveMessage: true when it has an operation of that name (and ran
// it), false otherwise; it calls its base class's receiveMessage for names it does not know.
//   bool receiveMessage(std::string_view name, const MessageArg& arg) override {
//       if (name == "setValue") { setValue(messageFloat(arg)); return true; }
//       return false;
//   }
// sendMessage offers the operation to every component of the object, in component order,
// enabled or not, and returns how many took it. An exception escaping a receiver is caught,
// logged as an error, and the remaining receivers still get the operation. Nothing here
// allocates unless the argument is a text.
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "engine/math.h"

namespace qm::engine {
class GameObject;
class Object;
}  // namespace qm::engine

namespace qm::engine::anim {

using MessageArg =
    std::variant<std::monostate, float, int, bool, std::string, Vector2, Vector3, Color, Object*>;

class MessageReceiver {
  public:
    virtual ~MessageReceiver() = default;
    virtual bool receiveMessage(std::string_view name, const MessageArg& arg) = 0;
};

// The argument as a number (an int counts; anything else is 0).
float messageFloat(const MessageArg& arg);

std::size_t sendMessage(GameObject& target, std::string_view name, const MessageArg& arg = {});
// To the object and then each ancestor.
std::size_t sendMessageUpwards(GameObject& target, std::string_view name,
                               const MessageArg& arg = {});
// To the object and its descendants that are active in the hierarchy, depth first.
std::size_t broadcastMessage(GameObject& target, std::string_view name, const MessageArg& arg = {});

}  // namespace qm::engine::anim
