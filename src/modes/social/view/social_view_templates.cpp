/*
 * Builds in code the object trees of the friends panel, its entries and side panels, and the
 * challenge, profile, badge and recruit popups. Small helpers make plates, buttons and columns; a
 * builder adds its screen's component to the root, fills that component's references with the
 * children it creates and binds the buttons to its methods. registerSocialViewTemplates() hands
 * these builders to the current engine under their template names. friendBanner() stands apart and
 * builds its object directly under a given parent. Positions are offsets from the parent's centre,
 * with y pointing up.
 */
#include "modes/social/view/social_view_templates.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_effect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/buy_button_champion.h"
#include "market/buying/edit_name_button.h"
#include "market/buying/purchase_popup_templates.h"
#include "modes/mode_view_parts.h"
#include "modes/social/view/badge_controller.h"
#include "modes/social/view/badges_panel_ui.h"
#include "modes/social/view/challenged_controller.h"
#include "modes/social/view/friend_challenge_panel_ui.h"
#include "modes/social/view/friend_notification_ui.h"
#include "modes/social/view/friend_ui.h"
#include "modes/social/view/friends_add_panel_ui.h"
#include "modes/social/view/friends_main_panel_ui.h"
#include "modes/social/view/friends_panel_box_ui.h"
#include "modes/social/view/friends_user_ui.h"
#include "modes/social/view/player_avatar_ui.h"
#include "modes/social/view/profile_controller.h"
#include "modes/social/view/recruit_friend_controller.h"
#include "modes/social/view/recruit_friend_panel_ui.h"
#include "modes/social/view/recruit_scroll_ui.h"
#include "progression/view/glory/glory_view_templates.h"
#include "progression/view/glory/rewards_progress_bar_ui.h"
#include "progression/view/ranks/rank_icon_ui.h"
#include "progression/view/ranks/rank_view_templates.h"
#include "progression/view/view_template_parts.h"
#include "shell/audio_widgets.h"
#include "shell/menu_controller.h"
#include "ui/anim_fade_ui.h"
#include "ui/helpers/material_to_images.h"
#include "ui/show_asc_img.h"
#include "ui/tooltip_core.h"

