/*
 * Exercises the template factory along with the asset manager, the UI hooks, load batches and the
 * scene object loaders. The fixture prepares a catalogue and engine templates, and clears the
 * factory's process-wide state before and after each test. Asynchronous loads end while frames are
 * stepped, so the tests usually check the pending state first and then step until a callback or
 * field shows the result.
 */
#include "shell/template_factory.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene.h"
#include "shell/asset_async_load_operation.h"
#include "shell/asset_test_fixture.h"
#include "shell/scene_objects_loader.h"
#include "shell/shell_services.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

using Entry = AssetManager::Entry;

// A marker component: finding it on a copy proves that the registered builder made the object.
class Part : public engine::Component {};

class TemplateTest : public testing::AssetTest {
  protected:
    void SetUp() override {
        AssetTest::SetUp();
        // The second key is in the catalogue but gets no builder below, which makes it the load
        // that fails.
        useCatalogueWithTemplates({"battlevfx_hit", "battlevfx_no_builder"});
        // The started flag and the instance are static and outlive a test. Without the reset, a
        // factory made here could take itself for a later one and destroy itself.
        TemplateFactory::resetStarted();
        TemplateFactory::reesetInstance();
        for (const char* name : {"StatusIcon", "StatusIcon LARGE", "battlevfx_hit"})
            world.engine.registerTemplate(name, [](engine::GameObject& o) { o.addComponent<Part>(); });
        parent = engine::GameObject::create("Parent");
    }
    void TearDown() override {
        TemplateFactory::resetStarted();
        TemplateFactory::reesetInstance();
        AssetTest::TearDown();
    }
    engine::GameObject* parent = nullptr;
};

TEST_F(TemplateTest, TheFirstFactoryLoadsItsKeyedEntriesAndLaterOnesDestroyThemselves) {
    // The last entry has no key, so awake() skips it and its template stays null.
    std::vector<TemplateEntry> entries{
        {.TemplateId = "AbilityIconTemplate", .assetReference = "StatusIcon"},
        {.TemplateId = "AbilityIconTemplateLarge", .assetReference = "StatusIcon LARGE"},
        {.TemplateId = "NoKey"},
    };
    auto* factory = engine::GameObject::create("Factory")->addComponent<TemplateFactory>(entries);
    EXPECT_EQ(asked("load template StatusIcon"), 1u);
    EXPECT_EQ(asked("load template StatusIcon LARGE"), 1u);
    EXPECT_EQ(AssetManager::find("StatusIcon")->tag, "") << "no memory tag";
    struct Case {
        const char* name;
        const char* id;
    };
    // No frame has run since the factory was added, so the keyed entries have been asked for but
    // not filled. "AbilityIconTemplate" is thus a known id whose template is still null.
    const Case none[] = {{.name = "an empty id", .id = ""},
                         {.name = "an unknown id", .id = "Nope"},
                         {.name = "still loading", .id = "AbilityIconTemplate"},
                         {.name = "an entry without a template", .id = "NoKey"}};
    for (const auto& c : none) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(factory->InstantiateTemplate(c.id, parent), nullptr);
    }
    // Waits for the keyed entry that was asked for last; the lines below use the first one and
    // rely on it being there by then.
    ASSERT_TRUE(stepUntil([&] { return factory->Templates[1].Template != nullptr; }));
    engine::GameObject* icon = factory->InstantiateTemplate("AbilityIconTemplate", parent);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->parent(), parent);
    EXPECT_NE(icon->getComponent<Part>(), nullptr);
    EXPECT_EQ(TemplateFactory::CreateInstance(nullptr, parent), nullptr);

    // Emptied so that a request found in the log afterwards can only come from the later factory.
    catalog->clearRequestLog();
    auto* later = engine::GameObject::create("Later")->addComponent<TemplateFactory>(entries);
    // A reference rather than the raw pointer, because the object is expected to be gone after the
    // next frame and the reference then tests false.
    engine::Ref<engine::GameObject> laterObject(&later->gameObject());
    frame();
    EXPECT_FALSE(laterObject) << "a later factory destroys itself";
    EXPECT_TRUE(catalog->requestLog().empty()) << "and loads nothing";
    EXPECT_EQ(TemplateFactory::Instance(), factory);
}

