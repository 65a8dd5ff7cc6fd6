#pragma once
// Test helpers: a fresh engine on a manual clock, and a component that writes every life-cycle
// call into a shared journal as "<object>.<callback>".
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace qm::engine::testing {

using Journal = std::vector<std::string>;

struct TestWorld {
    Journal journal;  // first: the engine's teardown still writes to it
    Engine engine;
    ManualClock& clock = engine.useManualClock();
};

class Probe : public Component {
  public:
    explicit Probe(Journal& j, std::string tag = {}) : journal_(&j), tag_(std::move(tag)) {}
    Probe(const Probe&) = default;

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void onApplicationFocus(bool f) override { note(f ? "focus" : "unfocus"); }
    void onApplicationPause(bool p) override { note(p ? "pause" : "resume"); }
    void onApplicationQuit() override { note("quit"); }

    void note(const std::string& what) {
        journal_->push_back((tag_.empty() ? gameObject().name() : tag_) + "." + what);
    }

  private:
    Journal* journal_;
    std::string tag_;
};

// Journal entries that start with `prefix`, in order.
inline Journal only(const Journal& j, const std::string& prefix) {
    Journal out;
    for (const auto& e : j)
        if (e.rfind(prefix, 0) == 0)
            out.push_back(e);
    return out;
}

}  // namespace qm::engine::testing
