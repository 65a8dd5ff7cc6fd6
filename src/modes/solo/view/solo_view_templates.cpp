/*
 * Builds the object trees of the two solo screens in code and offers them as named templates. Each
 * builder fills a root object with pictures, texts and buttons, adds the components that drive
 * them, and writes pointers to those parts straight into the components' fields. The order of
 * building therefore matters: a part must exist before the component that refers to it is wired.
 * In the arena screen the rewards component comes first, the user panel is linked to it, then the
 * wide and the normal ladder are built by the same tile code, and the overlay parts come last.
 */
#include "modes/solo/view/solo_view_templates.h"

#include <array>
#include <string>

#include "progression/view/ranks/rank_view_templates.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/purchase_popup_templates.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "market/champions/champion_book_ui.h"
#include "market/champions/champion_icon_ui.h"
#include "market/champions/champion_realms_ui.h"
#include "modes/mode_view_parts.h"
#include "modes/solo/view/solo_activate.h"
#include "modes/solo/view/solo_controller.h"
#include "modes/solo/view/solo_opponent_anim_ui.h"
#include "modes/solo/view/solo_opponent_ui.h"
#include "modes/solo/view/solo_rewards_ui.h"
#include "modes/solo/view/solo_user_ui.h"
#include "progression/view/view_template_parts.h"
#include "shell/black_layer_popups.h"
#include "shell/menu_controller.h"
#include "shell/popup_templates.h"
#include "shell/ratio_selectors.h"
#include "ui/show_asc_img.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;
using popup_parts::button;
using mode_parts::onClick;
using view_parts::picture;

const Color kBack{0.13f, 0.12f, 0.17f, 1.f};
const Color kPanel{0.2f, 0.19f, 0.26f, 0.95f};
const Color kTile{0.3f, 0.28f, 0.36f, 1.f};
const Color kGold{0.95f, 0.8f, 0.3f, 1.f};
const Color kBone{0.85f, 0.85f, 0.8f, 1.f};
const Color kShade{0.f, 0.f, 0.f, 0.55f};
const Color kPrimary{0.25f, 0.5f, 0.3f, 1.f};
// At 35% opacity an effect laid over a tile lets the tile show through.
const Color kGlow{1.f, 0.9f, 0.5f, 0.35f};

constexpr Vector2 kTileSize{170.f, 230.f};
constexpr Vector2 kBossSize{230.f, 300.f};
constexpr Vector2 kUserPanel{420.f, 900.f};
constexpr Vector2 kSkullSize{70.f, 70.f};
constexpr Vector2 kAscensionSlot{270.f, 80.f};
constexpr float kCrownFlySeconds = 0.4f;
constexpr float kGatherSeconds = 1.2f;  // above the explosion's 0.7 s lead

// Returns the text component, so that a caller can chain setText or store the pointer in a
// component's field.
engine::Text* text(const std::string& name, GameObject* parent, int size, Vector2 box, Vector2 at) {
    return view_parts::label(name, parent, size, box, at);
}

// Gives back the object instead of the image, since the fields it fills are for parts that get
// switched on and off. Each call here passes false, so these parts start hidden.
GameObject* shownPicture(const std::string& name, GameObject* parent, Color colour, Vector2 size,
                         Vector2 at, bool shown) {
    GameObject* object = &picture(name, parent, colour, size, at)->gameObject();
    object->setActive(shown);
    return object;
}

// One-shot animator states that end without an event (the screen times its own waits).
engine::anim::Animator* animator(GameObject& object, const std::string& name,
                                 std::initializer_list<std::pair<const char*, double>> states) {
    std::vector<engine::anim::AnimatorStateData> data;
    for (const auto& [state, seconds] : states)
        data.push_back(oneShotState(state, seconds, "", Fade::None));
    return object.addComponent<engine::anim::Animator>(restAndStates(name, std::move(data)));
}

// ---- the activation screen

// The header with its counters and back button over a full arena screen.
void withHeader(MenuController& controller) {
    controller.showHeader = true;
    controller.showHeaderBackButton = true;
}

