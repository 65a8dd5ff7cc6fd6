/*
 * Builds the rank and ascension widgets, popups and panels in code and registers the builders with
 * the engine under template names. A builder adds a driving component to the root, creates the
 * children and stores pointers to them in that component's fields, so the fields set here have to
 * match what the component reads. registerRankViewTemplates is the way in: it starts loading the
 * level art and then registers the builders, which run later, when a template is instantiated. The
 * level sprites are shared state: the same sprite objects go to every level icon and are
 * overwritten in place once their art arrives.
 */
#include "progression/view/ranks/rank_view_templates.h"

#include <set>
#include <string>

#include "core/content/json_tools.h"
#include "core/content/mode_records.h"
#include "core/services/utf8.h"
#include "core/text/text_manager.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_renderer.h"
#include "engine/anim/particle_system.h"
#include "engine/assets/asset.h"
#include "engine/assets/asset_catalog.h"
#include "engine/engine.h"
#include "engine/ui/sprite.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/champions/champion_abilities_ui.h"
#include "progression/progress_bar_level_ui.h"
#include "progression/view/glory/glory_bar_level_ui.h"
#include "progression/view/ranks/ascension_controller.h"
#include "progression/view/ranks/ascension_info_controller.h"
#include "progression/view/ranks/ascension_info_item.h"
#include "progression/view/ranks/ascension_level_ui.h"
#include "progression/view/ranks/ascension_notify_controller.h"
#include "progression/view/ranks/ascension_reward_animation.h"
#include "progression/view/ranks/bonus_streak_scroll_ui.h"
#include "progression/view/ranks/rank_icon_ui.h"
#include "progression/view/ranks/rank_ui.h"
#include "progression/view/ranks/rank_up_anim_ui.h"
#include "progression/view/ranks/victory_reward_scroll_ui.h"
#include "progression/view/rewards_loader_ui.h"
#include "progression/view/view_template_parts.h"
#include "shell/asset_manager.h"
#include "shell/menu_controller.h"
#include "shell/popup_templates.h"
#include "ui/anim_number.h"
#include "ui/highlight.h"
#include "ui/progress_bar_ui.h"
#include "ui/rank_frame_ui.h"
#include "ui/show_asc_img.h"

