/*
 * Drives the content archive loader frame by frame from the test thread and checks what it serves,
 * reports and logs. The fixture replaces the loader's hooks: the download hook hands out a request
 * that the test steers through a shared control block, and the others record their calls or answer
 * from fixture fields. A loader test registers a loader with awake(), starts the download and
 * repeats update() until the wanted result shows, because unpacking ends on another thread. The
 * loader's state is static, so the fixture resets it before and after its tests. Key and text
 * conversion are checked directly, without a loader.
 */
#include "core/content/jsons_server_loader.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/content/json_tools.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

using state = JsonsServerLoader::state;
using ::testing::ElementsAre;

// A download the test finishes by hand.
class FakeRequest final : public platform::HttpRequest {
  public:
    // Held by both the fixture and the request, so the test can still change the outcome after the
    // loader has taken ownership of the request. The fields are plain, not atomic: set them only
    // on the thread that runs update().
    struct Control {
        bool done = false;
        double progress = 0;
        std::string error;
        std::string bytes;
    };
    explicit FakeRequest(std::shared_ptr<Control> control) : control_(std::move(control)) {}
    bool isDone() const override { return control_->done; }
    double progress() const override { return control_->progress; }
    std::uint64_t bytesReceived() const override { return control_->bytes.size(); }
    std::string error() const override { return control_->error; }
    long status() const override { return 200; }
    // Moves the bytes out, so the control block no longer holds the archive afterwards and cannot
    // serve a second download.
    std::string takeBytes() override { return std::move(control_->bytes); }

  private:
    std::shared_ptr<Control> control_;
};

// One onError call. The calling thread is kept as well, so that a test can prove that the report
// came from the main thread.
struct ReportedError {
    std::uint32_t code;
    std::string message;
    std::string details;
    bool showDialog;
    std::thread::id thread;
};

// Polls about once per millisecond and gives up after 30 seconds with false. The condition is
// tested before eachTurn, so nothing runs when it already holds, and no further turn follows once
// it does.
template <class Done>
bool waitFor(
    Done done, const std::function<void()>& eachTurn = [] {}) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        eachTurn();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class JsonsServerLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override { wireHooks(); }
    // The hooks capture the fixture, so they must be gone before it is destroyed. resetAll() also
    // waits for an unpacking that is still running.
    void TearDown() override {
        JsonsServerLoader::resetAll();
        JsonTools::resetForTests();
    }

    // Also called between the cases of a looped test. resetAll() comes first because it drops the
    // hooks that are set below it, and the new control block keeps an earlier case's finished
    // download from being seen again.
    void wireHooks() {
        JsonsServerLoader::resetAll();
        errors.clear();
        urls.clear();
        finished = translations = 0;
        heavyLoaded = false;
        fake = std::make_shared<FakeRequest::Control>();
        auto& h = JsonsServerLoader::hooks();
        h.jsonUrl = "http://content.test/velmoria/services/gameide/jsons/all.zip";
        h.onError = [this](std::uint32_t code, const std::string& message,
                           const std::string& details, bool show) {
            errors.push_back({code, message, details, show, std::this_thread::get_id()});
        };
        h.finishLoadingJsonsServer = [this] { ++finished; };
        h.loadTranslationRemote = [this] { ++translations; };
        h.heavyJsonsLoaded = [this] { return heavyLoaded; };
        h.httpGet = [this](const std::string& url) {
            urls.push_back(url);
            return std::make_unique<FakeRequest>(fake);
        };
    }

    // Lets the real HTTP client fetch, still counting the downloads started.
    void useRealHttp() {
        JsonsServerLoader::hooks().httpGet = [this](const std::string& url) {
            urls.push_back(url);
            return platform::httpGet(url);
        };
    }

    // Only marks the fake download as complete. The loader notices at the registered object's next
    // update(), so a test can still check the state in between.
    void deliver(std::string zip) {
        fake->bytes = std::move(zip);
        fake->progress = 1;
        fake->done = true;
    }

    bool runFramesUntil(JsonsServerLoader& loader, const std::function<bool()>& done) {
        return waitFor(done, [&] { loader.update(); });
    }

    std::vector<ReportedError> errors;
    std::vector<std::string> urls;
    int finished = 0;
    int translations = 0;
    bool heavyLoaded = false;
    std::shared_ptr<FakeRequest::Control> fake;
};