namespace qm {
namespace {

using namespace view_parts;
using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;
using Status = FriendData::OnlineStatus;
using Type = FriendData::Type;

constexpr Vector2 kPanelSize{520.f, 940.f};
// With half sizes of 260 and 470 the right edge lies at 690 + 260 = 950 and the bottom at -60 -
// 470 = -530, ten units inside a 1920 by 1080 screen on both sides.
constexpr Vector2 kPanelAt{690.f, -60.f};
constexpr Vector2 kSubPanelSize{460.f, 620.f};
// As wide as the box header, so entries line up under it. The columns do not resize their
// children, which makes this the size an entry really has in the list.
constexpr Vector2 kEntrySize{470.f, 64.f};
constexpr Vector2 kBoxHeaderSize{470.f, 44.f};
constexpr Vector2 kAvatarSize{52.f, 52.f};
constexpr Vector2 kPopupSize{1100.f, 760.f};
constexpr Vector2 kBadgeSize{120.f, 120.f};
constexpr float kFadeSeconds = 0.2f;
const Color kPanelBack{0.13f, 0.12f, 0.18f, 0.96f};
const Color kSubPanelBack{0.18f, 0.17f, 0.25f, 0.98f};
const Color kEntryBack{0.26f, 0.24f, 0.33f, 1.f};
const Color kBoxHeader{0.33f, 0.3f, 0.45f, 1.f};
const Color kFrame{0.55f, 0.5f, 0.7f, 0.6f};
const Color kCross{0.85f, 0.2f, 0.2f, 1.f};
const Color kSeparator{0.6f, 0.55f, 0.8f, 1.f};
const Color kAccept{0.25f, 0.6f, 0.3f, 1.f};
const Color kDecline{0.7f, 0.25f, 0.25f, 1.f};
const Color kButton{0.3f, 0.45f, 0.75f, 1.f};
const Color kLock{0.05f, 0.05f, 0.08f, 0.7f};
const Color kSelectedFrame{1.f, 0.85f, 0.3f, 1.f};
const Color kMark{0.95f, 0.3f, 0.2f, 1.f};

// Connects a click to a method of a component. The listener holds a Ref and resolves it at each
// click, so a click after the target is gone does nothing instead of calling through a dangling
// pointer.
template <class T>
void bind(engine::Button* button, T* target, void (T::*method)()) {
    engine::Ref<T> ref(target);
    button->onClick.addListener([ref, method] {
        if (T* t = ref.get())
            (t->*method)();
    });
}

// Makes a placed and coloured button with a white caption. The image and the label are looked up
// and skipped when absent, so the button is returned either way.
engine::Button* button(const std::string& name, GameObject* parent, const std::string& caption,
                       Vector2 at, Vector2 size, Color colour = kButton) {
    engine::Button* b = UiFactory::button(name, parent, caption);
    UiFactory::place(b->gameObject(), at, size);
    if (auto* image = b->gameObject().getComponent<engine::Image>())
        image->setColor(colour);
    if (auto* text = b->gameObject().getComponentInChildren<engine::Text>()) {
        text->setFontSize(22);
        // Every plate here is a deep colour, on which the default dark label is lost.
        text->setColor(Color{1.f, 1.f, 1.f, 1.f});
    }
    return b;
}

// A coloured plate that also serves as a container: callers add children to the returned object,
// or keep it to switch it on and off.
GameObject* block(const std::string& name, GameObject* parent, Vector2 size, Vector2 at,
                  Color colour) {
    engine::Image* back = UiFactory::image(name, parent, colour, size);
    UiFactory::place(back->gameObject(), at, size);
    return &back->gameObject();
}

// Gives a panel both fades of 0.2 seconds. The fade in does not start on creation, so whoever
// opens the panel has to start it; the fade out disables the panel when it finishes, so closing
// needs no separate step.
void fades(GameObject& panel) {
    panel.addComponent<engine::CanvasGroup>();
    auto* in = panel.addComponent<AnimFadeInUI>();
    in->time = kFadeSeconds;
    in->_startOnCreate = false;
    auto* out = panel.addComponent<AnimFadeOutUI>();
    out->time = kFadeSeconds;
    out->_disableOnFinish = true;
}

PlayerAvatarUI* avatar(GameObject* parent, Vector2 at, Vector2 size,
                       CosmeticManager::SizeImage pictureSize) {
    // The holder is the badge picture and the dot its one child: entries are made by the
    // hundred on every refresh.
    engine::Image* picture = UiFactory::image("Avatar", parent, Color::white(), size);
    GameObject* holder = &picture->gameObject();
    UiFactory::place(*holder, at, size);
    auto* ui = holder->addComponent<PlayerAvatarUI>();
    ui->_sizeAvatar = pictureSize;
    ui->_avatar = picture;
    // The dot takes 30% of the width in both directions, which keeps it square. For a 52-unit
    // avatar it is 15.6 wide and centred at (18.2, -18.2), touching the bottom right corner from
    // inside.
    const Vector2 dot{size.x * 0.3f, size.x * 0.3f};
    engine::Image* statusImage = UiFactory::image("Status", holder, Color::white(), dot);
    GameObject* status = &statusImage->gameObject();
    UiFactory::place(*status, {size.x / 2.f - dot.x / 2.f, -size.y / 2.f + dot.y / 2.f}, dot);
    ui->_statusContainer = status;
    ui->_statusImage = statusImage;
    // The dot starts hidden, so setting a colour is not enough to make it visible: the container
    // must be activated too.
    status->setActive(false);
    // Status::NONE, which the request boxes below use, has no colour in this map.
    ui->colorState = {{Status::ONLINE, {0.3f, 0.9f, 0.35f, 1.f}},
                      {Status::PLAYING, {0.95f, 0.7f, 0.2f, 1.f}},
                      {Status::IDLE, {0.9f, 0.9f, 0.3f, 1.f}},
                      {Status::OFFLINE, {0.5f, 0.5f, 0.55f, 1.f}}};
    return ui;
}

// The request panel of a received request, made beside its entry.
void requestPanel(GameObject& panel) {
    constexpr Vector2 size{300.f, 150.f};
    panel.ensureRectTransform();
    // Puts the panel to the left of the entry: -235 - 150 - 12 = -397, so its right edge at -247
    // leaves a gap of 12 units before the entry's left edge at -235.
    UiFactory::place(panel, {-kEntrySize.x / 2.f - size.x / 2.f - 12.f, 0.f}, size);
    panel.addComponent<engine::Image>()->setColor(kSubPanelBack);
    auto* ui = panel.addComponent<InviteFriendRequestUI>();
    GameObject* self = &panel;
    ui->_avatar = avatar(self, {-100.f, 30.f}, kAvatarSize, CosmeticManager::SizeImage::small);
    ui->_nameText = label("Name", self, 24, {180.f, 40.f}, {40.f, 30.f});
    bind(button("Accept", self, "Accept", {-70.f, -40.f}, {130.f, 44.f}, kAccept), ui,
         &InviteFriendRequestUI::onClickAccept);
    bind(button("Decline", self, "Decline", {70.f, -40.f}, {130.f, 44.f}, kDecline), ui,
         &InviteFriendRequestUI::onClickCancel);
}

// One row of a friends box. The root itself is the button, so the whole row reacts to a click, and
// it must set its own size because the column that receives it leaves sizes alone.
void friendEntry(GameObject& root) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta(kEntrySize);
    auto* entry = root.addComponent<FriendUI>();
    engine::Image* back = root.addComponent<engine::Image>();
    back->setColor(kEntryBack);
    auto* body = root.addComponent<engine::Button>();
    // This button is not made by UiFactory, so its target graphic is named here: the row's own
    // back plate.
    body->targetGraphic = engine::Ref<engine::Graphic>(back);
    bind(body, entry, &FriendUI::onClick);
    // A strip 4 units high along the bottom edge: its centre at -32 + 2 = -30 keeps it wholly
    // inside the 64-unit row.
    entry->_frame = block("Frame", &root, {kEntrySize.x, 4.f}, {0.f, -kEntrySize.y / 2.f + 2.f}, kFrame);
    // Spans 185 to 225 at the right end, clear of the name label, which ends at 90. It stays
    // hidden until something activates it.
    entry->_cross = block("Cross", &root, {40.f, 40.f}, {kEntrySize.x / 2.f - 30.f, 0.f}, kCross);
    entry->_cross->setActive(false);
    entry->_avatar = avatar(&root, {-kEntrySize.x / 2.f + 36.f, 0.f}, kAvatarSize,
                            CosmeticManager::SizeImage::small);
    entry->_friendName = label("Name", &root, 24, {260.f, 34.f}, {-40.f, 10.f});
    entry->_friendName->setAlignment(engine::TextAnchor::MiddleLeft);
    entry->_stateText = label("State", &root, 18, {260.f, 26.f}, {-40.f, -16.f});
    entry->_stateText->setAlignment(engine::TextAnchor::MiddleLeft);
}

// A row for a recent opponent. Its size of 420 matches the width of the JustPlayed column in
// addPanel(), and the clickable plate is a child that fills the row; the avatar and labels are its
// siblings, added after it.
void justPlayedEntry(GameObject& root) {
    root.ensureRectTransform();
    constexpr Vector2 size{420.f, 60.f};
    root.rectTransform()->setSizeDelta(size);
    auto* entry = root.addComponent<FriendToAddUI>();
    engine::Button* body = button("Button", &root, "", {}, size, kEntryBack);
    bind(body, entry, &FriendToAddUI::onClick);
    entry->_avatar = avatar(&root, {-size.x / 2.f + 34.f, 0.f}, {48.f, 48.f},
                            CosmeticManager::SizeImage::small);
    entry->_name = label("Name", &root, 24, {250.f, 34.f}, {-20.f, 0.f});
    entry->_name->setAlignment(engine::TextAnchor::MiddleLeft);
    label("Invite", &root, 20, {100.f, 30.f}, {size.x / 2.f - 60.f, 0.f});
}

// A vertical list that only positions its children. With control and expansion off in both
// directions every child keeps the size it was given, so whatever is added here needs a size of
// its own.
GameObject* column(const std::string& name, GameObject* parent, Vector2 size, float spacing) {
    GameObject* list = UiFactory::object(name, parent, size);
    auto* group = list->addComponent<engine::VerticalLayoutGroup>();
    group->spacing = spacing;
    group->childControlHeight = false;
    group->childControlWidth = false;
    group->childForceExpandHeight = false;
    group->childForceExpandWidth = false;
    group->childAlignment = engine::TextAnchor::UpperCenter;
    return list;
}

// Makes the height follow the content while the width stays fixed. Returns its argument so that it
// can wrap a column() call.
GameObject* fitted(GameObject* object) {
    auto* fitter = object->addComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    return object;
}

// A titled, collapsible section. Both the section and its inner list fit their height to their
// children, so adding a row makes the list grow, then the section, then the column of sections
// around it. The kind and state stored here tell the sections apart.
template <class Box>
FriendsPanelBoxUI* box(GameObject* parent, const std::string& name, const std::string& title,
                       Type kind, Status state) {
    GameObject* root = fitted(column(name, parent, {kBoxHeaderSize.x, kBoxHeaderSize.y}, 4.f));
    auto* ui = root->addComponent<Box>();
    ui->_typeRequest = kind;
    ui->_state = state;
    GameObject* header = block("Header", root, kBoxHeaderSize, {}, kBoxHeader);
    label("Title", header, 24, {300.f, 40.f}, {-60.f, 0.f})->setText(title);
    ui->_countText = label("Count", header, 24, {60.f, 40.f}, {140.f, 0.f});
    engine::Button* arrow = button("Arrow", header, ">", {205.f, 0.f}, {40.f, 40.f});
    // Boxes start collapsed.
    arrow->gameObject().transform().setLocalRotationZ(FriendsPanelBoxUI::ARROW_COLLAPSED_DEGREES);
    // The cast is needed when Box is a derived class: bind() deduces T from the target and from
    // the method, and both must name the same type.
    bind(arrow, static_cast<FriendsPanelBoxUI*>(ui), &FriendsPanelBoxUI::onClickExpandButton);
    ui->_expandButton = &arrow->gameObject();
    ui->_separator = block("Separator", root, {kBoxHeaderSize.x, 3.f}, {}, kSeparator);
    // Starts with no height and grows with its rows: two entries take 64 + 4 + 64 = 132 units.
    ui->_contentFriends = fitted(column("Content", root, {kEntrySize.x, 0.f}, 4.f));
    return ui;
}

FriendsAddPanelUI* addPanel(GameObject* parent) {
    // The panel hangs outside the friends panel on its left: -260 - 230 - 10 = -500, so its right
    // edge at -270 leaves ten units between the two.
    GameObject* panel = block("AddPanel", parent, kSubPanelSize,
                              {-kPanelSize.x / 2.f - kSubPanelSize.x / 2.f - 10.f, 140.f}, kSubPanelBack);
    fades(*panel);
    auto* ui = panel->addComponent<FriendsAddPanelUI>();
    label("Title", panel, 30, {400.f, 44.f}, {0.f, 270.f})->setText("Add a friend");
    ui->_subTitleText = label("Subtitle", panel, 20, {420.f, 60.f}, {0.f, 220.f});
    ui->_input = UiFactory::inputField("Input", panel, "User id or e-mail");
    UiFactory::place(ui->_input->gameObject(), {-50.f, 160.f}, {320.f, 50.f});
    bind(button("Submit", panel, "Send", {175.f, 160.f}, {90.f, 50.f}), ui,
         &FriendsAddPanelUI::onClickButtonSubmit);
    ui->userId = UiFactory::inputField("UserId", panel, "");
    UiFactory::place(ui->userId->gameObject(), {0.f, 95.f}, {420.f, 44.f});
    label("JustPlayedTitle", panel, 22, {420.f, 34.f}, {0.f, 45.f})->setText("Recent opponents");
    // The list has a fixed height and no scroll. Four rows of 60 with gaps of 6 take 258 of its
    // 320 units; a fifth would need 324.
    GameObject* list = column("JustPlayed", panel, {420.f, 320.f}, 6.f);
    UiFactory::place(*list, {0.f, -140.f}, {420.f, 320.f});
    ui->_contentAddFriend = list;
    bind(button("Close", panel, "X", {kSubPanelSize.x / 2.f - 26.f, kSubPanelSize.y / 2.f - 26.f},
                {40.f, 40.f}, kDecline),
         ui, &FriendsAddPanelUI::onClickClose);
    // Hidden only after everything is built. Opening it means activating the panel and starting
    // its fade in, as neither happens on creation.
    panel->setActive(false);
    return ui;
}

// The small panel opened for one friend, with its challenge and profile buttons. It ends at the
// same x of -270 as the add panel and their heights overlap, so the two cover each other if both
// are shown.
FriendChallengePanelUI* challengePanel(GameObject* parent) {
    constexpr Vector2 size{420.f, 300.f};
    GameObject* panel = block("ChallengePanel", parent, size,
                              {-kPanelSize.x / 2.f - size.x / 2.f - 10.f, 220.f}, kSubPanelBack);
    fades(*panel);
    auto* ui = panel->addComponent<FriendChallengePanelUI>();
    ui->_avatar = avatar(panel, {0.f, 70.f}, {110.f, 110.f}, CosmeticManager::SizeImage::medium);
    ui->_nameText = label("Name", panel, 28, {380.f, 40.f}, {0.f, -20.f});
    engine::Button* challenge = button("Challenge", panel, "Challenge", {-95.f, -95.f}, {170.f, 56.f},
                                       kAccept);
    bind(challenge, ui, &FriendChallengePanelUI::onClickChallenge);
    ui->_challengeButton = challenge;
    // The greyscale effect is attached but switched off, so the button starts in colour. The
    // component is kept in _greyScale so that its look can be changed without rebuilding the
    // button.
    auto* grey = challenge->gameObject().addComponent<engine::SpriteEffect>(
        engine::SpriteEffect::Kind::Greyscale);
    grey->setEnabled(false);
    ui->_greyScale = grey;
    ui->_buttonSound = challenge->gameObject().addComponent<ButtonAudio>();
    bind(button("Profile", panel, "Profile", {95.f, -95.f}, {170.f, 56.f}), ui,
         &FriendChallengePanelUI::onClickProfile);
    bind(button("Close", panel, "X", {size.x / 2.f - 26.f, size.y / 2.f - 26.f}, {40.f, 40.f}, kDecline),
         ui, &FriendChallengePanelUI::onClickClose);
    panel->setActive(false);
    return ui;
}

// A player card laid out from its own size, shared by the friends panel and the profile. For 480
// by 100 the avatar is an 84-unit square centred at -190, and the labels are 360 wide around x =
// 50, so they start at -130, to the right of the avatar's edge at -148.
FriendsUserUI* userCard(GameObject* parent, Vector2 at, Vector2 size) {
    GameObject* card = block("User", parent, size, at, kEntryBack);
    auto* ui = card->addComponent<FriendsUserUI>();
    ui->_avatar = avatar(card, {-size.x / 2.f + size.y / 2.f, 0.f}, {size.y - 16.f, size.y - 16.f},
                         CosmeticManager::SizeImage::medium);
    ui->_nameText = label("Name", card, 28, {size.x - size.y - 20.f, 40.f}, {size.y / 2.f, 16.f});
    ui->_userIdText = label("Id", card, 20, {size.x - size.y - 20.f, 30.f}, {size.y / 2.f, -20.f});
    // The button sits on the card itself, which makes the whole card open the profile.
    engine::Button* open = card->addComponent<engine::Button>();
    bind(open, ui, &FriendsUserUI::onClickShowProfile);
    return ui;
}

// Builds the main panel from top to bottom: title, user card, a row of buttons, then the scrolling
// list. The card spans 310 to 410, the buttons 257 to 303 and the list -455 to 205, inside a panel
// that reaches from -470 to 470; moving one means checking its neighbours.
void friendsPanel(GameObject& root) {
    root.ensureRectTransform();
    UiFactory::place(root, kPanelAt, kPanelSize);
    engine::Image* back = root.addComponent<engine::Image>();
    back->setColor(kPanelBack);
    fades(root);
    auto* panel = root.addComponent<FriendsMainPanelUI>();
    label("Title", &root, 32, {300.f, 44.f}, {-80.f, kPanelSize.y / 2.f - 30.f})->setText("Friends");
    bind(button("Close", &root, "X", {kPanelSize.x / 2.f - 28.f, kPanelSize.y / 2.f - 30.f},
                {44.f, 44.f}, kDecline),
         static_cast<FriendsMainPanelUI*>(panel), &FriendsMainPanelUI::onClickHide);
    panel->_friendUser = userCard(&root, {0.f, kPanelSize.y / 2.f - 110.f}, {480.f, 100.f});
    const float barY = kPanelSize.y / 2.f - 190.f;
    bind(button("Add", &root, "Add friend", {-150.f, barY}, {170.f, 46.f}), panel,
         &FriendsMainPanelUI::onClickShowAddFriendsPanel);
    engine::Button* remove = button("Delete", &root, "Delete", {30.f, barY}, {150.f, 46.f});
    bind(remove, panel, &FriendsMainPanelUI::onClickDeleteMode);
    // The Delete button gets a material object of its own, so a change of its properties stays on
    // this button. The panel keeps this component in _buttonRemove, not the button.
    auto* material = remove->gameObject().addComponent<SetImageMaterial>();
    material->_image = remove->gameObject().getComponent<engine::Image>();
    material->_material = std::make_shared<engine::Material>("Delete Mode");
    material->_material->setFloat("_Sepia", 0.8f);
    panel->_buttonRemove = material;
    engine::Button* recruit = button("Recruit", &root, "Recruit", {185.f, barY}, {130.f, 46.f});
    auto* recruitUi = recruit->gameObject().addComponent<RecruitFriendButton>();
    // The mark is centred at (58, 18) on a button of 130 by 46, so it sticks out 2 units on the
    // right and 4 at the top. It is left active here; RecruitFriendButton::checkShowNotification()
    // decides whether it stays.
    recruitUi->_notification =
        block("Mark", &recruit->gameObject(), {18.f, 18.f}, {58.f, 18.f}, kMark);
    // The boxes in a vertical scroll: the lists grow past the panel.
    engine::ScrollRect* list = UiFactory::scrollView("List", &root, {kBoxHeaderSize.x + 20.f, 660.f});
    UiFactory::place(list->gameObject(), {0.f, -125.f}, {kBoxHeaderSize.x + 20.f, 660.f});
    // The scroll view and its viewport lose their own backgrounds so that the panel's plate shows
    // through. Their Image components stay in place.
    list->gameObject().getComponent<engine::Image>()->setColor({0.f, 0.f, 0.f, 0.f});
    list->viewport->getComponent<engine::Image>()->setColor({0.f, 0.f, 0.f, 0.f});
    GameObject* boxes = list->content.get();
    boxes->setName("Boxes");
    // The same settings as in column(), repeated because the scroll view has already made its
    // content object and column() would create another one.
    auto* group = boxes->addComponent<engine::VerticalLayoutGroup>();
    group->spacing = 10.f;
    group->childControlHeight = false;
    group->childControlWidth = false;
    group->childForceExpandHeight = false;
    group->childForceExpandWidth = false;
    group->childAlignment = engine::TextAnchor::UpperCenter;
    fitted(boxes);
    // A braced list is evaluated from left to right, so this order is also the order of creation
    // under the column and thus the order on screen. The three friend sections differ by status,
    // the two request sections by type.
    panel->_friendsBoxes = {
        box<FriendsPanelBoxUI>(boxes, "Online", "Online", Type::FRIEND, Status::ONLINE),
        box<FriendsPanelBoxUI>(boxes, "Away", "Away", Type::FRIEND, Status::IDLE),
        box<FriendsPanelBoxUI>(boxes, "Offline", "Offline", Type::FRIEND, Status::OFFLINE),
        box<FriendsRequestPanelBoxUI>(boxes, "Received", "Requests", Type::RECEIVED, Status::NONE),
        box<FriendsRequestPanelBoxUI>(boxes, "Sent", "Sent", Type::SENT, Status::NONE)};
    // Both side panels are children of the root: their positions are relative to it, and they go
    // away with it.
    panel->_addFriendsPanel = addPanel(&root);
    panel->_challengeFriendPanel = challengePanel(&root);
}

// The common base of the popups: a dimming picture over the full 1920 by 1080 area, created first
// so that it lies behind, then the centred plate that is returned for the content.
GameObject* popupPanel(GameObject& root, Vector2 size) {
    screen(root);
    picture("Dim", &root, kDim, {1920.f, 1080.f}, {});
    return block("Panel", &root, size, {}, kPanel);
}

// One layout for both sides of a challenge. The two avatars stand 220 units either side of the
// "VS" label.
void challengePopup(GameObject& root, bool receiver) {
    GameObject* panel = popupPanel(root, {900.f, 560.f});
    auto* ui = root.addComponent<ChallengedController>();
    label("Title", panel, 36, {800.f, 50.f}, {0.f, 230.f})->setText(receiver ? "Challenge!" : "Challenge");
    ui->_avatarPlayer = avatar(panel, {-220.f, 60.f}, {180.f, 180.f}, CosmeticManager::SizeImage::big);
    ui->_avatarOpponent = avatar(panel, {220.f, 60.f}, {180.f, 180.f}, CosmeticManager::SizeImage::big);
    label("Versus", panel, 40, {120.f, 60.f}, {0.f, 60.f})->setText("VS");
    ui->_textBody = label("Body", panel, 26, {800.f, 80.f}, {0.f, -110.f});
    // The receiver may accept or decline; the sender can only withdraw. Declining and withdrawing
    // both call onClickCancel, and the button object is named "Cancel" in both variants, only its
    // caption differs.
    if (receiver) {
        bind(button("Accept", panel, "Accept", {-130.f, -210.f}, {220.f, 60.f}, kAccept), ui,
             &ChallengedController::onClickAccept);
        bind(button("Cancel", panel, "Decline", {130.f, -210.f}, {220.f, 60.f}, kDecline), ui,
             &ChallengedController::onClickCancel);
    } else {
        bind(button("Cancel", panel, "Cancel", {0.f, -210.f}, {220.f, 60.f}, kDecline), ui,
             &ChallengedController::onClickCancel);
    }
}

// A badge tile, used as a template for the grid and called directly by badgePopup() on an object
// of its own. It therefore sets only the size of the root and leaves its position to the caller.
void badgeItem(GameObject& root) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta(kBadgeSize);
    auto* ui = root.addComponent<BadgeUI>();
    engine::Image* frame = UiFactory::image("Selected", &root, kSelectedFrame, kBadgeSize);
    UiFactory::stretch(frame->gameObject());
    frame->gameObject().setActive(false);
    ui->_frameSelected = &frame->gameObject();
    // The picture is 12 units smaller than the tile, so when the selection frame behind it is
    // switched on, 6 units of it show on each side.
    engine::Image* picture = UiFactory::image("Image", &root, Color::white(),
                                              {kBadgeSize.x - 12.f, kBadgeSize.y - 12.f});
    UiFactory::place(picture->gameObject(), {}, {kBadgeSize.x - 12.f, kBadgeSize.y - 12.f});
    ui->_image = picture;
    auto* click = picture->gameObject().addComponent<engine::Button>();
    bind(click, ui, &BadgeUI::onClick);
    ui->_button = click;
    // The lock covers exactly the picture. Its label is a child of it, so switching the lock on or
    // off takes the text along.
    ui->_lock = block("Lock", &root, {kBadgeSize.x - 12.f, kBadgeSize.y - 12.f}, {}, kLock);
    label("Locked", ui->_lock.get(), 20, {100.f, 30.f}, {})->setText("Locked");
    root.addComponent<TooltipCore>();
}

