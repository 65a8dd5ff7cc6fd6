#include "modes/campaign/view/campaign_view_templates.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/buy_button_campaign.h"
#include "market/buying/purchase_campaign_frame_ui.h"
#include "market/buying/purchase_popup_templates.h"
#include "market/champions/champion_abilities_ui.h"
#include "market/champions/champion_book_ui.h"
#include "market/champions/champion_icon_ui.h"
#include "modes/campaign/view/button_campaign.h"
#include "modes/campaign/view/campaign_complete_controller.h"
#include "modes/campaign/view/campaign_difficulty_ui.h"
#include "modes/campaign/view/campaign_map_ui.h"
#include "modes/campaign/view/campaign_rewards_help_ui.h"
#include "modes/campaign/view/campaign_select_button.h"
#include "modes/campaign/view/campaign_select_controller.h"
#include "modes/campaign/view/campaign_select_scroll_ui.h"
#include "modes/campaign/view/campaign_select_unlock_anim.h"
#include "modes/campaign/view/campaign_ui.h"
#include "modes/campaign/view/campaigns_maps_ui.h"
#include "modes/campaign/view/chapter_item_ui.h"
#include "modes/campaign/view/chapters_ui.h"
#include "modes/campaign/view/map_ui.h"
#include "modes/campaign/view/missile_vfx.h"
#include "modes/campaign/view/mission_brief_controller.h"
#include "modes/campaign/view/mission_complete_controller.h"
#include "modes/campaign/view/mission_button.h"
#include "modes/campaign/view/mission_button_sign.h"
#include "modes/campaign/view/mission_item_ui.h"
#include "modes/campaign/view/unlock_campaign_anim.h"
#include "progression/view/rewards_loader_ui.h"
#include "progression/view/view_template_parts.h"
#include "shell/menu_controller.h"
#include "shell/platform_selectors.h"
#include "shell/popup_templates.h"
#include "ui/helpers/fixed_scale.h"
#include "ui/helpers/material_to_images.h"
#include "ui/scroll/pinchable_scroll_rect.h"
#include "ui/scroll/scroll_view_builder.h"
#include "ui/tooltip_core.h"
#include "ui/tween_move_ui.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;
using popup_parts::button;
using view_parts::picture;

const Color kPanelBack{0.2f, 0.19f, 0.26f, 0.95f};
const Color kItemBack{0.3f, 0.28f, 0.36f, 1.f};
const Color kDefeated{0.35f, 0.7f, 0.35f, 1.f};
const Color kMarker{0.95f, 0.85f, 0.35f, 0.45f};
const Color kPrimary{0.25f, 0.5f, 0.3f, 1.f};
const Color kGrey{0.35f, 0.35f, 0.4f, 1.f};
const Color kShade{0.f, 0.f, 0.f, 0.45f};
const Color kTint{0.45f, 0.45f, 0.5f, 1.f};

constexpr Vector2 kMissionSize{90.f, 90.f};
constexpr Vector2 kBossSize{130.f, 130.f};
constexpr Vector2 kSignSize{340.f, 120.f};
constexpr Vector2 kSelectPanel{1500.f, 860.f};
constexpr Vector2 kCampaignButton{400.f, 190.f};
constexpr Vector2 kBriefPanel{1400.f, 820.f};
constexpr Vector2 kChaptersPanel{440.f, 700.f};
constexpr Vector2 kChapterSize{400.f, 70.f};
constexpr Vector2 kMissionItemSize{380.f, 60.f};

template <class C, class F>
void onClick(engine::Button* b, C* component, F method) {
    b->onClick.addListener([ref = engine::Ref<C>(component), method] {
        if (C* c = ref.get())
            (c->*method)();
    });
}

engine::Text* text(const std::string& name, GameObject* parent, int size, Vector2 box, Vector2 at) {
    return view_parts::label(name, parent, size, box, at);
}

// A vertical scroll view whose content grows down from the top, laid out by `layout`.
template <class Layout>
Layout* topDownList(const std::string& name, GameObject* parent, Vector2 size, Vector2 at,
                    engine::ScrollRect*& scroll) {
    scroll = UiFactory::scrollView(name, parent, size);
    UiFactory::place(scroll->gameObject(), at, size);
    scroll->horizontal = false;
    for (GameObject* part : {&scroll->gameObject(), scroll->gameObject().find("Viewport")})
        if (auto* image = part ? part->getComponent<engine::Image>() : nullptr)
            image->setColor(kShade);
    GameObject* content = scroll->content.get();
    auto& rect = *content->rectTransform();
    rect.setAnchorMin({0.f, 1.f});
    rect.setAnchorMax({1.f, 1.f});
    rect.setPivot({0.5f, 1.f});
    rect.setSizeDelta({0.f, 0.f});
    rect.setAnchoredPosition({0.f, 0.f});
    content->addComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    return content->addComponent<Layout>();
}

