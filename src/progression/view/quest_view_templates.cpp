/*
 * Builds the quest views' object trees in code: rows, progress entries, popups, the arena panel
 * and the quest button. Each builder receives a root object, hangs pictures, labels and controls
 * under it, adds the controller component and stores pointers to the parts in that component's
 * fields. The shared helpers come first, and questRow is the main one, since the login popup, the
 * completion popup and the standalone row are all made with it. A table at the end pairs each
 * builder with a template name; registration hands those pairs to the engine, and other builders
 * pass some of the same names to components that refer to a template by name.
 */
#include "progression/view/quest_view_templates.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "progression/view/quest_arena_unlocked_controller.h"
#include "progression/view/quest_button.h"
#include "progression/view/quest_complete_controller.h"
#include "progression/view/quest_objective_ui.h"
#include "progression/view/quest_objectives_ui.h"
#include "progression/view/quest_progress_controller.h"
#include "progression/view/quests_ui.h"
#include "progression/view/rewards_loader_ui.h"
#include "progression/view/view_template_parts.h"
#include "shell/asset_manager.h"
#include "shell/audio_widgets.h"
#include "shell/menu_controller.h"
#include "shell/view_type.h"
#include "ui/anim_fade_ui.h"
#include "ui/localization/localization_ui.h"
#include "ui/tooltip_core.h"
#include "ui/ui_hooks.h"
#include "ui/progress_bar_ui.h"
#include "ui/timer_text.h"

