/*
 * Answers the local test server's market and inventory requests from JSON records kept per
 * account. install routes the requests to handle, which takes the lock, fetches or builds the
 * account's records and passes purchases and item use to private helpers. The helpers test
 * everything that can refuse a request before they take or give anything, then edit the records in
 * place and return a status frame followed by the reply. Balances belong to the progression
 * records, so a purchase edits a copy and hands it back with seed. The mutex is not recursive, and
 * the helpers expect it to be held already.
 */
#include "server/market_records.h"
#include "server/request_members.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qm::testing {
namespace {

using nlohmann::json;

std::string innerReply(const TestGameServer::Request& request, const std::string& result,
                       int code) {
    json out = json::parse(TestGameServer::replyTo(request));
    out["content"] = json{{"message", "buyResult"}}.dump();
    out["result"] = result;
    out["resultCode"] = code;
    return out.dump();
}

// Returns the first object in the list whose idString matches, or null. The pointer leads into the
// list itself, so it must not be kept past a change of that list.
const json* findById(const json& list, const std::string& id) {
    if (!list.is_array())
        return nullptr;
    for (const auto& entry : list)
        if (entry.is_object() && entry.value("idString", "") == id)
            return &entry;
    return nullptr;
}

std::string championOf(const json& cosmetic) {
    const auto it = cosmetic.find("champion");
    return it != cosmetic.end() && it->is_object() ? it->value("id", "") : std::string();
}

// Returns a pointer into the inventory so that the caller can change the champion in place. Adding
// to userChampions may move the elements and leave the pointer dangling.
json* ownedChampion(json& inventory, const std::string& id) {
    if (!inventory["userChampions"].is_array())
        return nullptr;
    for (auto& owned : inventory["userChampions"])
        if (owned.is_object() && owned.contains("championReference") &&
            owned["championReference"].is_object() &&
            owned["championReference"].value("id", "") == id)
            return &owned;
    return nullptr;
}

}  // namespace

MarketRecords::MarketRecords(ProgressionRecords& resources, json offers, json cosmetics)
    : resources_(resources), offers_(std::move(offers)), cosmetics_(std::move(cosmetics)) {}

const json* MarketRecords::offer(const std::string& id) const {
    return findById(offers_, id);
}

const json* MarketRecords::cosmetic(const std::string& id) const {
    return findById(cosmetics_, id);
}

// Builds an account's records on first use and returns the stored ones afterwards; the caller
// holds the mutex. References stay valid when other accounts join, because std::map does not move
// its elements.
json& MarketRecords::records(std::int64_t account) {
    auto [it, added] = accounts_.try_emplace(account);
    if (added) {
        TestGameServer::Account holder;
        holder.id = account;
        json full = TestGameServer::fullStatusFor(holder);
        // A merge patch joins objects key by key but replaces arrays whole, so an overlay with two
        // monetizationPacks leaves exactly those two. The overlay is read only here, so setting it
        // after an account's first use does not reach that account.
        if (overlay_.is_object())
            full.merge_patch(overlay_);
        json& r = it->second;
        r["inventory"] = full.contains("inventory") && full["inventory"].is_object()
                             ? full["inventory"]
                             : json::object();
        r["monetizationPacks"] = full.contains("monetizationPacks") &&
                                         full["monetizationPacks"].is_array()
                                     ? full["monetizationPacks"]
                                     : json::array();
        r["userProgression"] = full.contains("userProgression") && full["userProgression"].is_object()
                                   ? full["userProgression"]
                                   : json::object();
    }
    return it->second;
}

json MarketRecords::recordsOf(std::int64_t account) {
    std::lock_guard lock(mutex_);
    return records(account);
}

void MarketRecords::seedInventory(std::int64_t account, const json& keys) {
    std::lock_guard lock(mutex_);
    json& inventory = records(account)["inventory"];
    if (keys.is_object())
        for (const auto& [key, value] : keys.items())
            inventory[key] = value;
}

