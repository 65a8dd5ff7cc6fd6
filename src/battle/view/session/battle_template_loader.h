#pragma once
// Decides which effects and battle objects a battle needs before it starts, and in how many
// copies, and lists them on the battle preloader (PreloadTemplates); it loads nothing itself.
//
//   - Components: "AbilityIconSubtext" (shared cache), "Defeat God Animation" and "Defeat
//     Minion Animation", one each, always.
//   - Effects: the common effects (shared cache), then both sides' cards, challenger first: the
//     champion, its equipment, then the draw pile in order. One pass keeps one count table (a
//     later request for a name keeps the larger count) and one list of visited card ids, so a
//     card on both sides is visited once, with the challenger's player or enemy variant.
//   - Counts: see getAmountToAdd; a summoned card's effects get the summoner's count and a card
//     that summons itself by name is not followed.
//   - loadEffectsAsync: one card entering the running battle; every effect becomes a load under
//     the "battle" tag in the caller's batch, and each loaded effect queues its child effects.
// The two name expansions belong to the effects manager and the status effects; they are
// installed through `hooks` (defaults: the path as given, no status path). Static; main thread.
#include "core/services/hook.h"
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/content/ability.h"
#include "core/content/card.h"
#include "core/content/target.h"
#include "shell/shared_cache.h"

namespace qm {

class AssetAsyncLoadOperation;
class CardInstance;
class EquipmentInstance;
class GameInstance;
class GameUser;

class BattleTemplateLoader {
  public:
    // Cards whose target-dependent counts are always doubled.
    static const std::vector<std::string>& heavyVFXCards();

    struct ComponentTemplate {
        const char* name;
        int count;
        bool sharedCache;
    };
    static const std::vector<ComponentTemplate>& componentTemplates();
    // Common effects, in listing order; all use the shared cache.
    static const std::vector<std::pair<const char*, int>>& commonEffects();

    struct Hooks {
        // The concrete effect names one effect path stands for on the owner's side.
        Hook<std::vector<std::string>(std::string_view path, bool isPlayer)>
            formattedPaths;
        // The lasting effect of a template on a card kind; empty for none.
        Hook<std::string(AbilityTemplateName, CardType)> statusEffectPath;

        // Lists every member, for the report of hooks left at their defaults.
        void members(HookVisitor& v);
    };
    static Hooks& hooks();
    static void restoreDefaults();

    // Effect name -> count in first-request order; a later request keeps the larger count.
    class CountTable {
      public:
        void raise(const std::string& name, int count);
        int count(std::string_view name) const;
        const std::vector<std::pair<std::string, int>>& entries() const { return entries_; }

      private:
        std::vector<std::pair<std::string, int>> entries_;
    };
    using ProcessedList = std::vector<std::string>;

    static void addComponentAssetsToPreload(const GameInstance& gameInstance);
    static void addVFXAssetsToPreload(const GameInstance& gameInstance);
    static void loadEffectsAsync(const CardInstance& cardInstance, bool isPlayerOwned,
                                 AssetAsyncLoadOperation& asyncOperation);

    static void addTemplateToLoad(SharedCacheType type, std::string_view name, int count,
                                  bool sharedCache);
    static void addTemplateToLoad(std::string_view name, int count, bool sharedCache) {
        addTemplateToLoad(SharedCacheType::BATTLE_VFX, name, count, sharedCache);
    }
    static void addCommonTemplates(const GameInstance& gameInstance);

    // One listing pass's visits; `table` and `processed` may be null (the asynchronous form).
    static void addUserTemplates(const GameUser& user, CountTable& table, ProcessedList& processed);
    static void addCardTemplates(const CardInstance& card, CountTable& table,
                                 ProcessedList& processed, bool isPlayer);
    static void addEquipmentTemplates(const EquipmentInstance& equipment, CountTable& table,
                                      ProcessedList& processed, bool isPlayer);
    static void addAbilityTemplates(std::string_view cardName, const Ability& ability,
                                    CountTable* table, ProcessedList* processed, bool isPlayer,
                                    int overrideAmount, AssetAsyncLoadOperation* asyncOperation);
    static void addTemplate(const std::string& effectName, int toAdd, bool isPlayer,
                            CountTable* table, AssetAsyncLoadOperation* asyncOperation);

    // Copies of one effect aimed at `target`: a positive override, else 1, 2 for areas that hit
    // two places, 3 for every ally or slot; doubled for the heavy cards and for every ally of
    // both sides.
    static int getAmountToAdd(std::string_view cardName, const Target* target, int overrideAmount);
    static int getAmountToAdd(const Target* target, int overrideAmount);
    static bool shouldDuplicateTemplates(std::string_view cardName, const Target* target);
};

}  // namespace qm
