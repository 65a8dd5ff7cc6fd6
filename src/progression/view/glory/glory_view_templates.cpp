/*
 * Builds, in code, the object trees of the season glory screens: track nodes, the scrolled track,
 * the chest, the selection and buy panels, the main view, its popups and its background. The table
 * near the end pairs template names with builder functions, and registration hands these pairs to
 * the engine; a builder receives an existing root object and fills it. Builders store the parts
 * they make in the fields of the controlling components and bind button clicks to them, leaving it
 * to those components to decide what is shown. Repeated pieces are passed on by template name, so
 * registration must come before anything creates objects by those names.
 */
#include "progression/view/glory/glory_view_templates.h"

#include "core/content/glory_path.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "shell/menu_controller.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/anim/animator.h"
#include "engine/ui/canvas_group.h"
#include "progression/view/glory/finish_season_controller.h"
#include "progression/view/glory/glory_amount_ui.h"
#include "progression/view/glory/glory_bonus_info_controller.h"
#include "progression/view/glory/glory_buy_panel.h"
#include "progression/view/glory/path_of_glory_controller.h"
#include "ui/anim_fade_ui.h"
#include "ui/timer_text.h"
#include "progression/view/glory/glory_bonus_reward_ui.h"
#include "progression/view/glory/glory_progress_bar_ui.h"
#include "progression/view/glory/glory_reward_selected_ui.h"
#include "progression/view/glory/glory_reward_ui.h"
#include "progression/glory_path_manager.h"
#include "progression/view/glory/reward_progress_ui.h"
#include "progression/view/glory/unlock_season_ui.h"
#include "progression/view/glory/rewards_progress_bar_ui.h"
#include "progression/view/reward_view_templates.h"
#include "progression/view/rewards_loader_ui.h"
#include "progression/view/view_template_parts.h"
#include "ui/helpers/fixed_scale.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

// Indexed by the numeric value of StateGloryReward, so the rows must follow the enum's values. A
// new enumerator needs a row here, or the loops over enumEntries read past the end of the array.
const Color kStateColours[] = {
    {0.35f, 0.35f, 0.4f, 1.f},   // Locked
    {0.55f, 0.4f, 0.15f, 1.f},   // PremiumLocked
    {0.2f, 0.7f, 0.3f, 1.f},     // ForClaim
    {0.25f, 0.3f, 0.55f, 1.f},   // Claimed
};
const Color kFill{0.95f, 0.75f, 0.25f, 1.f};
const Color kTrackBack{0.12f, 0.11f, 0.16f, 1.f};
const Color kTileA{0.14f, 0.13f, 0.2f, 1.f};
const Color kTileB{0.17f, 0.15f, 0.22f, 1.f};