// The entry screen: a 900 by 600 panel whose parts are placed relative to its centre, y pointing
// up. The title at 220 is near the top edge, the countdown at -235 near the bottom.
void activateView(GameObject& root) {
    withHeader(*popup_parts::screenRoot(root, false));
    root.addComponent<SoloActivateController>();
    picture("Background", &root, kBack, {1920.f, 1080.f}, {});
    GameObject* body = popup_parts::panel(root, {900.f, 600.f}, kPanel);
    text("Title", body, 48, {800.f, 70.f}, {0.f, 220.f})->setText("Solo Arena");
    text("Rules", body, 24, {760.f, 90.f}, {0.f, 120.f})
        ->setText("Seven opponents, one champion, three defeats.");
    picture("Picture", body, Color::white(), {260.f, 140.f}, {0.f, 0.f});
    // The sprite hook is optional. Without it the picture stays a plain white box and the rest of
    // the screen is built as usual.
    if (auto& set = UiHooks::current().setSprite)
        if (GameObject* art = body->find("Picture"))
            set("solo", art->getComponent<engine::Image>(), {}, true);

    GameObject* slot = UiFactory::object("Start", body, {360.f, 90.f});
    UiFactory::place(*slot, {0.f, -150.f}, {360.f, 90.f});
    // The buy button goes on before the free and price containers are made, because the loop below
    // looks for its parts among the slot's children.
    auto* entry = makeBuyButton<SoloActivateButton>(*slot);
    entry->enableSuccessPurchaseDialog(false);
    // The free and the price look have the size of the slot and lie at the same place, so they are
    // meant as alternatives: the button gets one container for each.
    GameObject* free = UiFactory::object("Free", slot, {360.f, 90.f});
    text("Text", free, 30, {340.f, 80.f}, {})->setText("Free entry");
    entry->_freeContainer = free;
    GameObject* price = UiFactory::object("Price", slot, {360.f, 90.f});
    entry->_buyContainer = price;
    // The base button's price parts go into the price part, so that the free look hides them.
    for (const char* part : {"Icon", "PriceWithIcon", "Price"})
        if (GameObject* child = slot->find(part))
            child->setParent(price, false);

    // One object serves two components: the button holds it as a whole object, while the timer
    // component on it holds its text.
    engine::Text* timer = text("Countdown", body, 24, {600.f, 40.f}, {0.f, -235.f});
    entry->_freeTicketText = &timer->gameObject();
    auto* countdown = timer->gameObject().addComponent<SoloActivateTimerUI>();
    countdown->_timeText = timer;
}

// ---- the solo arena screen

SoloSkullCheckUI* skull(GameObject* parent, int index, Vector2 at) {
    // Names count from 1 while the index counts from 0: index 0 becomes "Skull 1".
    engine::Image* back =
        picture("Skull " + std::to_string(index + 1), parent, kTile, kSkullSize, at);
    GameObject* root = &back->gameObject();
    auto* check = root->addComponent<SoloSkullCheckUI>();
    // The mark and its glow are separate hidden children, so a new skull shows just its empty back
    // tile.
    check->_checkImage = shownPicture("Check", root, kBone, {50.f, 50.f}, {}, false);
    check->_checkFX = shownPicture("CheckFX", root, kGlow, {90.f, 90.f}, {}, false);
    return check;
}

// Builds the left panel and links it with the rewards component, which must already exist. The
// returned component has its champion card, crown counter and skulls set, so the caller can read
// the skulls from it at once.
SoloUserUI* userSide(GameObject* parent, SoloRewardsUI* rewards) {
    engine::Image* back = picture("User", parent, kPanel, kUserPanel, {-700.f, -20.f});
    GameObject* root = &back->gameObject();
    auto* user = root->addComponent<SoloUserUI>();

    // The card is 420 high, from -210 to 210 around its centre. The portrait takes -65 to 195, the
    // name -115 to -75 and the experience slot -200 to -120, so the three don't overlap. Changing
    // one height means moving the others.
    engine::Image* card = picture("Champion", root, kTile, {320.f, 420.f}, {0.f, 160.f});
    auto* book = card->gameObject().addComponent<ChampionOnBookUI>();
    engine::Image* portrait =
        picture("Portrait", &card->gameObject(), Color::white(), {280.f, 260.f}, {0.f, 65.f});
    auto* icon = portrait->gameObject().addComponent<ChampionIconUI>();
    icon->_image = portrait;
    book->_championIcon = icon;
    book->_nameText = text("Name", &card->gameObject(), 26, {300.f, 40.f}, {0.f, -95.f});
    // The card's experience bar goes here, below the art and the name.
    GameObject* bar = UiFactory::object("AscensionSlot", &card->gameObject(), kAscensionSlot);
    UiFactory::place(*bar, {0.f, -160.f}, kAscensionSlot);
    user->_champion = book;

    engine::Image* crowns = picture("Crowns", root, kTile, {200.f, 120.f}, {0.f, -150.f});
    GameObject* crownRoot = &crowns->gameObject();
    auto* counter = crownRoot->addComponent<SoloCounterWinsUI>();
    picture("Crown", crownRoot, kGold, {60.f, 44.f}, {-50.f, 0.f});
    counter->_text = text("Count", crownRoot, 48, {100.f, 80.f}, {40.f, 0.f});
    counter->_fxClick = shownPicture("ClickFX", crownRoot, kGlow, {220.f, 140.f}, {}, false);
    counter->_fxLoop = shownPicture("LoopFX", crownRoot, kGlow, {260.f, 170.f}, {}, false);
    // Counter and rewards point at each other: the counter gets the rewards here, and the rewards
    // get the counter two lines further on. Both links are needed before the screen is used.
    counter->_rewardUI = rewards;
    user->_counterWins = counter;
    rewards->crownsCounter = counter;

    GameObject* row = UiFactory::object("Skulls", root, {300.f, 80.f});
    UiFactory::place(*row, {0.f, -300.f}, {300.f, 80.f});
    auto* skulls = row->addComponent<SolorSkullsUI>();
    // Three skulls land at x -90, 0 and 90, which leaves 20 between tiles 70 wide. The "- 1"
    // centres a row of exactly three, so another kSoloSkulls needs another offset. The list runs
    // from left to right.
    for (int i = 0; i < kSoloSkulls; ++i)
        skulls->_checks.emplace_back(
            skull(row, i, {(static_cast<float>(i) - 1.f) * 90.f, 0.f}));
    user->_skulls = skulls;
    return user;
}

