/*
 * Builds the news popup, its list rows, the entry detail and the social buttons as named
 * templates, entirely in code. registerNewsTemplates() ties each name to a builder function, and
 * the engine runs the builder on a fresh root when the name is instantiated. A builder creates the
 * child objects, places them and stores references to them in the components' public fields; what
 * is shown for an entry is decided later by those components. Some templates refer to others by
 * name, so the whole table has to be registered before the popup is opened.
 */
#include "modes/news/news_templates.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "modes/news/news_items_view.h"
#include "modes/news/news_reward_ui.h"
#include "modes/news/news_view.h"
#include "progression/view/rewards_loader_ui.h"
#include "progression/view/view_template_parts.h"
#include "shell/menu_controller.h"
#include "ui/timer_text.h"

namespace qm {
namespace {

using namespace view_parts;
using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

// Measured from the panel's centre, the list at x -560 spans -770 to -350 and the detail at 230
// spans -310 to 770. That leaves 40 between them and fits the panel's half width of 800.
constexpr Vector2 kPanelSize{1600.f, 900.f};
constexpr Vector2 kListSize{420.f, 760.f};
constexpr Vector2 kItemSize{400.f, 90.f};
constexpr Vector2 kDetailSize{1080.f, 760.f};
// Three slots with gaps of 20 take 3 * 340 + 2 * 20 = 1060, just inside the detail's width of
// 1080. A wider slot would run over the edge.
constexpr Vector2 kSlotSize{340.f, 230.f};
const Color kListPanel{0.16f, 0.15f, 0.2f, 1.f};
const Color kItemPanel{0.28f, 0.26f, 0.34f, 1.f};
// Semi-transparent because this picture covers the whole row, title included.
const Color kSelected{0.95f, 0.8f, 0.3f, 0.35f};
const Color kNotViewed{0.9f, 0.25f, 0.2f, 1.f};
const Color kViewed{0.4f, 0.4f, 0.45f, 1.f};
const Color kBanner{0.3f, 0.3f, 0.4f, 1.f};
const Color kLock{0.1f, 0.1f, 0.1f, 0.7f};
const Color kTick{0.35f, 0.8f, 0.35f, 1.f};

engine::Button* button(const std::string& name, GameObject* parent, const std::string& caption,
                       Vector2 at, Vector2 size) {
    engine::Button* b = UiFactory::button(name, parent, caption);
    UiFactory::place(b->gameObject(), at, size);
    return b;
}

// The countdown component sits on the same object as the label it writes to.
TimerText* timer(GameObject* parent, Vector2 at) {
    engine::Text* text = label("TimeLeft", parent, 24, {260.f, 34.f}, at);
    auto* countdown = text->gameObject().addComponent<TimerText>();
    countdown->text = text;
    return countdown;
}

// Wraps the countdown in a holder with TimerNewsUI, which is why callers reach the text through
// two fields of the same name.
TimerNewsUI* newsTimer(GameObject* parent, Vector2 at) {
    GameObject* holder = UiFactory::object("Timer", parent, {260.f, 34.f});
    UiFactory::place(*holder, at, {260.f, 34.f});
    auto* ui = holder->addComponent<TimerNewsUI>();
    ui->_timerLeft = timer(holder, {});
    return ui;
}

// The row's parts hang under the button's object, so they move and hide with it.
void newsItem(GameObject& root) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta(kItemSize);
    auto* item = root.addComponent<NewsItemUI>();
    engine::Button* body = button("Button", &root, "", {}, kItemSize);
    // Recolours the background if the button has one; without an image the row still works.
    if (auto* image = body->gameObject().getComponent<engine::Image>())
        image->setColor(kItemPanel);
    item->_button = body;
    item->_title = label("Title", &body->gameObject(), 28, {300.f, 40.f}, {-20.f, 15.f});
    item->_timerLeft = newsTimer(&body->gameObject(), {-20.f, -25.f});
    // Both marks share one spot, 400 / 2 - 25 = 175 right of the centre. They are created together
    // here, and the row's component picks the one to show.
    item->viewedImg = &picture("Viewed", &body->gameObject(), kViewed, {20.f, 20.f},
                               {kItemSize.x / 2.f - 25.f, 0.f})
                           ->gameObject();
    item->_notViewedImg = &picture("NotViewed", &body->gameObject(), kNotViewed, {20.f, 20.f},
                                   {kItemSize.x / 2.f - 25.f, 0.f})
                               ->gameObject();
    item->_selected = &picture("Selected", &body->gameObject(), kSelected, kItemSize, {})->gameObject();
}

// Builds one slot without its social button, since the network is known just when an entry is
// bound.
NewsRewardSocialItemUI* socialSlot(GameObject* parent, int index) {
    GameObject* root = UiFactory::object("Slot " + std::to_string(index), parent, kSlotSize);
    // Index 0, 1 and 2 land at x -360, 0 and 360. Subtracting 1 centres a row of exactly three, so
    // another slot count needs another offset.
    UiFactory::place(*root, {(static_cast<float>(index) - 1.f) * (kSlotSize.x + 20.f), -255.f},
                     kSlotSize);
    auto* slot = root->addComponent<NewsRewardSocialItemUI>();
    picture("Panel", root, kItemPanel, kSlotSize, {});
    RewardsLoaderUI* rewards = rewardsRow(root, {0.f, 45.f}, true);
    // The reward row is built at full size and halved to fit the 230 high slot.
    rewards->gameObject().transform().setLocalScale({0.5f, 0.5f, 1.f});
    slot->_reward = rewards;
    GameObject* container = UiFactory::object("SocialButton", root, {300.f, 60.f});
    UiFactory::place(*container, {0.f, -30.f}, {300.f, 60.f});
    slot->_buttonContainer = container;
    // These must match the names in kTemplates, and each must contain its network's name, because
    // the slot searches by that.
    slot->_socialButtonTemplates = {"Social Button Facebook", "Social Button Twitch",
                                    "Social Button Discord"};
    slot->_claimButton = button("Claim", root, "Claim", {0.f, -85.f}, {200.f, 50.f});
    // Same size and place as the Claim button, so the lock lies exactly over it. The "Claimed"
    // label below uses the spot as well, and the slot's state decides which are visible.
    slot->_lock = &picture("Lock", root, kLock, {200.f, 50.f}, {0.f, -85.f})->gameObject();
    slot->_tick = &picture("Tick", root, kTick, {40.f, 40.f}, {140.f, 85.f})->gameObject();
    engine::Text* claimed = label("Claimed", root, 28, {200.f, 40.f}, {0.f, -85.f});
    claimed->setText("Claimed");
    slot->_claimedTexts.emplace_back(&claimed->gameObject());
    return slot;
}

void newsView(GameObject& root) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta(kDetailSize);
    auto* view = root.addComponent<NewsView>();
    // Holds the parts that describe an entry. The no-news block is its sibling, so hiding this one
    // object clears the detail without touching that message.
    GameObject* block = UiFactory::object("Detail", &root, kDetailSize);
    view->_container = block;
    view->_image = picture("Banner", block, kBanner, {1000.f, 260.f}, {0.f, 230.f});
    view->_title = label("Title", block, 40, {1000.f, 50.f}, {0.f, 65.f});
    view->_subTitle = label("Subtitle", block, 28, {1000.f, 40.f}, {0.f, 20.f});
    view->_date = label("Date", block, 22, {400.f, 30.f}, {-300.f, -15.f});
    view->_timerLeft = newsTimer(block, {300.f, -15.f});
    view->_body = label("Body", block, 24, {1000.f, 90.f}, {0.f, -85.f});
    // The reward block of an entry without a group.
    GameObject* rewardBlock = UiFactory::object("Reward", block, {1000.f, 200.f});
    // The reward block, the social slots and the link button share the lower part of the detail
    // and overlap. They rely on their components to hide the ones an entry does not use.
    UiFactory::place(*rewardBlock, {0.f, -260.f}, {1000.f, 200.f});
    auto* reward = rewardBlock->addComponent<NewsRewardUI>();
    RewardsLoaderUI* loader = rewardsRow(rewardBlock, {-150.f, 0.f}, true);
    loader->gameObject().transform().setLocalScale({0.6f, 0.6f, 1.f});
    reward->_reward = loader;
    reward->_button = button("Claim", rewardBlock, "Claim", {380.f, 0.f}, {220.f, 64.f});
    // Takes the Claim button's exact place, as the label replaces the button once the reward is
    // claimed.
    engine::Text* claimed = label("Claimed", rewardBlock, 30, {220.f, 64.f}, {380.f, 0.f});
    claimed->setText("Claimed");
    reward->_claimedText = &claimed->gameObject();
    view->_rewards = reward;
    // The social block of a grouped entry.
    GameObject* socialBlock = UiFactory::object("Social", block, kDetailSize);
    auto* social = socialBlock->addComponent<NewsRewardsSocialUI>();
    for (int i = 0; i < kNewsSocialSlots; ++i)
        social->_socialItems.emplace_back(socialSlot(socialBlock, i));
    view->_rewardsSocial = social;
    // The link button.
    auto* link = block->addComponent<NewsGoToUI>();
    // The caption starts empty; the label the button comes with is kept in _text so that it can be
    // filled for each entry.
    link->button = button("GoTo", block, "", {0.f, -300.f}, {320.f, 64.f});
    link->_text = link->button->gameObject().getComponentInChildren<engine::Text>();
    view->_newsGoTo = link;
    GameObject* none = UiFactory::object("NoNews", &root, kDetailSize);
    label("Text", none, 36, {800.f, 60.f}, {})->setText("No news");
    // Starts hidden, so a new detail does not show the message over its content.
    none->setActive(false);
    view->_noNews = none;
}

