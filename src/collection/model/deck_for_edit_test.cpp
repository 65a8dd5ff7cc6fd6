/*
 * Checks the deck wrapper against a small card set and an owned champion whose realms are Shadow
 * and Neutral. Most tests open a deck stored in the deck manager, so edits and saves act on the
 * manager's own deck; those about names, realms and new decks build the wrapper directly. Tables
 * of cases use SCOPED_TRACE to point out the failing row. The saving tests read the captured
 * requests and call answerAll to play the server's confirmation, which separates what happens at
 * the send from what happens at the reply.
 */
#include "collection/model/deck_for_edit.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "collection/model/collection_model_fixture.h"
#include "core/content/cosmetic.h"

namespace qm {
namespace {

class DeckForEditTest : public testing::CollectionModelTest {
  protected:
    void SetUp() override {
        CollectionModelTest::SetUp();
        // The cards cover the edges: deck limits of 1 and 0, several cards of cost 2, realms
        // inside and outside the champion's, and costs of 7 and 9 for the open-ended last mana
        // column.
        setCards({{.id = "one", .name = "One", .mana = 2, .realm = "Shadow",
                   .extra = R"("deckLimit": 1,)"},
                  {.id = "two", .name = "Two", .mana = 2, .realm = "Shadow",
                   .extra = R"("deckLimit": 0,)"},
                  {.id = "twin", .name = "Twin", .mana = 2, .realm = "Shadow"},
                  {.id = "order", .name = "Order Card", .mana = 3, .realm = "Order"},
                  {.id = "nature", .name = "Nature Card", .mana = 1, .realm = "Nature"},
                  {.id = "neutral", .name = "Neutral Card", .mana = 1, .realm = "Neutral"},
                  {.id = "big", .name = "Big", .mana = 7, .realm = "Shadow"},
                  {.id = "huge", .name = "Huge", .mana = 9, .realm = "Shadow"},
                  {.id = "zed", .name = "Zed", .type = "CHAMPION", .realm = "Shadow"}});
        setTexts({{"zed_name", "Zed the Grim"}});
        ownChampion("zed", 1);
    }

