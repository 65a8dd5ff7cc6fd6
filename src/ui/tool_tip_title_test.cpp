/*
 * Checks the detail box against a live test canvas: the texts it makes, its icon rows, its place
 * beside a card, its fades and its per-frame position. SetUp() builds one box from the registered
 * template and runs a frame, so the tests start after its start() has run. Content tests read the
 * rows back through visibleObjects, while the fade tests step the engine by fixed times and
 * compare alpha with the linear value expected.
 */
#include "ui/tool_tip_title.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/battle_settings.h"
#include "core/content/card_services.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/text/text_layout.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "ui/card_detail_box_split_row.h"
#include "ui/testing/card_view_fixture.h"
#include "ui/tooltip_templates.h"

namespace qm {
namespace {

using engine::Vector3;

// Every key reads "<key> text"; no key, no text.
class KeyTexts : public CardTextService {
  public:
    std::string getText(std::string_view key, const std::vector<std::string>&,
                        unsigned) const override {
        return key.empty() ? std::string() : std::string(key) + " text";
    }
};

class TitleTest : public testing::CardViewTest {
  protected:
    ToolTipTitle* box = nullptr;

    void SetUp() override {
        CardViewTest::SetUp();
        CardServices::setText(std::make_shared<KeyTexts>());
        // The only ascension is for level 2, so any other level finds none.
        setList("ChampionAscension", R"([{"idString": "asc_2", "name": "Immortal", "level": 2}])");
        // The templates must be registered before the box can be instantiated by name.
        registerTooltipTemplates();
        engine::GameObject* made = world.engine.instantiate("ToolTipTitle", world.canvas);
        ASSERT_NE(made, nullptr);
        box = made->getComponent<ToolTipTitle>();
        // drawImageFromSprite() draws nothing for a null sprite, so the icon test needs an image
        // in this list.
        factory->cardDetailsImages.push_back(engine::Sprite::create("atk", 8, 8));
        frame();
    }
    // The texts of the rows made, in order (split rows as "[left | right]").
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const auto& ref : box->visibleObjects) {
            const engine::GameObject* o = ref.get();
            // Texts inside split columns are listed in visibleObjects too. They are skipped here
            // by their parent and read through their row below, which keeps them from appearing
            // twice.
            if (!o || &o->transform().parent()->gameObject() != &box->gameObject())
                continue;
            if (const auto* row = o->getComponent<CardDetailBoxSplitRow>()) {
                std::string line = "[";
                for (const auto* column : {row->leftColumn.get(), row->rightColumn.get()}) {
                    for (engine::GameObject* child : column->children())
                        if (auto* t = child->getComponent<engine::Text>())
                            line += t->text() + ";";
                    // Each text ends with a semicolon, so a left column with "A" and a right one
                    // with "B" and "C" reads "[A; | B;C;]".
                    line += column == row->leftColumn.get() ? " | " : "]";
                }
                out.push_back(line);
            } else if (const auto* t = o->getComponent<engine::Text>()) {
                out.push_back(t->text());
            }
        }
        return out;
    }
    // Walks backwards past dead references and objects without a Text, such as split rows. Unlike
    // shown(), it also accepts texts inside columns.
    engine::Text* lastText() const {
        for (auto it = box->visibleObjects.rbegin(); it != box->visibleObjects.rend(); ++it)
            if (engine::GameObject* o = it->get())
                if (auto* t = o->getComponent<engine::Text>())
                    return t;
        return nullptr;
    }
};

TEST_F(TitleTest, PlainTextsLoseMarkupAndTakeTheirLook) {
    engine::Text* bold = box->boldText.get();
    struct Case {
        const char* name;
        std::string message;
        bool large, gold;
        std::string text;
        int fontSize;
    };
    const Case cases[] = {
        {"markup and quotes go", "<b>Power</b> \"up\"", false, false, "Power up", bold->fontSize()},
        {"large is 1.3 times, truncated", "Big", true, false, "Big",
         static_cast<int>(std::trunc(bold->fontSize() * 1.3f))},
        {"gold", "Gilded", false, true, "Gilded", bold->fontSize()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The icon scan is off, so the plain path is taken and the made text comes back to be
        // inspected.
        engine::Text* t = box->addText(c.message, bold, c.large, c.gold, false, nullptr, false);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text(), c.text);
        EXPECT_EQ(t->fontSize(), c.fontSize);
        // Compared as a truth value, so the cases without gold also prove that the tint is absent.
        EXPECT_EQ(t->color() == ToolTipTitle::kGold, c.gold);
        EXPECT_TRUE(t->gameObject().activeSelf());
    }
    EXPECT_EQ(box->addText("", bold, false, false, false, nullptr, false), nullptr);
    // Ties the float colour to its 8-bit values: 0.87058824 x 255 = 222 and 0.8039216 x 255 = 205.
    EXPECT_EQ(static_cast<int>(std::lround(ToolTipTitle::kGold.r * 255)), 222);
    EXPECT_EQ(static_cast<int>(std::lround(ToolTipTitle::kGold.g * 255)), 205);
}

