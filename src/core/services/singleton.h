#pragma once
// Base of the scene components of which exactly one may exist. Instance() finds the one T in
// the loaded scenes, destroys the objects of any further copies, or creates a fresh object
// carrying a T when there is none, unless the application is quitting.
//
//   class GameSession : public Singleton<GameSession> { ... };
//   GameSession* session = GameSession::Instance();
//
// Each T has its own state and its own re-entrant lock, so a T's creation callbacks may ask for
// Instance() again. Scene look-ups and object creation belong to the main thread; the lock only
// makes concurrent askers agree on one instance.
#include <mutex>
#include <string>
#include <typeinfo>

#include "core/services/is_quiting_app.h"
#include "engine/engine.h"
#include "engine/type_name.h"

namespace qm {

template <class T>
class Singleton : public engine::Behaviour {
  public:
    static T* Instance();
    // Whether an instance is set; never finds or creates one.
    static bool Exists();
    // Forgets the instance without destroying anything.
    static void reesetInstance();

    // Forgets the instance when this is it. A duplicate destroyed by Instance() is not the
    // instance, so the kept one stays set. A T that must outlive this rule overrides onDestroy
    // without calling it.
    void onDestroy() override;

  protected:
    Singleton() = default;
    Singleton(const Singleton& other) = default;

  private:
    // A handle rather than a pointer: it reads as null once the instance's object is gone,
    // even when the engine is torn down without destroy callbacks.
    static inline engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;
};

template <class T>
T* Singleton<T>::Instance() {
    std::lock_guard guard(_lock);
    if (T* current = _instance.get())
        return current;

    engine::Engine& engine = engine::Engine::current();
    const std::vector<T*> all = engine.findObjectsOfType<T>();
    T* found = all.empty() ? nullptr : all.front();
    _instance = found;
    if (all.size() > 1) {
        // The engine removes them at the end of the frame; scene searches skip them from now on.
        for (T* other : all)
            if (other != found)
                engine::Object::destroy(&other->gameObject());
        return found;
    }
    if (!found && !IsQuitingApp::QuittingApplication) {
        engine::GameObject* object = engine::GameObject::create("");
        T* created = object->addComponent<T>();
        _instance = created;
        object->setName("Singleton<" + engine::typeName(typeid(T)) + ">");
        return created;
    }
    return found;
}

template <class T>
bool Singleton<T>::Exists() {
    std::lock_guard guard(_lock);
    return _instance.get() != nullptr;
}

template <class T>
void Singleton<T>::reesetInstance() {
    std::lock_guard guard(_lock);
    _instance.reset();
}

template <class T>
void Singleton<T>::onDestroy() {
    std::lock_guard guard(_lock);
    if (_instance.get() == static_cast<T*>(this))
        _instance.reset();
}

}  // namespace qm
