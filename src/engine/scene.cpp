/*
 * Lists and creates a scene's root objects and forwards the SceneManager calls to the current
 * engine, which does the loading, unloading and lookup. Creation goes through the engine too, with
 * the scene passed along.
 */
#include "engine/scene.h"

#include "engine/engine.h"

namespace qm::engine {

Scene::Scene(Engine& engine, std::string name, int handle)
    : engine_(&engine), name_(std::move(name)), handle_(handle) {}

// Defaulted here because the header only forward-declares GameObject, and the unique_ptr roots
// need the full type to delete it.
Scene::~Scene() = default;

// A snapshot of non-owning pointers: it does not follow roots added or destroyed later.
std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_)
        out.push_back(r.get());
    return out;
}

GameObject* Scene::createObject(std::string name) {
    // The null parent makes it a root; only the last argument differs from createUIObject.
    return engine_->makeObject(std::move(name), nullptr, this, false);
}

GameObject* Scene::createUIObject(std::string name) {
    return engine_->makeObject(std::move(name), nullptr, this, true);
}

void SceneManager::registerScene(std::string name, SceneBuilder builder) {
    Engine::current().registerScene(std::move(name), std::move(builder));
}
bool SceneManager::loadScene(std::string_view name, LoadSceneMode mode) {
    return Engine::current().loadScene(name, mode);
}
bool SceneManager::unloadScene(std::string_view name) {
    return Engine::current().unloadScene(name);
}
Scene& SceneManager::activeScene() {
    return Engine::current().activeScene();
}
bool SceneManager::setActiveScene(Scene& scene) {
    return Engine::current().setActiveScene(scene);
}
Scene* SceneManager::getSceneByName(std::string_view name) {
    return Engine::current().sceneByName(name);
}
std::size_t SceneManager::sceneCount() {
    return Engine::current().sceneCount();
}
Scene* SceneManager::getSceneAt(std::size_t index) {
    return Engine::current().sceneAt(index);
}

}  // namespace qm::engine