// Builds the profile: the player card, best rank and ascension icon in a row at the top, the badge
// grid below. The same builder serves both profile templates, so a change here shows in both.
void profilePopup(GameObject& root) {
    GameObject* panel = popupPanel(root, kPopupSize);
    auto* ui = root.addComponent<ProfileController>();
    ui->_title = label("Title", panel, 34, {900.f, 50.f}, {0.f, kPopupSize.y / 2.f - 40.f});
    bind(button("Close", panel, "X", {kPopupSize.x / 2.f - 32.f, kPopupSize.y / 2.f - 32.f}, {48.f, 48.f},
                kDecline),
         ui, &ProfileController::onClickExit);
    ui->_friendUI = userCard(panel, {-270.f, 240.f}, {480.f, 110.f});
    ui->_rankContainer = block("Rank", panel, {220.f, 110.f}, {130.f, 240.f}, kEntryBack);
    label("RankTitle", ui->_rankContainer.get(), 18, {200.f, 26.f}, {0.f, 36.f})->setText("Best rank");
    // The rank's icon is put in this holder when shown, at the size of the row.
    GameObject* rank = UiFactory::object("RankIcon", ui->_rankContainer.get(), {180.f, 180.f});
    UiFactory::place(*rank, {0.f, -12.f}, {180.f, 180.f});
    // Draws the 180-unit icon at 180 * 0.4 = 72 units, which fits the rank plate of 110. Scaling
    // the holder leaves the icon's own layout untouched.
    rank->transform().setLocalScale({0.4f, 0.4f, 1.f});
    ui->_rankIcon = rank->addComponent<RankIconUI>();
    ui->_rankIcon->icon = rank;
    // Takes the same place and size as the rank plate, so it hides that plate when active. Move or
    // resize the two together.
    ui->_lockedRank = block("LockedRank", panel, {220.f, 110.f}, {130.f, 240.f}, kLock);
    label("Text", ui->_lockedRank.get(), 20, {200.f, 60.f}, {})->setText("Arenas locked");
    // The ranks' level art, loaded once their templates are registered.
    ui->ascensionIcon = mode_parts::ascensionIcon(panel, {330.f, 240.f}, 90.f, ascensionLevelSprites());
    GameObject* grid = UiFactory::object("Badges", panel, {1000.f, 440.f});
    UiFactory::place(*grid, {0.f, -110.f}, {1000.f, 440.f});
    // Cells of 120 with gaps of 20: seven columns take 960 of the 1000 units and three rows take
    // 400 of the 440, so 21 badges fit inside the grid's area.
    auto* layout = grid->addComponent<engine::GridLayoutGroup>();
    layout->cellSize = kBadgeSize;
    layout->spacing = {20.f, 20.f};
    // The badge component lives on the grid object itself and names it as its content, so the
    // tiles become direct children of the layout group.
    auto* badges = grid->addComponent<BadgesPanelUI>();
    badges->_content = grid;
    ui->_badgePanel = badges;
    engine::Button* edit = button("EditName", panel, "Edit name", {-270.f, 155.f}, {200.f, 40.f});
    edit->gameObject().addComponent<EditNameButton>();
    ui->_editNameButton = &edit->gameObject();
    engine::Button* paid = button("EditNameBuy", panel, "Edit name $", {-270.f, 155.f}, {200.f, 40.f});
    paid->gameObject().addComponent<EditNameButton>();
    ui->_editNameBuyButton = &paid->gameObject();
    // They share one place: the profile shows the one its player may use, else neither.
    edit->gameObject().setActive(false);
    paid->gameObject().setActive(false);
}

