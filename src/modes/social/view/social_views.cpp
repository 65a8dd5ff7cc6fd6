/*
 * Plugs the friends screens into the shell through the global menu and mode hooks. Installing
 * saves both hook tables and then wraps or replaces some entries; uninstalling puts the saved
 * tables back. The parts are built late: the header's counters, banner and profile button when
 * their hooks run, the panel when it is first shown. The saved tables and the panel reference are
 * shared by the whole file, so one install is active at a time.
 */
#include "modes/social/view/social_views.h"

#include <optional>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "modes/modes_hooks.h"
#include "modes/social/view/challenged_controller.h"
#include "modes/social/view/friends_button.h"
#include "modes/social/view/friend_notification_ui.h"
#include "modes/social/view/friends_main_panel_ui.h"
#include "modes/social/view/player_avatar_ui.h"
#include "modes/social/view/profile_button.h"
#include "modes/social/view/social_view_templates.h"
#include "shell/menu_manager.h"
#include "shell/menus/header_controller.h"
#include "shell/menus/menu_hooks.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// Full copies of both tables, so restoring them also drops changes made to other hooks in the
// meantime.
struct Previous {
    MenuHooks menus;
    ModesHooks modes;
};
// Holds a value only while installed, and so serves as the installed flag too.
std::optional<Previous> previous;
engine::Ref<FriendsMainPanelUI> panel;

// The badges ride the button's top corners, above its caption's line, so that they never cover
// the caption; they may stand out of the button into the header's bar.
constexpr engine::Vector2 kCounterAt{44.f, 26.f}, kCounterSize{30.f, 24.f};
constexpr engine::Vector2 kMarkAt{-44.f, 26.f}, kMarkSize{16.f, 16.f};

engine::Text* counter(engine::GameObject* parent, const char* name) {
    engine::Text* text = engine::UiFactory::text(name, parent, "", 18, kCounterSize);
    engine::UiFactory::place(text->gameObject(), kCounterAt, kCounterSize);
    // The default dark text is lost on the grey button.
    text->setColor(engine::Color{1.f, 1.f, 1.f, 1.f});
    return text;
}

// Can run again on the same header: the FriendsButton on the button and the FriendNotificationUI
// on the banner mark the parts as already made.
void placeFriendsParts(HeaderFriendsUI& header) {
    if (engine::GameObject* button = header.friendButton.get();
        button && !button->getComponent<FriendsButton>()) {
        // Parts first: the button registers and counts when it is added.
        engine::Text* on = counter(button, "CounterOn");
        // Shares the place and size of the other counter, so the two would overlap if both held
        // text.
        engine::Text* off = counter(button, "CounterOff");
        engine::Image* mark =
            engine::UiFactory::image("Mark", button, {0.95f, 0.3f, 0.2f, 1.f}, kMarkSize);
        engine::UiFactory::place(mark->gameObject(), kMarkAt, kMarkSize);
        mark->gameObject().setActive(false);
        // The object is off while the component is added and wired, so it does not go live before
        // its counters and mark are set. Its former state is then put back, which keeps a hidden
        // button hidden.
        const bool active = button->activeSelf();
        button->setActive(false);
        auto* ui = button->addComponent<FriendsButton>();
        ui->_counterOn = on;
        ui->_counterOff = off;
        ui->_notifications = &mark->gameObject();
        ui->setup();
        button->setActive(active);
    }
    if (engine::GameObject* container = header.friendsOnlineContainer.get())
        if (!header.onlineFriendTemplate ||
            !header.onlineFriendTemplate->getComponent<FriendNotificationUI>()) {
            // A template without the component cannot serve as our banner, so it is destroyed
            // before its reference is overwritten.
            if (header.onlineFriendTemplate)
                engine::Engine::current().destroy(header.onlineFriendTemplate.get());
            header.onlineFriendTemplate = friendBanner(container);
        }
}

