#pragma once
// The hint ids the server keeps in the user's tutorial progression; badges elsewhere read them to
// tell whether a feature was seen.
#include "ui/ui_hooks.h"

namespace qm {

struct TutorialHint {
    static constexpr const char* QUEST = "quest";
    static constexpr const char* ARENA = "arena";
    static constexpr const char* MARKET = kTutorialHintMarket;
    static constexpr const char* CAMPAIGN = "campaign";
    static constexpr const char* COLLECTION = "collection";
    static constexpr const char* DECK = "deck";
    static constexpr const char* GLORY_PATH = "gloryPath";
    static constexpr const char* VOID = "void";
};

}  // namespace qm