// Builds one ladder tile for either kind: Tile is the component for state and taps, Anim the one
// for effects. Everything is derived from the given size, so the larger boss tile needs no layout
// of its own. Parts that just the boss has are added by the ladder afterwards.
template <class Tile, class Anim>
Tile* tile(GameObject* parent, int index, Vector2 at, Vector2 size, bool boss) {
    const std::string name = boss ? std::string("Boss") : "Opponent " + std::to_string(index + 1);
    engine::Image* back = picture(name, parent, kTile, size, at);
    GameObject* root = &back->gameObject();
    root->addComponent<engine::CanvasGroup>();
    animator(*root, "SoloOpponent", {{SoloOpponenetAnimUI::FADE_OUT_STATE, 0.4}});
    auto* t = root->addComponent<Tile>();
    t->_championUI = root->addComponent<SoloOpponentChampionUI>();
    // For a 170 by 230 tile the art is 150 by 160 and sits 15 above the centre, from -65 to 95.
    // That leaves a strip 50 high at the bottom for the realm icons and the ascension icon, whose
    // centres are at -93 and -91.
    t->_championUI->_championImage =
        picture("Art", root, Color::white(), {size.x - 20.f, size.y - 70.f}, {0.f, 15.f});
    t->_realmsUI = mode_parts::realmIcons(root, {-20.f, -size.y / 2.f + 22.f}, 32.f);
    t->_ascension =
        mode_parts::ascensionIcon(root, {size.x / 2.f - 28.f, -size.y / 2.f + 24.f}, 48.f,
                                  ascensionLevelSprites());

    // The tile keeps just the parent of the four marks, so a single mark can be reached only as
    // its child. All start hidden, and NOT_PLAYED is fully transparent, so switching it on changes
    // nothing on screen.
    GameObject* marks = UiFactory::object("States", root, size);
    shownPicture("NOT_PLAYED", marks, {0.f, 0.f, 0.f, 0.f}, size, {}, false);
    shownPicture("WON", marks, {0.3f, 0.65f, 0.35f, 0.45f}, size, {}, false);
    shownPicture("LOST", marks, {0.75f, 0.2f, 0.2f, 0.45f}, size, {}, false);
    shownPicture("LOCKED", marks, {0.05f, 0.05f, 0.08f, 0.75f}, size, {}, false);
    t->_statesMark = marks;

    // The button is invisible and as large as the tile, and it comes after the art and the marks,
    // so a tap anywhere on the tile reaches it.
    engine::Button* tap = button("Button", root, "", {1.f, 1.f, 1.f, 0.f}, {}, size);
    // The cast gives the handler the same base type for both kinds of tile, to match the member
    // pointer. Tile must therefore be SoloOpponentUI or derive from it.
    onClick(tap, static_cast<SoloOpponentUI*>(t), &SoloOpponentUI::onClick);
    t->_button = &tap->gameObject();

    auto* anim = root->addComponent<Anim>();
    // The crown and the skull each come twice at the same spot, 24 below the top edge (y 91 on a
    // normal tile, 126 on the boss). One copy can travel while the other keeps its place on the
    // tile.
    anim->_crown = shownPicture("Crown", root, kGold, {44.f, 32.f}, {0.f, size.y / 2.f - 24.f}, false);
    anim->_crownToMove =
        shownPicture("CrownToMove", root, kGold, {44.f, 32.f}, {0.f, size.y / 2.f - 24.f}, false);
    // The trail is a child of the moving crown, not of the tile, so it travels along without being
    // moved itself. The skull's trail works the same way.
    anim->_crownTrail = shownPicture("CrownTrail", anim->_crownToMove.get(), kGlow, {60.f, 20.f},
                                     {0.f, -20.f}, false);
    anim->_skull = shownPicture("Skull", root, kBone, {40.f, 40.f}, {0.f, size.y / 2.f - 24.f}, false);
    anim->_skullToMove =
        shownPicture("SkullToMove", root, kBone, {40.f, 40.f}, {0.f, size.y / 2.f - 24.f}, false);
    anim->_skullTrail = shownPicture("SkullTrail", anim->_skullToMove.get(), kGlow, {50.f, 20.f},
                                     {0.f, -20.f}, false);
    anim->_fxDefeated = shownPicture("DefeatedFX", root, kGlow, size, {}, false);
    // The win animator gets an object of its own because the tile's root already carries the
    // fade-out animator. Both win states are registered on each tile, whichever kind it is.
    GameObject* win = UiFactory::object("Win", root, size);
    anim->_animationWin = animator(*win, "SoloWin",
                                   {{SoloOpponenetAnimUI::WIN_STATE, 1.0},
                                    {SoloBossAnimUI::WIN_BOSS_STATE, 1.5}});
    // Positions count from 0: 0 to 5 for the opponents and 6 for the boss.
    t->_pos = index;
    return t;
}