// The size a list's layout gives an item.
void listItem(GameObject& root, Vector2 size) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta(size);
    auto* element = root.addComponent<engine::LayoutElement>();
    element->preferredWidthValue = size.x;
    element->preferredHeightValue = size.y;
}

// Three pictures named after the states, one shown at a time: white art of the sample set, so
// that the chapter tint shows on them.
GameObject* statePictures(GameObject* parent, Vector2 size) {
    GameObject* states = UiFactory::object("States", parent, size);
    const std::pair<const char*, const char*> kStates[] = {{"Defeated", "mission_state_defeated"},
                                                           {"Locked", "mission_state_locked"},
                                                           {"UnLocked", "mission_state_unlocked"}};
    for (const auto& [name, art] : kStates) {
        engine::Image* image = picture(name, states, Color::white(), size, {});
        if (auto& set = UiHooks::current().setSprite)
            set(art, image, {}, true);
    }
    return states;
}

void missionButton(GameObject& root, Vector2 size) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta(size);
    auto* b = root.addComponent<engine::Button>();
    // The state pictures keep their look; the tint of other chapters is the only change.
    b->transition = engine::Selectable::Transition::None;
    auto* mission = root.addComponent<MissionButton>();
    mission->_stateContainer = statePictures(&root, size);
    // On the pictures only: the sign hangs below the button and keeps its own colours.
    auto* tint = mission->_stateContainer->addComponent<ColorToImages>();
    tint->_color = kTint;
    mission->_colorImage = tint;
    GameObject* anchor = UiFactory::object("Sign", &root, {10.f, 10.f});
    UiFactory::place(*anchor, {0.f, size.y / 2.f + kSignSize.y / 2.f}, {10.f, 10.f});
    mission->_containerSign = anchor;
    onClick(b, mission, &MissionButton::onClick);
}

MissionButtonSign* sign(GameObject* parent) {
    engine::Image* back = picture("MissionSign", parent, kPanelBack, kSignSize, {});
    GameObject* root = &back->gameObject();
    auto* s = root->addComponent<MissionButtonSign>();
    root->addComponent<FixedScale>();
    s->_stateContainer = statePictures(root, {24.f, 24.f});
    UiFactory::place(*s->_stateContainer, {-kSignSize.x / 2.f + 20.f, kSignSize.y / 2.f - 20.f},
                     {24.f, 24.f});
    s->_icon = picture("Portrait", root, Color::white(), {96.f, 96.f}, {-110.f, 0.f});
    s->_title = text("Title", root, 24, {210.f, 100.f}, {55.f, 0.f});
    root->setActive(false);
    return s;
}

// The three difficulty buttons in a row, with their markers and effects.
CampaignDifficultyUI* difficultyRow(GameObject* parent, Vector2 at, float width) {
    GameObject* row = UiFactory::object("Difficulty", parent, {width, 44.f});
    UiFactory::place(*row, at, {width, 44.f});
    auto* ui = row->addComponent<CampaignDifficultyUI>();
    static const auto locked = [] {
        auto m = std::make_shared<engine::Material>("Sepia");
        m->setFloat("_Sepia", 0.8f);
        return m;
    }();
    constexpr std::array<const char*, 3> kNames{"Normal", "Hard", "Fearless"};
    const float w = width / 3.f - 8.f;
    for (int i = 0; i < 3; ++i) {
        engine::Button* b = button(kNames[i], row, kNames[i], kGrey,
                                   {(static_cast<float>(i) - 1.f) * (w + 8.f), 0.f}, {w, 40.f}, 20);
        auto* d = b->gameObject().addComponent<CampaignDifficultyButton>();
        d->difficulty = i + 1;
        d->_selected = &picture("Selected", &b->gameObject(), kMarker, {w, 40.f}, {})->gameObject();
        d->_selected->setActive(false);
        GameObject* state = &picture("UnlockedState", &b->gameObject(), {1.f, 0.9f, 0.4f, 0.6f},
                                     {w, 6.f}, {0.f, -20.f})
                                 ->gameObject();
        state->setActive(false);
        d->_unlockedFearlessStateVFX = state;
        auto* material = b->gameObject().addComponent<MaterialToImages>();
        material->_material = locked;
        d->_lockedMaterial = material;
        d->_campaignDifficulty = ui;
        onClick(b, d, &CampaignDifficultyButton::onClick);
        ui->_difficultyButtons.emplace_back(d);
    }
    return ui;
}

// ---- the campaign selection

