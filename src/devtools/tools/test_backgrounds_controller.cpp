/*
 * Keeps one picture of a list active and the rest inactive; both click handlers move the shared
 * position first and then redraw from it.
 */
#include "devtools/tools/test_backgrounds_controller.h"

#include "engine/game_object.h"

namespace qm {

void TestBackgroundsController::showAt(int pos) {
    for (std::size_t i = 0; i < _listImg.size(); ++i)
        if (engine::GameObject* picture = _listImg[i].get())
            picture->setActive(static_cast<int>(i) == pos);
}

void TestBackgroundsController::onClickNext() {
    const int count = static_cast<int>(_listImg.size());
    _pos = _pos + 1 >= count ? 0 : _pos + 1;
    showAt(_pos);
}

void TestBackgroundsController::onClickBack() {
    const int count = static_cast<int>(_listImg.size());
    // With three pictures, back from 0 gives 2.
    _pos = _pos - 1 < 0 ? count - 1 : _pos - 1;
    showAt(_pos);
}

}  // namespace qm
