/*
 * Runs the local servers inside the test process and talks to them over loopback sockets, so the
 * checks see the frames and responses that really cross the wire. A typical test configures a
 * server, starts it, connects a client to the port it reports and reads back in order what was
 * sent. Connecting and being counted by the server are separate events, so tests that act on open
 * connections first wait for the count. The account tests run several servers in turn on one
 * accounts file, stopping each before the next reads it, which shows what is kept in the file
 * rather than in memory.
 */
#include "server/server_script.h"

#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "server/http_fixture_server.h"
#include "server/loopback_client.h"
#include "server/account_records.h"
#include "server/test_game_server.h"

namespace qm::testing {
namespace {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace asio = boost::asio;
using json = nlohmann::json;
using tcp = asio::ip::tcp;

using Client = LoopbackClient;

// GET over a fresh connection: (status, body); status 0 when the connection is refused.
std::pair<int, std::string> get(std::uint16_t port, const std::string& target) {
    asio::io_context io;
    tcp::socket socket(io);
    beast::error_code ec;
    // A refused connection is reported through ec instead of thrown, and becomes status 0, which
    // no HTTP response carries.
    socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), ec);
    if (ec)
        return {0, ""};
    // Beast writes the HTTP version as major times ten plus minor, so 11 is HTTP/1.1.
    http::request<http::empty_body> request(http::verb::get, target, 11);
    request.set(http::field::host, "127.0.0.1");
    http::write(socket, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(socket, buffer, response, ec);
    return {static_cast<int>(response.result_int()), response.body()};
}

TEST(ServerScript, AnswersMergeIntoTheDefaultReplyInTurnAndTheLastRepeats) {
    TestGameServer server;
    std::string error;
    // The list has three answers for the four version requests sent below: id 1 gets the update,
    // id 2 nothing, id 3 CURRENT and id 4 CURRENT again. The pack request has a single answer
    // under "backend/" plus its inner message name.
    ASSERT_TRUE(applyServerScript(json::parse(R"({
            "checkClientVersion": [{"versionStatus":"UPDATE_AVAILABLE","currentVersion":"1.0.21.0"},
                                   "silent", {"versionStatus":"CURRENT"}],
            "backend/OpenPack": {"result":"FAIL","resultCode":3}
        })"),
                                  server, error))
        << error;
    ASSERT_TRUE(server.start());
    Client client(server.port());
    client.send(R"({"message":"checkClientVersion","id":1})");
    // Compared as parsed JSON, so key order does not matter. The script named only two of these
    // fields; message, id, result and resultCode come from the default reply.
    EXPECT_EQ(json::parse(client.read()),
              json::parse(R"({"message":"checkClientVersionResult","id":1,"result":"OK",
                              "resultCode":0,"versionStatus":"UPDATE_AVAILABLE","currentVersion":"1.0.21.0"})"));
    client.send(R"({"message":"checkClientVersion","id":2})");  // silent
    client.send(R"({"message":"checkClientVersion","id":3})");
    client.send(R"({"message":"checkClientVersion","id":4})");
    // The silence is checked without a timeout: replies on one connection arrive in order, so an
    // answer to id 2 would have been read here in place of id 3.
    EXPECT_EQ(json::parse(client.read()).value("id", 0), 3);
    const json repeated = json::parse(client.read());
    EXPECT_EQ(repeated.value("id", 0), 4);
    EXPECT_EQ(repeated.value("versionStatus", ""), "CURRENT");
    client.send(
        R"({"message":"backendMessage","id":5,"content":{"message":"OpenPack","packId":"p"}})");
    const json pack = json::parse(client.read());
    EXPECT_EQ(pack.value("message", ""), "backendMessageResult");
    EXPECT_EQ(pack.value("result", ""), "FAIL");
    EXPECT_EQ(pack.value("resultCode", 0), 3);
    // The script's fields land in the outer reply and replace its result. The content stays the
    // default, and it is a string that holds JSON, not a nested object.
    EXPECT_EQ(pack.value("content", ""), R"({"message":"OpenPackResult"})");
}

