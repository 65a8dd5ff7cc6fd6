/*
 * Builds the widget trees of the arena selector, the locked-arena popup, the versus lobby and the
 * seeking screen in code, and registers each builder under its template name. A builder receives
 * the root object, adds the controller, creates the children, stores them in the components'
 * public references and binds the clicks to the controllers' methods. What the screens then do
 * lies in those components; here only layout and wiring are decided. The order of creation
 * matters, since later siblings are drawn over earlier ones. buildArenaButtonParts() differs in
 * that it fits parts onto a button that already exists.
 */
#include "modes/versus/view/versus_view_templates.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/champions/champion_grid.h"
#include "market/champions/champion_icon_ui.h"
#include "market/champions/champion_realms_ui.h"
#include "modes/mode_view_parts.h"
#include "modes/versus/view/arena_select.h"
#include "modes/versus/view/button_arena.h"
#include "modes/versus/view/seeking_game_controller.h"
#include "modes/versus/view/versus_controller.h"
#include "modes/versus/view/versus_select_champion.h"
#include "progression/view/quest_view_templates.h"
#include "progression/view/quests_ui.h"
#include "progression/view/ranks/bonus_streak_scroll_ui.h"
#include "progression/view/ranks/rank_ui.h"
#include "progression/view/ranks/rank_view_templates.h"
#include "progression/view/view_template_parts.h"
#include "shell/menu_controller.h"
#include "shell/popup_templates.h"
#include "shell/audio_widgets.h"
#include "ui/animated_ellipsis_text.h"
#include "ui/card_art_previewer_ui.h"
#include "ui/rank_frame_ui.h"
#include "ui/show_asc_img.h"
#include "ui/timer_text.h"
#include "ui/tooltip_core.h"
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

// Red, green, blue and alpha. The marker and the glow have a low alpha because they are laid over
// or around other art, which has to stay visible.
const Color kBack{0.12f, 0.13f, 0.18f, 1.f};
const Color kPanel{0.2f, 0.19f, 0.26f, 0.97f};
const Color kItem{0.3f, 0.28f, 0.36f, 1.f};
const Color kMarker{0.95f, 0.85f, 0.35f, 0.45f};
const Color kPrimary{0.25f, 0.5f, 0.3f, 1.f};
const Color kGrey{0.35f, 0.35f, 0.4f, 1.f};
const Color kGlow{1.f, 0.9f, 0.5f, 0.35f};

// In the units of the 1920 x 1080 backgrounds below. `kQuestsSide` is the box the quest panel is
// fitted into, and also the size assumed for it when it has no rect.
constexpr Vector2 kSelectorPanel{1300.f, 760.f};
constexpr Vector2 kModeButton{360.f, 150.f};
constexpr Vector2 kQuestsSide{860.f, 760.f};

engine::Text* text(const std::string& name, GameObject* parent, int size, Vector2 box, Vector2 at) {
    return view_parts::label(name, parent, size, box, at);
}

// The image is white so that the sprite keeps its own colours. Without a setSprite hook it stays a
// plain white box, and the layout is the same.
engine::Image* art(const std::string& name, GameObject* parent, const char* sprite, Vector2 size,
                   Vector2 at) {
    engine::Image* image = picture(name, parent, Color::white(), size, at);
    if (auto& set = UiHooks::current().setSprite)
        set(sprite, image, {}, true);
    return image;
}

// Returns its argument, so that a part can be created, hidden and assigned in one expression.
GameObject* hidden(GameObject* object) {
    object->setActive(false);
    return object;
}

// ---- the arena selector and the locked popup

