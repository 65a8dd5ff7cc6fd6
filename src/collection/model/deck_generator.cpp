/*
 * Works on copies: completeDeck lists the deck's cards as a working deck and the cards still open
 * to it as candidates, then picks until the deck is full, the candidates run out or too many picks
 * in a row draw nothing. For one pick, deckFigures reads balance figures off the working deck,
 * targetCost turns them and two rolls into a cost, pickWeight rates the candidates of that cost
 * and drawnAt chooses one. Affinity counts, one per entry of Affinities, must stay in step with
 * the working deck, so cards enter it through take once picking starts. The deck itself is written
 * once, after the loop.
 */
#include "collection/model/deck_generator.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

#include "core/content/card_services.h"
#include "core/content/champion.h"
#include "core/services/logger.h"
#include "core/services/random_utils.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"

namespace qm {

using T = CardMatcher::Type;
using Cards = DeckGenerator::Cards;

const CardMatcher& DeckGenerator::LikesLowManaMean() {
    // Built on the first call and kept, so the returned reference stays valid between calls; the
    // other lists here work the same way.
    static const CardMatcher m(T::AFFINITY,
                               {"Oracle", "Whispering Imp", "Ebbflow Rider", "The Sphinx", "Centaur",
                                "Dune Paladin", "Realm Walker", "Void Mage", "Freya", "Far Sight"});
    return m;
}

const CardMatcher& DeckGenerator::LikesHighManaMean() {
    // pickWeight asks this list only about cards the low-mean list did not match, so a card named
    // in both would count as a low-mean liker.
    static const CardMatcher m(
        T::AFFINITY, {"Grove Nymph", "Mysterious Artifact", "Enchantress", "Jade Knight", "Unicorn",
                      "Griffon", "Arcane Overload", "&Air Superiority", "&Aegis of the Amazon",
                      "&Spawn Fiend", "&Arcane Infusion", "&Rapture"});
    return m;
}

const CardMatcher& DeckGenerator::LikesSorcery() {
    // deckFigures counts working cards matched here, and each one left after cancelling against
    // minion likers adds 300 to the weight of non-ally candidates.
    static const CardMatcher m(
        T::AFFINITY,
        {"Jupiter", "Stormfury Mage", "Thor", "Hedge Witch", "Illusionist", "Spellblade",
         "Enchantress", "Realm Walker", "Witch Doctor", "Tribal Circle", "Voodoo Priest", "Osiris",
         "Spell Slinger", "Temple Monk", "Apollo", "Mercenary", "Rise of the Undead", "Trample Herd",
         "&Aegis of the Amazon", "&Air Superiority", "&Spawn Fiend"});
    return m;
}

const CardMatcher& DeckGenerator::LikesMinions() {
    // The counterpart of the sorcery list: a surplus of these cards adds 200 apiece to the weight
    // of ally candidates.
    static const CardMatcher m(T::AFFINITY, {"Mistress of Whispers", "Angel of Vitality", "Odin"});
    return m;
}

// Position carries meaning: entry k and its neighbour form a pair when k is even, and both share
// one type. A new rule must be added as two entries, or every later pair is split. Counts are
// indexed the same way, and the tests address pairs by position, such as 2 and 3 for the dragon
// pair. A card may match several entries and then counts in each; Ethereal Chains, for one, stands
// at both 48 and 50.
const std::vector<CardMatcher>& DeckGenerator::Affinities() {
    // clang-format off
    static const std::vector<CardMatcher> matchers = {
        {T::AFFINITY, {"Field Sergeant", "Imperator", "Princess of Light", "Peasant Warrior", "Peasant Recruit", "Lionheart Knight", "Molosser", "Combat Training", "Captain of the Guard", "War Elephant"}},
        {T::AFFINITY, {"*Soldier", "Commander"}},
        {T::AFFINITY, {"Dragon Knight", "Tiamat", "Inferno Dragon", "Hatchling Drake"}},
        {T::AFFINITY, {"*Dragon"}},
        {T::AFFINITY, {"Treant Goliath"}},
        {T::AFFINITY, {"*Earthen", "Island Turtle"}},
        {T::AFFINITY, {"Beastclan Laird", "Diana", "Spirit Tiger", "Silverback", "Colossal Roc", "Sobek"}},
        {T::AFFINITY, {"*Beast", "Swamp Scout", "Beast Mistress", "Summoner", "&Wings of Honor", "Decomposed Spirit"}},
        {T::AFFINITY, {"Brood Mother"}},
        {T::AFFINITY, {"Hatchling Drake"}},
        {T::AFFINITY, {"Spirit of the Hunt"}},
        {T::AFFINITY, {"*Beast"}},
        {T::AFFINITY, {"Revenant King", "Bone Knight", "Bone Giant", "Plague Lord", "&Army of Doom", "Pluto", "Carrion Creeper"}},
        {T::AFFINITY, {"*Undead", "Necromancer", "Rise of the Undead", "Grave Bond", "&Reanimate"}},
        {T::AFFINITY, {"Mist Weaver", "Tribal Circle"}},
        {T::AFFINITY, {"*Mage"}},
        {T::AFFINITY, {"Plague Lord", "&Demonic Pact"}},
        {T::AFFINITY, {"*Demon", "Nightmare"}},
        {T::AFFINITY, {"Nomadic Shaman"}},
        {T::AFFINITY, {"*Spirit"}},
        {T::AFFINITY, {"Golden Knight"}},
        {T::AFFINITY, {"*Noble"}},
        {T::AFFINITY, {"Temple Monk"}},
        {T::AFFINITY, {"*Priest"}},
        {T::AFFINITY, {"Awakened Earth", "Cernunnos"}},
        {T::AFFINITY, {"$Nature"}},
        {T::AFFINITY, {"Shadow Magister"}},
        {T::AFFINITY, {"$Shadow"}},
        {T::AFFINITY, {"Freya"}},
        {T::AFFINITY, {"*Flight", "Pixie Dust", "&Air Superiority"}},
        {T::AFFINITY, {"Mage Apprentice", "The Sphinx", "Spirit of the Hunt", "The Prophet", "Draq, the Fireborn"}},
        {T::AFFINITY, {"Realm Walker", "Lucky Puck", "Mistress of Whispers", "Owl Familiar", "The Sphinx"}},
        {T::AFFINITY, {"Circle of Life"}},
        {T::AFFINITY, {"*Anchor"}},
        {T::AFFINITY, {"Dragon Snack"}},
        {T::AFFINITY, {"?Consume"}},
        {T::AFFINITY, {"Erlking"}},
        {T::AFFINITY, {"*Fae"}},
        {T::AFFINITY, {"Void Queen", "Poltergeist"}},
        {T::AFFINITY, {"Mind Blast", "Charon, the Ferryman", "Restore Order", "Void Grasp", "Pagan Harvest", "Tauric Frenzy", "Mortal Exchange"}},
        {T::AFFINITY, {"Tauric Warleader"}},
        {T::AFFINITY, {"*Warrior"}},
        {T::AFFINITY, {"Savage Soul"}},
        {T::AFFINITY, {"~Fuse", "Glimmerwing Coatl"}},
        {T::AFFINITY, {"Bear Familiar", "Wolverine Familiar", "Primal Assault"}},
        {T::AFFINITY, {"Rampage", "Burn"}},
        {T::AFFINITY, {"Shield Bash"}},
        {T::AFFINITY, {"Force Shield", "Brawler's Shield"}},
        {T::AFFINITY_BONUS_ONLY, {"Ethereal Chains", "&Ethereal Net"}},
        {T::AFFINITY_BONUS_ONLY, {"*Flight", "Pixie Dust", "&Air Superiority"}},
        {T::AFFINITY_BONUS_ONLY, {"Ethereal Chains", "&Ethereal Net"}},
        {T::AFFINITY_BONUS_ONLY, {"*Stealth", "Infiltrate"}},
        {T::AFFINITY_BONUS_ONLY, {"Conditioning", "&Ignite"}},
        {T::AFFINITY_BONUS_ONLY, {"Decimate", "Harvest Souls", "Brawler's Shield", "Pillar of Flame", "Soul Fury", "&Battleaxe Slash"}},
        {T::AFFINITY_BONUS_ONLY, {"Anubis", "Death Knell"}},
        {T::AFFINITY_BONUS_ONLY, {"?Bury"}},
        {T::AFFINITY_BONUS_ONLY, {"Circle of Life", "Regrowth", "Great Elk", "&Strength in Life", "&Sage Staff"}},
        {T::AFFINITY_BONUS_ONLY, {"?HighHealth"}},
        {T::AFFINITY_BONUS_ONLY, {"&Empower"}},
        {T::AFFINITY_BONUS_ONLY, {"~Dangerous"}},
        {T::AVERSION, {"Spell Shield"}},
        {T::AVERSION, {"*Veil"}},
        {T::AVERSION, {"Charge!", "Berzerk"}},
        {T::AVERSION, {"~Speed"}},
        {T::AVERSION, {"Princess of Light"}},
        {T::AVERSION, {"$Shadow"}},
        {T::AVERSION, {"Gladiator's Glory", "&Seismic Rage"}},
        {T::AVERSION, {"~Frenzy"}},
        {T::AVERSION, {"Gigantify", "&Battle Frenzy"}},
        {T::AVERSION, {"~Trample", "Trample Herd"}},
        {T::AVERSION, {"&Serpent's Command"}},
        {T::AVERSION, {"~Blitz"}},
        {T::AVERSION, {"&Cover of Night"}},
        {T::AVERSION, {"~Dangerous"}},
        {T::AVERSION, {"Miracle", "Grave Bond", "Flesh to Soil", "&Promise of Eternity", "&Reanimate"}},
        {T::AVERSION, {"~Rebirth"}},
        {T::AVERSION, {"&Curse of Apophis"}},
        {T::AVERSION, {"Ambush", "~Lethal"}},
        {T::AVERSION, {"Reckoning", "&Amazonian Guard"}},
        {T::AVERSION, {"~Guard"}},
        {T::AVERSION, {"Cupid"}},
        {T::AVERSION, {"~Corrupt"}},
    };
    // clang-format on
    return matchers;
}

const std::vector<std::string>& DeckGenerator::NotDoubled() {
    // Compared with the whole card name by goodToAddCopy, not through a CardMatcher, so the
    // prefixed forms used in the lists above would match nothing here.
    static const std::vector<std::string> names = {
        "Ebbflow Rider", "Savior Mirage",  "Hydra",       "Gemini Warrior", "Conjurer",
        "Oakfist Lantern", "Realm Walker", "Dragon Slayer", "Tribal Elder", "Lavamancer",
        "Heavy Ballista", "Carnivorous Plant", "Mysterious Artifact"};
    return names;
}

// Decides two things that must agree: the 1000 weight bonus for a second copy in pickWeight, and
// whether completeDeck takes two copies from a single draw.
bool DeckGenerator::goodToAddCopy(const Card& card) {
    if (card.mana > 7 || card.cardType != CardType::ALLY)
        return false;
    const auto& names = NotDoubled();
    return std::find(names.begin(), names.end(), card.name) == names.end();
}

void DeckGenerator::updateAffinityCounts(const Card& card, std::vector<int>& affinityCounts) {
    const auto& matchers = Affinities();
    // Bounded by both sizes, so a shorter count vector is filled as far as it goes instead of
    // being overrun.
    for (std::size_t k = 0; k < matchers.size() && k < affinityCounts.size(); ++k)
        if (matchers[k].matches(card))
            ++affinityCounts[k];
}

// Lets the champion's abilities act like cards already in the deck: a name can raise a seeker's
// count as well as a sought one's, and pickWeight cannot tell the two sources apart.
void DeckGenerator::updateAffinityCounts(const std::string& bloodAbilityName,
                                         std::vector<int>& affinityCounts) {
    const auto& matchers = Affinities();
    for (std::size_t k = 0; k < matchers.size() && k < affinityCounts.size(); ++k)
        if (matchers[k].matches(bloodAbilityName))
            ++affinityCounts[k];
}

namespace {

// Ability entries may be null, hence the test before the name is read.
bool hasFuse(const Card& card) {
    return std::any_of(card.abilities.begin(), card.abilities.end(),
                       [](const auto& a) { return a && a->name == "Fuse"; });
}

}  // namespace

// The figures depend on deck size in three bands: below 5 cards a flat 300 for non-allies, from 5
// to 11 nothing, from 12 up the mana mean and the ally share. The liker bonuses at the end are
// added in every band. An empty deck falls in the first band, so neither division can meet a zero
// n.
DeckPick DeckGenerator::deckFigures(const Cards& working) {
    DeckPick pick;
    const int n = static_cast<int>(working.size());
    pick.n = n;
    if (n < 5) {
        pick.otherBonus = 300;
    } else if (UserDeck::CardsPerDeck - n <= 12) {
        long long cost = 0;
        int allies = 0;
        for (const auto& card : working) {
            cost += card->mana;
            allies += card->cardType == CardType::ALLY ? 1 : 0;
        }
        // Single precision on purpose: the thresholds and bonuses were tuned on float results.
        const float mean = static_cast<float>(cost) / static_cast<float>(n);
        // A dear deck (mean 5.8 or more) pulls the next target cost down by one, a cheap one (4.2
        // or less) pushes it up.
        pick.bias = mean >= 5.8f ? -1 : mean <= 4.2f ? 1 : 0;
        // Shares between 0.52 and 0.78 give no bonus. The casts truncate: 13 allies in 16 is
        // 0.8125, and (0.8125 - 0.66) x 2000 lands just under 305, giving 304.
        const float share = static_cast<float>(allies) / static_cast<float>(n);
        if (share <= 0.52f)
            pick.allyBonus = static_cast<int>((0.65f - share) * 1000.0f);
        else if (share >= 0.78f)
            pick.otherBonus = static_cast<int>((share - 0.66f) * 2000.0f);
    }
    int s = 0, t = 0;
    for (const auto& card : working) {
        s += LikesSorcery().matches(*card) ? 1 : 0;
        t += LikesMinions().matches(*card) ? 1 : 0;
    }
    // Opposite likers cancel one for one, so only the surplus side earns a bonus: 2 sorcery likers
    // against 1 minion liker leave s = 1 and t = 0.
    if (s >= 1 && t >= 1) {
        const int smaller = std::min(s, t);
        s -= smaller;
        t -= smaller;
    }
    // Added to the balance bonus, not in place of it: a 3-card deck with one surplus sorcery liker
    // reaches 300 + 300 = 600.
    pick.otherBonus += 300 * s;
    pick.allyBonus += 200 * t;
    return pick;
}

// Reads roll1, roll2 and bias, so deckFigures and both rolls must come first.
void DeckGenerator::targetCost(DeckPick& pick, bool arcaneInfusion) {
    pick.cost = pick.roll1 + pick.roll2 + pick.bias;
    // The sum can fall to -1 (0 + 0 - 1). With bias -1 a low result becomes 1, so a dear deck does
    // not target cost 0; without that bias 0 stands.
    if (pick.cost < 1)
        pick.cost = pick.bias == -1 ? 1 : 0;
    if (pick.cost > 10)
        pick.cost = 10;
    // Tested after the cap, so 5 + 5 + 1 = 11 also qualifies. With bias -1 the best sum is 9,
    // which rules the mode out.
    pick.highCost = pick.cost == 10 && arcaneInfusion;
}

// Starts from a base by type and rarity, then adds the terms for pairs, affinities, mana and
// balance. Terms may push the sum below zero on the way; the floor is applied at the end, so the
// order of the additions does not matter. counts needs one entry per matcher.
int DeckGenerator::pickWeight(const Card& card, const Cards& working,
                              const std::vector<int>& counts, const DeckPick& pick) {
    const int r = card.getRarityLevel();
    // A rarity level 3 spell starts at 200 + 80 x 3 = 440, a level 4 ally at 50 + 20 x 4 = 130.
    long long w = card.cardType == CardType::SPELL ? 200 + 80 * r : 50 + 20 * r;
    if (goodToAddCopy(card) &&
        std::any_of(working.begin(), working.end(),
                    [&](const auto& c) { return c->name == card.name; }))
        w += 1000;
    const auto& matchers = Affinities();
    // Room left after this pick and one more card. At 16 cards it is 24 - 16 - 2 = 6; the floor at
    // 0 covers the last two places.
    const int placesLeft = std::max(0, UserDeck::CardsPerDeck - pick.n - 2);
    for (std::size_t k = 0; k < matchers.size(); ++k) {
        const auto& matcher = matchers[k];
        if (!matcher.matches(card))
            continue;
        long long v = 0;
        // An even k means the card is the seeker, so what counts is how many sought cards the deck
        // holds, one position further on.
        if (k % 2 == 0) {
            long long c = k + 1 < counts.size() ? counts[k + 1] : 0;
            // With fewer than 8 places left, a seeker with few partners is marked down, as there
            // is little room to find more. At 20 cards the drop is 6, so 5 partners become -1, or
            // -200; from 6 partners on the count is kept.
            if (c <= 5)
                c += std::min(0, placesLeft - 8);
            // Bonus-only pairs reward partners but never charge for missing ones.
            if (c < 0 && matcher.affinityType == T::AFFINITY_BONUS_ONLY)
                continue;
            v = 200 * c;
        } else {
            // An odd k means the card is what others seek: each seeker already present is worth
            // 600, three times what a sought card is worth to its seeker, with no markdown late in
            // the deck.
            v = 600LL * counts[k - 1];
        }
        if (v != 0)
            w += matcher.affinityType == T::AVERSION ? -v : v;
    }
    const bool low = LikesLowManaMean().matches(card);
    const bool high = !low && LikesHighManaMean().matches(card);
    // The mana likers work with the shifted target cost: bias 1 comes from a cheap deck, which
    // suits the low-mean likers, so they gain 500 and the high-mean likers lose 100. Bias -1
    // mirrors this.
    if (pick.bias == 1)
        w += low ? 500 : high ? -100 : 0;
    else if (pick.bias == -1)
        w += low ? -100 : high ? 500 : 0;
    w += card.cardType == CardType::ALLY ? pick.allyBonus : pick.otherBonus;
    // A Fuse card in the last place would have no room for a partner, so whatever it earned above
    // is dropped to the minimum. It keeps 1 rather than 0 so that it can still fill the deck when
    // nothing else is left.
    if (w < 1 || (hasFuse(card) && pick.n == UserDeck::CardsPerDeck - 1))
        w = 1;
    // Summed in long long and capped here because candidates store their weight as int.
    return static_cast<int>(std::min<long long>(w, INT_MAX));
}

// Walks the list, taking each weight off x until nothing is left. With weights 3, 5 and 1, x = 4
// leaves 1 after the first and -4 after the second, so position 1 is drawn. An empty list also
// gives 0, so callers must check for candidates first.
std::size_t DeckGenerator::drawnAt(const std::vector<DeckPick::Candidate>& candidates,
                                   long long x) {
    for (std::size_t j = 0; j < candidates.size(); ++j)
        if ((x -= candidates[j].weight) <= 0)
            return j;
    return candidates.empty() ? 0 : candidates.size() - 1;  // x beyond the total
}

namespace {

// Moves the candidate at `at` to the working deck and counts its affinities.
void take(Cards& candidates, std::size_t at, Cards& working, std::vector<int>& counts) {
    // The push comes before the erase, which destroys the slot at `at` and moves later candidates
    // down by one. Positions collected earlier are stale afterwards.
    working.push_back(candidates[at]);
    DeckGenerator::updateAffinityCounts(*candidates[at], counts);
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

void DeckGenerator::completeDeck(UserDeck& deck, const PickListener& listener) {
    if (deck.getCountCards() == UserDeck::CardsPerDeck)
        return;
    // Needed for the champion's level, which decides the blood abilities read further down.
    const auto userChampion = CardServices::champions().getUserChampion(deck.championId);
    if (!userChampion)
        return;
    const auto pool = deck.getCardsCanAdd();
    if (!pool)
        return;  // no collection: logged by the query
    Cards candidates;
    for (const auto& card : *pool)
        if (card)
            candidates.push_back(card);
    Cards working;
    for (const auto& card : deck.cardsInstance())
        if (card)
            working.push_back(card);

    // The deck is not changed until the end, so what it may take is fixed per card.
    std::unordered_map<const Card*, int> canAdd;
    // Remembers the first answer for each card object. It does not fall as copies are taken; what
    // prevents a copy from being used twice is that taken copies leave the candidates.
    const auto amountCanAdd = [&](const Card& card) {
        const auto [it, added] = canAdd.try_emplace(&card, 0);
        if (added)
            it->second = deck.amountCanAdd(card);
        return it->second;
    };
    const auto findCandidate = [&](const std::string& id) {
        return std::find_if(candidates.begin(), candidates.end(),
                            [&](const auto& c) { return c->idString == id; });
    };

    // Gives a Fuse card already in the deck its partner before any random pick, for the first such
    // card that has one available. The push may reallocate the vector being looped over, so the
    // loop must end right after it.
    for (const auto& card : working) {
        if (!hasFuse(*card) || amountCanAdd(*card) <= 0)
            continue;
        const auto pair = findCandidate(card->idString);
        if (pair == candidates.end())
            continue;
        // Counted with the rest of the working deck below.
        working.push_back(*pair);
        candidates.erase(pair);
        break;
    }

    // Counted only now so that the partner added above is included; from here on take keeps the
    // counts current.
    std::vector<int> counts(Affinities().size(), 0);
    for (const auto& card : working)
        updateAffinityCounts(*card, counts);
    std::vector<std::string> bloods;
    // Without champion data the list stays empty: no ability affinities and no high-cost mode, but
    // the completion still runs.
    if (const auto champion = deck.champion())
        bloods = champion->getBloodAbilityNames(userChampion->level);
    for (const auto& blood : bloods)
        updateAffinityCounts(blood, counts);
    const bool arcaneInfusion =
        std::find(bloods.begin(), bloods.end(), "Arcane Infusion") != bloods.end();

    int picksWithoutDraw = 0;
    // Ends in any case: a draw removes at least one candidate, and picks without a draw are
    // limited in a row.
    while (!candidates.empty() && static_cast<int>(working.size()) < UserDeck::CardsPerDeck) {
        if (picksWithoutDraw >= MAX_PICKS_WITHOUT_DRAW) {
            Logger::warn("DeckGenerator", "{0}",
                         "no card of a cost a pick can target; deck " + deck.idString +
                             " left at " + std::to_string(working.size()) + " cards");
            break;
        }
        DeckPick pick = deckFigures(working);
        // The range stops short of its upper bound, so two rolls of 0 to 5 give sums of 0 to 10
        // centred on 5. The order of the random calls is part of the result: changing it gives
        // other decks for the same seed.
        pick.roll1 = RandomUtils::Range(0, 6);
        pick.roll2 = RandomUtils::Range(0, 6);
        targetCost(pick, arcaneInfusion);

        // Runs parallel to pick.candidates and translates a position there back to one in the full
        // list.
        std::vector<std::size_t> at;  // positions of the pick candidates in `candidates`
        std::unordered_map<const Card*, int> weights;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const Card& card = *candidates[i];
            // In high-cost mode costs 11 and up join the tens; otherwise no target reaches them,
            // since it is capped at 10.
            if (!(card.mana == pick.cost || (pick.highCost && card.mana > 9)))
                continue;
            // Copies sharing one card object get their weight computed once per pick. The map is
            // rebuilt for the next pick, as weights change with the working deck.
            const auto [it, added] = weights.try_emplace(&card, 0);
            if (added)
                it->second = pickWeight(card, working, counts, pick);
            at.push_back(i);
            pick.candidates.push_back({candidates[i], it->second});
            pick.total += it->second;
        }
        if (!at.empty()) {
            // Reset by a draw even if it adds nothing, so the limit concerns consecutive empty
            // picks, not their sum.
            picksWithoutDraw = 0;
            // The total is at least 1 here because no weight is below 1, so the range is not
            // empty.
            pick.x = RandomUtils::Range(0, static_cast<int>(std::min<long long>(pick.total, INT_MAX)));
            const std::size_t chosen = at[drawnAt(pick.candidates, pick.x)];
            // A copy of the pointer, not a reference: the erasures below shift the vector's
            // elements while the card is still being read.
            const auto drawn = candidates[chosen];
            pick.drawn = drawn;
            // The deck accepts no copy of this card, so all its copies go at once instead of being
            // drawn again and again.
            if (amountCanAdd(*drawn) < 1) {
                std::erase_if(candidates, [&](const auto& c) { return c->idString == drawn->idString; });
            } else {
                take(candidates, chosen, working, counts);
                pick.added = 1;
                // The size is checked again because the first copy may have filled the last place;
                // at 23 cards a cheap ally comes alone.
                if (amountCanAdd(*drawn) >= 2 &&
                    static_cast<int>(working.size()) < UserDeck::CardsPerDeck &&
                    goodToAddCopy(*drawn)) {
                    // Another copy of the same card has the same cost: it was a pick candidate.
                    const auto second = findCandidate(drawn->idString);
                    // Searched afresh since the first removal moved the positions. A single
                    // remaining copy leaves added at 1.
                    if (second != candidates.end()) {
                        take(candidates, static_cast<std::size_t>(second - candidates.begin()),
                             working, counts);
                        pick.added = 2;
                    }
                }
            }
        } else {
            ++picksWithoutDraw;
        }
        // Picks without a draw are reported too, with drawn null and added 0, and a failing
        // listener does not cost the user the deck.
        if (listener) {
            try {
                listener(pick);
            } catch (const std::exception& e) {
                Logger::error("DeckGenerator", "pick listener failed", e);
            }
        }
    }
    // Reached after a full, an exhausted and an abandoned run alike, so a partial result is kept,
    // and the entries are rebuilt even when nothing was added.
    deck.updateCards(working);
}

}  // namespace qm