// The parts every track node shares; `node` is the node component already on the root.
// `watched`: the node lies in a scrolled track and fills once it is in view.
void trackNodeParts(GameObject& root, RewardProgressUI& node, bool premium, bool watched = true) {
    root.ensureRectTransform();
    // Free nodes sit above the track's middle line and premium ones below it: y is 130 or -130.
    UiFactory::place(root, {0.f, premium ? -130.f : 130.f}, {kTrackNodeWidth, kTrackNodeHeight});
    // Its size in a laid-out list (the season end's).
    auto* element = root.addComponent<engine::LayoutElement>();
    element->preferredWidthValue = kTrackNodeWidth;
    element->preferredHeightValue = kTrackNodeHeight;
    GameObject* states = UiFactory::object("States", &root, {kTrackNodeWidth, kTrackNodeHeight});
    // One hidden picture per enumerator, stored in the order enumEntries yields them. The object's
    // name is "State" plus the enumerator's name, and the claim button below is found a parent
    // through it, so renaming ForClaim affects that lookup too.
    for (const auto& entry : enumEntries<StateGloryReward>()) {
        engine::Image* image = view_parts::picture("State" + std::string(entry.name), states,
                                                   kStateColours[entry.value],
                                                   {kTrackNodeWidth, kTrackNodeHeight}, {0.f, 0.f});
        image->gameObject().setActive(false);
        node._statesObjects.emplace_back(&image->gameObject());
    }
    GameObject* content = UiFactory::object("Content", &root, {kTrackNodeWidth, kTrackNodeHeight});
    node._content = content;
    // The rewards row is built at its own scale and shrunk to half to fit the node. It starts
    // hidden, and the node component gets it through _reward.
    RewardsLoaderUI* rewards = view_parts::rewardsRow(content, {0.f, 10.f}, true);
    rewards->gameObject().transform().setLocalScale({0.5f, 0.5f, 1.f});
    rewards->gameObject().setActive(false);
    node._reward = rewards;
    node._amountText = view_parts::label("Amount", &root, 28, {120.f, 40.f}, {0.f, -75.f});
    GameObject* glory = UiFactory::object("Glory", &root, {kTrackNodeWidth, 30.f});
    glory->setActive(false);
    node._gloryContainer = glory;
    // The claim button belongs to the claimable look: it shows with that state only.
    GameObject* claimable = states->find("StateForClaim");
    // If the lookup finds nothing, the button hangs on the root instead and no longer follows the
    // claimable state's visibility.
    engine::Button* claim = UiFactory::button("Claim", claimable ? claimable : &root, "Claim");
    // Pushed outwards, away from the middle line: a premium node at y -130 with its button at -125
    // puts the button 255 below the line, and a free node's button lies 255 above it.
    UiFactory::place(claim->gameObject(), {0.f, premium ? -125.f : 125.f}, {160.f, 44.f});
    node._claimButton = &claim->gameObject();
    // The click handlers hold a Ref rather than the raw pointer and test it on each click, so a
    // click that arrives when the node can't be reached does nothing. Since the node is taken as
    // RewardProgressUI, the same wiring serves the glory, unlock and chest components.
    engine::Ref<RewardProgressUI> ref(&node);
    claim->onClick.addListener([ref] {
        if (RewardProgressUI* n = ref.get())
            n->onClickClaim();
    });
    // The whole node is the tap target.
    auto* tap = root.addComponent<engine::Button>();
    tap->onClick.addListener([ref] {
        if (RewardProgressUI* n = ref.get())
            n->onClick();
    });
    // Alpha 0 keeps this image from tinting the state pictures while it still covers the tap
    // target's whole area.
    root.addComponent<engine::Image>()->setColor({0.f, 0.f, 0.f, 0.f});
    if (watched)
        node._activeRect = root.addComponent<ActiveInsideRect>();
    // Passed as a template name, not an object: the effect is built by forClaimFX when that
    // template is created.
    node._forClaimFXTemplate = kTrackForClaimFXTemplate;
    node._showVFXOpen = true;
}

// The plain free node. The component is added to the root first, because trackNodeParts fills the
// fields of a component that already exists.
void trackNode(GameObject& root) {
    trackNodeParts(root, *root.addComponent<RewardProgressUI>(), false);
}

void trackNodePremium(GameObject& root) {
    trackNodeParts(root, *root.addComponent<RewardProgressUI>(), true);
}

// The premium badge of a glory node.
void premiumBadge(GloryRewardUI& node, GameObject& root) {
    // Hidden at the start and handed over through _premium. Both the free and the premium glory
    // node get this badge, so its presence says nothing about which row a node is in.
    engine::Image* badge = view_parts::picture("Premium", &root, {0.95f, 0.8f, 0.2f, 1.f},
                                               {40.f, 40.f}, {80.f, 80.f});
    badge->gameObject().setActive(false);
    node._premium = &badge->gameObject();
}

// The free glory node. trackNodeParts must run before _amountsAdded is set, since it is what
// creates the row that _reward points to.
void gloryNode(GameObject& root) {
    auto* node = root.addComponent<GloryRewardUI>();
    trackNodeParts(root, *node, false);
    premiumBadge(*node, root);
    // Its claim credits the session before the reward flies.
    node->_reward->_amountsAdded = true;
}

// Differs from gloryNode in the premium argument, which moves the node below the middle line and
// its claim button to the lower side.
void gloryNodePremium(GameObject& root) {
    auto* node = root.addComponent<GloryRewardUI>();
    trackNodeParts(root, *node, true);
    premiumBadge(*node, root);
    // Its claim credits the session before the reward flies.
    node->_reward->_amountsAdded = true;
}

