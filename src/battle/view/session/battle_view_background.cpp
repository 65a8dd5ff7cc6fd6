/*
 * Chooses the background template for a battle, preloads it and has it created under this
 * component's object. Preloading and creating both ask getTemplateName, so the asset loaded early
 * is the one used later. The table behind it is a single static map, which the functions that
 * depend on its rows fill through init() first. On the created background,
 * BattleViewBackgroundRefs reads the effects setting at start and again on each notification.
 */
#include "battle/view/session/battle_view_background.h"

#include <any>
#include <utility>

#include "battle/flow/battle_info.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/view/battle_screen.h"
#include "core/content/campaign.h"
#include "core/services/logger.h"
#include "core/services/notification_listener_behaviour.h"
#include "core/services/user_preferences.h"
#include "engine/anim/particle_renderer.h"
#include "engine/assets/asset.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "shell/asset_manager.h"
#include "shell/memory_manager.h"
#include "ui/multi_particle_effect.h"

namespace qm {

namespace {

std::map<std::string, std::string, std::less<>>& table() {
    static std::map<std::string, std::string, std::less<>> rows;
    return rows;
}

}  // namespace

void BattleViewBackground::init() {
    // An empty table is the only sign that the rows are still to be added, so addBackground
    // belongs after init(): a row added earlier would keep the built-in ones out.
    if (!table().empty())
        return;
    // The keys are whole file names, so spelling, case and extension all count in a lookup.
    for (const auto& [name, templ] : std::initializer_list<std::pair<const char*, const char*>>{
             {"BG_arena.jpg", "BattleBackgroundArena"},
             {"BG_castle1.jpg", "BattleBackgroundCastle1"},
             {"BG_cemetary.jpg", "BattleBackgroundCemetary"},
             {"BG_desert.jpg", "BattleBackgroundDesert"},
             {"BG_forest.jpg", "BattleBackgroundForest"},
             {"BG_forest_night.jpg", "BattleBackgroundForestNight"},
             {"BG_manaCave.jpg", "BattleBackgroundManaCave"},
             {"BG_manaCave2.jpg", "BattleBackgroundManaCave2"},
             {"BG_nightswamp.jpg", "BattleBackgroundNightSwamp"},
             {"BG_swamp.jpg", "BattleBackgroundSwamp"},
             {"BG_volcano.jpg", "BattleBackgroundVolcano"},
             {"BG_desertOasis.jpg", "BattleBackgroundDesertOasis"},
             {"BG_desertQuarters.jpg", "BattleBackgroundDesertQuarters"},
             {"BG_nightDesert.png", "BattleBackgroundNightDesert"}})
        addBackground(name, templ);
}

void BattleViewBackground::addBackground(std::string name, std::string templateName) {
    // A name that is already present gets the new template in place of the old one.
    table().insert_or_assign(std::move(name), std::move(templateName));
}

const std::map<std::string, std::string, std::less<>>& BattleViewBackground::nameToTemplate() {
    return table();
}

std::optional<std::string> BattleViewBackground::getTemplateName(const BattleInfo& info) {
    init();
    // The battle kind is tested before the mission's name, so a solo battle whose mission names
    // "BG_forest.jpg" still gets the arena. The last test also guards the dereference below.
    if (info.isSolo() || info.isVersus() || info.pvpTrain || !info.mission)
        return std::string(arenaBackground);
    const std::string& name = info.mission->background;
    if (name.empty())
        return std::nullopt;
    if (const auto it = table().find(name); it != table().end())
        return it->second;
    // An unknown name is logged and falls back to the arena, unlike an empty one, which means no
    // background at all.
    Logger::error("BattleViewBackground", "Battle background for name '{0}' not found!", name);
    return std::string(arenaBackground);
}

void BattleViewBackground::preloadBackground(const BattleInfo* info) {
    init();
    if (!info)
        return;
    if (const auto name = getTemplateName(*info))
        AssetManager::loadAssetAsync<engine::TemplateAsset>(
            *name, {}, MemoryManager::tagName(MemoryManager::TagMem::battle));
}

void BattleViewBackground::registerTemplates() {
    init();
    engine::Engine& engine = engine::Engine::current();
    for (const auto& [name, templateName] : table()) {
        // Keeps a template that is already registered, so this can be called again, and two rows
        // may share one template.
        if (engine.hasTemplate(templateName))
            continue;
        engine.registerTemplate(templateName, [](engine::GameObject& root) {
            engine::Image* picture =
                engine::UiFactory::image("Background", &root, engine::Color::white(), {1920.f, 1080.f});
            engine::UiFactory::stretch(picture->gameObject());
            picture->raycastTarget = false;
            AssetManager::setSprite("battle_background", picture, {}, true);
            // Only the picture is linked. vfx stays unset on these templates, so Refresh returns
            // at once for them.
            root.addComponent<BattleViewBackgroundRefs>()->background = &picture->gameObject();
        });
    }
}

void BattleViewBackground::loadBattleBackground(const BattleInfo* info) {
    init();
    if (info)
        tryInstantiate(getTemplateName(*info));
}

void BattleViewBackground::tryInstantiate(const std::optional<std::string>& templateName) {
    // An empty name is treated like none, and nothing is created.
    if (!templateName || templateName->empty())
        return;
    AssetManager::instantiateAsync(*templateName, &gameObject());
}

void BattleViewBackgroundRefs::start() {
    // The sorting order is set on the renderers before Refresh can show the effect.
    if (vfx)
        for (auto* renderer :
             vfx->gameObject().getComponentsInChildren<engine::anim::ParticleRenderer>(true))
            renderer->sortingOrder = BattleViewLayer::BACKGROUND_VFX;
    Refresh();
    // The observer hears only of later changes, which is why the current setting is applied by the
    // Refresh above.
    NotificationListenerBehaviour::addTo(*this).addObserver(
        BattleScreen::VFX_SETTINGS_CHANGED,
        NotificationCallback::bind<&BattleViewBackgroundRefs::onVFXSettingsChanged>(this));
}

void BattleViewBackgroundRefs::Refresh() {
    if (!vfx)
        return;
    if (UserPreferences::IsVFXEnabled()) {
        vfx->gameObject().setActive(true);
        vfx->show();
    } else {
        vfx->gameObject().setActive(false);
    }
}

// The payload is ignored and the setting is read afresh, so the preference must be stored before
// the notification is posted.
void BattleViewBackgroundRefs::onVFXSettingsChanged(const std::any&) {
    Refresh();
}

}  // namespace qm
