// The screens open their views and popups through the asset manager, by address: a template
// registered in code but missing from the sample asset set opens nowhere in the client.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/view/effects/battle_effect_templates.h"
#include "battle/view/session/battle_template_loader.h"
#include "collection/view/collection_templates.h"
#ifdef QM_DEVTOOLS
#include "devtools/tools/game_tips_tester.h"
#endif
#include "engine/assets/asset_catalog.h"
#include "market/buying/purchase_popup_templates.h"
#include "market/packs/pack_templates.h"
#include "market/screen/cosmetic/cosmetic_templates.h"
#include "market/screen/market_screen_templates.h"
#include "modes/account/account_templates.h"
#include "modes/campaign/view/campaign_view_templates.h"
#include "modes/solo/view/solo_view_templates.h"
#include "modes/versus/view/versus_view_templates.h"
#include "modes/news/news_templates.h"
#include "modes/social/view/social_view_templates.h"
#include "progression/view/glory/glory_view_templates.h"
#include "progression/view/quest_view_templates.h"
#include "progression/view/reward_view_templates.h"
#include "shell/menus/menu_templates.h"
#include "shell/popup_templates.h"
#include "ui/battle_effect.h"

namespace qm {
namespace {

// Joins two lists that are kept apart: the template names each area's code reports, and the index
// of the asset set built at QM_ASSETS_BUILT. A template added to an area's list must therefore be
// in the built set too.
TEST(SampleSet, ListsEveryScreenTemplate) {
    const engine::AssetCatalog catalog(engine::CatalogOptions{.folder = QM_ASSETS_BUILT});
    const auto& entries = catalog.index().entries;
    // An entry counts under its target when it has one, and under its address otherwise. An entry
    // with address "a" and target "b" answers to "b" and not to "a". Entries of other kinds do not
    // count, even with the same name.
    const auto listed = [&entries](const std::string& name) {
        return std::any_of(entries.begin(), entries.end(), [&name](const engine::CatalogEntry& e) {
            return e.kind == engine::AssetKind::Template && (e.target.empty() ? e.address : e.target) == name;
        });
    };
    const struct {
        const char* area;
        std::vector<std::string> names;
    } areas[] = {
        {"menus", menuTemplateNames()},
        {"popups", popupTemplateNames()},
        {"collection", collectionTemplateNames()},
        {"purchase", purchasePopupTemplateNames()},
        {"packs", packTemplateNames()},
        {"market", marketScreenTemplateNames()},
        {"news", newsTemplateNames()},
        {"quests", questViewTemplateNames()},
        {"rewards", rewardViewTemplateNames()},
        {"glory", gloryViewTemplateNames()},
        {"cosmetics", cosmeticTemplateNames()},
        {"account", accountTemplateNames()},
        {"campaign", campaignViewTemplateNames()},
        {"social", socialViewTemplateNames()},
        {"solo", soloViewTemplateNames()},
        {"versus", versusViewTemplateNames()},
#ifdef QM_DEVTOOLS
        {"devtools", devtoolsTemplateNames()},
#endif
    };
    for (const auto& area : areas) {
        // An empty list would let the loop below pass without checking a single name.
        EXPECT_FALSE(area.names.empty()) << area.area;
        // A missing name does not end the loop, so one run reports all the gaps with their area.
        for (const std::string& name : area.names)
            EXPECT_TRUE(listed(name)) << area.area << ": " << name;
    }
}

// A battle asks the set for its effects, the pieces its screen instantiates and what it preloads
// when it starts: each is a template the client registers and an address of the set.
TEST(SampleSet, ListsEveryTemplateABattleAsksFor) {
    const engine::AssetCatalog catalog(engine::CatalogOptions{.folder = QM_ASSETS_BUILT});
    const auto& entries = catalog.index().entries;
    // Follows the same rule as the screen test: the target names the entry, or the address when
    // the target is empty.
    const auto listed = [&entries](const std::string& name) {
        return std::any_of(entries.begin(), entries.end(), [&name](const engine::CatalogEntry& e) {
            return e.kind == engine::AssetKind::Template &&
                   (e.target.empty() ? e.address : e.target) == name;
        });
    };
    // Collected before the checks because the preload loop below searches this list as well. The
    // specs hold bare effect names, which getPathForBundles turns into the form the catalogue
    // lists.
    std::vector<std::string> placeholders;
    for (const auto& spec : battleEffectTemplateSpecs())
        placeholders.push_back(BattleEffect::getPathForBundles(spec.name));
    for (const std::string& key : placeholders)
        EXPECT_TRUE(listed(key)) << "effect " << key;
    for (const auto& [effect, count] : BattleTemplateLoader::commonEffects()) {
        const std::string key = BattleEffect::getPathForBundles(effect);
        EXPECT_TRUE(listed(key)) << "preloaded effect " << key;
        // Being in the asset set is not enough: an effect preloaded at the start of a battle also
        // needs a spec in code. The two checks fail separately, which tells the maintainer which
        // side lacks it.
        EXPECT_NE(std::find(placeholders.begin(), placeholders.end(), key), placeholders.end())
            << "no placeholder drawn for the preloaded effect " << key;
    }
    // These names are looked up as they stand, without the path mapping that effects need.
    for (const auto& row : BattleTemplateLoader::componentTemplates())
        EXPECT_TRUE(listed(row.name)) << "battle piece " << row.name;
}

}  // namespace
}  // namespace qm