    // Puts one new deck "d1" into the manager and returns the wrapper the manager gives for it, so
    // edits made through an earlier call don't carry over.
    static std::shared_ptr<DeckForEdit> stored(
        const std::vector<std::pair<std::string, int>>& lines, const std::string& name = "Mine") {
        auto d = deck("d1", "zed", lines, name);
        setDecks({d});
        return DecksManager::getDeckForEdit("d1");
    }
};

// The prediction of canAddCard is held against what addCard really does, both for the deck limit
// and for the owned count.
TEST_F(DeckForEditTest, ACardGoesInUpToItsLimitAndTheOwnedCopies) {
    struct Case {
        const char* name = "";
        std::string card = {};
        int owned = 0;
        int accepted = 0;
    };
    const Case cases[] = {
        {.name = "limit 0 means 2, 3 owned", .card = "two", .owned = 3, .accepted = 2},
        {.name = "limit 0 means 2, 1 owned", .card = "two", .owned = 1, .accepted = 1},
        {.name = "a single-copy card", .card = "one", .owned = 3, .accepted = 1},
        {.name = "none owned", .card = "twin", .owned = 0, .accepted = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setCollection({{.id = c.card, .amount = c.owned}});
        const auto edit = stored({});
        log.clear();
        int added = 0;
        // Four attempts exceed the highest accepted count of 2, so each case ends in at least one
        // refusal to be logged.
        for (int attempt = 0; attempt < 4; ++attempt) {
            const bool could = edit->canAddCard(*card(c.card));
            const bool did = edit->addCard(c.card) != nullptr;
            EXPECT_EQ(could, did) << "attempt " << attempt;
            added += did;
        }
        EXPECT_EQ(added, c.accepted);
        EXPECT_EQ(edit->getCountCardsOfId(c.card), c.accepted);
        // For the limit of 0 with 3 owned, 3 - 2 leaves 1 available, though the deck takes no more
        // of that card.
        EXPECT_EQ(edit->getCountAvailableCars(c.card), c.owned - c.accepted);
        EXPECT_TRUE(log.contains("Cant add card to deck " + card(c.card)->toString() +
                                 " in collection amount:" + std::to_string(c.owned) + " deck:"));
    }
}

// Twin has owned copies and room under its limit, so the full deck alone explains the refusal. It
// is accepted as soon as one copy of Big is gone, at 24 - 1 = 23.
TEST_F(DeckForEditTest, AFullDeckAcceptsNothing) {
    setCollection({{.id = "twin", .amount = 2}, {.id = "big", .amount = 30}});
    auto edit = stored({{"big", 24}});
    EXPECT_TRUE(edit->isComplete());
    EXPECT_FALSE(edit->canAddCard(*card("twin")));
    edit->removeCard("big");
    EXPECT_EQ(edit->getCountCards(), 23);
    EXPECT_TRUE(edit->canAddCard(*card("twin")));
    EXPECT_EQ(edit->getCountCardsToAdd(*card("two")), 2);
}

// getStartName has to give the shown name as well; otherwise merely opening such a deck would
// count as a rename in hasDeckChanged.
TEST_F(DeckForEditTest, ADeckWithoutAProperNameShowsItsChampions) {
    struct Case {
        const char* name = "";
        std::string deckName = {};
        std::string champion = {};
        std::string shown = {};
    };
    const Case cases[] = {
        {.name = "empty", .deckName = "", .champion = "zed", .shown = "Zed the Grim"},
        {.name = "the server's default", .deckName = "First Deck", .champion = "zed",
         .shown = "Zed the Grim"},
        {.name = "its own name", .deckName = "Mine", .champion = "zed", .shown = "Mine"},
        {.name = "no champion", .deckName = "", .champion = "", .shown = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeckForEdit edit(deck("d1", c.champion, {}, c.deckName), c.champion);
        EXPECT_EQ(edit.getName(), c.shown);
        EXPECT_EQ(edit.getStartName(), c.shown);
    }
}

// In the first case the order by mana is Nature 1, Twin 2, Order 3. Nature is the first realm
// outside Shadow and Neutral, so it is chosen although its line is listed second.
TEST_F(DeckForEditTest, TheThirdRealmIsGivenStoredOrFoundInTheCards) {
    struct Case {
        const char* name = "";
        std::vector<std::pair<std::string, int>> lines = {};
        std::string thirdRealm = {};  // stored id
        std::string preset = {};
        bool owned = true;
        std::string realm = {};
    };
    const Case cases[] = {
        {.name = "the first sorted card outside the champion's realms",
         .lines = {{"order", 1}, {"nature", 1}, {"twin", 1}}, .realm = "Nature"},
        {.name = "all inside: none", .lines = {{"twin", 2}, {"neutral", 1}}, .realm = ""},
        {.name = "the stored id's realm", .lines = {{"order", 1}}, .thirdRealm = "lore_myth",
         .realm = "Myth"},
        {.name = "an unknown stored id counts as none", .lines = {{"order", 1}},
         .thirdRealm = "lore_gone", .realm = "Order"},
        {.name = "a preset name wins", .lines = {{"order", 1}}, .thirdRealm = "lore_myth",
         .preset = "Light", .realm = "Light"},
        {.name = "an unowned champion's realms come from its definition",
         .lines = {{"twin", 1}, {"order", 1}}, .owned = false, .realm = "Order"},
        {.name = "a line of an unknown card counts nothing", .lines = {{"ghost", 1}, {"order", 1}},
         .realm = "Order"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the inventory the champion is not owned, which sends standardLoreNames to the
        // definition. The end of the row gives the champion back, since other rows count on
        // ownership.
        if (!c.owned)
            DataStore::session().RemoveData<UserInventory>();
        auto d = deck("d1", "zed", c.lines);
        d->thirdRealm = c.thirdRealm;
        DeckForEdit edit(d, "zed", c.preset);
        EXPECT_EQ(edit.selectedLoreName, c.realm);
        auto expected = std::vector<std::string>{"Shadow", "Neutral"};
        if (!c.realm.empty())
            expected.push_back(c.realm);
        EXPECT_EQ(edit.getLoreNames(), expected);
        if (!c.owned)
            ownChampion("zed", 1);
    }
}

TEST_F(DeckForEditTest, OnlyARealChangeCountsAsOne) {
    setCollection({{.id = "twin", .amount = 2}, {.id = "one", .amount = 1},
                   {.id = "two", .amount = 2}, {.id = "order", .amount = 2}});
    struct Case {
        const char* name = "";
        std::function<void(DeckForEdit&)> edit = {};
        bool changed = false;
    };
    const Case cases[] = {
        {.name = "untouched", .edit = [](DeckForEdit&) {}, .changed = false},
        {.name = "renamed back to its start name",
         .edit = [](DeckForEdit& e) {
             e.name = "Other";
             e.name = "Mine";
         },
         .changed = false},
        {.name = "equal lists in another order",
         .edit = [](DeckForEdit& e) {
             // The copy added back may land at another place in the list, which the sorting before
             // the comparison evens out.
             e.removeCard("twin");
             e.addCard("twin");
         },
         .changed = false},
        {.name = "a same-cost swap",
         .edit = [](DeckForEdit& e) {
             // Both cards cost 2 and the deck stays at two copies, so the ids have to be compared
             // to notice this.
             e.removeCard("twin");
             e.addCard("two");
         },
         .changed = true},
        {.name = "renamed", .edit = [](DeckForEdit& e) { e.name = "Other"; }, .changed = true},
        {.name = "marked new", .edit = [](DeckForEdit& e) { e.isNew = true; }, .changed = true},
        {.name = "a skin", .edit = [](DeckForEdit& e) { e.skinId = "sk"; }, .changed = true},
        {.name = "a card back", .edit = [](DeckForEdit& e) { e.cardBackId = "cb"; },
         .changed = true},
        {.name = "another third realm", .edit = [](DeckForEdit& e) { e.selectedLoreName = "Myth"; },
         .changed = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row opens its own deck, as card edits change the stored deck immediately and would
        // leak into the next row.
        auto edit = stored({{"twin", 1}, {"one", 1}});
        c.edit(*edit);
        EXPECT_EQ(edit->hasDeckChanged(), c.changed);
    }
}

TEST_F(DeckForEditTest, SavingSendsOnlyWhatChangedAndNamesNewDecksByTheirChampion) {
    setCollection({{.id = "twin", .amount = 2}});
    // Counts callback runs through the whole test: 1 after the unchanged save, still 1 after the
    // send, 2 after the reply.
    int done = 0;

    // Unchanged: the callback at once, nothing sent.
    auto edit = stored({{"twin", 1}});
    EXPECT_FALSE(edit->save([&] { ++done; }));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(sentInner().empty());

    // Renamed: "SaveDeck" with "deckId"; the callback once, when the server confirms.
    edit->name = "Renamed";
    edit->cardBackId = "cb_gold";
    EXPECT_TRUE(edit->save([&] { ++done; }));
    auto sent = sentInner();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["message"], "SaveDeck");
    EXPECT_EQ(sent[0]["body"]["deckId"], "d1");
    EXPECT_FALSE(sent[0]["body"].contains("championId"));
    EXPECT_EQ(sent[0]["body"]["name"], "UmVuYW1lZA==");
    EXPECT_EQ(sent[0]["body"]["cardBackId"], "cb_gold");
    EXPECT_EQ(DecksManager::getDeck("d1")->name, "Renamed") << "written into the stored deck";
    EXPECT_EQ(done, 1);
    answerAll();
    EXPECT_EQ(done, 2);
    // A second round of answers would raise the count to 3 if the first had not emptied the slot.
    answerAll();
    EXPECT_EQ(done, 2) << "once";

    // A new deck of a champion, unnamed: sent as "NewDeck" even without a change.
    clearSent();
    auto fresh = std::make_shared<UserDeck>(true, "zed", "");
    DeckForEdit created(fresh, "zed");
    created.isNew = true;
    created.addCard("twin");
    EXPECT_TRUE(created.save({}));
    sent = sentInner();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["message"], "NewDeck");
    EXPECT_EQ(sent[0]["body"]["championId"], "zed");
    EXPECT_FALSE(sent[0]["body"].contains("deckId"));
    EXPECT_EQ(sent[0]["body"]["cards"], nlohmann::json::parse(R"([{"id":"twin","amount":1}])"));
    EXPECT_FALSE(fresh->isNew) << "cleared at once, before the reply";

    // Unanswered, and saved again: a deck without an id is still a new one.
    created.name = "Second try";
    EXPECT_TRUE(created.save({}));
    sent = sentInner();
    // The first request is still in the list, so the new one is found at index 1.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["message"], "NewDeck");
    EXPECT_EQ(sent[1]["body"]["championId"], "zed");
}

TEST_F(DeckForEditTest, AForgottenCallbackNeverRunsAndAForcedSaveSendsAnyway) {
    setCollection({{.id = "twin", .amount = 2}});
    auto edit = stored({{"twin", 1}});
    int done = 0;
    edit->forceSave = true;
    EXPECT_TRUE(edit->save([&] { ++done; }));
    // The request is already out at this point, which is why "SaveDeck" is still found below
    // although the count stays 0.
    edit->clearEventOnFinishSaving();
    answerAll();
    EXPECT_EQ(done, 0);
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"SaveDeck"}));

