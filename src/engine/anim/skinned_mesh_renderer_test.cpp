/*
 * Checks that setting a material replaces only the first in the list, and that an instantiated
 * copy points to the same material objects as its source.
 */
#include "engine/anim/skinned_mesh_renderer.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/test_support.h"
#include "engine/ui/sprite.h"

namespace qm::engine {
namespace {

TEST(SkinnedMeshRenderer, TheFirstMaterialIsReplacedAndACopyKeepsTheShared) {
    testing::TestWorld world;
    auto* go = GameObject::create("Pack");
    auto* mesh = go->addComponent<SkinnedMeshRenderer>();
    // An empty list gives null instead of reading a first element that is not there.
    EXPECT_EQ(mesh->material(), nullptr);
    auto first = std::make_shared<Material>("first");
    auto second = std::make_shared<Material>("second");
    mesh->setMaterial(first);
    // A second entry that has to survive the next setMaterial(), which overwrites index 0 and
    // leaves the size at 2.
    mesh->materials.push_back(std::make_shared<Material>("rim"));
    mesh->setMaterial(second);
    ASSERT_EQ(mesh->materials.size(), 2u);
    EXPECT_EQ(mesh->material()->name(), "second");
    EXPECT_EQ(mesh->materials[1]->name(), "rim");

    auto texture = std::make_shared<Texture>(Texture{.name = "burst", .width = 4, .height = 4});
    second->setMainTexture(texture);
    EXPECT_EQ(second->mainTexture(), texture);
    EXPECT_EQ(first->mainTexture(), nullptr);

    // Comparing shared pointers compares addresses, so this holds only if the copy refers to the
    // very same material, not to an equal one.
    auto* copy = world.engine.instantiate(*go);
    EXPECT_EQ(copy->getComponent<SkinnedMeshRenderer>()->material(), second)
        << "materials are shared values";
}

}  // namespace
}  // namespace qm::engine
