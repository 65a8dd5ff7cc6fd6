/*
 * Pins the exact output of two filters for text that goes to the logs: maskSecrets, which replaces
 * the values of secret keys and leaves the rest readable, and cutAtFirstSecret, which drops
 * everything from the first secret key name on. The first and last tests walk tables of inputs and
 * expected outputs, so a new rule becomes a new row. The middle test feeds one body in escaped and
 * unescaped form and checks that the secret values are gone. maskSecrets also has to cope with
 * text that is not valid JSON.
 */
#include "core/services/secret_masker.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// A status body as the server sends it, with a quote inside a string: unescaping it breaks the
// JSON, and the broken text is what the error path logs.
constexpr const char* kQuotedNicknameBody =
    R"({"user": {"id": 3, "nickname": "the \"best\" one", "mobileToken": "MT-4411",)"
    R"( "facebookId": "FB-90210"}})";

// A string value keeps its quotes around the stars, while numbers, literals and whole objects
// become bare stars, so the result need not parse as JSON. A key counts as secret when a secret
// word occurs inside its name in any case: tokens_left is masked because it holds token, but id
// stays although uid is masked.
TEST(SecretMasker, MasksEveryValueOfASecretKey) {
    struct Case {
        const char* name;
        // In the raw literals a backslash is a real character of the text. In the nested case the
        // value opens with one backslash before its quote, so the quote with three backslashes
        // inside it belongs to the value, and only the next quote with a single backslash closes
        // it.
        std::string text;
        std::string masked;
    } cases[] = {
        {.name = "a token string",
         .text = R"({"user": {"id": 3, "token": "s3cr3t"}})",
         .masked = R"({"user": {"id": 3, "token": "***"}})"},
        {.name = "names are matched inside and case ignored",
         .text = R"({"mobileToken":"m","newPassword":"p","SessionSecret":"s","deviceUid":"u"})",
         .masked =
             R"({"mobileToken":"***","newPassword":"***","SessionSecret":"***","deviceUid":"***"})"},
        {.name = "third-party account ids",
         .text = R"({"facebookId":"f","googleId":"g","appleId":"a","gameCenterId":"c","id":7})",
         .masked =
             R"({"facebookId":"***","googleId":"***","appleId":"***","gameCenterId":"***","id":7})"},
        {.name = "numbers and literals",
         .text = R"({"facebookId": 1234567, "token":true, "uid":null})",
         .masked = R"({"facebookId": ***, "token":***, "uid":***})"},
        {.name = "an escaped quote inside the value",
         .text = R"({"password":"a\"b\\","next":1})",
         .masked = R"({"password":"***","next":1})"},
        {.name = "a JSON text nested in a string",
         .text = R"({"content":"{\"token\":\"t\\\"x\",\"n\":2}"})",
         .masked = R"({"content":"{\"token\":\"***\",\"n\":2}"})"},
        {.name = "two levels of nesting",
         .text = R"({"a":"{\"b\":\"{\\\"secret\\\":\\\"deep\\\"}\"}"})",
         .masked = R"({"a":"{\"b\":\"{\\\"secret\\\":\\\"***\\\"}\"}"})"},
        {.name = "an object value",
         .text = R"({"token": {"value": "v", "note": "}"}, "id": 1})",
         .masked = R"({"token": ***, "id": 1})"},
        {.name = "a value cut off by the end of the text",
         .text = R"({"user": {"id": 3, "token": "s3c)",
         .masked = R"({"user": {"id": 3, "token": "***)"},
        {.name = "a body broken by unescaping",
         .text =
             R"({"user": {"nickname": "the "best" one", "mobileToken": "MT", "facebookId": "FB"}})",
         .masked =
             R"({"user": {"nickname": "the "best" one", "mobileToken": "***", "facebookId": "***"}})"},
        {.name = "an error message quoting the last bytes read",
         .text = R"(parse error at line 1: last read: '"token": "abc')",
         .masked = R"(parse error at line 1: last read: '"token": "***)"},
        {.name = "secret words in values stay; a key holding one is masked",
         .text = R"({"note":"my password is long","tokens_left":3,"id":"Id"})",
         .masked = R"({"note":"my password is long","tokens_left":***,"id":"Id"})"},
        {.name = "a text that is not JSON",
         .text = "no secrets here: none",
         .masked = "no secrets here: none"},
        {.name = "authorization and apiKey keys",
         .text = R"({"Authorization":"Bearer abc","apiKey":"k1","x":1})",
         .masked = R"({"Authorization":"***","apiKey":"***","x":1})"},
        {.name = "pairs of a query string",
         .text = "GET /assets?token=abc123&lang=en failed",
         .masked = "GET /assets?token=***&lang=en failed"},
        {.name = "pairs of free text, blanks around the sign",
         .text = "login with secret=s3 password = p4 done; apiKey=K9;uid=77",
         .masked = "login with secret=*** password = *** done; apiKey=***;uid=***"},
        {.name = "a pair inside a JSON value",
         .text = R"({"url":"http://h/p?accessToken=t1&x=2"})",
         .masked = R"({"url":"http://h/p?accessToken=***&x=2"})"},
        {.name = "pairs of other names and secret words as values stay",
         .text = "a=b total=3 mode=token",
         .masked = "a=b total=3 mode=token"},
        {.name = "a key whose name holds an escaped quote",
         .text = R"({"my\"token":"abc","n":1})",
         .masked = R"({"my\"token":"***","n":1})"},
        {.name = "a key whose name ends in an escaped backslash",
         .text = R"({"token\\":"abc","n":1})",
         .masked = R"({"token\\":"***","n":1})"},
        {.name = "a nested key whose name holds an escaped quote",
         .text = R"({"c":"{\"a\\\"token\":\"v\"}"})",
         .masked = R"({"c":"{\"a\\\"token\":\"***\"}"})"},
    };
    for (const auto& c : cases) {
        // All rows share one assertion, so the row's name is what tells a failing case apart.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(maskSecrets(c.text), c.masked);
    }
}

