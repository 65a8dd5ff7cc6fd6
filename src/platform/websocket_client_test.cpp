/*
 * Tests the address parser on a table and the client against local TestGameServer instances over
 * real sockets. The client works on its own thread, so the tests poll through waitUntil() before
 * checking a result. They cover frame order, failed openings, and the three ways a connection
 * ends: closed by the server, dropped, or closed by the client.
 */
#include "platform/websocket_client.h"

#include <gtest/gtest.h>

#include "server/test_game_server.h"

namespace qm {
namespace {

using testing::TestGameServer;

// The client may see its handshake answered before the server counts the connection as open; a
// push in between would reach no one, so wait for both sides.
bool connectAndWait(WebSocketClient& client, const TestGameServer& server) {
    client.connect();
    return TestGameServer::waitUntil([&] { return client.connectFinished(); }) &&
           client.isAlive() &&
           TestGameServer::waitUntil([&] { return server.openConnections() > 0; });
}

// Polls until a frame arrives; the result is empty when the wait gives up, so callers test it
// before reading it.
std::optional<std::string> nextFrame(WebSocketClient& client) {
    std::optional<std::string> frame;
    TestGameServer::waitUntil([&] { return (frame = client.receive()).has_value(); });
    return frame;
}

TEST(WebSocketUrl, ParsesAddresses) {
    struct Case {
        const char* url;
        bool valid, secure;
        const char* host;
        const char* port;
        const char* target;
    } cases[] = {
        {"ws://127.0.0.1:8893/Controller/", true, false, "127.0.0.1", "8893", "/Controller/"},
        {"wss://play.example.org/Controller/", true, true, "play.example.org", "443",
         "/Controller/"},
        {"WS://host", true, false, "host", "80", "/"},
        {"ws://host?x=1", true, false, "host", "80", "/?x=1"},
        {"ws://[::1]:9000/a", true, false, "::1", "9000", "/a"},
        {"http://host/", false, false, "", "", ""},
        {"ws://:80/", false, false, "", "", ""},
        {"ws://host:99999/", false, false, "", "", ""},
        {"ws://host:8a/", false, false, "", "", ""},
        {"ws://user:pw@host/", false, false, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto u = WebSocketUrl::parse(c.url);
        EXPECT_EQ(u.valid, c.valid);
        if (!c.valid)
            continue;
        EXPECT_EQ(u.secure, c.secure);
        EXPECT_EQ(u.host, c.host);
        EXPECT_EQ(u.port, c.port);
        EXPECT_EQ(u.target, c.target);
    }
}

TEST(WebSocketClient, ExchangesFramesInOrderWithTheServer) {
    TestGameServer server;
    ASSERT_TRUE(server.start());
    WebSocketClient client(server.url(), nullptr, "ANDROID");
    ASSERT_TRUE(connectAndWait(client, server));
    EXPECT_EQ(server.lastTarget(), "/Controller/");
    EXPECT_EQ(server.lastUserAgent(), "ANDROID");

    // Sent without waiting in between, so frames can pile up behind the write in flight; the
    // comparison below shows that the queue keeps their order.
    for (int i = 1; i <= 100; ++i)
        client.send(R"({"message":"n", "id":)" + std::to_string(i) + "}");
    ASSERT_TRUE(TestGameServer::waitUntil([&] { return server.receivedCount() == 100; }));
    const auto got = server.received();
    for (int i = 1; i <= 100; ++i)
        ASSERT_EQ(got[i - 1], R"({"message":"n", "id":)" + std::to_string(i) + "}");
    for (int i = 1; i <= 100; ++i) {
        auto reply = nextFrame(client);
        ASSERT_TRUE(reply);
        EXPECT_EQ(nlohmann::json::parse(*reply)["id"], i);
    }

    // Bytes that are no valid text, with a zero first: a conversion that stopped at the zero would
    // give an empty frame. The expected string states its length of 3 for the same reason.
    server.pushBinary({0x00, 0xff, 0x7b});
    auto binary = nextFrame(client);
    ASSERT_TRUE(binary);
    EXPECT_EQ(*binary, std::string("\x00\xff\x7b", 3));
    EXPECT_TRUE(client.getError().empty());
}

TEST(WebSocketClient, FailedOpeningsReportAnError) {
    TestGameServer rejecting;
    ASSERT_TRUE(rejecting.start());
    rejecting.setRejectHandshakes(true);
    TestGameServer plain;
    ASSERT_TRUE(plain.start());
    TestGameServer stopped;
    ASSERT_TRUE(stopped.start());
    // Started and then stopped to get a port number on which this server no longer listens.
    stopped.stop();
    const std::uint16_t deadPort = stopped.port();
    const std::string addresses[] = {
        "ws://127.0.0.1:" + std::to_string(deadPort) + "/Controller/",  // refused
        rejecting.url(),                                                // upgrade answered 403
        "wss://127.0.0.1:" + std::to_string(plain.port()) + "/",        // not a TLS peer
        "not an address",
    };
    for (const auto& address : addresses) {
        SCOPED_TRACE(address);
        WebSocketClient client(address, nullptr, "ANDROID");
        client.connect();
        // The flags are read after the attempt has ended. The invalid address ends inside
        // connect() itself, the others on the I/O thread.
        ASSERT_TRUE(TestGameServer::waitUntil([&] { return client.connectFinished(); }));
        EXPECT_FALSE(client.isConnected());
        EXPECT_FALSE(client.isAlive());
        EXPECT_FALSE(client.getError().empty());
    }
}

TEST(WebSocketClient, FramesBeforeACloseAreDeliveredBeforeTheClose) {
    TestGameServer server;
    ASSERT_TRUE(server.start());
    WebSocketClient client(server.url(), nullptr, "ANDROID");
    ASSERT_TRUE(connectAndWait(client, server));
    server.push("first");
    server.push("second");
    server.closeAll(4001, "bye");
    // Waits on the close code because waiting frames do not hold it back; isConnected() stays true
    // until both frames are taken.
    ASSERT_TRUE(TestGameServer::waitUntil([&] { return client.closeCode() != 0; }));
    EXPECT_TRUE(client.isConnected());
    EXPECT_EQ(client.receive(), "first");
    // The connection has already ended here, but "second" still waits, so the client counts as
    // alive.
    EXPECT_TRUE(client.isAlive());
    EXPECT_EQ(client.receive(), "second");
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(client.closeCode(), 4001);
    EXPECT_EQ(client.closeReason(), "bye");
    // A close with a code from the server, even 4001, is an orderly end and not an error.
    EXPECT_TRUE(client.getError().empty());
}

TEST(WebSocketClient, ADropInTheMiddleOfAFrameIsAnError) {
    TestGameServer server;
    ASSERT_TRUE(server.start());
    std::vector<std::string> logs;
    std::mutex logMutex;
    // The callback runs on the I/O thread, hence the mutex. The log list and its mutex are
    // declared before the client, so they outlive its thread.
    WebSocketClient client(
        server.url(),
        [&](std::string_view text, WebSocketLogLevel) {
            std::lock_guard lock(logMutex);
            logs.emplace_back(text);
        },
        "ANDROID");
    ASSERT_TRUE(connectAndWait(client, server));
    server.dropMidFrame(R"({"message":"loginResult", "id":3, "result":"OK"})");
    // The unfinished message never reaches the inbox, so isConnected() turns false without a
    // receive().
    ASSERT_TRUE(TestGameServer::waitUntil([&] { return !client.isConnected(); }));
    EXPECT_FALSE(client.receive());
    EXPECT_FALSE(client.getError().empty());
    EXPECT_EQ(client.closeCode(), 1006);
    // The client is still alive at this point, so the list is read under the lock.
    std::lock_guard lock(logMutex);
    EXPECT_FALSE(logs.empty());
}

TEST(WebSocketClient, ClientCloseEndsTheConnectionCleanly) {
    TestGameServer server;
    ASSERT_TRUE(server.start());
    WebSocketClient client(server.url(), nullptr, "ANDROID");
    ASSERT_TRUE(connectAndWait(client, server));
    ASSERT_TRUE(TestGameServer::waitUntil([&] { return server.openConnections() == 1; }));
    client.close();
    // No frames are waiting, so isConnected() follows the connection itself and turns false when
    // the closing handshake is over.
    ASSERT_TRUE(TestGameServer::waitUntil([&] { return !client.isConnected(); }));
    EXPECT_EQ(client.closeCode(), 1000);
    EXPECT_TRUE(client.getError().empty());
    // The server may notice the end a little later than the client, so its count is polled too.
    EXPECT_TRUE(TestGameServer::waitUntil([&] { return server.openConnections() == 0; }));
}

}  // namespace
}  // namespace qm
