/*
 * Sends JSON through the record mapping and back, and logs the result for reading by eye. start()
 * handles a small table and needs no rules; the StartBack methods read and write through the
 * shared rules_, where StartBack2() and StartBack3() first register how a concrete type is chosen
 * or a value is written. Those registrations outlast the call, so they also apply to methods run
 * later on the same object. Each method catches standard exceptions from its mapping and logs
 * them.
 */
#include "devtools/tools/apitest.h"

#include <exception>
#include <map>

#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_over_notification.h"
#include "core/content/ability.h"
#include "core/content/battle_config.h"
#include "core/content/card_reference.h"
#include "core/content/lore.h"
#include "core/content/rarity.h"
#include "core/content/target.h"
#include "core/user/user.h"
#include "core/user/user_resources.h"
#include "engine/log_console.h"
#include "engine/type_name.h"

namespace qm {

QM_RECORD_DEFINE(BaseTest)
QM_RECORD_DEFINE(subClass1)
QM_RECORD_DEFINE(subClass2)

namespace {

void log(const std::string& line) {
    engine::writeLog(engine::LogSeverity::Log, line);
}

void logError(const std::string& what) {
    engine::writeLog(engine::LogSeverity::Error, "APITest: " + what);
}

// The member's JSON text; "null" when the tree has no such member.
std::string memberText(const nlohmann::ordered_json& tree, const char* key) {
    if (!tree.is_object())
        return "null";
    const auto it = tree.find(key);
    // A member that is present with the value null also prints "null", so the log does not tell it
    // from a missing one.
    return it == tree.end() ? "null" : it->dump();
}

// The value at a position: an array's element, an object's member in the text's order.
std::string positionText(const nlohmann::ordered_json& tree, std::size_t pos) {
    // The type check is needed beside the size: the library gives a plain number or string the
    // size 1, so position 0 would otherwise pass for a scalar.
    if ((tree.is_array() || tree.is_object()) && pos < tree.size()) {
        auto it = tree.begin();
        // Object iterators of this library throw on offset arithmetic; std::advance moves them one
        // step at a time and so works for arrays and objects alike.
        std::advance(it, static_cast<std::ptrdiff_t>(pos));
        return it->dump();
    }
    return "(none)";
}

// Registers an exporter that writes an enum as its name. A value for which enumName() returns an
// empty text is written as its number, so it still shows up in the output.
template <class E>
void exportByName(walk::MapperRules& rules) {
    rules.registerExporter<E>([](const E& value) {
        const std::string_view name = enumName(value);
        return name.empty() ? Json(static_cast<long long>(value)) : Json(std::string(name));
    });
}

}  // namespace

void APITest::start() {
    // This line and "despues" are logged whether or not the mapping succeeds; "durante" appears
    // only once the text has been read.
    log("antes");
    try {
        const auto table = fromJsonText<std::map<std::string, int>>(R"({"stamina":3})");
        log("durante");
        log("std::map<std::string, int>");
        log(toJsonText(table));
    } catch (const std::exception& e) {
        log(e.what());
    }
    log("despues");
}

void APITest::StartBack() {
    try {
        const Json reply = detail::parseJsonText(json);
        // The text is parsed a second time into an ordered tree, because positionText() counts
        // members in the order of the text. The mapper works on `reply`, the plain lookups on
        // `tree`.
        const auto tree = nlohmann::ordered_json::parse(json);
        const auto notification = walk::read<Notification, Kinds>(rules_, reply);
        log("Notification: " + walk::write<Notification, Kinds>(rules_, notification).dump());
        for (const char* key : {"@class", "status", "errorMessage", "objects"})
            log(std::string(key) + ": " + memberText(tree, key));
        log(std::string("IsObject: ") + (tree.is_object() ? "true" : "false"));
        // The four positions are tried whatever the size of the reply; those past its end print
        // "(none)".
        for (std::size_t pos = 0; pos < 4; ++pos)
            log(std::to_string(pos) + ": " + positionText(tree, pos));

        const Json* objects = jsonMember(reply, "objects");
        // A reply without an "objects" array is not an error: the lines above stay and the method
        // ends without a further message.
        if (!objects || !objects->is_array())
            return;
        if (!objects->empty()) {
            const Json& first = (*objects)[0];
            const std::string* kind = jsonString(first, "@class");
            // A substring match, so a class name with a prefix, such as "x.UserInventory", is
            // accepted as well.
            if (kind && kind->find("UserInventory") != std::string::npos) {
                const auto inventory = walk::read<UserInventory, Kinds>(rules_, first);
                log("UserInventory: " +
                    walk::write<UserInventory, Kinds>(rules_, inventory).dump());
            }
        }
        // Looks for cards in the shape [first, [x, [card, card]]]. Each size and type is tested
        // before the next index is taken, since indexing a const array past its end is undefined
        // in this library.
        if (objects->size() > 1 && (*objects)[1].is_array() && (*objects)[1].size() > 1 &&
            (*objects)[1][1].is_array()) {
            for (const Json& entry : (*objects)[1][1]) {
                // The raw entry is logged before it is mapped, so when a card fails, the last raw
                // line before the error is the one that caused it.
                log(entry.dump());
                const auto card = walk::read<std::shared_ptr<Card>, Kinds>(rules_, entry);
                log("Card: " + walk::write<std::shared_ptr<Card>, Kinds>(rules_, card).dump());
            }
        }
        for (std::size_t i = 0; i < objects->size(); ++i)
            log(std::to_string(i) + "\t" + (*objects)[i].dump());
    } catch (const std::exception& e) {
        logError(e.what());
    }
}

void APITest::StartBack2() {
    // The importer only picks the concrete type by the presence of a key; it copies no values from
    // the JSON itself. The text below has "a" and "c" but no "b", so it selects subClass2.
    rules_.registerImporter<BaseTest>([](const Json& j) -> std::unique_ptr<BaseTest> {
        if (jsonMember(j, "b"))
            return std::make_unique<subClass1>();
        return std::make_unique<subClass2>();
    });
    try {
        const auto value = walk::read<Theclass, Kinds>(
            rules_, detail::parseJsonText(R"({"testRef": {"a": 0, "c": 2}})"));
        log("Theclass: " + walk::write<Theclass, Kinds>(rules_, value).dump());
        // The pointer is dereferenced so that the object is named and not the smart pointer, which
        // is why null is tested first.
        log("testRef: " + (value.testRef ? engine::typeName(typeid(*value.testRef)) : "null"));
    } catch (const std::exception& e) {
        logError(e.what());
    }
}

void APITest::StartBack3() {
    // The keys are tried in order and the first one present decides: an entry with both "blocker"
    // and "championXp" becomes an ally, and one with neither becomes a spell. The Card importer
    // below works the same way.
    rules_.registerImporter<CardInstance>([](const Json& j) -> std::unique_ptr<CardInstance> {
        if (jsonMember(j, "blocker"))
            return std::make_unique<CardInstanceAlly>();
        if (jsonMember(j, "championXp"))
            return std::make_unique<CardInstanceChampion>();
        return std::make_unique<CardInstanceSpell>();
    });
    rules_.registerImporter<Card>([](const Json& j) -> std::unique_ptr<Card> {
        if (jsonMember(j, "hero"))
            return std::make_unique<Ally>();
        if (jsonMember(j, "heroCard"))
            return std::make_unique<Champion>();
        return std::make_unique<Spell>();
    });
    try {
        // An empty text is a battle with nothing set: every field keeps its constructor value.
        const auto game = walk::read<GameInstance, Kinds>(rules_, Json::object());

        // The exporters are registered after the read because they only matter for the write at
        // the end; they have to be in place before that line.
        rules_.registerExporter<LoreReference>(
            [](const LoreReference& ref) { return Json{{"refId", ref.refId}}; });
        rules_.registerExporter<PropertyGraph>([](const PropertyGraph& graph) {
            // Starts as an explicit array, because a default Json is null and a graph without
            // points would then be written as null instead of [].
            Json points = Json::array();
            for (const auto& point : graph.controlPoints)
                points.push_back({{"x", point.x}, {"y", point.y}});
            return Json{{"controlPoints", std::move(points)}};
        });
        rules_.registerExporter<CardReference>([](const CardReference& ref) {
            return Json{{"id", ref.id}, {"refId", ref.id}, {"type", ref.id}, {"className", ref.id}};
        });
        exportByName<ExecutionTime>(rules_);
        exportByName<AffiliationObject>(rules_);
        exportByName<AbilityTemplateName>(rules_);
        exportByName<CardType>(rules_);
        exportByName<ConditionType>(rules_);
        exportByName<AbilityProperty>(rules_);
        exportByName<AbilityCalculation>(rules_);
        exportByName<AttachableSource>(rules_);
        exportByName<SocialNetwork>(rules_);
        exportByName<FormulaOperation>(rules_);
        exportByName<DrawAction>(rules_);

        log(walk::write<GameInstance, Kinds>(rules_, game).dump());
    } catch (const std::exception& e) {
        logError(e.what());
    }
    // Logged after a failure too, since the catch above does not leave the method.
    log("end test");
}

}  // namespace qm