TEST(SecretMasker, TheQuotedNicknameBodyKeepsItsSecretsWhetherUnescapedOrNot) {
    std::string unescaped = kQuotedNicknameBody;
    // Each pass removes the backslash and leaves its quote, so the search always runs out. The
    // body holds two such pairs, so it ends up two characters shorter and reads "the "best" one",
    // which no JSON parser accepts.
    for (std::size_t at; (at = unescaped.find("\\\"")) != std::string::npos;)
        unescaped.erase(at, 1);
    // The constant is converted explicitly because both elements of the braced list must have the
    // same type.
    for (const std::string& text : {std::string(kQuotedNicknameBody), unescaped}) {
        SCOPED_TRACE(text);
        const std::string masked = maskSecrets(text);
        // Looking for the values instead of comparing whole texts lets the same checks serve both
        // forms of the body.
        EXPECT_EQ(masked.find("MT-4411"), std::string::npos);
        EXPECT_EQ(masked.find("FB-90210"), std::string::npos);
        // The harmless key must survive, otherwise a masker that returned an empty text would
        // pass.
        EXPECT_NE(masked.find("\"nickname\""), std::string::npos);
    }
}

// The kept part runs up to the start of the key's name, including its opening quote, and a single
// star stands for the rest. Harmless fields after that point go too: the language field behind
// password is not in the expected text.
TEST(SecretMasker, CutsAFrameFromTheFirstSecretKeyNameOn) {
    struct Case {
        const char* frame;
        // The closing parenthesis and quote end the raw literal and are not part of the text, so
        // the first row expects a frame ending in a quote and a star. Secret words in values do
        // not cut: the tokenLogin row comes back whole. Keys nested in a string and names in a
        // query string do cut, so the getAssets row stops right after "lang=en&".
        const char* logged;
    } cases[] = {
        {R"({"message":"login", "id":3, "mail":"a@b.c", "password":"hunter2", "language":"English"})",
         R"({"message":"login", "id":3, "mail":"a@b.c", "*)"},
        {R"({"message":"login", "id":4, "guestProvider":"android", "secret":"s3cr3t"})",
         R"({"message":"login", "id":4, "guestProvider":"android", "*)"},
        {R"({"message":"loginResult", "token" : "abc", "name":"n"})",
         R"({"message":"loginResult", "*)"},
        {R"({"message":"login", "guestProvider":"android", "provider":"android", "uid":"0f3a-11"})",
         R"({"message":"login", "guestProvider":"android", "provider":"android", "*)"},
        {R"({"message":"changePassword", "email":"e", "password":"p", "newPassword":"q"})",
         R"({"message":"changePassword", "email":"e", "*)"},
        {R"({"message":"addFriend", "accessToken":"t"})", R"({"message":"addFriend", "*)"},
        {R"({"message":"backendMessageResult", "content":"{\"token\":\"t\"}"})",
         R"({"message":"backendMessageResult", "content":"{\"*)"},
        {R"({"message":"linkAccount", "facebookId":"1"})", R"({"message":"linkAccount", "*)"},
        {R"({"message":"tokenLogin", "note":"my password is long"})",
         R"({"message":"tokenLogin", "note":"my password is long"})"},
        {R"({"message":"getAssets", "url":"h?lang=en&token=t"})",
         R"({"message":"getAssets", "url":"h?lang=en&*)"},
        {R"({"message":"x", "my\"secret":"s"})", R"({"message":"x", "*)"},
    };
    for (const auto& c : cases) {
        // These rows carry no name, so the frame itself identifies a failure.
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(cutAtFirstSecret(c.frame), c.logged);
    }
}

}  // namespace
}  // namespace qm
