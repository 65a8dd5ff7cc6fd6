#pragma once
// Record-mapping probe of a test scene: when started it maps `jsonString` to the user's
// resources and `jsonString2` to a status push, and logs what came out to the engine's log
// ("UR: ", "UR.resources: ", a "\t--> NAME\tAMOUNT" line per resource, "2UR: ",
// "2UR.resources: "). A text that does not map is logged, not thrown. Main thread only.
#include <string>

#include "engine/component.h"

namespace qm {

class TestJsonMapping : public engine::Component {
  public:
    std::string jsonString;
    std::string jsonString2;

    void start() override;
};

}  // namespace qm