// RerollQuest has extra reply content of its own and RefreshQuest has none, so the second request
// shows that the addition does not leak into other replies on the same connection.
TEST(ServerReplies, TheBackendsFixtureContentIsAddedToItsRequestsReplyOnly) {
    TestGameServer server;
    ASSERT_TRUE(server.start());
    Client client(server.port());
    client.send(
        R"({"message":"backendMessage","id":7,"content":{"message":"RerollQuest","questId":"q"}})");
    const json reroll = json::parse(client.read());
    EXPECT_EQ(reroll.value("id", 0), 7);
    EXPECT_EQ(reroll.value("result", ""), "OK");
    // The content is JSON inside a JSON string and needs a second parse. A failed parse gives a
    // discarded value, which the next check reports along with the whole reply.
    const json content = json::parse(reroll.value("content", ""), nullptr, false);
    ASSERT_TRUE(content.is_object()) << reroll.dump();
    EXPECT_EQ(content.value("message", ""), "RerollQuestResult");
    EXPECT_EQ(content["newQuest"].value("questId", ""), "q_rerolled");
    client.send(R"({"message":"backendMessage","id":8,"content":{"message":"RefreshQuest"}})");
    EXPECT_EQ(json::parse(client.read()).value("content", ""),
              R"({"message":"RefreshQuestResult"})");
}

