#pragma once
// A marker component some scenes carry; it has no behaviour.
#include "engine/component.h"

namespace qm {

class ResetGlobalVars : public engine::Behaviour {};

}  // namespace qm
