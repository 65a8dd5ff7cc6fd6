/*
 * Renders card views off-screen and writes a PNG picture and a text tree dump for each one.
 * Arguments are parsed into options, and a sheet then builds a stage holding the asset catalogue,
 * content, texts, card factory and canvas. For each chosen card and size it creates a view, steps
 * the engine until pending assets are in, dumps and renders the view, then destroys it before the
 * next. The stage plugs itself into process-wide hooks, the main catalogue and the text archive
 * entry, and unplugs them when destroyed, so it has to live as long as views are being built and
 * drawn.
 */
#include "ui_tool.h"
#include "tool_stage.h"
#include "widget_commands.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/fighting_cards.h"
#include "core/content/ally.h"
#include "core/content/champion.h"
#include "core/content/equipment.h"
#include "core/content/json_tools.h"
#include "core/content/relic.h"
#include "core/content/spell.h"
#include "core/text/text_environment.h"
#include "core/text/text_manager.h"
#include "engine/assets/asset_catalog.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/tree_dump.h"
#include "engine/ui/ui_factory.h"
#include "platform/command_line.h"
#include "platform/data_folder.h"
#include "render/offscreen_renderer.h"
#include "sim_setup.h"
#include "ui/card_battle_refs.h"
#include "ui/card_factory.h"
#include "ui/card_highlight.h"
#include "ui/card_view_templates.h"

namespace qm::tools {

namespace {

struct Options {
    std::string command;
    // Empty means the built-in default content; an empty card likewise means every card of the
    // content.
    std::string content;
    std::string card;
    std::string out;
    // Optional, so that a value of 0 differs from an option not given: "--shield 0" calls the
    // setter with 0, while leaving it out calls nothing.
    std::optional<int> strength, health, maxHealth, shield, mana, layer;
    std::string highlight;
};

// The order here is the order of the output lines. With these four sizes the cards command makes
// eight pictures per card, book and battle for each size, and battle-card makes four.
constexpr CardSize kSizes[] = {CardSize::SMALL, CardSize::NORMAL, CardSize::LARGE,
                               CardSize::SIMPLE};

// Returns a value when the run has to end here, with the exit code and texts to pass on, and
// nothing when o is filled in and work can start. The options are bound to o's fields by
// reference, so parsing writes straight into them.
std::optional<platform::CommandLineExit> parse(const std::vector<std::string>& args, Options& o) {
    CLI::App app("Shows the UI's pieces off-screen, as PNG pictures and tree dumps.",
                 "quillmoor-ui");
    auto* cards = app.add_subcommand("cards", "every card (or one) as book and battle views");
    cards->add_option("--content", o.content, "a content folder or archive (SOURCE)");
    cards->add_option("--card", o.card, "only this card (ID)");
    cards->add_option("--out", o.out, "the folder written into (DIR)")->required();
    auto* battle = app.add_subcommand("battle-card", "one card's battle views after the setters");
    battle->add_option("--content", o.content, "a content folder or archive (SOURCE)");
    battle->add_option("--card", o.card, "the card (ID)")->required();
    battle->add_option("--out", o.out, "the folder written into (DIR)")->required();
    battle->add_option("--strength", o.strength, "SetStrength");
    battle->add_option("--health", o.health, "SetHealth");
    battle->add_option("--max-health", o.maxHealth, "the card's maximum health");
    battle->add_option("--shield", o.shield, "SetShield");
    battle->add_option("--mana", o.mana, "SetManaCost");
    battle->add_option("--layer", o.layer, "updateBattleViewLayer");
    battle->add_option("--highlight", o.highlight, "a flat or pulsing highlight")
        ->check(CLI::IsMember({"flat", "pulsing"}));
    // Exactly one subcommand is required, which lets the choice below treat "not cards" as
    // battle-card.
    app.require_subcommand(1);
    if (auto done = platform::parseCommandLine(app, args))
        return done;
    o.command = cards->parsed() ? "cards" : "battle-card";
    return std::nullopt;
}

// Every card definition of the content, in list order: allies, spells, champions, equipment,
// relics.
std::vector<std::shared_ptr<Card>> allCards() {
    std::vector<std::shared_ptr<Card>> out;
    // Generic because each getList call yields a list of a different card type. A null list or a
    // null entry is skipped, so users of the result can dereference every pointer without a test.
    auto add = [&out](auto list) {
        if (list)
            for (const auto& c : *list)
                if (c)
                    out.push_back(c);
    };
    add(JsonTools::getList<Ally>(false));
    add(JsonTools::getList<Spell>(false));
    add(JsonTools::getList<Champion>(false));
    add(JsonTools::getList<Equipment>(false));
    add(JsonTools::getList<Relic>(false));
    return out;
}

// Makes the battle-side state a view is built from. Champions are assembled by hand at level 1,
// other cards go through BuildCardInstance.
std::shared_ptr<CardInstance> battleInstance(const Card& card) {
    if (card.cardType == CardType::CHAMPION) {
        auto hero = std::make_shared<CardInstanceChampion>();
        hero->id = card.idString;
        hero->card = card.cloneForBattle();
        hero->level = 1;
        hero->currentLevel = 1;
        hero->loreSpheres = card.loreSpheres;
        // Current and maximum health both start from the definition: strength 3 and health 5 give
        // strengthCurrent 3, maxHealth 5 and healthCurrent 5. A champion that is no AttackCard
        // keeps the instance's own defaults.
        if (const auto* attack = dynamic_cast<const AttackCard*>(&card)) {
            hero->strengthCurrent = attack->strength;
            hero->maxHealth = attack->health;
            hero->healthCurrent = attack->health;
        }
        return hero;
    }
    return CardInstance::BuildCardInstance(card.idString, card, false);
}

// Holds the options by reference, so they must outlive it. The factory and canvas pointers are
// borrowed from the stage inside run and are good only while run is executing.
class Sheet {
  public:
    explicit Sheet(const Options& options) : options_(options) {}