TEST_F(TitleTest, IconRowsKeepTheirLineBreaksAndPlaceIconsFromTheParentsLeft) {
    engine::Text* regular = box->regularText.get();
    // Leaves only the rows of the next call in visibleObjects, which the count below relies on.
    box->initializeAndClean();
    // Null is the expected result of the icon path, although two rows are made.
    EXPECT_EQ(box->addText("Gain <b>Power</b>\nnow", regular, false, false, true, nullptr, false),
              nullptr);
    std::vector<engine::Text*> rows;
    for (const auto& ref : box->visibleObjects)
        if (engine::GameObject* o = ref.get())
            rows.push_back(o->getComponent<engine::Text>());
    ASSERT_EQ(rows.size(), 2u);
    const std::string seven(7, ' ');
    // The blanks stand in for the icon before the word, the bold tags are gone, and the line break
    // stays at the end of the first row.
    EXPECT_EQ(rows[0]->text(), "Gain " + seven + " Power\n");
    EXPECT_EQ(rows[1]->text(), "now");
    std::vector<engine::Image*> icons;
    for (engine::GameObject* child : rows[0]->gameObject().children())
        if (auto* image = child->getComponent<engine::Image>())
            icons.push_back(image);
    ASSERT_EQ(icons.size(), 1u);
    // The icon starts where the text before it ends, so the expected x is the width of "Gain "
    // moved to the parent's left edge, plus 50.
    const float w = engine::TextLayout::preferredWidth("Gain ", regular->generationSettings({}));
    const float parentWidth = rows[0]->gameObject().rectTransform()->rect().width;
    EXPECT_NEAR(icons[0]->transform().localPosition().x, w - 0.5f * parentWidth + 50.f, 1e-3);
    EXPECT_EQ(icons[0]->transform().localScale(), (Vector3{0.85f, 0.85f, 0.85f}));
    // The template served for the layout and must be off again afterwards.
    EXPECT_FALSE(regular->gameObject().activeSelf());
}

TEST_F(TitleTest, TheDetailsOfEachKindOfCard) {
    auto hero = champion();
    hero->card = card<Champion>(
        R"({"idString": "champion_test", "name": "Test Oren", "cardType": "CHAMPION",
        "descriptionKey": "champ_desc", "abilityDescriptionLongKey": "champ_long",
        "loreSpheres": [{"lore": {"refId": "lore_order"}}, {"lore": {"refId": "lore_nature"}}]})");
    auto lonely = champion();
    // Level 5 is not in the ascension list, so both the label and the value drop out of the split
    // row.
    lonely->level = 5;
    lonely->card = hero->card;
    auto bolt = spell();
    bolt->abilityDescriptionLongKey = "bolt_long";
    struct Case {
        const char* name;
        std::shared_ptr<Card> card;
        std::shared_ptr<CardInstance> instance;
        std::vector<std::string> rows;
    };
    // Column texts are scanned for icon words: a token's seven blanks, then its own blanks.
    const std::string icon(11, ' ');
    const Case cases[] = {
        {"a champion without instance: no split row", hero->card, nullptr,
         {"Test Oren", "champ_desc text", " ", "champ_long text"}},
        {"a champion with its level and realms", hero->card, hero,
         {"Test Oren", "champ_desc text", " ", "[Ascension Level:;Realms:; | " + icon + "Immortal;" + icon + "Order;" + icon + "Nature;]",
          " ", "champ_long text"}},
        {"a level without an ascension row", lonely->card, lonely,
         {"Test Oren", "champ_desc text", " ", "[Realms:; | " + icon + "Order;" + icon + "Nature;]", " ", "champ_long text"}},
        {"a spell", bolt, nullptr, {"Test Bolt", "bolt_long text"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZoomOption options;
        options.card = c.card;
        options.cardInstance = c.instance;
        // One box serves all cases, so a match also shows that setup() removed the rows of the
        // case before.
        box->setup(options);
        EXPECT_EQ(shown(), c.rows);
        frame();
    }
    // The name row of a champion is large and gold; a spell's is not gold.
    ZoomOption options;
    options.card = hero->card;
    box->setup(options);
    // The name is the first text setup() adds, so it is at the front of the list.
    const engine::Text* name = box->visibleObjects.front().get()->getComponent<engine::Text>();
    EXPECT_EQ(name->color(), ToolTipTitle::kGold);
    // Only "larger" is checked here; the exact factor has its own case in the plain text test.
    EXPECT_GT(name->fontSize(), box->boldText.get()->fontSize());
    // A champion's long description comes last and is cloned from the italic template.
    EXPECT_EQ(lastText()->fontStyle(), engine::FontStyle::Italic);
}

TEST_F(TitleTest, TheBoxGoesBesideTheCardAwayFromTheEdge) {
    struct Case {
        const char* name;
        Vector3 card;  // world position
        float side;    // +1: on its right
    };
    const Case cases[] = {
        {"world x below 0: on its right", {-300.f, 40.f, 0.f}, 1.f},
        {"world x 0: on its right", {0.f, 40.f, 0.f}, 1.f},
        {"world x above 0: on its left", {300.f, 40.f, 0.f}, -1.f},
    };
    // d = 0.5 x 200 x 0.5 + 270.
    const float d = 320.f;
    engine::Transform& canvas = world.canvas->transform();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The card's height of 280 plays no part: only the width moves the box, and y is taken
        // over unchanged.
        box->calculatePositionRelativeTo(c.card, {0.5f, 0.5f, 1.f}, {200.f, 280.f});
        const Vector3 p = box->transform().localPosition();
        // The box is a child of the canvas, so the expected position is worked out in the canvas's
        // space.
        const Vector3 local = canvas.inverseTransformPoint(c.card);
        EXPECT_NEAR(p.x, local.x + c.side * d, 1e-3);
        EXPECT_NEAR(p.y, local.y, 1e-3);
    }
}

