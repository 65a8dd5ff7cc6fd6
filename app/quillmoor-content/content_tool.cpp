/*
 * Turns a command line into one query over a content source and returns the text and exit code of
 * the run. runContentTool sorts out the words and options, loads the source as a table of JSON
 * texts, makes that table the entry source for the record lists, and hands over to one runner.
 * Runners append to the shared ContentToolResult and touch exitCode just on failure, so its
 * initial 0 means success. The entry source, session, texts, preference store and log sink are
 * process-wide, so they are set before a runner starts and put back before the result is returned.
 */
#include "content_tool.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "collection/model/card_filter_name.h"
#include "collection_queries.h"
#include "market_queries.h"
#include "progress_queries.h"
#include "tutorial_queries.h"
#include "core/content/card_services.h"
#include "core/content/content_list_registry_json.h"
#include "core/content/content_queries.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_table_source.h"
#include "core/content/meta_services.h"
#include "core/content/jsons_server_loader.h"
#include "core/content/record_json.h"
#include "core/services/data_store.h"
#include "core/text/text_environment.h"
#include "core/text/text_manager.h"
#include "core/user/status_replay.h"
#include "core/user/user_services.h"
#include "engine/log_console.h"
#include "platform/command_line.h"
#include "platform/input_file.h"
#include "platform/json_reader.h"
#include "platform/preference_store.h"
#include "tutorial/battles/tutorial_battle_config.h"
#include "tutorial/tutorial_step.h"

