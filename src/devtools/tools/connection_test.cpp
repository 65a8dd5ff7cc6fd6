// The REST probe against a loopback HTTP server standing in for the configured game server.
#include "devtools/tools/connection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "core/services/user_prefs.h"
#include "engine/assets/testing/loopback_http_server.h"
#include "engine/game_object.h"
#include "engine/test_support.h"
#include "net/hm_config.h"
#include "net/login_data.h"
#include "platform/preference_store.h"

namespace qm {
namespace {

// Every test talks to a loopback server of its own, with preferences in memory and the
// configuration pointed at that server.
class ConnectionProbe : public ::testing::Test {
  protected:
    void SetUp() override {
        // The store in use is handed back here and kept, so that TearDown can put it back; tokens
        // written by the tests stay in memory.
        previous = platform::PreferenceStore::setInstance(
            std::make_unique<platform::MemoryPreferenceStore>());
        HMConfig::restoreDefaults();
        UserPrefs::init("");
        const std::string root = server.url("/");
        // PATH begins with a slash, so the root's final one is cut off; otherwise the request
        // would ask for "//velmoria/..." and miss the served path.
        HMConfig::serverUrl = root.substr(0, root.size() - 1);
        server.serve(std::string(connection::PATH), {.body = R"({"id":19})"});
    }
    void TearDown() override {
        HMConfig::restoreDefaults();
        platform::PreferenceStore::setInstance(std::move(previous));
    }

    // Shows a probe and runs frames until its request has ended; the head the server got.
    std::string probe() {
        engine::testing::TestWorld world;
        auto* probe = world.engine.createObject("Connection")->addComponent<connection>();
        // The limit turns a request that never ends into a failed expectation below instead of a
        // hanging test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!probe->isDone() && std::chrono::steady_clock::now() < deadline) {
            world.engine.step(1.0 / 60);
            // A frame advances the world's time by 1/60 s at once; the sleep gives the request
            // real time to proceed.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(probe->isDone());
        const auto heads = server.requestHeads();
        // The server outlives the single probe, so the newest request is the last head; the text
        // is empty when none arrived.
        return heads.empty() ? std::string() : heads.back();
    }

    engine::testing::LoopbackHttpServer server;
    std::unique_ptr<platform::PreferenceStore> previous;
};

TEST_F(ConnectionProbe, AsksForQuest19WithJsonAndTheStoredTokenOnly) {
    // The order matters: a token once set stays in the store for the rest of the test, so the case
    // without one has to run first.
    const struct {
        const char* name;
        std::optional<std::string> token;
        bool sendsToken;
    } cases[] = {
        {"no token stored", std::nullopt, false},
        {"a stored token", "tok-123", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.token)
            LoginData::setToken(*c.token);
        const std::string head = probe();
        EXPECT_TRUE(head.starts_with("GET /velmoria/services/quests/19 HTTP/1.1\r\n")) << head;
        EXPECT_NE(head.find("\r\nAccept: application/json\r\n"), std::string::npos) << head;
        EXPECT_EQ(head.find("\r\ntoken: " + c.token.value_or("") + "\r\n") != std::string::npos,
                  c.sendsToken)
            << head;
        // Wider than the check above: without a stored token, no token header may appear with
        // whatever value.
        EXPECT_EQ(head.find("token:") != std::string::npos, c.sendsToken) << head;
    }
    EXPECT_EQ(server.requestCount(), 2u) << "one request per probe";
}

TEST_F(ConnectionProbe, TheOtherTokenPreferenceIsNotSent) {
    LoginData::setData(LoginData::TOKEN, "other-token");
    // If token() did return this value, the check below would no longer test a separate key.
    ASSERT_FALSE(LoginData::token()) << "the environment's token key is a different key";
    EXPECT_EQ(probe().find("token:"), std::string::npos);
}

}  // namespace
}  // namespace qm
