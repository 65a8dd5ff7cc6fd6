#pragma once
// A callback with an identity. One bound to an object's method equals every other callback bound
// to the same object and method, so a registration can be removed with a freshly made callback.
// One made from a function object equals only itself and its copies.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace qm {

template <class Arg>
class ObserverCallback {
  public:
    ObserverCallback() = default;

    // Wraps a function object taking Arg or taking nothing; the callback owns it.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, ObserverCallback> &&
             (std::is_invocable_v<F&, Arg> || std::is_invocable_v<F&>)) ObserverCallback(F&& fn) {
        using Fn = std::remove_cvref_t<F>;
        auto held = std::make_shared<Fn>(std::forward<F>(fn));
        owner_ = held.get();
        thunk_ = [](void* self, Arg arg) {
            auto& f = *static_cast<Fn*>(self);
            if constexpr (std::is_invocable_v<Fn&, Arg>)
                f(std::forward<Arg>(arg));
            else
                f();
        };
        keepAlive_ = std::move(held);
    }

    // `method` is a member of T taking Arg or taking nothing.
    template <auto Method, class T>
    static ObserverCallback bind(T* owner) {
        ObserverCallback cb;
        cb.owner_ = const_cast<std::remove_const_t<T>*>(owner);
        cb.thunk_ = &invokeMember<Method, T>;
        return cb;
    }

    void operator()(Arg arg) const {
        if (thunk_)
            thunk_(owner_, std::forward<Arg>(arg));
    }
    explicit operator bool() const { return thunk_ != nullptr; }

    // The object the callback calls into (the function object itself for a wrapped one).
    const void* owner() const { return owner_; }

    friend bool operator==(const ObserverCallback& a, const ObserverCallback& b) {
        return a.owner_ == b.owner_ && a.thunk_ == b.thunk_;
    }

  private:
    using Thunk = void (*)(void*, Arg);

    template <auto Method, class T>
    static void invokeMember(void* owner, Arg arg) {
        auto* self = static_cast<T*>(owner);
        if constexpr (std::is_invocable_v<decltype(Method), T*, Arg>)
            std::invoke(Method, self, std::forward<Arg>(arg));
        else
            std::invoke(Method, self);
    }

    void* owner_ = nullptr;
    Thunk thunk_ = nullptr;
    std::shared_ptr<void> keepAlive_;
};

}  // namespace qm
