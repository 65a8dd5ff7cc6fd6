#pragma once
// The on-screen keyboard as the platform reports it: whether it shows and its height in screen
// pixels, with and without the input line above it. Off a device with an on-screen keyboard the
// height is always 0. The platform (or a test) feeds it. Main thread only.
namespace qm::platform {

struct SoftKeyboardState {
    bool visible = false;
    int keyboardHeight = 0;  // the keys
    int inputHeight = 0;     // the input line shown above them
};

class SoftKeyboard {
  public:
    using State = SoftKeyboardState;

    static bool visible() { return state_.visible; }
    // 0 while hidden.
    static int height(bool includeInput) {
        if (!state_.visible)
            return 0;
        return state_.keyboardHeight + (includeInput ? state_.inputHeight : 0);
    }
    static void set(State state) { state_ = state; }
    static const State& state() { return state_; }

  private:
    static inline State state_;
};

}  // namespace qm::platform