void arenaPopup(GameObject& root) {
    popup_parts::screenRoot(root, false);
    auto* controller = root.addComponent<ArenaSelectController>();
    GameObject* body = popup_parts::panel(root, kSelectorPanel);
    text("Title", body, 42, {800.f, 60.f}, {0.f, 330.f})->setText("Arena");

    GameObject* list = UiFactory::object("Modes", body, {400.f, 600.f});
    UiFactory::place(*list, {-420.f, -20.f}, {400.f, 600.f});
    auto* scroller = list->addComponent<ArenaSelectScrollerUI>();
    scroller->_content = list;
    controller->_arenaSelectScroll = scroller;

    GameObject* frameObject = UiFactory::object("Frame", body, {760.f, 600.f});
    UiFactory::place(*frameObject, {180.f, -20.f}, {760.f, 600.f});
    auto* frame = frameObject->addComponent<ArenaFrameUI>();
    frame->_image = picture("Image", frameObject, kItem, {700.f, 340.f}, {0.f, 110.f});
    // Both arts fill the same 700 x 340 box, one over the other, and are added in the order of
    // `kModes` below.
    for (const char* mode : {"solo", "versus"})
        frame->_spModes.emplace_back(
            &art(mode, &frame->_image->gameObject(), mode, {700.f, 340.f}, {})->gameObject());
    frame->_text = text("Description", frameObject, 26, {700.f, 120.f}, {0.f, -140.f});
    engine::Button* play = button("Play", frameObject, "Play", kPrimary, {0.f, -250.f});
    onClick(play, frame, &ArenaFrameUI::onClickPlay);
    // The list and the controller share one frame, so both act on the same picture, description
    // and Play button.
    scroller->_arenaFrame = frame;
    controller->_arenaFrame = frame;

    const std::pair<ArenaMode, const char*> kModes[] = {{ArenaMode::Solo, "Solo"},
                                                        {ArenaMode::Versus, "Versus"}};
    float y = 120.f;
    // Each button sits its own height plus a gap of 30 below the last: the first at y 120, the
    // second at 120 - 180 = -60. A third mode would follow at -240.
    for (const auto& [mode, caption] : kModes) {
        engine::Button* b = button(caption, list, caption, kGrey, {0.f, y}, kModeButton, 34);
        auto* modeButton = b->gameObject().addComponent<ArenaSelectButton>();
        modeButton->arena = mode;
        // The marker covers the whole button and starts hidden.
        modeButton->_selectedImage =
            hidden(&picture("Selected", &b->gameObject(), kMarker, kModeButton, {})->gameObject());
        onClick(b, modeButton, &ArenaSelectButton::onClick);
        scroller->_arenas.emplace_back(modeButton);
        y -= kModeButton.y + 30.f;
    }
    // The centre lies 45 units in from the panel's top right corner, at 605, 335. Half of the
    // 70-unit button is 35, which leaves a margin of 10 on both sides.
    engine::Button* close = button("Close", body, "X", kGrey,
                                   {kSelectorPanel.x / 2.f - 45.f, kSelectorPanel.y / 2.f - 45.f},
                                   {70.f, 70.f});
    onClick(close, controller, &ArenaSelectController::onClickClose);
}

// Both texts are fixed and nothing is read from the user's progress: whoever opens this popup has
// already decided that the arena is locked.
void lockedArenaPopup(GameObject& root) {
    popup_parts::screenRoot(root, false);
    auto* controller = root.addComponent<LockedArenaController>();
    GameObject* body = popup_parts::panel(root, {800.f, 420.f});
    text("Title", body, 38, {700.f, 60.f}, {0.f, 140.f})->setText("The arena is locked");
    text("Body", body, 26, {700.f, 120.f}, {0.f, 20.f})
        ->setText("Win the ninth mission of the first campaign to open it.");
    engine::Button* ok = button("Close", body, "OK", kPrimary, {0.f, -130.f});
    onClick(ok, controller, &LockedArenaController::onClickClose);
}

// ---- the versus lobby

// The rank widget's template is laid out at 400 x 500; `scale` fits it here.
RankUI* rankWidget(GameObject* parent, const std::string& name, Vector2 at, float scale) {
    // Needs the rank widget's template to be registered. Without it the result is null, so callers
    // have to test it before they touch the widget's parts.
    GameObject* widget = engine::Engine::current().instantiate(kRankWidgetTemplate, parent);
    if (!widget)
        return nullptr;
    widget->setName(name);
    // The size stays at the template's own 400 x 500 and only the scale changes, so the inner
    // layout is kept. At 0.45 the widget takes up 180 x 225.
    UiFactory::place(*widget, at, {400.f, 500.f});
    widget->transform().setLocalScale({scale, scale, 1.f});
    return widget->getComponent<RankUI>();
}