void badgePopup(GameObject& root) {
    GameObject* panel = popupPanel(root, {600.f, 520.f});
    auto* ui = root.addComponent<BadgeController>();
    GameObject* holder = UiFactory::object("Badge", panel, kBadgeSize);
    UiFactory::place(*holder, {0.f, 110.f}, kBadgeSize);
    // Called as a plain function, without going through the engine's template registry, so this
    // popup shows the same tile as the grid. It also adds the BadgeUI that the next line looks up.
    badgeItem(*holder);
    ui->_badgeUI = holder->getComponent<BadgeUI>();
    ui->_nameText = label("Name", panel, 30, {540.f, 44.f}, {0.f, 10.f});
    ui->_lockedText = label("Locked", panel, 22, {540.f, 80.f}, {0.f, -80.f});
    GameObject* buy = UiFactory::object("Buy", panel, {240.f, 70.f});
    // Spans -125 to -55, while the locked text above it spans -120 to -40. The two overlap, so
    // showing both at once would mix them.
    UiFactory::place(*buy, {0.f, -90.f}, {240.f, 70.f});
    ui->_buyButton = makeBuyButton<BuyButtonCosmetic>(*buy);
    bind(button("Close", panel, "X", {270.f, 230.f}, {44.f, 44.f}, kDecline), ui,
         &BadgeController::onClickExit);
}