// Builds one complete ladder with its own seven tiles. The two layouts share no objects, so a
// change of state has to be applied to the ladder in use.
SoloOpponentsUI* ladder(GameObject* parent, const std::string& name, bool wide) {
    constexpr Vector2 area{1300.f, 900.f};
    GameObject* root = UiFactory::object(name, parent, area);
    UiFactory::place(*root, {230.f, -20.f}, area);
    auto* mode = root->addComponent<SoloScreenMode>();
    auto* ladderUi = root->addComponent<SoloOpponentsUI>();
    mode->opponenets = ladderUi;
    // Wide: a rising line of six with the boss above its end; normal: two rows of three and
    // the boss between them on the right.
    for (int i = 0; i + 1 < kSoloLadderTiles; ++i) {
        const float fi = static_cast<float>(i);
        // Wide: i = 0 gives (-540, -260) and i = 5 gives (360, 90), with 10 between tiles
        // sideways. Normal: i = 4 is column 1 of the second row, so (-290, -170).
        const Vector2 at = wide ? Vector2{-540.f + fi * 180.f, -260.f + fi * 70.f}
                                : Vector2{-500.f + static_cast<float>(i % 3) * 210.f,
                                          i < 3 ? 170.f : -170.f};
        ladderUi->_soloOpponentsUI.emplace_back(
            tile<SoloOpponentUI, SoloOpponenetAnimUI>(root, i, at, kTileSize, false));
    }
    const Vector2 bossAt = wide ? Vector2{590.f, 250.f} : Vector2{380.f, 0.f};
    auto* boss = tile<SoloBossUI, SoloBossAnimUI>(root, kSoloLadderTiles - 1, bossAt, kBossSize, true);
    // The tile builder returns just the tile component, so the effects component it added is
    // fetched from the same object.
    auto* bossAnim = boss->getComponent<SoloBossAnimUI>();
    // The chains are made after the tile's own parts and, unlike the effects, are not hidden here.
    // Their animator is separate from the tile's fade and win animators.
    GameObject* chains = UiFactory::object("Chains", &boss->gameObject(), kBossSize);
    picture("Chain", chains, {0.55f, 0.55f, 0.6f, 1.f}, {kBossSize.x, 18.f}, {});
    bossAnim->_unlockAnim = animator(*chains, "BossChains",
                                     {{SoloBossAnimUI::CHAINS_LOCKED, 0.1},
                                      {SoloBossAnimUI::CHAINS_UNLOCKED, 0.1},
                                      {SoloBossAnimUI::CHAINS_BREAKING, 1.0}});
    bossAnim->_fxWin = shownPicture("WinFX", &boss->gameObject(), kGlow,
                                    {kBossSize.x + 40.f, kBossSize.y + 40.f}, {}, false);
    // Added after the loop, so that a tile's place in the list equals its position: the boss is
    // entry 6.
    ladderUi->_soloOpponentsUI.emplace_back(boss);
    return ladderUi;
}

