// The record reader: "ListName\n" then a list's JSON text. A list that reads is written, the
// written form is read again and written once more; both writes must be equal, or the mapping
// loses or invents data on the way. Reading what was just written must never fail.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/content/ally.h"
#include "core/content/app_config.h"
#include "core/content/battle_config.h"
#include "core/content/campaign.h"
#include "core/content/champion.h"
#include "core/content/cosmetic.h"
#include "core/content/equipment.h"
#include "core/content/glory_path.h"
#include "core/content/lore.h"
#include "core/content/mode_records.h"
#include "core/content/monetization_pack.h"
#include "core/content/rarity.h"
#include "core/content/record_json.h"
#include "core/content/record_mapping.h"
#include "core/content/relic.h"
#include "core/content/spell.h"
#include "fuzz/fuzz_support.h"

namespace qm {
namespace {

template <class T>
bool roundTrip(std::string_view name, std::string_view text) {
    if (name != JsonTools::listName<T>())
        return false;
    std::shared_ptr<JsonList<T>> list;
    try {
        list = readRecordList<T>(name, text);
    } catch (const JsonMappingError&) {
        return true;  // refused with a named problem: what outside input may get
    }
    if (!list)
        return true;
    const Json written = toJson(*list);
    JsonList<T> again;
    try {
        readJson(written, again);
    } catch (const JsonMappingError& e) {
        fuzz::fail("a written list does not read back",
                   std::string(e.what()) + "\n" +
                       written.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
    const Json rewritten = toJson(again);
    if (rewritten != written)
        fuzz::fail("a list changed on its second round trip",
                   written.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n" +
                       rewritten.dump(-1, ' ', false, Json::error_handler_t::replace));
    return true;
}

template <class... T>
void roundTripAny(std::string_view name, std::string_view text) {
    (roundTrip<T>(name, text) || ...);
}

}  // namespace
}  // namespace qm

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t eol = input.find('\n');
    if (eol == std::string_view::npos)
        return 0;
    using namespace qm;
    roundTripAny<Ally, Spell, Enhancement, Champion, Equipment, Relic, Lore, BattleConfig,
                 DrawBehaviour, ManaBehaviour, BloodBehaviour, BattleAbility, AppConfig, Rarity,
                 FusionCost, MonetizationPack, Cosmetic, Resource, Campaign, ArenaRank, SoloArena,
                 StarterDeck, GloryPath>(input.substr(0, eol), input.substr(eol + 1));
    return 0;
}