void campaignSelectButton(GameObject& root) {
    listItem(root, kCampaignButton);
    picture("Back", &root, kItemBack, kCampaignButton, {});
    auto* b = root.addComponent<CampaignSelectButton>();
    b->_image = picture("Image", &root, Color::white(), {380.f, 120.f}, {0.f, 25.f});
    b->_difficulty = difficultyRow(&root, {0.f, -65.f}, 370.f);
}

void campaignSelectPopup(GameObject& root) {
    popup_parts::screenRoot(root, false);
    auto* controller = root.addComponent<CampaignSelectController>();
    GameObject* body = popup_parts::panel(root, kSelectPanel);
    auto* unlock = root.addComponent<CampaignSelectUnlockAnim>();
    controller->_unlockAnim = unlock;

    GameObject* select = UiFactory::object("Select", body, kSelectPanel);
    controller->_contentSelect = select;
    auto* scroll = select->addComponent<CampaignSelectScrollUI>();
    controller->_campaignScroll = scroll;
    scroll->_unlockAnim = unlock;
    scroll->_campaignButtonTemplate = kCampaignSelectButtonTemplate;
    engine::ScrollRect* list = nullptr;
    auto* column = topDownList<engine::VerticalLayoutGroup>("Campaigns", select, {430.f, 780.f},
                                                            {-520.f, -20.f}, list);
    column->spacing = 12.f;
    column->childAlignment = engine::TextAnchor::UpperCenter;
    scroll->_content = list->content.get();
    scroll->_scrollRect = list;

    scroll->_campaignBackground =
        picture("Panel", select, Color::white(), {960.f, 420.f}, {220.f, 160.f});
    scroll->_descriptionCampaign = text("Description", select, 26, {940.f, 140.f}, {220.f, -140.f});
    engine::Text* notUnlocked = text("NotUnlocked", select, 24, {600.f, 40.f}, {220.f, -240.f});
    notUnlocked->setText("Win every mission on the difficulty below to unlock this one");
    scroll->_messageNotUnlockedDifficulty = &notUnlocked->gameObject();
    scroll->_iconFearless =
        &picture("Fearless", select, {0.8f, 0.2f, 0.2f, 1.f}, {50.f, 50.f}, {650.f, 330.f})
             ->gameObject();
    engine::Button* play = button("Play", select, "Play", kPrimary, {520.f, -340.f});
    onClick(play, controller, &CampaignSelectController::onClickPlay);
    scroll->_selectButton = play;
    unlock->_animator = play->gameObject().addComponent<engine::anim::Animator>(restAndStates(
        "CampaignPlayArea", {oneShotState("ToUnlock", 0.3, "", Fade::None),
                             oneShotState("Unlocked", 0.3, "", Fade::None)}));
    engine::Image* chains =
        picture("Chains", &play->gameObject(), {0.55f, 0.55f, 0.6f, 0.85f}, {280.f, 24.f}, {});
    chains->raycastTarget = false;
    chains->gameObject().addComponent<engine::CanvasGroup>();
    auto* unlockButton = chains->gameObject().addComponent<UnlockButtonUI>();
    unlockButton->_animator = chains->gameObject().addComponent<engine::anim::Animator>(
        restAndStates("CampaignChains", {oneShotState("CampaignBtn_chains", 0.6, "", Fade::Out)}));
    unlock->_unlockButton = unlockButton;
    chains->gameObject().setActive(false);
    engine::Button* locked = button("Locked", select, "Locked", kGrey, {520.f, -340.f});
    onClick(locked, controller, &CampaignSelectController::onClickLocked);
    scroll->_blockButton = locked;
    // It takes the play button's place when the difficulty is locked; the scroll shows it then.
    locked->gameObject().setActive(false);
    engine::Button* help = button("Help", select, "?", kGrey, {560.f, 385.f}, {60.f, 60.f});
    onClick(help, controller, &CampaignSelectController::onClickHelp);

    GameObject* frame = UiFactory::object("Purchase", select, {560.f, 80.f});
    UiFactory::place(*frame, {120.f, -340.f}, {560.f, 80.f});
    auto* purchase = frame->addComponent<PurchaseCampaignFrameUI>();
    for (int i = 0; i < 2; ++i) {
        GameObject* slot = UiFactory::object("Buy " + std::to_string(i + 1), frame, {260.f, 70.f});
        UiFactory::place(*slot, {(static_cast<float>(i) - 0.5f) * 280.f, 0.f}, {260.f, 70.f});
        auto* buy = makeBuyButton<BuyButtonCampaign>(*slot);
        (i == 0 ? purchase->_buyButton1 : purchase->_buyButton2) = buy;
    }
    scroll->_purchaseFrame = purchase;

    GameObject* helpPanel = UiFactory::object("HelpContent", body, kSelectPanel);
    auto* rewards = helpPanel->addComponent<CampaignRewardsHelpUI>();
    scroll->_help = rewards;
    text("Title", helpPanel, 40, {900.f, 60.f}, {0.f, 360.f})->setText("Campaign rewards");
    engine::ScrollRect* cards = nullptr;
    auto* layout = topDownList<engine::GridLayoutGroup>("Rewards", helpPanel, {1400.f, 620.f},
                                                        {0.f, 0.f}, cards);
    layout->cellSize = {200.f, 280.f};
    layout->spacing = {16.f, 16.f};
    GameObject* grid = cards->content.get();
    rewards->_contentCards = grid;
    rewards->_scrollRect = cards;
    constexpr std::array<const char*, 3> kHolders{"Complete Normal", "Complete Hard",
                                                  "Complete Fearless"};
    std::array<engine::Ref<TooltipCore>*, 3> tips{&rewards->_toolTipPack, &rewards->_toolTipPack2,
                                                  &rewards->_toolTipPack3};
    for (std::size_t i = 0; i < kHolders.size(); ++i) {
        engine::Image* holder = picture(kHolders[i], grid, kItemBack, {200.f, 280.f}, {});
        RewardsLoaderUI* loader = view_parts::rewardsRow(&holder->gameObject(), {0.f, 0.f}, true);
        loader->gameObject().transform().setLocalScale({0.5f, 0.5f, 1.f});
        rewards->rewardsDifficulty[i] = loader;
        *tips[i] = holder->gameObject().addComponent<TooltipCore>();
    }
    engine::Button* closeHelp = button("CloseHelp", helpPanel, "Back", kGrey, {0.f, -360.f});
    onClick(closeHelp, controller, &CampaignSelectController::onClickCloseHelp);
    helpPanel->setActive(false);
    controller->_contentHelp = helpPanel;

    engine::Button* close =
        button("Close", body, "X", kGrey,
               {kSelectPanel.x / 2.f - 45.f, kSelectPanel.y / 2.f - 45.f}, {70.f, 70.f});
    onClick(close, controller, &CampaignSelectController::clickClose);
}