// Builds the arena screen and joins its three parts, user panel, ladders and rewards, through the
// controller.
void soloView(GameObject& root) {
    withHeader(*popup_parts::screenRoot(root, false));
    auto* controller = root.addComponent<SoloController>();
    picture("Background", &root, kBack, {1920.f, 1080.f}, {});
    text("Title", &root, 44, {800.f, 60.f}, {230.f, 425.f})->setText("Solo Arena");  // below the header

    // Made early because the user panel needs its component, then moved behind the ladders in
    // child order further down, so that its effects are drawn over the tiles.
    GameObject* rewardsRoot = UiFactory::object("Rewards", &root, {1920.f, 1080.f});
    UiFactory::stretch(*rewardsRoot);
    auto* rewards = rewardsRoot->addComponent<SoloRewardsUI>();
    rewards->_crownFlyTime = kCrownFlySeconds;
    rewards->_moveToCenterTime = kGatherSeconds;

    controller->_userUI = userSide(&root, rewards);
    controller->_skulls = controller->_userUI->_skulls.get();

    GameObject* ladders = UiFactory::object("Ladders", &root, {1920.f, 1080.f});
    UiFactory::stretch(*ladders);
    auto* select = ladders->addComponent<ScreenModeSelector>();
    select->_wide = &ladder(ladders, "Wide", true)->gameObject();
    select->_normal = &ladder(ladders, "Normal", false)->gameObject();
    // The controller and the rewards share one selector, so both work with the same choice of
    // ladder.
    controller->_opponenetsSelect = select;
    rewards->_opponenetsSelect = select;

    // Above the ladder: the dark layer, the gathering point, the explosion, the reward origin.
    rewardsRoot->setSiblingIndex(static_cast<int>(root.children().size()));
    // First child of the rewards root, so the explosion made after it appears on top of the
    // darkening.
    engine::Image* dark = picture("BlackLayer", rewardsRoot, kShade, {1920.f, 1080.f}, {});
    dark->gameObject().addComponent<engine::CanvasGroup>();
    dark->gameObject().addComponent<engine::anim::Animator>(restAndStates(
        "BlackLayer", {oneShotState("FadeInBackgroundAnim", 0.3, "", Fade::In)}));
    rewards->_blackLayer = dark->gameObject().addComponent<BlackLayerUI>();
    dark->gameObject().setActive(false);
    // An empty object used for its position alone. Its x of 230 is that of the ladders, so the
    // gathering point lies over the middle of the ladder and not of the screen. The explosion and
    // the reward origin use the same point.
    GameObject* centre = UiFactory::object("Center", rewardsRoot, {10.f, 10.f});
    UiFactory::place(*centre, {230.f, 0.f}, {10.f, 10.f});
    rewards->_moveToCenterPosition = centre;
    rewards->_explosionCenter =
        shownPicture("Explosion", rewardsRoot, kGlow, {420.f, 420.f}, {230.f, 0.f}, false);
    GameObject* origin = UiFactory::object("RewardsOrigin", rewardsRoot, {10.f, 10.f});
    UiFactory::place(*origin, {230.f, 0.f}, {10.f, 10.f});
    rewards->_posShowRewards = origin;
    // Made after the rewards root was moved to the end, so it lies above that too. While shown,
    // this nearly transparent full-screen button takes the taps meant for the parts below, and
    // with no transition it doesn't change its look when pressed. The controller and the rewards
    // hold the same object.
    GameObject* block = shownPicture("BlockLayer", &root, {0.f, 0.f, 0.f, 0.01f},
                                     {1920.f, 1080.f}, {}, false);
    block->addComponent<engine::Button>()->transition = engine::Selectable::Transition::None;
    rewards->_blockLayer = block;
    controller->_blockLayer = block;
    controller->_rewards = rewards;
}

// Registration and the list of names both read this table, so a new screen needs one row here and
// the two can't drift apart.
const TemplateBuilder kTemplates[] = {
    {kArenaSoloActivateTemplate, activateView},
    {kArenaSoloTemplate, soloView},
};

}  // namespace

void registerSoloViewTemplates() {
    registerTemplates(kTemplates);
}

std::vector<std::string> soloViewTemplateNames() {
    return templateNames(kTemplates);
}

}  // namespace qm
