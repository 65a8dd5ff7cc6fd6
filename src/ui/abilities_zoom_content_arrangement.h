#pragma once
// Where the boxes of an ability zoom stand around their centre object.

namespace qm {

enum class AbilitiesZoomContentArrangement {
    MIXED = 0,  // abilities on the left, keywords on the right
    ALL_LEFT = 1,
    ALL_RIGHT = 2,
    ABOVE = 3,
    BELOW = 4
};

}  // namespace qm