// ---- the mission brief

ChampionOnBookUI* championFrame(const std::string& name, GameObject* parent, Vector2 at,
                                bool opponent) {
    engine::Image* back = picture(name, parent, kItemBack, {300.f, 380.f}, at);
    GameObject* root = &back->gameObject();
    auto* frame = root->addComponent<ChampionOnBookUI>();
    frame->_isOpponent = opponent;
    engine::Image* portrait =
        picture("Portrait", root, Color::white(), {260.f, 300.f}, {0.f, 25.f});
    auto* icon = portrait->gameObject().addComponent<ChampionIconUI>();
    icon->_image = portrait;
    icon->_type = ChampionIconUI::type::MissionBrief;
    frame->_championIcon = icon;
    frame->_nameText = text("Name", root, 26, {280.f, 40.f}, {0.f, -165.f});
    return frame;
}

void missionBriefPopup(GameObject& root) {
    popup_parts::screenRoot(root, false);
    auto* brief = root.addComponent<MissionBriefController>();
    GameObject* body = popup_parts::panel(root, kBriefPanel);
    brief->_title = text("Title", body, 40, {900.f, 60.f}, {0.f, 360.f});
    brief->_championUser = championFrame("User", body, {-500.f, 90.f}, false);
    GameObject* enemy = UiFactory::object("Opponent", body, {300.f, 600.f});
    UiFactory::place(*enemy, {500.f, 0.f}, {300.f, 600.f});
    auto* opponent = enemy->addComponent<MissionBriefOpponentUI>();
    opponent->_championFrame = championFrame("Champion", enemy, {0.f, 90.f}, true);
    GameObject* abilities = UiFactory::object("Abilities", enemy, {300.f, 180.f});
    UiFactory::place(*abilities, {0.f, -210.f}, {300.f, 180.f});
    opponent->_abilities = abilities->addComponent<ChampionAbilitiesUI>();
    brief->_opponent = opponent;
    brief->_description = text("Description", body, 26, {620.f, 300.f}, {0.f, 120.f});
    RewardsLoaderUI* rewards = view_parts::rewardsRow(body, {0.f, -130.f}, true);
    rewards->gameObject().transform().setLocalScale({0.6f, 0.6f, 1.f});
    brief->_rewardLoader = rewards;
    engine::Text* collected = text("Collected", body, 28, {600.f, 50.f}, {0.f, -130.f});
    collected->setText("Rewards collected");
    brief->_rewardsCollectedText = &collected->gameObject();
    engine::Button* fight = button("Fight", body, "Fight", kPrimary, {0.f, -330.f});
    onClick(fight, brief, &MissionBriefController::onClickPlay);
    brief->_buttonFight = fight;
    engine::Button* boss = button("FightBoss", body, "Fight the boss", {0.6f, 0.2f, 0.2f, 1.f},
                                  {0.f, -330.f}, {320.f, 70.f});
    onClick(boss, brief, &MissionBriefController::onClickPlay);
    brief->_buttonFightBoss = boss;
    // It takes the fight button's place for a boss mission; the brief shows it then.
    boss->gameObject().setActive(false);
    engine::Button* deck = button("Deck", body, "Deck", kGrey, {-400.f, -330.f});
    onClick(deck, brief, &MissionBriefController::onClickSwitch);
    engine::Button* close =
        button("Close", body, "X", kGrey, {kBriefPanel.x / 2.f - 45.f, kBriefPanel.y / 2.f - 45.f},
               {70.f, 70.f});
    onClick(close, brief, &MissionBriefController::onClickClose);
}

