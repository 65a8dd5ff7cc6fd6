// Restyled images, currency sprites and the one-purpose behaviours.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "ui/helpers/dont_destroy.h"
#include "ui/helpers/material_to_images.h"
#include "ui/helpers/resource_image_ui.h"
#include "ui/testing/widget_fixture.h"

namespace qm {
namespace {

using engine::GameObject;
using engine::Image;

// Builds on the widget fixture's world and canvas; the behaviours are judged by the state they
// leave on objects or by the events its recorder holds.
class ImagesAndBehaviours : public testing::WidgetTest {
  protected:
    Image* image(const std::string& name, GameObject* parent = nullptr) {
        return engine::UiFactory::image(name, parent ? parent : world.canvas);
    }
    // Payloads of the events with that name, in recorded order, so a test can compare a whole
    // sequence, repeats included.
    std::vector<std::string> recorded(const char* name) {
        std::vector<std::string> out;
        for (const auto& e : recorder().eventsNamed(name))
            out.push_back(e.payload);
        return out;
    }
};

// The tree is Button > Icon > Deep with Kept beside Icon, so Deep shows that the change goes below
// direct children and Kept that the exclude list is respected.
TEST_F(ImagesAndBehaviours, MaterialsAndColoursReachTheWholeTreeButTheExcluded) {
    Image* root = image("Button");
    Image* icon = image("Icon", &root->gameObject());
    Image* deep = image("Deep", &icon->gameObject());
    Image* kept = image("Kept", &root->gameObject());
    auto* materials = root->gameObject().addComponent<MaterialToImages>();
    materials->_material = std::make_shared<engine::Material>("Grey");
    materials->_excludeList.emplace_back(kept);
    // The material and the exclude list are set first, because apply() is checked straight after
    // the call, without a frame.
    materials->apply(true);
    for (Image* i : {root, icon, deep})
        EXPECT_EQ(i->material(), materials->_material) << i->gameObject().name();
    EXPECT_EQ(kept->material(), nullptr);
    EXPECT_TRUE(materials->isExcluded(kept));
    materials->apply(false);
    EXPECT_EQ(deep->material(), nullptr) << "false gives the default look";

    // The colour component sits on the same root as the material one, so Kept is still in the
    // other component's exclude list while its colour changes.
    auto* colours = root->gameObject().addComponent<ColorToImages>();
    colours->_color = {1.f, 0.f, 0.f, 1.f};
    colours->apply();
    EXPECT_EQ(deep->color(), colours->_color);
    EXPECT_EQ(kept->color(), colours->_color) << "colours have no exclude list";
    colours->unApply();
    EXPECT_EQ(deep->color(), engine::Color::white());

    Image* locked = image("Locked");
    // The material is set before the component is added. Switching off must bring this same one
    // back, unlike MaterialToImages above, which leaves null.
    auto start = std::make_shared<engine::Material>("Start");
    locked->setMaterial(start);
    auto* setter = locked->gameObject().addComponent<SetImageMaterial>();
    setter->_material = std::make_shared<engine::Material>("Locked");
    setter->enableMaterial(true);
    EXPECT_EQ(locked->material(), setter->_material);
    setter->enableMaterial(false);
    EXPECT_EQ(locked->material(), start);
}

// The expected name is the type's name in lower case, an underscore and the size: CraftingEssence
// with icon gives craftingessence_icon, with no break between the two words.
TEST_F(ImagesAndBehaviours, CurrencySpritesByNameAndSize) {
    struct Case {
        const char* name;
        SizeImage size;
        MonetizationType type;
        const char* sprite;
    };
    const Case cases[] = {
        {.name = "gold small", .size = SizeImage::small, .type = MonetizationType::Gold,
         .sprite = "gold_small"},
        {.name = "emeralds big", .size = SizeImage::big, .type = MonetizationType::Emeralds,
         .sprite = "emeralds_big"},
        {.name = "essence icon", .size = SizeImage::icon,
         .type = MonetizationType::CraftingEssence, .sprite = "craftingessence_icon"},
        {.name = "shards medium", .size = SizeImage::medium, .type = MonetizationType::Shards,
         .sprite = "shards_medium"},
    };
    std::vector<std::string> asked;
    // The replaced hook notes the requested name and loads no sprite, so the test needs no image
    // resources.
    UiHooks::current().setSprite = [&asked](const std::string& name, Image*, auto, bool) {
        asked.push_back(name);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* resource = image("Price")->gameObject().addComponent<ResourceImageUI>();
        // The size goes in before the type, since setMonetizationType() is expected to ask for the
        // sprite at once.
        resource->_size = c.size;
        resource->setMonetizationType(c.type);
        // The list is not cleared between cases. A case that asked for nothing would still fail
        // below, because the last name would be the previous case's and the four names differ.
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back(), c.sprite);
    }
    EXPECT_EQ(ResourceImageUI::spriteName("Gold", SizeImage::small), "gold_small");
}

// Icons are found by sprite name: the type Emeralds picks the sprite called "Emeralds" from the
// list.
TEST_F(ImagesAndBehaviours, AnUnknownIconDisablesTheImageForGood) {
    Image* target = image("Icon");
    auto* icons = target->gameObject().addComponent<IconResourceUI>();
    icons->_icons = {engine::Sprite::create("Gold", 8, 8), engine::Sprite::create("Emeralds", 8, 8)};
    icons->setMonetizationType(MonetizationType::Emeralds);
    ASSERT_NE(target->sprite(), nullptr);
    EXPECT_EQ(target->sprite()->name, "Emeralds");
    icons->setResource("Nope");
    EXPECT_FALSE(target->enabled());
    // The name is in the list, yet the sprite stays "Emeralds" afterwards, so after a miss a later
    // match changes neither the enabled state nor the picture.
    icons->setResource("Gold");
    EXPECT_FALSE(target->enabled()) << "a later match does not enable it again";
    EXPECT_EQ(target->sprite()->name, "Emeralds");
}

TEST_F(ImagesAndBehaviours, OnlyTheFirstDontDestroySurvivesAndOutlivesAScene) {
    // The scene's builder is empty, so an object found after the load was carried over and not
    // built again.
    world.engine.registerScene("Next", [](engine::Scene&) {});
    GameObject* first = world.engine.createObject("First");
    first->addComponent<DontDestroy>();
    GameObject* second = world.engine.createObject("Second");
    second->addComponent<DontDestroy>();
    // The references turn false once their object is destroyed, which lets the test ask about
    // objects whose raw pointers may no longer be used.
    engine::Ref<GameObject> firstRef(first), secondRef(second);
    frame();
    EXPECT_TRUE(firstRef);
    EXPECT_FALSE(secondRef) << "destroyed at once";
    world.engine.loadScene("Next");
    frame();
    EXPECT_TRUE(firstRef) << "kept across the load";
    // The first object still holds the place after the load, so a newcomer in another scene is
    // treated like the second one was.
    GameObject* third = world.engine.createObject("Third");
    third->addComponent<DontDestroy>();
    engine::Ref<GameObject> thirdRef(third);
    frame();
    EXPECT_FALSE(thirdRef) << "the new scene's copy goes too";

    GameObject* any = world.engine.createObject("Any");
    any->addComponent<AutoDontDestroy>();
    GameObject* another = world.engine.createObject("Another");
    another->addComponent<AutoDontDestroy>();
    engine::Ref<GameObject> anyRef(any), anotherRef(another);
    world.engine.loadScene("Next");
    frame();
    EXPECT_TRUE(anyRef) << "no uniqueness check: both kept";
    EXPECT_TRUE(anotherRef);
}

// The single sound plays at both enablings, the loop starts at the first one alone, and
// destruction sends one stop with the loop's name, even when that name is empty.
TEST_F(ImagesAndBehaviours, AudioOnEnablingAndDestruction) {
    struct Case {
        const char* name;
        std::string single, loop;
        std::vector<std::string> sfx, loops, stops;
    };
    // Enabled twice, then destroyed.
    const Case cases[] = {
        {.name = "defaults", .single = "ui_login_error", .loop = "",
         .sfx = {"ui_login_error:", "ui_login_error:"}, .loops = {}, .stops = {""}},
        {.name = "both names: the loop starts once", .single = "pop", .loop = "hum",
         .sfx = {"pop:", "pop:"}, .loops = {"hum"}, .stops = {"hum"}},
        {.name = "no single sound", .single = "", .loop = "hum", .sfx = {}, .loops = {"hum"},
         .stops = {"hum"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Hooks and recorder start afresh, so the exact lists compared below hold this case's
        // events alone.
        UiHooks::restoreDefaults();
        recorder().clear();
        GameObject* o = object("Sound");
        // The object is inactive while the component is added and named, so the first enabling
        // already sees the names of the case.
        o->setActive(false);
        auto* audio = o->addComponent<PlayAudioWhenEnabled>();
        // The first case leaves both fields alone and so checks the values the component starts
        // with.
        if (std::string(c.name) != "defaults") {
            audio->_onEnableAudio = c.single;
            audio->_onEnableAudioLoop = c.loop;
        }
        o->setActive(true);
        o->setActive(false);
        o->setActive(true);
        engine::Object::destroy(o);
        // The frame lets the destruction take effect before the events are read.
        frame();
        EXPECT_EQ(recorded("sfx"), c.sfx);
        EXPECT_EQ(recorded("loop sfx"), c.loops);
        EXPECT_EQ(recorded("stop audio"), c.stops);
    }
    recorder().clear();
    GameObject* gone = object("Gone");
    // The exact list of one sound also shows that adding the component plays nothing.
    gone->addComponent<PlayAudioWhenDestroyed>();
    engine::Object::destroy(gone);
    frame();
    EXPECT_EQ(recorded("sfx"), std::vector<std::string>{"ui_login_error:"});
}

TEST_F(ImagesAndBehaviours, SceneLoadsOrderAndRaycasterBehaviours) {
    GameObject* parent = object("Parent");
    // Six siblings take the indices 0 to 5, so the variant arrives at 6. It is expected at 4
    // without a frame, so the move happens while the component is added.
    for (int i = 0; i < 6; ++i)
        object("Sibling" + std::to_string(i), parent);
    GameObject* variant = object("Variant", parent);
    variant->addComponent<TemplateVariantOrderFixer>();
    EXPECT_EQ(variant->siblingIndex(), 4);

    // The raycaster has to be on the canvas first, as the behaviour is expected to pick up this
    // very one and not another.
    auto* raycaster = world.canvas->getOrAddComponent<engine::GraphicRaycaster>();
    auto* again = world.canvas->addComponent<AutoEnableGraphicRaycast>();
    frame();
    EXPECT_EQ(again->raycaster.get(), raycaster);
    EXPECT_TRUE(raycaster->enabled()) << "off and straight back on";

    world.engine.registerTemplate("Badge", [](GameObject& root) { root.setName("Badge"); });
    GameObject* holder = object("Holder");
    // The holder is moved off the origin so that the two ways of parenting differ: keeping the
    // world place would leave a local offset, keeping the local values gives zero.
    holder->transform().setLocalPosition({100.f, 0.f, 0.f});
    auto* create = object("Creator")->addComponent<CreateTemplate>();
    create->templateId = "Badge";
    create->canvasParent = holder;
    GameObject* made = create->on_Click();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), holder);
    EXPECT_EQ(made->transform().localPosition(), (engine::Vector3{})) << "local values kept";
    auto* load = object("Loader")->addComponent<ObjectReferenceLoad>();
    // Set before the frame, which is when the template gets loaded and placed under the loader's
    // object.
    load->_objectToLoad = "Badge";
    frame();
    ASSERT_TRUE(load->_loadedObject);
    EXPECT_EQ(load->_loadedObject->parent(), &load->gameObject());

    // Last: a scene load replaces the canvas.
    int loads = 0;
    // The scene's builder does the counting, so the number stands for scenes really built and not
    // for requests.
    world.engine.registerScene("Main", [&loads](engine::Scene&) { ++loads; });
    auto* off = object("Stay")->addComponent<GoToScene>();
    off->goToScene = false;
    off->sceneName = "Main";
    frame();
    EXPECT_EQ(loads, 0) << "switched off: nothing";
    // goToScene is left at its initial value here, which shows that the load is on unless switched
    // off.
    object("Go")->addComponent<GoToScene>()->sceneName = "Main";
    frame();
    EXPECT_EQ(loads, 1);
}

}  // namespace
}  // namespace qm
