/*
 * Sends clipboard reads and writes to the installed backend, or to a string in the process when
 * there is none; switching copies no text between the two.
 */
#include "engine/clipboard.h"

namespace qm::engine {
namespace {

ClipboardBackend* backend = nullptr;

std::string& localText() {
    static std::string text;
    return text;
}

}  // namespace

std::string Clipboard::text() {
    return backend ? backend->text() : localText();
}

void Clipboard::setText(std::string_view text) {
    if (backend)
        backend->setText(text);
    else
        localText() = std::string(text);
}

void Clipboard::setBackend(ClipboardBackend* b) {
    backend = b;
}

}  // namespace qm::engine