// Creates the left side of the lobby and fills the references of ChampionVersusUI, except
// `_selectChampionButton`, which championChoice() sets afterwards.
ChampionVersusUI* championPanel(GameObject* parent) {
    engine::Image* back = picture("Champion", parent, kPanel, {640.f, 900.f}, {-300.f, -20.f});
    GameObject* root = &back->gameObject();
    auto* panel = root->addComponent<ChampionVersusUI>();
    // The rank's frame lies behind the portrait, in an image of its own: its sprite must not
    // take the portrait's place.
    engine::Image* frame = picture("RankFrame", root, Color::white(), {452.f, 512.f}, {0.f, 120.f});
    panel->_frame = frame->gameObject().addComponent<RankFrameUI>();
    panel->_frame->image = frame;
    // It shares its centre with the 452 x 512 frame behind it, so 16 units of the frame show on
    // each side.
    engine::Image* portrait = picture("Portrait", root, Color::white(), {420.f, 480.f}, {0.f, 120.f});
    auto* icon = portrait->gameObject().addComponent<ChampionIconUI>();
    icon->_image = portrait;
    panel->_championIcon = icon;

    panel->_realms = mode_parts::realmIcons(root, {-190.f, -200.f}, 44.f);
    panel->_ascension = mode_parts::ascensionIcon(root, {200.f, -200.f}, 64.f, ascensionLevelSprites());
    panel->_rank = rankWidget(root, "Rank", {0.f, -240.f}, 0.45f);
    // The widget's win-streak banner hangs below its points, where Play lies here: over the
    // portrait's foot instead, large enough to read at the widget's scale.
    if (RankUI* rank = panel->_rank.get(); rank && rank->bonusStreak) {
        // The banner's scale multiplies with the widget's: 1.6 x 0.45 = 0.72, so its 320 x 70 box
        // comes out at about 230 x 50.
        GameObject& banner = rank->bonusStreak->gameObject();
        UiFactory::place(banner, {0.f, 290.f}, {320.f, 70.f});
        banner.transform().setLocalScale({1.6f, 1.6f, 1.f});
    }

    engine::Button* play = button("Play", root, "Play", kPrimary, {0.f, -390.f}, {300.f, 80.f}, 32);
    auto* fight = play->gameObject().addComponent<FightButton>();
    // Slightly larger than the 300 x 80 button, so the glow shows 10 units beyond it at the sides
    // and 8 above and below.
    fight->_pulsingVFX =
        &picture("Pulse", &play->gameObject(), kGlow, {320.f, 96.f}, {})->gameObject();
    // The glow lies under the caption, not over it.
    fight->_pulsingVFX->transform().setSiblingIndex(0);
    panel->_fightButton = fight;
    return panel;
}

// Joins the button on the champion panel to the grid panel beside it. The references run both
// ways: the button needs the grid panel to toggle it and to read the name, and the grid panel
// needs the champion panel to show a pick.
void championChoice(GameObject& view, ChampionVersusUI* panel, VersusController* lobby) {
    engine::Button* choose =
        button("SelectChampion", &panel->gameObject(), "Champion", kGrey, {0.f, 395.f}, {360.f, 56.f});
    auto* chooseButton = choose->gameObject().addComponent<VersusSelectChampionButton>();
    // The caption the button already has is reused for the champion's name. Only when there is
    // none is a label added, so that two texts never lie over each other.
    if (GameObject* label = choose->gameObject().find("Text"))
        chooseButton->_name = label->getComponent<engine::Text>();
    else
        chooseButton->_name = text("Name", &choose->gameObject(), 26, {280.f, 50.f}, {});
    onClick(choose, chooseButton, &VersusSelectChampionButton::onClickSelect);
    panel->_selectChampionButton = chooseButton;

    // A child of the view and not of the champion panel. It spans x -30 to 870 and so lies over
    // the quest panel while it is open.
    engine::Image* back = picture("ChampionChoice", &view, kPanel, {900.f, 820.f}, {420.f, -20.f});
    GameObject* root = &back->gameObject();
    auto* choice = root->addComponent<VersusSelectChampionUI>();
    choice->championUI = panel;
    engine::ScrollRect* scroll = UiFactory::scrollView("Grid", root, {860.f, 700.f});
    UiFactory::place(scroll->gameObject(), {0.f, -20.f}, {860.f, 700.f});
    // The grid scrolls up and down only.
    scroll->horizontal = false;
    // The scroll area and its viewport may each have an image of their own, so both are tinted; a
    // missing viewport or image is skipped.
    for (GameObject* part : {&scroll->gameObject(), scroll->gameObject().find("Viewport")})
        if (auto* image = part ? part->getComponent<engine::Image>() : nullptr)
            image->setColor(kItem);
    // The grid component and its layout group sit on the scrolled content itself, so the cells
    // become its direct children and move with it.
    GameObject* content = scroll->content.get();
    auto* grid = content->addComponent<ChampionGrid>();
    grid->championGridLayout = content->addComponent<engine::GridLayoutGroup>();
    grid->championGridLayout->cellSize = {160.f, 190.f};
    grid->championGridLayout->spacing = {16.f, 16.f};
    grid->championGridLayout->constraintCount = 5;
    grid->championsScrollRect = scroll;
    // Found by name, so the market's templates have to be registered before the grid makes its
    // cells.
    grid->cellTemplate = "MarketChampionCell";
    choice->championGrid = grid;
    engine::Button* close = button("Close", root, "X", kGrey, {405.f, 365.f}, {60.f, 60.f});
    onClick(close, chooseButton, &VersusSelectChampionButton::onClickClose);
    chooseButton->_selectChampion = choice;
    // Starts hidden, because the button toggles on activeSelf: the first click then opens the
    // panel.
    root->setActive(false);
    (void)lobby;
}

