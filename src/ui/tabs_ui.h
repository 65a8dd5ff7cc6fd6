#pragma once
// A tab strip with panels. A click on an unselected TabButton flips it and its selection image
// at once; the rest waits for the end of the frame: the strip (TabsUI) shows the tab's panel and
// the tab draws over its neighbours from its own canvas (order 120 on the layer of the canvas it
// sits in, so that popups sorted above it stay above), or, unselected, drops that override. Two changes in one frame for one panel leave only the last one's effect.
// A panel is initialised on its first showing: onActivate, then onInit; later showings run
// onActivate only; showing the current panel does nothing. The strip does not hide the previous
// panel (the market's strips do).
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm::engine {
class Button;
class Image;
}  // namespace qm::engine

namespace qm {

class TabButton;
class TabsUI;

class TabPanelUI : public engine::Component {
  public:
    TabPanelUI() = default;
    TabPanelUI(const TabPanelUI&) = default;

    bool _init = false;
    // The pending end-of-frame step of a tab that opens this panel.
    engine::TaskHandle pendingSelection;

    void init();
    virtual void onInit() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
};

class TabsUI : public engine::Component {
  public:
    TabsUI() = default;
    TabsUI(const TabsUI&) = default;

    engine::Ref<TabPanelUI> _currentPanel;

    virtual void onSelected(TabButton& tab);
    virtual void showPanel(TabPanelUI* tabPanel);
};

class TabButton : public engine::Component {
  public:
    TabButton() = default;
    TabButton(const TabButton&) = default;

    static constexpr int kSelectedOrder = 120;

    engine::Ref<TabPanelUI> _panel;
    engine::Ref<TabsUI> _tabs;
    engine::Ref<engine::Image> _selectedImage;
    engine::Ref<engine::Button> _toggle;
    bool _init = false;
    bool _selected = false;

    void awake() override { init(); }
    void init();
    void select();
    void unSelect();
    void onClickButton();
    void onValueChanged();
    void setSelectedLayer();
    void setUnselectedLayer();
    bool isSelected() const { return _selected; }
};

}  // namespace qm
