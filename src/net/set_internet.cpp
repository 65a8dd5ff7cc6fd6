/*
 * Stores the preference first, then destroys the target if `go` still refers to one.
 */
#include "net/set_internet.h"

#include "core/services/user_prefs.h"
#include "engine/game_object.h"

namespace qm {

void SetInternet::OnClick() {
    UserPrefs::SetInt(NO_WIFI, 1);
    if (engine::GameObject* target = go.get())
        engine::Object::destroy(target);
}

}  // namespace qm
