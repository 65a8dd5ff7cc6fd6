#pragma once
// A small game server for tests: it listens on 127.0.0.1 (a free port unless told), accepts the
// client's websocket, answers request frames with scripted replies and can misbehave on request
// (drop, close with a code, delay, stay silent, reject handshakes, send garbage).
//
// Accounts: "login" is answered as the game server does. A guest login ("provider", "uid")
// finds or creates the account of that uid; a token login ("secret") finds the account that
// token was issued to, else fails with "UnknownSecret" (code 7); an e-mail login ("mail",
// "password") finds an account added with addEmailAccount, else fails with code 9 (unknown
// mail) or 12 (wrong password); "reconnect":true fails with code 25 (no game to rejoin) unless a
// running game allows it (setReconnectAllowed).
// Success is "loginResult" (name, token, playerId) followed by the push "userLoginResult"
// whose "fullStatus" body is the guest fixture (fixtures/guest_full_status.json) filled with
// the account's id, nickname (Base64, as names travel) and token.
//
// Default replies: a frame with "message" X and an "id" gets
//   {"message":"XResult", "id":<id>, "result":"OK", "resultCode":0}
// and a "backendMessage" envelope gets "backendMessageResult" with the same id and a "content"
// text naming the inner request's result ("<inner>Result") with the members that
// fixtures/backend_replies.json gives the inner request (a rerolled quest's "newQuest"); a direct
// reply carries the members fixtures/direct_replies.json gives its request (the friend a friend
// request adds). A request named in fixtures/status_pushes.json ("backend/<inner>" for the
// envelope) changes the account: that status body is pushed first, then the reply ("buy" with new
// balances, "getUserFriends" with the friends list). Frames without id get no reply. The
// collection requests change each account's cards, decks and essence (collection_accounts.h),
// kept across its logins.
//
// A handler that meets a member of the wrong type (request_members.h) or raises anything else
// gets its request the error reply ("TypeMismatch" 2, "InvalidField" 5, "InternalError" 1); the
// connection reads on; a frame nested over 64 levels is not parsed at all (logged, no reply).
// The accounts file is written readable by its owner only.
//
// All networking runs on one thread of the server's own; the calls below are safe from the test.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/collection_accounts.h"

namespace qm::testing {

class TestGameServer {
  public:
    // The parsed JSON part of a request frame (null when it does not parse), its full text and
    // its body (after the marker, empty when none).
    struct Request {
        nlohmann::json json;
        std::string text;
        std::string body;
        // The connection it came on (from 1) and the account signed in there (0 before a login).
        std::uint64_t connection = 0;
        std::int64_t account = 0;
        std::string name() const;
        std::optional<std::int64_t> id() const;
    };
    // Frames to send back, in order; empty for no answer.
    using Responder = std::function<std::vector<std::string>(const Request&)>;

    // A password as the server keeps it: a salted hash, never the text.
    struct PasswordSecret {
        std::string salt;
        std::string hash;
    };
    struct Account {
        std::int64_t id = 0;
        std::string nickname;
        std::string token;
        std::string guestUid;
        std::string mail;
        PasswordSecret password;
    };

    TestGameServer();
    ~TestGameServer();
    TestGameServer(const TestGameServer&) = delete;
    TestGameServer& operator=(const TestGameServer&) = delete;

    // Starts listening; port 0 takes a free one. False when the port cannot be bound.
    bool start(std::uint16_t port = 0);
    // Stops listening and drops every connection at once. The port stays reserved and refuses
    // connections until start() takes it again or the server is destroyed.
    void stop();
    std::uint16_t port() const;
    std::string url(const std::string& path = "/Controller/") const;

    // The default reply to a request, with `extra` members merged in after "resultCode".
    static std::string replyTo(const Request& request,
                               const nlohmann::json& extra = nlohmann::json::object());
    // The answer a request gets without a responder of its own: the fixture's status push
    // first when the fixtures name one, then the default reply; nothing without an id.
    static std::vector<std::string> cannedAnswer(const Request& request);
    static std::vector<std::string> cannedAnswer(const Request& request, const std::string& name);
    // A reply that fails with the given result text and code.
    static std::string failureTo(const Request& request, const std::string& result, int resultCode);

    // Replaces the answers for one request name ("backendMessage" envelopes are looked up by
    // their inner name with the prefix "backend/").
    void onRequest(const std::string& name, Responder responder);
    // From a responder only (it runs on the server's thread): an opened pack's cards and broken
    // essence join the account's records; the account's "collection" after it, none without
    // records (CollectionAccounts::addOpenedPack).
    std::optional<nlohmann::json> addOpenedPack(std::int64_t account,
                                                const std::vector<std::string>& kept,
                                                const std::vector<std::string>& broken);
    // A reward's cards join the account's records (CollectionAccounts::addRewardCards); the
    // status body to push, or none. Not from a responder.
    std::optional<nlohmann::json> addRewardCards(std::int64_t account,
                                                 const std::vector<std::string>& cardIds);
    // The account's deck of that id as its records keep it (CollectionAccounts::deck); none
    // before its first status or without such a deck. Not from a responder.
    std::optional<nlohmann::json> deckOf(std::int64_t account, const std::string& deckId);
    // The "campaignProgression" of the account's full status at login (the fixture with the
    // overlay); null for an unknown account. Not from a responder.
    nlohmann::json loginCampaignProgression(std::int64_t account);
    // What crafting costs and breaking gives, by card id (default: nothing).
    void setCardPrices(CollectionAccounts::PriceLookup prices);
    // Frames are read and recorded but never answered.
    void setSilent(bool silent);
    // A hung server: frames are read and recorded, and nothing is written on any connection any
    // more (no answer, push or ping), and a new connection's upgrade is read but never answered.
    void setHung(bool hung);
    bool hung() const;
    // The server hangs (setHung) as soon as a frame of this name comes, before it is answered:
    // its "message", its content's "message" ("gameJoined" of a game-server message), or
    // "MESSAGE:T" for a frame of type T ("gameMessage:5", a resignation). Empty: never.
    void hangAfter(std::string name);
    // Every answer waits this long before it is written.
    void setReplyDelay(std::chrono::milliseconds delay);
    // Accepts TCP connections but answers the upgrade with 403.
    void setRejectHandshakes(bool reject);
    // Accepts TCP connections and reads the upgrade, but never answers it: the client's attempt
    // stays under way.
    void setStallHandshakes(bool stall);

