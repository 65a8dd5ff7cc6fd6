// Rendering of card rules texts: named placeholders, icon words, no-break tags and keyword
// highlighting over a few hundred generated texts in the shapes the content uses.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "core/content/ability.h"
#include "core/content/json_tools.h"
#include "core/services/data_store.h"
#include "core/text/keyword.h"
#include "core/text/text_icons_parser.h"
#include "core/text/text_manager.h"
#include "core/text/text_resources.h"
#include "engine/log_console.h"

namespace qm {
namespace {

// Bounds the loops over the texts and keys in Setup and scales each benchmark's item count, so
// both lists must hold exactly this many.
constexpr int kTexts = 400;
// The cached lookups and the first rendering ask for this same combination, so their times
// describe the same styling work.
constexpr StyleText kLongDescription =
    StyleText::Bold | StyleText::IconsNamesRarity | StyleText::Icons;

// Each word goes into the keyword list and, through Setup, into the translation table. Many of
// them also occur in the phrases below, so detection has something to find.
const std::vector<std::string> kKeywords = {"Shield",  "Vast",    "Flight",  "Stealth",
                                            "Frozen",  "Veiled",  "Trample", "Retaliate",
                                            "Consume", "Rebirth", "Poison",  "Haste"};

// Serves the keyword list under the name "Keyword" and reports no entry for other names. The
// keywords must be filled in before Keyword::initMap() runs; each request gets a copy of the text.
class Entries : public JsonEntrySource {
  public:
    std::string keywords;
    bool isActive() const override { return true; }
    std::optional<std::string> getJsonText(std::string_view name) const override {
        if (name == "Keyword")
            return keywords;
        return std::nullopt;
    }
};

// Rules texts built from the phrases cards use, with a fixed seed.
std::vector<std::string> generateTexts() {
    // The phrases mix three forms: numbered arguments such as {0}, named placeholders such as
    // {Power}, and plain words such as Blood or Shield, which are left to the icon and keyword
    // steps.
    const std::vector<std::string> openings = {"When played,", "At the start of your turn,",
                                               "On death,",    "When this ally attacks,",
                                               "Consume:",     "Once per turn,"};
    const std::vector<std::string> effects = {"deal {0} damage to an enemy ally",
                                              "give a friendly ally +{0}/+{1}",
                                              "gain {Power} equal to its {Health}",
                                              "restore {0} {Health} to your champion",
                                              "your allies get -{0} {Power}",
                                              "draw {0} cards and gain {0} {Mana}",
                                              "summon a {Epic} ally with {0} Power",
                                              "spend {1} Blood to gain {Gold} {0}",
                                              "give adjacent allies Shield and Vast",
                                              "an enemy ally loses Flight. It becomes Frozen",
                                              "if you control an Order ally, gain +2 Health",
                                              "transform a {Rare} ally into a Legendary one",
                                              "reduce the Mana cost of a Chaos card by {0}",
                                              "deal 3 damage. Trample. Retaliate: 1"};
    const std::vector<std::string> endings = {".", " this turn.", " until your next turn.",
                                              ". Then it gains Stealth.",
                                              ". If it has Poison, double it."};
    // A fixed seed, so that repeated runs of one build time the same texts.
    std::mt19937 rng(20261227);
    auto pick = [&rng](const std::vector<std::string>& v) { return v[rng() % v.size()]; };
    std::vector<std::string> texts;
    texts.reserve(kTexts);
    for (int i = 0; i < kTexts; ++i) {
        std::string text = pick(openings) + " " + pick(effects) + pick(endings);
        // About one text in three gets a second sentence, so lengths vary as they do between short
        // and long cards.
        if (rng() % 3 == 0)
            text += " " + pick(openings) + " " + pick(effects) + pick(endings);
        texts.push_back(std::move(text));
    }
    return texts;
}

// Tables in a temporary resource folder and the keyword list, loaded once per process.
struct Setup {
    Setup() {
        // Log lines are dropped, so that writing them doesn't take part in the times.
        engine::setLogSink([](engine::LogSeverity, std::string_view) {});
        // mkdtemp replaces the six X characters in place, so it needs a writable string and not a
        // temporary or a constant.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qm-bench-text-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(folder / "Languages");
        nlohmann::json table = nlohmann::json::array();
        // Rows gather in the table until it is written out below; a text added after that point
        // would not reach the file.
        auto add = [&table](const std::string& key, const std::string& text) {
            table.push_back({{"key", key}, {"text", text}});
        };
        for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
                 {"keyword_power", "Power"},
                 {"keyword_health", "Health"},
                 {"keyword_mana", "Mana"},
                 {"keyword_blood", "Blood"},
                 {"realm_order", "Order"},
                 {"realm_nature", "Nature"},
                 {"realm_myth", "Myth"},
                 {"realm_shadow", "Shadow"},
                 {"realm_chaos", "Chaos"},
                 {"realm_light", "Light"},
                 {"rarity_rare", "Rare"},
                 {"rarity_legendary", "Legendary"},
                 {"rarity_epic", "Epic"},
                 {"rarity_common", "Common"},
                 {"resource_craftingessence", "Essence"},
                 {"resource_shards", "Shards"},
                 {"resource_gold", "Gold"},
                 {"resource_emeralds", "Emeralds"}})
            add(key, text);
        nlohmann::json keywordList = nlohmann::json::array();
        for (const auto& k : kKeywords) {
            // The key uses the lower-case word: "Shield" gives the row "keyword_shield" and a list
            // entry that points to it. The cast to unsigned char is needed because tolower is
            // undefined for negative values.
            std::string lower = k;
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            add("keyword_" + lower, k);
            keywordList.push_back({{"keyword", k}, {"keywordKey", "keyword_" + lower}});
        }
        texts = generateTexts();
        // keys[i] and texts[i] belong together: "card_rules_0" names the first text. The
        // first-render benchmark pairs them by index again, so neither list may be reordered
        // alone.
        for (int i = 0; i < kTexts; ++i) {
            keys.push_back("card_rules_" + std::to_string(i));
            add(keys.back(), texts[i]);
        }
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before loadTranslation() reads it.
        std::ofstream(folder / "Languages" / "English.json") << table.dump();
        TextResources::setFolder(folder);
        auto entries = std::make_shared<Entries>();
        entries->keywords = keywordList.dump();
        JsonTools::setEntrySource(entries);
        // Has to follow the writing of the table and setFolder(), which give it the file to load.
        // The entry source is likewise set before initMap() builds the keywords from it.
        TextManager::loadTranslation(LoadFrom::Local);
        Keyword::initMap();
    }
    // Runs at process exit. The error_code overload keeps a failed removal from throwing out of
    // the destructor; the failure is ignored.
    ~Setup() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    std::vector<std::string> keys;
    std::vector<std::string> texts;
};

