#pragma once
// What the battle rules ask of the battle view: the side log's new entries, card view places,
// hits and effects. The battle screen implements it; tests, the simulator and the computer
// opponent's trial runs use HeadlessBattleView, which shows nothing and keeps what it was told.
#include <optional>
#include <string>
#include <vector>

namespace qm {

class CardInstance;
class CardSlot;
class GameLogEntry;

struct ViewPoint {
    float x = 0, y = 0, z = 0;
};

// Where a card's view stands: its position and local scale.
struct CardViewPlace {
    ViewPoint position;
    ViewPoint localScale{1, 1, 1};
};

class BattleViewSink {
  public:
    // The layer on which ability effects play.
    static constexpr int ABILITY_VFX = 209;

    virtual ~BattleViewSink() = default;

    // A new move-log entry, newest at the top of the side panel.
    virtual void onLogEntryAdded(const GameLogEntry& entry) = 0;
    // The place of the card's view; none when the card has no view.
    virtual std::optional<CardViewPlace> cardViewPlace(const std::string& cardInstanceId) const = 0;
    // Queues the loading of the card's ability and dissolve effects.
    virtual void loadEffects(const CardInstance& card, bool localPlayersCard) = 0;
    virtual void showDamageHit(int amount, const CardSlot& slot) = 0;
    virtual void playEffectAtPosition(const std::string& effectPath, const ViewPoint& position,
                                      int layer) = 0;
    // Where the blood-ability widget of that equipment stands; none without one.
    virtual std::optional<ViewPoint> equipmentWidgetPosition(
        const std::string& equipmentInstanceId) const = 0;
};

class HeadlessBattleView final : public BattleViewSink {
  public:
    std::vector<const GameLogEntry*> logEntries;
    std::vector<std::string> effectsPlayed;
    int hitsShown = 0;

    void onLogEntryAdded(const GameLogEntry& entry) override { logEntries.push_back(&entry); }
    std::optional<CardViewPlace> cardViewPlace(const std::string&) const override {
        return std::nullopt;
    }
    void loadEffects(const CardInstance&, bool) override {}
    void showDamageHit(int, const CardSlot&) override { ++hitsShown; }
    void playEffectAtPosition(const std::string& effectPath, const ViewPoint&, int) override {
        effectsPlayed.push_back(effectPath);
    }
    std::optional<ViewPoint> equipmentWidgetPosition(const std::string&) const override {
        return ViewPoint{};
    }
};

}  // namespace qm
