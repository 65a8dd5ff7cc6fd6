/*
 * Calls a given function once per frame until it answers false, using a task on a component whose
 * object is kept across scene loads.
 */
#include "engine/frame_driver.h"

#include "engine/engine.h"

namespace qm::engine {
namespace {

class FrameDriverComponent final : public Component {
  public:
    explicit FrameDriverComponent(std::function<bool()> step) : step_(std::move(step)) {}
    void awake() override {
        startTask([this]() -> Task {
            while (true) {
                // Waiting comes first, so the function never runs inside attach, whose
                // addComponent call triggers awake.
                co_await nextFrame();
                if (!step_())
                    co_return;
            }
        });
    }

  private:
    std::function<bool()> step_;
};

}  // namespace

Ref<GameObject> FrameDriver::attach(std::string name, std::function<bool()> step) {
    Engine& engine = Engine::current();
    GameObject* host = engine.createObject(std::move(name));
    engine.dontDestroyOnLoad(*host);
    host->addComponent<FrameDriverComponent>(std::move(step));
    return Ref<GameObject>(host);
}

}  // namespace qm::engine