TEST_F(TemplateTest, TheFactoryAndTheAssetManagerOutliveASceneLoadAndCopiesGo) {
    // The next scene is empty, so whatever is still there after the load was kept and not built
    // again.
    engine::SceneManager::registerScene("Next", [](engine::Scene&) {});
    auto* factory = engine::GameObject::create("Factory")->addComponent<TemplateFactory>();
    auto* first = engine::GameObject::create("Assets")->addComponent<AssetManager>();
    auto* copy = engine::GameObject::create("Assets again")->addComponent<AssetManager>();
    engine::Ref<engine::GameObject> copyObject(&copy->gameObject());
    // The factory asks to be kept in its own awake(); for the asset manager the test does it here.
    engine::Engine::current().dontDestroyOnLoad(first->gameObject());
    frame();
    EXPECT_FALSE(copyObject) << "a second asset manager destroys its own object";
    EXPECT_EQ(AssetManager::instance(), first);
    engine::Ref<TemplateFactory> kept(factory);
    ASSERT_TRUE(engine::SceneManager::loadScene("Next"));
    frame();
    frame();
    EXPECT_TRUE(kept) << "kept across scene loads: a later factory would make none";
    EXPECT_EQ(AssetManager::instance(), first);
}

TEST_F(TemplateTest, TheInstalledHookCreatesTemplatesByIdFromTheFactory) {
    ShellServices::install();
    auto& hooks = UiHooks::current();
    EXPECT_EQ(hooks.instantiateTemplate("StatusIcon", parent) != nullptr, true)
        << "before any factory the engine's templates serve";
    // From here on the hook serves ids from the factory, whose entries use the catalogue address
    // as both id and key. The frames that follow let those loads end.
    engine::GameObject::create("Factory")->addComponent<TemplateFactory>(
        TemplateFactory::catalogueEntries());
    frame();
    frame();
    EXPECT_NE(hooks.instantiateTemplate("StatusIcon", parent), nullptr);
    EXPECT_EQ(hooks.instantiateTemplate("", parent), nullptr);
    EXPECT_EQ(hooks.instantiateTemplate("not in the catalogue", parent), nullptr);

    // Loads by catalogue key go through the asset manager, which registers them.
    engine::GameObject* loaded = nullptr;
    // "battlevfx_hit" is passed as a catalogue key here, not as a factory id, and the object
    // arrives through the callback.
    hooks.instantiateAsync("battlevfx_hit", parent, [&](engine::GameObject* o) { loaded = o; });
    ASSERT_TRUE(stepUntil([&] { return loaded != nullptr; }));
    EXPECT_EQ(loaded->parent(), parent);
    EXPECT_NE(AssetManager::find("battlevfx_hit"), nullptr);
    ShellServices::uninstall();
}

TEST_F(TemplateTest, BatchesFinishWhenEveryLoadHasEndedWhateverItsResult) {
    // A batch with nothing in it counts as finished, so waiting on one ends at once.
    AssetAsyncLoadOperation empty;
    EXPECT_TRUE(empty.allFinished());

    AssetAsyncLoadOperation batch;
    std::vector<std::string> completed;
    // The name is captured by copy because the callback runs long after note() has returned; the
    // list is captured by reference and outlives the loads.
    auto note = [&](std::string who) { return [&, who](const Entry&) { completed.push_back(who); }; };
    // The second and third loads ask for the same key. The third joins the one already under way,
    // yet it has its own record in the batch and must reach an end state itself.
    const std::vector<std::shared_ptr<AsyncAsset>> loads{
        addAsyncLoad(batch, "battlevfx_hit", note("hit"), "battle"),
        addAsyncLoad(batch, "battlevfx_no_builder", note("broken"), "battle"),
        addAsyncLoad(batch, "battlevfx_no_builder", note("joined broken"), "battle")};
    ASSERT_EQ(batch.assets.size(), 3u);
    for (const auto& a : loads)
        EXPECT_EQ(a->state, AsyncAssetState::LOADING);
    EXPECT_FALSE(batch.allFinished());
    ASSERT_TRUE(stepUntil([&] { return batch.allFinished(); }));
    EXPECT_EQ(loads[0]->state, AsyncAssetState::COMPLETE);
    EXPECT_EQ(loads[1]->state, AsyncAssetState::ERROR);
    EXPECT_EQ(loads[2]->state, AsyncAssetState::ERROR) << "a joined failure finishes too";
    // Only the successful load called back. Code that waits for a batch therefore has to look at
    // the states, since counting callbacks would never reach three.
    EXPECT_EQ(completed, (std::vector<std::string>{"hit"}));
}

