/*
 * Plays each kind of discard on a freshly built widget and checks the clip, the transforms, the
 * effects, the sound and the hand-back. A table of cases holds the expectations, and one loop runs
 * them all: it builds the widget and object, starts the discard, steps the engine until the clip
 * is over and then inspects the result. RecordingEffects stands in for the effects manager and
 * writes down each request. Every round destroys its widget, so the next one starts afresh.
 */
#include "battle/view/board/battle_card_discard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/battle_settings.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/board/battle_board_template.h"
#include "battle/view/testing/battle_screen_fixture.h"
#include "core/content/ability.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/recorder.h"
#include "engine/transform.h"
#include "engine/ui/ui_factory.h"
#include "ui/battle_effect.h"

namespace qm {
namespace {

using testing::BattleScreenTest;

// The effects manager's side of a discard: it notes what it was asked to play and where.
class RecordingEffects : public DiscardEffects {
  public:
    // One entry per request, as kind, path and layer: the banish effect in a card view on layer
    // 225 reads "card:BanishFromPlay_FX@225". The prefix shows which of the two methods was
    // chosen.
    std::vector<std::string> played;
    // Parent of the effect objects made here; the test sets it to the drag panel.
    engine::GameObject* holder = nullptr;
    BattleEffect* playEffectInCard(const std::string& path, CardBattleRefs&, int layer) override {
        return make("card:" + path, layer);
    }
    BattleEffect* playEffectInTransform(const std::string& path, engine::GameObject&,
                                        int layer) override {
        return make("holder:" + path, layer);
    }

