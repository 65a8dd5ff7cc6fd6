#pragma once
// Opening a web address in the system browser, as a stand-in that writes the address to the
// platform call log. Only http(s), market: and mailto: addresses are passed on; anything else
// (a file: address, a script) is refused with a warning, so a text from outside cannot start a
// local program. Main thread only.
#include <string_view>

namespace qm::platform {

class UrlOpener {
  public:
    // False (and nothing opened) for an address of another scheme.
    static bool open(std::string_view url);
    static bool allowed(std::string_view url);
};

}  // namespace qm::platform
