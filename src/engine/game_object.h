#pragma once
// Scene objects: a named node of the scene tree with a transform, components and children.
// The tree owns its objects: a scene owns its root objects, each object its children and
// components. Keep a `Ref<GameObject>` (or `Ref<T>` to a component) across frames rather than a
// raw pointer; the engine hands out raw pointers for use within one call.
//
// activeSelf is the object's own flag; activeInHierarchy is true when it and every ancestor are
// active. Changing either walks the subtree, parents before children, calling awake/onEnable
// or onDisable on the components whose state changes; deactivation also stops their tasks.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace qm::engine {

class Engine;
class Scene;

class GameObject final : public Object {
  public:
    ~GameObject() override;

    // A new root object in the current engine's active scene, or a child of `parent`.
    static GameObject* create(std::string name, GameObject* parent = nullptr);
    // The same with a RectTransform.
    static GameObject* createUI(std::string name, GameObject* parent = nullptr);

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool value);

    Transform& transform() const { return *transform_; }
    // Null when the object has a plain transform.
    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform_.get()); }
    // Turns the transform into a RectTransform keeping its placement.
    RectTransform& ensureRectTransform();

    GameObject* parent() const { return parent_; }
    // Re-parents (null: to the root of its scene), keeping the world placement by default.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    std::vector<GameObject*> children() const;
    // A descendant by a path of names separated by '/' ("Panel/Button").
    GameObject* find(std::string_view path) const;
    int siblingIndex() const;
    // Clamped to the sibling range.
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    GameObject* root();
    // Names from the root object down, joined by '/' ("Canvas/Panel/Button").
    std::string path() const;
    // The scene of its root object.
    Scene& scene() const;
    bool isChildOf(const GameObject& ancestor) const;

    // Adds a component; its awake and onEnable run now when the object is active.
    template <class T, class... A>
    T* addComponent(A&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getOrAddComponent();
    // Self first, then each ancestor.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;
    // Self first, then the descendants depth first in sibling order.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInParent(bool includeInactive = false) const;
    std::size_t componentCount() const { return components_.size(); }
    Component* componentAt(std::size_t index) const {
        return index < components_.size() ? components_[index].get() : nullptr;
    }

  private:
    friend class Engine;
    friend class Scene;
    GameObject(Engine& engine, std::string name, bool rect);

    template <class T>
    static T* matchOf(const GameObject& go) {
        if constexpr (std::is_base_of_v<Transform, T>) {
            return dynamic_cast<T*>(go.transform_.get());
        } else {
            for (const auto& c : go.components_)
                if (auto* t = dynamic_cast<T*>(c.get()))
                    return t;
            return nullptr;
        }
    }
    template <class T>
    static void collectChildren(const GameObject& go, bool includeInactive, std::vector<T*>& out);
    Component* attach(std::unique_ptr<Component> c, Component::Cloner cloner);
    // The list that owns this object: its parent's children or its scene's roots.
    std::vector<std::unique_ptr<GameObject>>& siblings() const;
    std::unique_ptr<GameObject> detach();

    Engine* engine_;
    Scene* scene_ = nullptr;  // set on root objects only
    GameObject* parent_ = nullptr;
    std::string name_;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keepAcrossLoads_ = false;
};

template <class T, class... A>
T* GameObject::addComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent needs a Component type");
    Component::Cloner cloner = nullptr;
    if constexpr (std::is_copy_constructible_v<T>)
        cloner = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    return static_cast<T*>(attach(std::make_unique<T>(std::forward<A>(args)...), cloner));
}

template <class T>
T* GameObject::getComponent() const {
    return matchOf<T>(*this);
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (T* t = matchOf<T>(*this))
            out.push_back(t);
    } else {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::getOrAddComponent() {
    if (T* t = getComponent<T>())
        return t;
    return addComponent<T>();
}

template <class T>
T* GameObject::getComponentInParent(bool includeInactive) const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (includeInactive || g->activeInHierarchy_)
            if (T* t = matchOf<T>(*g))
                return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const GameObject* g = this; g; g = g->parent_) {
        if (!includeInactive && !g->activeInHierarchy_)
            continue;
        for (T* t : g->getComponents<T>())
            out.push_back(t);
    }
    return out;
}

template <class T>
void GameObject::collectChildren(const GameObject& go, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !go.activeInHierarchy_)
        return;
    for (T* t : go.getComponents<T>())
        out.push_back(t);
    for (const auto& c : go.children_)
        collectChildren(*c, includeInactive, out);
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy_)
        if (T* t = matchOf<T>(*this))
            return t;
    for (const auto& c : children_)
        if (T* t = c->getComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectChildren(*this, includeInactive, out);
    return out;
}

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}
template <class T>
T* Component::getComponentInParent(bool includeInactive) const {
    return owner_->getComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return owner_->getComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
    return owner_->getComponentsInChildren<T>(includeInactive);
}

}  // namespace qm::engine
