#pragma once
// The local server's registrations, kept per account in memory:
//   "signUp" {"username", "email", "password"}   the signed-in account (a guest) gets an
//        unverified e-mail, the password and the name, and the code is mailed (the mail hook;
//        the program prints it); an e-mail of another account fails with 15, a name of
//        another account with 14, a missing field with 4
//   "verifyEmail" {"email", "password", "code"}  verifies: unknown e-mail 9, wrong password
//        12, wrong code 10
//   "requestEmailCode" {"email"}, "requestPasswordReset" {"email"}   mail the code; unknown 9
//   "resetPassword" {"email", "password", "code"}  the new password: unknown 9, wrong code 10
//   "changePassword" {"email", "password", "newPassword"}  unknown 9, wrong password 12
// and the e-mail login of a registered address: wrong password 12, not verified yet 8, else the
// account with its mail and name. E-mails compare without case. Passwords are kept only as
// salted PBKDF2-SHA256 hashes. Installed, the registrations are kept in the server's accounts
// file too ("registrations": account, mail, name, verified, salt and hash in hex), written again
// after every change, so that a later run knows them. Handlers run on the server's thread; the
// records have their own lock.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/test_game_server.h"

namespace qm::testing {

class AccountRecords {
  public:
    static constexpr const char* kDefaultMailCode = "ABC123";

    struct Options {
        std::string mailCode = kDefaultMailCode;
        // Called for every code "mailed": the address and the code.
        std::function<void(const std::string& mail, const std::string& code)> onMail;
    };

    AccountRecords() : AccountRecords(Options{}) {}
    explicit AccountRecords(Options options);

    // Answers the requests above for the account of the server's last login, and its e-mail
    // logins.
    void install(TestGameServer& server);
    // The frames answering `request` for `account`; none when it is none of these requests.
    std::optional<std::vector<std::string>> handle(const TestGameServer::Request& request,
                                                   std::int64_t account);
    // None when the e-mail is not registered here.
    std::optional<TestGameServer::MailLogin> mailLogin(const std::string& mail,
                                                       const std::string& password);
    bool isVerified(const std::string& mail);
    // The registrations as the accounts file keeps them, and back; entries that do not read
    // are skipped.
    nlohmann::json saved();
    void restore(const nlohmann::json& list);

    // A salted hash of `password` and its check (also the server's own accounts' passwords).
    using Secret = TestGameServer::PasswordSecret;
    static Secret hashPassword(const std::string& password);
    static bool matches(const Secret& secret, const std::string& password);
    // `into`'s "salt" and "hash" in hex, and back; none when they do not read.
    static void saveSecret(const Secret& secret, nlohmann::json& into);
    static std::optional<Secret> readSecret(const nlohmann::json& from);

  private:
    struct Registration {
        std::int64_t account = 0;
        std::string mail;
        std::string nickname;
        Secret secret;
        bool verified = false;
    };
    Registration* byMail(const std::string& mail);
    std::uint64_t revisionNow();
    void mail(const std::string& address);

    Options options_;
    std::mutex mutex_;
    std::vector<Registration> registrations_;
    // Counts changes, so that the installed handlers know when to write the file.
    std::uint64_t revision_ = 0;
};

}  // namespace qm::testing