// A track node that stands for a locked season: the shared parts plus an icon and a small info
// popup with its own closing button.
void unlockSeasonNode(GameObject& root) {
    auto* node = root.addComponent<UnlockSeasonUI>();
    trackNodeParts(root, *node, false);
    // Has to follow trackNodeParts, which sets this flag to true for whatever node it is given.
    node->_showVFXOpen = false;
    node->_icon = &view_parts::picture("Icon", &root, {0.8f, 0.8f, 1.f, 1.f}, {90.f, 90.f},
                                       {0.f, 20.f})
                       ->gameObject();
    // Floats over the node: centred at y 190 and 140 high, it spans 120 to 260 above the node's
    // centre.
    engine::Image* info = view_parts::picture("LockedInfo", &root, view_parts::kPanel,
                                              {320.f, 140.f}, {0.f, 190.f});
    auto* popup = info->gameObject().addComponent<SelectedLockedSeasonUI>();
    popup->_textAmountGlory = view_parts::label("Glory", &info->gameObject(), 30, {280.f, 50.f},
                                                {0.f, 20.f});
    engine::Button* hide = UiFactory::button("Hide", &info->gameObject(), "OK");
    UiFactory::place(hide->gameObject(), {0.f, -40.f}, {120.f, 40.f});
    // The button hides the popup through the popup's own component, so the node need not be
    // involved in closing it.
    engine::Ref<SelectedLockedSeasonUI> ref(popup);
    hide->onClick.addListener([ref] {
        if (SelectedLockedSeasonUI* p = ref.get())
            p->onClickHide();
    });
    // Closed until the node opens it through _lockedInfoPopup, which is set whether or not the
    // popup is active.
    info->gameObject().setActive(false);
    node->_lockedInfoPopup = popup;
}

void forClaimFX(GameObject& root) {
    root.ensureRectTransform();
    // Larger than a node by 20 in both directions, so the glow shows as a 10 unit rim on every
    // side when centred on the node.
    UiFactory::place(root, {0.f, 0.f}, {kTrackNodeWidth + 20.f, kTrackNodeHeight + 20.f});
    root.addComponent<engine::Image>()->setColor({1.f, 0.9f, 0.4f, 0.35f});
}

// Makes a button, places it and binds its click to a member function of target that takes no
// arguments. The handler keeps a Ref to target and skips the call when that Ref yields null, so
// the button may outlast its target. The button is returned for callers that need to store its
// object.
template <class T, class F>
engine::Button* wiredButton(const char* name, GameObject* parent, const char* caption, Vector2 at,
                            Vector2 size, T* target, F call) {
    engine::Button* b = UiFactory::button(name, parent, caption);
    UiFactory::place(b->gameObject(), at, size);
    engine::Ref<T> ref(target);
    b->onClick.addListener([ref, call] {
        if (T* t = ref.get())
            (t->*call)();
    });
    return b;
}

// The announcement hides the whole track it lies on until it fades, so that its words never
// cross the rewards' own.
void newSeasonMessage(GameObject& root) {
    root.ensureRectTransform();
    // Matches the track and the SeasonMessage container in gloryPathView. Change the three sizes
    // together, or the announcement leaves part of the track uncovered.
    const Vector2 size{1500.f, kTrackHeight};
    UiFactory::place(root, {0.f, 0.f}, size);
    // Gives the fade component added below a single opacity for the whole announcement, so panel
    // and words fade as one.
    root.addComponent<engine::CanvasGroup>();
    view_parts::picture("Back", &root, view_parts::kPanel, size, {0.f, 0.f});
    auto* message = root.addComponent<GloryPathNewSeasonUI>();
    message->_name = view_parts::label("Name", &root, 64, {1100.f, 90.f}, {0.f, 50.f});
    message->_subTitle = view_parts::label("Subtitle", &root, 36, {1100.f, 60.f}, {0.f, -60.f});
    auto* fade = root.addComponent<AnimFadeOutUI>();
    fade->time = 0.9f;
    // The announcement removes itself after the 0.9 second fade, so no controller has to clean it
    // up.
    fade->_destroyOnFinish = true;
}