    // The reply may come after the screen dropped its wrapper.
    clearSent();
    {
        // The wrapper is destroyed at the end of this block with the reply still open; the
        // handler's share of the slot keeps the callback alive.
        auto shortLived = stored({{"twin", 1}});
        shortLived->name = "Gone";
        shortLived->save([&] { ++done; });
    }
    answerAll();
    EXPECT_EQ(done, 1);
}

TEST_F(DeckForEditTest, ManaCurveCountsAndTheLastColumnTakesTheRest) {
    auto edit = stored({{"nature", 1}, {"twin", 2}, {"two", 1}, {"big", 2}, {"huge", 1}});
    struct Case {
        int mana = 0;
        int max = 0;
        int count = 0;
    };
    // Column 7 of 7 holds two Big and one Huge, 3 in all; with max 10 it stays at the two Big.
    // Mana 9 lies past max 7 and counts from 9 up, 1 copy, and 0 of 0 takes in all 7 copies.
    const Case cases[] = {{1, 7, 1}, {2, 7, 3}, {3, 7, 0}, {7, 7, 3}, {7, 10, 2}, {9, 7, 1},
                          {0, 0, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mana) + " of " + std::to_string(c.max));
        EXPECT_EQ(edit->getCountOnManaCards(c.mana, c.max), c.count);
    }
    // The columns 0 to 7 hold 0, 1, 3, 0, 0, 0, 0 and 3 copies, so the tallest is 3.
    EXPECT_EQ(edit->getMaxManaCards(7), 3);
    EXPECT_EQ(stored({})->getMaxManaCards(7), 0);
}

TEST_F(DeckForEditTest, CosmeticsAndTheEditStateReachTheDeckOnUpdate) {
    auto edit = stored({{"twin", 1}});
    Cosmetic back;
    back.idString = "cb_1";
    back.itemType = ItemType::CardBack;
    Cosmetic skin;
    skin.idString = "sk_1";
    skin.itemType = ItemType::Skin;
    // A badge is neither a card back nor a skin, so setCosmetic has to leave both ids alone.
    Cosmetic badge;
    badge.idString = "bd_1";
    badge.itemType = ItemType::Badge;
    edit->setCosmetic(back);
    edit->setCosmetic(skin);
    edit->setCosmetic(badge);
    edit->selectedLoreName = "Myth";
    EXPECT_EQ(edit->getDeck()->cardBackId, "") << "not before updateDeck";
    edit->updateDeck();
    const auto& d = *edit->getDeck();
    EXPECT_EQ(d.cardBackId, "cb_1");
    EXPECT_EQ(d.skinId, "sk_1");
    // The name "Myth" is turned into its realm id on the way into the deck.
    EXPECT_EQ(d.thirdRealm, "lore_myth");
    EXPECT_EQ(d.championId, "zed");
}

}  // namespace
}  // namespace qm
