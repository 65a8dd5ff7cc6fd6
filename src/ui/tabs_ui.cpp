/*
 * Clicks, select() and unSelect() all meet in onValueChanged(), which flips the flag and starts a
 * task for the end of the frame. The task's handle is kept on the panel, so a newer change can
 * stop an older one. When it wakes, the task reads the flag and either hands the tab to the strip
 * or drops the sorting override.
 */
#include "ui/tabs_ui.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace qm {

void TabPanelUI::init() {
    if (_init)
        return;
    _init = true;
    onInit();
}

void TabsUI::onSelected(TabButton& tab) { showPanel(tab._panel.get()); }

void TabsUI::showPanel(TabPanelUI* tabPanel) {
    if (!tabPanel || tabPanel == _currentPanel.get())
        return;
    tabPanel->gameObject().setActive(true);
    tabPanel->onActivate();
    _currentPanel = tabPanel;
    if (!tabPanel->_init) {
        // Set before onInit(), so a nested init() or showPanel() cannot initialise the panel
        // twice.
        tabPanel->_init = true;
        tabPanel->onInit();
    }
}

void TabButton::init() {
    // Both awake() and select() come here; the guard keeps the click listener from being added
    // twice.
    if (_init)
        return;
    _init = true;
    _toggle = gameObject().getComponent<engine::Button>();
    if (engine::Button* button = _toggle.get())
        button->onClick.addListener([this] { onClickButton(); });
}

void TabButton::onClickButton() {
    if (!_selected)
        onValueChanged();
}

void TabButton::onValueChanged() {
    _selected = !_selected;
    if (engine::Image* image = _selectedImage.get())
        image->gameObject().setActive(_selected);
    if (!gameObject().activeInHierarchy() || !_tabs)
        return;
    TabPanelUI* panel = _panel.get();
    // Tabs that share a panel also cancel each other's step. Without a panel nothing is stopped,
    // and each change runs its own.
    if (panel)
        panel->pendingSelection.stop();
    engine::Ref<TabPanelUI> panelRef(panel);
    engine::TaskHandle step = startTask([this, panelRef]() -> engine::Task {
        co_await engine::endOfFrame();
        if (TabPanelUI* p = panelRef.get())
            p->pendingSelection = {};
        TabsUI* tabs = _tabs.get();
        if (tabs && _selected) {
            tabs->onSelected(*this);
            setSelectedLayer();
        } else {
            setUnselectedLayer();
        }
    });
    if (panel)
        panel->pendingSelection = step;
}

void TabButton::select() {
    init();
    // Forced to false so that the flip gives true whatever the state was.
    _selected = false;
    onValueChanged();
}

void TabButton::unSelect() {
    _selected = true;
    onValueChanged();
}

void TabButton::setSelectedLayer() {
    engine::Canvas* canvas = gameObject().getOrAddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    // A layer above the screen's own would lift the tab over every popup of that screen.
    engine::GameObject* parent = gameObject().parent();
    if (const auto* outer = parent ? parent->getComponentInParent<engine::Canvas>() : nullptr)
        canvas->setSortingLayerName(outer->sortingLayerName());
    canvas->sortingOrder = kSelectedOrder;
}

void TabButton::setUnselectedLayer() {
    if (engine::Canvas* canvas = gameObject().getComponent<engine::Canvas>())
        canvas->overrideSorting = false;
}

}  // namespace qm