// A missing or non-integer count reads as 0. From a count of 1 the first call stores 0 and returns
// a copy of the inventory; the key stays, and the next call gives no value.
std::optional<json> MarketRecords::takePack(std::int64_t account, const std::string& packId) {
    std::lock_guard lock(mutex_);
    json& inventory = records(account)["inventory"];
    if (!inventory["packs"].is_object())
        inventory["packs"] = json::object();
    json& packs = inventory["packs"];
    const int count = packs.contains(packId) && packs[packId].is_number_integer()
                          ? packs[packId].get<int>()
                          : 0;
    if (count <= 0)
        return std::nullopt;
    packs[packId] = count - 1;
    return inventory;
}

// No value leaves the request to the canned answer, an empty list means it was handled with
// nothing to send, and a filled list holds the frames in sending order.
std::optional<std::vector<std::string>> MarketRecords::handle(
    const TestGameServer::Request& request, std::int64_t account) {
    // The contains test must come first, because operator[] on a const json may not be used with a
    // missing key.
    const json& content = request.json.contains("content") ? request.json["content"] : json();
    if (!content.is_object())
        return std::nullopt;
    const RequestMembers members(content, "content");
    const std::string name = members.text("message");
    // Held until the method returns, which also covers the helpers and their pointers into the
    // catalogue. The records are fetched before the name is looked at, so a request left to the
    // canned answer builds them too.
    std::lock_guard lock(mutex_);
    json& r = records(account);
    json& inventory = r["inventory"];
    if (name == "setFavoriteBadge") {
        inventory["favoriteBadge"] = members.text("badgeId");
        return std::vector<std::string>{};
    }
    if (name == "SetCosmeticGlobalFavorite") {
        const std::string id = members.text("cosmeticId");
        const json* chosen = cosmetic(id);
        // Drops the favourites of the same itemType and champion, then appends the new one:
        // skin_a1, skin_b1, back_1 plus skin_a2 gives skin_b1, back_1, skin_a2. Cosmetics without
        // a champion compare with an empty champion id. An id outside the list drops nothing.
        json kept = json::array();
        const json favorites = inventory.value("favoriteCosmetics", json::array());
        for (const auto& favorite : favorites) {
            const json* other = favorite.is_string() ? cosmetic(favorite.get<std::string>()) : nullptr;
            const bool sameKind = chosen && other &&
                                  other->value("itemType", "") == chosen->value("itemType", "") &&
                                  championOf(*other) == championOf(*chosen);
            if (!sameKind)
                kept.push_back(favorite);
        }
        kept.push_back(id);
        inventory["favoriteCosmetics"] = kept;
        return std::vector<std::string>{};
    }
    if (name == "MarkMonetizationPackSeen") {
        const json ids = content.value("packIds", json::array());
        for (auto& record : r["monetizationPacks"])
            if (record.is_object() &&
                std::find(ids.begin(), ids.end(), record.value("monetizationPackId", "")) != ids.end())
                record["viewed"] = true;
        return std::vector<std::string>{};
    }
    if (name == "useItem") {
        // An item outside the catalogue is left to the canned reply, as other requests are.
        if (!findById(consumables_, members.text("itemId")))
            return std::nullopt;
        return useItem(request, account, content);
    }
    if (name != "buy")
        return std::nullopt;
    const json& purchase = members.object("purchase").json();
    const RequestMembers bought(purchase, "content.purchase");
    const std::string type = bought.text("type");
    const std::string id = bought.text("id");
    if (type == "MONETIZATION_PACK" && offer(id))
        return buyOffer(request, account, purchase);
    const json* direct = type == "CHAMPION"   ? findById(champions_, id)
                         : type == "COSMETIC" ? cosmetic(id)
                                              : nullptr;
    if (direct)
        return buyRecord(request, account, purchase, *direct);
    return std::nullopt;
}