// Builds the panel that offers the pass under parent, and returns its component. The object is
// switched off while its fields are filled and on again at the end; a new part has to be assigned
// between these two steps.
GloryBuyPanel* buyPanel(GameObject* parent, Vector2 at) {
    const Vector2 size{520.f, 260.f};
    engine::Image* back = view_parts::picture("BuyPanel", parent, view_parts::kPanel, size, at);
    GameObject* root = &back->gameObject();
    // Wired before the panel wakes: it reads its parts when made.
    root->setActive(false);
    auto* panel = root->addComponent<GloryBuyPanel>();
    panel->_premiumFlag = view_parts::picture("Flag", root, Color::white(), {60.f, 90.f},
                                              {-210.f, 60.f});
    panel->_premiumIcon = &view_parts::picture("PremiumIcon", root, {0.95f, 0.8f, 0.2f, 1.f},
                                               {50.f, 50.f}, {210.f, 90.f})
                               ->gameObject();
    panel->_textTitle = view_parts::label("Title", root, 36, {380.f, 50.f}, {20.f, 90.f});
    panel->_textBody = view_parts::label("Body", root, 26, {460.f, 40.f}, {0.f, 35.f});
    panel->_prologueText = view_parts::label("PrologueText", root, 26, {460.f, 80.f}, {0.f, -10.f});
    engine::Text* timerText = view_parts::label("Timer", root, 26, {460.f, 40.f}, {0.f, -20.f});
    auto* timer = timerText->gameObject().addComponent<TimerText>();
    // The timer component writes into the label it sits on, so it needs this link before the panel
    // is switched on and may start using it.
    timer->text = timerText;
    panel->_timer = timer;
    panel->_buttonBuyUpgrade = &wiredButton("Buy", root, "Buy the pass", {0.f, -90.f},
                                            {260.f, 56.f}, panel, &GloryBuyPanel::onClickBuyUpdated)
                                    ->gameObject();
    root->setActive(true);
    return panel;
}

// The main glory screen. It assembles the pieces made by gloryTrack, gloryChest,
// glorySelectedPanel and buyPanel under one root and hands them to PathOfGloryController.
void gloryPathView(GameObject& root) {
    MenuController* menu = view_parts::screen(root);
    menu->showHeader = true;
    menu->showHeaderBackButton = true;
    // Off while the controller's fields are being filled, so it wakes at the last line with all of
    // them set. Anything it needs must be assigned before that line.
    root.setActive(false);
    auto* screen = root.addComponent<PathOfGloryController>();
    GameObject* background = UiFactory::object("Background", &root, {1920.f, 1080.f});
    UiFactory::stretch(*background);
    screen->_backgroundContainer = background;
    // Below the header bar (its lowest 90 units), above the track.
    screen->_title = view_parts::label("Title", &root, 56, {900.f, 80.f}, {0.f, 400.f});
    GloryProgressBarUI* bar = gloryTrack(&root, {1500.f, kTrackHeight});
    // The scroll rect's object is what gets placed, because it is the outer frame of the track.
    // Centred at x -150 and 1500 wide, it ends at x 600, which leaves the right side free for the
    // chest.
    UiFactory::place(bar->_scrollRect->gameObject(), {-150.f, 60.f}, {1500.f, kTrackHeight});
    screen->_gloryBar = bar;
    // A child of the screen and not of the scrolled content, so the chest stays in place while the
    // track moves.
    screen->_gloryBonusRewardUI = gloryChest(&root, {780.f, 60.f});
    GloryRewardSelectedUI* selected = glorySelectedPanel(&root, {-500.f, -340.f});
    // These go on while the panel is still inactive, as glorySelectedPanel returns it. The
    // half-second fade is therefore in place before the panel is first shown.
    selected->gameObject().addComponent<engine::CanvasGroup>();
    selected->gameObject().addComponent<AnimFadeInUI>()->time = 0.5f;
    bar->_rewardSelected = selected;
    GameObject* area = &selected->gameObject();
    // The panel is shared: the bar gets its component and the controller gets its object.
    screen->_selectedReward = area;
    buyPanel(&root, {500.f, -370.f});
    // Lies exactly over the track and is created after it, so an announcement put inside covers
    // the rewards. The controller gets the container and the template name separately.
    GameObject* message = UiFactory::object("SeasonMessage", &root, {1500.f, kTrackHeight});
    UiFactory::place(*message, {-150.f, 60.f}, {1500.f, kTrackHeight});
    screen->_seasonMessageContainer = message;
    screen->_newSeasonTemplate = kGloryNewSeasonTemplate;
    root.setActive(true);
}

