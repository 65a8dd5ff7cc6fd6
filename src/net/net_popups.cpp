/*
 * Holds the one installed popup implementation and creates the headless one when it is needed and
 * none is set.
 */
#include "net/net_popups.h"

#include <utility>

#include "net/headless_net_popups.h"

namespace qm {

namespace {
std::unique_ptr<NetPopups>& installed() {
    static std::unique_ptr<NetPopups> popups;
    return popups;
}
}  // namespace

std::string_view viewName(NetView view) {
    switch (view) {
        case NetView::CONNECTIVITY:
            return "CONNECTIVITY";
        case NetView::MAINTENANCE:
            return "MAINTENANCE";
    }
    return "UNKNOWN";
}

NetPopups& NetPopups::current() {
    auto& popups = installed();
    if (!popups)
        popups = std::make_unique<HeadlessNetPopups>();
    return *popups;
}

// The caller owns the returned popups, which may be null; references from an earlier current()
// stay valid only while it keeps them.
std::unique_ptr<NetPopups> NetPopups::install(std::unique_ptr<NetPopups> popups) {
    return std::exchange(installed(), std::move(popups));
}

}  // namespace qm
