#pragma once
// Scenes: named builders registered once, loaded single (replacing every loaded scene except
// the keep-across-loads scene) or additive (beside them), and unloaded.
//
// A load or unload asked for between frames happens at once. One asked for during a frame
// waits until the end of that frame (after the deferred destroys), because it destroys objects
// whose code may be running; one asked for from a callback between frames (an awake run by
// addComponent, say) waits for the end of the next frame, and one asked for while a load runs
// follows right after that load. Unloading destroys the
// scene's objects (onDisable, onDestroy) before a single load builds the new scene; the new
// scene's objects get awake and onEnable after its builder has run, and start on their first
// frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm::engine {

class Engine;
class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
  public:
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    std::size_t rootCount() const { return roots_.size(); }
    std::vector<GameObject*> rootObjects() const;

    // A new root object of this scene.
    GameObject* createObject(std::string name);
    GameObject* createUIObject(std::string name);

    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

  private:
    friend class Engine;
    friend class GameObject;
    Scene(Engine& engine, std::string name, int handle);

    Engine* engine_;
    std::string name_;
    int handle_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

// The current engine's scenes.
class SceneManager {
  public:
    static void registerScene(std::string name, SceneBuilder builder);
    // False, with a logged error, for a name never registered.
    static bool loadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static bool unloadScene(std::string_view name);
    static Scene& activeScene();
    static bool setActiveScene(Scene& scene);
    static Scene* getSceneByName(std::string_view name);
    // Loaded scenes, not counting the keep-across-loads scene.
    static std::size_t sceneCount();
    static Scene* getSceneAt(std::size_t index);
};

}  // namespace qm::engine
