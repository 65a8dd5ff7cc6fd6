#pragma once
// The build label: "Build {0} {1}", the server environment's name and the build's identifier,
// written when the label is first shown.
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace qm::engine {
class Text;
}

namespace qm {

class DevelopmentBuildOverlay : public engine::Component {
  public:
    engine::Ref<engine::Text> _textDevBuild;

    void start() override;
    static std::string label();
    // The commit the build was configured at.
    static std::string buildId();
};

}  // namespace qm
