// For now the client shows the engine's frame loop: one scene, a few objects, a task, six
// frames on a manual clock, each line saying what ran in which step.
#include <cstdio>
#include <string>

#include "battle/opponent/ai_player.h"
#include "core/services/logger.h"
#include "engine/engine.h"
#include "platform/command_line.h"

namespace {
using namespace qm::engine;

void say(const std::string& what) {
    std::printf("  frame %llu  t=%.2fs  %s\n", static_cast<unsigned long long>(Time::frameCount()),
                Time::time(), what.c_str());
}

// Turns a little each frame and reports where its child ends up in the world.
class Spinner : public Component {
  public:
    void start() override { say(name() + ": start"); }
    void update() override {
        transform().setLocalRotationZ(transform().localRotationZ() +
                                      90.f * static_cast<float>(Time::deltaTime()));
        const Vector3 tip = gameObject().child(0)->transform().position();
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "%s: update, rotation %.0f, tip at (%.2f, %.2f)",
                      name().c_str(), transform().rotationZ(), tip.x, tip.y);
        say(buffer);
    }
};

// Blinks a lamp with a task, then destroys it.
class Blinker : public Component {
  public:
    void start() override {
        say(name() + ": start, its task runs up to its first wait");
        startTask([this]() -> Task {
            GameObject* lamp = gameObject().find("Lamp");
            for (int i = 0; i < 3; ++i) {
                co_await seconds(0.25);
                lamp->setActive(!lamp->activeSelf());
                say(std::string("Blinker task: lamp ") + (lamp->activeSelf() ? "on" : "off"));
            }
            co_await endOfFrame();
            say("Blinker task: end of frame, destroying the lamp");
            Object::destroy(lamp);
        });
    }
    void lateUpdate() override {
        if (Time::frameCount() == 1)
            say(name() + ": lateUpdate (task already waiting since start)");
    }
};

class Lamp : public Component {
  public:
    void onEnable() override { say("Lamp: onEnable"); }
    void onDisable() override { say("Lamp: onDisable"); }
    void onDestroy() override { say("Lamp: onDestroy (deferred to the end of the frame)"); }
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("The Quillmoor client; for now a demo of the engine's frame loop.", "quillmoor");
    app.footer("usage: quillmoor");
    if (const auto done = qm::platform::parseCommandLine(app, argc, argv))
        return qm::platform::finish(*done);
    qm::Logger::info("Quillmoor", "client starting");
    qm::installComputerPlayer();
    Engine engine;
    engine.useManualClock();
    engine.registerScene("Main", [](Scene& scene) {
        GameObject* arm = scene.createObject("Arm");
        arm->addComponent<Spinner>();
        GameObject::create("Tip", arm)->transform().setLocalPosition({2.f, 0.f, 0.f});
        GameObject* board = scene.createObject("Board");
        board->addComponent<Blinker>();
        GameObject::create("Lamp", board)->addComponent<Lamp>();
    });
    std::printf("loading scene \"Main\"\n");
    engine.loadScene("Main");
    for (int i = 0; i < 6; ++i) {
        std::printf("frame %d:\n", i + 1);
        engine.step(0.25);
    }
    std::printf("done after %llu frames, %.2f s of game time\n",
                static_cast<unsigned long long>(engine.frameCount()), engine.time());
    return 0;
}