std::shared_ptr<const engine::anim::AnimatorController> pageAnimations() {
    using engine::anim::AnimatorStateData;
    // Built on the first call and shared by the pages from then on. It is handed out as const, so
    // no page can change the clips of another.
    static const auto controller = [] {
        auto c = std::make_shared<engine::anim::AnimatorController>();
        c->name = "RecruitPage";
        engine::anim::AnimatorLayerData layer;
        layer.states.push_back(AnimatorStateData{.name = "Idle", .length = 0.0});
        for (const char* in : {RecruitFriendPanelUI::kAnimInLeft, RecruitFriendPanelUI::kAnimInRight})
            layer.states.push_back(AnimatorStateData{.name = in, .length = 0.3});
        // Only the ways out carry an event, placed at 0.3, the very end of the clip, so the page
        // is told it has left once the slide is complete. If the length changes, the event time
        // must change with it.
        for (const char* out : {RecruitFriendPanelUI::kAnimOutLeft, RecruitFriendPanelUI::kAnimOutRight})
            layer.states.push_back(AnimatorStateData{
                .name = out, .length = 0.3,
                .events = {{.time = 0.3, .function = RecruitFriendPanelUI::kOutFinished}}});
        layer.defaultState = "Idle";
        c->layers.push_back(std::move(layer));
        return std::shared_ptr<const engine::anim::AnimatorController>(std::move(c));
    }();
    return controller;
}

