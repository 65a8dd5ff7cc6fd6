/*
 * Builds small ability and keyword setups in a test world and checks what the zoom panel then
 * shows, where it stands and how it fades and scrolls. The fixture loads a handful of strings and
 * two keywords, registers the zoom templates and instantiates one panel. A typical test makes a
 * card with allyWith(), calls one of the show() overloads and reads the columns back with boxes().
 * Several tests loop over a case table with that same panel, so a round also depends on the
 * previous showing's boxes being cleared away. The tooltip and card-zoom tests use a controller
 * created by those views instead.
 */
#include "ui/abilities_zoom_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/fighting_cards.h"
#include "core/content/ally.h"
#include "core/text/text_test_fixture.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_world.h"
#include "ui/battle_icon_tooltip.h"
#include "ui/ui_hooks.h"
#include "ui/zoom_controller.h"
#include "ui/zoom_view_templates.h"

namespace qm {
namespace {

using T = AbilityTemplateName;

// Two entries that keep the default text and share an owner name describe copies of one ability,
// which the panel merges into one box. A case that needs separate boxes has to vary the owner or
// the text.
struct Attached {
    T templateName = T::DAMAGE;
    std::string owner = "Source";
    std::string text = "deals 2";
    // Copies beyond the first: 0 leaves the title plain, 2 gives a total of 3 and the title "Wisp
    // (x3)".
    std::int32_t stacked = 0;
};

// Every call makes a new definition and a new id, so two equal entries are still distinct
// instances. Merging them therefore has to come from owner name, text and image, not from a shared
// id or definition.
std::shared_ptr<AbilityInstance> attached(const Attached& a) {
    auto def = std::make_shared<Ability>();
    def->templateName = a.templateName;
    def->name = "Ability " + a.owner;
    // Used as a lookup key, so the text must be one of the strings that SetUp() loads.
    def->descriptionKey = a.text;
    auto instance = std::make_shared<AbilityInstance>(def);
    // Counts on across tests in the same run, so no test may rely on a particular id.
    static int next = 0;
    instance->id = "a" + std::to_string(++next);
    // Makes a box use the part of the description after a "*", where there is one; a test that
    // wants the first part clears this flag again.
    instance->attached = true;
    instance->ownerNameTranslated = a.owner;
    instance->stackedAbilities = a.stacked;
    return instance;
}

class AbilitiesZoomTest : public testing::TextFixture {
  protected:
    // The panel is an object instantiated inside this world, so the raw pointer below is good for
    // one test and is set again by SetUp().
    engine::testing::UiWorld world;
    AbilitiesZoomController* panel = nullptr;

    void SetUp() override {
        TextFixture::SetUp();
        // "guards" and "other" translate differently on purpose, so that two blockers cannot be
        // merged for having equal text. "dims" names its icon on both sides of the "*", so either
        // half can be checked for it.
        loadEnglish({{"deals 2", "Deals 2 damage"},
                     {"deals 3", "Deals 3 damage"},
                     {"guards", "Guards"},
                     {"other", "Guards too"},
                     {"vast_desc", "Covers two slots"},
                     {"keyword_power", "Power"},
                     {"dims", "Every ally loses 1 {Power}*Lost 1 {Power} to a Shade"},
                     {"shield_desc", "Absorbs damage"}});
        content->texts["Keyword"] = R"([
            {"keyword": "Vast", "keywordKey": "keyword_vast", "descriptionKey": "vast_desc"},
            {"keyword": "Shield", "keywordKey": "keyword_shield", "descriptionKey": "shield_desc"}
        ])";
        // Has to come after the keyword table is filled in, since the map is built from it; the
        // Vast boxes in the tests below depend on this entry.
        Keyword::initMap();
        UiHooks::restoreDefaults();
        registerZoomViewTemplates();
        // The template name can be instantiated because registerZoomViewTemplates() has just run.
        engine::GameObject* object = world.engine.instantiate(kAbilitiesZoomTemplate, world.canvas);
        panel = object->getComponent<AbilitiesZoomController>();
    }
    // The keyword maps and the hooks are shared by the whole process. One test installs a hook
    // that refers to its own local vector, so the defaults must be back before another test shows
    // a panel.
    void TearDown() override {
        Keyword::resetMaps();
        UiHooks::restoreDefaults();
        TextFixture::TearDown();
    }

