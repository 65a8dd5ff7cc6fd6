/*
 * Advances the global champion sort mode on a click and keeps the button's sprite and tooltip in
 * line with it. On awake it wires the click and takes its position from the mode ChampionsManager
 * already holds, so a newly opened screen shows the current order.
 */
#include "market/champions/sort_champions_button.h"

#include <string>

#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/tooltip_core.h"

namespace qm {

namespace {

std::string modeKey(ChampionsManager::orderBy mode) {
    return mode == ChampionsManager::orderBy::Ascension ? "collection_sort_champions_ascension"
                                                        : "collection_sort_champions_name";
}

}  // namespace

void SortChampionsButton::awake() {
    if (!_button.get())
        _button = gameObject().getComponent<engine::Button>();
    if (auto* b = _button.get())
        b->onClick.addListener([ref = engine::Ref<SortChampionsButton>(this)] {
            if (auto* self = ref.get())
                self->onClick();
        });
    if (!_tooltip.get())
        _tooltip = gameObject().getComponent<TooltipCore>();
    // The position is the enum value itself (Name 0, Ascension 1), so this order must match
    // orderBy. The list must be filled before setState indexes it.
    _listStates = {ChampionsManager::orderBy::Name, ChampionsManager::orderBy::Ascension};
    setState(static_cast<int>(ChampionsManager::sortMode()));
}

void SortChampionsButton::setState(int index) {
    if (index < 0 || index >= static_cast<int>(_listStates.size()))
        index = 0;
    _pos = index;
    if (auto* tooltip = _tooltip.get()) {
        tooltip->setText(TextManager::getText(modeKey(_listStates[_pos]), StyleText::Icons),
                         false);
        tooltip->hide();
    }
    // With fewer sprites than modes, the image keeps its previous sprite.
    if (_pos < static_cast<int>(_sprites.size()))
        if (auto* b = _button.get())
            if (auto* image = b->gameObject().getComponent<engine::Image>())
                image->setSprite(_sprites[_pos]);
}

void SortChampionsButton::goNextState() {
    if (_listStates.empty())
        return;
    setState((_pos + 1) % static_cast<int>(_listStates.size()));
}

void SortChampionsButton::onClick() {
    goNextState();
    if (_pos < static_cast<int>(_listStates.size()))
        ChampionsManager::setSortMode(_listStates[_pos]);
    // Runs after the mode is stored, so a list rebuilt by the callback already sorts by the new
    // mode.
    if (_onClick)
        _onClick();
}

}  // namespace qm