namespace qm {

namespace {

using namespace view_parts;
using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

// The sample ranks, in order; their colours are the frames' and icons'.
struct SampleRank {
    const char* name;
    Color colour;
};
// Order and length both matter. rankWidget passes the colours on by position, ranksInfoPopup lays
// out one row per entry, and ascensionControllerContent reads entry tier - 1, so
// AscensionController::kTiers must not exceed the five entries.
const SampleRank kSampleRanks[] = {{"Bronze", {0.72f, 0.45f, 0.2f, 1.f}},
                                   {"Silver", {0.75f, 0.78f, 0.82f, 1.f}},
                                   {"Gold", {0.95f, 0.78f, 0.25f, 1.f}},
                                   {"Platinum", {0.45f, 0.85f, 0.8f, 1.f}},
                                   {"Diamond", {0.55f, 0.6f, 1.f, 1.f}}};
const Color kBonusColour{1.f, 0.78f, 0.2f, 1.f};
const Color kBarBack{0.1f, 0.1f, 0.14f, 1.f};
const Color kBarFill{0.55f, 0.3f, 0.85f, 1.f};
const Color kRowPanel{0.16f, 0.15f, 0.22f, 1.f};
// Tied to the tween time of RankUpAnimUI, so the widget's zoom and the move to or from the centre
// both take 0.8 s and end together when started together.
constexpr double kZoomSeconds = RankUpAnimUI::kMoveSeconds;
// 0.6 + 3.0 = 3.6 s, the time from the start of the state to onFinish in the play task. Deriving
// it keeps the clip from ending before the callback if either delay changes.
constexpr double kRankUpSeconds = RankUpAnimUI::kSoundDelay + RankUpAnimUI::kFinishDelay;
constexpr double kBannerSeconds = 0.4;
constexpr double kPresentationSeconds = 1.5;
constexpr Vector2 kWidgetSize{420.f, 520.f};
constexpr Vector2 kIconSize{180.f, 180.f};
constexpr Vector2 kBarSize{360.f, 36.f};
constexpr Vector2 kInfoRowSize{900.f, 70.f};

Color rankColour(const std::string& name) {
    // Both sides are lowered, so "gold" and "Gold" find the same colour. A rank known only from
    // the content falls through to the grey below.
    for (const auto& rank : kSampleRanks)
        if (utf8::toLower(rank.name) == utf8::toLower(name))
            return rank.colour;
    return {0.6f, 0.6f, 0.65f, 1.f};
}

// Routes a click on `object` to a method of a component that may sit on another object. The Ref
// makes a click after the component's destruction do nothing. An existing Button is reused and the
// listener is added to it, so binding twice calls the method twice.
template <class C>
void onClick(GameObject& object, C* component, void (C::*method)()) {
    auto* button = object.getOrAddComponent<engine::Button>();
    button->onClick.addListener([ref = engine::Ref<C>(component), method] {
        if (C* c = ref.get())
            (c->*method)();
    });
}

// Makes a small particle emitter with its own renderer. Callers that want it hidden must
// deactivate its object themselves, as the rank widget does and rankUpAnimation does not.
engine::anim::ParticleSystem* effect(GameObject* parent, const std::string& name, Color colour) {
    GameObject* object = UiFactory::object(name, parent, {10.f, 10.f});
    auto* ps = object->addComponent<engine::anim::ParticleSystem>();
    ps->main.startColor = colour;
    ps->main.startLifetime = engine::anim::MinMax{0.8f};
    ps->main.startSpeed = engine::anim::MinMax{60.f};
    ps->main.startSize = engine::anim::MinMax{8.f};
    // Emission has to wait for an explicit play. For the "Sparks" of a rank-up copy that call
    // comes from playAnimRoutine, after the sound delay; playing on awake would start them as soon
    // as the copy is shown.
    ps->main.playOnAwake = false;
    // At 40 particles a second living 0.8 s each, about 32 are alive at a time once emission is
    // steady. Raising the rate or the lifetime raises that number in proportion.
    ps->emission.rateOverTime = 40.f;
    object->addComponent<engine::anim::ParticleRenderer>();
    return ps;
}

void rankIcon(GameObject& root, const std::string& name) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta(kIconSize);
    auto* image = root.addComponent<engine::Image>();
    image->setColor(rankColour(name));
    // The first letter stands in for artwork, so "Gold" shows "G". rankNames leaves out empty
    // content names, so there is a letter to take.
    label("Letter", &root, 90, kIconSize, {})->setText(name.substr(0, 1));
    auto* roll = root.addComponent<RankUIRollOver>();
    roll->image = image;
    // The roll-over is wired to its image but starts disabled, so an icon has no roll-over
    // behaviour until some code enables it.
    roll->setEnabled(false);
}

void rankUpAnimation(GameObject& root, const std::string& name) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta({360.f, 360.f});
    GameObject* burst = &picture("Burst", &root, rankColour(name), {360.f, 360.f}, {})->gameObject();
    label("Name", burst, 64, {360.f, 90.f}, {0.f, 0.f})->setText(name);
    effect(&root, "Sparks", rankColour(name));
    // The animator must be on the root, because playAnimRoutine looks for it on the copy itself
    // and not in its children. The state name is taken from RankUpAnimUI::STATE so that the play
    // call and the controller cannot drift apart.
    root.addComponent<engine::anim::Animator>()->setController(
        restAndStates("RankUp", {oneShotState(RankUpAnimUI::STATE, kRankUpSeconds, "", Fade::None)}));
}

// The ranks to make icons and animations for: the sample ones and the content's.
std::set<std::string> rankNames() {
    // A set, so a rank found both in the samples and in the content, such as "Gold", appears once
    // and gets one pair of templates.
    std::set<std::string> names;
    for (const auto& rank : kSampleRanks)
        names.insert(rank.name);
    // The content table may be missing. The sample names are already in the set by then, so their
    // templates are made in either case.
    if (const auto table = JsonTools::getList<ArenaRank>(true))
        for (const auto& row : *table)
            if (row && !row->name.empty())
                names.insert(row->name);
    return names;
}