// The dialog for a season's end. As in the main view, the root is off until the controller's
// fields are set.
void finishSeasonPopup(GameObject& root) {
    view_parts::screen(root);
    root.setActive(false);
    auto* dialog = root.addComponent<FinishSeasonController>();
    const Vector2 size{1500.f, 800.f};
    GameObject* panel = &view_parts::picture("Panel", &root, view_parts::kPanel, size, {})->gameObject();
    dialog->_textTitle = view_parts::label("Title", panel, 52, {1200.f, 70.f}, {0.f, 340.f});
    dialog->_textSeasonEnded = view_parts::label("SeasonEnded", panel, 30, {1300.f, 50.f}, {0.f, 270.f});
    dialog->_textBodyRewards = view_parts::label("Body", panel, 30, {1300.f, 50.f}, {0.f, 210.f});
    engine::ScrollRect* scroll = UiFactory::scrollView("Rewards", panel, {1400.f, 300.f});
    UiFactory::place(scroll->gameObject(), {0.f, 20.f}, {1400.f, 300.f});
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->gameObject().getComponent<engine::Image>()->setColor(kTrackBack);
    scroll->viewport->getComponent<engine::Image>()->setColor(kTrackBack);
    auto* list = scroll->gameObject().addComponent<RewardsGloryPathUI>();
    GameObject* content = scroll->content.get();
    // Anchors and pivot in the centre make the content grow evenly both ways, so a short row of
    // rewards stays in the middle. The reward track pins its content to the left instead.
    engine::RectTransform& cr = content->ensureRectTransform();
    cr.setAnchorMin({0.5f, 0.5f});
    cr.setAnchorMax({0.5f, 0.5f});
    cr.setPivot({0.5f, 0.5f});
    cr.setSizeDelta({1400.f, 300.f});
    auto* row = content->addComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 20.f;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    // Widens the content to what the row needs. The row takes its widths from the LayoutElement
    // that trackNodeParts puts on each node, so without that element the nodes would have no
    // preferred size of their own here.
    auto* fit = content->addComponent<engine::ContentSizeFitter>();
    fit->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    list->_content = content;
    list->_scrollRect = scroll;
    list->_template = kGloryNodeTemplate;
    dialog->_rewards = list;
    // The prologue and no-rewards pictures are both centred at the same point as the reward list.
    // The dialog holds all three, and has to choose between them so that they don't cover one
    // another.
    dialog->_prologue = &view_parts::picture("Prologue", panel, {0.3f, 0.3f, 0.45f, 1.f},
                                             {700.f, 220.f}, {0.f, 20.f})
                             ->gameObject();
    dialog->_noRewards = &view_parts::picture("NoRewards", panel, {0.3f, 0.3f, 0.35f, 1.f},
                                              {700.f, 220.f}, {0.f, 20.f})
                              ->gameObject();
    wiredButton("Claim", panel, "Claim", {-200.f, -320.f}, {300.f, 70.f}, dialog,
                &FinishSeasonController::onClickClaim);
    wiredButton("Continue", panel, "Continue", {200.f, -320.f}, {300.f, 70.f}, dialog,
                &FinishSeasonController::onClickContinue);
    root.setActive(true);
}

// A title, a text and one closing button; no controller of its own.
void seasonsUnlockedPopup(GameObject& root) {
    // The screen's own MenuController serves as the button's target, so closing goes through its
    // normal back action.
    MenuController* menu = view_parts::screen(root);
    GameObject* panel =
        &view_parts::picture("Panel", &root, view_parts::kPanel, {900.f, 500.f}, {})->gameObject();
    view_parts::label("Title", panel, 48, {800.f, 70.f}, {0.f, 170.f});
    view_parts::label("Text", panel, 30, {800.f, 200.f}, {0.f, 20.f});
    wiredButton("Close", panel, "OK", {0.f, -180.f}, {260.f, 70.f}, menu,
                &MenuController::onClickBack);
}

// Like the popup above, but the closing button goes to a controller of its own, so that closing
// can do more than step back.
void gloryBonusInfoPopup(GameObject& root) {
    view_parts::screen(root);
    auto* dialog = root.addComponent<GloryBonusInfoController>();
    GameObject* panel =
        &view_parts::picture("Panel", &root, view_parts::kPanel, {900.f, 500.f}, {})->gameObject();
    view_parts::label("Title", panel, 48, {800.f, 70.f}, {0.f, 170.f});
    view_parts::label("Text", panel, 30, {800.f, 200.f}, {0.f, 20.f});
    wiredButton("Ok", panel, "OK", {0.f, -180.f}, {260.f, 70.f}, dialog,
                &GloryBonusInfoController::onClickOk);
}