// The controller for the scrolls, used by the scroll inside each page and by the recruit scroll.
// RecruitScrollUI plays its clips by literal names, so those literals and the constants used here
// have to stay the same. No clip has an event, so nothing is called when a scroll has closed.
std::shared_ptr<const engine::anim::AnimatorController> scrollAnimations() {
    using engine::anim::AnimatorStateData;
    static const auto controller = [] {
        auto c = std::make_shared<engine::anim::AnimatorController>();
        c->name = "RecruitScroll";
        engine::anim::AnimatorLayerData layer;
        layer.states.push_back(AnimatorStateData{.name = "Idle", .length = 0.0});
        layer.states.push_back(AnimatorStateData{.name = RecruitFriendPanelUI::kScrollUp, .length = 0.3});
        layer.states.push_back(AnimatorStateData{.name = RecruitFriendPanelUI::kScrollDown, .length = 0.3});
        layer.defaultState = "Idle";
        c->layers.push_back(std::move(layer));
        return std::shared_ptr<const engine::anim::AnimatorController>(std::move(c));
    }();
    return controller;
}

// Builds one page of the recruit popup and returns it as its own type, so the caller can fill in
// what only that page has. The page and the scroll within it have separate animators: one slides
// the page, the other rolls its scroll.
template <class Page>
Page* recruitPage(GameObject* parent, const std::string& name, RecruitFriendPanelUI::PanelType type,
                  const std::string& title, RecruitFriendController* screen) {
    GameObject* page = UiFactory::object(name, parent, {900.f, 560.f});
    UiFactory::place(*page, {0.f, -20.f}, {900.f, 560.f});
    auto* ui = page->addComponent<Page>();
    ui->_panelType = type;
    page->addComponent<engine::anim::Animator>(pageAnimations());
    label("Title", page, 32, {800.f, 50.f}, {0.f, 240.f})->setText(title);
    GameObject* scroll = UiFactory::object("Scroll", page, {860.f, 420.f});
    UiFactory::place(*scroll, {0.f, -10.f}, {860.f, 420.f});
    scroll->addComponent<engine::anim::Animator>(scrollAnimations());
    ui->_scroll = scroll;
    GameObject* content = block("Content", scroll, {860.f, 420.f}, {}, kSubPanelBack);
    ui->_scrollContent = content;
    engine::Button* recruit = button("Recruit", page, "Recruit a friend", {0.f, -245.f}, {300.f, 56.f},
                                     kAccept);
    // The button belongs to the page but calls the screen, because the recruit scroll is a single
    // object shared by the pages.
    bind(recruit, screen, &RecruitFriendController::onCLickRecruit);
    ui->_recruitButton = &recruit->gameObject();
    return ui;
}