// Needs the inventory's packs to be an object already, which buyOffer sees to, since value throws
// on other types. Returns true only when it set the flag in this call; a second emerald purchase
// finds the flag and gives nothing.
bool MarketRecords::grantFirstEmeraldReward(json& r, const json& gained) {
    const auto emeralds = gained.find("Emeralds");
    if (emeralds == gained.end() || !emeralds->is_number() || emeralds->get<double>() <= 0)
        return false;
    json& progression = r["userProgression"];
    if (!progression.is_object())
        progression = json::object();
    if (!progression["progressionMap"].is_object())
        progression["progressionMap"] = json::object();
    json& flags = progression["progressionMap"];
    if (flags.value(std::string(kFirstEmeraldReward), false))
        return false;
    flags[std::string(kFirstEmeraldReward)] = true;
    json& packs = r["inventory"]["packs"];
    packs[std::string(kCorePack)] = packs.value(std::string(kCorePack), 0) + kFirstEmeraldPacks;
    return true;
}

// Works on whatever inventory it is given, so buyRecord can try it on a copy. False means that the
// id is not in the champion list or the champion is already owned.
bool MarketRecords::addChampion(json& inventory, const std::string& id) const {
    if (!findById(champions_, id))
        return false;
    if (!inventory["userChampions"].is_array())
        inventory["userChampions"] = json::array();
    for (const auto& owned : inventory["userChampions"])
        if (owned.is_object() && owned.contains("championReference") &&
            owned["championReference"].is_object() &&
            owned["championReference"].value("id", "") == id)
            return false;
    inventory["userChampions"].push_back(
        {{"championReference", {{"id", id}}}, {"level", 1}, {"xp", 0}});
    return true;
}

// Relies on handle having found the offer, as the lookup result is used without a null test. Both
// refusals return before the stored balance or the reward is touched, so they cost nothing.
std::vector<std::string> MarketRecords::buyOffer(const TestGameServer::Request& request,
                                                 std::int64_t account, const json& purchase) {
    json& r = records(account);
    json& inventory = r["inventory"];
    const json* bought = offer(purchase.value("id", ""));
    json* record = nullptr;
    for (auto& entry : r["monetizationPacks"])
        if (entry.is_object() && entry.value("monetizationPackId", "") == purchase.value("id", ""))
            record = &entry;
    // A limit of 0, or none given, means unlimited. With a limit of 2, counts 0 and 1 pass and 2
    // is refused.
    const int max = bought->value("maxPurchases", 0);
    if (max > 0 && record && record->value("purchased", 0) >= max)
        return {innerReply(request, "MaxPurchases", 11)};
    // This is a local copy: price and reward are worked out on it, and the stored balance changes
    // only through seed below.
    json userResources = resources_.recordsOf(account)["userResources"];
    if (!userResources["resources"].is_object())
        userResources["resources"] = json::object();
    json& held = userResources["resources"];
    const json price = bought->value("monetization", json::object());
    const std::string currency = price.value("type", "Emeralds");
    if (currency != "Dollars" && price.is_object()) {
        // A fractional price is rounded up, so 99.5 costs 100. The reward is added later and
        // cannot help to pay.
        const int cost = static_cast<int>(std::ceil(price.value("price", 0.0)));
        if (held.value(currency, 0) < cost)
            return {innerReply(request, "NotEnoughResources", 10)};
        held[currency] = held.value(currency, 0) - cost;
    }
    const json reward = bought->value("reward", json::object());
    const json gained = reward.value("resources", json::object());
    for (const auto& [resource, amount] : gained.items())
        if (amount.is_number_integer())
            held[resource] = held.value(resource, 0) + amount.get<int>();
    if (!inventory["packs"].is_object())
        inventory["packs"] = json::object();
    const json packs = reward.value("cardPacks", json::array());
    for (const auto& entry : packs)
        if (entry.is_object() && entry.contains("item") && entry["item"].is_object()) {
            const std::string pack = entry["item"].value("id", "");
            inventory["packs"][pack] = inventory["packs"].value(pack, 0) + entry.value("amount", 1);
        }
    if (reward.contains("cosmetic") && reward["cosmetic"].is_object()) {
        if (!inventory["cosmetics"].is_array())
            inventory["cosmetics"] = json::array();
        inventory["cosmetics"].push_back(reward["cosmetic"].value("id", ""));
    }
    const json items = reward.value("items", json::array());
    // The result can be ignored: an unknown id or an owned champion adds nothing, and the purchase
    // still succeeds.
    for (const auto& entry : items)
        if (entry.is_object() && entry.contains("item") && entry["item"].is_object())
            addChampion(inventory, entry["item"].value("id", ""));
    // A first purchase makes the record at 0 and the line below brings it to 1. Pushing may move
    // the array's elements, so the pointer is taken from the array afterwards.
    if (!record) {
        r["monetizationPacks"].push_back({{"monetizationPackId", purchase.value("id", "")},
                                          {"purchased", 0},
                                          {"viewed", false}});
        record = &r["monetizationPacks"].back();
    }
    (*record)["purchased"] = record->value("purchased", 0) + 1;
    resources_.seed(account, {{"userResources", userResources}});
    // Has to run before the body is built, because the body copies the inventory and must include
    // the extra packs.
    const bool firstEmeralds = grantFirstEmeraldReward(r, gained);
    json body{{"userResources", userResources},
              {"inventory", inventory},
              {"monetizationPacks", r["monetizationPacks"]}};
    if (firstEmeralds)
        body["userProgression"] = r["userProgression"];
    return {TestGameServer::statusFrame("status", body, false), innerReply(request, "OK", 0)};
}

