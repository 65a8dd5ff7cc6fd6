#pragma once
// The system's clipboard text. Without a platform behind it the text stays in the process
// (tests, headless runs); a window installs the system's clipboard while it is open. Main
// thread only.
#include <string>
#include <string_view>

namespace qm::engine {

class ClipboardBackend {
  public:
    virtual ~ClipboardBackend() = default;
    virtual std::string text() = 0;
    virtual void setText(std::string_view text) = 0;
};

class Clipboard {
  public:
    static std::string text();
    static void setText(std::string_view text);
    // Null: back to the process's own clipboard. The backend must outlive its installation.
    static void setBackend(ClipboardBackend* backend);
};

}  // namespace qm::engine