// Assembles the whole screen: the controller for closing, the scrolling-free list column on the
// left and the container for details on the right.
void newsPopup(GameObject& root) {
    MenuController* menu = screen(root);
    auto* controller = root.addComponent<NewsController>();
    controller->_menu = menu;
    GameObject* panel = &picture("Panel", &root, kPanel, kPanelSize, {})->gameObject();
    GameObject* list = &picture("List", panel, kListPanel, kListSize, {-560.f, -40.f})->gameObject();
    GameObject* content = UiFactory::object("Content", list, kListSize);
    auto* column = content->addComponent<engine::VerticalLayoutGroup>();
    column->spacing = 10.f;
    column->childAlignment = engine::TextAnchor::UpperCenter;
    GameObject* details = UiFactory::object("Details", panel, kDetailSize);
    UiFactory::place(*details, {230.f, -40.f}, kDetailSize);
    auto* items = root.addComponent<NewsItemsView>();
    // The list gets template names, not finished objects: rows and further details are
    // instantiated from these when entries are shown.
    items->_itemTemplate = kNewsItemTemplate;
    items->_newsViewTemplate = kNewsViewTemplate;
    items->_content = content;
    items->_newsViewContainer = details;
    // The detail placed at first: it shows the no-news block when there is nothing to show.
    if (GameObject* first = engine::Engine::current().instantiate(kNewsViewTemplate, details))
        items->_newsView = first->getComponent<NewsView>();
    controller->_newsItems = items;
    label("Header", panel, 44, {800.f, 60.f}, {0.f, kPanelSize.y / 2.f - 45.f})->setText("News");
    engine::Button* close = button("Close", panel, "X", {kPanelSize.x / 2.f - 50.f,
                                                         kPanelSize.y / 2.f - 50.f},
                                   {70.f, 70.f});
    // The listener keeps a Ref and not the raw pointer, so a press after the controller is gone
    // does nothing.
    engine::Ref<NewsController> ref(controller);
    close->onClick.addListener([ref] {
        if (auto* c = ref.get())
            c->onClickExit();
    });
}

