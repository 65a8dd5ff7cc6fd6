#pragma once
// The memory read-out: every 0.5 s of real time "Used Total {0} mb\nReserved Total {2} mb TotalS
// {3} mb" from MemoryStats (bytes / 1,048,576, truncated; the system's megabytes as reported).
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm::engine {
class Text;
}

namespace qm {

struct MemoryFigures;

class MemoryController : public engine::Component {
  public:
    static constexpr double kInterval = 0.5;

    engine::Ref<engine::Text> _text;

    void onEnable() override;
    static std::string label(const MemoryFigures& figures);

  private:
    engine::Task refresh();
};

}  // namespace qm
