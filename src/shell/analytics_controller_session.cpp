// The analytics controller's mission, purchase, reward and session events.
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_over_notification.h"
#include "core/content/app_config.h"
#include "core/content/campaign.h"
#include "core/content/champion.h"
#include "core/content/glory_path.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_enum.h"
#include "core/content/json_tools.h"
#include "core/content/monetization.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/user/user.h"
#include "core/user/user_login_status.h"
#include "core/user/user_resources.h"
#include "core/user/user_services.h"
#include "engine/screen.h"
#include "net/battle_notification.h"
#include "net/hm_config.h"
#include "platform/analytics_client.h"
#include "platform/attribution_client.h"
#include "shell/analytics_controller.h"
#include "shell/current_app_version.h"
#include "shell/shell_settings.h"

namespace qm {
namespace {

using platform::AnalyticsClient;
using Parameters = AnalyticsController::Parameters;
constexpr std::string_view kPrefix = "AnalyticsController";

// Nests one item the way the "transaction" event wants goods received and goods spent:
// oneItem("Gold", "Resource", 75) gives
// {"items":[{"item":{"itemName":"Gold","itemType":"Resource","itemAmount":75}}]}.
Parameters oneItem(const std::string& name, const std::string& type, int amount) {
    Parameters item{{"itemName", name}, {"itemType", type}, {"itemAmount", amount}};
    Parameters list = Parameters::array();
    // The double braces make an object with the one key "item"; with single braces the list would
    // get a two-element array instead.
    list.push_back({{"item", std::move(item)}});
    return {{"items", std::move(list)}};
}

// A difficulty outside 1 to 3 is no failure, so such a battle is still recorded: 9 on the mission
// "Bridge" gives "Bridge:Unknown", and the raw 9 goes out beside it as missionDifficulty.
std::string difficultyName(int difficulty) {
    switch (difficulty) {
        case 1:
            return "Normal";
        case 2:
            return "Hard";
        case 3:
            return "Fearless";
        default:
            return "Unknown";
    }
}

// The root element's name of an XML text, past the declaration and comments; empty when none.
std::string rootElement(std::string_view xml) {
    std::size_t at = 0;
    while (true) {
        at = xml.find('<', at);
        // A '<' at the very end has nothing after it to inspect, so it counts as no root. This
        // test also keeps the reads of xml[at + 1] in range.
        if (at == std::string_view::npos || at + 1 >= xml.size())
            return {};
        if (xml[at + 1] == '?' || xml[at + 1] == '!') {
            at = xml.find('>', at);
            if (at == std::string_view::npos)
                return {};
            continue;
        }
        std::size_t end = at + 1;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes. A colon belongs to the name, so a prefixed root comes back
        // with its prefix.
        while (end < xml.size() && (std::isalnum(static_cast<unsigned char>(xml[end])) ||
                                    xml[end] == '_' || xml[end] == '-' || xml[end] == ':'))
            ++end;
        // When no name character follows the '<', end has not moved and the result is empty, the
        // same answer as for a text without an element.
        return std::string(xml.substr(at + 1, end - at - 1));
    }
}

// Stands in when the resource cannot be loaded or has another root, so that configureUser can
// still start the client.
constexpr std::string_view kDefaultConfiguration = "<configuration></configuration>";

}  // namespace

// Works out the user's side of a finished battle and records it as "missionCompleted". The lookups
// that can throw come before the record call, so a failure in them drops the event as a whole.
void AnalyticsController::sendMissionComplete(const GameOverNotification& gameOver,
                                              const BattleNotification& battle,
                                              const GameInstance* gameInstance) {
    guarded("sendMissionComplete", [&] {
        const auto user = requireUser();
        // A battle without a winner counts as a loss for the user, which also selects loserReward.
        const bool won = gameOver.winner && gameOver.winner->id == user->id;
        const auto& reward = won ? gameOver.winnerReward : gameOver.loserReward;

        std::string missionType;
        // The type arrives as text, so it is compared with the names of the enum values. The
        // return in the second branch leaves the lambda, so those battles end with neither an
        // event nor a log line. An unlisted type is sent with its own text: "ARENA" becomes
        // "UNKNOWN:ARENA".
        if (battle.missionType == enumName(BattleType::CAMPAIGN_MISSION))
            missionType = "CAMPAIGN";
        else if (battle.missionType == enumName(BattleType::SOLO) ||
                 battle.missionType == enumName(BattleType::VERSUS) ||
                 battle.missionType == enumName(BattleType::PVP) ||
                 battle.missionType == enumName(BattleType::TUTORIAL_MISSION))
            return;
        else
            missionType = "UNKNOWN:" + battle.missionType;

        const auto inventory = DataStore::session().GetData<UserInventory>();
        // The search runs to the end of the list, so among duplicates the last match is taken. A
        // missing inventory ends like one that lacks the champion.
        std::shared_ptr<UserChampion> owned;
        if (inventory)
            for (const auto& c : inventory->userChampions)
                if (c && c->id() == battle.championID)
                    owned = c;
        // This comes after the type filter, so a SOLO battle with a champion the user does not own
        // ends quietly instead of logging an error.
        if (!owned)
            throw std::runtime_error("no owned champion " + battle.championID);
        const auto definition = JsonCardsManager::getChampion(battle.championID);
        if (!definition)
            throw std::runtime_error("no champion " + battle.championID);

        // Builds campaign, mission and difficulty, as in "Highlands:Bridge:Hard". Without a
        // matching campaign the first part and its colon are left out: "Bridge:Hard".
        std::string missionName;
        // A negative id must not reach the cast: -1 would become the largest 64-bit value and be
        // looked up as a mission.
        if (battle.missionID >= 0)
            if (const auto campaign =
                    Campaign::getByMissionId(static_cast<std::uint64_t>(battle.missionID)))
                missionName = campaign->name + ":";
        missionName += battle.missionName + ":" + difficultyName(battle.difficulty);

        // Slot i of earned belongs to slot i of kResources, and the record call reads the slots by
        // number, so the order has to stay the same in all three places.
        int earned[4] = {0, 0, 0, 0};
        static constexpr std::string_view kResources[4] = {
            UserResources::RESOURCE_EMERALDS, UserResources::RESOURCE_GOLD,
            UserResources::RESOURCE_CRAFTING, UserResources::RESOURCE_SHARDS};
        // Names outside the four are passed over, and a resource without an entry stays 0. The
        // amount is assigned, not added up.
        if (reward)
            for (const auto& [name, amount] : reward->resources)
                for (int i = 0; i < 4; ++i)
                    if (name == kResources[i])
                        earned[i] = amount;

        // The win is tested first, so a battle won because the enemy surrendered is "W". "R" needs
        // a loss and the surrender flag; a loss without a game instance is "L".
        const char* result = won ? "W" : (gameInstance && gameInstance->surrender ? "R" : "L");
        record("missionCompleted",
               {{"platform", AppConfig::getPlatform()},
                {"userScore", 0},
                {"userLevel", user->xp},
                {"missionID", std::to_string(battle.missionID)},
                {"missionName", missionName},
                {"missionType", missionType},
                {"missionResult", result},
                {"missionDifficulty", battle.difficulty},
                {"missionDefeated", battle.missionDefeated},
                {"emeraldsEarned", earned[0]},
                {"goldEarned", earned[1]},
                {"essenceEarned", earned[2]},
                {"shardsEarned", earned[3]},
                {"championID", battle.championID},
                {"championName", definition->name},
                {"championTier", owned->level},
                {"championLevel", owned->xp},
                {"isTutorial", false},
                {"testAccount", isTestAccount(user.get())}},
               true);
    });
}

// Records one item received and one currency entry spent. The transaction name joins type and
// item, as in "GloryPath:Season pass".
void AnalyticsController::sendIngamePurchase(const std::string& itemType,
                                             const std::string& itemName, double price,
                                             MonetizationType currency) {
    guarded("sendIngamePurchase", [&] {
        // The user serves only the test flag here, so a missing record does not drop the event:
        // isTestAccount(nullptr) is false.
        const auto user = DataStore::session().GetData<User>();
        Parameters currencyEntry{{"virtualCurrencyName", std::string(enumName(currency))},
                                 {"virtualCurrencyType", "MONETIZED"},
                                 {"virtualCurrencyAmount", price}};
        Parameters currencies = Parameters::array();
        currencies.push_back({{"virtualCurrency", std::move(currencyEntry)}});
        record("transaction",
               {{"platform", AppConfig::getPlatform()},
                {"transactionType", "IN-GAME-PURCHASE"},
                {"transactionName", itemType + ":" + itemName},
                {"productsReceived", oneItem(itemName, itemType, 1)},
                {"productsSpent", {{"virtualCurrencies", std::move(currencies)}}},
                {"testAccount", isTestAccount(user.get())}},
               true);
    });
}

void AnalyticsController::buyChangeUsernameInGamePuchase(const Monetization& monetization) {
    sendIngamePurchase("Change Username", "Change Username", monetization.getPrice(),
                       monetization.getType());
}

// Records the claim as a "transaction" that receives the premium reward and spends the step's
// glory. One item is reported per claim, even when the reward holds several things.
void AnalyticsController::sendRewardClaimedEvent(const GloryPathReward& step) {
    guarded("sendRewardClaimedEvent", [&] {
        const auto& premium = step.premiumReward;
        if (!premium)
            throw std::runtime_error("the step has no premium reward");
        // These defaults stay when the reward has no pack, cosmetic or resource; the claim is then
        // still recorded, with amount 1.
        std::string name = "UnknownName", type = "UnknownType";
        int amount = 1;
        const ItemCatalogue& items = UserServices::items();
        // The first kind present decides: a pack hides a cosmetic, and a cosmetic hides resources.
        // For a pack or cosmetic the catalogue's name is preferred, with the reward's own name as
        // the fallback.
        if (premium->cardPack) {
            const auto pack = items.getPackDefinition(premium->cardPack->id);
            name = pack ? pack->name : premium->cardPack->name;
            type = "CardPack";
        } else if (premium->cosmetic) {
            const auto cosmetic = items.getCosmetic(premium->cosmetic->id);
            name = cosmetic ? cosmetic->name : premium->cosmetic->name;
            // A cosmetic's type is known only through the catalogue, so one missing there keeps
            // its name but is sent as "UnknownType".
            type = cosmetic ? std::string(enumName(cosmetic->itemType)) : "UnknownType";
        } else if (!premium->resources.empty()) {
            // Only the last resource is reported: with Emeralds 5 and Gold 75 the item is Gold,
            // amount 75. The branch condition guarantees that there is a last one.
            const auto& last = *premium->resources.rbegin();
            name = last.first;
            amount = last.second;
            type = "Resource";
        }
        // Without a known glory path this stays empty and the transaction name starts with a
        // colon, as in ":4:Resource:Gold" for a step of order 4.
        std::string pathName;
        if (const auto userPath = DataStore::session().GetData<UserGloryPath>())
            if (const auto path = JsonTools::get<GloryPath>(userPath->pathId, false))
                pathName = path->name;
        const auto user = DataStore::session().GetData<User>();
        record("transaction",
               {{"platform", AppConfig::getPlatform()},
                {"transactionType", "REWARD"},
                {"transactionName", pathName + ":" + std::to_string(step.order) + ":" + type +
                                        ":" + name},
                {"productsReceived", oneItem(name, type, amount)},
                {"productsSpent",
                 oneItem("Glory", step.hasPremiumReward() ? "Premium" : "Normal", step.glory)},
                {"testAccount", isTestAccount(user.get())}},
               true);
    });
}

void AnalyticsController::sendFeatureUnlockedEvent(const std::string& featureName,
                                                   const std::string& featureType) {
    guarded("sendFeatureUnlockedEvent", [&] {
        const auto user = DataStore::session().GetData<User>();
        record("featureUnlocked",
               {{"platform", AppConfig::getPlatform()},
                {"featureName", featureName},
                {"featureType", featureType},
                {"testAccount", isTestAccount(user.get())}},
               true);
    });
}

// Has its own guard, so a failure during configureUser is logged under this name and configureUser
// goes on to its next event.
void AnalyticsController::sendNewPlayerEvent() {
    guarded("sendNewPlayerEvent", [&] {
        const auto user = DataStore::session().GetData<User>();
        record("newPlayer",
               {{"platform", AppConfig::getPlatform()}, {"testAccount", isTestAccount(user.get())}},
               true);
    });
}

// Prefers the user in the login status and falls back to the session's; with neither, requireUser
// throws and nothing is sent.
void AnalyticsController::sendGameStarted(const UserLoginStatus* loginStatus) {
    guarded("sendGameStarted", [&] {
        std::shared_ptr<User> user = loginStatus ? loginStatus->user : nullptr;
        if (!user)
            user = requireUser();
        const auto resources = DataStore::session().GetData<UserResources>();
        // Without a resources record the balances are 0 and the event still goes out.
        const auto balance = [&](std::string_view name) {
            return resources ? resources->getResourceCount(name) : 0;
        };
        Parameters params{{"platform", AppConfig::getPlatform()},
                          {"userLevel", user->xp},
                          {"username", user->getNickName()},
                          {"emeraldBalance", balance(UserResources::RESOURCE_EMERALDS)},
                          {"goldBalance", balance(UserResources::RESOURCE_GOLD)},
                          {"essenceBalance", balance(UserResources::RESOURCE_CRAFTING)},
                          {"shardBalance", balance(UserResources::RESOURCE_SHARDS)},
                          {"clientVersion", CurrentAppVersion::version},
                          {"userLocale", translateLangToAnalyticsPrefix()},
                          {"testAccount", isTestAccount(user.get())}};
        // The key is added only for a recruited user; other events lack it rather than carry a
        // zero id.
        if (user->wasRecruited())
            params["referringUserID"] = std::to_string(user->recruiterId);
        AnalyticsClient* client = AnalyticsClient::instance();
        const std::string registration = client ? client->androidRegistrationId() : "";
        if (!registration.empty()) {
            // The id is added before "gameStarted" is recorded, so that event carries it as well
            // as the "notificationServices" event sent ahead of it.
            params["androidRegistrationID"] = registration;
            record("notificationServices", {{"androidRegistrationID", registration}}, true);
        }
        record("gameStarted", params, true);
    });
}

void AnalyticsController::sendClientDevice() {
    guarded("sendClientDevice", [&] {
        AnalyticsClient* client = AnalyticsClient::instance();
        if (!client)
            return;
        const auto device = client->deviceInformation();
        Parameters params{{"clientVersion", CurrentAppVersion::version},
                          {"deviceName", device.deviceName},
                          {"deviceType", device.deviceType},
                          {"hardwareVersion", device.hardwareVersion},
                          {"operatingSystem", device.operatingSystem},
                          {"operatingSystemVersion", device.operatingSystemVersion},
                          {"timezoneOffset", device.timezoneOffset},
                          {"userLanguage", device.userLanguage}};
        if (device.manufacturer)
            params["manufacturer"] = *device.manufacturer;
        const int width = engine::Screen::width(), height = engine::Screen::height();
        params["reinstall"] = false;
        // Always false here: the device event describes the device, not the account.
        params["testAccount"] = false;
        params["resolutionHeight"] = height;
        params["resolutionWidth"] = width;
        params["dpi"] = engine::Screen::dpi();
        // For 2340 by 1080 this is about 2.1667. A height of 0 gives 0 and avoids the division.
        params["ratio"] = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.f;
        params["resolutionRefreshrate"] = engine::Screen::currentResolution().refreshRate;
        record("clientDevice", params, true);
    });
}

// The parameters follow the order of LOAD_TIME_STEPS, because the ordered JSON keeps the order of
// insertion. Unlike the other events here, this one is recorded without running triggers.
void AnalyticsController::sendLoadTime() {
    guarded("sendLoadTime", [&] {
        Parameters params = Parameters::object();
        for (const auto step : LOAD_TIME_STEPS)
            params[std::string(step)] = loadTimeProvider ? loadTimeProvider(step) : -1.0;
        record("loadTime", params, false);
    });
}

// Picks the configuration for the current server, starts the client with the user's id and sends
// the first events. Starting the client sets off onSessionConfig, so "gameStarted" is recorded
// ahead of "newPlayer" and "clientDevice".
void AnalyticsController::configureUser(const UserLoginStatus* loginStatus) {
    guarded("configureUser", [&] {
        AnalyticsClient* client = AnalyticsClient::instance();
        if (!client)
            return;
        const bool production = HMConfig::server == HMConfig::eServer::PROD;
        const auto& settings = ShellSettings::get();
        const std::string resource = production ? settings.analyticsConfigurationProduction
                                                : settings.analyticsConfigurationOther;
        Logger::info(kPrefix, "Analytics configuration {0} ({1})", resource,
                     std::string(production ? "production" : "development"));
        std::string configuration;
        // The text is dereferenced only after its own test. Checking the root element turns away a
        // resource that loads but holds another kind of document.
        if (const auto text = JsonTools::LoadResourceTextfile(resource);
            text && rootElement(*text) == "configuration") {
            configuration = *text;
        } else {
            Logger::warn(kPrefix, "No analytics configuration in {0}; using the default one",
                         resource);
            configuration = std::string(kDefaultConfiguration);
        }
        // A null login status, or one without a user, starts the client with an empty id.
        const std::shared_ptr<User> user = loginStatus ? loginStatus->user : nullptr;
        const std::string userId = user ? std::to_string(user->id) : std::string();
        client->start(configuration, userId);
        if (loginStatus && loginStatus->newUser)
            sendNewPlayerEvent();
        sendClientDevice();
        if (production) {
            Logger::info(kPrefix, "Attribution customer user id {0}", userId);
            platform::AttributionClient::setCustomerUserId(userId);
        }
    });
}

void AnalyticsController::onSessionConfig() {
    // The pointer returned by GetData lives until the end of this statement, so the raw pointer
    // stays valid during the call. Without a stored status it is null, and sendGameStarted turns
    // to the session's user.
    sendGameStarted(DataStore::session().GetData<UserLoginStatus>().get());
}

void AnalyticsController::gameParameterHandler(const Parameters& parameters) {
    guarded("gameParameterHandler", [&] {
        AnalyticsClient* client = AnalyticsClient::instance();
        // The replace mode swaps invalid UTF-8 for a replacement character; otherwise dump would
        // throw, and the guard would drop the parameters because of a log line.
        Logger::info(kPrefix, "Game parameters for {0}: {1}",
                     client ? client->userId() : std::string(),
                     parameters.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        const auto it = parameters.find("experiment");
        // Parameters without an experiment are ordinary, so they end here without the error line.
        if (it == parameters.end())
            return;
        // The experiment is a JSON text inside the JSON, hence the second parse. It is told not to
        // throw: a broken text becomes a discarded value and a non-string becomes null. Neither is
        // an object, so both reach the one error branch below.
        const auto experiment = it->is_string()
                                    ? nlohmann::json::parse(it->get<std::string>(), nullptr, false)
                                    : nlohmann::json();
        const auto name = experiment.is_object() ? experiment.find("name") : experiment.end();
        const auto variant = experiment.is_object() ? experiment.find("variant") : experiment.end();
        // The order of the tests matters: each iterator is compared with end before it is
        // dereferenced.
        if (!experiment.is_object() || name == experiment.end() || !name->is_string() ||
            variant == experiment.end() || !variant->is_string()) {
            Logger::error(kPrefix, "The experiment parameter does not name an experiment: {0}",
                          it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            return;
        }
        // The handler is optional, and calling an empty std::function would throw.
        if (experimentHandler)
            experimentHandler(name->get<std::string>(), variant->get<std::string>());
    });
}

}  // namespace qm
