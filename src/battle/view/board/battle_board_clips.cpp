/*
 * Keeps the board's clips as rows of one static table and answers two kinds of lookup from it. A
 * lookup by controller and state scans the rows and hands back a pointer into the table. A lookup
 * by controller name gathers the matching rows into a one-layer animator controller, made on the
 * first request and then served from a map. Table and map are function-local statics, so pointers,
 * spans and controllers given out stay valid while the program runs. Row order carries meaning,
 * because the first row of a controller becomes its default state.
 */
#include "battle/view/board/battle_board_clips.h"

#include <map>
#include <string>

#include "engine/anim/animator.h"

namespace qm {

namespace {

using C = BoardClips;

// Lengths in seconds at speed 1. An event that ends a clip sits exactly at its length, so it
// fires on the step that reaches the end.
const std::vector<BoardClip>& table() {
    // The vector is filled on the first call and not changed afterwards, which is what lets find()
    // return addresses of its elements. Keep a controller's resting row ahead of its others, and
    // keep the events of a row in ascending time, since the test compares the order they fire in
    // with the order written here.
    static const std::vector<BoardClip> clips = {
        {.controller = C::CARD_BACK, .state = "idle", .trigger = "idle", .length = 0.0},
        {.controller = C::CARD_BACK, .state = "drawn", .trigger = "drawn", .length = 0.3},
        {.controller = C::CARD_BACK, .state = "draw", .trigger = "draw", .length = 0.4},
        {.controller = C::CARD_BACK, .state = "drawTurned", .trigger = "drawTurned", .length = 0.4},
        {.controller = C::CARD_BACK,
         .state = "drawEnlarged",
         .trigger = "drawEnlarged",
         .length = 0.4},
        {.controller = C::CARD_BACK,
         .state = "turn",
         .trigger = "turn",
         .length = 0.3,
         .events = {{0.3, "onAnimatorFinishedTurning"}}},
        {.controller = C::CARD_BACK, .state = "peek", .trigger = "peek", .length = 0.4},
        {.controller = C::CARD_BACK, .state = "stopPeeking", .trigger = "stopPeeking", .length = 0.3},
        {.controller = C::CARD_BACK, .state = "enlarge", .trigger = "enlarge", .length = 0.3},
        {.controller = C::CARD_BACK, .state = "discardHand", .trigger = "discardHand", .length = 0.4},
        {.controller = C::CARD_BACK, .state = "banish", .trigger = "banish", .length = 0.5},

        {.controller = C::DECK_HOLDER, .state = "deck_holder_open", .length = 0.0},
        {.controller = C::DECK_HOLDER,
         .state = "deck_holder_close",
         .length = 0.5,
         .events = {{0.5, "onAnimatorFinishedClosing"}}},

        {.controller = C::PILE_VOID, .state = "void_closed", .length = 0.0},
        {.controller = C::PILE_VOID,
         .state = "void_inBattle",
         .length = 1.0,
         .events = {{1.0, "onAnimatorFinishedOpening"}}},

        {.controller = C::DISCARD, .state = "discard_idle", .length = 0.0},
        {.controller = C::DISCARD,
         .state = "card_discard",
         .length = 0.8,
         .events = {{0.4, "onAnimatorStartDissappearing"}, {0.8, "onAnimatorFinishDiscard"}}},
        {.controller = C::DISCARD,
         .state = "card_discard_enemy",
         .length = 0.8,
         .events = {{0.4, "onAnimatorStartDissappearing"}, {0.8, "onAnimatorFinishDiscard"}}},
        // The immediate discard and the banish start disappearing when they are asked for.
        {.controller = C::DISCARD,
         .state = "card_discard_immediate",
         .length = 0.5,
         .events = {{0.5, "onAnimatorFinishDiscard"}}},
        {.controller = C::DISCARD,
         .state = "card_discard_nofade",
         .length = 0.5,
         .events = {{0.5, "onAnimatorDiscardNofadeReachedTopPosition"}}},
        {.controller = C::DISCARD,
         .state = "card_discard_banish",
         .length = 0.6,
         .events = {{0.6, "onAnimatorFinishDiscard"}}},

        {.controller = C::ATTACKER_REFERENCE, .state = "rest", .length = 0.0},
        // The card starts following a little after the wind-up, and hits at the path's end.
        {.controller = C::ATTACKER_REFERENCE,
         .state = "attack",
         .trigger = "attack",
         .length = 0.35,
         .events = {{0.05, "onAnimatorEnableFollow"}, {0.35, "onAnimatorAttackHit"}}},
        {.controller = C::ATTACKER_REFERENCE,
         .state = "return",
         .trigger = "return",
         .length = 0.3,
         .events = {{0.3, "onAnimatorAttackFinish"}}},

        // A field slot shows its flying look from the first frame of "flying" until it lands.
        {.controller = C::DROP_ZONE,
         .state = "land",
         .trigger = "land",
         .length = 0.25,
         .events = {{0.0, "onAnimatorLanded"}}},
        {.controller = C::DROP_ZONE,
         .state = "flying",
         .trigger = "flying",
         .length = 0.25,
         .events = {{0.0, "onAnimatorFlying"}}},
    };
    return clips;
}

// Turns the rows of one controller into states, events and trigger transitions on a single layer.
// Names are copied from string_view into std::string, so the result owns its text.
std::shared_ptr<const engine::anim::AnimatorController> build(std::string_view name) {
    using namespace engine::anim;
    auto c = std::make_shared<AnimatorController>();
    c->name = std::string(name);
    AnimatorLayerData layer;
    for (const BoardClip& clip : table()) {
        if (clip.controller != name)
            continue;
        AnimatorStateData state{.name = std::string(clip.state), .length = clip.length};
        for (const BoardClipEvent& e : clip.events)
            state.events.push_back({.time = e.time, .function = std::string(e.function)});
        // Must run before the move below empties `state`. For the card back this picks "idle"; for
        // the drop zone, which has no resting row, it picks "land".
        if (layer.states.empty())
            layer.defaultState = state.name;
        layer.states.push_back(std::move(state));
        // A row with a trigger adds a parameter and a transition that names a target but no source
        // state. The row "turn" gives the parameter "turn" and a transition to "turn" conditioned
        // on it. The discard rows have no trigger, so their controller has neither parameters nor
        // transitions and its states are reached through play().
        if (!clip.trigger.empty()) {
            c->parameters.push_back({.name = std::string(clip.trigger)});
            layer.transitions.push_back(
                {.to = std::string(clip.state),
                 .conditions = {{.parameter = std::string(clip.trigger)}}});
        }
    }
    // No row matched, so the caller gets null instead of a controller without states.
    if (layer.states.empty())
        return nullptr;
    c->layers.push_back(std::move(layer));
    return c;
}

}  // namespace

std::span<const BoardClip> BoardClips::all() {
    return table();
}

// Both names must match exactly, and the first matching row wins, so a state name has to be unique
// within its controller.
const BoardClip* BoardClips::find(std::string_view controllerName, std::string_view state) {
    for (const BoardClip& clip : table())
        if (clip.controller == controllerName && clip.state == state)
            return &clip;
    return nullptr;
}

std::shared_ptr<const engine::anim::AnimatorController> BoardClips::controller(
    std::string_view name) {
    // The transparent comparator std::less<> lets find() take the string_view directly; a
    // std::string key is made only when a new controller is stored.
    static std::map<std::string, std::shared_ptr<const engine::anim::AnimatorController>,
                    std::less<>>
        built;
    if (auto it = built.find(name); it != built.end())
        return it->second;
    auto c = build(name);
    // Null results are not stored, so an unknown name scans the table again on each request and
    // leaves the map as it was.
    if (c)
        built.emplace(std::string(name), c);
    return c;
}

}  // namespace qm
