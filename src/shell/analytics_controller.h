#pragma once
// The game's analytics events, handed to the analytics client (platform/analytics_client.h).
//
// Life: the component is added to the session object; when it wakes it sets the client up
// (nothing when the platform has no client): log level, platform, the game-parameter handler,
// the session-configured listener (which sends "gameStarted"), its settings (several actions per
// trigger, a day's session time-out, the client's own "newPlayer", "gameStarted" and
// "clientDevice" off) and push registration. When it starts it listens for "SET_STAGE_MODE",
// which starts the client without a user; configureUser starts it for each logged-in user.
//
// Events: one operation each, with the contract's exact names and parameters. Every operation
// runs inside one guard: a failure while building or recording (no user record, no owned
// champion, a glory step without a premium reward ...) logs one line naming the operation and
// the error, the event is dropped, and the caller never sees it.
//
// current() is the live controller (the last one awoken), or null. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"

namespace qm {

class BattleNotification;
class GameInstance;
class GameOverNotification;
class GloryPathReward;
class User;
class UserLoginStatus;
class UserMonetizationPack;
struct Monetization;
enum class MonetizationType : int;

class AnalyticsController : public engine::Component {
  public:
    using Parameters = nlohmann::ordered_json;
    using ExperimentHandler = std::function<void(const std::string& name, const std::string& variant)>;
    // The measured duration in seconds of a start-up step by name, or -1 when not measured.
    using LoadTimeProvider = std::function<double(std::string_view step)>;

    static constexpr int REALM_DETAILS_WIDGET = 18;
    static constexpr std::string_view SPECIAL_OFFER_1 = "5d014534a81025c20253f236";
    static constexpr std::string_view SPECIAL_OFFER_2 = "5d0144fd953effb8e272f698";
    static constexpr std::string_view LOAD_TIME_STEPS[] = {
        "loadTranslation", "downloadJsons",  "loginIn",  "downloadAssets",
        "unzipJsons",      "memoryDialogs", "startGame"};

    static AnalyticsController* current();
    // The start-up's stopwatch; until it is set every step is -1.
    static inline LoadTimeProvider loadTimeProvider;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Tutorial steps ("uiInteraction").
    void sendTutorialStep00b();
    void sendTutorialStep01a();
    void sendTutorialStep01b();
    void sendTutorialStep02a();
    void sendTutorialStep02b();
    void sendTutorialStep03();
    void sendTutorialStep04();
    void sendTutorialStep05();
    void sendTutorialStep06();
    // By operation name ("sendTutorialStep02b"); false for a name that is no step.
    bool sendTutorialStep(std::string_view operation);
    void handleTutorialStepEvent(int widget);

    // Review prompt.
    void reviewDeclined();
    void reviewLater();
    void agreeToReview();
    void sendUiIteration(const std::string& uiName, const std::string& uiAction,
                         const std::string& uiType, const std::string& uiLocation);
    void sendUiInteraction(const std::string& uiName, const std::string& uiType,
                           const std::string& uiAction, const std::string& uiLocation);

    // Special offers.
    void sendSeenInTabUIevent(const std::vector<std::shared_ptr<UserMonetizationPack>>& offers);
    void sendSeenSpecialOfferDescription(const UserMonetizationPack& offer);
    void sendUiInteractionSpecialOffer(const UserMonetizationPack& offer, const std::string& uiAction);

    void sendMissionComplete(const GameOverNotification& gameOver,
                             const BattleNotification& battle, const GameInstance* gameInstance);
    void sendIngamePurchase(const std::string& itemType, const std::string& itemName, double price,
                            MonetizationType currency);
    void buyChangeUsernameInGamePuchase(const Monetization& monetization);
    void sendRewardClaimedEvent(const GloryPathReward& step);
    void sendFeatureUnlockedEvent(const std::string& featureName, const std::string& featureType);
    void sendNewPlayerEvent();
    void sendGameStarted(const UserLoginStatus* loginStatus);
    void sendClientDevice();
    void sendLoadTime();

    void configureUser(const UserLoginStatus* loginStatus);
    void setExperimentHandler(ExperimentHandler handler) { experimentHandler = std::move(handler); }
    void gameParameterHandler(const Parameters& parameters);
    void onSessionConfig();

    static std::string translateLangToAnalyticsPrefix();
    static bool isTestAccount(const User* user);

    ExperimentHandler experimentHandler;

  private:
    // Runs one operation; a failure is one error line naming it, and goes no further.
    static void guarded(std::string_view operation, const std::function<void()>& body);
    // The session's user record; throws without one.
    static std::shared_ptr<User> requireUser();
    void tutorialStep(std::string_view operation, std::string_view name, std::string_view type,
                      std::string_view location);
    void record(std::string_view event, const Parameters& parameters, bool runTriggers);
    void onStageMode();

    int sessionListener_ = 0;
};

}  // namespace qm
