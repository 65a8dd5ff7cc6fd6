/*
 * Hands a link button's address to the URL opener, looking the address up at each press instead of
 * keeping a copy, so a press uses what the settings hold at that moment.
 */
#include "shell/press_handler.h"

#include "net/hm_config.h"
#include "platform/url_opener.h"
#include "shell/shell_settings.h"

namespace qm {

void PressHandler::onPointerDown(engine::PointerEventData&) {
    platform::UrlOpener::open(getUrl());
}

std::string PrivacyPolicyLink::getUrl() const {
    return ShellSettings::get().links.privacyPolicy;
}
std::string LinkOstravel::getUrl() const {
    return ShellSettings::get().links.makerHome;
}
std::string LinkDorv::getUrl() const {
    return ShellSettings::get().links.partnerHome;
}
std::string ForumLink::getUrl() const {
    return ShellSettings::get().links.forum;
}
std::string Help::getUrl() const {
    return ShellSettings::get().links.help;
}
std::string BugReport::getUrl() const {
    return ShellSettings::get().links.bugReport;
}

std::string LinkUrl::target() const {
    // linkUrl is tested first, so with both flags set the component's own url wins over the terms
    // page.
    if (linkUrl)
        return url;
    if (terms)
        return ShellSettings::get().links.termsOfService;
    return HMConfig::serverUrl + ShellSettings::get().links.importExistingAccountPath;
}

void LinkUrl::onClick() {
    platform::UrlOpener::open(target());
}

}  // namespace qm
