/*
 * Each loader copies its template once and remembers the outcome, even a failed one: the flag is
 * set before the attempt, so a missing template is logged once per loader and later requests
 * answer null without a retry. Named lookups pass from SceneObjectsLoader to the container
 * component found on the copy, which indexes its objects at its own first lookup.
 */
#include "shell/scene_objects_loader.h"

#include "core/services/logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace qm {

namespace {

engine::GameObject* copyOf(const std::string& templ, engine::GameObject* parent) {
    auto& engine = engine::Engine::current();
    if (templ.empty() || !engine.hasTemplate(templ)) {
        Logger::error("SceneObjectsLoader", "No template '{0}'", templ);
        return nullptr;
    }
    return engine.instantiate(templ, parent);
}

}  // namespace

// The index is built once, so objects added to the list or renamed later are not picked up. When
// two objects share a name, try_emplace keeps the first and the second is only logged.
engine::GameObject* SceneObjectsContainer::getObject(std::string_view name) {
    if (!indexed_) {
        indexed_ = true;
        for (const auto& ref : objects)
            if (engine::GameObject* o = ref.get(); o && !index_.try_emplace(o->name(), ref).second)
                Logger::error("SceneObjectsContainer", "Two objects named {0}", o->name());
    }
    auto it = index_.find(name);
    if (it == index_.end() || !it->second) {
        Logger::error("SceneObjectsContainer", "No object named {0}", std::string(name));
        return nullptr;
    }
    return it->second.get();
}

void SceneObjectLoader::init() {
    if (initialised)
        return;
    initialised = true;
    created = copyOf(templ, container.get());
    if (engine::GameObject* o = created.get())
        o->transform().setLocalPosition({0.f, 0.f, 0.f});
}

engine::GameObject* SceneObjectLoader::getObject() {
    init();
    return created.get();
}

void SceneObjectsLoader::init() {
    if (initialised)
        return;
    initialised = true;
    engine::GameObject* copy = copyOf(templ, container.get());
    if (!copy)
        return;
    created = copy->getComponent<SceneObjectsContainer>();
    if (!created)
        Logger::error("SceneObjectsLoader", "'{0}' carries no SceneObjectsContainer", templ);
}

engine::GameObject* SceneObjectsLoader::getObject(std::string_view name) {
    init();
    SceneObjectsContainer* c = created.get();
    return c ? c->getObject(name) : nullptr;
}

}  // namespace qm
