/*
 * Runs the content tool in process, as a user would by command line, and compares its output,
 * error text and exit code. Most tests hold a table of argument lists with expected lines; the
 * sources are fixture folders, or folders and archives written to the temp directory for one test.
 * Because the calls share one process, a test that runs the tool several times also depends on
 * each run leaving no session, language or cached list to the next. Exit code 1 stands for missing
 * or bad content, 2 for words that do not read.
 */
#include "content_tool.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/json_reader.h"
#include "platform/zip_archive.h"

namespace qm::tools {
namespace {

namespace fs = std::filesystem;

// The macro has to be a string literal supplied by the build. The good folder holds 7 lists with 8
// records and no problem; the bad one holds lists with one kind of fault each. Counts of both are
// written into the tests, so a record added to a fixture changes expected numbers below.
const std::string kGood = std::string(QM_CONTENT_FIXTURES) + "/good";
const std::string kBad = std::string(QM_CONTENT_FIXTURES) + "/bad";

// Strips the closing line breaks first, since the tool ends its lines with one: "a1\tImp\n2\n"
// becomes "a1\tImp\n2" and gives "2". Text without an inner line break is returned whole, and
// empty text gives an empty string.
std::string lastLine(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n')
        trimmed.pop_back();
    const auto at = trimmed.rfind('\n');
    return at == std::string::npos ? trimmed : trimmed.substr(at + 1);
}

TEST(ContentTool, ListsCountTheRecordsOfEachList) {
    struct Case {
        const char* type;
        const char* count;
    };
    // The number is the last line of the output, after the entries, so lastLine reads it without
    // knowing the names of the records.
    for (const Case c : {Case{"Ally", "2"}, Case{"Spell", "1"}, Case{"Champion", "1"},
                         Case{"DrawBehaviour", "1"}}) {
        const auto r = runContentTool({kGood, "list", c.type});
        EXPECT_EQ(r.exitCode, 0) << c.type << r.err;
        EXPECT_EQ(lastLine(r.out), c.count) << c.type;
    }
    const auto allies = runContentTool({kGood, "list", "Ally"});
    EXPECT_NE(allies.out.find("a1\tImp\n"), std::string::npos);

    // Two failures that look alike and differ in exit code: Relic is a type the tool knows and
    // this folder lacks, so it is 1; Dragon is no type at all, so it is 2, and the error text then
    // offers the known names, among them Ally.
    const auto missing = runContentTool({kGood, "list", "Relic"});
    EXPECT_EQ(missing.exitCode, 1);
    const auto unknown = runContentTool({kGood, "list", "Dragon"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("Ally"), std::string::npos);
    // A missing TYPE leaves two words where list needs three, so no command matches. A source path
    // that does not exist passes the word checks and fails on loading instead.
    EXPECT_EQ(runContentTool({kGood, "list"}).exitCode, 2);
    EXPECT_EQ(runContentTool({kGood + "/nowhere", "check"}).exitCode, 1);
}

// The output is parsed again as JSON, so the test depends on the values and not on spacing or the
// order of keys.
TEST(ContentTool, GetWritesTheRecordBackThroughTheMapping) {
    const auto r = runContentTool({kGood, "get", "Champion", "c1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto champion = nlohmann::json::parse(r.out);
    EXPECT_EQ(champion["mana"], 3);
    EXPECT_EQ(champion["cardType"], "CHAMPION");
    EXPECT_EQ(champion["equipments"][0]["reference"]["name"], "Roar");

    const auto ally = nlohmann::json::parse(runContentTool({kGood, "get", "Ally", "a1"}).out);
    EXPECT_EQ(ally["abilities"][0]["executionTime"], "PLAY");
    // The reference is printed as the reference it was, not replaced by the realm record it names;
    // the equipment checked above, by contrast, carries its data inside "reference".
    EXPECT_EQ(ally["loreSpheres"][0]["lore"], (nlohmann::json{{"refId", "l1"}}));
    EXPECT_EQ(ally["_image"], "imp.jpg");

    const auto none = runContentTool({kGood, "get", "Ally", "zz"});
    EXPECT_EQ(none.exitCode, 1);
    // The message of a failed get belongs to the error text. A caller that feeds the output to a
    // JSON parser must not find a sentence there.
    EXPECT_TRUE(none.out.empty());
}

// The sum in the last line matters as much as the five lines: finding each line proves that
// nothing is missed, and "5 problems" proves that nothing is reported twice. The repeated c1, for
// one, is counted by the Champion list's check and not again by the search for ids shared between
// lists.
TEST(ContentTool, CheckReportsEveryBadRecordAndKeepsGoodLists) {
    const auto good = runContentTool({kGood, "check"});
    EXPECT_EQ(good.exitCode, 0) << good.out;
    EXPECT_EQ(lastLine(good.out), "no problems; 7 lists, 8 records read");

    const auto bad = runContentTool({kBad, "check"});
    EXPECT_EQ(bad.exitCode, 1);
    const std::vector<std::string> expected = {
        "list Ally, index 1, key strength: expected an integer",
        "list Ally, index 2, key abilities[0].executionTime: the string \"WHENEVER\" names no "
        "member of ExecutionTime",
        "list DrawBehaviour: expected an array",
        "list Spell: broken JSON text",
        "list Champion, index 1, key idString: the id c1 is already used at index 0",
    };
    for (const auto& line : expected)
        EXPECT_NE(bad.out.find(line), std::string::npos) << line << "\n" << bad.out;
    // The lists with broken text or the wrong shape still count among the 5 lists; they just add
    // nothing to the records read.
    EXPECT_EQ(lastLine(bad.out), "5 problems; 5 lists, 7 records read");

    // A neighbour's broken list does not cost the good ones.
    EXPECT_EQ(lastLine(runContentTool({kBad, "list", "Champion"}).out), "3");
    // The same fault that check reports in its output stops list entirely: the mapping error ends
    // the command, and its text lands in the error stream.
    const auto brokenList = runContentTool({kBad, "list", "Ally"});
    EXPECT_EQ(brokenList.exitCode, 1);
    EXPECT_NE(brokenList.err.find("list Ally, index 1, key strength"), std::string::npos);
}

TEST(ContentTool, CheckFindsCardIdsSharedAcrossCardLists) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
    const auto dir =
        fs::temp_directory_path() / ("quillmoor-content-ids-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The unnamed stream is destroyed at the end of the statement, which closes the file, so the
    // text is on disk before the tool reads it.
    std::ofstream(dir / "Ally.json")
        << R"([{"idString": "x1", "cardType": "ALLY"}, {"idString": "x2"}])";
    std::ofstream(dir / "Spell.json") << R"([{"idString": "x3", "cardType": "SPELL"}])";
    // x2 already stands in Ally, where it is no fault taken alone. Each of the three lists is
    // correct by itself, so the one problem can come just from comparing lists, and the sum is 2 +
    // 1 + 1 = 4 records.
    std::ofstream(dir / "Champion.json") << R"([{"idString": "x2", "cardType": "CHAMPION"}])";
    const auto r = runContentTool({dir.string(), "check"});
    // Removed before the expectations, so that a failed one leaves nothing behind in the temp
    // directory.
    fs::remove_all(dir);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("cards: the id x2 is used in Ally and Champion\n"), std::string::npos)
        << r.out;
    EXPECT_EQ(lastLine(r.out), "1 problems; 3 lists, 4 records read");
}

// A folder of list files written for one test and removed after it.
class ContentFolder {
  public:
    // Clears what a crashed earlier run may have left under the same name before creating the
    // folder; otherwise an old list file would be read along with the new ones.
    explicit ContentFolder(const std::string& name)
        : dir_(fs::temp_directory_path() /
               ("quillmoor-content-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // Runs at the end of the scope, also when an ASSERT leaves the test early, so tests using this
    // class need no cleaning step of their own.
    ~ContentFolder() { fs::remove_all(dir_); }
    // A copy would hold the same path, and the first of the two to be destroyed would delete the
    // folder under the other.
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;
    // Replaces an earlier file of the same name. The stream is a temporary, so the file is closed
    // when the call returns.
    void write(const std::string& file, const std::string& text) {
        std::ofstream(dir_ / file) << text;
    }
    fs::path path() const { return dir_; }

  private:
    fs::path dir_;
};

// Each case puts one broken Lore.json beside a correct Ally.json. The ally keeps the source from
// failing as one without any known list, so the reported problem has to be about Lore itself.
TEST(ContentTool, CheckPassesOnlyWhatTheLoaderLoadsWhole) {
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        const char* problem;
    } cases[] = {
        {.name = "a list file holding null",
         .file = "Lore.json",
         .text = "null",
         .problem = "list Lore: holds null, not a list"},
        {.name = "a list file holding an object",
         .file = "Lore.json",
         .text = R"({"a": 1})",
         .problem = "list Lore: expected an array"},
        {.name = "an empty list file",
         .file = "Lore.json",
         .text = "",
         .problem = "list Lore: broken JSON text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is built anew for each case and removed at the end of the round, so one
        // case's Lore.json is not there for the next.
        ContentFolder folder("loader");
        folder.write("Ally.json", R"([{"idString": "a1", "cardType": "ALLY"}])");
        folder.write(c.file, c.text);
        const auto r = runContentTool({folder.path().string(), "check"});
        EXPECT_EQ(r.exitCode, 1) << r.out;
        EXPECT_NE(r.out.find(c.problem), std::string::npos) << r.out;
        // What check calls a problem must also stop a plain list command. If list printed a count
        // here, check would be stricter than the loading it is meant to predict.
        EXPECT_EQ(runContentTool({folder.path().string(), "list", "Lore"}).exitCode, 1);
    }

    ContentFolder unreadable("unreadable");
    unreadable.write("Ally.json", R"([{"idString": "a1", "cardType": "ALLY"}])");
    // The link points to a file that is never created. The directory still has an entry named
    // Lore.json, so the tool meets the name and fails on reading it, instead of taking the list
    // for absent.
    fs::create_symlink(unreadable.path() / "gone.json", unreadable.path() / "Lore.json");
    const auto r = runContentTool({unreadable.path().string(), "check"});
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("list Lore: cannot read "), std::string::npos) << r.out;
    // Lore never became text in the table, so it counts as a problem but not as a list: one list
    // and one record remain, both from Ally.
    EXPECT_EQ(lastLine(r.out), "1 problems; 1 lists, 1 records read");
}

// Sources the loader would take apart or fail on: each is reported, first line and exit code,
// never passed as "no problems", never a crash or a wait.
TEST(ContentTool, CheckReportsWhatTheLoaderCannotUse) {
    // Kept without brackets, so the cases can place it in a list with other records behind it; the
    // faulty record then sits at index 1.
    const std::string ally = R"({"idString": "a1", "cardType": "ALLY"})";
    // Builds valid JSON whose one fault is its depth: each round opens a record and its
    // "abilities" list, the 1 fills the innermost list, and the second loop closes what the first
    // opened. A reader that recursed without a limit would risk its stack here.
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += R"({"cardType": "ALLY", "abilities": [)";
    deep += "1";
    for (int i = 0; i < 5000; ++i)
        deep += "]}";
    // Levels 1 and 2 are the list and the record (its index and "abilities"); each pair below
    // is a list's element and its "abilities", up to the last level the reader takes.
    std::string deepPath = "abilities";
    // With the limit of 128 named in the expected message, level runs over 3, 5, up to 127. That
    // is 63 rounds, so the expected path is "abilities" followed by 63 times "[0].abilities".
    for (std::size_t level = 3; level < platform::jsonDepthLimit; level += 2)
        deepPath += "[0].abilities";
    enum class Source { Folder, Archive };
    struct Case {
        const char* name;
        Source source;
        // Pairs of file name and text. In a folder case a name ending in "/" asks for a directory
        // and one ending in "|" for a FIFO; the mark is cut off before the entry is made and the
        // text is not used. In an archive case the names are taken as they are.
        std::vector<std::pair<std::string, std::string>> files;
        std::string firstLine;  // with the folder's path for "@"
    };
    // The expected line is the first one of the output. It relies on check printing unreadable
    // files before the problems inside lists, and those before the closing sum.
    const std::vector<Case> cases = {
        {.name = "a folder named like a list",
         .source = Source::Folder,
         .files = {{"Ally.json", "[" + ally + "]"}, {"Lore.json/", ""}},
         .firstLine = "list Lore: cannot read @/Lore.json: a folder, not a file"},
        {.name = "a FIFO named like a list",
         .source = Source::Folder,
         .files = {{"Ally.json", "[" + ally + "]"}, {"Lore.json|", ""}},
         .firstLine = "list Lore: cannot read @/Lore.json: not a regular file"},
        {.name = "an archive without any known list",
         .source = Source::Archive,
         .files = {{"Dragons.json", "[" + ally + "]"}, {"notes.txt", "hello"}},
         .firstLine = "no known record list in the source"},
        {.name = "a folder without any known list",
         .source = Source::Folder,
         .files = {{"Dragons.json", "[]"}},
         .firstLine = "no known record list in the source"},
        {.name = "a null record",
         .source = Source::Folder,
         .files = {{"Ally.json", "[" + ally + ", null]"}},
         .firstLine = "list Ally, index 1: a null record"},
        {.name = "a record without an id",
         .source = Source::Folder,
         .files = {{"Ally.json", "[" + ally + R"(, {"cardType": "ALLY", "name": "Nobody"}])"}},
         .firstLine = "list Ally, index 1, key idString: a record without an id"},
        {.name = "a record with an empty id",
         .source = Source::Archive,
         .files = {{"Ally.json", "[" + ally + R"(, {"idString": "", "cardType": "ALLY"}])"}},
         .firstLine = "list Ally, index 1, key idString: a record without an id"},
        {.name = "5,000 levels in a folder's list",
         .source = Source::Folder,
         .files = {{"Ally.json", "[" + ally + "," + deep + "]"}},
         .firstLine = "list Ally, index 1, key " + deepPath + ": nested too deep (more than 128 levels)"},
        {.name = "5,000 levels in an archive's list",
         .source = Source::Archive,
         .files = {{"Ally.json", "[" + deep + "]"}},
         .firstLine = "list Ally, index 0, key " + deepPath + ": nested too deep (more than 128 levels)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An archive case uses the folder too, as the place where its zip file is written, so both
        // kinds are cleaned up the same way.
        ContentFolder folder("unusable");
        std::vector<platform::ZipEntry> entries;
        for (const auto& [name, text] : c.files) {
            if (c.source == Source::Archive) {
                entries.push_back({name, text});
            } else if (name.back() == '/') {
                fs::create_directory(folder.path() / name.substr(0, name.size() - 1));
            } else if (name.back() == '|') {
                const auto fifo = folder.path() / name.substr(0, name.size() - 1);
                // Opening a FIFO for reading normally waits until something writes to it, and
                // nothing does here. A tool that opened it without looking at its kind would hang
                // the test, not fail it.
                ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
            } else {
                folder.write(name, text);
            }
        }
        fs::path source = folder.path();
        if (c.source == Source::Archive) {
            source = folder.path() / "content.zip";
            platform::writeZipFile(source, entries);
        }
        const auto r = runContentTool({source.string(), "check"});
        EXPECT_EQ(r.exitCode, 1) << r.out;
        std::string expected = c.firstLine;
        // Fills in the folder's real path, which is known just at run time because it contains the
        // process id. Expected lines without the sign are left as they are.
        if (const auto at = expected.find('@'); at != std::string::npos)
            expected.replace(at, 1, folder.path().string());
        // Only the first line is compared, up to the first line break. The failure text is cut at
        // 600 characters because the deep cases can print very long paths.
        EXPECT_EQ(r.out.substr(0, r.out.find('\n')), expected) << r.out.substr(0, 600);
        // Guards the case where the first line is right but the run still closes with the sentence
        // for a source without faults.
        EXPECT_EQ(r.out.find("no problems"), std::string::npos);
    }
}

// The third case is the telling one: a1 does exist in the source, but as an ally. A check that
// looked for ids anywhere would accept it; a reference under "lore" has to name a Lore record.
TEST(ContentTool, CheckResolvesEveryReferenceToARecordOfItsList) {
    struct Case {
        const char* name;
        const char* lore;
        const char* problem;  // empty: none
    } cases[] = {
        {.name = "a realm that exists", .lore = "l1", .problem = ""},
        {.name = "a realm that does not",
         .lore = "l9",
         .problem = "list Ally, index 1, key loreSpheres[0].lore.refId: no Lore record with id l9"},
        {.name = "an id of another list",
         .lore = "a1",
         .problem = "list Ally, index 1, key loreSpheres[0].lore.refId: no Lore record with id a1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContentFolder folder("refs");
        folder.write("Lore.json", R"([{"idString": "l1", "name": "Shadow"}])");
        // The record with the reference is the second in its list, so the expected message says
        // index 1. The realm id of the case is spliced between two raw strings to complete the
        // JSON.
        folder.write("Ally.json", std::string(R"([{"idString": "a1", "cardType": "ALLY"},)") +
                                      R"({"idString": "a2", "cardType": "ALLY", "loreSpheres": )" +
                                      R"([{"lore": {"refId": ")" + c.lore + R"("}}]}])");
        const auto r = runContentTool({folder.path().string(), "check"});
        // An empty problem asks for exit code 0 from the whole check, so a reference that resolves
        // must not cause a complaint of any kind.
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(r.exitCode, 0) << r.out;
        } else {
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_NE(r.out.find(c.problem), std::string::npos) << r.out;
        }
    }
}

TEST(ContentTool, HelpGoesToStandardOutputAndUnknownOptionsFail) {
    // --help works without SOURCE and COMMAND, although both are required otherwise.
    const auto help = runContentTool({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("quillmoor-content SOURCE check"), std::string::npos) << help.out;
    EXPECT_TRUE(help.err.empty());
    // The command in front of the unknown option is complete and would succeed alone, so the exit
    // code 2 and the empty output show that nothing was run. The error text has to name the option
    // and carry the usage.
    const auto unknown = runContentTool({kGood, "check", "--bogus"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("--bogus"), std::string::npos) << unknown.err;
    EXPECT_NE(unknown.err.find("quillmoor-content SOURCE check"), std::string::npos);
    EXPECT_TRUE(unknown.out.empty());
}

TEST(ContentTool, ReadsAContentArchive) {
    std::vector<platform::ZipEntry> entries;
    // Packs the good folder's files under their own names, so the archive and the folder hold the
    // same content and must give the same answers: two allies and a check without problems.
    for (const auto& file : fs::directory_iterator(kGood)) {
        // Binary mode passes the bytes on unchanged, line breaks included, on any platform.
        std::ifstream in(file.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        entries.push_back({file.path().filename().string(), bytes.str()});
    }
    const auto zip =
        fs::temp_directory_path() / ("quillmoor-content-" + std::to_string(::getpid()) + ".zip");
    platform::writeZipFile(zip, entries);
    const auto list = runContentTool({zip.string(), "list", "Ally"});
    const auto check = runContentTool({zip.string(), "check"});
    fs::remove(zip);
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(lastLine(list.out), "2");
    EXPECT_EQ(check.exitCode, 0) << check.out;
}

TEST(ContentTool, StatusAppliesTheFilesInOrder) {
    const auto dir =
        fs::temp_directory_path() / ("quillmoor-content-status-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Writes a file and returns its full path as text, ready to be used as a word on the command
    // line.
    const auto write = [&](const char* name, const char* text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    // The first file is a full status and the second an ordinary push with decks alone. The two
    // leave different traces in the report, so the place of each trace shows which file was
    // applied first.
    const auto full = write("full.json", R"({"fullStatus": {"user": {"id": 4}, "inventory": {}}})");
    const auto partial = write("partial.json", R"({"status": {"decks": []}})");
    const auto r = runContentTool({kGood, "status", full, partial});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_LT(r.out.find("event UPDATE_INVENTORY"),
              r.out.find("call DecksManager.updateDecks(0 decks)"));
    EXPECT_NE(r.out.find("User: {"), std::string::npos);

    // Two ways to fail with the same exit code: a file that opens but holds broken JSON, and a
    // file that is not there at all. Neither is a usage error, since the words are in order.
    const auto broken = write("broken.json", "{");
    EXPECT_EQ(runContentTool({kGood, "status", broken}).exitCode, 1);
    EXPECT_EQ(runContentTool({kGood, "status", (dir / "missing.json").string()}).exitCode, 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qm::tools

namespace qm::tools {
namespace {

const std::string kMeta = std::string(QM_CONTENT_FIXTURES) + "/meta";
const std::string kNews = std::string(QM_CONTENT_FIXTURES) + "/news/news.json";

TEST(ContentToolQueries, RecordsAtAMoment) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // The cases pin the edges of each query. The same offers are asked at two moments, and
    // january_sale turns from not started to started between them. Glory 200 reaches the step at
    // exactly 200, while 300 stays locked. In the campaign, mission 101 with 2 counts as won at
    // difficulty 1 and 102 with 1 does not, so 103 stays locked. Points below zero still give the
    // lowest rank.
    const Case cases[] = {
        {{kMeta, "offers", "20260115000000"},
         "gold_bundle\tMarketCurrency\t1\tstarted\tended\njanuary_"
         "sale\tMarketOffer\t2\tstarted\trunning\n"},
        {{kMeta, "offers", "20251231000000"},
         "gold_bundle\tMarketCurrency\t1\tstarted\tended\njanuary_sale\tMarketOffer\t2\tnot "
         "started\trunning\n"},
        {{kMeta, "glorypaths", "20260202000000", "200"},
         "s1\torder 1\tstarted\tfinished\n\t100\tnormal\ts1-100-f\ts1-100-p\treached\n"
         "\t200\tnormal\ts1-200-f\ts1-200-p\treached\n\t300\tbonus\ts1-300-f\ts1-300-p\tlocked\n"},
        {{kMeta, "campaign", "camp1", "1", R"({"101":2,"102":1})"},
         "101\tchapter 1\twon\tunlocked\n102\tchapter 1\tnot won\tunlocked\n103\tchapter 2\tnot "
         "won\tlocked\n"
         "selectable: Normal\n"},
        {{kMeta, "rank", "150"}, "silver\torder 2\n"},
        {{kMeta, "rank", "-1"}, "bronze\torder 1\n"},
        {{kMeta, "news", kNews, "20260101003000"},
         "season\tpriority 5\tnot started\tends 2026-01-03 00:00:00\nwelcome\tpriority "
         "1\tshown\tends 2026-01-01 01:00:00\n"},
    };
    for (const auto& c : cases) {
        const auto r = runContentTool(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args[1] << " " << r.err;
        // The whole output is compared, tabs and line breaks included, so a change of column or
        // order in these reports fails here.
        EXPECT_EQ(r.out, c.out) << c.args[1];
    }
}

// Two of these fail inside the query, on a word that is no moment or no number. The third has
// every word readable but lacks GLORY, so no query takes it. All three must leave the output
// empty.
TEST(ContentToolQueries, BadArgumentsAreUsageErrors) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{kMeta, "offers", "yesterday"},
          {kMeta, "rank", "many"},
          {kMeta, "glorypaths", "20260101000000"}}) {
        const auto r = runContentTool(args);
        EXPECT_EQ(r.exitCode, 2) << args[1] << " " << args[2];
        EXPECT_TRUE(r.out.empty());
    }
    // A campaign id that is not in the content is a missing record and not a usage error, hence 1.
    // The two lines after it show that the fixture itself is sound.
    EXPECT_EQ(runContentTool({kMeta, "campaign", "nope", "1"}).exitCode, 1);
    EXPECT_EQ(runContentTool({kMeta, "get", "Campaign", "camp1"}).exitCode, 0);
    EXPECT_EQ(runContentTool({kMeta, "check"}).exitCode, 0);
}

}  // namespace
}  // namespace qm::tools

namespace qm::tools {
namespace {

// Shadow, Order and Neutral cards of the sample content, kept as they were, with their English texts.
const std::string kSample = std::string(QM_CONTENT_FIXTURES) + "/collection/content";
// Supplies the owned cards, viewed marks and decks. Cases that leave it out run against a session
// without any, which is itself something the tests rely on.
const std::string kStatus = std::string(QM_CONTENT_FIXTURES) + "/collection/status.json";

// Splits at line breaks without adding an empty last line for the closing one, so the size of the
// result is the number of printed lines.
std::vector<std::string> outLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(ContentToolCollection, FilterPrintsThePassingCardsInCatalogueOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> lines;
    };
    // The expected lines are in the order of the catalogue and end with the count. The
    // out-of-range case asks for -5 and 99999999999: they become buckets 0 and 8, no card of the
    // sample costs 0, and the one card left is that of bucket 8. The second number does not fit in
    // 32 bits, so it also covers the reading of large values.
    const Case cases[] = {
        {.name = "owned cards of buckets 2 and 8",
         .args = {kSample, "--status", kStatus, "filter", R"({"mana":[2,8], "owned":["User"]})"},
         .lines = {"ally_whispering_imp", "spell_meteor_storm", "spell_far_sight", "count 3"}},
        {.name = "costs beyond every bucket clamp to 0 and 8",
         .args = {kSample, "filter", R"({"mana":[-5, 99999999999]})"},
         .lines = {"spell_meteor_storm", "count 1"}},
        {.name = "without a status nothing is owned",
         .args = {kSample, "filter", R"({"owned":["User"]})"},
         .lines = {"count 0"}},
        {.name = "new: owned and not viewed",
         .args = {kSample, "--status", kStatus, "filter", R"({"name":"NEW"})"},
         .lines = {"ally_whispering_imp", "count 1"}},
        {.name = "realm and type", .args = {kSample, "filter", R"({"lore":["Shadow"], "type":["SPELL"], "rarity":["EPIC_RARE"]})"},
         .lines = {"spell_mind_blast", "spell_rise_of_the_undead", "count 2"}},
        {.name = "a keyword matches whole words in English",
         .args = {kSample, "filter", R"({"name":"mage"})"},
         .lines = {"ally_void_mage", "count 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = runContentTool(c.args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(outLines(r.out), c.lines);
    }
    // The same search word in another language finds seven cards instead of one, because "damage"
    // contains "mage". The card texts stay English; just the way of matching changes.
    const auto french = runContentTool({kSample, "filter", "--language", "French", R"({"name":"mage"})"});
    EXPECT_EQ(french.exitCode, 0) << french.err;
    EXPECT_EQ(outLines(french.out),
              (std::vector<std::string>{"ally_void_mage", "ally_screaming_imp", "ally_tartarus",
                                        "ally_archer_adept", "spell_thunderbolt", "spell_mind_blast",
                                        "spell_meteor_storm", "count 7"}))
        << "another language searches inside words (\"damage\")";
    // Asks the English question once more in the same process. If the French run left its language
    // or keyword set behind, this would give 7 again.
    EXPECT_EQ(lastLine(runContentTool({kSample, "filter", R"({"name":"mage"})"}).out), "count 1")
        << "the next run builds the keyword set again";
}

TEST(ContentToolCollection, BadArgumentsAreUsageErrors) {
    // Grouped by what is wrong: filter descriptions with an unknown key, a value of the wrong kind
    // or no JSON; a language that does not exist; options given to a command that does not take
    // them; and complete with no deck or champion, with both, with a third realm beside an
    // existing deck, or with one the champion cannot have.
    const std::vector<std::vector<std::string>> bad = {
        {kSample, "filter", R"({"colour":["red"]})"},
        {kSample, "filter", R"({"mana":"two"})"},
        {kSample, "filter", R"({"lore":[1]})"},
        {kSample, "filter", "not json"},
        {kSample, "filter", "--language", "Klingon", "{}"},
        {kSample, "--status", kStatus, "list", "Ally"},
        {kSample, "book", "--filter", "[]"},
        {kSample, "book", "--seed", "3"},
        {kSample, "complete"},
        {kSample, "complete", "--deck", "d", "--champion", "c"},
        {kSample, "complete", "--deck", "d", "--third-realm", "Order"},
        {kSample, "complete", "--champion", "champion_vessa", "--third-realm", "Void"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[1] + " " + args.back());
        EXPECT_EQ(runContentTool(args).exitCode, 2);
    }
    // The counterpart of the list above: these words read well, but the deck, the champion or the
    // status file does not exist, so the exit code is 1.
    EXPECT_EQ(runContentTool({kSample, "--status", kStatus, "complete", "--deck", "nope"}).exitCode, 1);
    EXPECT_EQ(runContentTool({kSample, "complete", "--champion", "nope"}).exitCode, 1);
    EXPECT_EQ(runContentTool({kSample, "--status", kStatus + ".missing", "filter", "{}"}).exitCode, 1);
}

TEST(ContentToolCollection, BookPrintsPagesFirstPagesAndCards) {
    const auto r = runContentTool({kSample, "book", "--per-page", "6", "--filter",
                                   R"({"lore":["Order","Neutral"]})"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The realms do not share a page. 15 Order cards at 6 a page fill pages 1 to 3 with 6, 6 and
    // 3, and the 2 Neutral cards open page 4, which is why Neutral has first=4. Realms the filter
    // leaves out have no first page and show -1.
    const std::vector<std::string> expected = {
        "pages 4",
        "Order first=1",
        "Chaos first=-1",
        "Nature first=-1",
        "Myth first=-1",
        "Light first=-1",
        "Shadow first=-1",
        "Neutral first=4",
        "page 1 Order: ally_peasant_recruit ally_archer_adept ally_bola_scout ally_hired_steel "
        "ally_molosser spell_charge",
        "page 2 Order: ally_field_sergeant spell_phalanx_formation spell_thunderbolt "
        "spell_cull_the_weak spell_inspire_to_arms ally_nemean_lion",
        "page 3 Order: ally_captain_of_the_guard ally_lionheart_knight ally_commander",
        "page 4 Neutral: spell_far_sight spell_meteor_storm",
    };
    EXPECT_EQ(outLines(r.out), expected);

    const auto one = runContentTool({kSample, "book", "--page", "3", "--per-page", "6", "--filter",
                                     R"({"lore":["Order","Neutral"]})"});
    // Index 10 is page 3: one line for the page count, seven for the realms, then pages 1 and 2
    // come before it. With --page just the asked page follows the realm lines, so it is the last
    // line.
    EXPECT_EQ(lastLine(one.out), expected[10]);
    // 5 pages at 8 a page: page 12 holds none and keeps the realm the book starts with.
    const auto beyond = runContentTool({kSample, "book", "--page", "12"});
    EXPECT_EQ(outLines(beyond.out).front(), "pages 5");
    EXPECT_EQ(lastLine(beyond.out), "page 12 Order: none");
    // An explicit 0 is passed on and not mistaken for a missing option, which would have given the
    // 5 pages of the default size. The 8 lines are the page count and the seven realms, with no
    // page after them.
    const auto empty = runContentTool({kSample, "book", "--per-page", "0"});
    EXPECT_EQ(outLines(empty.out).front(), "pages 0");
    EXPECT_EQ(outLines(empty.out).size(), 8u);
}

TEST(ContentToolCollection, CompleteFillsTheDeckAndTracesEveryPick) {
    const auto r = runContentTool({kSample, "--status", kStatus, "complete", "--deck", "deck_shadow",
                                   "--seed", "7"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = outLines(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "count 24");
    // Completing adds to the deck and does not rearrange it, so the entries it had come out first.
    // The second one is compared by its first 13 characters, the id, because its number of copies
    // may have grown.
    EXPECT_EQ(lines[0], "ally_void_mage 2") << "the deck's own entries stay first";
    EXPECT_EQ(lines[1].substr(0, 13), "spell_torment");
    int total = 0;
    // Lines have the form "id copies". The loop stops before the last line, which is the "count
    // 24" it is compared with, and adds up the numbers after the space, so the printed count must
    // agree with the listed copies.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        total += std::stoi(lines[i].substr(lines[i].find(' ') + 1));
    EXPECT_EQ(total, 24);
    // A second run with the same seed must repeat the output to the letter. This fails if a pick
    // depends on anything a former run left behind.
    EXPECT_EQ(runContentTool({kSample, "--status", kStatus, "complete", "--deck", "deck_shadow",
                              "--seed", "7"})
                  .out,
              r.out)
        << "the seed decides";

    const auto traced = runContentTool({kSample, "--status", kStatus, "complete", "--champion",
                                        "champion_vessa", "--third-realm", "Order", "--seed", "3",
                                        "--trace"});
    ASSERT_EQ(traced.exitCode, 0) << traced.err;
    const auto tlines = outLines(traced.out);
    ASSERT_GE(tlines.size(), 3u);
    // Compares the 39 characters up to "rolls=". At the first pick the deck is empty and the
    // figures are fixed; what follows depends on the random source and is left open.
    EXPECT_EQ(tlines[0].substr(0, 39), "pick n=0 bias=0 ally=0 other=300 rolls=");
    EXPECT_NE(traced.out.find(" drawn="), std::string::npos);
    EXPECT_NE(traced.out.find("ally_field_sergeant"), std::string::npos) << "the third realm's cards";

    // A champion that exists but is not owned is no error: the deck stays empty, the exit code is
    // 0, and the reason appears as a message in the error text. The unknown champion id in the
    // test of bad arguments gives 1 instead.
    const auto unowned = runContentTool({kSample, "--status", kStatus, "complete", "--champion",
                                         "champion_corvin"});
    EXPECT_EQ(unowned.exitCode, 0);
    EXPECT_EQ(unowned.out, "count 0\n");
    EXPECT_NE(unowned.err.find("owns no champion champion_corvin"), std::string::npos);

    // The sample content itself: a deck of the status completed.
    const auto sample = runContentTool({QM_SAMPLE_CONTENT, "--status", kStatus, "complete",
                                        "--deck", "deck_shadow"});
    EXPECT_EQ(sample.exitCode, 0) << sample.err;
    EXPECT_EQ(lastLine(sample.out), "count 24");
}

}  // namespace
}  // namespace qm::tools

namespace qm::tools {
namespace {

const std::string kContent = QM_SAMPLE_CONTENT;
const std::string kMarketStatus = std::string(QM_CONTENT_FIXTURES) + "/market/status.json";

// The first word of every output line.
std::vector<std::string> firstWords(const std::string& out) {
    // A line without a space counts whole as its first word, because the search then returns npos
    // and substr takes everything.
    std::vector<std::string> words;
    for (const auto& line : outLines(out))
        words.push_back(line.substr(0, line.find(' ')));
    return words;
}

// Each case is checked in two ways. The first words of the lines must match exactly, which pins
// the order and shows that hidden or disabled entries are gone; the fragments then pin details of
// single lines without fixing the whole text.
TEST(ContentToolMarket, QueriesListOneLinePerEntry) {
    struct Case {
        const char* name;
        std::vector<std::string> query;
        std::vector<std::string> firstWords;
        std::vector<std::string> fragments;  // each found in the output
    } cases[] = {
        {.name = "champions by name: owned first",
         .query = {"champions"},
         .firstWords = {"champion_corvin", "champion_vessa", "champion_oren", "champion_solenne"},
         .fragments = {"champion_vessa Vessa, Hollow Queen owned level 5 xp 300",
                       "portrait champ_portrait_vessa[main]", "champion_oren Oren of the Thorns unowned"}},
        {.name = "champions by ascension: less experience first within a level",
         .query = {"champions", "Ascension"},
         .firstWords = {"champion_corvin", "champion_vessa", "champion_oren", "champion_solenne"},
         .fragments = {"champion_corvin Marshal Corvin owned level 5 xp 120"}},
        {.name = "card backs: the disabled one is gone, the owned one is not for sale",
         .query = {"cosmetics", "CardBack"},
         .firstWords = {"cardback_default", "cardback_royal", "cardback_founder", "cardback_ember",
                        "cardback_tide", "cardback_moss", "cardback_dusk", "cardback_dawn",
                        "cardback_stone", "cardback_rose", "cardback_storm", "cardback_frost",
                        "cardback_ash", "cardback_amber", "cardback_jade", "cardback_onyx",
                        "cardback_pearl"},
         .fragments = {"cardback_royal owned yes favourite yes market no sprite cardback_royal_icon",
                       "cardback_founder owned yes favourite no market no"}},
        {.name = "badges: an unknown favourite badge gives the default one",
         .query = {"cosmetics", "Badge"},
         .firstWords = {"badge_default", "badge_dragon", "badge_owl", "badge_crown", "badge"},
         .fragments = {"badge_dragon owned no favourite no market yes", "badge badge_default"}},
        {.name = "skins grouped by champion, the default look first",
         .query = {"cosmetics", "Skin"},
         .firstWords = {"skin_corvin_default", "skin_corvin_frost", "skin_oren_default",
                        "skin_oren_frost", "skin_solenne_default", "skin_solenne_frost",
                        "skin_vessa_default", "skin_vessa_frost", "skin_vessa_ember"},
         .fragments = {"skin_vessa_frost champion_vessa owned no favourite yes market yes"}},
        {.name = "the core pack: visible rows by stars, the starred row left out",
         .query = {"pack", "4fe333af17ff31fea7cf6b88", "1"},
         .firstWords = {"available", "cards", "owned", "row", "row", "row", "row", "info",
                        "description", "distribution"},
         .fragments = {"available yes", "cards 5", "owned 2", "row COMMON 3 Common",
                       "row LEGEND_RARE 1 Legendary", "{ord}  Order"}},
        {.name = "a season pack that cannot be bought",
         .query = {"pack", "pack_season_one", "5"},
         .firstWords = {"available", "cards", "owned", "row", "row", "row", "info", "description",
                        "distribution"},
         .fragments = {"available no"}},
        {.name = "pack offers by order, priced in gold and emeralds",
         .query = {"offers", "MarketPack"},
         .firstWords = {"offer_packs_1", "offer_packs_4", "new"},
         .fragments = {"offer_packs_1 100 Gold purchased 2 max 0 viewed yes affordable yes",
                       "offer_packs_4 60 Emeralds purchased 0 max 0 viewed yes affordable no"}},
        {.name = "special offers: bought-up, disabled and unknown records are left out",
         .query = {"offers", "MarketOffer"},
         .firstWords = {"offer_weekend_deal", "new"},
         .fragments = {"purchased 1 max 3 viewed no affordable no expires 1924992000000",
                       "new special offers yes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{kContent, "--status", kMarketStatus, "market"};
        // The query's words follow "market", while the status option stands before the command.
        // Every case runs on the same status, so the expected owned and purchased figures all come
        // from that one file.
        args.insert(args.end(), c.query.begin(), c.query.end());
        const auto r = runContentTool(args);
        // ASSERT ends the test at the first failing exit code, as the comparisons below would just
        // repeat the failure.
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(firstWords(r.out), c.firstWords) << r.out;
        for (const auto& fragment : c.fragments)
            EXPECT_NE(r.out.find(fragment), std::string::npos) << fragment << "\n" << r.out;
    }
}

TEST(ContentToolMarket, UnknownQueriesPrintTheUsageAndUnknownPacksFail) {
    // An unknown sort order, cosmetic type, section or subcommand and a pack without its LEVEL are
    // refused as words that do not read. The pack id in the last check is well formed but names no
    // record, so it gives 1.
    for (const std::vector<std::string>& query :
         {std::vector<std::string>{"market", "champions", "Level"}, {"market", "cosmetics", "Hat"},
          {"market", "pack", "x"}, {"market", "offers", "Nowhere"}, {"market", "stalls"}}) {
        std::vector<std::string> args{kContent};
        args.insert(args.end(), query.begin(), query.end());
        EXPECT_EQ(runContentTool(args).exitCode, 2) << query.back();
    }
    EXPECT_EQ(runContentTool({kContent, "market", "pack", "pack_nowhere", "1"}).exitCode, 1);
}

const std::string kProgress = std::string(QM_CONTENT_FIXTURES) + "/progress";

// Compares whole lines. A plain search for "level: 1" would also be satisfied by "level: 12" or by
// the end of "max level: 10".
bool hasLine(const std::string& out, const std::string& line) {
    std::istringstream in(out);
    for (std::string got; std::getline(in, got);)
        if (got == line)
            return true;
    return false;
}

TEST(ContentToolProgress, ProgressPrintsTheSeasonTheDecisionsAndTheQuests) {
    const auto r = runContentTool({QM_SAMPLE_CONTENT, "progress", kProgress + "/season.json",
                                   "--at", "20261228120000"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The lines are looked up one by one, so their order is not tested here. The glory level, 12,
    // lies above the highest normal level, 10: step 11 is a bonus step that can be claimed, step
    // 13 is still locked, and the claimable list therefore ends at 12.
    for (const char* line : {
             "path: s1",
             "level: 12",
             "max level: 10",
             "max glory: 1000",
             "step 10 1000 normal free ForClaim s1-1000-f premium PremiumLocked s1-1000-p",
             "step 11 1100 bonus free ForClaim s1-1100-f premium PremiumLocked s1-1100-p",
             "step 13 1300 bonus free Locked s1-1300-f premium Locked s1-1300-p",
             "claimable: 10 11 12",
             "active bonus step: 11",
             "bonus reward: Gold 150",
             "season end: no",
             "login reward: yes",
             "  open: REWARD_ITEM",
             "quests: 2",
             "quest uq1 quest_win_arena OBJECTIVE total 3 progress 1=2",
             "quest uq3 quest_weekly_damage WEEKLY total 100 progress 1=100 2=5 flags completed "
             "viewed",
             "next quest time: 2020-03-02 00:03:59 UTC",
             "reroll: not yet",
             "quests unlocked: no",
         }) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(hasLine(r.out, line)) << r.out;
    }
    // Same status file, later moment. The changes from "no" to "yes" for the season end and from
    // "not yet" to "available" for the reroll can come just from the --at value.
    const auto later = runContentTool({QM_SAMPLE_CONTENT, "progress", kProgress + "/season.json",
                                       "--at", "20270302000000"});
    EXPECT_TRUE(hasLine(later.out, "season end: yes")) << later.out;
    EXPECT_TRUE(hasLine(later.out, "  open: FINISH_SEASON")) << later.out;
    EXPECT_TRUE(hasLine(later.out, "reroll: available"));
}

TEST(ContentToolProgress, QuestDiffPrintsTheBattlesProgress) {
    const auto r = runContentTool(
        {QM_SAMPLE_CONTENT, "questdiff", kProgress + "/before.json", kProgress + "/now.json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Parsing both sides leaves spacing and key order out of the comparison. The arena quest had 2
    // of 3 and gains 1, which completes it; the weekly one gains 0 on 40 of 100 and 1 on 1 of 5,
    // so it stays open.
    EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json::parse(R"([
        {"questId":"quest_win_arena","progress":[1],"before":[2],"total":[3],"complete":true},
        {"questId":"quest_weekly_damage","progress":[0,1],"before":[40,1],"total":[100,5],
         "complete":false}])"));
}

TEST(ContentToolProgress, LevelsPrintTheBarsFigures) {
    struct Case {
        std::string name, thresholds, progress;
        std::vector<std::string> lines;
    };
    // With thresholds 0,10,20 a progress of 5 has passed just the first, so the level is 1, the
    // label names the next one, 2, and the bar shows 5/10. At 25 all three are passed: there is no
    // next level, the label stays at 3 and the bar is full. With 10,20 and 5 none is passed, which
    // gives level 0.
    const Case cases[] = {
        {.name = "inside the first level", .thresholds = "0,10,20", .progress = "5",
         .lines = {"level: 1", "label: 2", "bar: 5/10", "fill: 0.50"}},
        {.name = "past the last threshold", .thresholds = "0,10,20", .progress = "25",
         .lines = {"level: 3", "label: 3", "bar: bar_max_level", "fill: 1.00"}},
        {.name = "below the first threshold", .thresholds = "10,20", .progress = "5",
         .lines = {"level: 0", "label: 1", "bar: 5/10", "fill: 0.50"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = runContentTool({QM_SAMPLE_CONTENT, "levels", c.thresholds, c.progress});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::string expected;
        for (const auto& line : c.lines)
            expected += line + "\n";
        EXPECT_EQ(r.out, expected);
    }
    // An empty threshold between commas and a word that is no number are refused by the query;
    // "soon" fails as a moment. The last line has good levels and a good moment, but --at belongs
    // to progress, so the combination is refused before the query starts.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{QM_SAMPLE_CONTENT, "levels", "0,,10", "5"},
          {QM_SAMPLE_CONTENT, "levels", "0,10", "five"},
          {QM_SAMPLE_CONTENT, "progress", kProgress + "/season.json", "--at", "soon"},
          {QM_SAMPLE_CONTENT, "levels", "0,10", "5", "--at", "20261228120000"}}) {
        SCOPED_TRACE(bad[2]);
        EXPECT_EQ(runContentTool(bad).exitCode, 2);
    }
}

}  // namespace
}  // namespace qm::tools

namespace qm::tools {
namespace {

const std::string kTutorial = std::string(QM_CONTENT_FIXTURES) + "/tutorial";

TEST(ContentToolTutorial, StepsListsWhatAnEventBringsInContentOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string out;
    };
    // An empty expected output is a valid answer, not a failure: the exit code stays 0 when no
    // step fits. The cases show that screens and events may be given as names in either case or as
    // numbers, while a card's name must match letter by letter. The "--" in one case ends the
    // options, so that "-1" is taken as a word.
    const Case cases[] = {
        {"turn 0: the any-turn step and the step without turn",
         {"2", "BATTLE", "TURN_STARTED", "0"},
         "[2 TURN_STARTED  - PLAYER_MANA tuto_mana]\n"
         "[2 TURN_STARTED  - PLAYER_CHAMPION tuto_champion]\n"},
        {"turn 3 by numbers", {"2", "0", "2", "3"},
         "[2 TURN_STARTED  - PLAYER_MANA tuto_mana]\n"
         "[2 TURN_STARTED  - ATTACK_BUTTON tuto_attack]\n"},
        {"another checkpoint", {"3", "BATTLE", "TURN_STARTED", "0"}, ""},
        {"any turn takes every turn step", {"--", "2", "BATTLE", "TURN_STARTED", "-1"},
         "[2 TURN_STARTED  - PLAYER_MANA tuto_mana]\n"
         "[2 TURN_STARTED  - ATTACK_BUTTON tuto_attack]\n"
         "[2 TURN_STARTED  - PLAYER_CHAMPION tuto_champion]\n"},
        {"the card's name", {"2", "battle", "card_played", "0", "Hoplite"},
         "[2 CARD_PLAYED Hoplite - FIELD_CARD tuto_hoplite]\n"},
        {"case counts in names", {"2", "BATTLE", "CARD_PLAYED", "0", "hoplite"}, ""},
        {"a card event needs its name", {"2", "BATTLE", "CARD_PLAYED", "0"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> line{kTutorial, "steps"};
        line.insert(line.end(), c.args.begin(), c.args.end());
        const auto r = runContentTool(line);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
}

// Three different requests: a named hint, the hint whose text is empty, and no hint word at all.
// The empty word still counts as an argument, so the tool can tell the last two apart, and neither
// may print the other's steps.
TEST(ContentToolTutorial, HintKeepsNoHintApartFromAnEmptyOne) {
    EXPECT_EQ(runContentTool({kTutorial, "hint", "quest"}).out,
              "[8 LAND_ON_SCREEN  - QUEST_LANDING tuto_quests]\n");
    EXPECT_EQ(runContentTool({kTutorial, "hint", ""}).out,
              "[8 LAND_ON_SCREEN  - QUEST_DAY tuto_quest_day]\n");
    const auto none = runContentTool({kTutorial, "hint"});
    EXPECT_EQ(none.out.find("QUEST"), std::string::npos) << none.out;
    EXPECT_NE(none.out.find("tuto_hoplite"), std::string::npos) << none.out;
}

// Each case spoils one of the four words: the checkpoint, the screen, the event by a number that
// names none, and the turn. The message has to say what the word is not, beside the exit code 2.
TEST(ContentToolTutorial, WordsThatDoNotReadAreUsageErrors) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"x", "BATTLE", "TURN_STARTED", "0"},
          {"2", "NOWHERE", "TURN_STARTED", "0"}, {"2", "BATTLE", "99", "0"},
          {"2", "BATTLE", "TURN_STARTED", "soon"}}) {
        std::vector<std::string> line{kTutorial, "steps"};
        line.insert(line.end(), args.begin(), args.end());
        const auto r = runContentTool(line);
        EXPECT_EQ(r.exitCode, 2) << args[0] << args[1] << args[2] << args[3];
        EXPECT_NE(r.err.find("not a"), std::string::npos) << r.err;
    }
    // Shows that check knows the tutorial lists as well, and that the fixture behind these tests
    // has no problem of its own.
    const auto check = runContentTool({kTutorial, "check"});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    EXPECT_NE(check.out.find("6 records read"), std::string::npos) << check.out;
}

}  // namespace
}  // namespace qm::tools
