/*
 * Keeps the mail registrations of the test game server: a mail, a nickname and a salted password
 * hash for one account, with a flag for a verified mail. install hooks the records into a server
 * in three places: the six account requests go to handle, the accounts file to saved and restore,
 * and mail logins to mailLogin. Registrations and their revision count are shared under one mutex,
 * which the public paths take before they look anything up. A request that changes a registration
 * raises the revision, and the request hook compares it before and after to decide whether the
 * file must be written.
 */
#include "server/account_records.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>

namespace qm::testing {

namespace {
using json = nlohmann::json;
// The count is not saved beside the hash, so changing it makes the passwords already in an
// accounts file stop matching.
constexpr int kIterations = 20000;
// Failure codes sent along with a text. handle answers with all of them but kNotVerified, which
// only mailLogin reports.
constexpr int kMissingField = 4;
constexpr int kNotOnline = 6;
constexpr int kNotVerified = 8;
constexpr int kUnknownMail = 9;
constexpr int kWrongCode = 10;
constexpr int kWrongPassword = 12;
constexpr int kNameTaken = 14;
constexpr int kMailTaken = 15;

std::string lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A missing key, a value that is no string and a document that is no object all give nullopt; an
// empty string counts as present.
std::optional<std::string> field(const json& j, const char* key) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_string())
        return std::nullopt;
    return j[key].get<std::string>();
}

std::string hex(const std::string& bytes) {
    static const char* const digits = "0123456789abcdef";
    std::string out;
    // Unsigned, so that the shift gives an index from 0 to 15 for bytes above 127 too.
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// Reverses hex: "4f" gives 4 * 16 + 15 = 79, one byte. An odd length, an uppercase digit or any
// other character refuses the whole text, and an empty text gives an empty string.
std::optional<std::string> unhex(const std::string& text) {
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int value = 0;
        for (char c : {text[i], text[i + 1]}) {
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + digit;
        }
        out.push_back(static_cast<char>(value));
    }
    return out;
}

std::string pbkdf2(const std::string& password, const std::string& salt) {
    unsigned char out[32];
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                      reinterpret_cast<const unsigned char*>(salt.data()),
                      static_cast<int>(salt.size()), kIterations, EVP_sha256(), sizeof out, out);
    return std::string(reinterpret_cast<const char*>(out), sizeof out);
}
}  // namespace

AccountRecords::AccountRecords(Options options) : options_(std::move(options)) {}

// Each call draws a salt of its own, so equal passwords are normally stored as different hashes.
AccountRecords::Secret AccountRecords::hashPassword(const std::string& password) {
    unsigned char salt[16];
    if (RAND_bytes(salt, sizeof salt) != 1)
        std::fill(std::begin(salt), std::end(salt), 0);
    Secret secret;
    secret.salt.assign(reinterpret_cast<const char*>(salt), sizeof salt);
    secret.hash = pbkdf2(password, secret.salt);
    return secret;
}

// Hashes the offered password with the stored salt and compares the results. A secret without a
// hash matches no password.
bool AccountRecords::matches(const Secret& secret, const std::string& password) {
    if (secret.hash.empty())
        return false;
    const std::string hash = pbkdf2(password, secret.salt);
    // The whole hash is compared whatever differs first.
    unsigned char diff = 0;
    for (std::size_t i = 0; i < hash.size(); ++i)
        diff |= static_cast<unsigned char>(hash[i] ^ secret.hash[i]);
    return diff == 0 && hash.size() == secret.hash.size();
}

void AccountRecords::saveSecret(const Secret& secret, json& into) {
    into["salt"] = hex(secret.salt);
    into["hash"] = hex(secret.hash);
}

// Both fields must be hex text. An empty salt is accepted but an empty hash is not, since matches
// would refuse every password for it.
std::optional<AccountRecords::Secret> AccountRecords::readSecret(const json& from) {
    const auto salt = field(from, "salt");
    const auto hash = field(from, "hash");
    const auto saltBytes = salt ? unhex(*salt) : std::nullopt;
    const auto hashBytes = hash ? unhex(*hash) : std::nullopt;
    if (!saltBytes || !hashBytes || hashBytes->empty())
        return std::nullopt;
    return Secret{*saltBytes, *hashBytes};
}

// Finds a registration whatever the case of the mail, relying on stored mails being lowercase
// already. Callers hold mutex_, and the pointer is good only until registrations_ gains or loses
// an entry.
AccountRecords::Registration* AccountRecords::byMail(const std::string& mail) {
    const std::string key = lower(mail);
    for (auto& r : registrations_)
        if (r.mail == key)
            return &r;
    return nullptr;
}

// handle calls this with mutex_ held, so the onMail callback must not call back into these
// records. Without a callback nothing is sent and the request still succeeds.
void AccountRecords::mail(const std::string& address) {
    if (options_.onMail)
        options_.onMail(lower(address), options_.mailCode);
}