// ---- the campaign complete popup

void campaignCompletedPopup(GameObject& root) {
    popup_parts::screenRoot(root, false);
    auto* complete = root.addComponent<CampaignCompleteController>();
    GameObject* body = popup_parts::panel(root, {1100.f, 700.f});
    const auto line = [body](const char* name, const char* caption, int size, Vector2 at) {
        engine::Text* t = text(name, body, size, {1000.f, 60.f}, at);
        t->setText(caption);
        return &t->gameObject();
    };
    complete->_campaignTitle = line("Title", "Campaign complete", 48, {0.f, 280.f});
    complete->_tutorialTitle = line("TutorialTitle", "Lessons complete", 48, {0.f, 280.f});
    complete->_tipUnlockedDifficultyHard = line("TipHard", "Hard is now open", 30, {0.f, -180.f});
    complete->_tipUnlockedDifficultyFearless =
        line("TipFearless", "Fearless is now open", 30, {0.f, -180.f});
    complete->_tipTutorial =
        line("TipTutorial", "Your first pack waits in the market", 30, {0.f, -180.f});
    // The title and the tip share their places; the campaign's one shows until init picks.
    for (GameObject* alternative : {complete->_tutorialTitle.get(), complete->_tipUnlockedDifficultyHard.get(),
                                    complete->_tipUnlockedDifficultyFearless.get(), complete->_tipTutorial.get()})
        alternative->setActive(false);
    complete->_tutorialPack =
        &picture("TutorialPack", body, {0.6f, 0.4f, 0.8f, 1.f}, {180.f, 240.f}, {0.f, 40.f})
             ->gameObject();
    RewardsLoaderUI* rewards = view_parts::rewardsRow(body, {0.f, 40.f}, true);
    rewards->gameObject().transform().setLocalScale({0.7f, 0.7f, 1.f});
    complete->_rewardLoader = rewards;
    MenuController* menu = root.getComponent<MenuController>();
    engine::Button* close = button("Continue", body, "Continue", kPrimary, {0.f, -290.f});
    close->onClick.addListener([ref = engine::Ref<MenuController>(menu)] {
        if (MenuController* m = ref.get())
            m->onExit({});
    });
}

void missionCompletePopup(GameObject& root) {
    popup_parts::screenRoot(root, false);
    auto* complete = root.addComponent<MissionCompleteController>();
    GameObject* body = popup_parts::panel(root, {1000.f, 720.f});
    complete->_titleText = text("Title", body, 46, {900.f, 60.f}, {0.f, 300.f});
    complete->_championFrame = championFrame("Enemy", body, {-260.f, 20.f}, true);
    complete->_description = text("Description", body, 28, {420.f, 380.f}, {200.f, 20.f});
    engine::Button* close =
        button("Close", body, "X", kGrey, {455.f, 315.f}, {70.f, 70.f});
    onClick(close, complete, &MissionCompleteController::onClickClose);
    engine::Button* next = button("Continue", body, "Continue", kPrimary, {0.f, -290.f});
    onClick(next, complete, &MissionCompleteController::onClickContinue);
    complete->_textButton = next->gameObject().getComponentInChildren<engine::Text>(true);
}

// ---- the missile that opens the next mission

void missileGlow(GameObject& root, Color colour, float size) {
    root.ensureRectTransform();
    engine::Image* glow = root.addComponent<engine::Image>();
    glow->setColor(colour);
    root.rectTransform()->setSizeDelta({size, size});
    glow->raycastTarget = false;
}

// ---- the boss of a campaign unlocked just now

