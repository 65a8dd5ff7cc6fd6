/*
 * Answers OpenPack requests: it takes one pack from the account's inventory, draws cards by the
 * pack's rules, sorts out those at the deck limit and sends a status frame ahead of the reply. The
 * constructor turns the card lists into tables by rarity and by limit, which are only read
 * afterwards, so pointers into them stay valid. Per-account counts of copies and openings change
 * under one mutex and feed the break decision and the seed of the next draw. Requests it does not
 * handle give an empty optional, and install then uses the server's canned answer.
 */
#include "server/pack_openings.h"
#include "server/request_members.h"

#include <algorithm>
#include <random>

namespace qm::testing {
namespace {

using nlohmann::json;

// FNV-1a in 32 bits. The product wraps modulo 2^32, which unsigned arithmetic defines, and reading
// the text as unsigned char keeps bytes above 127 from being sign-extended. Unlike std::hash, the
// result does not depend on the standard library, so seeds repeat between runs.
std::uint32_t fnv(const std::string& text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

// "rarity@RARE" gives "RARE"; an expression of another kind, such as "type@ALLY", gives the empty
// string, which cardsOf treats as no rarity.
std::string rarityOf(const json& row) {
    const std::string expression = row.value("expression", "");
    const std::string prefix = "rarity@";
    return expression.starts_with(prefix) ? expression.substr(prefix.size()) : std::string();
}

}  // namespace

PackOpenings::PackOpenings(MarketRecords& market, json packs, std::vector<json> cards, Log log)
    : market_(market), packs_(std::move(packs)), log_(std::move(log)) {
    for (const auto& list : cards) {
        if (!list.is_array())
            continue;
        for (const auto& card : list) {
            if (!card.is_object() || card.value("excludeFromCollection", false))
                continue;
            const std::string id = card.value("idString", "");
            if (id.empty())
                continue;
            byRarity_[card.value("rarity", "")].push_back(id);
            const int limit = card.value("deckLimit", 0);
            limits_[id] = limit > 0 ? limit : 2;
        }
    }
    // Draws pick by index, so sorting makes them independent of the order in which the content
    // lists its cards.
    for (auto& [rarity, ids] : byRarity_)
        std::sort(ids.begin(), ids.end());
    if (!log_ || !packs_.is_array())
        return;
    for (const auto& pack : packs_) {
        if (!pack.is_object())
            continue;
        for (const auto& row : pack.value("distributionRules", json::array()))
            if (row.is_object() && !cardsOf(row))
                log_("pack " + pack.value("idString", "") + ": no collectible card matches \"" +
                     row.value("expression", "") + "\" (row \"" + row.value("description", "") +
                     "\")");
    }
}

const std::vector<std::string>* PackOpenings::cardsOf(const json& row) const {
    const std::string rarity = rarityOf(row);
    // Cards without a rarity are filed under the empty key; skipping the lookup for an empty
    // rarity keeps rows of another kind from drawing them.
    const auto found = rarity.empty() ? byRarity_.end() : byRarity_.find(rarity);
    return found == byRarity_.end() || found->second.empty() ? nullptr : &found->second;
}

int PackOpenings::deckLimit(const std::string& cardId) const {
    const auto it = limits_.find(cardId);
    return it == limits_.end() ? 2 : it->second;
}

std::vector<std::string> PackOpenings::draw(const json& pack, std::uint32_t seed) const {
    std::mt19937 random(seed);
    const int amount = pack.value("amountOfCards", 0);
    std::vector<std::string> out;
    auto pick = [&](const json& row) {
        const auto* ids = cardsOf(row);
        if (!ids)
            return;
        // The upper bound is inclusive, and size() - 1 would wrap on an empty list; cardsOf never
        // answers one.
        std::uniform_int_distribution<std::size_t> index(0, ids->size() - 1);
        out.push_back((*ids)[index(random)]);
    };
    const json rows = pack.value("distributionRules", json::array());
    std::vector<json> fillers;
    for (const auto& row : rows) {
        if (!row.is_object())
            continue;
        if (row.value("description", "").starts_with("*")) {
            fillers.push_back(row);
            continue;
        }
        const int probability = row.value("probability", 100);
        // Each card of the row is rolled on its own against 0 to 99: a probability of 100 always
        // passes, 0 never does. The count check stops a pack whose rows ask for more than its
        // amount.
        for (int i = 0; i < row.value("quantity", 1) && static_cast<int>(out.size()) < amount; ++i)
            if (std::uniform_int_distribution<int>(0, 99)(random) < probability)
                pick(row);
    }
    for (std::size_t i = 0; !fillers.empty() && static_cast<int>(out.size()) < amount; ++i) {
        const auto before = out.size();
        pick(fillers[i % fillers.size()]);
        if (out.size() == before && i >= fillers.size())
            break;  // no filler row names a card
    }
    return out;
}

std::optional<std::vector<std::string>> PackOpenings::handle(const TestGameServer::Request& request,
                                                             std::int64_t account,
                                                             const Credit& credit) {
    // One branch is a temporary, so the expression yields a copy, whose life the reference extends
    // to the end of the function.
    const json& content = request.json.contains("content") ? request.json["content"] : json();
    const RequestMembers members(content, "content");
    if (!content.is_object() || members.text("message") != "OpenPack")
        return std::nullopt;
    const std::string packId = members.text("packId");
    const json* pack = nullptr;
    if (packs_.is_array())
        for (const auto& entry : packs_)
            if (entry.is_object() && entry.value("idString", "") == packId)
                pack = &entry;
    if (!pack)
        return std::nullopt;  // the canned reply answers packs the content does not define
    // Held until return, so seeding, taking the pack, drawing and counting form one step per
    // opening. `credit` runs under the lock too and must not call handle again: std::mutex is not
    // recursive.
    std::lock_guard lock(mutex_);
    Held& held = held_[account];
    // The starting copies come from the account's full status once, glimmering ones included; from
    // then on only the openings here count this map up.
    if (!held.seeded) {
        held.seeded = true;
        TestGameServer::Account holder;
        holder.id = account;
        const json full = TestGameServer::fullStatusFor(holder);
        const json cards = full.contains("collection") && full["collection"].is_object()
                               ? full["collection"].value("cards", json::array())
                               : json::array();
        for (const auto& entry : cards)
            if (entry.is_object())
                held.copies[entry.value("id", "")] +=
                    entry.value("amount", 0) + entry.value("glimmerAmount", 0);
    }
    // Taking the pack comes before the draw, so a refused opening leaves `opened` as it is and
    // does not shift later draws.
    const std::optional<json> inventory = market_.takePack(account, packId);
    if (!inventory)
        return std::vector<std::string>{TestGameServer::failureTo(request, "NoPacks", 3)};
    // `opened` goes into the upper 16 bits, so the values 0, 1 and 2 contribute 0, 65536 and
    // 131072 and give the same pack and account different seeds.
    const auto drawn = draw(*pack, fnv(packId) ^ static_cast<std::uint32_t>(account) ^
                                       (static_cast<std::uint32_t>(held.opened) << 16));
    ++held.opened;
    if (const int amount = pack->value("amountOfCards", 0);
        log_ && static_cast<int>(drawn.size()) < amount)
        log_("OpenPack " + packId + ": " + std::to_string(drawn.size()) + " of " +
             std::to_string(amount) + " cards drawn");
    json cards = json::array();
    json broken = json::array();
    for (const auto& id : drawn) {
        cards.push_back({{"id", id}, {"amount", 1}});
        int& copies = held.copies[id];
        if (copies >= deckLimit(id)) {
            if (std::find(broken.begin(), broken.end(), id) == broken.end())
                broken.push_back(id);
        } else {
            ++copies;
        }
    }
    std::optional<json> collection;
    if (credit) {
        std::vector<std::string> kept;
        std::vector<std::string> brokenCopies;
        for (const auto& id : drawn)
            (std::find(broken.begin(), broken.end(), id) == broken.end() ? kept : brokenCopies)
                .push_back(id);
        collection = credit(account, kept, brokenCopies);
    }
    json body{{"inventory", *inventory},
              {"openPackData", {{"cards", cards}, {"cardsAutoBreak", broken}}}};
    if (collection)
        body["collection"] = std::move(*collection);
    json reply = json::parse(TestGameServer::replyTo(request));
    // `content` travels as a string that itself holds JSON, hence the dump().
    reply["content"] = json{{"message", "OpenPackResult"}}.dump();
    return std::vector<std::string>{TestGameServer::statusFrame("status", body, false),
                                    reply.dump()};
}

void PackOpenings::install(TestGameServer& server) {
    // The handler keeps `this` and a reference to the server, so both have to outlive its use.
    server.onRequest("backend/OpenPack", [this, &server](const TestGameServer::Request& request) {
        const auto credit = [&server](std::int64_t account, const std::vector<std::string>& kept,
                                      const std::vector<std::string>& broken) {
            return server.addOpenedPack(account, kept, broken);
        };
        if (auto frames = handle(request, server.lastLoginAccountId(), credit))
            return *frames;
        return server.cannedAnswer(request);
    });
}

}  // namespace qm::testing
