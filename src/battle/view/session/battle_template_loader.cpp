/*
 * Walks cards, equipment and abilities to collect the effect names a battle needs, and sends them
 * one of two ways. The listing pass, addVFXAssetsToPreload, gathers names and counts from both
 * sides in one CountTable and then hands the totals to the preloader. The other way,
 * loadEffectsAsync, walks a single card with no table and turns each name into a load in the
 * caller's batch. Both meet in addAbilityTemplates and end in addTemplate, which expands a name
 * through the hooks and picks the table or the batch. The hooks are shared static state, so
 * replacements must be installed before a walk starts.
 */
#include "battle/view/session/battle_template_loader.h"

#include <algorithm>
#include <memory>

#include "battle/flow/asset_async_load_operation.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/content/ally.h"
#include "core/content/content_lookup.h"
#include "core/content/spell.h"
#include "core/services/logger.h"
#include "engine/assets/asset.h"
#include "engine/object.h"
#include "shell/asset_manager.h"
#include "shell/preload_templates.h"
#include "ui/battle_effect.h"

namespace qm {

namespace {

constexpr const char* LOG = "BattleTemplateLoader";

bool hasObject(const Target& target, AffiliationObject object) {
    return std::find(target.objects.begin(), target.objects.end(), object) != target.objects.end();
}

// Serves both the first construction of the hooks and restoreDefaults, so it assigns every hook
// and leaves no earlier replacement behind.
void defaultHooks(BattleTemplateLoader::Hooks& hooks) {
    HookDefaults asDefaults;
    hooks.formattedPaths = [](std::string_view path, bool) {
        return std::vector<std::string>{std::string(path)};
    };
    hooks.statusEffectPath = [](AbilityTemplateName, CardType) { return std::string(); };
    hooks.statusEffectPath.keep("no ability template of the sample content leaves a lasting effect on a card");
}

// The address comes from a temporary preload item, so loads started here follow the item's own
// path rule for battle effects rather than a second copy of it.
std::string catalogueAddress(const std::string& effectName) {
    PreloadTemplateItem item;
    item.type = SharedCacheType::BATTLE_VFX;
    item.path = effectName;
    return item.getPathForBundles();
}

// Runs when an effect has loaded. The children go through addTemplate into the same batch, and
// their own completion comes back here, so grandchildren are found level by level until an effect
// names no children.
void queueChildren(const engine::TemplateAsset& templ, bool isPlayer,
                   AssetAsyncLoadOperation& batch) {
    // The child names are declared on the template's effect; a scratch copy reads them.
    engine::GameObject* copy = templ.instantiate(nullptr);
    if (!copy)
        return;
    // Copied out by value, because the component that holds the names goes away with the scratch
    // copy before the loads are queued.
    std::vector<std::string> children;
    if (auto* effect = copy->getComponent<BattleEffect>())
        children = effect->childEffects;
    engine::Object::destroy(copy);
    for (const auto& child : children)
        BattleTemplateLoader::addTemplate(child, 1, isPlayer, nullptr, &batch);
}

// One effect load of a card entering the battle: it ends when the catalogue answers, and a
// loaded effect queues its child effects into the same batch.
void loadEffect(const std::string& effectName, bool isPlayer, AssetAsyncLoadOperation& batch) {
    const std::string address = catalogueAddress(effectName);
    // The entry is added before the load starts, so an answer that comes straight away still finds
    // it, and the batch shows the load as pending from the start.
    std::shared_ptr<AssetAsyncLoadOperation::AsyncAsset> entry = batch.addAsyncLoad();
    std::weak_ptr<AssetAsyncLoadOperation::AsyncAsset> weak = entry;
    // The entry lives as long as its batch: a load that ends after the batch went queues nothing.
    AssetAsyncLoadOperation* owner = &batch;
    // The callbacks keep the batch's plain address beside the weak entry, so the batch must stay
    // where it is in memory while loads are running.
    AssetManager::loadAssetAsync<engine::TemplateAsset>(
        address,
        [weak, owner, address, isPlayer](const AssetManager::Entry& loaded) {
            auto me = weak.lock();
            if (!me)
                return;
            // An empty result and an asset of another type both end as null here; either is
            // logged, and the entry is still finished below.
            auto templ = loaded ? loaded->as<engine::TemplateAsset>() : nullptr;
            if (!templ)
                Logger::error(LOG, "Effect {0} is not a template", address);
            else
                queueChildren(*templ, isPlayer, *owner);
            // Set last on purpose: the children are already in the batch by now. Finishing first
            // would let the batch look complete for a moment while child loads were still to be
            // added.
            me->finished = true;
        },
        "battle",
        [weak, address](const std::string&) {
            if (auto me = weak.lock()) {
                Logger::error(LOG, "Effect {0} is not a template", address);
                // A failed load counts as finished too, otherwise its entry would stay pending.
                me->finished = true;
            }
        });
}

}  // namespace

// These are compared with a card's name, not with its idString, and the match is exact.
const std::vector<std::string>& BattleTemplateLoader::heavyVFXCards() {
    static const std::vector<std::string> names{"Harvest Souls", "Thought Mist"};
    return names;
}

const std::vector<BattleTemplateLoader::ComponentTemplate>&
BattleTemplateLoader::componentTemplates() {
    static const std::vector<ComponentTemplate> rows{{"AbilityIconSubtext", 1, true},
                                                     {"Defeat God Animation", 1, false},
                                                     {"Defeat Minion Animation", 1, false}};
    return rows;
}

// These rows go straight to the preloader and never enter a CountTable. A card effect with the
// same name is therefore requested separately, with its own count and without the shared cache.
const std::vector<std::pair<const char*, int>>& BattleTemplateLoader::commonEffects() {
    static const std::vector<std::pair<const char*, int>> rows{{"Generic/HealthUpgrade", 4},
                                                               {"Generic/BuffDamage", 4},
                                                               {"generic_gain_strength", 4},
                                                               {"generic_shield_upgrade", 2},
                                                               {"Generic/GainBlood", 2},
                                                               {"Generic/SpendBlood", 2},
                                                               {"Generic/GainMana", 2},
                                                               {"Generic/SpendMana", 2},
                                                               {"Status/Slow", 5},
                                                               {"Generic/cardPlay_Appear", 1},
                                                               {"Generic/cardPlay_Vanish", 1},
                                                               {"CardResize_LegendaryFX", 1},
                                                               {"CardResize_FX", 1},
                                                               {"realmDissolve_Chaos", 1},
                                                               {"realmDissolve_Light", 1},
                                                               {"realmDissolve_Myth", 1},
                                                               {"realmDissolve_Nature", 1},
                                                               {"realmDissolve_Order", 1},
                                                               {"realmDissolve_Shadow", 1},
                                                               {"realmDissolve_Neutral", 1},
                                                               {"VoidFX_Damage_Projectile", 1},
                                                               {"VoidFX_WithDeck_Projectile", 1},
                                                               {"VoidFX_WithDeck_DeckSource", 1}};
    return rows;
}

BattleTemplateLoader::Hooks& BattleTemplateLoader::hooks() {
    // Built on the first call, so code that runs during static initialisation can already use the
    // hooks.
    static Hooks hooks = [] {
        Hooks h;
        defaultHooks(h);
        return h;
    }();
    return hooks;
}

// Assigns into the existing object, so references obtained earlier from hooks() stay valid.
void BattleTemplateLoader::restoreDefaults() {
    defaultHooks(hooks());
}

// Requests for one name do not add up. Raising A to 2, B to 1 and then A to 4 leaves A at 4 and B
// at 1, with A still first. The search is linear, which keeps the entries in the order they were
// first requested.
void BattleTemplateLoader::CountTable::raise(const std::string& name, int count) {
    for (auto& [key, value] : entries_)
        if (key == name) {
            value = std::max(value, count);
            return;
        }
    // A negative count is stored as 0 for a new name; for a known name the maximum above already
    // ignores it.
    entries_.emplace_back(name, std::max(0, count));
}

// An unknown name gives 0, the same answer as a name recorded with a count of 0.
int BattleTemplateLoader::CountTable::count(std::string_view name) const {
    for (const auto& [key, value] : entries_)
        if (key == name)
            return value;
    return 0;
}

void BattleTemplateLoader::addTemplateToLoad(SharedCacheType type, std::string_view name, int count,
                                             bool sharedCache) {
    PreloadTemplates* preloader = PreloadTemplates::instance();
    // Without a preloader the request is logged and dropped, and the caller is not told.
    if (!preloader) {
        Logger::error(LOG, "No preloader for {0}", name);
        return;
    }
    preloader->addTemplate(type, name, count, sharedCache, false);
}

void BattleTemplateLoader::addComponentAssetsToPreload(const GameInstance&) {
    for (const auto& row : componentTemplates())
        addTemplateToLoad(SharedCacheType::BATTLE_TEMPLATE, row.name, row.count, row.sharedCache);
}

void BattleTemplateLoader::addCommonTemplates(const GameInstance&) {
    for (const auto& [name, count] : commonEffects())
        addTemplateToLoad(name, count, true);
}

void BattleTemplateLoader::addVFXAssetsToPreload(const GameInstance& gameInstance) {
    addCommonTemplates(gameInstance);
    CountTable table;
    ProcessedList processed;
    for (const auto& side : {gameInstance.challenger, gameInstance.challenged})
        if (side)
            addUserTemplates(*side, table, processed);
    // Handed over only after both sides are walked, so each name goes out once with its largest
    // count: 1 from the challenger and 3 from the challenged side make a single request for 3.
    for (const auto& [name, count] : table.entries())
        addTemplateToLoad(name, count, false);
}

void BattleTemplateLoader::addUserTemplates(const GameUser& user, CountTable& table,
                                            ProcessedList& processed) {
    const bool isPlayer = user.isPlayer();
    // Equipment is reached only through the champion, so a side without one contributes just its
    // pile.
    if (const auto champion = user.champion()) {
        addCardTemplates(*champion, table, processed, isPlayer);
        for (const auto& equipment : champion->equipmentInstances)
            if (equipment)
                addEquipmentTemplates(*equipment, table, processed, isPlayer);
    }
    for (const auto& card : user.pileCards)
        if (card)
            addCardTemplates(*card, table, processed, isPlayer);
}

void BattleTemplateLoader::addCardTemplates(const CardInstance& card, CountTable& table,
                                            ProcessedList& processed, bool isPlayer) {
    if (!card.card)
        return;
    const Card& definition = *card.card;
    // The id decides, so five copies of a card in a pile are walked once. Summoned cards enter the
    // same list, so a card already reached as a summon is skipped here as well.
    if (std::find(processed.begin(), processed.end(), definition.idString) != processed.end())
        return;
    // Marked before its abilities are walked, so a chain of summons that leads back to this card
    // stops there.
    processed.push_back(definition.idString);
    // The -1 means no override: getAmountToAdd accepts only positive ones, so the counts come from
    // the targets.
    for (const auto& ability : definition.abilities)
        if (ability)
            addAbilityTemplates(definition.name, *ability, &table, &processed, isPlayer, -1,
                                nullptr);
    addTemplate(definition.dissolve, 1, isPlayer, &table, nullptr);
}

// Equipment does not enter the processed list. The same piece on both champions is walked twice,
// each time with that side's variant, and the table settles names that both walks produce.
void BattleTemplateLoader::addEquipmentTemplates(const EquipmentInstance& equipment,
                                                 CountTable& table, ProcessedList& processed,
                                                 bool isPlayer) {
    const Card* definition = equipment.equipment ? equipment.equipment.get() : equipment.card.get();
    if (!definition)
        return;
    // The name may come from a different object than the abilities; it matters for the heavy-card
    // doubling and for the check against summoning itself.
    const std::string& name = equipment.card ? equipment.card->name : definition->name;
    for (const auto& ability : definition->abilities)
        if (ability)
            addAbilityTemplates(name, *ability, &table, &processed, isPlayer, -1, nullptr);
}

// Records the effects named by one ability, then follows its summon recursively. With a null
// processed list only the comparison with the summoner's own name ends the recursion, so callers
// whose summons may form a loop must pass a list.
void BattleTemplateLoader::addAbilityTemplates(std::string_view cardName, const Ability& ability,
                                               CountTable* table, ProcessedList* processed,
                                               bool isPlayer, int overrideAmount,
                                               AssetAsyncLoadOperation* asyncOperation) {
    // Empty names are dropped in addTemplate, so the ability's fields can be passed on unchecked.
    const auto record = [&](const std::string& name, int count) {
        addTemplate(name, count, isPlayer, table, asyncOperation);
    };
    const int targetAmount = getAmountToAdd(cardName, ability.target.get(), overrideAmount);
    record(ability.animation, targetAmount);
    record(ability.sourceAnimation, 1);
    record(ability.statusAnimation, 1);
    record(ability.specialAnimation, 1);
    // The attached part is counted by its own target, which may differ from the ability's, but a
    // given override applies to both.
    if (const auto& attachable = ability.attachable) {
        record(attachable->animation,
               getAmountToAdd(cardName, attachable->target.get(), overrideAmount));
        record(attachable->sourceAnimation, 1);
    }
    // The two checks are independent: a target that includes allies and champions records a status
    // effect for each kind. The count is the one taken from the ability's target above.
    if (const Target* main = ability.getMainTarget()) {
        if (hasObject(*main, AffiliationObject::ALLY))
            record(hooks().statusEffectPath(ability.templateName, CardType::ALLY), targetAmount);
        if (hasObject(*main, AffiliationObject::CHAMPION))
            record(hooks().statusEffectPath(ability.templateName, CardType::CHAMPION),
                   targetAmount);
    }
    // These effects follow from the kind of ability and are fixed names, recorded in addition to
    // the animations the ability itself names.
    switch (ability.templateName) {
        case AbilityTemplateName::TRAMPLE:
            record("Trample_Attack", 1);
            record("Trample_Impact", 1);
            break;
        case AbilityTemplateName::UPKEEP:
            for (const char* name :
                 {"Upkeep_Icon", "Upkeep_Projectile", "Upkeep_Source", "Upkeep_Target"})
                record(name, 1);
            break;
        case AbilityTemplateName::BANISH:
        case AbilityTemplateName::DISCARD_VOID:
            record("BanishFromPlay_FX", 1);
            break;
        default:
            break;
    }
    if (ability.HasAnyTime(ExecutionTime::CONSUME))
        record("allies_Consume_Highlight", 1);

    if (ability.summonAlly.empty())
        return;
    // If card A summons B and B summons A, the listing pass already holds A, adds B here, walks B,
    // finds A in the list and stops.
    if (processed) {
        if (std::find(processed->begin(), processed->end(), ability.summonAlly) != processed->end())
            return;
        processed->push_back(ability.summonAlly);
    }
    // The id may belong to an ally or a spell, and the ally is tried first. An id that matches
    // neither ends the walk quietly.
    std::shared_ptr<Card> summoned = tryGet<Ally>(ability.summonAlly, false);
    if (!summoned)
        summoned = tryGet<Spell>(ability.summonAlly, false);
    if (!summoned || summoned->name == cardName)
        return;
    // The summoner's amount travels on as the override. A summon aimed at a BURST area gives 2, so
    // the summoned card's target effects get 2 even when they hit a single place, while its source
    // effects stay at 1.
    for (const auto& next : summoned->abilities)
        if (next)
            addAbilityTemplates(summoned->name, *next, table, processed, isPlayer, targetAmount,
                                asyncOperation);
}

// A batch takes precedence over the table. In that form toAdd has no effect: each expanded name
// starts one load per request. With neither a batch nor a table nothing is recorded.
void BattleTemplateLoader::addTemplate(const std::string& effectName, int toAdd, bool isPlayer,
                                       CountTable* table, AssetAsyncLoadOperation* asyncOperation) {
    if (effectName.empty())
        return;
    for (const auto& name : hooks().formattedPaths(effectName, isPlayer)) {
        if (name.empty())
            continue;
        if (asyncOperation)
            loadEffect(name, isPlayer, *asyncOperation);
        else if (table)
            table->raise(name, toAdd);
    }
}

// The first loads are in the batch when this returns, so the caller can wait on it at once; child
// effects join later as their parents finish. A card instance without a definition adds nothing.
void BattleTemplateLoader::loadEffectsAsync(const CardInstance& cardInstance, bool isPlayerOwned,
                                            AssetAsyncLoadOperation& asyncOperation) {
    if (!cardInstance.card)
        return;
    const Card& definition = *cardInstance.card;
    // Only the summons are remembered, so two cards that summon each other end the walk.
    ProcessedList summoned;
    for (const auto& ability : definition.abilities)
        if (ability)
            addAbilityTemplates(definition.name, *ability, nullptr, &summoned, isPlayerOwned, -1,
                                &asyncOperation);
    addTemplate(definition.dissolve, 1, isPlayerOwned, nullptr, &asyncOperation);
}

// The heavy names are tested before the target is read, so a heavy card doubles even with a null
// target.
bool BattleTemplateLoader::shouldDuplicateTemplates(std::string_view cardName,
                                                    const Target* target) {
    const auto& heavy = heavyVFXCards();
    if (std::find(heavy.begin(), heavy.end(), cardName) != heavy.end())
        return true;
    return target && target->targetArea == TargetAreaType::ALL &&
           target->affiliation == Affiliation::ANY && hasObject(*target, AffiliationObject::ALLY);
}

int BattleTemplateLoader::getAmountToAdd(const Target* target, int overrideAmount) {
    // The override wins before the target is looked at, so it also applies when the target is
    // null; 0 and negative values fall through to the target.
    if (overrideAmount > 0)
        return overrideAmount;
    if (!target)
        return 1;
    switch (target->targetArea) {
        case TargetAreaType::BLAST:
        case TargetAreaType::BURST:
        case TargetAreaType::ALL_OTHERS:
        case TargetAreaType::REVEALED:
        case TargetAreaType::HAND:
        case TargetAreaType::ADJACENT_BOTH:
            return 2;
        // ALL counts 3 only when allies or slots are among the objects; ALL with just champions
        // stays at 1.
        case TargetAreaType::ALL:
            return hasObject(*target, AffiliationObject::ALLY) ||
                           hasObject(*target, AffiliationObject::SLOT)
                       ? 3
                       : 1;
        default:
            return 1;
    }
}

int BattleTemplateLoader::getAmountToAdd(std::string_view cardName, const Target* target,
                                         int overrideAmount) {
    // The doubling comes after the override, so it applies to both. ALL over allies of ANY
    // affiliation gives 3 * 2 = 6, and a heavy card with an override of 3 also gives 6, while a
    // heavy card without a target gives 1 * 2 = 2.
    const int amount = getAmountToAdd(target, overrideAmount);
    return shouldDuplicateTemplates(cardName, target) ? amount * 2 : amount;
}

// A hook added to the struct must be listed here as well, or the report will not name it.
void BattleTemplateLoader::Hooks::members(HookVisitor& v) {
    v.member("formattedPaths", formattedPaths);
    v.member("statusEffectPath", statusEffectPath);
}

namespace {
// The constant exists only so that its initialiser registers the table at program start; its value
// is not read, hence the attribute.
[[maybe_unused]] const bool kListed = HookTables::add(
    "BattleTemplateLoader", [](HookVisitor& v) { BattleTemplateLoader::hooks().members(v); }, sizeof(BattleTemplateLoader::Hooks));
}  // namespace

}  // namespace qm
