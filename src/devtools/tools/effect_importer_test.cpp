// The effect importer: every tree of placeholders becomes copies of the template, names, places
// and children kept; the effect list names every battle effect of the scene.
#include "devtools/tools/effect_importer.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"
#include "engine/transform.h"
#include "ui/battle_effect.h"

namespace qm {
namespace {

using engine::GameObject;

// "name(x,y,rot)[children]" of a tree, children in order.
std::string shape(const GameObject& node) {
    // The casts cut off fractions, so 29.9 would print as 29; the tests therefore use whole
    // numbers for places and angles.
    const auto p = node.transform().localPosition();
    std::string out = node.name() + "(" + std::to_string(static_cast<int>(p.x)) + "," +
                      std::to_string(static_cast<int>(p.y)) + "," +
                      std::to_string(static_cast<int>(node.transform().localRotationZ())) + ")";
    const auto children = node.children();
    // A node without children is written without brackets.
    if (children.empty())
        return out;
    out += "[";
    for (std::size_t i = 0; i < children.size(); ++i)
        out += (i ? " " : "") + shape(*children[i]);
    return out + "]";
}

TEST(EffectImporter, EachTreeBecomesCopiesOfTheTemplateDepthFirst) {
    engine::testing::TestWorld world;
    GameObject* scene = world.engine.createObject("Scene");
    GameObject* effect = GameObject::create("Effect", scene);
    // The template gets a child of its own, so the expected tree can show that each copy brings it
    // along.
    GameObject::create("Particles", effect);
    effect->setActive(false);
    GameObject* nodes = GameObject::create("Nodes", scene);
    GameObject* layout = GameObject::create("Layout", scene);
    // Places one placeholder under a parent, with z fixed at 0 since shape prints just x and y.
    const auto node = [](const char* name, GameObject* parent, float x, float y, float rot) {
        GameObject* n = GameObject::create(name, parent);
        n->transform().setLocalPosition({x, y, 0.f});
        n->transform().setLocalRotationZ(rot);
        return n;
    };
    // Fire with two children and Ice with none cover the descent, the order of siblings and a tree
    // of a single node.
    GameObject* fire = node("Fire", nodes, 10, 20, 30);
    node("Sparks", fire, 1, 2, 0);
    node("Smoke", fire, 3, 4, 90);
    node("Ice", nodes, -5, 0, 0);
    auto* importer = scene->addComponent<EffectImporter>();
    importer->template_ = effect;
    importer->nodesParent = nodes;
    importer->layoutParent = layout;

    EffectImporter::importEffects();
    // Four placeholders give four copies, each with its own Particles. These come before the
    // cloned children: Fire holds Particles, then Sparks, then Smoke.
    EXPECT_EQ(shape(*layout),
              "Layout(0,0,0)[Fire(10,20,30)[Particles(0,0,0) Sparks(1,2,0)[Particles(0,0,0)] "
              "Smoke(3,4,90)[Particles(0,0,0)]] Ice(-5,0,0)[Particles(0,0,0)]]");
    EXPECT_EQ(shape(*nodes),
              "Nodes(0,0,0)[Fire(10,20,30)[Sparks(1,2,0) Smoke(3,4,90)] Ice(-5,0,0)]")
        << "the placeholders stay as they were";

    // deepClone is called directly because importEffects returns nothing that could show the
    // missing copy.
    importer->template_ = {};
    EXPECT_EQ(importer->deepClone(*fire, layout), nullptr) << "no template, no copy";
}

TEST(EffectImporter, TheEffectListNamesEveryBattleEffectInOneMessage) {
    engine::testing::TestWorld world;
    engine::LogCapture log;
    GameObject* scene = world.engine.createObject("Scene");
    // The expected text lists the effects in the order they are created here.
    for (const char* name : {"Fireball", "Frost"})
        GameObject::create(name, scene)->addComponent<BattleEffect>();
    // Has no BattleEffect; as the text is compared in full, a line for this object would fail the
    // test.
    GameObject::create("NotAnEffect", scene);
    const std::string text = EffectImporter::printEffectNames();
    EXPECT_EQ(text,
              "existingEffects[\"Spells/Fireball\"] = true;\n"
              "existingEffects[\"Spells/Frost\"] = true;\n");
    const auto lines = log.lines();
    // The search is for the entire two-line text as one log entry, so writing a message per effect
    // would not match, while unrelated log lines do no harm.
    EXPECT_NE(std::find(lines.begin(), lines.end(), text), lines.end()) << "one message";
}

}  // namespace
}  // namespace qm