// Builds the link scroll. The loading label and the Hide button hang on the scroll and not on the
// content, so both remain usable while the content is switched off during the wait.
RecruitScrollUI* recruitScroll(GameObject* parent) {
    GameObject* scroll = block("RecruitScroll", parent, {900.f, 260.f}, {0.f, -150.f}, kSubPanelBack);
    scroll->addComponent<engine::anim::Animator>(scrollAnimations());
    auto* ui = scroll->addComponent<RecruitScrollUI>();
    GameObject* content = UiFactory::object("Content", scroll, {900.f, 260.f});
    UiFactory::stretch(*content);
    ui->_content = content;
    label("Title", content, 26, {800.f, 40.f}, {0.f, 95.f})->setText("Your recruit link");
    ui->_textURL = UiFactory::inputField("Link", content, "");
    UiFactory::place(ui->_textURL->gameObject(), {0.f, 40.f}, {800.f, 50.f});
    bind(button("Copy", content, "Copy", {-260.f, -40.f}, {200.f, 56.f}), ui,
         &RecruitScrollUI::onClickCopyToClipBoard);
    bind(button("Email", content, "E-mail", {0.f, -40.f}, {200.f, 56.f}), ui, &RecruitScrollUI::onSendEmail);
    engine::Button* share = button("Share", content, "Share", {260.f, -40.f}, {200.f, 56.f});
    // ShareButton hides its own object on a desktop and binds its own click, so no bind() is
    // needed here.
    ui->_shareButton = share->gameObject().addComponent<ShareButton>();
    bind(button("Hide", scroll, "v", {410.f, 100.f}, {50.f, 40.f}), ui, &RecruitScrollUI::onClickHide);
    // The label's object is what gets switched on and off. It starts hidden, and
    // RecruitScrollUI::waitInitURL() turns it on.
    ui->_loading = &label("Loading", scroll, 26, {400.f, 50.f}, {})->gameObject();
    static_cast<engine::Text*>(ui->_loading->getComponent<engine::Text>())->setText("Loading...");
    ui->_loading->setActive(false);
    return ui;
}