    // Gives the exit code. A setup failure ends the run at once, but a single view that fails is
    // only counted and the rest are still made; one failure or ten both give 1.
    int run(UiToolResult& result) {
        engine::Engine engine;
        engine.useManualClock();
        // Declared after the engine so that it is destroyed first: its destructor still needs the
        // current engine to destroy the factory object.
        CardStage stage(engine, options_.content);
        if (!stage.factory()) {
            result.err += stage.error() + "\n";
            return 1;
        }
        factory_ = stage.factory();
        canvas_ = stage.canvas();
        std::error_code made;
        // The error_code form reports failure without throwing, and a folder that already exists
        // is not an error.
        std::filesystem::create_directories(options_.out, made);
        if (made) {
            result.err += "cannot make " + options_.out + ": " + made.message() + "\n";
            return 1;
        }

        std::vector<std::shared_ptr<Card>> cards = allCards();
        if (!options_.card.empty())
            std::erase_if(cards, [this](const auto& c) { return c->idString != options_.card; });
        // Reached either with content that has no cards or with an ID that matched none, hence the
        // two messages.
        if (cards.empty()) {
            result.err += options_.card.empty() ? "the content has no cards\n"
                                                : "no card " + options_.card + "\n";
            return 1;
        }
        int failures = 0;
        for (const auto& card : cards)
            for (CardSize size : kSizes) {
                // Book views belong to the cards command alone; battle views are made for both.
                // shoot returns true on success, so its negation adds 1 per failure.
                if (options_.command == "cards")
                    failures += !shoot(engine, result, *card, "book", size, [&] {
                        return &factory_
                                    ->instantiateCardBook(size, bookTemplate(size), card, canvas_,
                                                          false)
                                    ->gameObject();
                    });
                failures += !shoot(engine, result, *card, "battle", size, [&] {
                    CardBattleRefs* view = battleView(*card, size);
                    if (view && options_.command == "battle-card")
                        applySetters(*view);
                    return view ? &view->gameObject() : nullptr;
                });
            }
        return failures ? 1 : 0;
    }

  private:
    const std::string& bookTemplate(CardSize size) const {
        switch (size) {
            case CardSize::SMALL:
                return factory_->_cardBookTemplateSmall;
            case CardSize::NORMAL:
                return factory_->_cardBookTemplateNormal;
            case CardSize::SIMPLE:
                return factory_->_cardSimpleTemplate;
            default:
                return factory_->_cardBookTemplateLarge;
        }
    }