void unlockBoss(GameObject& root, bool leftHand) {
    root.ensureRectTransform();
    const Vector2 size{420.f, 560.f};
    UiFactory::place(root, {leftHand ? -600.f : 600.f, -40.f}, size);
    engine::Image* back = root.addComponent<engine::Image>();
    back->setColor({0.f, 0.f, 0.f, 0.f});
    auto* b = root.addComponent<engine::Button>();
    b->targetGraphic = back;
    root.addComponent<engine::CanvasGroup>();
    auto* boss = root.addComponent<UnlockCampaignBossUI>();
    GameObject* vfx = UiFactory::object("VFX", &root, size);
    boss->_containerVFX = vfx;
    boss->_image = picture("Boss", &root, Color::white(), {320.f, 420.f}, {0.f, -40.f});
    // The bubble speaks from the boss's inner side, over the menu's open middle: above the boss
    // it would cover the map's title.
    engine::Image* bubbleBack = picture("Bubble", &root, {0.95f, 0.93f, 0.85f, 1.f},
                                        {380.f, 110.f}, {leftHand ? 410.f : -410.f, 60.f});
    auto* bubble = bubbleBack->gameObject().addComponent<BossBubbleUI>();
    bubble->_text = text("Text", &bubbleBack->gameObject(), 24, {350.f, 100.f}, {});
    bubble->_text->setColor({0.15f, 0.12f, 0.1f, 1.f});
    boss->_bubble = bubble;
    onClick(b, boss, &UnlockCampaignBossUI::onClick);
}

void unlockBossGlow(GameObject& root, Color colour) {
    missileGlow(root, colour, 380.f);
    engine::anim::TweenRequest pulse;
    pulse.kind = engine::anim::TweenKind::ScaleTo;
    pulse.x = pulse.y = 1.15f;
    pulse.z = 1.f;
    pulse.time = 0.8f;
    pulse.loopType = engine::anim::LoopType::pingPong;
    engine::anim::Tweens::start(root, std::move(pulse));
}

// ---- the chapter panel

void missionItem(GameObject& root, bool boss) {
    listItem(root, kMissionItemSize);
    engine::Image* back = root.addComponent<engine::Image>();
    back->setColor(boss ? Color{0.45f, 0.22f, 0.22f, 1.f} : kItemBack);
    auto* b = root.addComponent<engine::Button>();
    b->targetGraphic = back;
    auto* item = root.addComponent<MissionItemUI>();
    item->_backgroundWon = &picture("Won", &root, kDefeated, kMissionItemSize, {})->gameObject();
    item->_selectedNormal =
        &picture("Selected", &root, kMarker, kMissionItemSize, {})->gameObject();
    item->_selectedWon =
        &picture("SelectedWon", &root, kMarker, kMissionItemSize, {})->gameObject();
    item->_image = picture("Portrait", &root, Color::white(), {50.f, 50.f}, {-150.f, 0.f});
    item->_text = text("Title", &root, 22, {280.f, 50.f}, {30.f, 0.f});
    item->_lock = &picture("Lock", &root, kShade, kMissionItemSize, {})->gameObject();
    onClick(b, item, &MissionItemUI::onClick);
}

void chapterItem(GameObject& root) {
    listItem(root, kChapterSize);
    auto* b = root.addComponent<engine::Button>();
    auto* chapter = root.addComponent<ChapterItemUI>();
    chapter->_background = &picture("Background", &root, kItemBack, kChapterSize, {})->gameObject();
    chapter->_backgroundWon =
        &picture("BackgroundWon", &root, kDefeated, kChapterSize, {})->gameObject();
    b->targetGraphic = chapter->_background->getComponent<engine::Image>();
    chapter->_image = picture("Picture", &root, Color::white(), {90.f, 60.f}, {-150.f, 0.f});
    chapter->_text = text("Title", &root, 24, {280.f, 50.f}, {40.f, 0.f});
    chapter->_blackLayer = &picture("Shade", &root, kShade, kChapterSize, {})->gameObject();
    chapter->_lock =
        &picture("Lock", &root, {0.1f, 0.1f, 0.1f, 0.9f}, {36.f, 36.f}, {170.f, 0.f})->gameObject();
    chapter->_missionTemplate = kMissionItemTemplate;
    chapter->_missionBossTemplate = kMissionItemBossTemplate;
    onClick(b, chapter, &ChapterItemUI::onClick);
}

