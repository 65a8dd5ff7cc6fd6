/*
 * Runs the arena choice from the click on a mode to the view that follows. A button passes its
 * click to the list, which moves the selection mark and tells the frame; the frame holds the
 * chosen mode. Play only sets a flag and starts the popup's exit, and the finish listener then
 * reads the flag and the frame's mode to open the next view.
 */
#include "modes/versus/view/arena_select.h"

#include "core/text/text_manager.h"
#include <cctype>
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "modes/modes_hooks.h"
#include "modes/solo/solo_manager.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "progression/view/view_template_parts.h"

namespace qm {

namespace {

using view_parts::setShown;

void exitPopup(engine::Component& part) {
    if (auto* menu = part.getComponentInParent<MenuController>())
        menu->onExit({});
}

std::string lowerName(ArenaMode mode) {
    // The result is used both as a picture's object name and as the start of a text key: Versus
    // gives "versus" and "versus_description". Renaming an enum value therefore needs matching
    // pictures and texts.
    std::string name(enumName(mode));
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

// ---- a mode button

void ArenaSelectButton::init(ArenaSelectScrollerUI* arenaSelect) {
    _arenaSelect = arenaSelect;
    setShown(_selectedImage.get(), false);
}

void ArenaSelectButton::onClick() {
    if (ArenaSelectScrollerUI* list = _arenaSelect.get())
        list->onSelectMode(this);
}

void ArenaSelectButton::selected() {
    setShown(_selectedImage.get(), true);
}

void ArenaSelectButton::unSelected() {
    setShown(_selectedImage.get(), false);
}

// ---- the list

void ArenaSelectScrollerUI::init() {
    startTask(setContent());
}

engine::Task ArenaSelectScrollerUI::setContent() {
    // The buttons are set up before the first selection, because init hides the mark that
    // selecting shows.
    for (auto& button : _arenas)
        if (ArenaSelectButton* b = button.get())
            b->init(this);
    onSelectMode(ArenaMode::Versus);
    co_return;
}

engine::Task ArenaSelectScrollerUI::setBackScrollRect(float pos) {
    co_await engine::seconds(0.01);
    if (engine::ScrollRect* scroll = _scrollRect.get())
        scroll->setVerticalNormalizedPosition(pos);
}

void ArenaSelectScrollerUI::onSelectMode(ArenaSelectButton* arenaSelectButton) {
    if (!arenaSelectButton)
        return;
    // The old mark is cleared before the new one is set, so choosing the same button again still
    // leaves it marked.
    if (ArenaSelectButton* previous = _selected.get())
        previous->unSelected();
    _selected = arenaSelectButton;
    arenaSelectButton->selected();
    if (ArenaFrameUI* frame = _arenaFrame.get())
        frame->setSelected(arenaSelectButton->arena);
}

void ArenaSelectScrollerUI::onSelectMode(ArenaMode mode) {
    // With no button for the mode the look-up gives null, and the present selection and frame stay
    // as they are.
    onSelectMode(getButtonMode(mode));
}

ArenaSelectButton* ArenaSelectScrollerUI::getButtonMode(ArenaMode mode) const {
    for (const auto& button : _arenas)
        if (ArenaSelectButton* b = button.get(); b && b->arena == mode)
            return b;
    return nullptr;
}

// ---- the frame

void ArenaFrameUI::setSelected(ArenaMode mode) {
    _mode = mode;
    const std::string name = lowerName(mode);
    for (auto& picture : _spModes)
        if (engine::GameObject* p = picture.get())
            p->setActive(p->name() == name);
    if (engine::Text* text = _text.get())
        text->setText(TextManager::getText(name + "_description"));
}

void ArenaFrameUI::onClickPlay() {
    if (ArenaSelectController* controller = _arenaSelect.get())
        controller->goToArena();
}

// ---- the popup

void ArenaSelectController::start() {
    if (ArenaSelectScrollerUI* list = _arenaSelectScroll.get())
        list->init();
    if (ArenaFrameUI* frame = _arenaFrame.get())
        frame->init(this);
    // The next view waits for the end of the exit, so this listener must be in place before Play
    // or close can be used.
    if (auto* menu = getComponent<MenuController>())
        menu->addFinishExitingListener([this] { onFinishExit(); });
    if (auto& land = ModesHooks::current().onLandArena)
        land();
}

void ArenaSelectController::goToArena() {
    // Set before the exit begins, since onFinishExit opens a view only when it finds this flag.
    _goToArena = true;
    exitPopup(*this);
}

void ArenaSelectController::onClickClose() {
    exitPopup(*this);
}

void ArenaSelectController::onFinishExit() {
    if (!_goToArena)
        return;
    // Without a frame the choice falls back to Versus, the mode the list also opens on.
    const ArenaMode mode = _arenaFrame ? _arenaFrame->getSelectedMode() : ArenaMode::Versus;
    if (mode == ArenaMode::Versus)
        ModesHooks::current().openView(ViewType::VERSUS, {});
    else
        SoloManager::goToSoloView(false);
}

void LockedArenaController::onClickClose() {
    exitPopup(*this);
}

}  // namespace qm
