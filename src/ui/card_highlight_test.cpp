/*
 * Drives the highlights of card views built by the factory and checks requested state, shown state
 * and pool counters against one another. Requests are made on the component, frame() lets them
 * take effect, and the counters then tell a reused effect from a newly made one. The last test
 * covers the separate Highlight and HighlightPulser components, comparing their alpha with sine
 * curves written out in the test.
 */
#include "ui/card_highlight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "ui/highlight.h"
#include "ui/multi_particle_effect.h"
#include "ui/testing/card_view_fixture.h"

namespace qm {
namespace {

using testing::CardViewTest;

class HighlightTest : public CardViewTest {
  protected:
    // SIMPLE builds the simple view, every other size the small book one. The reference points
    // into the view, so it must not be used after the view is destroyed.
    CardHighlight& highlightOf(const std::shared_ptr<Card>& card, CardSize size = CardSize::SMALL) {
        CardInfoRefs* view = size == CardSize::SIMPLE
                                 ? factory->instantiateCardSimple(card, canvas(), false)
                                 : factory->instantiateCardBookSmall(card, canvas(), false);
        views.push_back(view);
        return *view->highlight;
    }
    // Takes a pointer to member, so a test can name a pool by its field and read the counters of
    // the factory that builds the views.
    ObjectCache& pool(ObjectCache CardHighlightFactory::*member) {
        return factory->highlights.get()->*member;
    }
    std::vector<CardInfoRefs*> views;
};

// The kinds are read back from the request without running a frame, so this checks the choice
// alone and takes no effect from a pool.
TEST_F(HighlightTest, KindsByViewSizeAndCardType) {
    struct Case {
        const char* name;
        std::shared_ptr<Card> card;
        CardSize size;
        CardHighlightType flat;
        CardHighlightType pulsing;
    };
    // The ally appears twice to show that size outranks card type for the flat kind, while pulsing
    // ignores size. Relic and spell cover the CARD_FLAT fallback.
    const Case cases[] = {
        {.name = "ally",
         .card = ally(),
         .size = CardSize::SMALL,
         .flat = CardHighlightType::CARD_FLAT_MINION,
         .pulsing = CardHighlightType::CARD_GLOWING},
        {.name = "simple ally",
         .card = ally(),
         .size = CardSize::SIMPLE,
         .flat = CardHighlightType::CARD_SIMPLE,
         .pulsing = CardHighlightType::CARD_GLOWING},
        {.name = "champion",
         .card = championCard(),
         .size = CardSize::SMALL,
         .flat = CardHighlightType::CHAMPION_FLAT,
         .pulsing = CardHighlightType::CARD_GLOWING},
        {.name = "equipment",
         .card = equipment(),
         .size = CardSize::SMALL,
         .flat = CardHighlightType::BLOOD_ABILITY_FLAT,
         .pulsing = CardHighlightType::BLOOD_ABILITY_GLOWING},
        {.name = "relic",
         .card = relic(),
         .size = CardSize::SMALL,
         .flat = CardHighlightType::CARD_FLAT,
         .pulsing = CardHighlightType::CARD_GLOWING},
        {.name = "spell",
         .card = spell(),
         .size = CardSize::SMALL,
         .flat = CardHighlightType::CARD_FLAT,
         .pulsing = CardHighlightType::CARD_GLOWING},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CardHighlight& h = highlightOf(c.card, c.size);
        h.SetFlat(CardHighlightColor::DEFAULT);
        EXPECT_EQ(h.requestedType(), c.flat);
        h.SetPulsing();
        EXPECT_EQ(h.requestedType(), c.pulsing);
        EXPECT_EQ(h.requestedColor(), CardHighlightColor::VALID);
    }
}

// Two colours are asked for before the first frame. Nothing is shown yet, so the second request
// just overwrites the first, and one effect over and one under the card are taken and tinted
// INVALID.
TEST_F(HighlightTest, RequestsApplyAtTheNextFrameAsOnePair) {
    CardHighlight& h = highlightOf(ally());
    h.SetFlat(CardHighlightColor::VALID);
    h.SetFlat(CardHighlightColor::INVALID);
    EXPECT_FALSE(h.IsVisible());
    frame();
    ASSERT_TRUE(h.IsVisible());
    EXPECT_EQ(h.shownType(), CardHighlightType::CARD_FLAT_MINION);
    EXPECT_EQ(h.shownColor(), CardHighlightColor::INVALID);
    EXPECT_EQ(pool(&CardHighlightFactory::cardFlatOverMinionCache).createdCount(), 1u);
    EXPECT_EQ(pool(&CardHighlightFactory::cardFlatUnderCache).createdCount(), 1u);
    EXPECT_EQ(h.overEffect()->gameObject().parent(), h._parentOver.get());
    EXPECT_EQ(h.underEffect()->gameObject().parent(), h._parentUnder.get());
    const engine::Color invalid = factory->cardInvalidActionHighlight;
    EXPECT_FLOAT_EQ(h.overEffect()->tintColor().r, invalid.r);
    EXPECT_FLOAT_EQ(h.overEffect()->tintColor().g, invalid.g);
    EXPECT_FLOAT_EQ(h.overEffect()->tintColor().a, 0.5f);
}

TEST_F(HighlightTest, AColourChangeAloneReturnsTheEffectsAtOnce) {
    // An alpha of 0.8 differs from the fixed 0.5, so the last check can tell a replaced alpha from
    // a copied one.
    factory->cardValidActionHighlight = {0.1f, 0.9f, 0.2f, 0.8f};
    CardHighlight& h = highlightOf(spell());
    h.SetFlat(CardHighlightColor::DEFAULT);
    frame();
    ASSERT_EQ(h.shownType(), CardHighlightType::CARD_FLAT);
    // Kept from before the change, as overEffect() returns null once the effects are back in their
    // pools.
    MultiParticleEffect* over = h.overEffect();
    h.SetFlat(CardHighlightColor::VALID);
    // No frame has run since the request: Show itself handed the effects back on seeing the same
    // kind in another colour.
    EXPECT_FALSE(h.IsVisible());
    EXPECT_FALSE(over->gameObject().activeSelf());
    EXPECT_EQ(pool(&CardHighlightFactory::cardFlatOverCache).hiddenCount(), 1u);
    frame();
    ASSERT_TRUE(h.IsVisible());
    EXPECT_EQ(h.overEffect(), over) << "the parked effect is taken again";
    EXPECT_EQ(pool(&CardHighlightFactory::cardFlatOverCache).createdCount(), 1u);
    EXPECT_FLOAT_EQ(over->tintColor().g, 0.9f);
    EXPECT_FLOAT_EQ(over->tintColor().a, 0.5f) << "the tint's alpha is always one half";
}

// Hide(false) clears the request and leaves the effects until update; Hide(true) also applies it
// on the spot.
TEST_F(HighlightTest, HideWaitsForTheNextFrameUnlessImmediate) {
    CardHighlight& h = highlightOf(ally());
    h.SetPulsing();
    frame();
    ASSERT_TRUE(h.IsVisible());
    EXPECT_EQ(h.shownType(), CardHighlightType::CARD_GLOWING);
    h.Hide(false);
    EXPECT_TRUE(h.IsVisible());
    frame();
    EXPECT_FALSE(h.IsVisible());
    h.SetPulsing();
    frame();
    h.Hide(true);
    EXPECT_FALSE(h.IsVisible());
    // Pulsing was shown twice, yet the pool made one effect: the second showing took the one
    // parked by the first hide.
    EXPECT_EQ(pool(&CardHighlightFactory::cardGlowingOverCache).createdCount(), 1u);
}

TEST_F(HighlightTest, PoolsByKind) {
    CardHighlightFactory& f = *factory->highlights;
    struct Case {
        CardHighlightType type;
        ObjectCache* over;
        ObjectCache* under;
    };
    // The last row casts 9, one past the highest kind, to reach the default branch of both
    // lookups.
    const Case cases[] = {
        {CardHighlightType::CARD_FLAT, &f.cardFlatOverCache, &f.cardFlatUnderCache},
        {CardHighlightType::CARD_FLAT_MINION, &f.cardFlatOverMinionCache, &f.cardFlatUnderCache},
        {CardHighlightType::CARD_SIMPLE, &f.cardBattleOverCache, &f.cardBattleUnderCache},
        {CardHighlightType::CARD_GLOWING, &f.cardGlowingOverCache, &f.cardGlowingUnderCache},
        {CardHighlightType::CARD_GLOWING_MINION, &f.cardGlowingOverMinionCache,
         &f.cardGlowingUnderCache},
        {CardHighlightType::CHAMPION_FLAT, &f.championFlatOverCache, &f.championFlatUnderCache},
        {CardHighlightType::BLOOD_ABILITY_FLAT, &f.bloodAbilityFlatOverCache,
         &f.bloodAbilityFlatUnderCache},
        {CardHighlightType::BLOOD_ABILITY_GLOWING, &f.bloodAbilityGlowingOverCache,
         &f.bloodAbilityFlatUnderCache},
        {CardHighlightType::NONE, nullptr, nullptr},
        {static_cast<CardHighlightType>(9), nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(cardHighlightTypeName(c.type));
        EXPECT_EQ(f.overCache(c.type), c.over);
        EXPECT_EQ(f.underCache(c.type), c.under);
    }
    // Each of the thirteen pools makes its effect from a template of its own.
    std::set<std::string> templates;
    for (ObjectCache* p : f.pools()) {
        EXPECT_TRUE(world.engine.hasTemplate(p->templateName)) << p->templateName;
        templates.insert(p->templateName);
    }
    // A set drops duplicates, so 13 names remain only if no two pools share a template.
    EXPECT_EQ(templates.size(), 13u);
    // Neither call has anything to return: the first has a pool but no effect, the second has
    // neither.
    f.CacheOverEffect(nullptr, CardHighlightType::CARD_FLAT);
    f.CacheUnderEffect(nullptr, static_cast<CardHighlightType>(12));
}

// The view is destroyed while its highlight is shown and without a call to Hide; a book view then
// has to get the same effects that the battle view used.
TEST_F(HighlightTest, ADestroyedBattleViewGivesItsEffectsBackToThePools) {
    CardBattleRefs* view = factory->instantiateCardBattleSmall(instance(ally()), canvas());
    CardHighlight* h = view->highlight.get();
    h->SetFlat(CardHighlightColor::DEFAULT);
    frame();
    ASSERT_TRUE(h->IsVisible());
    ObjectCache& over = pool(&CardHighlightFactory::cardFlatOverMinionCache);
    ObjectCache& under = pool(&CardHighlightFactory::cardFlatUnderCache);
    const std::size_t madeOver = over.createdCount(), madeUnder = under.createdCount();
    engine::Object::destroy(&view->gameObject());
    frame();
    // The borrowed effects lived under the card: its destroy hands them back, and they outlive it.
    EXPECT_EQ(over.hiddenCount(), 1u);
    EXPECT_EQ(over.visibleCount(), 0u);
    EXPECT_EQ(under.hiddenCount(), 1u);
    CardHighlight& again = highlightOf(ally());
    again.SetFlat(CardHighlightColor::DEFAULT);
    frame();
    EXPECT_TRUE(again.IsVisible());
    EXPECT_EQ(over.visibleCount(), 1u);
    EXPECT_EQ(over.createdCount(), madeOver) << "the next card reuses the parked effect";
    EXPECT_EQ(under.createdCount(), madeUnder);
}

TEST_F(HighlightTest, AHiddenHighlightParksItsEffectsUnderTheFactory) {
    CardHighlight& h = highlightOf(ally());
    h.SetFlat(CardHighlightColor::DEFAULT);
    frame();
    // Fetched before Hide, which clears the highlight's references; the effect itself lives on in
    // the pool and can still be inspected.
    MultiParticleEffect* over = h.overEffect();
    h.Hide(true);
    EXPECT_EQ(over->gameObject().parent(), &factory->gameObject());
    EXPECT_FALSE(over->gameObject().activeSelf());
}

TEST_F(HighlightTest, GlowAndPulserFollowTheirCurves) {
    // The curves swing between 0.6 and 1 and between 0.3 and 1. At 0.1 they give |sin 0.5| * 0.4 +
    // 0.6, about 0.792, and |sin 0.2| * 0.7 + 0.3, about 0.439. At 1.7 the second sine is
    // negative, so the absolute value matters.
    for (double t : {0.0, 0.1, 0.31, 1.7}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(Highlight::pulseAlpha(t), std::fabs(std::sin(t * 5)) * 0.4 + 0.6, 1e-6);
        EXPECT_NEAR(HighlightPulser::pulseAlpha(t), std::fabs(std::sin(2 * t)) * 0.7 + 0.3, 1e-6);
    }
    auto* glowObject = engine::UiFactory::object("Glow", canvas());
    auto* image = glowObject->addComponent<engine::Image>();
    auto* glow = glowObject->addComponent<Highlight>();
    frame();
    EXPECT_EQ(glow->highlightedSprite.get(), image) << "the object's own image when none is set";
    glow->setPulsing(true);
    world.engine.step(0.1);
    // The expected alpha comes from the engine's clock instead of a fixed 0.1, so time passed in
    // earlier frames cannot upset it.
    EXPECT_NEAR(image->color().a, Highlight::pulseAlpha(world.engine.time()), 1e-5);
    glow->setPausedByDrag(true);
    // Read without another frame: pausing has to blank the image itself, not leave it to the next
    // step.
    EXPECT_EQ(image->color().a, 0.f);
    glow->setValidColor(true);
    EXPECT_FLOAT_EQ(image->color().g, factory->cardValidActionHighlight.g);
    glow->stopAll();
    EXPECT_FALSE(glow->enabled());
    EXPECT_EQ(image->color().a, 0.f);

    auto* pulseObject = engine::UiFactory::object("Pulse", canvas());
    auto* group = pulseObject->addComponent<engine::CanvasGroup>();
    auto* pulser = pulseObject->addComponent<HighlightPulser>();
    pulser->canvasGroup = group;
    frame();
    world.engine.step(0.2);
    EXPECT_NEAR(group->alpha, HighlightPulser::pulseAlpha(world.engine.time()), 1e-5);
}

}  // namespace
}  // namespace qm