namespace qm {

namespace {

using namespace view_parts;
using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

const Color kRowPanel{0.24f, 0.22f, 0.3f, 1.f};
const Color kBarBack{0.1f, 0.1f, 0.12f, 1.f};
const Color kBarFill{0.35f, 0.75f, 0.35f, 1.f};
const Color kReroll{0.9f, 0.7f, 0.25f, 1.f};
const Color kGlow{1.f, 0.9f, 0.5f, 0.25f};
const Color kButtonPlate{0.16f, 0.3f, 0.52f, 1.f};

constexpr Vector2 kRowSize{1200.f, 190.f};
constexpr Vector2 kBarSize{420.f, 34.f};
// Centre-to-centre distance of stacked rows: with rows 190 high it leaves a gap of 15, so a taller
// kRowSize needs a larger value here too.
constexpr float kRowSpacing = 205.f;
constexpr Vector2 kEntrySize{900.f, 130.f};
constexpr float kRewardScale = 0.7f;
// Length of both animator states of a progress entry, the way in as well as the way out.
constexpr double kEntryOutSeconds = 0.5;

// The component sits on the background picture, with fill and text as its children, so moving or
// hiding the returned bar's object takes all three along. The fill has the full bar size and is of
// type Filled, so progress shows as a filled fraction of the image and not as a change of width.
ProgressBarUI* bar(GameObject* parent, Vector2 at) {
    engine::Image* back = picture("Progress", parent, kBarBack, kBarSize, at);
    engine::Image* fill = picture("Fill", &back->gameObject(), kBarFill, kBarSize, {});
    fill->setType(engine::Image::Type::Filled);
    auto* progress = back->gameObject().addComponent<ProgressBarUI>();
    progress->_imageFill = fill;
    progress->_textFill = label("Text", &back->gameObject(), 24, kBarSize, {});
    return progress;
}

// The label shows the text of `key`, in the selected language.
engine::Text* localized(engine::Text* text, const char* key) {
    // Adds a new component on each call, so call it once per label. The same text is returned so
    // that the call can wrap label() directly.
    text->gameObject().addComponent<LocalizationUI>()->_id = key;
    return text;
}

// A button on a deep plate with its caption in white, the caption the text of `key`.
void plate(engine::Button& button, const char* key) {
    if (auto* image = button.gameObject().getComponent<engine::Image>())
        image->setColor(kButtonPlate);
    // The caption is looked up below the button because the factory keeps it on a child object.
    // Both lookups are tested, so a button lacking an image or a caption just keeps its look.
    if (auto* caption = button.gameObject().getComponentInChildren<engine::Text>(true)) {
        caption->setColor(Color::white());
        caption->setFontSize(28);
        localized(caption, key);
    }
}

// An "X" that closes the popup of `menu`, as the back key does.
void closeButton(GameObject* parent, Vector2 at, MenuController* menu) {
    engine::Button* close = UiFactory::button("Close", parent, "X");
    UiFactory::place(close->gameObject(), at, {70.f, 70.f});
    if (auto* image = close->gameObject().getComponent<engine::Image>())
        image->setColor(kButtonPlate);
    if (auto* caption = close->gameObject().getComponentInChildren<engine::Text>(true)) {
        caption->setColor(Color::white());
        caption->setFontSize(36);
    }
    // The listener keeps a Ref and tests it at click time, so a click that arrives when the menu
    // no longer resolves does nothing.
    close->onClick.addListener([ref = engine::Ref<MenuController>(menu)] {
        if (MenuController* m = ref.get())
            m->onClickBack();
    });
}

// A quest row's component `Row` (with its fade) on `host`, its parts under `root`.
template <class Row>
Row* questRow(GameObject& host, GameObject& root, Vector2 size) {
    // Host and root may be one object, as in a plain row, or two, as in the completion popup,
    // where the component and its fade sit on the popup and only the visible parts go under the
    // body. The rect transform has to exist before its size is set on the next line.
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta(size);
    // The group is fetched or added because the host may already carry one; it is in place before
    // the fade component joins it.
    host.getOrAddComponent<engine::CanvasGroup>();
    auto* fadeOut = host.addComponent<AnimFadeOutUI>();
    fadeOut->time = 1.f;
    auto* row = host.addComponent<Row>();
    GameObject* panel = &picture("Panel", &root, kRowPanel, size, {})->gameObject();
    // The left column shares one edge: labels 700 wide centred at -200 start at -550, and so does
    // the bar, 420 wide centred at -340. The bar ends at -130, which is exactly where the time
    // label, 260 wide around 0, begins. Changing one width or offset means rechecking the others.
    row->_title = label("Title", panel, 34, {700.f, 46.f}, {-200.f, 55.f});
    row->_textDescription = label("Description", panel, 26, {700.f, 40.f}, {-200.f, 5.f});
    row->_progressBar = bar(panel, {-340.f, -50.f});
    engine::Text* timeText = label("TimeLeft", panel, 24, {260.f, 34.f}, {0.f, -50.f});
    // The row's field takes the component that drives the countdown, not the text itself, so the
    // text is handed to that component first.
    auto* timeLeft = timeText->gameObject().addComponent<QuestTimeLeftUI>();
    timeLeft->_timeText = timeText;
    row->_textTimeLeft = timeLeft;
    RewardsLoaderUI* rewards = rewardsRow(panel, {240.f, 0.f}, true);
    rewards->gameObject().transform().setLocalScale({kRewardScale, kRewardScale, 1.f});
    // A row's collection credits the session before its reward flies.
    rewards->_amountsAdded = true;
    row->_rewardItem = rewards;
    engine::Button* reroll = UiFactory::button("Reroll", panel, "");
    // Placed from the right edge: for a row 1200 wide the centre is at 540 and the button ends at
    // 580, 20 short of the panel's edge.
    UiFactory::place(reroll->gameObject(), {size.x / 2.f - 60.f, 0.f}, {80.f, 80.f});
    if (auto* image = reroll->gameObject().getComponent<engine::Image>())
        image->setColor(kReroll);
    // Ref is of the base type QuestObjectiveUI, so one listener serves every Row type; Row must
    // therefore derive from it and have the fields filled in here.
    engine::Ref<QuestObjectiveUI> ref(row);
    reroll->onClick.addListener([ref] {
        if (auto* r = ref.get())
            r->onClickReRoll();
    });
    row->_reloadButton = reroll;
    row->_reloadSp = namedSprite("quest_reroll");
    row->_reloadLockedSp = namedSprite("quest_reroll_locked");
    GameObject* loading = &picture("Loading", panel, Color::white(), {60.f, 60.f}, {0.f, 0.f})
                               ->gameObject();
    // Starts hidden; the row gets the pointer so that it can be switched on later.
    loading->setActive(false);
    row->_loading = loading;
    GameObject* fx = UiFactory::object("Effects", panel, size);
    // The conditional yields the field itself, not a copy, so the assignment lands in the row: the
    // first pass fills _vfxNew, the second _vfxReRoll. Both effects start inactive and cover the
    // whole row.
    for (const char* name : {"VfxNew", "VfxReRoll"}) {
        GameObject* effect = &picture(name, fx, kGlow, size, {})->gameObject();
        effect->setActive(false);
        (std::string(name) == "VfxNew" ? row->_vfxNew : row->_vfxReRoll) = effect;
    }
    return row;
}

void questObjective(GameObject& root) {
    questRow<QuestObjectiveUI>(root, root, kRowSize);
}

void questProgressEntry(GameObject& root) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta(kEntrySize);
    auto* entry = root.addComponent<QuestProgressUI>();
    GameObject* panel = &picture("Panel", &root, kRowPanel, kEntrySize, {})->gameObject();
    entry->_textDescription = label("Description", panel, 28, {800.f, 44.f}, {0.f, 25.f});
    entry->_progressBar = bar(panel, {0.f, -30.f});
    // The controller is made anew for each entry and shared with its animator. Its two states
    // carry only a name and a length; the way out takes its name from QuestProgressUI::OUT_STATE
    // so that the component and the animator agree on it.
    auto controller = std::make_shared<engine::anim::AnimatorController>();
    controller->name = "QuestProgressEntry";
    controller->layers.push_back(engine::anim::AnimatorLayerData{
        .states = {{.name = "QuestProgressAnimIn", .length = kEntryOutSeconds},
                   {.name = QuestProgressUI::OUT_STATE, .length = kEntryOutSeconds}}});
    root.addComponent<engine::anim::Animator>()->setController(controller);
}

void questLoginPopup(GameObject& root) {
    // screen() comes first because the close button below needs the menu it returns.
    MenuController* menu = screen(root);
    auto* controller = root.addComponent<QuestController>();
    auto* list = root.addComponent<QuestObjectivesUI>();
    controller->_objectivesUI = list;
    const Vector2 panelSize{kRowSize.x + 80.f, 980.f};
    GameObject* panel = &picture("Panel", &root, kPanel, panelSize, {})->gameObject();
    localized(label("Header", panel, 44, {800.f, 60.f}, {0.f, 440.f}), "quests_title");
    // The popup closes as the back key closes it.
    closeButton(panel, {panelSize.x / 2.f - 50.f, panelSize.y / 2.f - 50.f}, menu);
    GameObject* objectives = UiFactory::object("Objectives", panel, panelSize);
    for (int i = 0; i < kQuestPopupObjectiveRows; ++i) {
        GameObject* row = UiFactory::object("Row " + std::to_string(i), objectives, kRowSize);
        // Rows run downwards from y 300: row 0 is at 300, row 1 at 95. They are appended in that
        // order, so an index in _objectivesQuests matches the position on screen.
        UiFactory::place(*row, {0.f, 300.f - kRowSpacing * static_cast<float>(i)}, kRowSize);
        list->_objectivesQuests.emplace_back(questRow<QuestObjectiveUI>(*row, *row, kRowSize));
    }
    GameObject* weekly = UiFactory::object("Weekly", panel, kRowSize);
    // Takes the slot after the last objective row, lowered by another 30, so the gap above the
    // weekly row is 45 instead of 15.
    UiFactory::place(*weekly, {0.f, 300.f - kRowSpacing * kQuestPopupObjectiveRows - 30.f}, kRowSize);
    QuestObjectiveUI* week = questRow<QuestObjectiveUI>(*weekly, *weekly, kRowSize);
    // Only objective quests are rerolled.
    week->_reloadButton->gameObject().setActive(false);
    // Cleared only after the button was hidden through this same pointer. The object stays in the
    // tree, but the row no longer refers to it.
    week->_reloadButton = nullptr;
    list->_weekQuests = week;
    // Centred on the last objective row's position, so it shares that space with the row.
    GameObject* comeback = &picture("Comeback", panel, kRowPanel, {600.f, 80.f},
                                    {0.f, 300.f - kRowSpacing * (kQuestPopupObjectiveRows - 1)})
                                ->gameObject();
    auto* panelUi = comeback->addComponent<QuestObjectiveComebackUI>();
    // Shown when the objective quests are done: what the countdown below it counts to.
    localized(label("NoQuests", comeback, 28, {560.f, 40.f}, {0.f, 20.f}), "quests_none_left");
    engine::Text* text = label("TimeNext", comeback, 28, {560.f, 40.f}, {0.f, -20.f});
    auto* timeNext = text->gameObject().addComponent<QuestTimeLeftTomorrowUI>();
    timeNext->_timeText = text;
    panelUi->_timeNext = timeNext;
    list->_objectiveComeback = panelUi;
}

void questProgressPopup(GameObject& root) {
    screen(root);
    auto* dialog = root.addComponent<QuestProgressController>();
    GameObject* panel = &picture("Panel", &root, kPanel, {1000.f, 600.f}, {})->gameObject();
    // The content is 560 high in a panel of 600. Four entries of 130 with spacing 10 take 550, so
    // a fifth would run over.
    GameObject* content = UiFactory::object("Content", panel, {1000.f, 560.f});
    auto* layout = content->addComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 10.f;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    dialog->_content = content;
    // Entries aren't built here: the dialog receives the name under which questProgressEntry is
    // registered in kTemplates.
    dialog->_entryTemplate = kQuestProgressEntryTemplate;
}

void questCompletePopup(GameObject& root) {
    screen(root);
    // Given no size of its own, as stretch() sets its extent; the button added to it below turns
    // this backdrop into the click target that calls onPress().
    GameObject* dim = &picture("ClickToClose", &root, kDim, {}, {})->gameObject();
    UiFactory::stretch(*dim);
    GameObject* body = UiFactory::object("Quest", &root, kRowSize);
    // The popup root is the host, so the controller and its fade apply to the dialog as a whole,
    // while the row's parts are laid out under the body.
    auto* dialog = questRow<QuestCompleteController>(root, *body, kRowSize);
    // The dialog's own heading, apart from the quest's _title inside the row. At y 200 and 70 high
    // it reaches down to 165, clear of the row's top at 95.
    dialog->_textTitle = label("DialogTitle", &root, 48, {900.f, 70.f}, {0.f, 200.f});
    engine::Ref<QuestCompleteController> ref(dialog);
    dim->addComponent<engine::Button>()->onClick.addListener([ref] {
        if (auto* d = ref.get())
            d->onPress();
    });
}

void questsArenaPanel(GameObject& root) {
    const Vector2 size{kRowSize.x + 40.f, 700.f};
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta(size);
    auto* panel = root.addComponent<QuestsUI>();
    // The panel starts with no rows and gets only the template name, which must stay the one
    // registered for questObjective.
    panel->_questTemplate = kQuestObjectiveTemplate;
    GameObject* back = &picture("Panel", &root, kPanel, size, {})->gameObject();
    GameObject* content = UiFactory::object("Content", back, size);
    auto* layout = content->addComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 10.f;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    panel->_content = content;
    GameObject* empty = UiFactory::object("Empty", back, size);
    empty->addComponent<engine::CanvasGroup>();
    empty->addComponent<AnimFadeInUI>()->time = 1.f;
    // With every quest done the panel counts down to the next ones: the label says so.
    label("NoQuests", empty, 36, {900.f, 60.f}, {0.f, 40.f})
        ->gameObject()
        .addComponent<LocalizationUI>()
        ->_id = "quests_none_left";
    engine::Text* countdown = label("Timer", empty, 32, {600.f, 50.f}, {0.f, -30.f});
    auto* timer = countdown->gameObject().addComponent<TimerText>();
    timer->text = countdown;
    panel->timer = timer;
    panel->_emptyQuests = empty;
    // Hidden last, once the label and timer are built and the panel holds its pointers to them.
    empty->setActive(false);
}

void questButton(GameObject& root) {
    const Vector2 size{120.f, 120.f};
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta(size);
    GameObject* glow = &picture("UnlockVFX", &root, kGlow, size * 1.6f, {})->gameObject();
    glow->setActive(false);
    auto* image = root.addComponent<engine::Image>();
    image->setColor(kReroll);
    AssetManager::setSprite("quest_button", image, {}, true);
    auto* button = root.addComponent<engine::Button>();
    button->onClick.addListener([] {
        // The hook is read at click time, not when the button is built, so one installed later
        // still works; with none set the click does nothing.
        if (auto& open = UiHooks::current().goToDialog)
            open(static_cast<int>(ViewType::QUEST_LOGIN));
    });
    root.addComponent<ButtonAudio>();
    root.addComponent<TooltipCore>()->_id = "tooltip_quests";
    // Hangs below the button: for a size of 120 the centre is at -80, and with a height of 40 its
    // top meets the button's lower edge at -60.
    label("Label", &root, 26, {size.x, 40.f}, {0.f, -size.y / 2.f - 20.f});
    engine::Image* lockIcon = picture("Lock", &root, kBarBack, size * 0.5f, {});
    AssetManager::setSprite("quest_button_locked", lockIcon, {}, true);
    GameObject* lock = &lockIcon->gameObject();
    GameObject* burst = &picture("UnlockExplosionVFX", &root, kGlow, size * 2.2f, {})->gameObject();
    burst->setActive(false);
    // Added once its parts exist. The glow and the burst start inactive while the lock starts
    // visible, so a fresh button looks locked until the component changes it.
    auto* quest = root.addComponent<QuestButton>();
    quest->_locked = lock;
    quest->_unlockVFX = glow;
    quest->_unlockExplotionsVFX = burst;
}

void questArenaUnlockedPopup(GameObject& root) {
    screen(root);
    auto* dialog = root.addComponent<QuestArenaUnlockedController>();
    const Vector2 panelSize{1000.f, 600.f};
    GameObject* panel = &picture("Panel", &root, kPanel, panelSize, {})->gameObject();
    localized(label("Title", panel, 48, {900.f, 70.f}, {0.f, 200.f}), "quest_arena_unlocked_title");
    localized(label("Body", panel, 30, {860.f, 160.f}, {0.f, 40.f}), "quest_arena_unlocked_body");
    engine::Ref<QuestArenaUnlockedController> ref(dialog);
    // One record per button, with the handler as a member pointer, so another button needs only
    // another line. At 280 wide and 320 apart the three leave gaps of 40 and span -460 to 460
    // within the panel's 1000.
    const struct {
        const char* name;
        const char* key;
        float x;
        void (QuestArenaUnlockedController::*click)();
    } buttons[] = {{"Campaign", "quest_arena_unlocked_campaign", -320.f,
                    &QuestArenaUnlockedController::onClickCampaign},
                   {"Go", "quest_arena_unlocked_go", 0.f, &QuestArenaUnlockedController::onClickGo},
                   {"GloryPath", "quest_arena_unlocked_glory_path", 320.f,
                    &QuestArenaUnlockedController::onClickGoToGloryPath}};
    for (const auto& b : buttons) {
        engine::Button* button = UiFactory::button(b.name, panel, "");
        UiFactory::place(button->gameObject(), {b.x, -210.f}, {280.f, 70.f});
        plate(*button, b.key);
        // The member pointer is copied into the listener because the table is local and gone by
        // the time of a click.
        button->onClick.addListener([ref, click = b.click] {
            if (auto* d = ref.get())
                (d->*click)();
        });
    }
}

struct Entry {
    const char* name;
    void (*build)(GameObject&);
};

// The single list behind both functions below, so a template added here is registered and reported
// together.
const Entry kTemplates[] = {
    {kQuestObjectiveTemplate, questObjective},
    {kQuestProgressEntryTemplate, questProgressEntry},
    {kQuestLoginPopup, questLoginPopup},
    {kQuestProgressPopup, questProgressPopup},
    {kQuestCompletePopup, questCompletePopup},
    {kQuestsArenaPanel, questsArenaPanel},
    {kQuestButtonTemplate, questButton},
    {kQuestArenaUnlockedPopup, questArenaUnlockedPopup},
};

}  // namespace

void registerQuestViewTemplates() {
    auto& engine = engine::Engine::current();
    for (const Entry& e : kTemplates)
        engine.registerTemplate(e.name, e.build);
}

// Returns its own copies of the names, in table order; it doesn't depend on registration having
// run.
std::vector<std::string> questViewTemplateNames() {
    std::vector<std::string> names;
    for (const Entry& e : kTemplates)
        names.emplace_back(e.name);
    return names;
}

}  // namespace qm