BonusStreakScrollUI* bonusBanner(GameObject* parent) {
    engine::Image* back = picture("BonusStreak", parent, {0.45f, 0.25f, 0.1f, 0.95f},
                                  {320.f, 70.f}, {0.f, -250.f});
    GameObject* root = &back->gameObject();
    auto* banner = root->addComponent<BonusStreakScrollUI>();
    banner->_text = label("Text", root, 30, {300.f, 60.f}, {});
    // The group lets the back picture and its text fade as one in the two scroll states below.
    root->addComponent<engine::CanvasGroup>();
    root->addComponent<engine::anim::Animator>()->setController(
        restAndStates("BonusStreak", {oneShotState("ScrollAnimIn", kBannerSeconds, "", Fade::In),
                                      oneShotState("ScrollAnimOut", kBannerSeconds, "", Fade::Out)}));
    // Deactivated last, once everything is attached. The banner has to be activated before either
    // scroll state can be seen.
    root->setActive(false);
    return banner;
}

void rankWidget(GameObject& root) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta(kWidgetSize);
    auto* widget = root.addComponent<RankUI>();
    widget->colorBonusStrikeNumber = kBonusColour;
    // The method names are given as text, so the compiler does not connect them with RankUI.
    // Renaming onFinishRankZoomIn or onFinishRankZoomOut there means changing the strings here
    // too.
    root.addComponent<engine::anim::Animator>()->setController(restAndStates(
        "RankWidget", {oneShotState(RankUI::ZOOM_IN, kZoomSeconds, "onFinishRankZoomIn", Fade::None),
                       oneShotState(RankUI::ZOOM_OUT, kZoomSeconds, "onFinishRankZoomOut",
                                    Fade::None)}));
    engine::Image* frame = picture("Frame", &root, Color::white(), {300.f, 300.f}, {0.f, 60.f});
    auto* rankFrame = frame->gameObject().addComponent<RankFrameUI>();
    rankFrame->image = frame;
    // Pushed in sample order, so index 0 is Bronze and index 4 is Diamond. Whatever picks a frame
    // colour by index depends on that order.
    for (const auto& rank : kSampleRanks)
        rankFrame->colors.push_back(rank.colour);
    widget->rankFrame = rankFrame;
    // Just an empty holder at the frame's position. The rank icons are templates of their own, one
    // for each rank name, and are not built here.
    GameObject* icon = UiFactory::object("Icon", &root, kIconSize);
    UiFactory::place(*icon, {0.f, 60.f}, kIconSize);
    widget->icon = icon;
    widget->name = label("Name", &root, 40, {400.f, 56.f}, {0.f, -130.f});
    engine::Text* points = label("Points", &root, 34, {400.f, 50.f}, {0.f, -185.f});
    widget->rankPoins = points;
    // AnimNumber sits on the points label and writes to the same Text that rankPoins refers to.
    // Code that sets the points directly and code that counts them up therefore change one label.
    auto* number = points->gameObject().addComponent<AnimNumber>();
    number->_text = points;
    widget->animNumber = number;
    engine::anim::ParticleSystem* rankUpVfx = effect(&root, "VfxRankUp", {1.f, 0.9f, 0.4f, 1.f});
    // Both effects of the widget start inactive, and the widget is given their objects, not their
    // particle systems, so that it can switch the whole effect on and off.
    rankUpVfx->gameObject().setActive(false);
    widget->vfxRankUp = &rankUpVfx->gameObject();
    engine::anim::ParticleSystem* bonusVfx = effect(&root, "BonusVfx", kBonusColour);
    bonusVfx->gameObject().setActive(false);
    widget->pontsBonusVFX = &bonusVfx->gameObject();
    widget->bonusStreak = bonusBanner(&root);
    // Holder for the rank-up copies: RankUpAnimUI instantiates them under this object, so moving
    // it to the centre of the screen carries the current copy along. Its resting place matches the
    // frame, at y = 60.
    GameObject* anim = UiFactory::object("RankUpAnim", &root, {360.f, 360.f});
    UiFactory::place(*anim, {0.f, 60.f}, {360.f, 360.f});
    widget->rankAnimUp = anim->addComponent<RankUpAnimUI>();
    // A click on the animation has its own handler, separate from the click on the rest of the
    // widget that is bound to the root at the end.
    onClick(*anim, widget, &RankUI::onClickOnAnim);
    engine::Text* congratulation = label("Congratulation", &root, 44, {900.f, 70.f}, {0.f, 290.f});
    congratulation->gameObject().addComponent<engine::CanvasGroup>();
    congratulation->gameObject().setActive(false);
    widget->congratulationText = congratulation;
    onClick(root, widget, &RankUI::onClick);
}

