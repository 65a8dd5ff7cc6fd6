#pragma once
// The stage a screen command plays on: an engine on a manual clock, the sample asset set as the
// main catalogue and the content with its texts; leaving it unplugs the catalogue and the texts
// and clears the session. Timed steps ("T:ACTION") are read here for every command that takes
// `--at`.
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_catalog.h"
#include "engine/engine.h"

namespace qm::tools {

struct TimedStep {
    double at = 0.0;
    std::string action;  // what follows "T:"
};

// Each "T:ACTION" in order; none when one has no time or its action is not `known`.
std::optional<std::vector<TimedStep>> parseTimedSteps(const std::vector<std::string>& texts,
                                                      const std::vector<std::string>& known);

class ToolStage {
  public:
    ToolStage();
    ~ToolStage();
    ToolStage(const ToolStage&) = delete;
    ToolStage& operator=(const ToolStage&) = delete;

    // The error text, empty when the content and its texts are in.
    std::string installContent(const std::string& source);
    // The recorder's events of those names since `seen` (moved on), "name payload;...".
    static std::string heardSince(std::size_t& seen, const std::vector<std::string>& names);
    // Renders the frame to DIR/PREFIX-NNN.png; the error text, empty when written.
    std::string shoot(const std::string& dir, const std::string& prefix, int frame, int width,
                      int height);

    engine::Engine engine;

  private:
    engine::AssetCatalog catalog_;
};

// Makes `catalog` the main catalogue (null unplugs it). The asset manager's rows name assets of
// the catalogue that goes and would answer a later command's loads at once, in the frame they
// are asked: they go with it, so that each command starts as a process does.
void plugMainCatalog(engine::AssetCatalog* catalog);

// A figure with three decimals, as the tools' traces print them.
std::string fixed(double v);

}  // namespace qm::tools