void gloryPathBackground(GameObject& root) {
    root.ensureRectTransform();
    UiFactory::stretch(root);
    // Starts as a plain white image over the whole area, and stays so when there is no current
    // path, when its background name is empty or when no sprite hook is installed.
    engine::Image* art = UiFactory::image("Art", &root, Color{1.f, 1.f, 1.f, 1.f});
    UiFactory::stretch(art->gameObject());
    const auto path = GloryPathManager::getCurrentGloryPath();
    if (!path || path->background.empty())
        return;
    // The hook is an optional callable, so it is tested before use. The sprite name is the path's
    // background name followed by a fixed suffix.
    if (auto& set = UiHooks::current().setSprite)
        set(path->background + kGloryPathBackgroundArtSuffix, art, {}, true);
}

// A template name with the function that fills its root. Plain function pointers are enough
// because the builders keep no state.
struct Entry {
    const char* name;
    void (*build)(GameObject&);
};

// The single list behind both registration and gloryViewTemplateNames: a builder added here is
// registered and reported without further changes.
const Entry kTemplates[] = {
    {kTrackNodeTemplate, trackNode},
    {kTrackNodePremiumTemplate, trackNodePremium},
    {kTrackForClaimFXTemplate, forClaimFX},
    {kGloryNodeTemplate, gloryNode},
    {kGloryNodePremiumTemplate, gloryNodePremium},
    {kUnlockSeasonNodeTemplate, unlockSeasonNode},
    {kGloryNewSeasonTemplate, newSeasonMessage},
    {kGloryPathView, gloryPathView},
    {kFinishSeasonPopup, finishSeasonPopup},
    {kSeasonsUnlockedPopup, seasonsUnlockedPopup},
    {kGloryBonusInfoPopup, gloryBonusInfoPopup},
    {kGloryPathBackground, gloryPathBackground},
};

// Length given to each chest animation state, in seconds.
constexpr double kChestClipSeconds = 0.5;

}  // namespace

// Registers with the engine that is current at the time of the call, so one must already be
// running.
void registerGloryViewTemplates() {
    auto& engine = engine::Engine::current();
    for (const Entry& e : kTemplates)
        engine.registerTemplate(e.name, e.build);
}

// Returns the names in table order as fresh copies, without needing an engine.
std::vector<std::string> gloryViewTemplateNames() {
    std::vector<std::string> names;
    for (const Entry& e : kTemplates)
        names.emplace_back(e.name);
    return names;
}

// Turns a general reward track into the glory one: it swaps in the glory node templates, adds the
// moving background and puts a level label on the marker. It relies on rewardTrack having set
// _scrollRect and _labelAmount already.
GloryProgressBarUI* gloryTrack(GameObject* parent, Vector2 size) {
    auto* bar = rewardTrack<GloryProgressBarUI>(parent, size);
    bar->_templateReward = kGloryNodeTemplate;
    bar->_templateRewardPremium = kGloryNodePremiumTemplate;
    bar->_templateUnlockSeason = kUnlockSeasonNodeTemplate;
    bar->_paddingLeft = 0.5f;
    // The endless background: two tiles under the track's content, bounded by the viewport's
    // edges.
    engine::ScrollRect* scroll = bar->_scrollRect.get();
    GameObject* viewport = scroll->viewport.get();
    // The component sits on the viewport, which stays still, while the tiles it manages are
    // children of the content and move with it.
    auto* tiles = viewport->addComponent<ScrollGloryBarVFX>();
    const Vector2 tileSize{size.x, size.y};
    for (int i = 0; i < 2; ++i) {
        engine::Image* tile = UiFactory::image("Tile " + std::to_string(i), scroll->content.get(),
                                               i == 0 ? kTileA : kTileB, tileSize);
        engine::RectTransform& tr = tile->rectTransform();
        tr.setAnchorMin({0.f, 0.5f});
        tr.setAnchorMax({0.f, 0.5f});
        // Sets the tiles side by side from the content's left edge. For a 1500 wide track their
        // centres are at 750 and 2250, so they cover 0 to 1500 and 1500 to 3000.
        tr.setAnchoredPosition({tileSize.x * (static_cast<float>(i) + 0.5f), 0.f});
        // Moves each tile in front of the existing children in sibling order, so the tiles are
        // drawn beneath the fill, the rewards and the marker.
        tile->gameObject().setAsFirstSibling();
        tiles->_backgrounds[i] = &tile->gameObject();
    }
    for (auto [name, x] : {std::pair{"Min", 0.f}, std::pair{"Max", 1.f}}) {
        // Tiny markers pinned to the viewport's left (x 0) and right (x 1) edges. Being anchored,
        // they follow the edges when the viewport changes size.
        GameObject* edge = UiFactory::object(name, viewport, {1.f, 1.f});
        engine::RectTransform& er = edge->ensureRectTransform();
        er.setAnchorMin({x, 0.5f});
        er.setAnchorMax({x, 0.5f});
        er.setAnchoredPosition({});
        (x == 0.f ? tiles->_min : tiles->_max) = edge;
    }
    GameObject* marker = bar->_labelAmount.get();
    auto* amount = marker->addComponent<GloryAmountUI>();
    amount->_amountText = view_parts::label("Level", marker, 30, {60.f, 40.f}, {0.f, 0.f});
    // Dark text, because the marker it lies on is white.
    amount->_amountText->setColor({0.1f, 0.1f, 0.1f, 1.f});
    bar->_gloryAmount = amount;
    return bar;
}