// The header's layout in use; its profile holder becomes the button on first use.
ProfileButton* headerProfileButton() {
    HeaderButtonsLeft* left = HeadersInstanceUI::getHeaderButtonsLeft();
    engine::GameObject* holder = left ? left->profileButton.get() : nullptr;
    if (!holder)
        return nullptr;
    // Returning here keeps a second call from adding another avatar and another click listener.
    if (auto* made = holder->getComponent<ProfileButton>())
        return made;
    auto* button = holder->addComponent<ProfileButton>();
    engine::GameObject* content = nullptr;
    for (engine::GameObject* child : holder->children())
        if (child->name() == "Content")
            content = child;
    button->_content = content;
    // Without a "Content" child the avatar goes on the holder itself, and no click listener is
    // added below.
    engine::GameObject* parent = content ? content : holder;
    engine::GameObject* face = engine::UiFactory::object("Avatar", parent, {36.f, 36.f});
    engine::UiFactory::place(*face, {-50.f, 0.f}, {36.f, 36.f});
    auto* avatar = face->addComponent<PlayerAvatarUI>();
    engine::Image* picture = engine::UiFactory::image("Badge", face, engine::Color::white(), {36.f, 36.f});
    engine::UiFactory::stretch(picture->gameObject());
    avatar->_avatar = picture;
    button->playerAvatar = avatar;
    if (auto* click = content ? content->getComponent<engine::Button>() : nullptr) {
        // The listener keeps a Ref and checks it on each click, so a click after the component is
        // gone does nothing.
        engine::Ref<ProfileButton> ref(button);
        click->onClick.addListener([ref] {
            if (ProfileButton* b = ref.get())
                b->onClick();
        });
    }
    // Comes last, once content and avatar are set.
    button->init();
    return button;
}

// Hiding before the first show builds nothing. The first show creates the panel under the header
// canvas, or under the modal views when there is no canvas; later calls reuse it.
void showPanel(bool show) {
    if (!panel && show) {
        engine::GameObject* parent = nullptr;
        if (HeaderCanvas* canvas = HeaderCanvas::instance.get())
            parent = &canvas->gameObject();
        else if (auto& modal = UiHooks::current().modalViews)
            parent = modal();
        engine::GameObject* made = engine::Engine::current().instantiate(kFriendsPanelTemplate, parent);
        panel = made ? made->getComponent<FriendsMainPanelUI>() : nullptr;
        return;  // made shown
    }
    if (FriendsMainPanelUI* p = panel.get())
        p->show(show, true);
}

}  // namespace

// Null before the first show and after uninstalling, so callers must check.
FriendsMainPanelUI* friendsPanel() {
    return panel.get();
}

void installSocialViews() {
    registerSocialViewTemplates();
    // A second install must stop here: it would save our own hooks as the previous ones and wrap
    // them again, and uninstalling could no longer bring back the originals.
    if (previous)
        return;
    previous = Previous{MenuHooks::current(), ModesHooks::current()};
    auto& menus = MenuHooks::current();
    // The earlier hook is captured by value before it is overwritten, and runs first so that our
    // step sees the header as that hook leaves it.
    menus.placeFriendsParts = [place = menus.placeFriendsParts](HeaderFriendsUI& header) {
        if (place)
            place(header);
        placeFriendsParts(header);
    };
    menus.showFriendsPanel = showPanel;
    menus.showProfileButton = [](bool show) {
        if (ProfileButton* button = headerProfileButton())
            button->show(show);
    };
    auto& modes = ModesHooks::current();
    modes.openView = [fallback = modes.openView](ViewType view,
                                                  std::function<void(const OpenedModeView&)> onOpen) {
        MenuManager* manager = MenuManager::Instance();
        // The challenge's deck choice opens as any view; the recording fallback keeps its line.
        if (view == ViewType::SELECT_DECK && manager && !onOpen) {
            // The callback is empty in this branch, so an empty one is passed on.
            if (fallback)
                fallback(view, {});
            manager->goToDialog(view);
            return;
        }
        // Other views, and calls made before there is a menu manager, go to the earlier hook with
        // their callback. A deck choice with a callback also ends up here.
        if ((view != ViewType::CHALLENGE && view != ViewType::CHALLENGED) || !manager) {
            if (fallback)
                fallback(view, std::move(onOpen));
            return;
        }
        manager->goToDialog<ChallengedController>(
            view, [onOpen = std::move(onOpen)](ChallengedController* popup) {
                // The popup opens even without a callback; the callback is skipped when no
                // controller was made.
                if (!onOpen || !popup)
                    return;
                OpenedModeView opened;
                opened.challenge = popup;
                onOpen(opened);
            });
    };
}

void uninstallSocialViews() {
    if (!previous)
        return;
    // Hooks go back before the panel is destroyed, so showPanel is no longer reachable through
    // them by then.
    MenuHooks::current() = previous->menus;
    ModesHooks::current() = previous->modes;
    previous.reset();
    if (FriendsMainPanelUI* p = panel.get())
        engine::Engine::current().destroy(&p->gameObject());
    // Cleared by hand so that friendsPanel() returns null at once, whenever the engine carries out
    // the destruction.
    panel = nullptr;
}

}  // namespace qm
