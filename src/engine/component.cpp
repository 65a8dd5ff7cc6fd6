/*
 * Passes a component's calls on to its owner object and that object's engine, so they need a
 * component that is already attached: owner_ is null until then.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/type_name.h"

namespace qm::engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name();
}
std::string Component::typeName() const {
    return engine::typeName(typeid(*this));
}

void Component::setEnabled(bool value) {
    if (enabled_ == value)
        return;
    enabled_ = value;
    // Comes after the flag is stored, so that the engine sees the new value.
    owner_->engine().refresh(*this);
}

TaskHandle Component::startTask(Task task) {
    return owner_->engine().startTask(*this, std::move(task), nullptr);
}

TaskHandle Component::startTaskKeeping(std::unique_ptr<TaskState::KeepAlive> keep, Task task) {
    return owner_->engine().startTask(*this, std::move(task), std::move(keep));
}

void Component::stopAllTasks() {
    owner_->engine().stopTasksOf(*this);
}

}  // namespace qm::engine