TEST(ServerScript, MalformedScriptsAreRefusedWhole) {
    struct Case {
        const char* name;
        const char* script;
        // Only a fragment of the message, looked up with find, so the name of the request in it
        // need not be repeated.
        const char* error;
    };
    // The last case matters most: objects are walked in key order, so "ok" has already been
    // accepted when the bad word under "x" refuses the script. It also puts the bad answer inside
    // a list, where each entry is checked by itself.
    const Case cases[] = {
        {.name = "not an object", .script = "[1]", .error = "a script is a JSON object"},
        {.name = "an empty list", .script = R"({"x":[]})", .error = "empty list"},
        {.name = "a number", .script = R"({"x":3})", .error = "neither an object nor"},
        {.name = "another word",
         .script = R"({"ok":{}, "x":["loud"]})",
         .error = "neither an object nor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGameServer server;
        std::string error;
        // This parse throws on bad JSON, so every script in the table must be valid JSON that
        // merely has the wrong form; text that does not parse is handled by loadServerScriptFile.
        EXPECT_FALSE(applyServerScript(json::parse(c.script), server, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(ServerCommands, PingPushDropCloseStopAndStart) {
    TestGameServer server;
    ASSERT_TRUE(server.start());
    std::string error;
    {
        Client client(server.port());
        // The client may be connected before the server counts it. A ping sent in between could
        // miss it, and the read below would then wait for a frame that never comes.
        ASSERT_TRUE(TestGameServer::waitUntil([&] { return server.openConnections() == 1; }));
        ASSERT_TRUE(runServerCommand("ping", server, error));
        EXPECT_EQ(client.read(), R"({"message":"ping"})");
        ASSERT_TRUE(runServerCommand(R"(push {"message":"news","items":[1, 2]})", server, error));
        // Compared as text, not as JSON: the pushed frame must arrive exactly as typed, down to
        // the space after the comma.
        EXPECT_EQ(client.read(), R"({"message":"news","items":[1, 2]})");
        // The code ends at the second space and the rest is the reason, so this closes with 4001
        // and "going away now". The client sees the close as an error from its next read.
        ASSERT_TRUE(runServerCommand("close 4001 going away now", server, error));
        EXPECT_THROW(client.read(), beast::system_error);
    }
    ASSERT_TRUE(runServerCommand("stop", server, error));
    // The constructor connects, so a stopped server makes it throw.
    EXPECT_THROW(Client{server.port()}, beast::system_error);
    ASSERT_TRUE(runServerCommand("start", server, error)) << error;
    Client again(server.port());
    // The count is back to 1 because the earlier client is gone; waiting for it makes sure that
    // the drop has a connection to end.
    ASSERT_TRUE(TestGameServer::waitUntil([&] { return server.openConnections() == 1; }));
    ASSERT_TRUE(runServerCommand("drop", server, error));
    EXPECT_THROW(again.read(), beast::system_error);

    // Each fails on another rule: an unknown word, a push without a frame, a code that is no
    // number, a code below 1000, and a trailing word after a command that takes none.
    for (const char* bad : {"pong", "push", "close soon", "close 12 x", "stop now"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(runServerCommand(bad, server, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(ServerHang, AFrameOfItsNameHangsTheServerBeforeItIsAnswered) {
    struct Case {
        const char* name;
        // Either a message name, looked for in the frame and in its content, or a name and a type
        // joined by a colon, as in "gameMessage:5".
        const char* hangAfter;
        const char* frame;
        bool hangs;
    };
    // The hanging cases cover the three ways to match. The others come close to matching: type 4
    // instead of 5, a different inner message, the name as the value of another field, and a frame
    // that is not JSON even though its text equals the name.
    for (const Case c : {
             Case{.name = "its message", .hangAfter = "getUser",
                  .frame = R"({"message":"getUser","id":1})", .hangs = true},
             Case{.name = "its inner message", .hangAfter = "gameJoined",
                  .frame = R"({"message":"gameServerMessage","id":2,"content":{"message":"gameJoined"}})",
                  .hangs = true},
             Case{.name = "its message and type", .hangAfter = "gameMessage:5",
                  .frame = R"({"message":"gameMessage","type":5})", .hangs = true},
             Case{.name = "another type", .hangAfter = "gameMessage:5",
                  .frame = R"({"message":"gameMessage","type":4})", .hangs = false},
             Case{.name = "another inner message", .hangAfter = "gameJoined",
                  .frame = R"({"message":"gameServerMessage","id":3,"content":{"message":"getBattleState"}})",
                  .hangs = false},
             Case{.name = "a name only as a value", .hangAfter = "gameJoined",
                  .frame = R"({"message":"chat","text":"gameJoined","id":4})", .hangs = false},
             Case{.name = "not JSON", .hangAfter = "x", .frame = "x", .hangs = false},
         }) {
        SCOPED_TRACE(c.name);
        TestGameServer server;
        // Set before the start, so no frame can arrive ahead of it.
        server.hangAfter(c.hangAfter);
        ASSERT_TRUE(server.start());
        Client client(server.port());
        ASSERT_TRUE(TestGameServer::waitUntil([&] { return server.openConnections() == 1; }));
        client.send(c.frame);
        // A frame with an id after it: its answer says the first one was read.
        client.send(R"({"message":"probe","id":9})");
        if (c.hangs) {
            // Waits for the hang first, so the 300 ms of silence below are counted from a moment
            // when the server is known to have read the frame. Neither that frame nor the probe
            // may be answered.
            ASSERT_TRUE(TestGameServer::waitUntil([&] { return server.hung(); }));
            EXPECT_EQ(client.readWithin(std::chrono::milliseconds(300)), std::nullopt);
            continue;
        }
        std::optional<std::string> answer;
        // Other frames can come before the probe's answer, such as the reply to the first frame,
        // and are skipped. Five seconds without a frame give nullopt, which ends the loop and
        // fails the check after it.
        while ((answer = client.readWithin(std::chrono::seconds(5))) &&
               answer->find(R"("probeResult")") == std::string::npos) {
        }
        ASSERT_TRUE(answer.has_value());
        // Checked only after the probe was answered: by then the first frame has been handled, so
        // a wrong match would already have shown.
        EXPECT_FALSE(server.hung());
    }
}

TEST(ServerHang, AHungServerWritesNothingUntilItIsLetGo) {
    TestGameServer server;
    ASSERT_TRUE(server.start());
    Client client(server.port());
    ASSERT_TRUE(TestGameServer::waitUntil([&] { return server.openConnections() == 1; }));
    std::string error;
    ASSERT_TRUE(runServerCommand("hang on", server, error)) << error;
    EXPECT_TRUE(server.hung());
    // Tries the three ways a frame could go out: a ping, a push and the answer to a request. A
    // single silent read then covers them all.
    server.sendPing();
    server.push(R"({"message":"news"})");
    client.send(R"({"message":"getUser","id":1})");
    EXPECT_EQ(client.readWithin(std::chrono::milliseconds(300)), std::nullopt)
        << "no ping, push or answer";
    ASSERT_TRUE(runServerCommand("hang off", server, error)) << error;
    // The first client gave up its read; a new one is welcomed and hears the pings again.
    Client again(server.port());
    // Two, because hanging closes nothing: the first client still counts as connected. The ping
    // has to wait until the new one is counted too.
    ASSERT_TRUE(TestGameServer::waitUntil([&] { return server.openConnections() == 2; }));
    server.sendPing();
    EXPECT_EQ(again.read(), R"({"message":"ping"})");
    // A missing argument and one that is neither "on" nor "off" both fall through to the unknown
    // command error.
    for (const char* bad : {"hang", "hang maybe"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(runServerCommand(bad, server, error));
    }
}

TEST(HttpFixtureServer, ServesTheTableThenTheRootAndRecordsRequests) {
    // The process id keeps test programs running at the same time out of each other's root folder.
    const auto root =
        std::filesystem::temp_directory_path() / ("qm-http-root-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "quillmoor");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the server reads it.
    std::ofstream(root / "quillmoor" / "on.json") << R"({"en":{}})";
    // Placed beside the root, exactly where the ".." targets below lead. Because the file exists,
    // a 404 for them shows that the path was refused and not merely that nothing was found.
    std::ofstream(root.parent_path() / "qm-http-secret.txt") << "secret";
    HttpFixtureServer server;
    server.setRoot(root);
    // A status that no file lookup in this test gives, so a 503 can only come from the table.
    server.setResponse("/table", 503, "busy");
    ASSERT_TRUE(server.start());
    struct Case {
        const char* name;
        const char* target;
        int status;
        const char* body;
    };
    // The query string must not take part in the file lookup: "/quillmoor/on.json?x=1" finds
    // on.json. A folder counts as not found, and the second way out first enters a real folder
    // before climbing two levels.
    const Case cases[] = {
        {.name = "a table entry", .target = "/table", .status = 503, .body = "busy"},
        {.name = "a file below the root",
         .target = "/quillmoor/on.json?x=1",
         .status = 200,
         .body = R"({"en":{}})"},
        {.name = "a missing file",
         .target = "/quillmoor/off.json",
         .status = 404,
         .body = "not found"},
        {.name = "a folder", .target = "/quillmoor", .status = 404, .body = "not found"},
        {.name = "out of the root",
         .target = "/../qm-http-secret.txt",
         .status = 404,
         .body = "not found"},
        {.name = "out of the root, deeper",
         .target = "/quillmoor/../../qm-http-secret.txt",
         .status = 404,
         .body = "not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [status, body] = get(server.port(), c.target);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(body, c.body);
    }
    // Refused and missing targets count as well. The check has to stand before the later requests,
    // which would raise the number.
    EXPECT_EQ(server.requestCount(), std::size(cases));
    // The cases run one after another, so index 1 is the second case; its target is recorded as
    // sent, query included.
    EXPECT_EQ(server.requests()[1], "/quillmoor/on.json?x=1");
    EXPECT_EQ(server.url("/a"), "http://127.0.0.1:" + std::to_string(server.port()) + "/a");
    server.stop();
    // The port can still be asked for after the stop, and nothing answers there any more.
    EXPECT_EQ(get(server.port(), "/table").first, 0);
    ASSERT_TRUE(server.start());
    // The table survives a stop and a start. The port is asked for again instead of being
    // remembered from before the stop.
    EXPECT_EQ(get(server.port(), "/table").first, 503);
    std::filesystem::remove_all(root);
    std::filesystem::remove(root.parent_path() / "qm-http-secret.txt");
}

// The full status after "#BODY_SEPARATOR#" of a "userLoginResult" push.
json loginStatus(const std::string& frame) {
    // The separator is 16 characters long, hence the offset below. A frame without it gives a null
    // value, and a body that is not JSON gives a discarded one, so neither case throws here.
    const auto at = frame.find("#BODY_SEPARATOR#");
    return at == std::string::npos ? json() : json::parse(frame.substr(at + 16), nullptr, false);
}

TEST(ServerAccounts, AStatusFileIsMergedAndAnAccountsFileOutlivesTheServer) {
    // The clock reading gives each run a folder of its own, so accounts left by an aborted run are
    // not picked up.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("qm-accounts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                         "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "accounts.json").string();
    std::string token;
    std::string playerId;
    {
        TestGameServer server;
        ASSERT_TRUE(server.setAccountsFile(file));
        // The overlay names one field in each of two objects. The later checks on the token and
        // the campaign's user show that it is merged field by field and does not replace whole
        // objects.
        server.setStatusOverlay(json::parse(R"({"tutorialProgression": {"checkpoint": 7},
                                                "user": {"tutorialCheckpoint": 7}})"));
        ASSERT_TRUE(server.start());
        Client client(server.port());
        // A guest login creates the account; its token and player id are kept outside this block
        // to recognise the account on the next server.
        client.send(R"({"message":"login","id":1,"guestProvider":"android","uid":"device-1"})");
        const json reply = json::parse(client.read(), nullptr, false);
        token = reply.value("token", "");
        playerId = reply.value("playerId", "");
        ASSERT_FALSE(token.empty()) << reply.dump();
        // A login is answered with two frames, first the reply and then the push with the full
        // status, so the order of these reads matters.
        const json status = loginStatus(client.read());
        EXPECT_EQ(status["tutorialProgression"]["checkpoint"], 7);
        EXPECT_EQ(status["user"]["tutorialCheckpoint"], 7);
        EXPECT_EQ(status["user"]["token"], token) << "the merge keeps what it does not name";
        EXPECT_EQ(status["campaignProgression"]["user"], playerId);
        // Stopped before the second server opens the same file.
        server.stop();
    }
    TestGameServer again;
    ASSERT_TRUE(again.setAccountsFile(file));
    ASSERT_TRUE(again.start());
    Client client(again.port());
    // The token from the first server serves as the secret here. The new server can know it only
    // from the accounts file, so getting the same player id proves the account was read back.
    client.send(R"({"message":"login","id":1,"secret":")" + token + R"("})");
    const json reply = json::parse(client.read(), nullptr, false);
    EXPECT_EQ(reply.value("playerId", ""), playerId) << reply.dump();
    EXPECT_EQ(loginStatus(client.read())["tutorialProgression"]["checkpoint"], 0)
        << "without a status file a new server starts its accounts afresh";
    again.stop();

    // Closed at the end of the statement, so the text is on disk before the next server reads it.
    std::ofstream(file) << "not json";
    TestGameServer broken;
    std::string error;
    // Unreadable accounts are refused when the file is set, without any start.
    EXPECT_FALSE(broken.setAccountsFile(file, &error));
    EXPECT_NE(error.find("accounts"), std::string::npos);
    std::filesystem::remove_all(folder);
}

// A registration made through one server logs in through the next one that reads the same
// accounts file, whose text never holds the password.
TEST(ServerAccounts, RegistrationsOutliveTheServerWithTheirPasswordsHashed) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("qm-registrations-" +
                         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "accounts.json").string();
    const std::string password = "Sekrit77word";
    std::string playerId;
    // Sends one frame and reads one frame. A request that also causes a push leaves that push
    // unread, and the next call would take it for its own reply.
    const auto send = [](Client& client, const json& frame) {
        client.send(frame.dump());
        return json::parse(client.read(), nullptr, false);
    };
    {
        TestGameServer server;
        AccountRecords records;
        // Both servers in this test are set up in the same order: records installed, accounts file
        // set, then started.
        records.install(server);
        ASSERT_TRUE(server.setAccountsFile(file));
        ASSERT_TRUE(server.start());
        Client client(server.port());
        // The sign-up that follows uses this same connection, which ties the registration to the
        // guest's account instead of to a new one.
        const json guest =
            send(client, {{"message", "login"}, {"id", 1}, {"guestProvider", "android"}, {"uid", "device-9"}});
        playerId = guest.value("playerId", "");
        client.read();  // the full status
        // Signed up in mixed case and verified in lower case: the two must count as one address,
        // and the lower-case form is what the file holds later. The default of -1 keeps a missing
        // result code from passing as 0.
        EXPECT_EQ(send(client, {{"message", "signUp"}, {"id", 2}, {"username", "Robin1"},
                                {"email", "Robin@Mail.org"}, {"password", password}})
                      .value("resultCode", -1),
                  0);
        EXPECT_EQ(send(client, {{"message", "verifyEmail"}, {"id", 3}, {"email", "robin@mail.org"},
                                {"password", password}, {"code", "ABC123"}})
                      .value("resultCode", -1),
                  0);
        // A second connection, not logged in as the guest, so the player id can come only from the
        // address and password.
        Client mailLogin(server.port());
        EXPECT_EQ(send(mailLogin, {{"message", "login"}, {"id", 1}, {"mail", "robin@mail.org"},
                                   {"password", password}})
                      .value("playerId", ""),
                  playerId);
        server.stop();
    }
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Searches the raw text and not chosen fields, so the password would be found wherever in the
    // file it stood.
    EXPECT_EQ(text.find(password), std::string::npos) << text;
    const json saved = json::parse(text, nullptr, false);
    ASSERT_TRUE(saved.is_object()) << text;
    // Still one account after a guest login, a sign-up and an e-mail login: the registration
    // joined the guest's account and added none.
    ASSERT_EQ(saved["accounts"].size(), 1u);
    EXPECT_EQ(saved["accounts"][0]["nickname"], "Robin1") << "the e-mail login renamed the guest";
    EXPECT_EQ(saved["accounts"][0]["mail"], "robin@mail.org");
    ASSERT_EQ(saved["registrations"].size(), 1u);
    EXPECT_EQ(saved["registrations"][0]["mail"], "robin@mail.org");
    EXPECT_EQ(saved["registrations"][0]["verified"], true);

    TestGameServer again;
    AccountRecords records;
    records.install(again);
    ASSERT_TRUE(again.setAccountsFile(file));
    ASSERT_TRUE(again.start());
    struct Case {
        const char* name;
        std::string password;
        int code;
    };
    // Code 12 is the answer to a wrong password. This case shows that the stored hash is really
    // compared after the reload, and that knowing the address is not enough.
    const Case cases[] = {
        {"the password signed up with", password, 0},
        {"another password", "Wrong77word", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh connection for each case, so neither a login nor an unread status push carries
        // over.
        Client client(again.port());
        const json reply = send(client, {{"message", "login"}, {"id", 1}, {"mail", "robin@mail.org"},
                                         {"password", c.password}});
        EXPECT_EQ(reply.value("resultCode", -1), c.code) << reply.dump();
        if (c.code == 0) {
            EXPECT_EQ(reply.value("playerId", ""), playerId) << "the guest's own account";
        }
    }
    again.stop();
    std::filesystem::remove_all(folder);
}

// An account added by a test keeps its password as the registrations do: a salted hash, in
// memory and in the accounts file; an accounts file of earlier runs with the text still logs in.
TEST(ServerAccounts, AddedEmailAccountsKeepOnlyASaltedHash) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("qm-added-" +
                         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "accounts.json").string();
    const std::string password = "Plain55text";
    // Opens its own connection for each attempt and returns only the result code, or -1 if the
    // reply has none, so it can be repeated freely against any running server.
    const auto login = [](TestGameServer& server, const std::string& typed) {
        Client client(server.port());
        client.send(json{{"message", "login"}, {"id", 1}, {"mail", "kim@mail.org"}, {"password", typed}}
                        .dump());
        return json::parse(client.read(), nullptr, false).value("resultCode", -1);
    };
    {
        TestGameServer server;
        ASSERT_TRUE(server.setAccountsFile(file));
        // Added directly to the server, without sign-up or verification and with no AccountRecords
        // installed on it.
        server.addEmailAccount("kim@mail.org", password, "Kim");
        ASSERT_TRUE(server.start());
        const auto accounts = server.accounts();
        ASSERT_EQ(accounts.size(), 1u);
        // The hash is salted, so the test asks matches to compare it with the typed password and
        // expects no fixed hash text.
        EXPECT_TRUE(AccountRecords::matches(accounts[0].password, password));
        EXPECT_EQ(accounts[0].password.hash.find(password), std::string::npos);
        EXPECT_EQ(login(server, password), 0);
        // One character short of the real password, so a comparison that accepted a matching
        // beginning would fail here.
        EXPECT_EQ(login(server, "Plain55tex"), 12);
        server.stop();
    }
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find(password), std::string::npos) << text;
    // Finding no password would also be true of a file that saved nothing; the salt's presence
    // shows that the hashed form was written.
    EXPECT_NE(text.find("\"salt\""), std::string::npos) << text;
    {
        TestGameServer again;
        ASSERT_TRUE(again.setAccountsFile(file));
        ASSERT_TRUE(again.start());
        // Nothing is added to this server by hand, so the account and its hash can come only from
        // the file.
        EXPECT_EQ(login(again, password), 0) << "the hash read back";
        again.stop();
    }
    // The earlier form differs twice: the file is a bare list of accounts instead of an object
    // with "accounts" and "registrations", and the password is plain text instead of a salt and
    // hash.
    std::ofstream(file) << R"([{"id": 1001, "nickname": "Kim", "mail": "kim@mail.org", "password": ")"
                        << password << R"("}])";
    TestGameServer older;
    ASSERT_TRUE(older.setAccountsFile(file));
    ASSERT_TRUE(older.start());
    EXPECT_EQ(login(older, password), 0);
    // Accepting the older form must not loosen the check: a wrong password still gets 12.
    EXPECT_EQ(login(older, "other1"), 12);
    older.stop();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qm::testing