namespace qm::tools {
namespace {

namespace fs = std::filesystem;

// 1 means the words were understood but the content or a file did not deliver: no such record, a
// failed status push, a problem found by check. 2 means the words themselves do not read. The
// tests tell the two apart, so a new failure has to pick its side.
constexpr int EXIT_PROBLEM = 1;
constexpr int EXIT_USAGE = 2;

// One text serves as the footer of --help, as the error output when the words fit no command, and
// as the tail added when a runner refuses its words. Nothing derives it from the options, so a
// command added to runContentTool needs its line here by hand.
const char* USAGE =
    "usage: quillmoor-content SOURCE list TYPE\n"
    "       quillmoor-content SOURCE get TYPE ID\n"
    "       quillmoor-content SOURCE check\n"
    "       quillmoor-content SOURCE status FILE...\n"
    "       quillmoor-content SOURCE offers AT\n"
    "       quillmoor-content SOURCE glorypaths AT GLORY\n"
    "       quillmoor-content SOURCE campaign ID DIFFICULTY [PROGRESS]\n"
    "       quillmoor-content SOURCE news FILE AT\n"
    "       quillmoor-content SOURCE rank POINTS\n"
    "       quillmoor-content SOURCE progress STATUS... [--at AT]\n"
    "       quillmoor-content SOURCE questdiff BEFORE NOW\n"
    "       quillmoor-content SOURCE levels T1,T2,... PROGRESS\n"
    "       quillmoor-content SOURCE steps CHECKPOINT SCREEN EVENT TURN [REFERENCE]\n"
    "       quillmoor-content SOURCE hint [HINT]\n"
    "       quillmoor-content SOURCE [--status FILE]... filter [--language LANG] DESC\n"
    "       quillmoor-content SOURCE [--status FILE]... book [--per-page N] [--filter DESC] "
    "[--page P]\n"
    "       quillmoor-content SOURCE [--status FILE]... complete (--deck ID | --champion ID\n"
    "                         [--third-realm NAME]) [--seed S] [--trace]\n"
    "       quillmoor-content SOURCE [--status FILE]... market (champions [Name|Ascension] |\n"
    "                         cosmetics TYPE | pack ID LEVEL | offers SECTION)\n"
    "AT is yyyyMMddHHmmss (UTC) or milliseconds; PROGRESS is the missions map of a campaign\n"
    "progress record as JSON ({\"101\":2}); FILE is a JSON list of news entries\n"
    "SOURCE is a content folder (one JSON list per file) or a content archive (.zip)\n"
    "DESC is a JSON filter description: {\"mana\":[2,8], \"lore\":[\"Order\"], "
    "\"rarity\":[\"COMMON\"], \"type\":[\"SPELL\"], \"owned\":[\"User\"], \"name\":\"guard\"}\n"
    "--status FILE applies a status push (as status does) before filter, book, complete and\n"
    "market\n"
    "progress applies the STATUS pushes and prints the glory path, the season-end and login\n"
    "reward decisions and the quests, at AT when given; BEFORE and NOW are JSON lists of user\n"
    "quests\n"
    "steps prints the tutorial steps an event brings at a checkpoint, hint those of a hint (no\n"
    "HINT: the steps without one), one text form a line, in content order; SCREEN and EVENT are\n"
    "names or numbers\n";

// A failed read arrives as an exception, not as an empty string. loadContentSource catches it as
// std::runtime_error for one file; elsewhere it ends the command in the catch blocks of
// runContentTool with exit code 1.
std::string readFile(const fs::path& path) {
    return platform::readInputFile(path);
}

// A null return means the message and exit code 2 are already in the result, so the caller has
// nothing left to do. The known names are written out because a type name has to match a
// registered list.
const ContentListType* findType(const std::string& name, ContentToolResult& result) {
    if (const auto* type = ContentListRegistry::find(name))
        return type;
    result.err += "unknown list type " + name + "; known:";
    for (const auto* known : ContentListRegistry::all())
        result.err += " " + known->name;
    result.err += "\n";
    result.exitCode = EXIT_USAGE;
    return nullptr;
}

void runList(const ContentListType& type, ContentToolResult& result) {
    // The optional separates a list the source lacks from one that is there but empty: the first
    // is a problem with exit code 1, the second prints just the line "0". The test below asks
    // whether there is a count, not whether it is above zero.
    const auto count = type.count();
    if (!count) {
        result.err += "the source has no " + type.name + " list\n";
        result.exitCode = EXIT_PROBLEM;
        return;
    }
    for (const auto& [id, name] : type.entries())
        result.out += id + "\t" + name + "\n";
    // The count comes last, after one "id, tab, name" line per entry, so a reader can take the
    // last line as the total: a list of two allies ends in "2".
    result.out += std::to_string(*count) + "\n";
}

void runGet(const ContentListType& type, const std::string& id, ContentToolResult& result) {
    // The record is printed from its mapped form and not copied from the source text, so the
    // output shows what the mapping kept of it. The message for a missing id goes to the error
    // text, which leaves the output empty.
    const auto record = type.get(id);
    if (!record) {
        result.err += "no " + type.name + " record with id " + id + "\n";
        result.exitCode = EXIT_PROBLEM;
        return;
    }
    result.out += record->dump(2) + "\n";
}

// Reports the cards of list T whose id an earlier card list already uses; returns how many.
template <class T>
std::size_t reportSharedCardIds(std::map<std::string, std::string>& listOfId,
                                ContentToolResult& result) {
    std::shared_ptr<JsonList<T>> list;
    try {
        // The mapped list is read here, so one record that does not map makes the whole list
        // raise. runCheck has by then run the list's own check, which counted that record;
        // returning 0 keeps it from being counted twice.
        list = JsonTools::getList<T>(false);
    } catch (const JsonMappingError&) {
        return 0;  // reported with its records already
    }
    if (!list)
        return 0;
    const std::string& name = JsonTools::listName<T>();
    std::size_t shared = 0;
    for (const auto& card : *list) {
        // Null records and records without an id are problems of the list's own check. Entering
        // the empty id in the table would make two such records in different lists look like a
        // shared id.
        if (!card || card->idString.empty())
            continue;
        // try_emplace leaves an existing entry alone, so the table keeps the first list seen with
        // an id. With x2 in Ally and again in Champion, the second call finds "Ally" there,
        // differs from "Champion" and reports the pair. A repeat inside one list finds its own
        // name and is passed over, since the list's check reports that one.
        const auto [it, added] = listOfId.try_emplace(card->idString, name);
        if (added || it->second == name)
            continue;
        result.out +=
            "cards: the id " + card->idString + " is used in " + it->second + " and " + name + "\n";
        ++shared;
    }
    return shared;
}

void printLines(const std::vector<std::string>& lines, ContentToolResult& result) {
    for (const auto& line : lines)
        result.out += line + "\n";
}

// An empty return means the usage error is already recorded; callers just stop. The same reading
// serves the AT words of the queries and the --at option of progress.
std::optional<std::int64_t> momentArg(const std::string& text, ContentToolResult& result) {
    const auto moment = ContentQueries::parseMoment(text);
    if (!moment) {
        result.err += "not a moment: " + text + " (yyyyMMddHHmmss or milliseconds)\n";
        result.exitCode = EXIT_USAGE;
    }
    return moment;
}

std::optional<int> intArg(const std::string& text, ContentToolResult& result) {
    int value = 0;
    // from_chars takes no leading blank or plus sign and does not throw. Comparing r.ptr with the
    // end of the text refuses a number with a tail: "12x" stops at the x and fails, while "-1" is
    // read whole. A value outside the range of int comes back in r.ec and is refused by the same
    // test.
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) {
        result.err += "not a number: " + text + "\n";
        result.exitCode = EXIT_USAGE;
        return std::nullopt;
    }
    return value;
}

// The record queries at a moment; false when `args` names none of them.
bool runQuery(const std::vector<std::string>& args, ContentToolResult& result) {
    // args[0] is the source and args[1] the command. The return value tells just whether a query
    // was recognised: a bad moment or number still returns true, with its own message and exit
    // code set, so the caller does not add the usage text to it.
    const std::string& command = args.size() > 1 ? args[1] : std::string();
    // The word count is part of the match. "glorypaths AT" without GLORY has three words instead
    // of four, fits no branch and ends in the false below, which the caller turns into the usage
    // text.
    if (command == "offers" && args.size() == 3) {
        if (const auto at = momentArg(args[2], result))
            printLines(ContentQueries::offersAt(*at), result);
    } else if (command == "glorypaths" && args.size() == 4) {
        const auto at = momentArg(args[2], result);
        // GLORY is read just when AT was good, so two bad words give one message, the one for the
        // moment.
        const auto glory = at ? intArg(args[3], result) : std::nullopt;
        if (glory)
            printLines(ContentQueries::gloryPathsAt(*at, *glory), result);
    } else if (command == "campaign" && (args.size() == 4 || args.size() == 5)) {
        const auto difficulty = intArg(args[3], result);
        if (!difficulty)
            return true;
        // The pointer stays null without a PROGRESS word, which keeps "no progress record" apart
        // from a record with an empty missions map, as "{}" would give.
        std::shared_ptr<UserCampaignProgression> progress;
        if (args.size() == 5) {
            progress = std::make_shared<UserCampaignProgression>();
            readJsonText(args[4], progress->missions);
        }
        const auto lines = ContentQueries::campaignMissions(args[2], progress, *difficulty);
        // An empty answer is taken as an unknown campaign id. Printing the lines afterwards is
        // harmless in that case, as there are none.
        if (lines.empty()) {
            result.err += "no Campaign record with id " + args[2] + "\n";
            result.exitCode = EXIT_PROBLEM;
        }
        printLines(lines, result);
    } else if (command == "news" && args.size() == 4) {
        const auto at = momentArg(args[3], result);
        if (!at)
            return true;
        // The news entries come from the file named in args[2], not from the content source. When
        // the reader gives no list, an empty one takes its place, so the query prints no entries.
        const auto news = readRecordList<PopupDefinition>("news", readFile(args[2]));
        printLines(ContentQueries::newsAt(news ? *news : JsonList<PopupDefinition>{}, *at), result);
    } else if (command == "rank" && args.size() == 3) {
        const auto points = intArg(args[2], result);
        if (!points)
            return true;
        if (const auto rank = ContentQueries::rankFor(*points)) {
            result.out += *rank + "\n";
        } else {
            result.err += "the source has no ArenaRank list\n";
            result.exitCode = EXIT_PROBLEM;
        }
    } else {
        return false;
    }
    return true;
}

// The lists a reference ({"refId": ID}) under a key may name: a realm, a cosmetic, a pack, or a
// card of the catalogue (allies, spells and champions share one id table).
const std::map<std::string, std::vector<std::string>, std::less<>>& referenceTargets() {
    // The card keys share this one vector because a reference under them may name an ally, a spell
    // or a champion. It has to be initialised before the map below, which copies it. A key missing
    // from the map is reported by checkReferences as one that no record reads, so a new reference
    // key in the records needs an entry here.
    static const std::vector<std::string> cards = {"Ally", "Spell", "Champion"};
    static const std::map<std::string, std::vector<std::string>, std::less<>> targets = {
        {"lore", {"Lore"}},
        {"cardBack", {"Cosmetic"}},
        {"cosmetic", {"Cosmetic"}},
        {"cosmetics", {"Cosmetic"}},
        {"heroPack1", {"MonetizationPack"}},
        {"heroPack2", {"MonetizationPack"}},
        {"card", cards},
        {"cards", cards},
        {"champion", cards},
        {"enemy", cards},
        {"enemyCards", cards},
        {"enemyChampion", cards},
        {"heroCard", cards},
        {"userCards", cards},
    };
    return targets;
}

// The ids of a list's records; none when the source has no such list or cannot read it (that
// is reported with the list itself).
const std::set<std::string>& idsOf(const std::string& listName,
                                   std::map<std::string, std::set<std::string>>& cache) {
    // The cache entry is made before the list is read, so a list that is unknown or fails to map
    // is tried once and stays an empty set. A reference to such a list then finds no id and is
    // reported too. The returned reference stays valid while further lists are added, because a
    // std::map does not move its elements.
    const auto [it, added] = cache.try_emplace(listName);
    if (added)
        if (const auto* type = ContentListRegistry::find(listName)) {
            try {
                for (const auto& entry : type->entries())
                    it->second.insert(entry.first);
            } catch (const JsonMappingError&) {
            }
        }
    return it->second;
}

// Walks one record's JSON for references and reports each that names no record of its lists.
void checkReferences(const Json& node, const std::string& key, const std::string& path,
                     const std::string& list, std::size_t index,
                     std::map<std::string, std::set<std::string>>& ids,
                     std::vector<ContentListProblem>& problems) {
    // An array hands its own key down to its elements, so a reference inside "cards": [...] is
    // still looked up under "cards". The path grows by the index: the first element of
    // "loreSpheres" is walked as "loreSpheres[0]".
    if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i)
            checkReferences(node[i], key, path + "[" + std::to_string(i) + "]", list, index, ids,
                            problems);
        return;
    }
    if (!node.is_object())
        return;
    // Under "lore", {"refId": "l9"} yields the path "loreSpheres[0].lore.refId" and the id "l9". A
    // numeric id is compared by its text, so 7 looks for the record "7"; a value of any other kind
    // becomes the empty id.
    if (const auto ref = node.find("refId"); ref != node.end()) {
        const std::string refPath = path.empty() ? "refId" : path + ".refId";
        const std::string id = ref->is_string()   ? ref->get<std::string>()
                               : ref->is_number() ? ref->dump()
                                                  : "";
        const auto& targets = referenceTargets();
        // Two different complaints: the key has no target lists at all, or it has some and none of
        // them holds the id. One matching list is enough, so a "card" reference may be found in
        // Ally, Spell or Champion.
        if (const auto target = targets.find(key); target == targets.end()) {
            problems.push_back(
                {list, index, refPath, "a reference under \"" + key + "\" that no record reads"});
        } else if (!std::any_of(
                       target->second.begin(), target->second.end(),
                       [&](const std::string& name) { return idsOf(name, ids).count(id); })) {
            // Joins the target lists for the message, as in "no Ally or Spell or Champion record
            // with id x9".
            std::string names;
            for (const auto& name : target->second)
                names += (names.empty() ? "" : " or ") + name;
            problems.push_back({list, index, refPath, "no " + names + " record with id " + id});
        }
    }
    // An object that is a reference is still walked on, because its other members may hold
    // references of their own. Each member is visited under its own key, which is what chooses the
    // target lists one level down.
    for (auto it = node.begin(); it != node.end(); ++it)
        if (it.key() != "refId")
            checkReferences(it.value(), it.key(), path.empty() ? it.key() : path + "." + it.key(),
                            list, index, ids, problems);
}

