#pragma once
// The one masker of log lines that can quote outside data: frames both ways, status bodies and
// errors that quote a body, addresses and free text. A secret is the value of a key whose name
// contains, case ignored, "token", "password", "secret", "uid", "authorization" or "apiKey", or
// ends in the id of a third-party account ("facebookId", "googleId", "appleId", "gameCenterId"):
// a JSON key (its name may hold escaped quotes and backslashes) or the name of a "name=value"
// pair of free text ("?token=...&", "secret = ..."), whose value ends at a blank, a quote or a
// list separator.
//
// It is a scan of the text, not a parse: broken JSON (a cut frame, a body mangled by unescaping,
// an error message quoting half a value) is masked as well as valid JSON. Keys of JSON texts
// nested in strings (\"token\":\"...\") are found at every depth of escaping. Values may be
// strings (masked up to their closing quote, or to the end when there is none), numbers and
// literals, objects and lists. Text that holds no secret comes back unchanged.
#include <string>
#include <string_view>

namespace qm {

// Every secret value replaced by "***"; the keys and the rest of the text stay.
std::string maskSecrets(std::string_view text);

// The frame log's form: the text before the first secret key's name, then "*", so the secret and
// everything after it are hidden; a text without one comes back unchanged.
std::string cutAtFirstSecret(std::string_view text);

}  // namespace qm
