#pragma once
// What a new account on the local server starts with, as the game server gives a new player:
// the first-time flow at its first checkpoint (no hints, the first tutorial mission open), the
// tutorial champion Majus with its deck (the tutorial battles' deck filled up to a whole deck) and
// its cards, and the gold
// the first pack asks. Applied as a JSON merge patch over the guest fixture's full status, under
// any --status overlay: a returning player's file (checkpoint 7) then wins over it. Lists the
// patch replaces (champions, decks, cards) carry the fixture's entries first.
#include <nlohmann/json.hpp>

namespace qm::testing {

struct NewAccount {
    static constexpr int kCheckpoint = 1;
    static constexpr const char* kDeckId = "deck_majus";
    // The gold of a new account when the fixture holds less.
    static constexpr int kGold = 100;
    // What fills the tutorial deck up to a whole deck, kCopies of each.
    static constexpr const char* kFillers[] = {"ally_spirit_tiger", "ally_island_turtle",
                                               "ally_swamp_scout"};
    static constexpr int kCopies = 4;

    // The patch over `fixture` (a full status, as TestGameServer::fullStatusFor gives it).
    static nlohmann::json overlay(const nlohmann::json& fixture);
    // A new player's market offers (the status's "monetizationPacks"): every offer of the content
    // list that is not disabled, none bought or seen yet. The tutorial's own offer is not among
    // them: the client takes it from the content while the first-time flow asks for it.
    static nlohmann::json offers(const nlohmann::json& monetizationPacks);
};

}  // namespace qm::testing
