#pragma once
// The logic of the MAINTENANCE view: when created it turns the error manager's popups off,
// takes the status file's "en" title and body as they stand (they are not text keys), and
// clears what would cover it (the modal panel, the loading-game popup). The view shows
// `_titleText` and `_bodyText` and is told of changes through `onShown`.
#include <functional>
#include <string>

#include "engine/component.h"

namespace qm {

class MaintenanceController : public engine::Component {
  public:
    std::string _titleText;
    std::string _bodyText;
    std::function<void(const MaintenanceController&)> onShown;

    void awake() override;
    void init(const std::string& title, const std::string& body);
};

}  // namespace qm