  private:
    BattleEffect* make(const std::string& what, int layer) {
        played.push_back(what + "@" + std::to_string(layer));
        // Returns a real effect, so playCustomEffect() reports success and the standard effect
        // must stay hidden.
        return engine::UiFactory::object("CustomFX", holder)->addComponent<BattleEffect>();
    }
};

class CardDiscardTest : public BattleScreenTest {
  protected:
    // Advances in frames of a sixtieth of a second instead of one large step, so that the clip
    // runs and sends its messages as it would in play. One second takes about 60 steps.
    void settle(double seconds) {
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0)
            world.engine.step(1.0 / 60.0);
    }
};

TEST_F(CardDiscardTest, EachDiscardPlaysItsClipEffectAndSoundAndHandsTheWidgetBack) {
    enum class Op { Hand, Enemy, Immediate, Banish, Fake };
    struct Case {
        const char* name;
        Op op;
        // True discards a card view, false a plain object without CardBattleRefs, which sends a
        // custom effect to the holder.
        bool cardView;
        bool banished;
        // Has its own initialiser because most cases leave it out; empty means that no ability is
        // passed.
        std::string abilityAnimation{};
        std::string clip;
        std::vector<std::string> effects;  // custom effects asked of the effects manager
        bool standardEffect;               // the widget's own discard effect shows
        bool objectSurvives;
    };
    const Case cases[] = {
        {.name = "a hand card", .op = Op::Hand, .cardView = true, .banished = false, .clip = "card_discard", .effects = {}, .standardEffect = true, .objectSurvives = false},
        {.name = "an enemy's card back", .op = Op::Enemy, .cardView = false, .banished = false, .clip = "card_discard_enemy", .effects = {}, .standardEffect = true, .objectSurvives = false},
        {.name = "at once", .op = Op::Immediate, .cardView = true, .banished = false, .clip = "card_discard_immediate", .effects = {}, .standardEffect = true, .objectSurvives = false},
        {.name = "a banished card without its ability's animation", .op = Op::Banish, .cardView = true, .banished = true, .clip = "card_discard_banish", .effects = {"card:BanishFromPlay_FX@225"}, .standardEffect = false, .objectSurvives = false},
        {.name = "the ability's own animation wins", .op = Op::Banish, .cardView = false, .banished = true, .abilityAnimation = "Curse_FX", .clip = "card_discard_banish", .effects = {"holder:Curse_FX@225"}, .standardEffect = false, .objectSurvives = false},
        {.name = "a protected card's fake discard", .op = Op::Fake, .cardView = true, .banished = false, .clip = "card_discard_nofade", .effects = {}, .standardEffect = false, .objectSurvives = true},
    };
    build(Json::parse(R"({"a": {"hand": {"0": {"card": "ally_imp"}}}})"));
    const float speed = BattleSettings::ScaleSpeedBySpeedSetting(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Recorder::current().clear();
        engine::GameObject* panel = refs().DragPanel.get();
        engine::GameObject* widgetObject = engine::UiFactory::object("Discard", panel);
        BattleCardDiscard* discard = BattleBoardTemplate::buildCardDiscard(*widgetObject);
        RecordingEffects effects;
        effects.holder = panel;
        discard->effects = &effects;
        // A clone, so that the banished flag set for one case does not reach the next one through
        // the hand card.
        auto card = board.a->cardsInHand[0]->card->Clone();
        card->banished = c.banished;
        std::shared_ptr<AbilityInstance> ability;
        if (!c.abilityAnimation.empty()) {
            auto definition = std::make_shared<Ability>();
            definition->specialAnimation = c.abilityAnimation;
            ability = std::make_shared<AbilityInstance>(definition);
        }
        engine::GameObject* object =
            c.cardView ? &cards().GetNewCard(card, SlotType::CHALLENGER_HAND, 0, true, false)->gameObject()
                       : engine::UiFactory::object("CardBack", panel);
        object->setParent(panel, false);
        // A scale other than one makes the hand-over visible: afterwards the widget should have
        // 0.7 and the object 1.
        object->transform().setLocalScale({0.7f, 0.7f, 1.f});
        // Asked through a reference: a destroyed object is freed at the end of its frame.
        const engine::Ref<engine::GameObject> alive(object);
        // Counts the calls, since a callback made twice would hand the same widget out twice. The
        // lambda holds it by reference, which works because the discard ends within this round.
        int handedBack = 0;
        const auto back = [&](BattleCardDiscard& widget) {
            EXPECT_EQ(&widget, discard);
            ++handedBack;
        };
        switch (c.op) {
            case Op::Hand: discard->discardFromHand(screen, card, ability, object, false, back); break;
            case Op::Enemy: discard->discardFromHand(screen, card, ability, object, true, back); break;
            case Op::Immediate: discard->discardImmediate(screen, card, ability, object, back); break;
            case Op::Banish: discard->banish(screen, card, ability, object, back); break;
            case Op::Fake: discard->discardFake(screen, card, ability, object, back); break;
        }
        // Checked before any frame has run: the clip, speed and parent must already be set when
        // the discard call returns.
        EXPECT_EQ(discard->animator->currentState().name, c.clip);
        EXPECT_FLOAT_EQ(discard->animator->speed(), speed);
        EXPECT_EQ(object->parent(), discard->cardContainer.get()) << "the widget carries it";
        // The widget takes the object's place and scale; the fake discard first sets it to one.
        EXPECT_FLOAT_EQ(discard->transform().localScale().x, c.op == Op::Fake ? 1.f : 0.7f);
        EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.f);
        // The wait is scaled by the speed: at speed 2, half a second of engine time covers one
        // second of clip.
        settle(1.0 / speed);
        EXPECT_EQ(handedBack, 1);
        EXPECT_EQ(effects.played, c.effects);
        // The fake discard expects neither kind of effect: its card is not banished, it has no
        // ability, and its ending does not fall back to the standard effect.
        EXPECT_EQ(discard->discardFX->shownCount() > 0, c.standardEffect);
        EXPECT_FALSE(discard->discardFX->gameObject().activeSelf()) << "hidden when done";
        // Exactly one sound also proves that the immediate discard and the banish, which start
        // disappearing by a direct call, do not do so again from their clip. The fake discard is
        // silent.
        EXPECT_EQ(engine::Recorder::current().count("sfx"), c.op == Op::Fake ? 0u : 1u);
        if (c.op != Op::Fake) {
            EXPECT_EQ(engine::Recorder::current().last("sfx")->payload, "discard:BATTLEFIELD");
        }
        EXPECT_EQ(alive.get() == nullptr, !c.objectSurvives);
        // `object` may be dereferenced here only because the reference above has shown that it
        // survived.
        if (c.objectSurvives) {
            EXPECT_EQ(object->parent(), widgetObject->parent()) << "handed back to the scene";
        }
        // The widget holds a plain pointer to `effects`, which ends with this round, so it is
        // destroyed first. The empty step lets the engine free it before the next case.
        world.engine.destroy(widgetObject);
        world.engine.step(0.0);
    }
}

}  // namespace
}  // namespace qm
