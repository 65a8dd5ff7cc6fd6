/*
 * Checks the world rectangle of a child under a moved, unevenly scaled parent, and the vector
 * conversions at compile time.
 */
#include "core/services/rect_transform_ext.h"

#include <gtest/gtest.h>

#include "core/services/vector_extended.h"
#include "engine/engine.h"

namespace qm {
namespace {

using engine::Vector2;
using engine::Vector3;

TEST(RectTransformExtTest, WorldRectFollowsScaleAndPivot) {
    engine::Engine engine;
    engine::GameObject* parent = engine::GameObject::createUI("Parent");
    parent->transform().setLocalScale({2, 3, 1});
    parent->transform().setLocalPosition({10, 20, 0});
    engine::RectTransform& rect = *engine::GameObject::createUI("Rect", parent)->rectTransform();
    rect.setSizeDelta({100, 40});
    // The pivot is the top-left corner, so the rectangle spans 0 to 100 in x and -40 to 0 in y
    // around it.
    rect.setPivot({0, 1});
    rect.setLocalPosition({5, 5, 0});

    // The scale differs from the default to show that it has no effect; the size is 100 * 2 by 40
    // * 3 from the parent alone.
    const engine::Rect world = RectTransformExt::GetWorldRect(rect, {7, 7});
    // Bottom-left corner at local (0, -40): world (10 + 2 * 5, 20 + 3 * (5 - 40)).
    EXPECT_EQ(world, (engine::Rect{20, -85, 200, 120}));
}

// Built from the second argument only; checked when this file compiles.
static_assert(VectorExtended::FromVector(Vector3{9, 9, 9}, Vector3{1, 2, 3}) == Vector3{1, 2, 3});
// A two-component source takes its z from the third argument.
static_assert(VectorExtended::FromVector(Vector3{9, 9, 9}, Vector2{1, 2}, 4) == Vector3{1, 2, 4});
static_assert(VectorExtended::FromVector(Vector2{9, 9}, Vector2{1, 2}) == Vector2{1, 2});
// Going down to two components drops z.
static_assert(VectorExtended::FromVector(Vector2{9, 9}, Vector3{1, 2, 3}) == Vector2{1, 2});

}  // namespace
}  // namespace qm