// Returns the state names in the order they were logged, by cutting each line between the marker
// and the next '<'. For example "Server Jsons:Finished</color>" gives "Finished".
std::vector<std::string> stateLines(const engine::LogCapture& log) {
    std::vector<std::string> out;
    const std::string marker = "Server Jsons:";
    for (const auto& line : log.lines())
        if (auto at = line.find(marker); at != std::string::npos) {
            const auto begin = at + marker.size();
            out.push_back(line.substr(begin, line.find('<', begin) - begin));
        }
    return out;
}

TEST_F(JsonsServerLoaderTest, DownloadsAFileUrlAndServesItsEntriesOnceFinished) {
    // One name has no extension and one text is not valid JSON. Both must come back unchanged,
    // because the loader stores text without parsing it.
    const std::vector<platform::ZipEntry> entries = {
        {"Ally.json", R"([{"name":"Grey Warden","mana":3}])"},
        {"Campaign.json", "[]"},
        {"English", R"([{"key":"button_ok","text":"OK"}])"},
        {"Broken.json", "[{ not json"},
    };
    // The process id keeps test processes that run at the same time from sharing one archive file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("qm_jsons_" + std::to_string(::getpid()) + ".zip");
    platform::writeZipFile(path, entries);
    JsonsServerLoader::hooks().jsonUrl = "file://" + path.string();
    useRealHttp();
    engine::LogCapture log;

    JsonsServerLoader loader;
    ASSERT_TRUE(loader.awake());
    JsonsServerLoader::startDownload();
    EXPECT_EQ(JsonsServerLoader::currentState(), state::Downloading);
    JsonsServerLoader::startDownload();
    EXPECT_EQ(urls.size(), 1u) << "a second start while downloading does nothing";
    EXPECT_FALSE(JsonsServerLoader::getJsonText("Ally"));

    ASSERT_TRUE(runFramesUntil(loader, [] { return JsonsServerLoader::hasfinishedLoading(); }));
    // The archive is deleted before the lookups, so the texts below can only come from the table
    // in memory.
    std::filesystem::remove(path);

    EXPECT_EQ(JsonsServerLoader::getJsonText("Ally"), entries[0].data);
    EXPECT_EQ(JsonsServerLoader::getJsonText("Campaign"), entries[1].data);
    EXPECT_EQ(JsonsServerLoader::getJsonText("English"), entries[2].data);
    EXPECT_EQ(JsonsServerLoader::getJsonText("Broken"), entries[3].data);
    // Keys are stored without ".json", so the full entry name finds nothing.
    EXPECT_FALSE(JsonsServerLoader::getJsonText("Ally.json"));
    EXPECT_FALSE(JsonsServerLoader::getJsonText("Quest"));
    EXPECT_EQ(JsonsServerLoader::getAllJsonsTexts()->size(), entries.size());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(translations, 1);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(JsonsServerLoader::progress(), 1.0);
    EXPECT_EQ(JsonTools::getJsonsText("Campaign"), entries[1].data)
        << "the record lists read the table";
    // Switching the loader off takes the entry source away from JsonTools: the lookup that has
    // just succeeded now finds nothing.
    loader.activate = false;
    EXPECT_FALSE(JsonTools::getJsonsText("Campaign"));
    loader.activate = true;

    // The flag stays set over any number of frames while heavyJsonsLoaded answers false, and falls
    // in the first update() after it answers true.
    EXPECT_TRUE(JsonsServerLoader::isParsingHeavyJsons());
    loader.update();
    EXPECT_TRUE(JsonsServerLoader::isParsingHeavyJsons());
    heavyLoaded = true;
    loader.update();
    EXPECT_FALSE(JsonsServerLoader::isParsingHeavyJsons());
    // Frames after the end must not start the heavy parse again, and a new start on a loader that
    // has finished must not download again.
    loader.update();
    EXPECT_EQ(finished, 1);
    JsonsServerLoader::startDownload();
    EXPECT_EQ(urls.size(), 1u);

    // The capture was opened before awake(), so it holds the whole run from Idle on. The exact
    // match also rules out a state that is logged twice or skipped.
    EXPECT_THAT(stateLines(log),
                ElementsAre("Idle", "Downloading", "Unzipping", "FinishUnzipping", "Finished"));
    for (const std::string& text :
         {"JsonsServerLoader - Starting to download jsons from file://" + path.string(),
          std::string("JsonsServerLoader - Download complete"),
          std::string("JsonsServerLoader - Starting to unzip jsons"),
          std::string("JsonsServerLoader - Done unzipping jsons"),
          std::string(
              "INFO JsonsServerLoader - <color=green> LOADING GAME Server Jsons:Finished</color>")})
        EXPECT_TRUE(log.contains(text)) << text;
}

