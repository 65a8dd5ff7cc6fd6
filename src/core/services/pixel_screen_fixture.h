#pragma once
// Test fixture: a fresh engine with a 1920 x 1080 screen whose main camera maps one world unit
// to one pixel, the origin at the screen centre.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"

namespace qm {

class PixelScreenFixture : public testing::Test {
  protected:
    PixelScreenFixture() {
        engine_.screen().setSize(1920, 1080);
        engine_.mainCamera().setPosition({0.f, 0.f, -10.f});
        engine_.mainCamera().setOrthographicSize(540.f);
    }

    // A centred-pivot rectangle of the given size, its pivot at (x, y) in its parent's space.
    static engine::RectTransform& makeRect(std::string name, float width, float height, float x,
                                           float y, engine::GameObject* parent = nullptr) {
        engine::RectTransform& rect =
            *engine::GameObject::createUI(std::move(name), parent)->rectTransform();
        rect.setSizeDelta({width, height});
        rect.setLocalPosition({x, y, 0.f});
        return rect;
    }

    engine::Engine engine_;
};

}  // namespace qm