// Static list of the sample ranks. It is built from kSampleRanks alone, so ranks that exist only
// in the content do not appear in it.
void ranksInfoPopup(GameObject& root) {
    screen(root);
    auto* controller = root.addComponent<RankInfoController>();
    const Vector2 size{760.f, 720.f};
    GameObject* body = &picture("Panel", &root, kPanel, size, {})->gameObject();
    label("Title", body, 44, {700.f, 60.f}, {0.f, 310.f})->setText(TextManager::getText("ranks_info_title"));
    GameObject* rows = UiFactory::object("Ranks", body, {700.f, 520.f});
    float y = 200.f;
    for (const auto& rank : kSampleRanks) {
        GameObject* row = &picture(rank.name, rows, kRowPanel, {680.f, 90.f}, {0.f, y})->gameObject();
        picture("Icon", row, rank.colour, {70.f, 70.f}, {-280.f, 0.f});
        label("Name", row, 32, {400.f, 50.f}, {40.f, 0.f})->setText(rank.name);
        // Rows are 90 high and 105 apart, which leaves a gap of 15. Five ranks land at y = 200,
        // 95, -10, -115 and -220. A sixth would land at -325, on top of the Close button at -320,
        // so a longer list needs a new layout.
        y -= 105.f;
    }
    GameObject* close = &picture("Close", body, {0.3f, 0.45f, 0.75f, 1.f}, {220.f, 64.f}, {0.f, -320.f})->gameObject();
    label("Text", close, 28, {200.f, 50.f}, {})->setText(TextManager::getText("button_close"));
    onClick(*close, controller, &RankInfoController::onClickClose);
}

// The level icons "ascension_icon_<level>", shared by every icon: named until the catalogue's
// art arrives, then that art.
const std::vector<std::shared_ptr<engine::Sprite>>& levelSprites() {
    // Filled on the first call and kept for the life of the program. Level n is at index n - 1, so
    // "ascension_icon_1" is the first entry.
    static std::vector<std::shared_ptr<engine::Sprite>> sprites;
    if (sprites.empty())
        for (int level = 1; level <= kAscensionIconCount; ++level)
            sprites.push_back(namedSprite(("ascension_icon_" + std::to_string(level)).c_str()));
    return sprites;
}

void loadLevelSprites() {
    // Without a catalogue there is nothing to load from, and the sprites stay as named
    // placeholders.
    if (!engine::AssetCatalog::main())
        return;
    // The placeholder's name doubles as its asset address. Each callback captures its own shared
    // pointer, which keeps the sprite alive until the load ends.
    for (const auto& stub : levelSprites())
        AssetManager::loadAssetAsync(stub->name, engine::AssetKind::Sprite,
                                     [stub](const AssetManager::Entry& e) {
                                         // The art is copied into the existing sprite object
                                         // instead of replacing the pointer, so icons that already
                                         // hold the sprite get the art too. A failed load, an
                                         // asset of another kind or one without a sprite leaves
                                         // the placeholder as it was.
                                         if (auto art = e ? e->as<engine::SpriteAsset>() : nullptr)
                                             if (const auto& sprite = art->sprite())
                                                 *stub = *sprite;
                                     });
}

ShowAscImg* ascensionIcon(GameObject* parent, Vector2 size, Vector2 at) {
    engine::Image* image = picture("LevelIcon", parent, Color::white(), size, at);
    auto* icon = image->gameObject().addComponent<ShowAscImg>();
    icon->image = image;
    // Handing over the shared sprites, not fresh ones, is what lets an icon built before the art
    // arrived use it afterwards.
    icon->levelImages = levelSprites();
    return icon;
}

