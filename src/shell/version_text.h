#pragma once
// The version label: the application version followed by the environment's first letter in
// lower case ("1.0.20.4p" on production, "1.0.20.4s" on stage), written before the first frame
// and again on "SET_STAGE_MODE". Without a text element on its object it does nothing.
#include <string>

#include "engine/component.h"

namespace qm {

class VersionText : public engine::Component {
  public:
    static std::string text();

    void start() override;
    void onDestroy() override;

  private:
    void write();
    bool listening_ = false;
};

}  // namespace qm