    // Picks the factory call for the card's kind and size. Null means no instance could be built,
    // which shoot reports as "no view".
    CardBattleRefs* battleView(const Card& card, CardSize size) {
        auto instance = battleInstance(card);
        if (!instance)
            return nullptr;
        // Keeps the instance referenced until shoot has destroyed the view made from it.
        instance_ = instance;
        if (auto hero = std::dynamic_pointer_cast<CardInstanceChampion>(instance)) {
            switch (size) {
                case CardSize::SMALL:
                    return factory_->instantiateChampionSmall(hero, canvas_, true, nullptr, false);
                case CardSize::NORMAL:
                    return factory_->instantiateChampion(hero, canvas_, true, nullptr);
                case CardSize::LARGE:
                    return factory_->instantiateChampionLarge(hero, canvas_, true, nullptr);
                default:
                    // No champion template of this size: the definition's simple battle view.
                    return factory_->instantiateCardBattleSimple(instance->card, canvas_, false);
            }
        }
        switch (size) {
            case CardSize::SMALL:
                return factory_->instantiateCardBattleSmall(instance, canvas_);
            case CardSize::NORMAL:
                return factory_->instantiateCardBattleNormal(instance, canvas_);
            case CardSize::SIMPLE:
                return factory_->instantiateCardBattleSimple(instance, canvas_);
            default:
                // Only allies get the large view from their instance; other cards pass the
                // definition held by it.
                return instance->isAlly()
                           ? factory_->instantiateBattleCardLarge(instance, canvas_)
                           : factory_->instantiateBattleCardLarge(instance->card, 1, canvas_);
        }
    }

    // Applies only the options that were given, so the rest of the view stays as the factory built
    // it. Maximum health has no setter here and is written into the instance first: with
    // "--max-health 8 --health 5" the maximum is already 8 when SetHealth(5) runs.
    void applySetters(CardBattleRefs& view) {
        if (auto* attack = dynamic_cast<CardInstanceAttack*>(view.cardInstance.get());
            attack && options_.maxHealth)
            attack->maxHealth = *options_.maxHealth;
        if (options_.strength)
            view.SetStrength(*options_.strength);
        if (options_.health)
            view.SetHealth(*options_.health);
        if (options_.shield)
            view.SetShield(nullptr, *options_.shield);
        if (options_.mana)
            view.SetManaCost(*options_.mana);
        if (options_.layer)
            view.updateBattleViewLayer(*options_.layer);
        // Parsing admits only "flat" and "pulsing", so the remaining case is an empty string,
        // which leaves the highlight alone.
        if (CardHighlight* h = view.highlight.get()) {
            if (options_.highlight == "flat")
                h->SetFlat(CardHighlightColor::DEFAULT);
            else if (options_.highlight == "pulsing")
                h->SetPulsing();
        }
    }

    static void settle(engine::Engine& engine) { CardStage::settle(engine); }

    // Makes one view's two files and cleans up after it. The text dump is written first, so if
    // that fails no picture is attempted. The view is built by a callback so that book and battle
    // views share the same settling, writing and clean-up.
    bool shoot(engine::Engine& engine, UiToolResult& result, const Card& card, const char* family,
               CardSize size, const std::function<engine::GameObject*()>& build) {
        const std::string stem =
            card.idString + "-" + family + "-" + std::string(utf8Lower(cardSizeName(size)));
        engine::GameObject* view = build();
        if (!view) {
            result.err += stem + ": no view\n";
            return false;
        }
        engine::Ref<engine::GameObject> keep(view);
        settle(engine);
        std::string dump;
        appendDump(engine, *view, dump);
        const auto base = std::filesystem::path(options_.out) / stem;
        if (std::string why; !platform::writeFileAtomically(base.string() + ".txt", dump, &why, 0644)) {
            result.err += stem + ": " + why + "\n";
            if (keep)
                engine::Engine::current().destroy(keep.get());
            engine.step(1.0 / 60.0);
            instance_.reset();
            return false;
        }
        // A view without a rect transform counts as 200 by 280, which becomes a 320 by 400 picture
        // with the margin below. Fractions are dropped before the margin is added: a width of
        // 150.7 gives 270.
        const auto box = view->rectTransform() ? view->rectTransform()->sizeDelta()
                                               : engine::Vector2{200.f, 280.f};
        // A margin for the icons and highlights that stand out of the card.
        const int w = static_cast<int>(box.x) + 120, h = static_cast<int>(box.y) + 120;
        const std::string error = render::renderToPng(engine, w, h, base.string() + ".png");
        if (keep)
            engine::Engine::current().destroy(keep.get());
        // The instance is released only after the view is destroyed and one more frame has run,
        // the same order as on the failure path above.
        engine.step(1.0 / 60.0);
        instance_.reset();
        // Checked after the clean-up, so a failed render does not leave its view on the canvas for
        // the next picture. The name is printed only when both files were written.
        if (!error.empty()) {
            result.err += stem + ": " + error + "\n";
            return false;
        }
        result.out += stem + "\n";
        return true;
    }