// A null prefix falls back to "LOADING", and braces in the message come out as they went in, so
// the message must not be treated as a format string.
TEST(InitLoginAndDownloadLog, WrapsTheMessageUnderItsPrefix) {
    engine::LogCapture log;
    const std::string prefix = "InitGame";
    initLoginAndDownloadLog(&prefix, "step one");
    initLoginAndDownloadLog(nullptr, "{0} stays");
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], ::testing::EndsWith(
                              " INFO InitGame - <color=green> LOADING GAME step one</color>"));
    EXPECT_THAT(lines[1], ::testing::EndsWith(
                              " INFO LOADING - <color=green> LOADING GAME {0} stays</color>"));
}

TEST_F(JsonsServerLoaderTest, AFailedDownloadIsReportedOnceAndLeavesTheLoaderDownloading) {
    int port = 0;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Port 0 in the bind lets the system pick a free port, and getsockname() reads back which one.
    // Closing the socket then leaves an address where a connection is refused.
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    port = ntohs(addr.sin_port);
    ::close(fd);  // nothing listens on it
    JsonsServerLoader::hooks().jsonUrl =
        "http://127.0.0.1:" + std::to_string(port) + "/velmoria/services/gameide/jsons/all.zip";
    useRealHttp();

    JsonsServerLoader loader;
    ASSERT_TRUE(loader.awake());
    JsonsServerLoader::startDownload();
    ASSERT_TRUE(runFramesUntil(loader, [&] { return !errors.empty(); }));
    // More frames after the failure must not repeat the report.
    for (int i = 0; i < 5; ++i)
        loader.update();
    // The state is still Downloading after the failure, so this start is ignored and the count of
    // requested addresses stays at one.
    JsonsServerLoader::startDownload();

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, 10006u);
    EXPECT_EQ(errors[0].message, "");
    EXPECT_NE(errors[0].details, "");
    EXPECT_TRUE(errors[0].showDialog);
    EXPECT_EQ(urls.size(), 1u);
    EXPECT_EQ(JsonsServerLoader::currentState(), state::Downloading);
    EXPECT_FALSE(JsonsServerLoader::hasfinishedLoading());
    EXPECT_EQ(finished, 0);
}

