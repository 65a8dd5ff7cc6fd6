#include "shell/startup/startup_scene.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/content/json_tools.h"
#include "core/content/jsons_server_loader.h"
#include "engine/engine.h"
#include "shell/shell_test_fixture.h"

namespace qm {
namespace {

using state = JsonsServerLoader::state;

class StartupScenes : public testing::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        JsonsServerLoader::resetAll();
        registerStartupScenes();
        // "Main" as far as the content goes: the real one brings the whole start-up with it.
        world.engine.registerScene("Main", [](engine::Scene& scene) {
            scene.createObject("JsonsServerLoader")->addComponent<JsonsServerLoaderObject>();
            scene.createObject("Menus");
        });
    }
    void TearDown() override {
        for (JsonsServerLoaderObject* loader :
             world.engine.findObjectsOfType<JsonsServerLoaderObject>(true))
            engine::Object::destroy(&loader->gameObject());
        frame();
        JsonsServerLoader::resetAll();
        JsonTools::resetForTests();
        ShellTest::TearDown();
    }
    void restart() {
        ASSERT_TRUE(world.engine.loadScene("LoadMain")) << "the restart's loader scene is known";
        for (int i = 0; i < 5 && !world.engine.sceneByName("Main"); ++i)
            frame();
        frame();
    }
};

TEST_F(StartupScenes, ARestartLoadsMainAgainAndKeepsTheContentLoadedOnce) {
    struct Case {
        const char* name;
        state before;  // the loader's state when the restart comes
    };
    // Content that is loaded stays loaded; a download under way goes on in the loader that stays
    // (its request lives there) instead of starting over.
    const std::vector<Case> cases = {
        {.name = "finished content stays finished", .before = state::Finished},
        {.name = "a download under way is not set back", .before = state::Downloading},
        {.name = "a second restart keeps it too", .before = state::Finished},
    };
    ASSERT_TRUE(world.engine.loadScene("Main"));
    frame();
    ASSERT_EQ(world.engine.findObjectsOfType<JsonsServerLoaderObject>().size(), 1u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JsonsServerLoader::setCurrentState(c.before);

        restart();

        ASSERT_NE(world.engine.sceneByName("Main"), nullptr);
        EXPECT_EQ(world.engine.sceneByName("LoadMain"), nullptr) << "\"Main\" replaces it";
        EXPECT_EQ(world.engine.findObjectsOfType<JsonsServerLoaderObject>().size(), 1u)
            << "one live loader";
        EXPECT_TRUE(JsonsServerLoader::isActive());
        EXPECT_EQ(JsonsServerLoader::currentState(), c.before);
        EXPECT_EQ(JsonsServerLoader::hasfinishedLoading(), c.before == state::Finished);
    }
}

}  // namespace
}  // namespace qm