// Tests price, ownership and balance in that order. An owned champion priced 600 with 400 gold
// held therefore answers AlreadyOwned, not NotEnoughResources.
std::vector<std::string> MarketRecords::buyRecord(const TestGameServer::Request& request,
                                                  std::int64_t account, const json& purchase,
                                                  const json& bought) {
    json& inventory = records(account)["inventory"];
    const RequestMembers members(purchase, "content.purchase");
    const std::string id = members.text("id");
    const std::string currency = members.text("purchaseWith");
    // The last price in the chosen currency, as the client reads it.
    std::optional<double> cost;
    const json prices = bought.value("monetizations", json::array());
    // There is no early exit, so a later match overwrites an earlier one: Gold prices of 300 and
    // 600 give 600. The optional tells a price of 0 from no price at all.
    for (const auto& price : prices)
        if (price.is_object() && price.value("type", "") == currency && price.contains("price") &&
            price["price"].is_number())
            cost = price["price"].get<double>();
    if (!cost || currency == "Dollars")
        return {innerReply(request, "NoPrice", 12)};
    const bool isChampion = purchase.value("type", "") == "CHAMPION";
    if (!isChampion) {
        if (!inventory["cosmetics"].is_array())
            inventory["cosmetics"] = json::array();
        const auto& owned = inventory["cosmetics"];
        if (std::find(owned.begin(), owned.end(), id) != owned.end())
            return {innerReply(request, "AlreadyOwned", 13)};
    } else {
        // Tries the addition on a copy, so the real inventory stays as it was until the balance is
        // checked too. The champion is known to be in the catalogue, so false means owned.
        json probe = inventory;
        if (!addChampion(probe, id))
            return {innerReply(request, "AlreadyOwned", 13)};
    }
    json userResources = resources_.recordsOf(account)["userResources"];
    if (!userResources["resources"].is_object())
        userResources["resources"] = json::object();
    json& held = userResources["resources"];
    const int whole = static_cast<int>(std::ceil(*cost));
    if (held.value(currency, 0) < whole)
        return {innerReply(request, "NotEnoughResources", 10)};
    held[currency] = held.value(currency, 0) - whole;
    if (isChampion)
        addChampion(inventory, id);
    else
        inventory["cosmetics"].push_back(id);
    resources_.seed(account, {{"userResources", userResources}});
    const json body{{"userResources", userResources}, {"inventory", inventory}};
    return {TestGameServer::statusFrame("status", body, false), innerReply(request, "OK", 0)};
}