// Assembles the recruit popup. The controller is added before the pages because their recruit
// buttons bind to it.
void recruitPopup(GameObject& root) {
    GameObject* panel = popupPanel(root, kPopupSize);
    auto* ui = root.addComponent<RecruitFriendController>();
    auto* info = recruitPage<RecruitFriendInfoUI>(panel, "Info", RecruitFriendPanelUI::PanelType::Info,
                                                  "Recruit your friends", ui);
    label("Text", info->_scrollContent.get(), 24, {800.f, 300.f}, {})
        ->setText("Share your link. Each friend who joins and wins missions earns you rewards.");
    auto* rewards = recruitPage<RecruitFriendProgressUI>(
        panel, "Rewards", RecruitFriendPanelUI::PanelType::Rewards, "Recruit rewards", ui);
    // The track goes into the page's scroll content, so it is hidden along with it. At 840 by 400
    // it leaves a margin of 10 units on each side of the 860 by 420 plate.
    rewards->_progressBar =
        rewardTrack<RewardsProgressBarUI>(rewards->_scrollContent.get(), {840.f, 400.f});
    ui->panels = {info, rewards};
    // The arrows stand at 510 units either side of the centre. With a width of 56 they begin at
    // 482, outside the 900-wide page, which ends at 450.
    engine::Button* left = button("ArrowLeft", panel, "<", {-kPopupSize.x / 2.f + 40.f, 0.f}, {56.f, 90.f});
    bind(left, ui, &RecruitFriendController::onClickPrevious);
    ui->_arrowLeft = &left->gameObject();
    engine::Button* right = button("ArrowRight", panel, ">", {kPopupSize.x / 2.f - 40.f, 0.f}, {56.f, 90.f});
    bind(right, ui, &RecruitFriendController::onClickNext);
    ui->_arrowRight = &right->gameObject();
    bind(button("Close", panel, "X", {kPopupSize.x / 2.f - 32.f, kPopupSize.y / 2.f - 32.f}, {48.f, 48.f},
                kDecline),
         ui, &RecruitFriendController::onClickClose);
    // Created after the pages and kept outside them as a child of the panel, so it does not slide
    // away when the page changes.
    ui->_recruitScroll = recruitScroll(panel);
}

// The one list behind both registration and the list of names, so a new template needs a single
// line here. The two challenge entries use lambdas to fix the receiver flag, as a builder takes
// only the root.
const std::pair<const char*, engine::TemplateBuilder> kTemplates[] = {
    {kFriendsPanelTemplate, friendsPanel},
    {FriendsPanelBoxUI::kEntryTemplate, friendEntry},
    {FriendUI::kRequestTemplate, requestPanel},
    {FriendsAddPanelUI::kJustPlayedTemplate, justPlayedEntry},
    {BadgesPanelUI::kBadgeTemplate, badgeItem},
    {kChallengePopupTemplate, [](GameObject& root) { challengePopup(root, false); }},
    {kChallengedPopupTemplate, [](GameObject& root) { challengePopup(root, true); }},
    {kProfilePopupTemplate, profilePopup},
    {kProfileFriendPopupTemplate, profilePopup},
    {kBadgePopupTemplate, badgePopup},
    {kRecruitPopupTemplate, recruitPopup},
};

}  // namespace

// Registers with the engine that is current at the call, so an engine must exist by then, and one
// created later needs its own call.
void registerSocialViewTemplates() {
    // The glory templates come along because the profile and the recruit popup use art and widgets
    // from that area; callers need not register them separately.
    registerGloryViewTemplates();
    for (const auto& [name, builder] : kTemplates)
        engine::Engine::current().registerTemplate(name, builder);
}

// Returns only the names in this table; the glory templates registered above are not among them.
std::vector<std::string> socialViewTemplateNames() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : kTemplates)
        names.emplace_back(name);
    return names;
}

// Builds the notification banner straight under the parent and returns it hidden, so it has to be
// activated before a message can be seen.
GameObject* friendBanner(GameObject* parent) {
    constexpr Vector2 size{600.f, 44.f};
    GameObject* banner = block("FriendBanner", parent, size, {}, {0.1f, 0.1f, 0.15f, 0.85f});
    banner->addComponent<FriendNotificationUI>();
    using engine::anim::AnimatorStateData;
    // Shared by every banner made through this function. Coming in takes 0.3 seconds and going out
    // a full second.
    static const auto controller = [] {
        auto c = std::make_shared<engine::anim::AnimatorController>();
        c->name = "FriendBanner";
        engine::anim::AnimatorLayerData layer;
        layer.states.push_back(AnimatorStateData{.name = FriendNotificationUI::kAnimIn, .length = 0.3});
        layer.states.push_back(AnimatorStateData{.name = FriendNotificationUI::kAnimOut, .length = 1.0});
        c->layers.push_back(std::move(layer));
        return std::shared_ptr<const engine::anim::AnimatorController>(std::move(c));
    }();
    banner->addComponent<engine::anim::Animator>(controller);
    engine::Text* text = label("Text", banner, 24, {size.x - 20.f, size.y}, {});
    // Rich text is switched on so that a message can carry markup for part of its words.
    text->setSupportRichText(true);
    banner->setActive(false);
    return banner;
}

}  // namespace qm