    // List order becomes attachment order, which the expected box lists follow. The card has no
    // keywords until a test sets its specification.
    std::shared_ptr<CardInstanceAlly> allyWith(const std::vector<Attached>& list) {
        auto card = std::make_shared<CardInstanceAlly>();
        card->id = "ally";
        card->card = std::make_shared<Ally>();
        card->card->name = "Imp";
        for (const Attached& a : list)
            card->attachedAbilities.push_back(attached(a));
        return card;
    }
    // The active boxes of a column: ability titles, or keyword names.
    static std::vector<std::string> boxes(engine::GameObject* column) {
        std::vector<std::string> out;
        // A null column reads as a column without boxes.
        if (!column)
            return out;
        // Inactive children are skipped, so a box that went back to its cache but still hangs
        // under the column is not reported.
        for (engine::GameObject* child : column->children()) {
            if (!child->activeSelf())
                continue;
            // A box without a title still adds an empty string, which keeps the number of boxes
            // right. Keyword boxes are told apart by their object's name, not by the text they
            // display.
            if (auto* box = child->getComponent<AttachedAbilityTooltip>())
                out.push_back(box->title ? box->title->text() : std::string());
            else if (child->getComponent<KeywordTooltip>())
                out.push_back("keyword " + child->name());
        }
        return out;
    }
};