// Builds one line of the ascension info list. Everything but the check mark goes under "Content",
// which has its own CanvasGroup, so the line can be dimmed or hidden while the check mark, a child
// of the root, stays unaffected.
AscensionInfoItem* infoRow(GameObject& root) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta(kInfoRowSize);
    auto* item = root.addComponent<AscensionInfoItem>();
    GameObject* content = &picture("Content", &root, kRowPanel, kInfoRowSize, {})->gameObject();
    content->addComponent<engine::CanvasGroup>();
    item->_content = content;
    item->_levelIcon = ascensionIcon(content, {56.f, 56.f}, {-410.f, 0.f});
    item->_text = label("Text", content, 28, {520.f, 50.f}, {60.f, 0.f});
    RewardsLoaderUI* rewards = rewardsRow(content, {250.f, 0.f}, true);
    // The reward row comes from a shared helper, so it is shrunk here to suit a line only 70 high.
    rewards->gameObject().transform().setLocalScale({0.3f, 0.3f, 1.f});
    item->_rewardLoader = rewards;
    GameObject* ability = UiFactory::object("Ability", content, {300.f, 60.f});
    UiFactory::place(*ability, {-200.f, 0.f}, {300.f, 60.f});
    auto* line = ability->addComponent<AbilitieUI>();
    line->_title = label("Title", ability, 24, {300.f, 40.f}, {});
    item->_abilitieUI = line;
    GameObject* check = &picture("Check", &root, {0.3f, 0.8f, 0.35f, 1.f}, {40.f, 40.f}, {420.f, 0.f})->gameObject();
    check->setActive(false);
    item->_check = check;
    return item;
}

void ascensionLevelBar(GameObject& root) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta({kBarSize.x + 120.f, 120.f});
    auto* bar = root.addComponent<AscensionLevelUI>();
    engine::Image* back = picture("Bar", &root, kBarBack, kBarSize, {40.f, 0.f});
    engine::Image* fill = picture("Fill", &back->gameObject(), kBarFill, kBarSize, {});
    // Progress is shown by filling the image from one side, not by resizing it. The fill therefore
    // keeps the full bar size, and anything parented to it keeps its layout.
    fill->setType(engine::Image::Type::Filled);
    fill->setFillMethod(engine::Image::FillMethod::Horizontal);
    bar->_barFill = fill;
    bar->_text = label("Text", &back->gameObject(), 24, kBarSize, {});
    // x is -360 / 2 - 40 = -220, so the 90 wide icon ends at -175. The bar is centred on 40 and
    // starts at 40 - 180 = -140, which leaves 35 between them.
    bar->_icon = ascensionIcon(&root, {90.f, 90.f}, {-kBarSize.x / 2.f - 40.f, 0.f});
    engine::anim::ParticleSystem* tip = effect(&fill->gameObject(), "TipVfx", {1.f, 0.9f, 1.f, 1.f});
    tip->gameObject().setActive(false);
    bar->_vfxTipBar = &tip->gameObject();
    // Placed exactly over the bar and hidden, to be shown when there is no further level to fill.
    engine::Text* maxed = label("Maxed", &root, 30, kBarSize, {40.f, 0.f});
    maxed->setText(TextManager::getText("bar_max_level"));
    maxed->gameObject().setActive(false);
    bar->_maxedLevel = &maxed->gameObject();
    // finishAnimEnter and finishAnimExit are again plain text and must follow any renaming in
    // AscensionLevelUI.
    root.addComponent<engine::anim::Animator>()->setController(restAndStates(
        "AscensionBar", {oneShotState(AscensionLevelUI::ENTER, 0.2, "finishAnimEnter", Fade::None),
                         oneShotState(AscensionLevelUI::ASCEND, 0.2, "", Fade::None),
                         oneShotState(AscensionLevelUI::EXIT, 0.2, "finishAnimExit", Fade::None)}));
}

// Makes a labelled button and leaves the click to the caller. `bind` is called once, before this
// function returns, so it may capture raw pointers to components of the popup being built. The
// caption is looked up at build time from the text key.
void continueButton(GameObject* body, const char* key, Vector2 at, auto bind) {
    GameObject* button = &picture("Continue", body, {0.3f, 0.45f, 0.75f, 1.f}, {260.f, 70.f}, at)->gameObject();
    label("Text", button, 30, {240.f, 56.f}, {})->setText(TextManager::getText(key));
    bind(*button);
}

