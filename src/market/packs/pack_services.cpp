#include "market/packs/pack_services.h"

#include "market/packs/open_pack_button.h"
#include "market/packs/pack_templates.h"
#include "shell/view_hooks.h"

namespace qm {

void PackServices::install() {
    registerPackTemplates();
    ShellViewHooks::current().showOpenPackButton = [](bool show) {
        if (OpenPackButton* button = OpenPackButton::instance.get())
            button->show(show);
    };
}

void PackServices::uninstall() {
    ShellViewHooks::current().showOpenPackButton = [](bool) {};
}

}  // namespace qm