TEST_F(JsonsServerLoaderTest, UnpackingErrorsAreShownOnceByTheMainThread) {
    // Two entries, which is one more than the limit of the last case allows. The end record of a
    // zip without a comment takes 22 bytes, so cutting off 30 removes it and the truncated case
    // has no directory to start from.
    const std::string good =
        platform::buildZip({{"Ally.json", std::string(5000, 'a')}, {"Spell.json", "[]"}});
    platform::ZipLimits oneEntry;
    oneEntry.maxEntries = 1;
    // In the repeated name case the archive names differ, but "Campaign.json" and "Campaign" both
    // turn into the key "Campaign".
    const struct {
        const char* name;
        std::string zip;
        platform::ZipLimits limits;
    } cases[] = {
        {"damaged", "PK\x03\x04 certainly not the rest of an archive", {}},
        {"truncated", good.substr(0, good.size() - 30), {}},
        {"repeated name", platform::buildZip({{"Campaign.json", "[1]"}, {"Campaign", "[2]"}}), {}},
        {"over the entry limit", good, oneEntry},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wireHooks();
        // Has to follow wireHooks(), whose reset puts the limits back to their defaults.
        JsonsServerLoader::hooks().zipLimits = c.limits;
        JsonsServerLoader loader;
        ASSERT_TRUE(loader.awake());
        JsonsServerLoader::startDownload();
        deliver(c.zip);
        loader.update();
        // No frame step is passed, so update() does not run during this wait and only the worker
        // can move the state to ErrorUnzipping. The report must wait for the next frame.
        ASSERT_TRUE(
            waitFor([] { return JsonsServerLoader::currentState() == state::ErrorUnzipping; }));
        EXPECT_TRUE(errors.empty()) << "the worker never reports by itself";

        ASSERT_TRUE(runFramesUntil(loader, [&] { return !errors.empty(); }));
        for (int i = 0; i < 5; ++i)
            loader.update();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].code, JsonsServerLoader::ERR_GETTING_JSONS);
        EXPECT_EQ(errors[0].message, "");
        EXPECT_NE(errors[0].details, "");
        EXPECT_TRUE(errors[0].showDialog);
        EXPECT_EQ(errors[0].thread, std::this_thread::get_id());
        EXPECT_EQ(JsonsServerLoader::currentState(), state::ErrorUnzipping);
        EXPECT_FALSE(JsonsServerLoader::getJsonText("Ally"));
        EXPECT_EQ(finished, 0);
    }
}

TEST_F(JsonsServerLoaderTest, OneLiveLoaderIsRegisteredAndHostsTheDownload) {
    JsonsServerLoader::startDownload();
    EXPECT_TRUE(urls.empty()) << "nothing starts without a registered loader";
    EXPECT_FALSE(JsonsServerLoader::isActive());

    // Held by pointer so that the test can destroy the registered loader halfway through.
    auto first = std::make_unique<JsonsServerLoader>();
    JsonsServerLoader second;
    ASSERT_TRUE(first->awake());
    EXPECT_FALSE(second.awake());
    EXPECT_TRUE(JsonsServerLoader::isActive());

    JsonsServerLoader::startDownload();
    fake->progress = 0.25;
    EXPECT_EQ(JsonsServerLoader::progress(), 0.25);
    // While the loader is inactive, progress() answers 1.0 instead of the request's 0.25.
    first->activate = false;
    EXPECT_FALSE(JsonsServerLoader::isActive());
    EXPECT_EQ(JsonsServerLoader::progress(), 1.0);
    first->activate = true;

    deliver(platform::buildZip({{"Ally.json", "[]"}}));
    second.update();
    EXPECT_EQ(JsonsServerLoader::currentState(), state::Downloading)
        << "only the registered loader runs";
    ASSERT_TRUE(runFramesUntil(*first, [] { return JsonsServerLoader::hasfinishedLoading(); }));

    // Destroying the registered loader frees the registration, so the object that was refused
    // above can now take it. Its awake() starts again from Idle.
    first.reset();
    EXPECT_FALSE(JsonsServerLoader::isActive());
    EXPECT_EQ(JsonsServerLoader::getJsonText("Ally"), "[]") << "the table outlives the loader";
    ASSERT_TRUE(second.awake());
    EXPECT_EQ(JsonsServerLoader::currentState(), state::Idle);
    // The old control block still says done and its bytes have been taken, so the second download
    // needs a fresh one.
    fake = std::make_shared<FakeRequest::Control>();
    JsonsServerLoader::startDownload();
    EXPECT_EQ(urls.size(), 2u) << "a new loader may download again";
}