// Walks the raw JSON texts and not the mapped records, so the path in a problem is the one in the
// source text, and a list with one bad record still has its other references checked. The id cache
// lives for this one call.
std::vector<ContentListProblem> referenceProblems(const JsonTableSource& source) {
    std::vector<ContentListProblem> problems;
    std::map<std::string, std::set<std::string>> ids;
    for (const auto* type : ContentListRegistry::all()) {
        const auto it = source.texts.find(type->name);
        if (it == source.texts.end())
            continue;
        // Nesting too deep for the walk below is refused here and reported as a list problem.
        const Json doc = platform::readJsonOrDiscarded(it->second);
        // Text that does not parse ends up here as something other than an array. It is passed
        // over in silence because the list's own check has already named the broken text.
        if (!doc.is_array())
            continue;
        // A record starts with an empty key and path. A "refId" directly in the record is
        // therefore looked up under the empty key, which has no target, and is reported.
        for (std::size_t i = 0; i < doc.size(); ++i)
            checkReferences(doc[i], "", "", type->name, i, ids, problems);
    }
    return problems;
}

void runCheck(const JsonTableSource& source, std::vector<ContentListProblem> unreadable,
              ContentToolResult& result) {
    // The order of the steps shows in the output: unreadable files first, then each list's own
    // problems, then shared card ids, then references. Each step adds to the one total that
    // decides between the two closing lines and the exit code.
    std::size_t lists = 0, records = 0, problems = 0;
    for (const auto& problem : unreadable)
        result.out += problem.toString() + "\n";
    problems += unreadable.size();
    for (const auto* type : ContentListRegistry::all()) {
        const auto it = source.texts.find(type->name);
        if (it == source.texts.end())
            continue;
        // A list counts as soon as its text is in the source, even if that text is broken, while
        // the records are those the list's check says it read. An unreadable file never reached
        // the table, so it adds a problem but no list.
        ++lists;
        std::size_t read = 0;
        const auto found = type->check(it->second, read);
        records += read;
        for (const auto& problem : found)
            result.out += problem.toString() + "\n";
        problems += found.size();
    }
    // The catalogue finds allies, spells and champions through one id table.
    std::map<std::string, std::string> cardIds;
    problems += reportSharedCardIds<Ally>(cardIds, result) +
                reportSharedCardIds<Spell>(cardIds, result) +
                reportSharedCardIds<Champion>(cardIds, result);
    // A source without a single list the client reads is not content at all.
    if (lists == 0 && unreadable.empty()) {
        result.out += "no known record list in the source\n";
        ++problems;
    }
    const auto references = referenceProblems(source);
    for (const auto& problem : references)
        result.out += problem.toString() + "\n";
    problems += references.size();

    const std::string read =
        std::to_string(lists) + " lists, " + std::to_string(records) + " records read\n";
    if (problems == 0) {
        result.out += "no problems; " + read;
    } else {
        result.out += std::to_string(problems) + " problems; " + read;
        result.exitCode = EXIT_PROBLEM;
    }
}

