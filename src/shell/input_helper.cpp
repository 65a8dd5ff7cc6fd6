/*
 * Hands the touches over by value, so a caller may change its list.
 */
#include "shell/input_helper.h"

#include "engine/input.h"

namespace qm {

std::vector<engine::Touch> InputHelper::GetTouches() {
    return engine::Input::touches();
}

}  // namespace qm
