#pragma once
// Base of everything the scene owns (objects and their components) and the weak handle that
// user code keeps to them. The engine owns every object; a `Ref<T>` never dangles: once the
// object is really gone (at the end of the frame that destroyed it) the handle reads as null,
// and going through a dead handle throws `MissingReferenceError`, which the engine catches at
// the callback or task boundary like any other fault.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace qm::engine {

class Engine;

namespace detail {
struct Lifeline {
    bool alive = true;
};
}  // namespace detail

class MissingReferenceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Object {
  public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    // True from the moment destroy was asked for; the object stays in the tree until the
    // frame ends.
    bool isDestroyed() const { return destroyPending_; }
    std::uint64_t instanceId() const { return id_; }

    // Destroys a GameObject (with its children and components) or one component, at the end
    // of the current frame (or of the next one when called between frames).
    static void destroy(Object* object);
    // The same once `delaySeconds` of scaled game time have passed.
    static void destroy(Object* object, double delaySeconds);

  protected:
    Object();
    Object(const Object&);

  private:
    template <class>
    friend class Ref;
    friend class Engine;
    friend class GameObject;

    std::shared_ptr<detail::Lifeline> life_;
    std::uint64_t id_ = 0;
    bool destroyPending_ = false;
    bool destroyedOwn_ = false;  // destroy asked for this object itself, not only for a parent
};

[[noreturn]] void throwMissingReference(const std::type_info& type);

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p), life_(p ? static_cast<const Object*>(p)->life_ : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    // The object, or null once it is gone.
    T* get() const { return life_ && life_->alive ? p_ : nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* p = get();
        if (!p)
            throwMissingReference(typeid(T));
        return *p;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

  private:
    T* p_ = nullptr;
    std::shared_ptr<detail::Lifeline> life_;
};

}  // namespace qm::engine