// Builds the bonus chest as a track node with one more state and an animator. It is unwatched,
// since it stands outside any scrolled track.
GloryBonusRewardUI* gloryChest(GameObject* parent, Vector2 at) {
    GameObject* root = UiFactory::object("Chest", parent, {kTrackNodeWidth, kTrackNodeHeight});
    auto* chest = root->addComponent<GloryBonusRewardUI>();
    trackNodeParts(*root, *chest, false, false);
    // Replaces the position above the middle line that trackNodeParts has just given the root.
    UiFactory::place(*root, at, {kTrackNodeWidth, kTrackNodeHeight});
    engine::Image* toActivate = view_parts::picture(
        std::string("State") + GloryBonusRewardUI::kToActivate,
        root->find("States"), {0.3f, 0.25f, 0.2f, 1.f}, {kTrackNodeWidth, kTrackNodeHeight},
        {0.f, 0.f});
    toActivate->gameObject().setActive(false);
    // Appended after the enum's states, which therefore keep their places at the front of the
    // list. This state has no enumerator, so its name and colour are given here.
    chest->_statesObjects.emplace_back(&toActivate->gameObject());
    auto controller = std::make_shared<engine::anim::AnimatorController>();
    controller->name = "GloryChest";
    engine::anim::AnimatorLayerData layer;
    // The states carry a name and a length but no motion, so the chest component can play them by
    // name and rely on their timing. A new state name in GloryBonusRewardUI has to be added to
    // this list as well.
    for (const char* state :
         {GloryBonusRewardUI::kChestClose, GloryBonusRewardUI::kChestOpen,
          GloryBonusRewardUI::kChestOpening, GloryBonusRewardUI::kChestClosing,
          GloryBonusRewardUI::kChestAllClaim})
        layer.states.push_back({.name = state, .length = kChestClipSeconds});
    controller->layers.push_back(std::move(layer));
    auto* animator = root->addComponent<engine::anim::Animator>();
    animator->setController(controller);
    chest->_chest = animator;
    return chest;
}

// Builds the details panel for the selected reward. It is returned inactive, so the caller can add
// components before it is first shown.
GloryRewardSelectedUI* glorySelectedPanel(GameObject* parent, Vector2 at) {
    const Vector2 size{460.f, 360.f};
    engine::Image* back = view_parts::picture("Selected", parent, view_parts::kPanel, size, at);
    GameObject* root = &back->gameObject();
    auto* panel = root->addComponent<GloryRewardSelectedUI>();
    GameObject* states = UiFactory::object("States", root, size);
    for (const auto& entry : enumEntries<StateGloryReward>()) {
        // Here a state is a 16 unit strip along the top edge, not a full picture. With a height of
        // 360 its centre is at 180 - 8 = 172, so it spans 164 to 180.
        engine::Image* image = view_parts::picture("State" + std::string(entry.name), states,
                                                   kStateColours[entry.value], {size.x, 16.f},
                                                   {0.f, size.y / 2.f - 8.f});
        image->gameObject().setActive(false);
        panel->_statesObjects.emplace_back(&image->gameObject());
    }
    panel->_reward = view_parts::rewardsRow(root, {0.f, 40.f}, true);
    panel->_reward->gameObject().transform().setLocalScale({0.45f, 0.45f, 1.f});
    panel->_lockAmount = view_parts::label("LockAmount", root, 30, {300.f, 44.f}, {0.f, -80.f});
    engine::Button* info = UiFactory::button("Info", root, "i");
    UiFactory::place(info->gameObject(), {190.f, 140.f}, {50.f, 50.f});
    panel->_infoButton = &info->gameObject();
    engine::Button* claim = UiFactory::button("Claim", root, "Claim");
    UiFactory::place(claim->gameObject(), {0.f, -140.f}, {200.f, 56.f});
    panel->_buttonClaim = &claim->gameObject();
    engine::Ref<GloryRewardSelectedUI> ref(panel);
    info->onClick.addListener([ref] {
        if (GloryRewardSelectedUI* p = ref.get())
            p->onClickInfo();
    });
    claim->onClick.addListener([ref] {
        if (GloryRewardSelectedUI* p = ref.get())
            p->onClickClaim();
    });
    root->setActive(false);
    return panel;
}

