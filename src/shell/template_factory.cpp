/*
 * Starts loading the keyed templates when the first factory awakes, then makes copies of them by
 * id. Each load's result goes into its own entry of Templates, so an entry can be used once its
 * load has ended, whatever the others do.
 */
#include "shell/template_factory.h"

#include "engine/assets/asset_catalog.h"
#include "shell/asset_manager.h"

namespace qm {

void TemplateFactory::awake() {
    // The flag belongs to the process, and onDestroy leaves it set: even after the first factory
    // is gone, a new one removes itself until resetStarted() is called.
    if (started_) {
        engine::Object::destroy(&gameObject());
        return;
    }
    started_ = true;
    engine::Engine::current().dontDestroyOnLoad(gameObject());
    for (std::size_t i = 0; i < Templates.size(); ++i) {
        if (Templates[i].assetReference.empty())
            continue;
        engine::Ref<TemplateFactory> self(this);
        AssetManager::loadAssetAsync<engine::TemplateAsset>(
            Templates[i].assetReference, [self, i](const AssetManager::Entry& e) {
                // The callback may run after the factory was destroyed or its list shortened, so
                // both are checked before the write.
                if (TemplateFactory* factory = self.get(); factory && i < factory->Templates.size())
                    factory->Templates[i].Template = e->as<engine::TemplateAsset>();
            });
    }
}

void TemplateFactory::onDestroy() {
    Singleton<TemplateFactory>::onDestroy();
}

engine::GameObject* TemplateFactory::InstantiateTemplate(std::string_view templateId,
                                                         engine::GameObject* parent) const {
    if (templateId.empty())
        return nullptr;
    // With duplicate ids the first entry wins, even if its template is not there yet.
    for (const auto& entry : Templates)
        if (entry.TemplateId == templateId)
            return CreateInstance(&entry, parent);
    return nullptr;
}

engine::GameObject* TemplateFactory::CreateInstance(const TemplateEntry* entry,
                                                    engine::GameObject* parent) {
    if (!entry || !entry->Template)
        return nullptr;
    return entry->Template->instantiate(parent);
}

std::vector<TemplateEntry> TemplateFactory::catalogueEntries() {
    std::vector<TemplateEntry> out;
    if (auto* catalog = engine::AssetCatalog::main())
        for (const auto& e : catalog->index().entries)
            if (e.kind == engine::AssetKind::Template && e.error.empty())
                out.push_back({.TemplateId = e.address, .assetReference = e.address});
    return out;
}

}  // namespace qm