std::vector<std::string> MarketRecords::useItem(const TestGameServer::Request& request,
                                                std::int64_t account, const json& content) {
    json& inventory = records(account)["inventory"];
    const RequestMembers members(content, "content");
    const std::string itemId = members.text("itemId");
    const std::string toId = members.text("toId");
    if (!inventory["consumables"].is_object())
        inventory["consumables"] = json::object();
    json& counts = inventory["consumables"];
    const json* item = findById(consumables_, itemId);
    const json held = counts.value(itemId, json(0));
    if (!item || !held.is_number_integer() || held.get<int>() <= 0)
        return {innerReply(request, "NotEnoughItems", 14)};
    json* champion = ownedChampion(inventory, toId);
    if (!champion)
        return {innerReply(request, "UnknownChampion", 15)};
    // The count goes down only after the champion was found, so naming an unowned one costs no
    // item.
    counts[itemId] = held.get<int>() - 1;
    gainChampionExperience(*champion, item->value("amount", 0), ascensions_);
    const json body{{"inventory", inventory}};
    // Success keeps the canned reply's content and sets just the result, while the refusals above
    // use innerReply, which replaces the content.
    json reply = json::parse(TestGameServer::replyTo(request));
    reply["result"] = "OK";
    reply["resultCode"] = 0;
    return {TestGameServer::statusFrame("status", body, false), reply.dump()};
}

// Takes the lock itself, so it must not be called from code that already holds it.
std::optional<MarketRecords::ChampionGain> MarketRecords::gainExperience(
    std::int64_t account, const std::string& championId, int amount) {
    std::lock_guard lock(mutex_);
    json& inventory = records(account)["inventory"];
    json* champion = ownedChampion(inventory, championId);
    if (!champion)
        return std::nullopt;
    ChampionGain out;
    out.gain = gainChampionExperience(*champion, amount, ascensions_);
    // Only the final level's row is read, so a gain that passes several levels reports the last
    // one's reward. levelReward stays null without a rise, a row or an object reward.
    if (out.gain.toLevel > out.gain.fromLevel)
        if (const json* row = ascensionRow(ascensions_, out.gain.toLevel);
            row && row->contains("reward") && (*row)["reward"].is_object())
            out.levelReward = (*row)["reward"];
    out.inventory = inventory;
    return out;
}

// The lock keeps the lists from being replaced while handle holds pointers into them. Lookups in
// an empty list simply find nothing.
void MarketRecords::setCatalogue(json champions, json consumables, json ascensions) {
    std::lock_guard lock(mutex_);
    champions_ = champions.is_array() ? std::move(champions) : json::array();
    consumables_ = consumables.is_array() ? std::move(consumables) : json::array();
    ascensions_ = ascensions.is_array() ? std::move(ascensions) : json::array();
}

// The handlers refer to this object and the server, so both must live as long as a handler can be
// called.
void MarketRecords::install(TestGameServer& server) {
    for (const char* name : {"buy", "useItem", "SetCosmeticGlobalFavorite", "setFavoriteBadge",
                             "MarkMonetizationPackSeen"}) {
        server.onRequest(std::string("backend/") + name,
                         [this, &server](const TestGameServer::Request& request) {
                             // The request counts for the account that logged in last. An empty
                             // list is still an answer and does not reach the canned one.
                             if (auto frames = handle(request, server.lastLoginAccountId()))
                                 return *frames;
                             return server.cannedAnswer(request);
                         });
    }
}

}  // namespace qm::testing