ChaptersUI* chaptersPanel(const std::string& name, GameObject* parent, float scale,
                          CampaignUI* screen) {
    // The panel's top stays below the header's left buttons and the quest button that ends
    // them, so that none of them sits on its title bar; its bottom stays on the screen.
    const float top = 540.f - 400.f * scale;
    const float bottom = -520.f;
    const Vector2 size{kChaptersPanel.x * scale, std::min(kChaptersPanel.y * scale, top - bottom)};
    GameObject* root = UiFactory::object(name, parent, size);
    UiFactory::place(*root, {-960.f + size.x / 2.f + 20.f, top - size.y / 2.f}, size);
    auto* move = root->addComponent<TweenMoveInOutUI>();
    move->_startLocation = root->transform().localPosition();
    move->_init = true;
    move->fromOffset = {-size.x - 40.f, 0.f, 0.f};
    move->time = 0.3f;
    auto* chapters = root->addComponent<ChaptersUI>();
    chapters->_campaignUi = screen;
    chapters->_chapterTemplate = kChapterItemTemplate;
    engine::Button* header =
        button("Header", root, "Chapters", kGrey, {0.f, size.y / 2.f - 30.f}, {size.x, 56.f});
    onClick(header, chapters, &ChaptersUI::onClick);
    GameObject* expanded = UiFactory::object("Expanded", root, size);
    chapters->_collapseContent = expanded;
    picture("Back", expanded, kPanelBack, {size.x, size.y - 60.f}, {0.f, -30.f});
    chapters->_difficultyUI = difficultyRow(expanded, {0.f, size.y / 2.f - 90.f}, size.x - 30.f);
    engine::ScrollRect* list = nullptr;
    auto* column = topDownList<engine::VerticalLayoutGroup>(
        "Chapters", expanded, {size.x - 20.f, size.y - 140.f}, {0.f, -70.f}, list);
    column->spacing = 6.f;
    column->childAlignment = engine::TextAnchor::UpperCenter;
    chapters->_contentItems = list->content.get();
    chapters->_scrollRect = list;
    GameObject* collapsed = UiFactory::object("CollapsedTitle", root, {size.x, 56.f});
    UiFactory::place(*collapsed, {0.f, size.y / 2.f - 30.f}, {size.x, 56.f});
    collapsed->setActive(false);
    chapters->_collapsedTitle = collapsed;
    return chapters;
}

const TemplateBuilder kTemplates[] = {
    {kCampaignSelectPopupTemplate, campaignSelectPopup},
    {kCampaignSelectButtonTemplate, campaignSelectButton},
    {kMissionBriefPopupTemplate, missionBriefPopup},
    {kCampaignCompletedPopupTemplate, campaignCompletedPopup},
    {kMissionCompletePopupTemplate, missionCompletePopup},
    {kUnlockBossLeftTemplate, [](GameObject& root) { unlockBoss(root, true); }},
    {kUnlockBossRightTemplate, [](GameObject& root) { unlockBoss(root, false); }},
    {"campaign_unlock_vfx_virode_ro_zazizar",
     [](GameObject& root) { unlockBossGlow(root, {0.4f, 0.9f, 0.8f, 0.35f}); }},
    {"campaign_unlock_vfx_the_ash_road",
     [](GameObject& root) { unlockBossGlow(root, {1.f, 0.5f, 0.2f, 0.35f}); }},
    {kMissileTemplate,
     [](GameObject& root) {
         missileGlow(root, {1.f, 0.85f, 0.4f, 1.f}, 40.f);
         root.addComponent<MissileVFX>()->easeType = engine::anim::EaseType::easeInOutSine;
     }},
    {kMissileFlashTemplate,
     [](GameObject& root) { missileGlow(root, {1.f, 0.95f, 0.7f, 0.6f}, 120.f); }},
    {kMissileImpactTemplate,
     [](GameObject& root) { missileGlow(root, {1.f, 0.7f, 0.3f, 0.6f}, 160.f); }},
    {kMissionButtonTemplate, [](GameObject& root) { missionButton(root, kMissionSize); }},
    {kMissionButtonBossTemplate, [](GameObject& root) { missionButton(root, kBossSize); }},
    {kChapterItemTemplate, chapterItem},
    {kMissionItemTemplate, [](GameObject& root) { missionItem(root, false); }},
    {kMissionItemBossTemplate, [](GameObject& root) { missionItem(root, true); }},
};

}  // namespace

void registerCampaignViewTemplates() {
    registerTemplates(kTemplates);
}

std::vector<std::string> campaignViewTemplateNames() {
    return templateNames(kTemplates);
}

ButtonCampaign* buildCampaignButtonHighlight(GameObject& campaignButton) {
    const engine::RectTransform* rect = campaignButton.rectTransform();
    const Vector2 size = rect ? rect->rect().size() : Vector2{260.f, 70.f};
    engine::Image* glow = picture("Highlight", &campaignButton, {1.f, 0.85f, 0.35f, 0.45f},
                                  {size.x + 16.f, size.y + 16.f}, {});
    glow->raycastTarget = false;
    glow->gameObject().setAsFirstSibling();
    auto* highlight = campaignButton.addComponent<ButtonCampaign>();
    highlight->_highlight = &glow->gameObject();
    glow->gameObject().setActive(ButtonCampaign::hasToHighlight());
    return highlight;
}