// The order of the steps is fixed by what they need: the controller before the Play binding, the
// champion panel before the widgets that refer to it, and the quests before the choice that covers
// them.
void versusView(GameObject& root) {
    MenuController* controller = popup_parts::screenRoot(root, false);
    controller->showHeader = true;
    controller->showHeaderBackButton = true;
    auto* lobby = root.addComponent<VersusController>();
    picture("Background", &root, kBack, {1920.f, 1080.f}, {});
    text("Title", &root, 44, {800.f, 60.f}, {560.f, 425.f})->setText("Versus");  // below the header
    ChampionVersusUI* panel = championPanel(&root);
    lobby->_championVersus = panel;
    // FightButton sits on the same object as the engine's button, so the click is bound through
    // that object.
    onClick(panel->_fightButton->gameObject().getComponent<engine::Button>(), lobby,
            &VersusController::onClickPlay);
    // One widget serves the panel's rank and the lobby's animations.
    lobby->_rankUI = panel->_rank.get();
    // The quest panel is laid out for a full-width screen: it is scaled into the lobby's right
    // side, beside the champion panel and below the title.
    if (GameObject* quests = engine::Engine::current().instantiate(kQuestsArenaPanel, &root)) {
        // Without a rect the panel is taken to be exactly as large as its box, which gives a scale
        // of 1.
        const engine::RectTransform* rect = quests->rectTransform();
        const Vector2 size = rect ? rect->sizeDelta() : kQuestsSide;
        UiFactory::place(*quests, {500.f, -60.f}, size);
        // The smaller ratio wins, so the panel fits both ways and keeps its proportions. A panel
        // of 1720 x 760 gives 0.5 and 1, is scaled by 0.5 and takes up 860 x 380. A panel smaller
        // than the box is enlarged.
        const float scale = std::min(kQuestsSide.x / size.x, kQuestsSide.y / size.y);
        quests->transform().setLocalScale({scale, scale, 1.f});
        lobby->_questUI = quests->getComponent<QuestsUI>();
    }
    // Called last so that the choice is drawn over the quest panel.
    championChoice(root, panel, lobby);
}

// ---- the seeking screen

void seekingView(GameObject& root) {
    // Builds the screen shown while an opponent is sought: title, three art tiles, the waiting
    // time, the bot offer and Cancel. All of them are wired to one SeekingGameController or to its
    // helpers.
    popup_parts::screenRoot(root, false);
    auto* seeking = root.addComponent<SeekingGameController>();
    picture("Background", &root, kBack, {1920.f, 1080.f}, {});
    engine::Text* title = text("Title", &root, 44, {1000.f, 70.f}, {0.f, 400.f});
    auto* ellipsis = title->gameObject().addComponent<AnimatedEllipsisText>();
    ellipsis->text = title;
    ellipsis->textKey = "seeking_title";
    seeking->titleText = ellipsis;

    GameObject* arts = UiFactory::object("Arts", &root, {1200.f, 520.f});
    UiFactory::place(*arts, {0.f, 60.f}, {1200.f, 520.f});
    // The tiles are centred on x -360, 0 and 360. At 320 wide they stand 40 units apart.
    for (int i = 0; i < 3; ++i) {
        GameObject* tile = UiFactory::object("Art " + std::to_string(i + 1), arts, {320.f, 460.f});
        UiFactory::place(*tile, {(static_cast<float>(i) - 1.f) * 360.f, 0.f}, {320.f, 460.f});
        // Each tile has a canvas with its own sorting, so its place in front of or behind the
        // other tiles does not hang on the sibling order.
        tile->addComponent<engine::Canvas>()->overrideSorting = true;
        tile->addComponent<engine::anim::Animator>(artTileController());
        picture("Frame", tile, kItem, {320.f, 460.f}, {});
        auto* preview = tile->addComponent<CardArtPreviewerUI>();
        // Smaller than the frame by 20 units each way, which leaves a border of 10 around the art.
        preview->art = picture("Art", tile, Color::white(), {300.f, 440.f}, {});
        seeking->_artPreview.emplace_back(preview);
    }

    GameObject* wait = UiFactory::object("Wait", &root, {600.f, 60.f});
    UiFactory::place(*wait, {0.f, -260.f}, {600.f, 60.f});
    auto* estimate = wait->addComponent<SeekWaitTimeUI>();
    GameObject* estimation = UiFactory::object("Estimation", wait, {600.f, 60.f});
    // The caption and the time share the container stored below, so one switch shows or hides
    // both.
    text("Label", estimation, 26, {300.f, 50.f}, {-140.f, 0.f})->setText("Estimated wait");
    estimate->_timerEstimation = text("Time", estimation, 26, {240.f, 50.f}, {150.f, 0.f});
    estimate->_containerTimeEstimation = estimation;
    estimate->_containerTimeWait = UiFactory::object("Waited", wait, {600.f, 60.f});

    GameObject* botsObject = UiFactory::object("Bots", &root, {400.f, 90.f});
    UiFactory::place(*botsObject, {-300.f, -380.f}, {400.f, 90.f});
    auto* bots = botsObject->addComponent<SeekingGameBotsUI>();
    engine::Button* bot = button("PlayBot", botsObject, "Play a bot", kGrey, {}, {360.f, 80.f});
    onClick(bot, bots, &SeekingGameBotsUI::onClickMatchWithBot);
    // The object is stored, not the button component, so that the whole button can be switched on
    // and off.
    bots->matchWithBotButton = &bot->gameObject();
    // Lies at the same spot as the bot button but beside it in the tree, not inside it, so the
    // timer can show while the button is hidden.
    engine::Text* timer = text("BotTimer", botsObject, 24, {360.f, 40.f}, {0.f, 0.f});
    bots->botTimerText = timer->gameObject().addComponent<TimerText>();
    bots->botTimerText->text = timer;
    seeking->botsUI = bots;

    engine::Button* cancel = button("Cancel", &root, "Cancel", kPrimary, {300.f, -380.f}, {360.f, 80.f});
    onClick(cancel, seeking, &SeekingGameController::onClickCancel);
}

