/*
 * Keeps the scene tree consistent while objects are created, moved, reordered, switched on or off
 * and given components. An object sits in one owning list, its parent's children or its scene's
 * roots, and moving it means taking the owning pointer out of one list and putting it into
 * another. Changes to the structure raise the engine's hierarchyRevision_, and changes that can
 * alter activity go through the engine's updateHierarchy. Lookups by path, index or ancestor walk
 * the tree on each call.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log_console.h"

namespace qm::engine {

GameObject::GameObject(Engine& engine, std::string name, bool rect)
    : engine_(&engine), name_(std::move(name)) {
    if (rect) {
        auto r = std::make_unique<RectTransform>(*this);
        rect_ = r.get();
        transform_ = std::move(r);
    } else
        transform_ = std::make_unique<Transform>(*this);
}

GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name, GameObject* parent) {
    Engine& e = parent ? parent->engine() : Engine::current();
    return e.createObject(std::move(name), parent);
}

GameObject* GameObject::createUI(std::string name, GameObject* parent) {
    Engine& e = parent ? parent->engine() : Engine::current();
    return e.createUIObject(std::move(name), parent);
}

void GameObject::setActive(bool value) {
    if (activeSelf_ == value)
        return;
    activeSelf_ = value;
    engine_->updateHierarchy(*this);
}

// The placement is copied before the old transform is replaced. Replacing destroys it, so a
// Transform reference or pointer taken earlier must not be used afterwards.
RectTransform& GameObject::ensureRectTransform() {
    if (auto* r = rectTransform())
        return *r;
    auto rect = std::make_unique<RectTransform>(*this);
    rect->copyFrom(*transform_);
    rect_ = rect.get();
    transform_ = std::move(rect);
    ++engine_->hierarchyRevision_;
    return *rectTransform();
}

std::vector<std::unique_ptr<GameObject>>& GameObject::siblings() const {
    return parent_ ? parent_->children_ : scene().roots_;
}

// Takes the owner out before erasing, so erase drops only an empty pointer. The caller must put
// the result in another list, or the object dies with it, and must update parent_ and scene_
// itself.
std::unique_ptr<GameObject> GameObject::detach() {
    auto& list = siblings();
    auto it =
        std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    return self;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_)
        return;
    if (parent && (parent == this || parent->isChildOf(*this) || parent->engine_ != engine_)) {
        writeLog(LogSeverity::Error, "Can't make '" + name_ + "' a child of '" + parent->name_ +
                                         "': it would leave its own tree");
        return;
    }
    // World placement, scene and dying state all depend on the old ancestors, so they are read
    // before the object is detached.
    const Vector3 position = transform_->position();
    const float rotation = transform_->rotationZ();
    const Vector3 scale = transform_->lossyScale();
    Scene& home = scene();
    const bool spared = destroyPending_ && !destroyedOwn_ && engine_->inDyingTree(*this) &&
                        !(parent && (parent->destroyPending_ || engine_->inDyingTree(*parent)));
    ++engine_->hierarchyRevision_;
    transform_->touch();
    std::unique_ptr<GameObject> self = detach();
    if (parent) {
        parent->children_.push_back(std::move(self));
        parent_ = parent;
        scene_ = nullptr;
    } else {
        parent_ = nullptr;
        scene_ = &home;
        home.roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        // The local scale is the wanted world scale divided by the new parent's: 2 under a parent
        // of 4 becomes 0.5. A parent axis scaled to 0 gives 0 instead of a division by zero.
        const Vector3 up = parent ? parent->transform().lossyScale() : Vector3::one();
        auto divide = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
        transform_->setLocalScale(
            {divide(scale.x, up.x), divide(scale.y, up.y), divide(scale.z, up.z)});
        transform_->setRotationZ(rotation);
        transform_->setPosition(position);
    }
    // Leaving a destroyed tree, a destroyed object still goes on its own, unless the tree's own
    // destroy callbacks take it out; joining one, it goes with it.
    if (spared)
        engine_->spareFromDestroy(*this);
    else if (destroyPending_)
        engine_->destroyQueue_.push_back({this, Ref<Object>(this)});
    else if (parent && parent->destroyPending_)
        engine_->markDestroyed(*this);
    engine_->updateHierarchy(*this);
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_)
        out.push_back(c.get());
    return out;
}

// Takes the first child with each name and never backtracks: with two children called Panel, only
// the first is searched for Button. An empty path gives null, and a trailing slash is ignored.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next)
            return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

int GameObject::siblingIndex() const {
    const auto& list = siblings();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return static_cast<int>(i);
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    auto& list = siblings();
    const int from = siblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from != to)
        ++engine_->hierarchyRevision_;
    // Rotating shifts the objects in between by one and keeps their order: in A B C D, moving
    // index 1 to 3 gives A C D B.
    if (from < to)
        std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    else if (to < from)
        std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
}

GameObject* GameObject::root() {
    GameObject* g = this;
    while (g->parent_)
        g = g->parent_;
    return g;
}

// Measures first, then fills a string of slashes from the back. For Canvas/Panel the length is 7 +
// 6 - 1 = 12; Panel goes in at 7, Canvas at 0, and the slash at 6 is left standing.
std::string GameObject::path() const {
    std::size_t length = 0;
    for (const GameObject* g = this; g; g = g->parent_)
        length += g->name_.size() + 1;
    std::string out(length - 1, '/');
    std::size_t end = out.size();
    for (const GameObject* g = this; g; g = g->parent_) {
        end -= g->name_.size();
        out.replace(end, g->name_.size(), g->name_);
        if (end > 0)
            --end;
    }
    return out;
}

Scene& GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent_)
        g = g->parent_;
    return *g->scene_;
}

// Starts at the parent, so an object is not a child of itself; setParent tests that case
// separately.
bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* g = parent_; g; g = g->parent_)
        if (g == &ancestor)
            return true;
    return false;
}

// Owner, pending flag and list entry are set before registering, because registration may run
// awake, which can already look up its object and the other components.
Component* GameObject::attach(std::unique_ptr<Component> c, Component::Cloner cloner) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->cloner_ = cloner;
    raw->destroyPending_ = destroyPending_;
    components_.push_back(std::move(c));
    ++engine_->hierarchyRevision_;
    engine_->registerComponent(*raw);
    return raw;
}

}  // namespace qm::engine
