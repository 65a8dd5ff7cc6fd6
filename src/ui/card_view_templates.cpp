#include "ui/card_view_templates.h"

#include <array>
#include <functional>
#include <tuple>

#include "core/services/utf8.h"
#include "engine/anim/particle_renderer.h"
#include "engine/anim/particle_system.h"
#include "engine/assets/asset.h"
#include "engine/assets/asset_catalog.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_sprite_sheet.h"
#include "engine/ui/ui_factory.h"
#include "ui/battle_effect.h"
#include "ui/battle_icon_tooltip.h"
#include "ui/card_battle_refs.h"
#include "ui/card_content_refs.h"
#include "ui/card_factory.h"
#include "ui/tooltip_templates.h"
#include "ui/card_highlight.h"
#include "ui/card_rarity_refs.h"
#include "ui/card_stats_refs.h"
#include "ui/icon_text.h"
#include "ui/multi_particle_effect.h"
#include "ui/rank_frame_ui.h"
#include "ui/show_asc_img.h"
#include "ui/ability_icon_subtext.h"
#include "ui/status_icon_view.h"

namespace qm {

namespace {

using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

constexpr std::array<CardSize, 4> kSizes{CardSize::SMALL, CardSize::NORMAL, CardSize::LARGE,
                                         CardSize::SIMPLE};
constexpr std::array<const char*, 7> kRealms{"Chaos",   "Light", "Myth",  "Nature",
                                             "Neutral", "Order", "Shadow"};
constexpr int kMaxStars = 5;
// Champions ascend up to this level.
constexpr int kAscensionLevels = 10;
// The plates' top edge above the card's foot: the stats strip is centred 30 up with plates 36
// high (48), and the book's copy counter between them reaches 50.
constexpr float kPlatesTop = 50.f;
// The smallest sizes a name and a rule text shrink to, still readable on a card in hand.
constexpr int kTitleMinSize = 9;
constexpr int kRuleMinSize = 8;
// How much of a small card's right side the next card in hand covers (its 200 in a cell of 150).
constexpr float kHandOverlap = 50.f;
// Labels read light on the frames' dark parchment.
constexpr engine::Color kInk{0.96f, 0.93f, 0.86f, 1.f};
constexpr engine::Color kTextGround{0.08f, 0.07f, 0.06f, 0.85f};

// Card outlines by size, in canvas units. The stats box keeps its own widths (201 down, 219 up)
// at every size, so a small card's box overhangs a little, as the hand's art expects.
Vector2 cardSizeOf(CardSize size) {
    switch (size) {
        case CardSize::SMALL:
            return {200.f, 280.f};
        case CardSize::NORMAL:
            return {260.f, 364.f};
        case CardSize::SIMPLE:
            return {200.f, 200.f};
        default:
            return {360.f, 504.f};
    }
}

std::string sizeWord(CardSize size) {
    return utf8::toLower(cardSizeName(size));
}

std::string named(const char* stem, CardSize size) {
    return std::string(stem) + " " + cardSizeName(size);
}

std::string realmFrameSprite(const char* realm, CardSize size) {
    return "card_realm_" + utf8::toLower(realm) + "_" + sizeWord(size);
}

std::string realmIconSprite(const char* realm) {
    return "realm_icon_" + utf8::toLower(realm);
}

std::string raritySprite(int stars, CardSize size) {
    return "rarity_stars_" + std::to_string(stars) + "_" + sizeWord(size);
}

std::string rarityEffect(int stars) {
    return "rarity_vfx_" + std::to_string(stars);
}

engine::Text* label(const char* name, GameObject* parent, Vector2 at, Vector2 box, int fontSize) {
    engine::Text* t = UiFactory::text(name, parent, "", fontSize, box);
    UiFactory::place(t->gameObject(), at, box);
    t->setAlignment(engine::TextAnchor::MiddleCenter);
    t->setColor(kInk);
    return t;
}

engine::Image* picture(const char* name, GameObject* parent, Vector2 at, Vector2 box,
                       engine::Color colour = engine::Color::white()) {
    engine::Image* i = UiFactory::image(name, parent, colour, box);
    UiFactory::place(i->gameObject(), at, box);
    i->raycastTarget = false;
    return i;
}

// The stats box: attack left, health right, shield over the middle.
constexpr float kStatSymbolSize = 20.f;
constexpr float kStatSymbolX = 51.f;  // just inside the plates' inner edges (at 62)
void buildStats(GameObject& root, bool movable) {
    root.ensureRectTransform();
    // Its container sits at the card's foot; down is the container's centre.
    UiFactory::place(root, {0.f, 0.f}, {CardStatsRefs::kDownWidth, 40.f});
    auto* stats = root.addComponent<CardStatsRefs>();
    if (movable)
        stats->movementType = CardContentMovementType::PositionAndSize;
    stats->attackIcon =
        picture("AttackIcon", &root, {-80.f, 0.f}, {36.f, 36.f}, {0.85f, 0.3f, 0.2f, 1.f});
    stats->attack = label("Attack", &stats->attackIcon->gameObject(), {0.f, 0.f}, {36.f, 36.f}, 18);
    stats->healthIcon =
        picture("HealthIcon", &root, {80.f, 0.f}, {36.f, 36.f}, {0.16f, 0.5f, 0.2f, 1.f});
    stats->health = label("Health", &stats->healthIcon->gameObject(), {0.f, 0.f}, {36.f, 36.f}, 18);
    // Each plate's number beside the set's symbol of what it counts, inside the plates, as the
    // champion panels show them. The factory holds the symbols once loaded; a view built
    // before they arrive shows none rather than a blank box.
    for (const auto& [name, sprite, x] : {std::tuple{"AttackSymbol", "atk", -kStatSymbolX},
                                          std::tuple{"HealthSymbol", "hp", kStatSymbolX}}) {
        engine::Image* symbol = picture(name, &root, {x, 0.f}, {kStatSymbolSize, kStatSymbolSize});
        if (SpritePtr loaded = cardDetailsSprite(sprite))
            symbol->setSprite(std::move(loaded));
        else
            symbol->gameObject().setActive(false);
    }
    stats->shieldIcon =
        picture("ShieldIcon", &root, {0.f, 0.f}, {32.f, 32.f}, {0.4f, 0.6f, 0.9f, 1.f});
    stats->shield = label("Shield", &stats->shieldIcon->gameObject(), {0.f, 0.f}, {32.f, 32.f}, 16);
    stats->shieldIcon->gameObject().setActive(false);
}

CardRarityRefs* buildRarity(GameObject& root) {
    root.ensureRectTransform();
    UiFactory::place(root, {0.f, 0.f}, {32.f, 32.f});
    auto* rarity = root.addComponent<CardRarityRefs>();
    rarity->icon = picture("Icon", &root, {0.f, 0.f}, {32.f, 32.f});
    rarity->rarityContainerVFX = UiFactory::object("VFX", &root, {32.f, 32.f});
    return rarity;
}

enum class Family { Book, Battle, Champion };

void buildCardView(GameObject& root, CardSize size, Family family) {
    root.ensureRectTransform();
    const Vector2 card = cardSizeOf(size);
    UiFactory::place(root, {0.f, 0.f}, card);
    CardInfoRefs* refs = family == Family::Book
                             ? root.addComponent<CardInfoRefs>()
                             : static_cast<CardInfoRefs*>(root.addComponent<CardBattleRefs>());
    refs->size = size;
    refs->currentAssetSize = size;
    auto* battle = dynamic_cast<CardBattleRefs*>(refs);

    GameObject* under = UiFactory::object("HighlightUnder", &root, card);

    // The art: a battle view sorts it on its own canvas, masked; a book view draws it plainly.
    // A square simple view has no room above the art for its title: its art sits just below
    // the middle, between the stats and the title.
    // A champion's flavour and its realm line take more room than an ally's rule text leaves:
    // its art is shorter (same top edge), so that neither text reaches into it.
    const bool champion = family == Family::Champion;
    const Vector2 art{card.x - 24.f, card.y * (champion ? 0.38f : 0.45f)};
    const Vector2 artAt{0.f, card.y * (size == CardSize::SIMPLE ? -0.02f
                                       : champion                ? 0.155f
                                                                 : 0.12f)};
    if (battle) {
        GameObject* canvasObject = UiFactory::object("ImageCanvas", &root, card);
        auto* canvas = canvasObject->addComponent<engine::Canvas>();
        canvas->sortingOrder = -2;
        battle->imageCanvas = canvas;
        battle->imageNoCanvas = UiFactory::object("ImageNoCanvas", &root, card);
        engine::Image* mask = picture("Mask", battle->imageNoCanvas.get(), artAt, art);
        battle->imageMask = mask;
        refs->CardImage = picture("Image", &mask->gameObject(), {0.f, 0.f}, art);
    } else {
        refs->CardImage = picture("Image", &root, artAt, art);
    }

    GameObject* common = UiFactory::object("Common", &root, card);
    auto* commonRefs = common->addComponent<CardCommonRefs>();
    commonRefs->background = picture("Frame", common, {0.f, 0.f}, card);
    refs->commonRefs = commonRefs;

    GameObject* top = UiFactory::object("Top", &root, {card.x, 48.f});
    UiFactory::place(*top, {0.f, card.y / 2.f - 30.f}, {card.x, 48.f});
    auto* topRefs = top->addComponent<CardTopRefs>();
    // A small battle card in hand lies under its right neighbour's left edge: its name keeps to
    // the part that shows, right of the mana cost.
    const bool handCard = family == Family::Battle && size == CardSize::SMALL;
    const float titleLeft = -card.x / 2.f + 40.f;
    const float titleRight = handCard ? card.x / 2.f - kHandOverlap - 4.f : card.x / 2.f - 40.f;
    topRefs->title = label("Title", top, {(titleLeft + titleRight) / 2.f, -6.f},
                           {titleRight - titleLeft, 28.f}, 16);
    // A long name takes two lines or a smaller size before it is cut.
    topRefs->title->setResizeTextForBestFit(true);
    topRefs->title->setResizeTextRange(kTitleMinSize, topRefs->title->fontSize());
    topRefs->manaCost = label("ManaCost", top, {-card.x / 2.f + 26.f, 0.f}, {36.f, 36.f}, 20);
    topRefs->manaCostThick =
        label("ManaCostThick", top, {-card.x / 2.f + 26.f, 0.f}, {36.f, 36.f}, 22);
    topRefs->manaCostThick->setFontStyle(engine::FontStyle::Bold);
    topRefs->manaCostThick->gameObject().setActive(false);
    if (family == Family::Champion)
        for (int i = 0; i < 3; ++i)
            topRefs->realmIcons.emplace_back(picture(("RealmIcon" + std::to_string(i)).c_str(), top,
                                                     {card.x / 2.f - 20.f - 26.f * i, -30.f},
                                                     {22.f, 22.f}));
    refs->topRefs = topRefs;

    if (size != CardSize::SIMPLE) {
        // From the art's bottom edge down to just above the stat plates (and the book's copy
        // counter between them), so that no plate hides a line; long texts shrink to fit.
        // In hand, a small battle card's text keeps to the part its neighbour leaves.
        const float top = artAt.y - art.y / 2.f;
        const float bottom = -card.y / 2.f + kPlatesTop + 2.f;
        const float left = -card.x / 2.f + 15.f;
        const float right = handCard ? card.x / 2.f - kHandOverlap - 4.f : card.x / 2.f - 15.f;
        const Vector2 box{right - left, top - bottom};
        const float flavour = champion ? box.y / 2.f : card.y * 0.1f;
        GameObject* description = UiFactory::object("Description", &root, box);
        UiFactory::place(*description, {(left + right) / 2.f, (top + bottom) / 2.f}, box);
        auto* descriptionRefs = description->addComponent<CardDescriptionRefs>();
        // A champion's back carries a device where an ally's rule box is plain: its texts get
        // a ground of their own, so that no line reads over a picture.
        if (champion)
            picture("TextGround", description, {0.f, 0.f}, box, kTextGround);
        descriptionRefs->description = label("Text", description, {0.f, box.y / 2.f - flavour / 2.f},
                                             {box.x, flavour}, 12);
        descriptionRefs->abilityDescription =
            label("Ability", description, {0.f, -flavour / 2.f}, {box.x, box.y - flavour}, 12);
        for (engine::Text* t : {descriptionRefs->description.get(), descriptionRefs->abilityDescription.get()}) {
            t->setResizeTextForBestFit(true);
            t->setResizeTextRange(kRuleMinSize, t->fontSize());
        }
        refs->descriptionRefs = descriptionRefs;
    }

    GameObject* statsContainer = UiFactory::object("StatsContainer", &root, {card.x, 40.f});
    UiFactory::place(*statsContainer, {0.f, -card.y / 2.f + 30.f}, {card.x, 40.f});
    refs->statsContainer = statsContainer;
    // A battle ally gets its stats box per card; a champion's is part of its template, since
    // filling a champion view never makes one.
    if (family != Family::Battle) {
        GameObject* stats = UiFactory::object("Stats", statsContainer);
        buildStats(*stats, false);
        refs->statsRefs = stats->getComponent<CardStatsRefs>();
        // A champion's ascension badge holds the middle of the strip: its shield goes beside
        // the health, where the badge cannot hide it.
        if (family == Family::Champion)
            UiFactory::place(refs->statsRefs->shieldIcon->gameObject(), {40.f, 0.f}, {32.f, 32.f});
    }
    GameObject* rarityContainer = UiFactory::object("RarityContainer", &root, {32.f, 32.f});
    UiFactory::place(*rarityContainer, {card.x / 2.f - 22.f, card.y / 2.f - 22.f}, {32.f, 32.f});
    refs->rarityContainer = rarityContainer;
    refs->rarityRefs = buildRarity(*UiFactory::object("Rarity", rarityContainer));

    refs->effectsParent = UiFactory::object("Effects", &root, card);
    if (battle) {
        battle->Abilities = UiFactory::object("Abilities", &root, {card.x, 40.f});
        UiFactory::place(*battle->Abilities, {0.f, card.y / 2.f + 24.f}, {card.x, 40.f});
        GameObject* left = UiFactory::object("LeftIcons", &root, {40.f, card.y});
        UiFactory::place(*left, {-card.x / 2.f - 24.f, 0.f}, {40.f, card.y});
        battle->leftIcons = left;
        battle->leftIconsCanvas = left->addComponent<engine::Canvas>();
        battle->AbilityIconTemplate = "StatusIcon";
        battle->AbilityIconTemplateLarge = "StatusIcon LARGE";
        if (family == Family::Champion) {
            GameObject* asc = UiFactory::object("Ascension", &root, {40.f, 40.f});
            // On the bottom strip, clear of the description.
            UiFactory::place(*asc, {0.f, -card.y / 2.f + 22.f}, {40.f, 40.f});
            auto* ascension = asc->addComponent<ShowAscImg>();
            ascension->image = asc->addComponent<engine::Image>();
            // One plain badge per ascension level until the progression art replaces them.
            for (int level = 1; level <= kAscensionLevels; ++level)
                ascension->levelImages.push_back(
                    engine::Sprite::create("champion_ascension_" + std::to_string(level), 4, 4));
            battle->ascensionIcon = ascension;
            // The rank's frame rims the card from behind.
            engine::Image* rim = picture("RankFrame", &root, {0.f, 0.f},
                                         {card.x + 12.f, card.y + 12.f});
            rim->gameObject().transform().setSiblingIndex(0);
            rim->setColor({1.f, 1.f, 1.f, 0.f});
            auto* rankFrame = rim->gameObject().addComponent<RankFrameUI>();
            rankFrame->image = rim;
            rankFrame->_type = RankFrameUI::type::Battle;
            battle->rankFrame = rankFrame;
        }
    }

    GameObject* over = UiFactory::object("HighlightOver", &root, card);
    auto* highlight = root.addComponent<CardHighlight>();
    highlight->_parentOver = over;
    highlight->_parentUnder = under;
    refs->highlight = highlight;
}

// An effect: one particle system, drawn over the card on the layer it is given.
void buildEffect(GameObject& root, engine::Color colour, float rate, bool battleEffect) {
    root.ensureRectTransform();
    auto* ps = root.addComponent<engine::anim::ParticleSystem>();
    ps->main.startColor = colour;
    ps->main.startLifetime = engine::anim::MinMax{0.8f};
    ps->main.startSpeed = engine::anim::MinMax{20.f};
    ps->main.startSize = engine::anim::MinMax{6.f};
    ps->main.loop = true;
    ps->main.playOnAwake = false;
    ps->emission.rateOverTime = rate;
    root.addComponent<engine::anim::ParticleRenderer>();
    if (battleEffect)
        root.addComponent<BattleEffect>();
    else
        root.addComponent<MultiParticleEffect>();
}

struct PoolTemplate {
    ObjectCache CardHighlightFactory::*pool;
    const char* name;
    engine::Color colour;
};

const std::array<PoolTemplate, 13> kPools{{
    {&CardHighlightFactory::cardFlatUnderCache, "highlight_card_flat_under", {1.f, 1.f, 1.f, 1.f}},
    {&CardHighlightFactory::cardFlatOverCache, "highlight_card_flat_over", {1.f, 1.f, 1.f, 1.f}},
    {&CardHighlightFactory::cardFlatOverMinionCache,
     "highlight_card_flat_over_minion",
     {1.f, 1.f, 1.f, 1.f}},
    {&CardHighlightFactory::cardGlowingUnderCache,
     "highlight_card_glowing_under",
     {1.f, 1.f, 0.8f, 1.f}},
    {&CardHighlightFactory::cardGlowingOverCache,
     "highlight_card_glowing_over",
     {1.f, 1.f, 0.8f, 1.f}},
    {&CardHighlightFactory::cardGlowingOverMinionCache,
     "highlight_card_glowing_over_minion",
     {1.f, 1.f, 0.8f, 1.f}},
    {&CardHighlightFactory::cardBattleUnderCache,
     "highlight_card_simple_under",
     {1.f, 1.f, 1.f, 1.f}},
    {&CardHighlightFactory::cardBattleOverCache,
     "highlight_card_simple_over",
     {1.f, 1.f, 1.f, 1.f}},
    {&CardHighlightFactory::championFlatUnderCache,
     "highlight_champion_flat_under",
     {1.f, 0.9f, 0.6f, 1.f}},
    {&CardHighlightFactory::championFlatOverCache,
     "highlight_champion_flat_over",
     {1.f, 0.9f, 0.6f, 1.f}},
    {&CardHighlightFactory::bloodAbilityFlatUnderCache,
     "highlight_blood_ability_flat_under",
     {1.f, 0.4f, 0.4f, 1.f}},
    {&CardHighlightFactory::bloodAbilityFlatOverCache,
     "highlight_blood_ability_flat_over",
     {1.f, 0.4f, 0.4f, 1.f}},
    {&CardHighlightFactory::bloodAbilityGlowingOverCache,
     "highlight_blood_ability_glowing_over",
     {1.f, 0.5f, 0.5f, 1.f}},
}};

void fillAssets(CardAssetsTemplate& assets, CardSize size) {
    auto realms = assets.realms();
    for (std::size_t i = 0; i < kRealms.size(); ++i) {
        realms[i]->backgroundName = realmFrameSprite(kRealms[i], size);
        realms[i]->realmIconName = realmIconSprite(kRealms[i]);
    }
    assets.rarityIconNames.clear();
    assets.rarityVFX.clear();
    assets.rarityIcons.assign(kMaxStars + 1, nullptr);
    for (int stars = 0; stars <= kMaxStars; ++stars) {
        assets.rarityIconNames.push_back(raritySprite(stars, size));
        // No star, no sparkle.
        assets.rarityVFX.push_back(stars == 0 ? std::string() : rarityEffect(stars));
    }
}

CardContentTemplate contentOf(const std::string& cardTemplate, CardSize size) {
    return {.cardTemplate = cardTemplate,
            .top = "",
            .description = "",
            .stats = named("CardStats", size),
            .rarity = named("CardRarity", size)};
}

void buildFactory(GameObject& root) {
    auto* pools = root.addComponent<CardHighlightFactory>();
    for (const auto& p : kPools) {
        (pools->*p.pool).templateName = p.name;
        (pools->*p.pool).cacheParent = &root;
    }
    auto* f = root.addComponent<CardFactory>();
    f->highlights = pools;
    f->_cardBattleTemplateSmall = contentOf(named("CardBattle", CardSize::SMALL), CardSize::SMALL);
    f->cardBattleTemplateNormal =
        contentOf(named("CardBattle", CardSize::NORMAL), CardSize::NORMAL);
    f->cardBattleTemplateLarge = contentOf(named("CardBattle", CardSize::LARGE), CardSize::LARGE);
    f->cardBattleTemplateSimple =
        contentOf(named("CardBattle", CardSize::SIMPLE), CardSize::SIMPLE);
    f->championTemplateSmall = contentOf(named("Champion", CardSize::SMALL), CardSize::SMALL);
    f->championTemplateNormal = contentOf(named("Champion", CardSize::NORMAL), CardSize::NORMAL);
    f->championTemplateLarge = contentOf(named("Champion", CardSize::LARGE), CardSize::LARGE);
    f->_cardBookTemplateSmall = named("CardBook", CardSize::SMALL);
    f->_cardBookTemplateNormal = named("CardBook", CardSize::NORMAL);
    f->_cardBookTemplateLarge = named("CardBook", CardSize::LARGE);
    f->_cardSimpleTemplate = named("CardBook", CardSize::SIMPLE);
    fillAssets(f->assetsTemplateSmall, CardSize::SMALL);
    fillAssets(f->assetsTemplateNormal, CardSize::NORMAL);
    fillAssets(f->assetsTemplateLarge, CardSize::LARGE);
    fillAssets(f->assetsTemplateSimple, CardSize::SIMPLE);
    f->playerChampionSprites = {.background = nullptr,
                                .mask = nullptr,
                                .backgroundName = "champion_back_player",
                                .maskName = "champion_mask"};
    f->enemyChampionSprites = {.background = nullptr,
                               .mask = nullptr,
                               .backgroundName = "champion_back_enemy",
                               .maskName = "champion_mask"};
    f->cardDefaultHighlight = {1.f, 1.f, 1.f, 1.f};
    f->cardValidActionHighlight = {0.2f, 1.f, 0.35f, 1.f};
    f->cardInvalidActionHighlight = {1.f, 0.2f, 0.2f, 1.f};
}

void buildStatusIcon(GameObject& root, float side) {
    root.ensureRectTransform();
    UiFactory::place(root, {0.f, 0.f}, {side, side});
    auto* view = root.addComponent<StatusIconView>();
    view->image = root.addComponent<engine::Image>();
    view->tooltip = root.addComponent<BattleIconTooltip>();
    view->tooltip->managedByOther = true;
}

void buildIconSubtext(GameObject& root) {
    root.ensureRectTransform();
    UiFactory::place(root, {0.f, -20.f}, {40.f, 20.f});
    auto* label = root.addComponent<AbilityIconSubtext>();
    label->text = root.addComponent<engine::Text>();
    label->text->setAlignment(engine::TextAnchor::MiddleCenter);
}

}  // namespace

void registerCardViewTemplates() {
    auto& engine = engine::Engine::current();
    engine.registerTemplate("CardFactory", buildFactory);
    for (CardSize size : kSizes) {
        engine.registerTemplate(named("CardBook", size),
                                [size](GameObject& g) { buildCardView(g, size, Family::Book); });
        engine.registerTemplate(named("CardBattle", size),
                                [size](GameObject& g) { buildCardView(g, size, Family::Battle); });
        if (size != CardSize::SIMPLE)
            engine.registerTemplate(named("Champion", size), [size](GameObject& g) {
                buildCardView(g, size, Family::Champion);
            });
        const bool hand = size == CardSize::SMALL || size == CardSize::NORMAL;
        engine.registerTemplate(named("CardStats", size),
                                [hand](GameObject& g) { buildStats(g, hand); });
        engine.registerTemplate(named("CardRarity", size), [](GameObject& g) { buildRarity(g); });
    }
    for (int stars = 1; stars <= kMaxStars; ++stars)
        engine.registerTemplate(rarityEffect(stars), [stars](GameObject& g) {
            buildEffect(g, {1.f, 0.85f, 0.3f, 1.f}, 4.f * static_cast<float>(stars), false);
        });
    for (const auto& p : kPools)
        engine.registerTemplate(
            p.name, [colour = p.colour](GameObject& g) { buildEffect(g, colour, 20.f, false); });
    engine.registerTemplate("StatusIcon", [](GameObject& g) { buildStatusIcon(g, 28.f); });
    engine.registerTemplate("StatusIcon LARGE", [](GameObject& g) { buildStatusIcon(g, 44.f); });
    engine.registerTemplate(AbilityIconSubtext::TEMPLATE, buildIconSubtext);
}

std::vector<std::string> cardViewArtNames() {
    std::vector<std::string> names;
    for (CardSize size : kSizes) {
        for (const char* realm : kRealms)
            names.push_back(realmFrameSprite(realm, size));
        for (int stars = 0; stars <= kMaxStars; ++stars)
            names.push_back(raritySprite(stars, size));
    }
    for (const char* realm : kRealms)
        names.push_back(realmIconSprite(realm));
    for (const char* n : {"champion_back_player", "champion_back_enemy", "champion_mask"})
        names.push_back(n);
    return names;
}

void loadCardFactoryArt(CardFactory& factory) {
    auto* catalog = engine::AssetCatalog::main();
    if (!catalog)
        return;
    engine::Ref<CardFactory> owner(&factory);
    auto load = [catalog, owner](const std::string& name,
                                 std::function<void(CardFactory&, SpritePtr)> put) {
        if (name.empty())
            return;
        catalog->loadAsset(name, engine::AssetKind::Sprite,
                           [owner, put = std::move(put)](engine::AssetHandle handle) {
                               CardFactory* f = owner.get();
                               auto sprite = handle.result<engine::SpriteAsset>();
                               if (f && sprite)
                                   put(*f, sprite->sprite());
                           });
    };
    using Get = CardAssetsTemplate& (*)(CardFactory&);
    const std::array<Get, 4> sizes{
        [](CardFactory& f) -> CardAssetsTemplate& { return f.assetsTemplateSmall; },
        [](CardFactory& f) -> CardAssetsTemplate& { return f.assetsTemplateNormal; },
        [](CardFactory& f) -> CardAssetsTemplate& { return f.assetsTemplateLarge; },
        [](CardFactory& f) -> CardAssetsTemplate& { return f.assetsTemplateSimple; }};
    for (Get get : sizes) {
        CardAssetsTemplate& assets = get(factory);
        auto realms = assets.realms();
        for (std::size_t i = 0; i < realms.size(); ++i) {
            load(realms[i]->backgroundName, [get, i](CardFactory& f, SpritePtr s) {
                get(f).realms()[i]->background = std::move(s);
            });
            load(realms[i]->realmIconName, [get, i](CardFactory& f, SpritePtr s) {
                get(f).realms()[i]->realmIcon = std::move(s);
            });
        }
        for (std::size_t stars = 0; stars < assets.rarityIconNames.size(); ++stars)
            load(assets.rarityIconNames[stars], [get, stars](CardFactory& f, SpritePtr s) {
                auto& icons = get(f).rarityIcons;
                if (stars < icons.size())
                    icons[stars] = std::move(s);
            });
    }
    load(factory.playerChampionSprites.backgroundName,
         [](CardFactory& f, SpritePtr s) { f.playerChampionSprites.background = std::move(s); });
    load(factory.enemyChampionSprites.backgroundName,
         [](CardFactory& f, SpritePtr s) { f.enemyChampionSprites.background = std::move(s); });
    load(factory.playerChampionSprites.maskName, [](CardFactory& f, SpritePtr s) {
        f.playerChampionSprites.mask = s;
        f.enemyChampionSprites.mask = std::move(s);
    });
    // The icons of icon texts and detail boxes, in the order they arrive.
    for (const std::string& name : cardDetailSpriteNames())
        load(name, [](CardFactory& f, SpritePtr s) { f.cardDetailsImages.push_back(std::move(s)); });
    // Every label's inline icons (the icon words of texts) draw from this sheet.
    catalog->loadAsset("text_icons", engine::AssetKind::SpriteSheet, [](engine::AssetHandle handle) {
        if (auto sheet = handle.result<engine::SpriteSheetAsset>())
            engine::TextSpriteSheet::setStandard(engine::makeTextSpriteSheet(*sheet));
    });
}

}  // namespace qm