// The Button goes on the root itself because the slot looks for it there after instantiating. The
// size equals the slot's 300 by 60 container.
void socialButton(GameObject& root, const char* network, Color colour) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta({300.f, 60.f});
    auto* b = root.addComponent<engine::Button>();
    auto* image = root.addComponent<engine::Image>();
    image->setColor(colour);
    // Names the image as the graphic the button acts on.
    b->targetGraphic = image;
    label("Text", &root, 26, {280.f, 50.f}, {})->setText(network);
}

struct Entry {
    const char* name;
    engine::TemplateBuilder build;
};

// The single source for both functions below, so a new row is registered and listed at once.
// newsPopup stands before newsView although it instantiates it; that works because builders run on
// instantiation, after the loop has finished.
const Entry kTemplates[] = {
    {kNewsPopupTemplate, newsPopup},
    {kNewsItemTemplate, newsItem},
    {kNewsViewTemplate, newsView},
    {"Social Button Facebook",
     [](GameObject& root) { socialButton(root, "Facebook", {0.23f, 0.35f, 0.6f, 1.f}); }},
    {"Social Button Twitch",
     [](GameObject& root) { socialButton(root, "Twitch", {0.4f, 0.25f, 0.65f, 1.f}); }},
    {"Social Button Discord",
     [](GameObject& root) { socialButton(root, "Discord", {0.35f, 0.4f, 0.85f, 1.f}); }},
};

}  // namespace

void registerNewsTemplates() {
    auto& engine = engine::Engine::current();
    for (const Entry& e : kTemplates)
        engine.registerTemplate(e.name, e.build);
}

// Returns the names in table order, as copies the caller may keep.
std::vector<std::string> newsTemplateNames() {
    std::vector<std::string> names;
    for (const Entry& e : kTemplates)
        names.emplace_back(e.name);
    return names;
}

}  // namespace qm