// Built on the first call and shared from then on. The benchmarks call it ahead of their loops, so
// the file writing and loading are not timed.
Setup& setup() {
    static Setup s;
    return s;
}

// Fills {0} with 2 and {1} with 3: "give a friendly ally +{0}/+{1}" becomes "give a friendly ally
// +2/+3".
const FormatArgs kArgs = {2, 3};

// First rendering of each text in the long-description style (no cache).
void BM_PlaceholdersFirstRender(benchmark::State& state) {
    auto& s = setup();
    // A local table, filled before timing starts, so this benchmark leaves the one in TextManager
    // alone.
    TextTable table;
    for (int i = 0; i < kTexts; ++i)
        table.insert_or_assign(s.keys[i], TextFieldData(s.texts[i]));
    for (auto _ : state) {
        for (const auto& key : s.keys) {
            // A new record is made from the raw text in each pass. Asking the table's own record
            // again could return the rendering kept from the pass before. The copy and the key
            // lookup are part of the time.
            TextFieldData record(table.at(key).text);
            benchmark::DoNotOptimize(record.getText(table, kLongDescription));
        }
    }
    // One iteration covers all the texts, so the rate reported is texts per second and not passes
    // per second.
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_PlaceholdersFirstRender);

// The common request: cached rendering plus numbered arguments.
void BM_CachedLookupWithArguments(benchmark::State& state) {
    auto& s = setup();
    // Keys and style stay the same in each pass, so once a first pass has rendered the texts, what
    // remains is the lookup and the filling in of arguments.
    for (auto _ : state)
        for (const auto& key : s.keys)
            benchmark::DoNotOptimize(TextManager::getText(key, kLongDescription, kArgs));
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_CachedLookupWithArguments);

// Works on the raw texts, with their placeholders still in, so the icon parser is timed apart from
// lookup and formatting.
void BM_IconWords(benchmark::State& state) {
    auto& s = setup();
    for (auto _ : state)
        for (const auto& text : s.texts)
            benchmark::DoNotOptimize(
                TextIconsParser::parseTextIcons(text, false, TypeString::All, false));
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_IconWords);

void BM_KeywordDetection(benchmark::State& state) {
    auto& s = setup();
    for (auto _ : state)
        for (const auto& text : s.texts) {
            // A fresh list for each text, so words found in one don't carry over to the next. Its
            // allocations are part of the time.
            std::vector<std::string> found;
            Keyword::addKeywords(found, text);
            benchmark::DoNotOptimize(found);
        }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_KeywordDetection);

// A card's rules text end to end: styled lookup with arguments, no-break numbers, icon words,
// keyword detection and highlighting.
void BM_CardRulesText(benchmark::State& state) {
    auto& s = setup();
    for (auto _ : state)
        for (const auto& key : s.keys) {
            // The no-break step comes after the lookup because the arguments must be in place
            // first: "-{0}" holds no negative number until it has become "-2".
            std::string text = TextIconsParser::forceNoBreakNegativeNumber(
                TextManager::getText(key, kLongDescription, kArgs));
            // Works on the finished wording, and its result, icons included, is what the
            // highlighting then receives. The steps feed each other, so their order is part of
            // what is measured.
            text = TextIconsParser::parseTextIcons(text, false, TypeString::All, false);
            benchmark::DoNotOptimize(Ability::getColoredKeysText(text));
        }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_CardRulesText);

}  // namespace
}  // namespace qm
