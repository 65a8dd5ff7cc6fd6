/*
 * Gives each object an id and a shared lifeline, which the destructor marks dead and Ref handles
 * can still read afterwards, and passes destroy requests to the object's engine.
 */
#include "engine/object.h"

#include <atomic>

#include "engine/engine.h"
#include "engine/type_name.h"

namespace qm::engine {
namespace {
std::atomic<std::uint64_t> nextObjectId{1};
}

Object::Object() : life_(std::make_shared<detail::Lifeline>()), id_(nextObjectId++) {}

// A copy gets its own id and lifeline, so handles to the source don't follow it.
Object::Object(const Object&) : Object() {}

Object::~Object() {
    life_->alive = false;
}

void Object::destroy(Object* object) {
    destroy(object, 0.0);
}

void Object::destroy(Object* object, double delaySeconds) {
    if (!object)
        return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        go->engine().destroy(go, delaySeconds);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        c->gameObject().engine().destroy(c, delaySeconds);
    }
}

void throwMissingReference(const std::type_info& type) {
    throw MissingReferenceError("The object of type '" + typeName(type) +
                                "' has been destroyed but you are still trying to access it.");
}

}  // namespace qm::engine