    // To every open connection, in call order.
    void push(const std::string& frame);
    // To that connection only (Request::connection); nothing once it has closed. From any thread,
    // responders included.
    void sendTo(std::uint64_t connection, const std::string& frame);
    // The open connection where the account signed in last; 0 when none.
    std::uint64_t connectionOf(std::int64_t account) const;
    bool connectionOpen(std::uint64_t connection) const;

    // Limits of a server that faces many clients (none by default):
    // a connection from which nothing came for this long closes (pinged at half of it, so that a
    // client that answers is never idle); 0 for never.
    void setIdleTimeout(std::chrono::seconds timeout);
    // A connection whose frames waiting to be written pass this many bytes is dropped (logged);
    // 0 for no limit.
    void setSendQueueLimit(std::size_t bytes);
    // Frames received are kept for received() (the default, for tests); off, they are only
    // handed to the observer, on the server's thread, as they come.
    void setKeepReceived(bool keep);
    void onReceived(std::function<void(const std::string&)> observer);
    // The frames that one received frame gets, as the socket's frame step answers it, on one
    // connection of its own without a socket (its login holds for the next frames): for a harness
    // of the request handlers. Responders that hand requests to another thread answer nothing.
    std::vector<std::string> answerFrame(const std::string& frame);
    // Where the server's own lines go (a refused frame, a dropped connection, a failed accept);
    // called on the server's thread. None by default.
    void setLog(std::function<void(const std::string&)> log);
    void pushBinary(const std::vector<std::uint8_t>& data);
    void sendPing();
    void closeAll(int code, const std::string& reason);
    // Ends every connection without a close frame.
    void dropAll();
    // Writes the first half of a text frame carrying `frame`, then drops the connection.
    void dropMidFrame(const std::string& frame);

    // An e-mail login as another record keeps them (account_records.h): a failure code, or the
    // account with its mail and name.
    struct MailLogin {
        std::int64_t account = 0;
        std::string mail;
        std::string nickname;
        int failure = 0;
        std::string failureText;
    };
    // Asked first for every e-mail login (on the server's thread); none: the accounts added
    // with addEmailAccount decide.
    void setMailLogin(std::function<std::optional<MailLogin>(const std::string& mail,
                                                             const std::string& password)>
                          lookup);

    // Accounts. Ids start at 1001; tokens are fresh random hex texts.
    void addEmailAccount(const std::string& mail, const std::string& password,
                         const std::string& nickname);
    std::vector<Account> accounts() const;
    // Forgets every issued token: the next token login fails with code 7.
    void revokeTokens();
    // Merged (as a JSON merge patch) into every account's full status at login; an object
    // only (a returning player: fixtures/returning.json).
    void setStatusOverlay(const nlohmann::json& overlay);
    // Keeps the accounts in this file: read now (a file that does not read keeps none, with
    // `error` set), written again whenever a login adds an account or issues a token, through a
    // temporary file and a rename. False when the file exists but does not read.
    bool setAccountsFile(const std::string& path, std::string* error = nullptr);
    // Another record kept in the accounts file, under `key` beside "accounts" (the file is then
    // an object): `load` gets the stored value (null when none) when setAccountsFile reads the
    // file, `save` gives it whenever the file is written. Set before setAccountsFile.
    void keepInAccountsFile(const std::string& key, std::function<void(const nlohmann::json&)> load,
                            std::function<nlohmann::json()> save);
    // Whether the accounts file can be written (its folder takes the temporary copy); false with
    // the path and the system's reason in `error`. True without an accounts file.
    bool checkAccountsFileWritable(std::string* error = nullptr);
    // Writes the accounts file now (a kept record changed); from any thread, handlers included.
    void saveAccountsFile();
    // Logins answered so far, failures included.
    std::size_t loginCount() const;
    // The account of the last successful login; 0 before one.
    std::int64_t lastLoginAccountId() const;
    // While `allowed` answers true (asked on the server's thread), a login with "reconnect":true
    // rejoins: it is answered as the same login without it would be.
    void setReconnectAllowed(std::function<bool()> allowed);
    // The fixture's full status for an account.
    static nlohmann::json fullStatusFor(const Account& account);
    // A status push to every open connection: {"message":"status", "body":"status" (or
    // "fullStatus"), "result":"OK", "resultCode":0} and the body after the marker.
    void pushStatus(const nlohmann::json& body, bool full = false);
    static std::string statusFrame(const std::string& message, const nlohmann::json& body,
                                   bool full);

    std::vector<std::string> received() const;
    std::size_t receivedCount() const;
    // Completed websocket handshakes since construction.
    std::size_t handshakes() const;
    std::size_t openConnections() const;
    // Target path and user agent of the last handshake.
    std::string lastTarget() const;
    std::string lastUserAgent() const;

    // Polls `condition` until it holds or `timeout` passes; returns its last value.
    static bool waitUntil(const std::function<bool()>& condition,
                          std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qm::testing