// Applies the status pushes of the files in order and prints what they did.
void runStatus(const std::vector<std::string>& files, ContentToolResult& result) {
    // The files are read before the first push is applied, so a missing file raises while the
    // session is still as it was. The name travels with each text as the first half of the pair.
    std::vector<std::pair<std::string, std::string>> pushes;
    for (const auto& file : files)
        pushes.emplace_back(file, readFile(file));
    const auto replay = replayStatusPushes(pushes);
    // The report is printed whether or not the replay succeeded; a push that was not applied
    // changes the exit code, not where the text goes.
    result.out += replay.report;
    if (!replay.allApplied)
        result.exitCode = EXIT_PROBLEM;
}

}  // namespace

ContentToolResult runContentTool(const std::vector<std::string>& commandLine) {
    ContentToolResult result;
    CLI::App app("Lists, prints and checks the record lists of a content folder or archive.",
                 "quillmoor-content");
    app.footer(USAGE);
    std::string sourceArg;
    std::vector<std::string> words;
    app.add_option("SOURCE", sourceArg, "a content folder or archive (.zip)")->required();
    app.add_option("COMMAND", words, "the command and its arguments")->required();
    CollectionQuery collection;
    std::vector<std::string> statusFiles;
    // These options land in plain locals and are copied into the query's optional fields further
    // down, just when they were given. The seed and the trace flag are bound directly because
    // their defaults in CollectionQuery already are the right values when absent.
    std::string language, bookFilter, deckId, championId, thirdRealm, atText;
    int perPage = 0, page = 0;
    // The position in this vector is the option's number in the given(...) calls below: 0 is
    // --status, 5 --deck, 6 --champion, 10 --at. An option put in the middle shifts the later
    // numbers and silently changes the checks, so a new one belongs at the end.
    std::vector<const CLI::Option*> collectionOptions = {
        app.add_option("--status", statusFiles, "a status push applied first (repeatable)")
            ->expected(1)
            ->allow_extra_args(false)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll),
        app.add_option("--language", language, "filter: the language of the search"),
        app.add_option("--per-page", perPage, "book: cards on a page"),
        app.add_option("--filter", bookFilter, "book: a filter description"),
        app.add_option("--page", page, "book: the one page to print"),
        app.add_option("--deck", deckId, "complete: a deck of the status"),
        app.add_option("--champion", championId, "complete: a new deck of that champion"),
        app.add_option("--third-realm", thirdRealm, "complete: the new deck's third realm"),
        app.add_option("--seed", collection.seed, "complete: the random source's seed"),
        app.add_flag("--trace", collection.trace, "complete: every pick's figures"),
        app.add_option("--at", atText, "progress: the moment (yyyyMMddHHmmss UTC or milliseconds)"),
    };
    // A value here means the run is over before any command is chosen, either through --help with
    // its text on the output and exit code 0, or through a parse error with exit code 2.
    if (const auto done = platform::parseCommandLine(app, commandLine)) {
        result.out = done->out;
        result.err = done->err;
        result.exitCode = done->code;
        return result;
    }
    // Counts appearances instead of looking at the value, so "--per-page 0" is told apart from no
    // --per-page at all.
    const auto given = [&](std::size_t i) { return collectionOptions[i]->count() > 0; };
    // Puts the source in front of the words, so the indexes match the usage lines: args[1] is the
    // command and args[2] its first argument. COMMAND is required, so there are at least two
    // elements here.
    std::vector<std::string> args{sourceArg};
    args.insert(args.end(), words.begin(), words.end());
    const bool list = args.size() == 3 && args[1] == "list";
    const bool get = args.size() == 4 && args[1] == "get";
    const bool check = args.size() == 2 && args[1] == "check";
    static const std::set<std::string> queries = {"offers", "glorypaths", "campaign", "news",
                                                  "rank"};
    const bool query = args.size() >= 3 && queries.count(args[1]) != 0;
    const bool status = args.size() >= 3 && args[1] == "status";
    collection.command = args.size() > 1 ? args[1] : std::string();
    const bool filter = args.size() == 3 && collection.command == "filter";
    const bool market = args.size() >= 3 && collection.command == "market";
    const bool book = args.size() == 2 && collection.command == "book";
    // complete needs exactly one of --deck and --champion, and --third-realm goes with --champion
    // alone. With both or neither the flag stays false, no other command matches, and the usage
    // text is the answer.
    const bool complete = args.size() == 2 && collection.command == "complete" &&
                          given(5) != given(6) && (!given(7) || given(6));
    const bool progress = args.size() >= 3 && args[1] == "progress";
    const bool questdiff = args.size() == 4 && args[1] == "questdiff";
    const bool levels = args.size() == 4 && args[1] == "levels";
    const bool steps = (args.size() == 6 || args.size() == 7) && args[1] == "steps";
    const bool hint = (args.size() == 2 || args.size() == 3) && args[1] == "hint";
    // Each option belongs to the commands it names.
    const bool optionsFit = (filter || book || complete || market || !given(0)) &&
                            (filter || !given(1)) &&
                            (book || (!given(2) && !given(3) && !given(4))) &&
                            (complete || (!given(5) && !given(6) && !given(7) && !given(8) &&
                                          !given(9))) &&
                            (progress || !given(10));
    if ((!list && !get && !check && !query && !status && !filter && !book && !complete &&
         !market && !progress && !questdiff && !levels && !steps && !hint) ||
        !optionsFit) {
        result.err = USAGE;
        result.exitCode = EXIT_USAGE;
        return result;
    }
    std::optional<Languages> searchLanguage;
    if (given(1)) {
        searchLanguage = languageFromName(language);
        if (!searchLanguage) {
            result.err = "unknown language " + language + "\n" + USAGE;
            result.exitCode = EXIT_USAGE;
            return result;
        }
    }
    if (filter)
        collection.description = args[2];
    if (given(2))
        collection.perPage = perPage;
    if (given(3))
        collection.bookFilter = bookFilter;
    if (given(4))
        collection.page = page;
    if (given(5))
        collection.deckId = deckId;
    if (given(6))
        collection.championId = championId;
    if (given(7))
        collection.thirdRealm = thirdRealm;
    // The language is a preference: kept in memory for this run, never in the user's store.
    auto previousStore =
        platform::PreferenceStore::setInstance(std::make_unique<platform::MemoryPreferenceStore>());

    // Log lines (lookup warnings, unreadable lists) go to standard error, never into the output.
    auto previousSink = engine::setLogSink([&result](engine::LogSeverity, std::string_view line) {
        result.err += std::string(line) + "\n";
    });
    // The process-wide state is changed from here on. No return stands between this point and the
    // restoring block, and exceptions end in the catch blocks, so a failed command passes through
    // the restoring as well.
    try {
        registerContentLists();
        // The two tutorial record types join the registry here, next to the lists registered
        // above, which makes them known to list, get and check by name.
        ContentListRegistry::add<TutorialStep>();
        ContentListRegistry::add<TutorialBattleConfig>();
        // What an earlier run in this process left in the session or in the cached lists has to go
        // before the new source is set; otherwise a query could answer from the previous content.
        DataStore::session().clear();
        JsonCardsManager::clearCachedJsons();
        std::vector<ContentListProblem> unreadable;
        // Only check collects unreadable files and goes on. The other commands pass null, so the
        // first .json file that cannot be read ends them with exit code 1, even if the query would
        // not have used it.
        auto source = std::make_shared<JsonTableSource>(
            loadContentSource(args[0], check ? &unreadable : nullptr));
        JsonTools::setEntrySource(source);
        if (check) {
            runCheck(*source, std::move(unreadable), result);
        } else if (query) {
            if (!runQuery(args, result)) {
                result.err += USAGE;
                result.exitCode = EXIT_USAGE;
            }
        } else if (status) {
            runStatus({args.begin() + 2, args.end()}, result);
        } else if (progress) {
            std::optional<std::int64_t> at;
            if (given(10))
                at = momentArg(atText, result);
            // Without --at the query still runs and gets an empty moment. With an --at that does
            // not read, momentArg has set exit code 2 and the query is skipped.
            if (!given(10) || at)
                runProgressQuery({args.begin() + 2, args.end()}, at, result);
        } else if (questdiff) {
            runQuestDiff(args[2], args[3], result);
        } else if (levels) {
            runLevels(args[2], args[3], result);
        } else if (steps) {
            if (!runTutorialSteps({args.begin() + 2, args.end()}, result)) {
                result.err += USAGE;
                result.exitCode = EXIT_USAGE;
            }
        } else if (hint) {
            runTutorialHint({args.begin() + 2, args.end()}, result);
        } else if (filter || book || complete || market) {
            std::vector<std::pair<std::string, std::string>> pushes;
            for (const auto& file : statusFiles)
                pushes.emplace_back(file, readFile(file));
            // A query would answer from a half-applied session if one push failed, so the replay
            // report goes to the error text and the query is not run.
            const auto replay = replayStatusPushes(pushes);
            if (!replay.allApplied) {
                result.err += replay.report;
                result.exitCode = EXIT_PROBLEM;
            } else {
                // Card names and texts in the language asked, from the source's tables.
                TextEnvironment::archiveEntry = [source](const std::string& name) {
                    const auto it = source->texts.find(name);
                    return it == source->texts.end() ? std::nullopt
                                                     : std::optional<std::string>(it->second);
                };
                // The sample content has English tables only: the texts stay English and the
                // language asked decides how the search matches.
                TextManager::setLanguage(Languages::English);
                TextManager::loadTranslation(LoadFrom::Remote);
                TextManager::setLanguage(searchLanguage.value_or(Languages::English));
                // The keyword set has to match the language just set. Without the reset an English
                // search after a French one could reuse words gathered under the other language.
                CardFilterName::resetWordsDictionary();
                if (!market) {
                    runCollectionQuery(collection, result);
                } else if (!runMarketQuery({args.begin() + 2, args.end()}, result)) {
                    result.err += USAGE;
                    result.exitCode = EXIT_USAGE;
                }
            }
        } else if (const auto* type = findType(args[2], result)) {
            if (list)
                runList(*type, result);
            else
                runGet(*type, args[3], result);
        }
    } catch (const JsonMappingError& e) {
        result.err += std::string(e.what()) + "\n";
        result.exitCode = EXIT_PROBLEM;
    } catch (const std::exception& e) {
        result.err += std::string(e.what()) + "\n";
        result.exitCode = EXIT_PROBLEM;
    }
    // These four commands set up texts and the archive hook above. The hook holds a share of the
    // source table, and clearing it lets the table go. The block also runs after an exception,
    // when the setup may have been reached in part or not at all.
    if (filter || book || complete || market) {
        CardFilterName::resetWordsDictionary();
        TextManager::reset();
        TextEnvironment::archiveEntry = nullptr;
        UserServices::restoreDefaults();
        CardServices::restoreDefaults();
        MetaServices::restoreDefaults();
    }
    platform::PreferenceStore::setInstance(std::move(previousStore));
    JsonTools::setEntrySource(nullptr);
    DataStore::session().clear();
    JsonCardsManager::clearCachedJsons();
    // The sink holds a reference to the local result, so it must not stay installed after the
    // return. It goes last, and log lines written while the rest is put back still reach the error
    // text.
    engine::setLogSink(std::move(previousSink));
    return result;
}

