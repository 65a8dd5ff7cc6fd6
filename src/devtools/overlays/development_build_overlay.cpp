/*
 * Writes the build label once, at start(), so a later change of HMConfig::server does not reach a
 * label already on screen.
 */
#include "devtools/overlays/development_build_overlay.h"

#include "engine/ui/text.h"
#include "net/hm_config.h"

namespace qm {

void DevelopmentBuildOverlay::start() {
    if (engine::Text* text = _textDevBuild.get())
        text->setText(label());
}

std::string DevelopmentBuildOverlay::label() {
    return "Build " + std::string(HMConfig::name(HMConfig::server)) + " " + buildId();
}

std::string DevelopmentBuildOverlay::buildId() {
    return QM_BUILD_ID;
}

}  // namespace qm