// An exception from one hook is logged and the frame goes on: the translations are still loaded
// once and the loader still reaches Finished.
TEST_F(JsonsServerLoaderTest, AThrowingHookDoesNotStopTheFrame) {
    JsonsServerLoader::hooks().finishLoadingJsonsServer = [] {
        throw std::runtime_error("parse worker");
    };
    engine::LogCapture log;
    JsonsServerLoader loader;
    ASSERT_TRUE(loader.awake());
    JsonsServerLoader::startDownload();
    deliver(platform::buildZip({{"Ally.json", "[]"}}));
    ASSERT_TRUE(runFramesUntil(loader, [] { return JsonsServerLoader::hasfinishedLoading(); }));
    EXPECT_EQ(translations, 1);
    EXPECT_TRUE(log.contains("parse worker"));
}

TEST_F(JsonsServerLoaderTest, ByDefaultTheHeavyListsOfJsonToolsAreParsedOnceUnpacked) {
    auto& h = JsonsServerLoader::hooks();
    // restoreDefaults() puts back the real HTTP client too, so the fake download is saved here and
    // set again afterwards.
    const auto httpGet = h.httpGet;
    h.restoreDefaults();
    h.httpGet = httpGet;
    JsonsServerLoader loader;
    ASSERT_TRUE(loader.awake());
    JsonsServerLoader::startDownload();
    deliver(platform::buildZip({{"Ally.json", "[]"}}));
    ASSERT_FALSE(JsonTools::heavyJsonsLoaded());
    ASSERT_TRUE(runFramesUntil(loader, [] { return JsonsServerLoader::hasfinishedLoading(); }));
    // The heavy lists are parsed in the background. Waiting for them here makes a single update()
    // enough to clear the parsing flag.
    JsonTools::waitForHeavyJsons();
    EXPECT_TRUE(JsonTools::heavyJsonsLoaded());
    loader.update();
    EXPECT_FALSE(JsonsServerLoader::isParsingHeavyJsons());
}

// Removal is one pass from left to right and is case-sensitive. In "x.j.jsonson" the inner ".json"
// goes, and the "x.j" and "son" around it join to "x.json"; that newly formed extension stays.
TEST(JsonsServerLoaderKeys, EveryJsonExtensionIsRemoved) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ally.json", "Ally"},        {"Campaign", "Campaign"},
        {"Quest.json.json", "Quest"}, {"my.jsonlist", "mylist"},
        {"Spell.JSON", "Spell.JSON"}, {"lang/French.json", "lang/French"},
        {"x.j.jsonson", "x.json"},
    };
    for (const auto& [name, key] : cases)
        EXPECT_EQ(JsonsServerLoader::entryKey(name), key) << name;
}

TEST(JsonsServerLoaderText, InvalidUtf8BecomesReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    // A sequence cut short becomes one replacement character for its valid beginning: E1 80 before
    // "A" gives one, and the "A" survives. Bytes that cannot begin or continue a valid sequence
    // are replaced one by one, so ED A0 80 gives three.
    const std::pair<std::string, std::string> cases[] = {
        {"plain [1,2]", "plain [1,2]"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x83\x8F", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x83\x8F"},
        {"a\xFF"
         "b",
         "a" + r + "b"},
        {"\xC0\xAF", r + r},                  // overlong
        {"\xED\xA0\x80", r + r + r},          // surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
        {"\xE1\x80"
         "A",
         r + "A"},  // cut short
        {"end\xF0\x9F\x83", "end" + r},
        {"[\"0123456789abcdef\xFF\"]", "[\"0123456789abcdef" + r + "\"]"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(JsonsServerLoader::decodeUtf8(in), out) << in;

    // The same decoding must happen during unpacking. E9 announces a three-byte sequence, but the
    // "t" and the quote after it are no continuation bytes, so only E9 itself is replaced and the
    // JSON quotes stay intact.
    const JsonTable table =
        JsonsServerLoader::unzipJsons(platform::buildZip({{"Lore.json", "[\"\xE9t\xE9\"]"}}));
    EXPECT_EQ(table.at("Lore"), "[\"" + r + "t" + r + "\"]");
}

}  // namespace
}  // namespace qm