void ascensionNotifyPopup(GameObject& root) {
    screen(root);
    auto* notice = root.addComponent<AscensionNotifyController>();
    GameObject* body = &picture("Panel", &root, kPanel, {820.f, 620.f}, {})->gameObject();
    notice->_icon = ascensionIcon(body, {220.f, 220.f}, {0.f, 110.f});
    notice->_text = label("Text", body, 40, {760.f, 120.f}, {0.f, -90.f});
    // Capturing `notice` raw is enough here because the lambda runs at once; the listener that
    // outlives it holds a Ref made by onClick.
    continueButton(body, "button_continue", {0.f, -240.f},
                   [notice](GameObject& b) { onClick(b, notice, &AscensionNotifyController::onClickContinue); });
}

void ascensionRewardPopup(GameObject& root) {
    screen(root);
    auto* popup = root.addComponent<AscensionRewardAnimation>();
    // The three presentations differ only in their trigger, so their states are generated in a
    // loop. AscensionRewardAnimation has to use the same trigger strings.
    root.addComponent<engine::anim::Animator>()->setController(restAndStates("AscensionReward", [] {
        std::vector<engine::anim::AnimatorStateData> states;
        for (const char* trigger : {"ability", "reward", "card"}) {
            auto state = oneShotState(trigger, kPresentationSeconds, "animatorFinished", Fade::None);
            // Adds a halfway event at 1.5 / 2 = 0.75 s, when the content may be shown. It goes to
            // the front so that the event list stays in time order, ahead of the one for the end
            // of the state.
            state.events.insert(state.events.begin(),
                                {.time = kPresentationSeconds / 2, .function = "animatorReadyToShowContent"});
            states.push_back(std::move(state));
        }
        return states;
    }()));
    GameObject* body = &picture("Panel", &root, kPanel, {1000.f, 760.f}, {})->gameObject();
    popup->signTitle = label("Title", body, 46, {900.f, 64.f}, {0.f, 320.f});
    popup->signSubtitle = label("Subtitle", body, 32, {900.f, 50.f}, {0.f, 260.f});
    engine::Image* ability = picture("AbilityIcon", body, Color::white(), {180.f, 180.f}, {0.f, 90.f});
    ability->gameObject().setActive(false);
    popup->abilityIcon = ability;
    popup->abilityDescription = label("Description", body, 28, {860.f, 120.f}, {0.f, -90.f});
    GameObject* container = UiFactory::object("RewardContainer", body, {1000.f, 300.f});
    popup->_rewardContainer = container;
    popup->_rewardLoader = rewardsRow(container, {0.f, 0.f}, true);
    // "RewardContent" and "CardGlow" are empty holders of the same size; nothing is put into them
    // at build time.
    GameObject* content = UiFactory::object("RewardContent", body, {300.f, 400.f});
    popup->rewardContent = content;
    popup->cardGlow = UiFactory::object("CardGlow", body, {300.f, 400.f});
    // The click is bound to the root, so the popup as a whole takes it and needs no separate
    // button.
    onClick(root, popup, &AscensionRewardAnimation::onClick);
}

void ascensionInfoPopup(GameObject& root) {
    screen(root);
    auto* controller = root.addComponent<AscensionInfoController>();
    GameObject* body = &picture("Panel", &root, kPanel, {1000.f, 1000.f}, {})->gameObject();
    controller->_title = label("Title", body, 44, {940.f, 60.f}, {0.f, 450.f});
    GameObject* rows = UiFactory::object("Rows", body, {940.f, 800.f});
    for (int i = 0; i < kAscensionInfoRows; ++i) {
        GameObject* row = UiFactory::object("Row " + std::to_string(i), rows, kInfoRowSize);
        // Rows are 70 high and 80 apart, counted down from 360: row 0 is at 360, row 1 at 280, row
        // 2 at 200. More rows than the panel has room for would run into the button at -460.
        UiFactory::place(*row, {0.f, 360.f - 80.f * static_cast<float>(i)}, kInfoRowSize);
        infoRow(*row);
    }
    // The controller receives the parent only, not the items, so the rows' order as children is
    // the order it can rely on.
    controller->_contentItems = rows;
    continueButton(body, "button_close", {0.f, -460.f}, [controller](GameObject& b) {
        onClick(b, controller, &AscensionInfoController::onClickClose);
    });
}