// Builds the shared frame of a horizontal reward track. The concrete bar type is left to addBar,
// which must add its component to the object it is given and return it. That object is the
// scrolled content, so to move the whole track, place the object of bar->_scrollRect.
RewardsProgressBarUI* wireRewardTrack(GameObject* parent, Vector2 size,
                                      RewardsProgressBarUI* (*addBar)(GameObject&)) {
    engine::ScrollRect* scroll = UiFactory::scrollView("Track", parent, size);
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->gameObject().getComponent<engine::Image>()->setColor(kTrackBack);
    if (engine::GameObject* viewport = scroll->viewport.get())
        viewport->getComponent<engine::Image>()->setColor(kTrackBack);
    GameObject* content = scroll->content.get();
    engine::RectTransform& cr = content->ensureRectTransform();
    // Full viewport height, pinned to the left edge with the pivot there too, so extra width
    // extends the track to the right and its start stays put.
    cr.setAnchorMin({0.f, 0.f});
    cr.setAnchorMax({0.f, 1.f});
    cr.setPivot({0.f, 0.5f});
    cr.setSizeDelta({size.x, 0.f});
    auto* fitter = content->addComponent<engine::ContentSizeFitter>();
    fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    GameObject* barObject = content;
    RewardsProgressBarUI* bar = addBar(*barObject);
    bar->_scrollRect = scroll;
    engine::Image* fill = UiFactory::image("Fill", barObject, kFill, {0.f, 24.f});
    engine::RectTransform& fr = fill->rectTransform();
    // Stretched over the content's full width at a fixed height of 24, so it keeps its length in
    // step with the track. The visible share is then set by the horizontal fill, not by resizing.
    fr.setAnchorMin({0.f, 0.5f});
    fr.setAnchorMax({1.f, 0.5f});
    fr.setSizeDelta({0.f, 24.f});
    fill->setType(engine::Image::Type::Filled);
    fill->setFillMethod(engine::Image::FillMethod::Horizontal);
    // Despite its name, this field holds the fill image; the track's back colour is on the scroll
    // rect and the viewport.
    bar->_background = fill;
    GameObject* rewards = UiFactory::object("Rewards", barObject);
    engine::RectTransform& rr = rewards->ensureRectTransform();
    // Covers the content exactly with its pivot at the left, so x positions inside it count from
    // the start of the track.
    rr.setAnchorMin({0.f, 0.f});
    rr.setAnchorMax({1.f, 1.f});
    rr.setPivot({0.f, 0.5f});
    rr.setSizeDelta({0.f, 0.f});
    rr.setAnchoredPosition({0.f, 0.f});
    bar->_rewardsContainer = rewards;
    // Lives among the rewards, so it shares their coordinates. gloryTrack later puts the level
    // label on it through _labelAmount.
    engine::Image* marker = view_parts::picture("Marker", rewards, {1.f, 1.f, 1.f, 1.f},
                                                {60.f, 60.f}, {0.f, 0.f});
    bar->_labelAmount = &marker->gameObject();
    // Defaults for a plain track; a caller may overwrite them on the returned bar before any nodes
    // are made.
    bar->_templateReward = kTrackNodeTemplate;
    bar->_templateRewardPremium = kTrackNodePremiumTemplate;
    return bar;
}

}  // namespace qm