// The one list that both functions below read, so the reported names cannot drift from the
// registered ones. A new screen needs only a row here.
const TemplateBuilder kTemplates[] = {
    {kArenaPopupTemplate, arenaPopup},
    {kLockedArenaPopupTemplate, lockedArenaPopup},
    {kVersusViewTemplate, versusView},
    // Below a 1.7 ratio the view table asks for the narrow variant; this layout serves both.
    {kVersusViewNarrowTemplate, versusView},
    {kSeekingGameViewTemplate, seekingView},
};

}  // namespace

// Has to run before one of these views or popups is opened, as they are looked up by name.
void registerVersusViewTemplates() {
    registerTemplates(kTemplates);
}

std::vector<std::string> versusViewTemplateNames() {
    return templateNames(kTemplates);
}

// Adds the lock, the unlock effects, the tooltip and the sound to a button made elsewhere. The
// effects and the lock start hidden, and ButtonArena holds the references to them.
ButtonArena* buildArenaButtonParts(GameObject& button) {
    const Vector2 size = button.rectTransform() ? button.rectTransform()->sizeDelta()
                                                : Vector2{260.f, 70.f};
    // Wired while inactive: its first showing needs every part.
    const bool wasActive = button.activeSelf();
    button.setActive(false);
    auto* arena = button.addComponent<ButtonArena>();
    // Sized from the button, so the effects fit whatever button is passed in: the glow reaches 12
    // units beyond each edge, the burst 40.
    arena->_unlockVFX =
        hidden(&picture("UnlockGlow", &button, kGlow, {size.x + 24.f, size.y + 24.f}, {})->gameObject());
    arena->_unlockExplotionsVFX = hidden(
        &picture("UnlockBurst", &button, kGlow, {size.x + 80.f, size.y + 80.f}, {})->gameObject());
    // The set's padlock, not a dark box, says the arena is not open yet.
    arena->_locked = hidden(&art("Lock", &button, "arena_button_locked", {40.f, 40.f},
                                 {-size.x / 2.f + 28.f, 0.f})->gameObject());
    // Taken from the object as it is and not added, so the caller has to pass one that already has
    // an engine button.
    arena->_button = button.getComponent<engine::Button>();
    // An existing tooltip is reused, but its id is replaced; the audio component below is likewise
    // added only when missing.
    arena->_tooltip = button.getOrAddComponent<TooltipCore>();
    arena->_tooltip->_id = "tooltip_arena";
    button.getOrAddComponent<ButtonAudio>();
    // Restores the state found at the start: a button that was hidden stays hidden, and one that
    // was showing now appears with its parts in place.
    button.setActive(wasActive);
    return arena;
}

}  // namespace qm
