#pragma once
// The tutorial's checkpoints and the loader each one runs when it starts. 1 to 6 are the
// first-time flow, 7 ends it, 8 to 15 are the short feature tutorials a hint starts. The loader
// table is built on the first lookup and never again; NoStarted has no loader.
#include <memory>
#include <string_view>

#include "core/content/json_enum.h"
#include "modes/modes_hooks.h"
#include "shell/view_type.h"

namespace qm {

class TutorialLoader;

class TutorialCheckPoints {
  public:
    QM_NESTED_ENUM(CheckPoints, NoStarted = 0, Start = 1, SecondBattle = 2, BuyPack = 3,
                   OpenPack = 4, ThirdBattle = 5, FourthBattle = 6, Completed = 7, Quest = 8,
                   Arena = 9, Market = 10, SelectCampaign = 11, Collection = 12,
                   CollectionDeck = 13, GloryPath = 14, Void = 15)

    static constexpr int FIRST_MISSION_ID = TutorialMissions::FIRST_MISSION_ID;
    static constexpr int SECOND_MISSION_ID = TutorialMissions::SECOND_MISSION_ID;
    static constexpr int THIRD_MISSION_ID = TutorialMissions::THIRD_MISSION_ID;
    static constexpr int FOURTH_MISSION_ID = TutorialMissions::FOURTH_MISSION_ID;
    static constexpr std::string_view ID_FTUE_PACK = "5d9e389f311b766ae57700b5";

    // The highest checkpoint the enumeration knows.
    static constexpr int kLast = static_cast<int>(CheckPoints::Void);

    // The checkpoint's loader; null for NoStarted and for a value outside the enumeration.
    static TutorialLoader* getCheckPointLoader(CheckPoints checkpoint);
};

using CheckPoints = TutorialCheckPoints::CheckPoints;

// Runs when its checkpoint starts. A fresh start (the tutorial was not running) of a loader with a
// view opens that view, and once the frame has ended calls onEnterDialog.
class TutorialLoader {
  public:
    virtual ~TutorialLoader() = default;

    ViewType dialogToGO = ViewType::NULL_VIEW;
    CheckPoints checkPoint = CheckPoints::NoStarted;

    virtual void load(bool isFreshStart);
    virtual void onEnterDialog() {}

    // Back to the main view with every other view removed, the main menu in tutorial mode.
    static void goToMainAndActivateTutorialMode();
};

class TutorialStartLoader : public TutorialLoader {
  public:
    void load(bool isFreshStart) override;
};

class TutorialBuyPackLoader : public TutorialLoader {
  public:
    void load(bool isFreshStart) override;
};

class TutorialOpenPackLoader : public TutorialLoader {
  public:
    void load(bool isFreshStart) override;
};

class TutorialQuests : public TutorialLoader {
  public:
    void load(bool isFreshStart) override { TutorialLoader::load(isFreshStart); }
};

class TutorialArena : public TutorialLoader {};
class TutorialMarket : public TutorialLoader {};
class TutorialSelectCampaign : public TutorialLoader {};
class TutorialCollection : public TutorialLoader {};

}  // namespace qm
