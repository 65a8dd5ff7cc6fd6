#pragma once
// One reading of the pointer the battle input follows: a finger of the touch list (the window's
// held left button shows as finger 0), or the no-click reading at the origin.
#include "engine/input/pointer_input.h"
#include "engine/math.h"

namespace qm {

struct BattlePointerData {
    static constexpr int NO_CLICK_POINTER_ID = -1;
    static constexpr int LEFT_CLICK_POINTER_ID = 0;
    static constexpr int RIGHT_CLICK_POINTER_ID = 1;

    int pointerId = NO_CLICK_POINTER_ID;
    engine::Vector3 position;

    static BattlePointerData fromTouch(const engine::Touch& touch) {
        return {touch.fingerId, {touch.position.x, touch.position.y, 0.f}};
    }
    engine::Vector2 screen() const { return {position.x, position.y}; }
    bool isNotClick() const { return pointerId == NO_CLICK_POINTER_ID; }
    bool isLeftClick() const { return pointerId == LEFT_CLICK_POINTER_ID; }
};

}  // namespace qm