    // Changes only the ASCII letters A to Z, so the bytes of multi-byte UTF-8 characters pass
    // through untouched.
    static std::string utf8Lower(std::string s) {
        for (auto& c : s)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return s;
    }

    // Writes parents before their children, depth first. An inactive object ends its branch, so
    // nothing below it is listed either.
    static void appendDump(engine::Engine& engine, const engine::GameObject& object,
                           std::string& out) {
        if (!object.activeInHierarchy())
            return;
        out += engine::TreeDump::line(engine, object) + "\n";
        for (engine::GameObject* child : object.children())
            appendDump(engine, *child, out);
    }

    const Options& options_;
    CardFactory* factory_ = nullptr;
    engine::GameObject* canvas_ = nullptr;
    std::shared_ptr<CardInstance> instance_;
};

}  // namespace

// Content that cannot be installed does not throw out of here: error_ is set and construction
// stops early, which run notices by the missing factory. The order matters: the catalogue is
// plugged before content and templates are used, and the text hook before the translation is
// loaded.
CardStage::CardStage(engine::Engine& engine, const std::string& content) {
    catalog_ = std::make_unique<engine::AssetCatalog>(engine::CatalogOptions{.folder = sampleAssetsFolder()});
    plugMainCatalog(catalog_.get());
    try {
        sim::installContent(content.empty() ? std::filesystem::path(QM_DEFAULT_CONTENT)
                                            : std::filesystem::path(content));
    } catch (const std::exception& e) {
        error_ = std::string("no content: ") + e.what();
        return;
    }
    // The card texts come from the content's language tables.
    TextEnvironment::archiveEntry = [](const std::string& name) {
        return JsonTools::getJsonsText(name);
    };
    // Set only once the hook is in place, so a stage that stopped earlier leaves the hook alone
    // when destroyed.
    textsPlugged_ = true;
    TextManager::loadTranslation(LoadFrom::Remote);
    registerCardViewTemplates();
    factoryObject_ = engine.instantiate("CardFactory");
    factory_ = factoryObject_ ? factoryObject_->getComponent<CardFactory>() : nullptr;
    if (!factory_) {
        error_ = "the CardFactory template gives no factory";
        return;
    }
    loadCardFactoryArt(*factory_);
    canvas_ = engine::UiFactory::canvas("Canvas");
    // One canvas unit per pixel, whatever size each picture has.
    if (auto* scaler = canvas_->getComponent<engine::CanvasScaler>())
        scaler->setEnabled(false);
    if (auto* canvas = canvas_->getComponent<engine::Canvas>())
        canvas->scaleFactor = 1.f;
    settle(engine);
}

// Also runs for a stage that stopped halfway, hence the tests. The catalogue is unplugged in the
// body, before the member that owns it is released, so the main pointer is not left dangling.
CardStage::~CardStage() {
    if (factoryObject_)
        engine::Engine::current().destroy(factoryObject_);
    if (textsPlugged_)
        TextEnvironment::archiveEntry = nullptr;
    plugMainCatalog(nullptr);
}

// Steps at 60 frames a second while assets are pending, for at most 600 steps or 10 seconds of
// engine time, then goes on even if some are still missing. The extra step at the end always runs,
// giving the last arrivals a frame to take effect; with nothing pending it is the only one.
void CardStage::settle(engine::Engine& engine) {
    auto* catalog = engine::AssetCatalog::main();
    for (int i = 0; i < 600 && catalog && catalog->pendingCount() > 0; ++i)
        engine.step(1.0 / 60.0);
    engine.step(1.0 / 60.0);
}

// When parsing ends the run, its code and texts are passed on unchanged and no engine is created.
UiToolResult runUiTool(const std::vector<std::string>& args) {
    UiToolResult result;
    Options options;
    if (auto done = parse(args, options)) {
        result.exitCode = done->code;
        result.out = done->out;
        result.err = done->err;
        return result;
    }
    Sheet sheet(options);
    result.exitCode = sheet.run(result);
    return result;
}

}  // namespace qm::tools