TEST_F(TitleTest, FadesAreLinearAndAFadeOutEndsInactive) {
    engine::CanvasGroup* group = box->canvasGroup.get();
    box->fadeIn(0.4f);
    EXPECT_TRUE(box->isShowing);
    // 0.1 s of 0.4 s gives alpha 0.25.
    world.engine.step(0.1);
    EXPECT_NEAR(group->alpha, 0.25f, 1e-3);
    box->fadeIn(0.4f);  // ignored while showing
    // Had the second call restarted the fade, alpha would be 0.25 again instead of 0.5.
    world.engine.step(0.1);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3);

    box->fadeOut();
    EXPECT_FALSE(box->isShowing);
    EXPECT_TRUE(box->isHiding);
    // Half of the 0.1 s fade-out, from 0.5 down to 0.25; a fade starting at full alpha would be at
    // 0.5 here.
    world.engine.step(0.05);
    EXPECT_NEAR(group->alpha, 0.25f, 1e-3) << "from where it was, to 0 in 0.1 s";
    box->fadeOut();  // ignored while hiding
    box->fadeIn(0.4f);
    EXPECT_EQ(group->alpha, 0.f) << "a fade-in during a fade-out restarts from 0";
    EXPECT_FALSE(box->isHiding);
    // 0.2 s of 0.4 s gives 0.5, which also shows that the stopped fade-out no longer writes alpha.
    world.engine.step(0.2);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3);
    // 0.45 s in total passes the end, so alpha stops at exactly 1 and finishedShowing() clears the
    // flag.
    world.engine.step(0.25);
    EXPECT_EQ(group->alpha, 1.f);
    EXPECT_FALSE(box->isShowing);

    box->fadeOut();
    // Two steps make 0.12 s, just past the 0.1 s fade-out, so finishedHiding() has run.
    world.engine.step(0.06);
    world.engine.step(0.06);
    EXPECT_EQ(group->alpha, 0.f);
    EXPECT_FALSE(box->isHiding);
    EXPECT_FALSE(box->gameObject().activeSelf());

    box->showInvisible();
    EXPECT_TRUE(box->gameObject().activeSelf());
    EXPECT_NEAR(group->alpha, 0.001f, 1e-6);
    // show() sets only alpha; the object is already active through showInvisible().
    box->show();
    EXPECT_EQ(group->alpha, 1.f);
}

TEST_F(TitleTest, StartScalesThePanelAndEveryFrameKeepsItsPlace) {
    // A fresh box is needed because the fixture's own has already been through start(), which
    // reads isMore, py and the position set below.
    engine::GameObject* made = world.engine.instantiate("ToolTipTitle", world.canvas);
    auto* other = made->getComponent<ToolTipTitle>();
    other->isMore = true;
    other->py = 10.f;
    made->transform().setPosition({200.f, 300.f, 0.f});
    frame();
    EXPECT_EQ(made->transform().localScale(), (Vector3{0.55f, 0.55f, 1.f}));
    // px was left at 0, so it was taken from the panel; the height is 10 + 300 = 310.
    EXPECT_EQ(other->px, 200.f);
    EXPECT_EQ(other->posPyOriginal, 310.f);
    // The next update() must put the panel back, this time with z = 1.
    made->transform().setPosition({0.f, 0.f, 0.f});
    frame();
    EXPECT_EQ(made->transform().position(), (Vector3{200.f, 310.f, 1.f}));
}

}  // namespace
}  // namespace qm