// Covers two different rules. The second blocker is dropped because of its template, and the first
// box keeps the plain title "A" although a copy was left out. Equal damage abilities are counted
// instead: the first Wisp opens a box at 1, the second raises it to 2 and the title becomes "Wisp
// (x2)".
TEST_F(AbilitiesZoomTest, BoxesAreChosenOncePerSourceAndCountTheirCopies) {
    struct Case {
        const char* name;
        std::vector<Attached> abilities;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {.name = "two blocker copies show one box",
         .abilities = {{.templateName = T::ALLY_BLOCKER, .owner = "A", .text = "guards"},
                       {.templateName = T::ALLY_BLOCKER, .owner = "B", .text = "other"}},
         .left = {"A"}},
        {.name = "two damage abilities from one source with one text: one box, (x2)",
         .abilities = {{.owner = "Wisp"}, {.owner = "Wisp"}},
         .left = {"Wisp (x2)"}},
        {.name = "stacked copies start the count above 1",
         .abilities = {{.owner = "Wisp", .stacked = 2}},
         .left = {"Wisp (x3)"}},
        {.name = "other texts or sources get boxes of their own",
         .abilities = {{.owner = "Wisp"}, {.owner = "Wisp", .text = "deals 3"}, {.owner = "Orc"}},
         .left = {"Wisp", "Wisp", "Orc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto card = allyWith(c.abilities);
        // A null centre object is accepted here, as the test reads what the columns hold and not
        // where they stand. Starting invisible leaves the fade out of it.
        panel->show(nullptr, {0.f, 0.f, 0.f}, std::shared_ptr<CardInstance>(card),
                    AbilitiesZoomContentArrangement::MIXED, true);
        EXPECT_EQ(boxes(panel->leftContent.get()), c.left);
    }
}

TEST_F(AbilitiesZoomTest, ABoxShowsItsSourcesDeckPictureOrAnEquipmentsOwnSprite) {
    std::vector<std::string> asked;
    // Replaces the sprite loader with a recorder: the name is kept and the image is left
    // untouched, so no picture files are needed.
    UiHooks::current().setSprite = [&asked](const std::string& name, engine::Image*,
                                            std::function<void(engine::Image*)>, bool) {
        asked.push_back(name);
    };
    struct Case {
        const char* name;
        CardType ownerType;
        std::string image;
        std::string sprite;
    };
    // For an ally the extension is dropped and "[deck]" added, so "cards/imp.png" is asked for as
    // "cards/imp[deck]". An equipment's name is passed on unchanged.
    const Case cases[] = {
        {"an ally's deck picture", CardType::ALLY, "cards/imp.png", "cards/imp[deck]"},
        {"an equipment's own sprite", CardType::EQUIPMENT, "blade.png", "blade.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto card = allyWith({{.owner = "Wisp"}});
        card->attachedAbilities[0]->ownerImage = c.image;
        card->attachedAbilities[0]->ownerType = c.ownerType;
        // Cleared right before the showing, so the comparison demands exactly one sprite request
        // from this round.
        asked.clear();
        panel->show(nullptr, {0.f, 0.f, 0.f}, std::shared_ptr<CardInstance>(card),
                    AbilitiesZoomContentArrangement::MIXED, true);
        EXPECT_EQ(asked, std::vector<std::string>{c.sprite});
    }
}

TEST_F(AbilitiesZoomTest, ArrangementsChooseTheColumns) {
    StatusIcon vast;
    vast.templateName = T::VAST;
    auto card = allyWith({{.owner = "Wisp"}});
    // Gives the card its keyword, matched against the "Vast" entry loaded in SetUp().
    card->specification = "Vast";
    struct Case {
        const char* name;
        AbilitiesZoomContentArrangement arrangement;
        std::vector<std::string> left, right, above;
    };
    // Where both kinds share a column the order counts as well: the ability box comes before the
    // keyword box. A box left over from the preceding arrangement would turn up in a column
    // expected to be empty.
    const Case cases[] = {
        {"mixed: abilities left, keywords right", AbilitiesZoomContentArrangement::MIXED,
         {"Wisp"}, {"keyword Vast"}, {}},
        {"above: both above, abilities first", AbilitiesZoomContentArrangement::ABOVE, {}, {},
         {"Wisp", "keyword Vast"}},
        {"all right: both right", AbilitiesZoomContentArrangement::ALL_RIGHT, {},
         {"Wisp", "keyword Vast"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->show(nullptr, {0.f, 0.f, 0.f}, std::shared_ptr<CardInstance>(card), c.arrangement,
                    true);
        EXPECT_EQ(boxes(panel->leftContent.get()), c.left);
        EXPECT_EQ(boxes(panel->rightContent.get()), c.right);
        EXPECT_EQ(boxes(panel->aboveContent.get()), c.above);
    }
}

// The card itself stands at the centre: the panel adds no text of its own beside its boxes (no
// second copy of the card's or its abilities' names).
TEST_F(AbilitiesZoomTest, ThePanelShowsNoTextOutsideItsBoxes) {
    auto card = allyWith({{.owner = "Wisp"}});
    // This ability belongs to the card's definition and is not attached, so it must get no box:
    // the left column is expected to hold Wisp alone.
    card->card->abilities.push_back(attached({.owner = "Imp"})->ability);
    panel->show(nullptr, {0.f, 0.f, 0.f}, std::shared_ptr<CardInstance>(card),
                AbilitiesZoomContentArrangement::MIXED, false);
    ASSERT_EQ(boxes(panel->leftContent.get()), std::vector<std::string>{"Wisp"});
    std::vector<std::string> outside;
    for (const engine::Text* text : panel->getComponentsInChildren<engine::Text>()) {
        bool inBox = false;
        // Climbs from the text's own object towards the root and stops at the first ability or
        // keyword box, so text nested deep inside a box still counts as part of it.
        for (const engine::GameObject* at = &text->gameObject(); at && !inBox; at = at->parent())
            inBox = at->getComponent<AttachedAbilityTooltip>() || at->getComponent<KeywordTooltip>();
        if (!inBox && !text->text().empty())
            outside.push_back(text->text());
    }
    EXPECT_EQ(outside, std::vector<std::string>{});
}

// A rules text names its icons in braces: each box shows the icon itself, without the braces,
// and an attached copy shows the text after the "*".
TEST_F(AbilitiesZoomTest, ABoxShowsItsTextsIconPlaceholdersAsIcons) {
    const std::string power = "<sprite name=\"Power\">";
    struct Case {
        const char* name;
        bool attached;
        const char* own;    // a word of its part of the text
        const char* other;  // a word of the other part
    };
    // "Every" stands before the "*" in the "dims" text and "Shade" after it, so finding one and
    // missing the other proves which half was chosen.
    const Case cases[] = {
        {.name = "an attached copy", .attached = true, .own = "Shade", .other = "Every"},
        {.name = "the ability itself", .attached = false, .own = "Every", .other = "Shade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ability = attached({.owner = "Shade", .text = "dims"});
        ability->attached = c.attached;
        AttachedAbilityTooltip* box =
            world.engine.instantiate(AttachedAbilityTooltip::TEMPLATE, world.canvas)
                ->getComponent<AttachedAbilityTooltip>();
        ASSERT_NE(box, nullptr);
        // The box is set up directly, without a panel; a null owner is accepted for this ability.
        box->setup(ability, nullptr);
        ASSERT_NE(box->description.get(), nullptr);
        const std::string shown = box->description->text();
        EXPECT_NE(shown.find(power), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.own), std::string::npos) << shown;
        EXPECT_EQ(shown.find(c.other), std::string::npos) << shown;
        EXPECT_EQ(shown.find('{'), std::string::npos) << shown;
        EXPECT_EQ(shown.find('}'), std::string::npos) << shown;
    }
}

TEST_F(AbilitiesZoomTest, IconPanelsShowTheirAbilitiesOrTheirKeywordOnly) {
    engine::GameObject* iconObject = &world.box("Icon", {960.f, 540.f}, {28.f, 28.f})->gameObject();
    auto card = allyWith({});
    StatusIcon vast;
    vast.templateName = T::VAST;
    // A plain pointer to the card, which therefore has to outlive the icon; here both are locals
    // of the test.
    vast.owner = card.get();
    panel->show(iconObject, vast, AbilitiesZoomContentArrangement::ABOVE, false);
    EXPECT_EQ(boxes(panel->aboveContent.get()), std::vector<std::string>{"keyword Vast"});

    StatusIcon upkeep = StatusIcon::forAbility(attached({.templateName = T::UPKEEP, .owner = "Up"}),
                                               card.get());
    // Uses the opposite column from the first showing, so the last check can tell that the keyword
    // box above was taken away.
    panel->show(iconObject, upkeep, AbilitiesZoomContentArrangement::BELOW, false);
    EXPECT_EQ(boxes(panel->belowContent.get()), std::vector<std::string>{"Up"});
    EXPECT_TRUE(boxes(panel->aboveContent.get()).empty()) << "earlier boxes went back to the cache";
}

TEST_F(AbilitiesZoomTest, AnIconPanelNearTheEdgeStaysOnScreenWhileItFades) {
    engine::Image* icon = world.box("Icon", {4.f, 4.f}, {28.f, 28.f});
    // Near the bottom of the 1920 x 1080 screen the panel's parent space spans.
    icon->transform().setLocalPosition({0.f, -530.f, 0.f});
    auto card = allyWith({});
    StatusIcon upkeep = StatusIcon::forAbility(attached({.templateName = T::UPKEEP, .owner = "Up"}),
                                               card.get());
    panel->show(&icon->gameObject(), upkeep, AbilitiesZoomContentArrangement::BELOW, false);
    // Both fade checks matter: the correction tested below belongs to a running fade, and 0.05 s
    // is half of the 0.1 s it takes.
    ASSERT_TRUE(panel->isFadingIn());
    // The icon sits at y = -530, 10 units above the lower edge at -540, so a column below it fits
    // only if the panel moves up from the icon.
    const float iconY = icon->transform().localPosition().y;
    const float fitted = panel->transform().localPosition().y;
    EXPECT_GT(fitted, iconY + 1.f) << "the boxes below the icon would leave the screen";
    // Pushed off while it fades in, the next alpha step brings it back.
    panel->transform().setLocalPosition({0.f, -5000.f, 0.f});
    world.engine.step(0.05);
    ASSERT_TRUE(panel->isFadingIn());
    EXPECT_NEAR(panel->transform().localPosition().y, fitted, 1.f);
}

TEST_F(AbilitiesZoomTest, FadesRunLinearlyAndHideAtTheEnd) {
    auto card = allyWith({});
    panel->show(nullptr, {0.f, 0.f, 0.f}, std::shared_ptr<CardInstance>(card),
                AbilitiesZoomContentArrangement::MIXED, false);
    EXPECT_TRUE(panel->isFadingIn());
    // Half of the 0.1 s fade gives an alpha near 0.5, with a tolerance for how the time is cut
    // into frames. The next step runs past the end, where alpha must be exactly 1.
    world.engine.step(0.05);
    EXPECT_NEAR(panel->canvasGroup->alpha, 0.5f, 0.06f);
    world.engine.step(0.1);
    EXPECT_EQ(panel->canvasGroup->alpha, 1.f);
    panel->fadeOut();
    EXPECT_TRUE(panel->isFadingOut());
    world.engine.step(0.2);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->canvasGroup->alpha, 0.f);
}

TEST_F(AbilitiesZoomTest, TheIconTooltipBuildsItsPanelAndTheBaseDestroysIt) {
    engine::Image* icon = world.box("Icon", {300.f, 300.f}, {28.f, 28.f});
    auto* tooltip = icon->gameObject().addComponent<BattleIconTooltip>();
    auto card = allyWith({});
    StatusIcon vast;
    vast.templateName = T::VAST;
    vast.owner = card.get();
    tooltip->setup(vast);
    tooltip->changeArrangement(AbilitiesZoomContentArrangement::BELOW);
    tooltip->showTooltip();
    ASSERT_TRUE(tooltip->tooltipGO);
    auto* shown = tooltip->tooltipGO->getComponent<AbilitiesZoomController>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->arrangement, AbilitiesZoomContentArrangement::BELOW);
    EXPECT_EQ(boxes(shown->belowContent.get()), std::vector<std::string>{"keyword Vast"});
    // Taken before hiding, because the check afterwards needs the object itself and not the
    // tooltip's reference to it. It is read before the engine steps again.
    engine::GameObject* made = tooltip->tooltipGO.get();
    tooltip->hideTooltip();
    EXPECT_TRUE(made->isDestroyed());
}

// The card zoom's columns are scroll views: a column taller than its viewport moves under the
// wheel held over it, and the next showing starts again at its first box.
TEST_F(AbilitiesZoomTest, ALongColumnScrollsUnderTheWheelAndEachShowingStartsAtItsTop) {
    engine::GameObject* zoom = world.engine.instantiate(kZoomViewTemplate, world.canvas);
    ASSERT_NE(zoom, nullptr);
    AbilitiesZoomController* shown =
        zoom->getComponent<ZoomController>()->abilitiesZoomController.get();
    ASSERT_NE(shown, nullptr);
    std::vector<Attached> many;
    // Twelve different owner names keep the boxes from merging, which makes the column long enough
    // to scroll.
    for (int i = 0; i < 12; ++i)
        many.push_back({.owner = "Source " + std::to_string(i)});
    auto card = allyWith(many);
    shown->show(300.f, {0.f, 0.f, 0.f}, std::shared_ptr<CardInstance>(card), false);
    world.driver.step(10);
    ASSERT_EQ(boxes(shown->leftContent.get()).size(), 12u);
    engine::ScrollRect* left = shown->leftScroll.get();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->content.get(), shown->leftContent.get());
    const float viewport = shown->leftScrollRect->rectTransform()->rect().height;
    // The spare 100 units give the wheel a real range, so that the small turn below can stop
    // between the two ends.
    EXPECT_GT(shown->leftContent->rectTransform()->rect().height, viewport + 100.f);
    // The normalized position runs from 1 at the first box down to 0 at the last.
    EXPECT_FLOAT_EQ(left->verticalNormalizedPosition(), 1.f) << "a showing starts at the top";

    engine::Vector3 corners[4];
    shown->leftScrollRect->rectTransform()->getWorldCorners(corners);
    // Corners 0 and 2 are diagonal opposites, so their average is the middle of the viewport; the
    // wheel acts on the column under the pointer.
    world.driver.moveTo({(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f});
    world.driver.wheel(-2.f);
    const float scrolled = left->verticalNormalizedPosition();
    EXPECT_LT(scrolled, 0.99f) << "the wheel turned down shows the boxes below";
    EXPECT_GT(scrolled, 0.f);
    world.driver.wheel(-100.f);
    EXPECT_FLOAT_EQ(left->verticalNormalizedPosition(), 0.f) << "clamped at the last box";

    // A short column fits its viewport and does not move.
    EXPECT_FLOAT_EQ(shown->rightScroll->verticalNormalizedPosition(), 0.f);

    // The wheel has just left the column at 0, so reading 1 straight after this call shows that
    // the showing itself resets it, with no engine step in between.
    shown->show(300.f, {0.f, 0.f, 0.f}, std::shared_ptr<CardInstance>(card), false);
    EXPECT_FLOAT_EQ(left->verticalNormalizedPosition(), 1.f) << "the next showing: the top again";
    // Outside the card zoom the panel lets the pointer through to the board.
    EXPECT_FALSE(panel->canvasGroup->blocksRaycasts);
}

}  // namespace
}  // namespace qm