std::optional<std::vector<std::string>> AccountRecords::handle(const TestGameServer::Request& request,
                                                               std::int64_t account) {
    const std::string name = request.name();
    // These names must agree with those in install: one listed only there gets the canned answer,
    // one listed only here never arrives.
    static const char* const kNames[] = {"signUp", "verifyEmail", "requestEmailCode",
                                         "requestPasswordReset", "resetPassword", "changePassword"};
    if (std::none_of(std::begin(kNames), std::end(kNames), [&](const char* n) { return name == n; }))
        return std::nullopt;
    const json& j = request.json;
    const auto fail = [&](const char* text, int code) {
        return std::vector<std::string>{TestGameServer::failureTo(request, text, code)};
    };
    const auto ok = [&] { return std::vector<std::string>{TestGameServer::replyTo(request)}; };
    const auto email = field(j, "email");
    if (!email)
        return fail("MissingField", kMissingField);
    std::lock_guard lock(mutex_);
    Registration* registered = byMail(*email);
    if (name == "signUp") {
        const auto username = field(j, "username");
        const auto password = field(j, "password");
        if (!username || !password)
            return fail("MissingField", kMissingField);
        if (account == 0)
            return fail("PlayerNotOnline", kNotOnline);
        if (registered && registered->account != account)
            return fail("EmailAlreadyExists", kMailTaken);
        for (const auto& r : registrations_)
            if (r.account != account && lower(r.nickname) == lower(*username))
                return fail("UsernameAlreadyExists", kNameTaken);
        // A new sign-up replaces the account's earlier registration, so its mail has to be
        // verified again. The erase may leave registered dangling, and this branch does not use it
        // afterwards.
        std::erase_if(registrations_, [&](const Registration& r) { return r.account == account; });
        registrations_.push_back({.account = account,
                                  .mail = lower(*email),
                                  .nickname = *username,
                                  .secret = hashPassword(*password),
                                  .verified = false});
        ++revision_;
        mail(*email);
        return ok();
    }
    if (!registered)
        return fail("EmailDoesntExist", kUnknownMail);
    if (name == "requestEmailCode" || name == "requestPasswordReset") {
        mail(*email);
        return ok();
    }
    const auto password = field(j, "password");
    if (!password)
        return fail("MissingField", kMissingField);
    if (name == "verifyEmail") {
        if (!matches(registered->secret, *password))
            return fail("AuthorizationFailed", kWrongPassword);
        // A missing code is an empty optional, which equals no string, so it fails like a wrong
        // one.
        if (field(j, "code") != options_.mailCode)
            return fail("InvalidVerificationCode", kWrongCode);
        registered->verified = true;
        ++revision_;
        return ok();
    }
    // Here the password field carries the new password, and the code stands in for the old one.
    // The verified flag stays as it was.
    if (name == "resetPassword") {
        if (field(j, "code") != options_.mailCode)
            return fail("InvalidVerificationCode", kWrongCode);
        registered->secret = hashPassword(*password);
        ++revision_;
        return ok();
    }
    // changePassword
    const auto next = field(j, "newPassword");
    if (!next)
        return fail("MissingField", kMissingField);
    if (!matches(registered->secret, *password))
        return fail("AuthorizationFailed", kWrongPassword);
    registered->secret = hashPassword(*next);
    ++revision_;
    return ok();
}

std::optional<TestGameServer::MailLogin> AccountRecords::mailLogin(const std::string& mail,
                                                                   const std::string& password) {
    std::lock_guard lock(mutex_);
    Registration* r = byMail(mail);
    if (!r)
        return std::nullopt;
    TestGameServer::MailLogin login;
    // The password is checked first, so an unverified mail is reported only to a caller who knows
    // it. An unknown mail gives nullopt instead of a failure.
    if (!matches(r->secret, password)) {
        login.failure = kWrongPassword;
        login.failureText = "AuthorizationFailed";
    } else if (!r->verified) {
        login.failure = kNotVerified;
        login.failureText = "EmailNotVerified";
    } else {
        login.account = r->account;
        login.mail = r->mail;
        login.nickname = r->nickname;
    }
    return login;
}

std::uint64_t AccountRecords::revisionNow() {
    std::lock_guard lock(mutex_);
    return revision_;
}

bool AccountRecords::isVerified(const std::string& mail) {
    std::lock_guard lock(mutex_);
    const Registration* r = byMail(mail);
    return r && r->verified;
}

json AccountRecords::saved() {
    std::lock_guard lock(mutex_);
    json list = json::array();
    for (const Registration& r : registrations_) {
        json item = {{"account", r.account},
                     {"mail", r.mail},
                     {"nickname", r.nickname},
                     {"verified", r.verified}};
        saveSecret(r.secret, item);
        list.push_back(std::move(item));
    }
    return list;
}

// Adds to what is already held. An entry without an integer account, a mail or a readable secret
// is skipped, as is one whose mail is taken, so the first of two duplicates wins. The revision
// does not move, as nothing new needs saving.
void AccountRecords::restore(const json& list) {
    if (!list.is_array())
        return;
    std::lock_guard lock(mutex_);
    for (const json& item : list) {
        const auto mail = field(item, "mail");
        const auto secret = readSecret(item);
        if (!item.contains("account") || !item["account"].is_number_integer() || !mail ||
            !secret || byMail(*mail))
            continue;
        // Anything but a boolean true restores as unverified.
        const json verified = item.value("verified", json(false));
        registrations_.push_back({.account = item["account"].get<std::int64_t>(),
                                  .mail = lower(*mail),
                                  .nickname = field(item, "nickname").value_or(""),
                                  .secret = *secret,
                                  .verified = verified.is_boolean() && verified.get<bool>()});
    }
}

void AccountRecords::install(TestGameServer& server) {
    for (const char* name : {"signUp", "verifyEmail", "requestEmailCode", "requestPasswordReset",
                             "resetPassword", "changePassword"}) {
        server.onRequest(name, [this, &server](const TestGameServer::Request& request) {
            const std::uint64_t before = revisionNow();
            auto frames = handle(request, server.lastLoginAccountId());
            // Requests that change nothing, such as asking for a code, write no file. handle has
            // released mutex_ by now, which leaves it free for saved to take.
            if (revisionNow() != before)
                server.saveAccountsFile();
            return frames ? std::move(*frames) : TestGameServer::cannedAnswer(request);
        });
    }
    server.keepInAccountsFile(
        "registrations", [this](const json& list) { restore(list); }, [this] { return saved(); });
    server.setMailLogin([this](const std::string& mail, const std::string& password) {
        return mailLogin(mail, password);
    });
}

}  // namespace qm::testing