// The inner part of the ascension panel, registered apart from it under
// AscensionController::CONTENT_TEMPLATE. ChampAscencionRef gathers the references to its parts,
// and the lists in it are filled in display order.
void ascensionControllerContent(GameObject& root) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta({520.f, 260.f});
    auto* refs = root.addComponent<ChampAscencionRef>();
    refs->canvasGroup = root.addComponent<engine::CanvasGroup>();
    GameObject* tiers = UiFactory::object("Tiers", &root, {120.f, 120.f});
    UiFactory::place(*tiers, {-190.f, 40.f}, {120.f, 120.f});
    for (int tier = 1; tier <= AscensionController::kTiers; ++tier) {
        // Tiers count from 1 but the arrays from 0, so tier 1 takes the Bronze colour and becomes
        // rankImages[0]. The pictures lie on top of each other and all start hidden, so one should
        // be shown at a time.
        engine::Image* image = picture("Tier " + std::to_string(tier), tiers,
                                       kSampleRanks[tier - 1].colour, {120.f, 120.f}, {});
        image->gameObject().setActive(false);
        refs->rankImages.emplace_back(image);
    }
    // The range is 0 to 100, so progress has to be given in percent and not as a fraction.
    engine::Slider* slider = UiFactory::slider("Progress", &root, 0.f, 100.f);
    UiFactory::place(slider->gameObject(), {60.f, 60.f}, {320.f, 30.f});
    refs->progressBar = slider;
    refs->progressText = label("Percent", &root, 30, {200.f, 44.f}, {60.f, 100.f});
    GameObject* orbs = UiFactory::object("Orbs", &root, {320.f, 60.f});
    UiFactory::place(*orbs, {60.f, 0.f}, {320.f, 60.f});
    refs->orbsParent = orbs;
    for (int i = 0; i < AscensionController::kTierLevels; ++i) {
        // Orbs are 48 wide and 60 apart, starting at -120. Five of them, at -120, -60, 0, 60 and
        // 120, are centred on the holder; another number would sit off centre unless the start
        // value changes as well.
        GameObject* holder = &picture("Orb " + std::to_string(i), orbs, kBarBack, {48.f, 48.f},
                                      {-120.f + 60.f * static_cast<float>(i), 0.f})->gameObject();
        auto* orb = holder->addComponent<AscensionOrb>();
        orb->container = holder;
        orb->orbImage = picture("Orb", holder, kBarFill, {36.f, 36.f}, {});
        refs->orbs.emplace_back(orb);
    }
    engine::anim::ParticleSystem* progression = effect(&root, "BarEffect", kBarFill);
    progression->gameObject().setActive(false);
    refs->barProgressionEffect = &progression->gameObject();
    GameObject* button = &picture("Ascend", &root, {0.7f, 0.5f, 0.15f, 1.f}, {220.f, 60.f}, {60.f, -80.f})->gameObject();
    label("Text", button, 28, {200.f, 50.f}, {})->setText(TextManager::getText("button_ascend"));
    button->setActive(false);
    refs->ascensionButton = button;
    // 240 by 80 around a button of 220 by 60, so the glow shows 10 on every side. It is a sibling
    // of the button, so hiding the button does not hide it.
    engine::Image* glowImage = picture("Glow", &root, {1.f, 0.85f, 0.4f, 0.6f}, {240.f, 80.f}, {60.f, -80.f});
    auto* glow = glowImage->gameObject().addComponent<Highlight>();
    glow->highlightedSprite = glowImage;
    glowImage->gameObject().setActive(false);
    refs->glow = glow;
    // The click goes to the reference component of this content, not straight to
    // AscensionController.
    onClick(*button, refs, &ChampAscencionRef::onClickAscend);
}

// Only the controller and the size are set here. The size equals that of the content template, 520
// by 260, so the two should be changed together.
void ascensionPanel(GameObject& root) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta({520.f, 260.f});
    root.addComponent<AscensionController>();
}

