#pragma once
// The background browser of the TEST_BACKGROUNDS view: one picture shown at a time, next and back
// wrapping around both ways. Main thread only.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

class TestBackgroundsController : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> _listImg;
    int _pos = 0;

    void start() override { showAt(_pos); }
    void showAt(int pos);
    void onClickNext();
    void onClickBack();
};

}  // namespace qm