UnlockCampaignAnim* buildUnlockCampaignAnim(GameObject& mainMenuRoot) {
    GameObject* holder = UiFactory::object("UnlockCampaign", &mainMenuRoot, {1920.f, 1080.f});
    UiFactory::stretch(*holder);
    auto* anim = mainMenuRoot.addComponent<UnlockCampaignAnim>();
    anim->_container = holder;
    anim->_bossTemplateLeft = kUnlockBossLeftTemplate;
    anim->_bossTemplateRight = kUnlockBossRightTemplate;
    return anim;
}

CampaignUI* buildCampaignScreen(GameObject& parent) {
    GameObject* root = UiFactory::object("Campaign", &parent, {1920.f, 1080.f});
    UiFactory::stretch(*root);
    auto* screen = root->addComponent<CampaignUI>();
    GameObject* content = UiFactory::object("Content", root, {1920.f, 1080.f});
    UiFactory::stretch(*content);

    PinchableScrollRect* pinch =
        buildPinchMap("CampaignMaps", content, {1920.f, 1080.f},
                      {kMissionButtonsArea.x + 300.f, kMissionButtonsArea.y + 300.f});
    UiFactory::stretch(pinch->gameObject());
    GameObject* mapContent = pinch->content.get();
    auto* maps = pinch->gameObject().addComponent<CampaignsMapsUI>();
    maps->_scrollMap = pinch;
    GameObject* start = UiFactory::object("StartLocation", mapContent, {10.f, 10.f});
    maps->_startLocationMap = start;
    GameObject* mapObject = UiFactory::object("CampaignMap", mapContent, kMissionButtonsArea);
    auto* map = mapObject->addComponent<CampaignMapUI>();
    map->_mapContainer = mapContent;
    map->_missionButtonTemplate = kMissionButtonTemplate;
    map->_missionButtonBossTemplate = kMissionButtonBossTemplate;
    map->_buttonsContainer = UiFactory::object("Buttons", mapObject, kMissionButtonsArea);
    map->_sign = sign(mapObject);
    auto* missile = mapObject->addComponent<ShotMissileVFX>();
    missile->_sourceTemplateVFX = kMissileFlashTemplate;
    missile->_targetTemplateVFX = kMissileImpactTemplate;
    missile->_missileTemplateVFX = kMissileTemplate;
    missile->_containerMissile = map->_buttonsContainer;
    screen->_campaignsMaps = maps;
    screen->_map = &pinch->gameObject();
    auto* world = pinch->gameObject().addComponent<MapUI>();
    GameObject* effects = UiFactory::object("Effects", mapContent, kMissionButtonsArea);
    world->_vfxContainer = effects;

    GameObject* panels = UiFactory::object("ChapterPanels", content, {1920.f, 1080.f});
    UiFactory::stretch(*panels);
    auto* selector = panels->addComponent<PlatformUISelector>();
    selector->_standaloneUI = &chaptersPanel("Chapters", panels, 1.f, screen)->gameObject();
    selector->_mobileUI = &chaptersPanel("Chapters Mobile", panels, 1.25f, screen)->gameObject();
    screen->_chaptersPlatformSelect = selector;

    engine::Image* mark =
        picture("Mark", content, {0.9f, 0.8f, 0.5f, 1.f}, {120.f, 120.f}, {860.f, -420.f});
    engine::Image* logo = picture("Logo", content, Color::white(), {360.f, 140.f}, {0.f, 440.f});
    auto* logoButton = logo->gameObject().addComponent<CampaignCenterButton>();
    logoButton->_campaignMapUI = maps;
    logoButton->_image = logo;
    screen->_campaignLogo = logoButton;
    engine::Button* centre =
        button("CenterButton", content, "", Color::white(), {860.f, -300.f}, {110.f, 110.f});
    auto* centreButton = centre->gameObject().addComponent<CampaignCenterButton>();
    centreButton->_campaignMapUI = maps;
    centreButton->_image = centre->gameObject().getComponent<engine::Image>();
    onClick(centre, centreButton, &CampaignCenterButton::onClick);
    screen->_centerButton = centreButton;
    engine::Button* switchButton =
        button("Switch", content, "Campaigns", kGrey, {760.f, 440.f}, {260.f, 64.f});
    onClick(switchButton, screen, &CampaignUI::onClickSwitch);

    auto* show = root->addComponent<CampaignShowAnim>();
    show->_content = content;
    show->_campaignMapsUI = maps;
    show->_mark = &mark->gameObject();
    show->_logo = &logo->gameObject();
    show->_chaptersPlatformSelect = selector;
    show->_switch = &switchButton->gameObject();
    screen->_showAnim = show;
    content->setActive(false);
    return screen;
}

}  // namespace qm
