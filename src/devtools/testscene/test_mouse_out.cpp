/*
 * Turns presses and releases into popup calls on the menu manager, and polls the touch count once
 * a frame. The two halves share no state: _isTouching is read and written by update() alone.
 */
#include "devtools/testscene/test_mouse_out.h"

#include <string>

#include "engine/input.h"
#include "engine/log_console.h"
#include "shell/menu_manager.h"

namespace qm {

void TestMouseOut::onPointerDown(engine::PointerEventData&) {
    if (MenuManager* manager = MenuManager::Instance()) {
        manager->startExitingTopPopup();
        manager->goToDialog(ViewType::ADDED_ITEM);
    }
    engine::writeLog(engine::LogSeverity::Log, "TestMouseOut OnPointerDown");
}

void TestMouseOut::onPointerUp(engine::PointerEventData&) {
    if (MenuManager* manager = MenuManager::Instance())
        manager->removeAllPopups(false);
    engine::writeLog(engine::LogSeverity::Log, "TestMouseOut OnPointerUp");
}

void TestMouseOut::update() {
    const int count = engine::Input::touchCount();
    // True when nothing changed between none and some: going from 1 touch to 2 returns here, going
    // from 1 to 0 logs and flips the flag.
    if (_isTouching == (count > 0))
        return;
    engine::writeLog(engine::LogSeverity::Log, "Count touches:" + std::to_string(count));
    _isTouching = !_isTouching;
}

}  // namespace qm
