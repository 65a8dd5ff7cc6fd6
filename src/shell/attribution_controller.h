#pragma once
// Starts the install-attribution client before its first frame, on production only: with the
// key and store id of the shell's settings, and the stored login's user id as customer id when
// there is one. The key is never logged.
#include "engine/component.h"

namespace qm {

class AttributionController : public engine::Component {
  public:
    void start() override;
};

}  // namespace qm