TEST_F(TemplateTest, InstantiateAsyncMakesOneCopyPerCallAndNoneAfterAFailure) {
    std::vector<engine::GameObject*> made;
    AssetManager::instantiateAsync("battlevfx_hit", parent, [&](engine::GameObject* o) { made.push_back(o); });
    // The typed form hands over the component instead of the object; the object is taken from it
    // so both results can be compared.
    AssetManager::instantiateAsync<Part>("battlevfx_hit", parent,
                                         [&](Part* p) { made.push_back(&p->gameObject()); });
    bool broken = false;
    AssetManager::instantiateAsync("battlevfx_no_builder", parent, [&](engine::GameObject*) { broken = true; });
    ASSERT_TRUE(stepUntil([&] { return made.size() == 2; }));
    EXPECT_NE(made[0], made[1]);
    EXPECT_EQ(made[0]->parent(), parent);
    // Two calls made two objects from a single template request: the load is shared, the copies
    // are not.
    EXPECT_EQ(asked("load template battlevfx_hit"), 1u);
    frame();
    EXPECT_FALSE(broken);
    // The failed load above left an empty entry under this key. This call meets that entry, and
    // the callback is still not run.
    AssetManager::instantiateAsync("battlevfx_no_builder", parent, [&](engine::GameObject*) { broken = true; });
    EXPECT_FALSE(broken) << "the empty entry creates nothing";
    // Two children for four calls: one for each successful call, none for the failures.
    EXPECT_EQ(parent->childCount(), 2u);
}

TEST_F(TemplateTest, BuiltInResourcesRegisterOnceAndAMissingOneAnEmptyEntry) {
    auto first = AssetManager::loadAssetFromResources<engine::TextAsset>("catalog.json", "dialog");
    ASSERT_NE(first, nullptr);
    // The second call gives no tag and gets the same asset; the entry keeps the tag "dialog" from
    // the first call, as checked below.
    EXPECT_EQ(AssetManager::loadAssetFromResources<engine::TextAsset>("catalog.json"), first);
    Entry e = AssetManager::find("catalog.json");
    EXPECT_FALSE(e->isAssetSystemItem);
    EXPECT_EQ(e->tag, "dialog");
    EXPECT_EQ(AssetManager::loadAssetFromResources("nope.txt"), nullptr);
    // A missing resource is registered too, as an entry that counts as loaded but holds no asset.
    // Test the asset, not the loaded flag, to learn whether there is something to use.
    ASSERT_NE(AssetManager::find("nope.txt"), nullptr);
    EXPECT_TRUE(AssetManager::find("nope.txt")->loaded);

    std::vector<Entry> answers;
    // The order of answers is not the order of calls. "catalog.json" is already registered and
    // answers inside its call, so it becomes answers[0]; "README.none" was asked for first but
    // ends later, as answers[1].
    AssetManager::loadAssetFromResourcesAsync("README.none", [&](const Entry& x) { answers.push_back(x); });
    AssetManager::loadAssetFromResourcesAsync("catalog.json", [&](const Entry& x) { answers.push_back(x); });
    EXPECT_EQ(answers.size(), 1u) << "a registered path answers at once";
    ASSERT_TRUE(stepUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1]->asset, nullptr);
    EXPECT_TRUE(answers[1]->loaded);
}

TEST_F(TemplateTest, SceneObjectLoadersMakeTheirTemplateOnceAndNameWhatIsMissing) {
    // The builder makes two children and lists them in the container, which is where the loader
    // looks names up.
    world.engine.registerTemplate("Panel", [](engine::GameObject& o) {
        auto* c = o.addComponent<SceneObjectsContainer>();
        c->objects.emplace_back(engine::GameObject::create("Title", &o));
        c->objects.emplace_back(engine::GameObject::create("Close", &o));
    });
    SceneObjectsLoader loader{.templ = "Panel", .container = parent};
    engine::GameObject* title = loader.getObject("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->name(), "Title");
    EXPECT_NE(loader.getObject("Close"), nullptr);
    EXPECT_EQ(parent->childCount(), 1u) << "one copy for every lookup";
    // An unknown name gives null and one log line that names it.
    EXPECT_EQ(loader.getObject("Missing"), nullptr);
    EXPECT_EQ(linesContaining("No object named Missing"), 1u);

    // This template's builder adds only a Part, so there is no container to search and the log
    // says so.
    SceneObjectsLoader noContainer{.templ = "battlevfx_hit", .container = parent};
    EXPECT_EQ(noContainer.getObject("Title"), nullptr);
    EXPECT_EQ(linesContaining("carries no SceneObjectsContainer"), 1u);

    SceneObjectLoader one{.templ = "battlevfx_hit", .container = parent};
    engine::GameObject* made = one.getObject();
    ASSERT_NE(made, nullptr);
    // A second call returns the object already made instead of another copy.
    EXPECT_EQ(one.getObject(), made);
    EXPECT_EQ(made->transform().localPosition(), (engine::Vector3{0.f, 0.f, 0.f}));
}

}  // namespace
}  // namespace qm