JsonTable loadContentSource(const std::filesystem::path& source,
                            std::vector<ContentListProblem>* unreadable) {
    if (fs::is_directory(source)) {
        JsonTable table;
        for (const auto& file : fs::directory_iterator(source)) {
            // A link that leads nowhere, or a folder or FIFO named like a list, is a list the
            // folder cannot give, not one it lacks.
            if (file.path().extension() != ".json")
                continue;
            const std::string key = JsonsServerLoader::entryKey(file.path().filename().string());
            std::string text;
            try {
                text = readFile(file.path());
            } catch (const std::runtime_error& e) {
                if (!unreadable)
                    throw;
                // The problem carries the entry key but no index and no path, which gives a line
                // like "list Lore: cannot read ...". The file is left out of the table, and the
                // loop goes on to the next one.
                unreadable->push_back({key, std::nullopt, {}, e.what()});
                continue;
            }
            // The text is decoded here because a folder's files come as raw bytes; an archive's
            // bytes are handed to unzipJsons instead. One text is kept per key, the last one read.
            table.insert_or_assign(key, JsonsServerLoader::decodeUtf8(std::move(text)));
        }
        return table;
    }
    if (fs::is_regular_file(source))
        return JsonsServerLoader::unzipJsons(readFile(source));
    // Reached for a path that does not exist and also for one that is neither a folder nor a
    // regular file, such as a FIFO.
    throw std::runtime_error("no content folder or archive at " + source.string());
}

}  // namespace qm::tools
