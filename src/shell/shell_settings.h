#pragma once
// The deployment's settings of the shell, read once from shell_settings.json as compiled in: the
// remote-configuration environment ids, the mail domains that mark a maker's test account, the
// addresses of the link buttons and legal pages, the attribution client's key and store id, and
// the names of the analytics client's two configuration resources. The attribution key is only
// handed to the attribution client; nothing logs it. A settings file that does not read leaves
// every value empty (with one error line) rather than stopping the program.
#include <string>
#include <vector>

namespace qm {

struct ShellSettings {
    struct Environments {
        std::string dev, test, stage, prod;
    };
    struct Links {
        std::string privacyPolicy, termsOfService, makerHome, partnerHome, forum, help, bugReport,
            importExistingAccountPath, forumAnnouncements;
    };

    Environments remoteConfigEnvironments;
    std::vector<std::string> testAccountMailDomains;
    Links links;
    std::string attributionKey;
    std::string storeAppId;
    std::string analyticsConfigurationProduction;
    std::string analyticsConfigurationOther;

    static const ShellSettings& get();
    // Reads a settings text; false (and `out` untouched) when it is not a settings object.
    static bool parse(std::string_view text, ShellSettings& out);
};

}  // namespace qm