void victoryRewardScroll(GameObject& root) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta({900.f, 300.f});
    auto* scroll = root.addComponent<VictoryRewardScrollUI>();
    // Lets the closing state fade the scroll with everything on it.
    root.addComponent<engine::CanvasGroup>();
    picture("Scroll", &root, {0.55f, 0.45f, 0.3f, 0.95f}, {900.f, 300.f}, {});
    scroll->_rewardsLoader = rewardsRow(&root, {0.f, 40.f}, true);
    scroll->_rewardsLoader->gameObject().transform().setLocalScale({0.6f, 0.6f, 1.f});
    engine::Image* gloryBack = picture("GloryBar", &root, kBarBack, kBarSize, {0.f, -100.f});
    GameObject* glory = &gloryBack->gameObject();
    engine::Image* gloryFill = picture("Fill", glory, {0.95f, 0.75f, 0.25f, 1.f}, kBarSize, {});
    gloryFill->setType(engine::Image::Type::Filled);
    gloryFill->setFillMethod(engine::Image::FillMethod::Horizontal);
    // The bar's components share one object and are chained: ProgressBarLevelUI refers to
    // ProgressBarUI, which refers to the fill and its text. The scroll itself holds only the
    // GloryBarLevelUI added last.
    auto* gloryProgress = glory->addComponent<ProgressBarUI>();
    gloryProgress->_imageFill = gloryFill;
    gloryProgress->_textFill = label("Text", glory, 22, kBarSize, {});
    auto* levelBar = glory->addComponent<ProgressBarLevelUI>();
    levelBar->_progressBar = gloryProgress;
    levelBar->_level = label("Level", glory, 26, {60.f, 40.f}, {-kBarSize.x / 2.f - 40.f, 0.f});
    glory->addComponent<ProgressBarLevelAnim>()->time = 1.5f;
    scroll->_gloryBarLevelUI = glory->addComponent<GloryBarLevelUI>();
    // Hidden until glory is to be shown. The object is deactivated as a whole, so all the bar
    // components on it go inactive together.
    glory->setActive(false);
    engine::Text* maxed = label("MaxGlory", &root, 26, {800.f, 40.f}, {0.f, -110.f});
    maxed->setText(TextManager::getText("glory_max_level"));
    scroll->_maxGloryText = maxed;
    root.addComponent<engine::anim::Animator>()->setController(
        restAndStates("VictoryScroll", {oneShotState(VictoryRewardScrollUI::CLOSE, 0.3, "", Fade::Out)}));
}

}  // namespace

// Gives code outside this file the same shared list, so its sprites receive the loaded art too.
const std::vector<std::shared_ptr<engine::Sprite>>& ascensionLevelSprites() {
    return levelSprites();
}

// Should run once the engine and the asset catalogue are set up: the level art is requested only
// from here, and without a catalogue that request is skipped.
void registerRankViewTemplates() {
    loadLevelSprites();
    engine::Engine& engine = engine::Engine::current();
    engine.registerTemplate(kRankWidgetTemplate, rankWidget);
    for (const std::string& name : rankNames()) {
        // The key is lower case because loadAnim lowers the rank's name before asking for it:
        // "Gold" is registered as "Rank_gold", the address loadAnim builds. The name itself keeps
        // its case for the label.
        const std::string lower = utf8::toLower(name);
        // The name is captured by value because the set it comes from is gone after the loop,
        // while the builders are called later.
        engine.registerTemplate(RankUI::ICON_PREFIX + lower,
                                [name](GameObject& root) { rankIcon(root, name); });
        engine.registerTemplate(RankUpAnimUI::PREFIX + lower,
                                [name](GameObject& root) { rankUpAnimation(root, name); });
    }
    // The popup names here must stay equal to the strings in rankViewTemplate, which looks them up
    // when no menu manager runs.
    engine.registerTemplate("RanksInfo Popup", ranksInfoPopup);
    engine.registerTemplate(kAscensionLevelBarTemplate, ascensionLevelBar);
    engine.registerTemplate("Ascension Notify Popup", ascensionNotifyPopup);
    engine.registerTemplate("Ascension Reward Popup", ascensionRewardPopup);
    engine.registerTemplate("Ascension Info Popup", ascensionInfoPopup);
    engine.registerTemplate(AscensionController::CONTENT_TEMPLATE, ascensionControllerContent);
    engine.registerTemplate(kAscensionPanelTemplate, ascensionPanel);
    engine.registerTemplate(kVictoryRewardScrollTemplate, victoryRewardScroll);
}

}  // namespace qm
