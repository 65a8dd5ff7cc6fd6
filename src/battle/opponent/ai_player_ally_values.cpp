// The hand-tuned opinion of putting one named ally onto the field now: what its summon effect
// is good for on the present board, as a small count. Names match exactly.
#include <algorithm>
#include <unordered_map>

#include "battle/opponent/ai_player.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/content/ability.h"
#include "core/content/card.h"

namespace qm {

namespace {

using CardTest = std::function<bool(const CardInstance&)>;

// The board as one row sees it: my side, the enemy and the opportunity cost `o`.
struct View {
    AIPlayer& ai;
    // Either side may be null. The helpers below then count nothing and read 0, so a row need not
    // check unless it follows the pointer itself.
    GameUser* me;
    GameUser* enemy;
    std::int32_t o;

    std::int32_t my(const AllyFilter& f) const { return count(me, f); }
    std::int32_t en(const AllyFilter& f) const { return count(enemy, f); }
    bool has(const AllyFilter& f) const { return ai.FindAlly(me, f) != nullptr; }
    bool enHas(const AllyFilter& f) const { return ai.FindAlly(enemy, f) != nullptr; }
    std::int32_t myType(std::string_view type) const {
        return my([type](const AIAttacker& e) { return e.OfType(type); });
    }
    bool hasType(std::string_view type) const {
        return has([type](const AIAttacker& e) { return e.OfType(type); });
    }
    // Counts allies only, never the champion, and only those with a board model. A null filter
    // counts them all.
    std::int32_t count(GameUser* side, const AllyFilter& f) const {
        return static_cast<std::int32_t>(ai.GetAllies(side, f).size());
    }
    // Tests the card itself, since this needs no board model. The card being valued is not singled
    // out; a row that must not count its own name says so in its test, as Dragon Knight does.
    std::int32_t hand(const CardTest& test) const {
        std::int32_t n = 0;
        if (me)
            for (const CardSlotPtr& slot : me->cardsInHand)
                if (slot && slot->card && test(*slot->card))
                    ++n;
        return n;
    }
    std::int32_t freeHand() const { return me ? me->CountFreeHandSlots() : 0; }
    // Reads the AI's own list as it stands, so that list has to match the board before a row is
    // asked.
    std::int32_t emptySlots() const { return static_cast<std::int32_t>(ai.emptySlots.size()); }
    CardInstanceChampion* champ() const { return me ? me->champion() : nullptr; }
    CardInstanceChampion* enChamp() const { return enemy ? enemy->champion() : nullptr; }
    std::int32_t missing() const { return champ() ? champ()->GetMissingHealth() : 0; }
    std::int32_t mana() const { return champ() ? champ()->manaCurrent : 0; }
    std::int32_t blood() const { return champ() ? champ()->skillCurrent : 0; }
    std::int32_t enBlood() const { return enChamp() ? enChamp()->skillCurrent : 0; }
    // The board model's reading when the champion has one, else the card's own flag.
    bool protectedChampion(const CardInstanceChampion* c) const {
        if (!c)
            return false;
        const AIAttacker* m = ai.ModelOf(c);
        return m ? m->protect : c->protect;
    }
    // Summed over the field allies of a side whose card has active corruption.
    std::int32_t corruptedDamage(GameUser* side) const {
        std::int32_t sum = 0;
        for (const CardSlotPtr& slot : ai.GetAllies(side, nullptr))
            if (slot->card->HasCorruptActive())
                sum += ai.ModelOf(slot->card.get())->damagesTarget;
        return sum;
    }
};

bool isAlly(const CardInstance& c) {
    // False for a card without a definition, so a test that asks this first may go on to read
    // `c.card`.
    return c.card && c.card->cardType == CardType::ALLY;
}

std::int32_t strengthPlusHealth(const AIAttacker& e) {
    // Uses the card's present health and strength, not the predicted scratch values.
    return e.cardInstance->healthCurrent + e.cardInstance->GetStrengthCurrent();
}

std::int32_t fillsHand(const View& v) {
    const std::int32_t f = v.freeHand();
    // Half the free hand slots, rounded down, less the cost, which a full hand pays twice. At a
    // cost of 1, five free slots give 2 - 1 = 1 and none give 0 - 1 - 1 = -2.
    return f / 2 - v.o - (f == 0 ? v.o : 0);
}

// The count of matching allies, less the opportunity cost once or twice.
template <std::int32_t costs>
std::int32_t costed(const View& v, std::int32_t count) {
    // There is no floor at zero: with the cost taken twice, a count of 3 at cost 1 gives 1, and a
    // count of 0 gives -2.
    return count - costs * v.o;
}

std::int32_t presentOr(const View& v, bool present, std::int32_t value) {
    // The cost is charged only when the condition fails; when it holds, `value` is returned whole.
    return present ? value : -v.o;
}

// Summoners that need `need` free field slots for their followers.
std::int32_t needsRoom(const View& v, std::int32_t need) {
    // With 3 slots needed, 2 free and a cost of 1 the result is 3 - 4 = -1. With enough room it is
    // 0, whatever the cost.
    return v.emptySlots() < need ? need - 4 * v.o : 0;
}

// Damage to every ally on both sides, and to both champions.
std::int32_t areaDamage(const View& v, std::int32_t d) {
    // Hits and kills on the enemy count up, those on my own side down. Two enemies hit with one
    // killed, against one of mine merely hurt, give 3 - 1 = 2.
    std::int32_t value = v.ai.DamageEnemiesCount(v.enemy, d) - v.ai.DamageEnemiesCount(v.me, d);
    // A giant champion is taken to suffer half the damage, rounded down: at 4 damage it dies with
    // 2 health but not with 3. A protected champion doesn't die.
    const auto dies = [&](const CardInstanceChampion* c) {
        return c && c->healthCurrent <= d && !v.protectedChampion(c) &&
               !(c->giant && c->healthCurrent > d / 2);
    };
    // My own loss weighs more than the enemy's, so if both champions die the two together still
    // come to -10.
    if (dies(v.champ()))
        value -= 100;
    if (dies(v.enChamp()))
        value += 90;
    return value;
}

std::int32_t trophyHunter(const View& v) {
    // Above 6 means that a card of cost 7 is the cheapest that counts.
    const auto expensive = [](const AIAttacker& e) {
        return e.cardInstance->manaCost > 6 && e.useful && !e.invulnerable;
    };
    const std::int32_t e = v.en(expensive);
    const std::int32_t m = v.my(expensive);
    if (e < 1)
        return m < 1 ? -v.o : -4;
    if (m == 0)
        return 4;
    // Each of mine weighs as much as three of theirs. Against one of mine, two enemies give -1 and
    // so -4, three or four give 2, and five give 4.
    const std::int32_t d = e - 3 * m;
    return d < 0 ? -4 : d <= 1 ? 2 : 4;
}

std::int32_t princessOfLight(const View& v) {
    const auto shadow = [](const AIAttacker& e) { return e.OfRealm("Shadow"); };
    // A Shadow soldier of mine adds one as a soldier and loses one as Shadow, so it comes out
    // even. Enemy soldiers add nothing for their type.
    std::int32_t value = -v.o + v.myType("soldier") + v.en(shadow) - v.my(shadow);
    // Soldiers are left out of the two kill loops, which look at who would die to 2 damage.
    // Another Shadow enemy that would die thus counts twice in all, once above and once here.
    const auto shadowNotSoldier = [](const AIAttacker& e) {
        return e.OfRealm("Shadow") && !e.OfType("soldier");
    };
    for (const CardSlotPtr& slot : v.ai.GetAllies(v.me, shadowNotSoldier))
        if (v.ai.WillKillAlly(*v.ai.ModelOf(slot->card.get()), 2))
            --value;
    for (const CardSlotPtr& slot : v.ai.GetAllies(v.enemy, shadowNotSoldier))
        if (v.ai.WillKillAlly(*v.ai.ModelOf(slot->card.get()), 2))
            ++value;
    return value;
}

std::int32_t shadowMagister(const View& v) {
    const auto target = [](const AIAttacker& e) {
        return e.WillSurviveUntilNextTurn() && !e.OfRealm("Shadow") && !e.invulnerable;
    };
    const std::int32_t e = v.en(target);
    const std::int32_t m = v.my(target);
    std::int32_t value = 2 * (e - m);
    // Guards the division: with no target on either side there is no share to work out. The share
    // term runs from -2, all targets mine, to 2, all theirs. With two theirs and one mine it is 4
    // * 2 / 3 - 2 = 0, and the value stays 2.
    if (e + m >= 1)
        value += 4 * e / (e + m) - 2;
    // Each ally in hand that is not Shadow takes one off, and with none in hand the row gains 1.
    return value + 1 - v.hand([](const CardInstance& c) {
        return isAlly(c) && !AIPlayer::OfRealm(c, "Shadow");
    });
}

std::int32_t diana(const View& v) {
    const std::int32_t c = v.hand(
        [](const CardInstance& h) { return AIPlayer::OfType(h, "beast") && h.manaCost > 0; });
    // One empty slot is set aside before the beasts are fitted in. With 4 empty slots up to 3
    // beasts count in full, so 2 in hand give 2 less the cost.
    const std::int32_t s = v.emptySlots() - 1;
    return (c <= s ? c : std::min(0, s)) - v.o;
}

std::int32_t minerva(const View& v) {
    const auto below = [](const AIAttacker& e) { return strengthPlusHealth(e) < 10; };
    const auto above = [](const AIAttacker& e) { return strengthPlusHealth(e) > 10; };
    // Weak allies of mine and strong enemies count up, the reverse counts down. A unit whose
    // strength and health come to exactly 10 is on neither list.
    return -v.o + v.my(below) + v.en(above) - v.my(above) - v.en(below);
}

std::int32_t executioner(const View& v) {
    const std::int32_t t = v.en(nullptr);
    // These are the enemies not worth executing. An enemy with several of these traits still
    // counts once, as one filter asks for them all.
    const std::int32_t n = v.en([](const AIAttacker& e) {
        return !e.useful || !e.WillSurviveUntilNextTurn() || e.invulnerable;
    });
    // Unsuitable enemies lose their own point and also raise the cost. Three enemies with one
    // unsuitable at a cost of 1 give 2 - 1 * 2 = 0.
    return (t - n) - v.o * (1 + n);
}

std::int32_t ra(const View& v) {
    const std::int32_t h = v.enChamp() ? v.enChamp()->healthCurrent : 0;
    if (h > 30)
        return 0;
    if (h <= 10)
        return 99;
    // Integer division makes steps: health 11 to 19 gives 2, 20 to 29 gives 1 and 30 gives 0. The
    // opportunity cost plays no part in this row.
    return 3 - h / 10;
}

// Both sides' allies passing the filter, the enemy's counted up and mine down.
std::int32_t difference(const View& v, const AllyFilter& f) {
    return v.en(f) - v.my(f);
}

std::int32_t beastsOnTheField(const View& v) {
    std::int32_t n = v.myType("beast");
    if (v.me)
        for (const CardSlotPtr& slot : v.me->slots)
            if (slot && slot->card && AIPlayer::OfType(*slot->card, "beast"))
                ++n;
    return n;
}

bool handHasCheapConsume(const View& v) {
    const std::int32_t mana = v.mana();
    return v.hand([mana](const CardInstance& c) {
        // One mana must be left over after the consuming card: with 4 mana a card of cost 3 passes
        // and one of cost 4 does not.
        return c.hasConsume() && c.manaCost + 1 <= mana;
    }) > 0;
}

using Row = std::int32_t (*)(const View&);

const std::unordered_map<std::string_view, Row>& rows() {
    // Built once, on the first call, and only read after that. The keys are views of string
    // literals, which last as long as the program. The lambdas capture nothing, as they must to
    // become plain function pointers, so all a row knows comes through the View.
    static const std::unordered_map<std::string_view, Row> table = [] {
        std::unordered_map<std::string_view, Row> t;
        for (const char* name :
             {"Griffon", "Whispering Imp", "Lucky Puck", "High Inquisitor", "Beast Mistress",
              "Freya", "Loki", "Ebbflow Rider", "Demon Overlord", "Swamp Scout", "Naval Explorer",
              "Island Turtle", "Mermaid", "Nomadic Shaman", "Herald of Stone", "Circe",
              "Pixie Queen"})
            t[name] = fillsHand;
        t["Void Mage"] = [](const View& v) {
            // An empty graveyard gives a flat 0, without the cost that fillsHand would take off.
            return v.me && v.me->graveyard.empty() ? 0 : fillsHand(v);
        };

        t["Ember Mage"] = [](const View& v) {
            return costed<1>(
                v, v.my([](const AIAttacker& e) { return e.WillSurviveUntilNextTurn(); }));
        };
        t["Bone Knight"] = [](const View& v) {
            return costed<1>(v, v.my([](const AIAttacker& e) {
                return e.OfType("undead") && e.IsUsefulForPowerAdd(0, true);
            }));
        };
        t["Field Sergeant"] = [](const View& v) { return costed<1>(v, v.myType("soldier")); };
        t["Spirit Tiger"] = [](const View& v) { return costed<1>(v, v.myType("beast")); };
        // The two types share one filter, so an ally that is both demon and undead counts once.
        t["Pluto"] = [](const View& v) {
            return costed<1>(v, v.my([](const AIAttacker& e) {
                return e.OfType("demon") || e.OfType("undead");
            }));
        };
        t["Golden Knight"] = [](const View& v) {
            return costed<1>(v, v.my([](const AIAttacker& e) {
                return !e.protect && e.OfType("noble") && e.useful;
            }));
        };
        t["Temple Monk"] = [](const View& v) {
            return costed<1>(v, v.my([](const AIAttacker& e) {
                return !e.protect && e.OfType("priest") && e.useful;
            }));
        };
        t["Bone Giant"] = [](const View& v) { return costed<1>(v, v.myType("undead")); };
        t["Anubis"] = [](const View& v) {
            return costed<1>(v, v.my([](const AIAttacker& e) {
                return e.cardInstance->HasAbilityAtExecutionTime(ExecutionTime::DEAD);
            }));
        };
        t["Revenant King"] = [](const View& v) {
            return costed<1>(v, v.my([](const AIAttacker& e) {
                return e.OfType("undead") && !e.frozenPermanently;
            }));
        };
        // Enemies already frozen add nothing, nor do those that are no useful attackers.
        t["Satyr Bard"] = [](const View& v) {
            return costed<1>(
                v, v.en([](const AIAttacker& e) { return !e.frozen && e.usefulAttacker; }));
        };
        t["Mummy"] = [](const View& v) {
            return costed<1>(v,
                             v.en([](const AIAttacker& e) { return e.useful && !e.invulnerable; }));
        };
        t["Imperator"] = [](const View& v) { return costed<1>(v, v.my(nullptr)); };
        t["Arcane Construct"] = [](const View& v) { return costed<1>(v, v.mana()); };
        // The count is halved before the cost comes off: five useful allies at a cost of 1 give 2
        // - 1 = 1.
        t["Sword Shouter"] = [](const View& v) {
            return costed<1>(
                v, v.my([](const AIAttacker& e) { return e.IsUsefulForPowerAdd(0, true); }) / 2);
        };
        // References to values in an unordered_map stay valid when it grows, so a chained
        // assignment may add both names in one statement.
        t["White Mage"] = t["Hedge Witch"] = [](const View& v) {
            return costed<1>(v, v.my([](const AIAttacker& e) {
                return !e.invulnerable && e.cardInstance->GetMissingHealth() > 0;
            }) / 2);
        };
        // Missing health beyond 2 adds nothing: a champion lacking 7 counts the same as one
        // lacking 2.
        t["Vestal Virgin"] = [](const View& v) { return costed<1>(v, std::min(v.missing(), 2)); };
        // Rounds up: three empty slots count as 2, and so do four.
        t["Summoner"] = [](const View& v) { return costed<1>(v, (v.emptySlots() + 1) / 2); };
        t["Treant Goliath"] = [](const View& v) {
            return costed<1>(
                v, v.hand([](const CardInstance& c) { return AIPlayer::OfType(c, "earthen"); }));
        };
        t["Sobek"] = [](const View& v) {
            return costed<1>(
                v, v.hand([](const CardInstance& c) { return AIPlayer::OfType(c, "beast"); }));
        };
        t["Hatchling Drake"] = [](const View& v) {
            return costed<1>(
                v, v.hand([](const CardInstance& c) { return AIPlayer::OfType(c, "dragon"); }));
        };
        t["Beastclan Laird"] = [](const View& v) { return costed<1>(v, beastsOnTheField(v)); };

        t["Mars"] = [](const View& v) {
            return costed<2>(
                v, v.my([](const AIAttacker& e) { return e.IsCurrentOrFutureAttacker(); }));
        };
        t["Golem"] = t["Stone Troll"] = [](const View& v) { return costed<2>(v, v.my(nullptr)); };
        // Kills count double here, as DamageEnemiesCount adds a second point for each enemy that
        // would die.
        t["Zephyr Knight"] = t["Phoenix"] = [](const View& v) {
            return costed<2>(v, v.ai.DamageEnemiesCount(v.enemy, 2));
        };
        t["Oracle"] = t["The Sphinx"] =
            t["Glimmerwing Coatl"] = [](const View& v) { return costed<2>(v, v.freeHand()); };
        t["Commander"] = t["Apophis"] = t["Neptune"] =
            t["Scorpion Charmer"] = [](const View& v) { return costed<2>(v, v.emptySlots()); };
        t["Odin"] =
            t["Angel of Vitality"] = [](const View& v) { return costed<2>(v, v.hand(isAlly)); };
        // Cards that already cost nothing are left out of the count.
        t["Tribal Elder"] = [](const View& v) {
            return costed<2>(v, v.hand([](const CardInstance& c) { return c.manaCost > 0; }));
        };
        t["Captain of the Guard"] = [](const View& v) {
            return costed<2>(v, v.hand([](const CardInstance& c) {
                return AIPlayer::OfType(c, "soldier") && c.manaCost > 0;
            }));
        };
        // Nature allies that have BLITZ already are not counted.
        t["Cernunnos"] = [](const View& v) {
            return costed<2>(v, v.hand([](const CardInstance& c) {
                return isAlly(c) && AIPlayer::OfRealm(c, "Nature") &&
                       !c.HasAbilityTemplate({AbilityTemplateName::BLITZ});
            }));
        };
        t["Angel of Hope"] = t["Savior Mirage"] = [](const View& v) {
            return costed<2>(v, std::min(v.missing(), 4));
        };

        // Arrow and Cleopatra look for each other on my side. Without the partner the value is 0
        // and no cost is charged.
        t["Arrow"] = [](const View& v) {
            return v.has([](const AIAttacker& e) { return e.IsNamed("Cleopatra"); }) ? 2 : 0;
        };
        t["Cleopatra"] = [](const View& v) {
            return v.has([](const AIAttacker& e) { return e.IsNamed("Arrow"); }) ? 2 : 0;
        };
        t["Mist Weaver"] = [](const View& v) { return v.hasType("mage") ? 1 : 0; };
        // A beast on either side will do, so an enemy's counts as well as mine.
        t["Silverback"] = [](const View& v) {
            return presentOr(v, v.hasType("beast") || v.enHas([](const AIAttacker& e) {
                return e.OfType("beast");
            }),
                             1);
        };
        t["Archer Adept"] = [](const View& v) {
            return presentOr(v, v.enHas([](const AIAttacker& e) { return e.useful && !e.protect; }),
                             1);
        };
        t["Mageslayer"] = [](const View& v) {
            return presentOr(v, v.enHas([](const AIAttacker& e) {
                return e.OfType("mage") && e.useful && !e.invulnerable;
            }),
                             4);
        };
        t["Hercules"] = [](const View& v) {
            return presentOr(v, v.enHas([](const AIAttacker& e) {
                return e.OfType("legend") && e.useful && !e.invulnerable;
            }),
                             4);
        };
        t["Tomb Viper"] = [](const View& v) {
            return presentOr(v, v.enHas([](const AIAttacker& e) {
                return e.useful && !e.invulnerable && e.WillSurviveUntilNextTurn();
            }),
                             1);
        };
        t["Molosser"] = [](const View& v) { return presentOr(v, v.hasType("soldier"), 1); };
        t["Templar"] = [](const View& v) { return presentOr(v, v.hasType("knight"), 1); };
        t["Tomb Guardian"] = [](const View& v) { return presentOr(v, v.hasType("undead"), 1); };
        t["Tauric Warleader"] = [](const View& v) { return presentOr(v, v.hasType("warrior"), 1); };

        // A champion who is protected already turns the single point into twice the cost.
        t["Nemean Lion"] = [](const View& v) {
            return v.protectedChampion(v.champ()) ? -2 * v.o : 1;
        };
        t["Hired Steel"] = [](const View& v) { return v.blood() != 0 ? -v.o : 1; };
        t["Dread Pirate"] = [](const View& v) { return v.enBlood() < 1 ? -v.o : 1; };
        // Joins the two rows above: my blood at 0 and the enemy's at 1 or more give 2, one
        // condition alone gives 1 - o, and neither gives -2 * o.
        t["Hex Master"] = [](const View& v) {
            return (v.blood() != 0 ? -v.o : 1) + (v.enBlood() >= 1 ? 1 : -v.o);
        };
        t["Bola Scout"] = [](const View& v) {
            const AIAttacker* m = v.enChamp() ? v.ai.ModelOf(v.enChamp()) : nullptr;
            // Frozen is known only from the model, so a champion without one counts as not frozen.
            return m && m->frozen ? -2 * v.o : 1;
        };
        t["Ra"] = ra;

        t["Brood Mother"] = [](const View& v) { return needsRoom(v, 3); };
        for (const char* name :
             {"Castellan Luminary", "Tiamat", "Conjurer", "Gemini Warrior", "Oakfist Lantern"})
            t[name] = [](const View& v) { return needsRoom(v, 2); };

        t["Set"] = [](const View& v) {
            return 3 *
                   difference(v, [](const AIAttacker& e) { return e.useful && !e.invulnerable; });
        };
        t["Inferno Dragon"] = [](const View& v) {
            return 2 * difference(v, [](const AIAttacker& e) {
                       return !e.OfType("dragon") && !e.protect && e.useful;
                   });
        };
        t["Plague Lord"] = [](const View& v) {
            return difference(v, [](const AIAttacker& e) {
                // Looks at permanent protection only, so an ally shielded for a while still
                // counts.
                return !e.OfType("undead") && !e.OfType("demon") && !e.protectPermanently;
            });
        };
        t["Colossal Roc"] = [](const View& v) {
            const auto f = [](const AIAttacker& e) { return e.OfType("beast") && !e.invulnerable; };
            // Beasts of both sides are added up here, not set against each other.
            return v.en(f) + v.my(f);
        };
        t["Minerva"] = minerva;
        t["Apollyon"] = [](const View& v) {
            const auto vulnerable = [](const AIAttacker& e) { return !e.invulnerable; };
            const auto dying = [](const AIAttacker& e) { return !e.WillSurviveUntilNextTurn(); };
            // A unit that can be hurt adds one to the sum, and one more if it is dying. The
            // halving comes after the adding, so a sum of 5 gives 2 before the cost is taken off.
            return -v.o + (v.en(vulnerable) + v.my(vulnerable) + v.en(dying) + v.my(dying)) / 2;
        };
        t["Executioner"] = executioner;
        t["Lionheart Knight"] = [](const View& v) {
            return v.my([](const AIAttacker& e) { return e.OfType("soldier") && !e.corrupted; });
        };
        t["Cupid"] = [](const View& v) {
            // Here my own side counts up and the enemy's down, the reverse of `difference`.
            return v.corruptedDamage(v.me) - v.corruptedDamage(v.enemy);
        };
        t["Trophy Hunter"] = trophyHunter;
        t["Princess of Light"] = princessOfLight;
        t["Shadow Magister"] = shadowMagister;
        t["Diana"] = diana;

        t["Tartarus"] = [](const View& v) { return areaDamage(v, 4); };
        t["Screaming Imp"] = [](const View& v) { return areaDamage(v, 2); };

        // The smaller of the two sets the limit: three free hand slots and 5 mana give 3.
        t["Royal Alchemist"] = [](const View& v) { return std::min(v.freeHand(), v.mana()); };
        t["Crazed Alchemist"] = [](const View& v) { return std::min(v.freeHand(), v.blood()); };
        // Pairs count, not single cards: three soldiers in hand give 1.
        t["Peasant Recruit"] = t["Peasant Warrior"] = [](const View& v) {
            return v.hand([](const CardInstance& c) { return AIPlayer::OfType(c, "soldier"); }) / 2;
        };
        t["Dragon Knight"] = [](const View& v) {
            return v.hand([](const CardInstance& c) {
                // Asking isAlly first guarantees that the definition exists before its name is
                // read. Other copies of the same card are not counted.
                return isAlly(c) && c.card->name != "Dragon Knight" &&
                       AIPlayer::OfType(c, "dragon");
            });
        };
        t["Awakened Earth"] = [](const View& v) {
            return v.hand([](const CardInstance& c) {
                return isAlly(c) && c.card->name != "Awakened Earth" &&
                       AIPlayer::OfRealm(c, "Nature");
            });
        };
        t["Dragon Snack"] = [](const View& v) { return handHasCheapConsume(v) ? 2 : 0; };
        return t;
    }();
    return table;
}

}  // namespace

// Picks the row by exact name and runs it on the two sides as they are at this moment. A name
// without a row gives 0, which the caller can't tell from a row that came out at 0.
std::int32_t AIPlayer::ValueOfPlacingAllyByName(std::string_view name, std::int32_t op) {
    const auto& table = rows();
    const auto row = table.find(name);
    if (row == table.end())
        return 0;
    return row->second(View{*this, playerOfTurn, enemyOfTurn, op});
}

}  // namespace qm
