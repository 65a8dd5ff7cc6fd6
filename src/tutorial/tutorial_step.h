#pragma once
// One piece of tutorial guidance, a record of the content list "TutorialStep": what it points at,
// which event brings it and how it goes away. Every default is the zero value, as the content
// expects of an absent key.
//
// Matching is pure and allocation-free, so that a battle event can be checked against every step
// of the list each time. References and hints keep null apart from "": an event reference treats
// both as empty, a hint and a dismissal value do not.
#include <optional>
#include <string>
#include <string_view>

#include "core/content/json_enum.h"
#include "ui/tutorial/tutorial_widget.h"

namespace qm {

QM_ENUM(TutorialDismissType, CLICK = 0, UI_ACTION = 1, TIME_SECONDS = 2, CARD_PLAYED = 3)
QM_ENUM(TutorialTextLocation, ABOVE = 0, BELOW, LEFT, RIGHT, ABOVE_LEFT, ABOVE_RIGHT, BELOW_LEFT,
        BELOW_RIGHT, DIALOGUE)
QM_ENUM(TutorialEvent, NONE = 0, BATTLE_STARTED = 1, TURN_STARTED = 2, CARDS_DRAWN = 3,
        CARD_PLAYED = 4, CARD_FAILED_TO_PLAY = 5, LAND_ON_SCREEN = 6, PACK_PURCHASED = 7,
        CLICK_DISMISS = 8, DISMISSED = 9, BLOOD_ABILITY_PLAYED = 10, BATTLE_MULLIGANS = 11,
        OPEN_PACK_CLOSED = 12, BATTLE_VOID_OPENED_PLAYER = 13, BATTLE_VOID_OPENED_ENEMY = 14)
QM_ENUM(TutorialScreen, BATTLE = 0, MARKET_PACKS = 1, OPEN_PACKS = 2, OPEN_PACK_RESULT = 3,
        REALM_DETAILS = 4, ASCENSION = 5, TUTORIAL_COMPLETE = 6, QUESTS = 7, ARENA = 8,
        MARKET_OFFERS = 9, MARKET_CHAMPIONS = 10, MARKET_CURRENCY = 11, SELECT_CAMPAIGN = 12,
        COLLECTION = 13, COLLECTION_DECK = 14, GLORY_PATH = 15)

class TutorialStep {
  public:
    int checkpoint = 0;
    std::optional<std::string> textKey;
    std::optional<std::string> hint;
    TutorialScreen screen = TutorialScreen::BATTLE;
    TutorialEvent tutorialEvent = TutorialEvent::NONE;
    int eventTurn = 0;
    std::optional<std::string> eventReference;
    TutorialDismissType dismissType = TutorialDismissType::CLICK;
    std::optional<std::string> dismissValue;
    TutorialTextLocation location = TutorialTextLocation::ABOVE;
    TutorialWidget widget = TutorialWidget::PLAYER_CHAMPION;
    std::optional<std::string> widgetReference;
    bool blockInteraction = false;
    bool showArrow = false;
    bool blackBackground = false;
    bool finalStep = false;
    bool repeatable = false;
    bool alreadyPlayed = false;

    // The event match; `checkpoint` is the manager's current one. A negative turn on either side
    // matches any turn.
    bool matches(int currentCheckpoint, TutorialScreen eventScreen, TutorialEvent event,
                 int turn, std::string_view reference) const;
    // The hint match: both null, or both present and equal.
    bool matches(std::optional<std::string_view> requested) const;
    bool canPlay() const { return repeatable || !alreadyPlayed; }
    bool shouldDismiss(TutorialDismissType type, std::optional<std::string_view> value) const;
    // "[checkpoint event reference - widget textKey]", for log lines and tools.
    std::string ToString() const;
    // A TIME_SECONDS step's life in seconds of game time: `dismissValue` read as a number of 0 or
    // more; anything else counts as 0, with one warning per step.
    double timeSeconds() const;

    template <class V>
    void fields(V& v) {
        v("checkpoint", checkpoint);
        v("textKey", textKey);
        v("hint", hint);
        v("screen", screen);
        v("tutorialEvent", tutorialEvent);
        v("eventTurn", eventTurn);
        v("eventReference", eventReference);
        v("dismissType", dismissType);
        v("dismissValue", dismissValue);
        v("location", location);
        v("widget", widget);
        v("widgetReference", widgetReference);
        v("blockInteraction", blockInteraction);
        v("showArrow", showArrow);
        v("blackBackground", blackBackground);
        v("finalStep", finalStep);
        v("repeatable", repeatable);
        v("alreadyPlayed", alreadyPlayed);
    }

  private:
    mutable bool warnedTime_ = false;
};

}  // namespace qm
