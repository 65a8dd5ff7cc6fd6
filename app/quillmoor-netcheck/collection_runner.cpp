/*
 * Plays a list of collection operations against a game server and writes what each one showed,
 * sent and got back. runCollection reads the steps, installs content and managers, logs in and
 * hands over to CollectionRun, which looks up a handler by each step's name. A handler returns a
 * flag when it waits for a reply, or null when the step ends as soon as nothing is queued; runOne
 * pumps the session until then. The requests sent are picked out of the engine's log, so the log
 * sink must stay hooked in for the whole run.
 */
#include "collection_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <regex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "collection/collection_managers.h"
#include "collection/model/cards_manager.h"
#include "collection/model/craft_manager.h"
#include "collection/model/deck_for_edit.h"
#include "collection/model/decks_manager.h"
#include "core/content/json_cards_manager.h"
#include "core/services/notification_manager.h"
#include "core/services/user_prefs.h"
#include "core/user/user_deck.h"
#include "engine/engine.h"
#include "engine/log_console.h"
#include "engine/random.h"
#include "platform/command_line.h"
#include "net/game_session.h"
#include "net/headless_net_popups.h"
#include "request_runner.h"
#include "sim_setup.h"

namespace qm {

bool parseCollectionRunArguments(int argc, const char* const* argv, CollectionRunOptions& options,
                                 std::string& error, std::string* help) {
    CLI::App app("Plays the collection's operations of a file against a game server.",
                 "quillmoor-netcheck collection");
    addNetCheckOptions(app, options.session);
    app.footer("usage: quillmoor-netcheck collection --url URL --data DIR FILE [--seed S] "
               "[--content SOURCE]");
    app.add_option("FILE", options.file, "the operations, one JSON object a line");
    app.add_option("--seed", options.seed, "the seed of the random choices (S)");
    app.add_option("--content", options.content, "the content the cards come from (SOURCE)");
    if (!parseNetCheckApp(app, argc, argv, 2, options.session, error, help))
        return false;
    // A request for help succeeds without a FILE, so this has to come before the check for it; the
    // caller tells the two cases apart by the filled help text.
    if (help && !help->empty())
        return true;
    if (options.file.empty()) {
        error = "missing the operations FILE";
        return false;
    }
    return true;
}

namespace {

using nlohmann::json;

const char* yesNo(bool value) {
    return value ? "yes" : "no";
}

// Throws for a missing or non-string value, which runOne reports as a bad step. The contains check
// must come first, because indexing a const json with an absent key is undefined.
std::string text(const json& step, const char* key) {
    if (!step.contains(key) || !step[key].is_string())
        throw std::invalid_argument("missing \"" + std::string(key) + "\"");
    return step[key].get<std::string>();
}

// Does not return null: an unknown id throws, so the handlers use the card without a check of
// their own.
std::shared_ptr<Card> cardOf(const json& step) {
    const std::string id = text(step, "card");
    auto card = JsonCardsManager::getCard(id);
    if (!card)
        throw std::invalid_argument("no card " + id);
    return card;
}

// Keeps references to options, steps and stream, so these must outlive the run. The object itself
// must stay put while running, as the log sink and the observer hold its address.
class CollectionRun {
  public:
    CollectionRun(const CollectionRunOptions& options, const json& steps, std::ostream& out)
        : options_(options), steps_(steps), out_(out) {}

    // Returns 0 even when steps were bad or got no reply; those outcomes are found in the output.
    int run(engine::Engine& engine) {
        // Seeded before the first step, so that the same file and seed draw the same random
        // numbers.
        engine::Random::seed(static_cast<std::uint32_t>(options_.seed));
        // The new sink needs the old one, but setLogSink hands the old one back just when the new
        // one is installed. The shared holder is captured empty and filled by the assignment.
        auto previous = std::make_shared<engine::LogSink>();
        *previous = engine::setLogSink(
            [this, previous](engine::LogSeverity severity, std::string_view line) {
                // Lines are noted first and then passed on, to the earlier sink or to stderr if
                // there was none. The precision is given there because a string_view need not end
                // in a null character.
                noteSent(line);
                if (*previous)
                    (*previous)(severity, line);
                else
                    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
            });
        auto* bus = NotificationManager::Instance();
        // Kept in a variable so that the same callback can be added now and taken off after the
        // steps.
        NotificationCallback removed(
            [this] { out_ << "event: " << NotificationManager::REMOVED_CARDS_FROM_DECK << "\n"; });
        if (bus)
            bus->addObserver(NotificationManager::REMOVED_CARDS_FROM_DECK, removed);
        for (const auto& step : steps_)
            runOne(engine, step);
        // Done while the observer is still attached, so that an event caused by a late reply is
        // still written.
        settle(engine);
        if (bus)
            bus->removeObserver(NotificationManager::REMOVED_CARDS_FROM_DECK, removed);
        // The deck under edit is static in DecksManager and would otherwise outlast this run.
        DecksManager::editDeck.reset();
        // The installed sink captures `this`, so it has to be gone before this object is
        // destroyed.
        engine::setLogSink(*previous);
        out_.flush();
        return 0;
    }

  private:
    // A failing step does not stop the run. An entry that is not an object or has no "step" text
    // gets the name "?", which no handler has, and ends as "?: bad step: unknown step".
    void runOne(engine::Engine& engine, const json& step) {
        const std::string name =
            step.is_object() && step.contains("step") && step["step"].is_string()
                ? step["step"].get<std::string>()
                : std::string("?");
        // Set by a step whose reply is due: the step ends when it turns true.
        std::shared_ptr<bool> replied;
        try {
            replied = perform(name, step);
        } catch (const std::exception& e) {
            out_ << name << ": bad step: " << e.what() << "\n";
            return;
        }
        // Requests can already be logged while the handler runs, so they are written before the
        // waiting starts.
        printSent();
        // stepSeconds may be a fraction, and the cast turns it into the clock's own unit: 0.5
        // allows half a second.
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(options_.stepSeconds));
        // With a flag the step waits for that reply alone; without one it waits for an empty
        // queue. The time limit is looked at before each further pump, and running out of it ends
        // this step but not the run.
        while (!(replied ? *replied : nothingQueued())) {
            if (std::chrono::steady_clock::now() > deadline) {
                out_ << name << ": no reply\n";
                return;
            }
            // The json parameter `step` hides the member function of the same name, hence the
            // explicit this.
            this->step(engine);
            printSent();
        }
        // Steps without a due reply end silently here, as their handlers have already written what
        // there is to say.
        if (replied)
            out_ << name << ": done\n";
    }

    // A step's answer: the flag a reply due sets, or none.
    using Reply = std::shared_ptr<bool>;
    using Step = Reply (CollectionRun::*)(const json& step);

    // The table is built once and maps a step's name to its handler; a new kind of step needs an
    // entry here. "add" and "remove" share a handler, which reads the name from the step again.
    Reply perform(const std::string& name, const json& step) {
        static const std::map<std::string, Step, std::less<>> steps = {
            {"collection", &CollectionRun::showCollection},
            {"card", &CollectionRun::showCard},
            {"decks", &CollectionRun::showDecks},
            {"sort", &CollectionRun::sort},
            {"select", &CollectionRun::select},
            {"edit", &CollectionRun::edit},
            {"add", &CollectionRun::addOrRemove},
            {"remove", &CollectionRun::addOrRemove},
            {"rename", &CollectionRun::rename},
            {"complete", &CollectionRun::complete},
            {"save", &CollectionRun::save},
            {"craft", &CollectionRun::craft},
            {"break", &CollectionRun::breakOne},
            {"breakAll", &CollectionRun::breakAll},
            {"surplus", &CollectionRun::surplus},
            {"markSeen", &CollectionRun::markSeen},
        };
        const auto it = steps.find(name);
        if (it == steps.end())
            throw std::invalid_argument("unknown step");
        return (this->*(it->second))(step);
    }

    Reply showCollection(const json&) {
        const auto entries = CardsManager::getUserCards();
        out_ << "collection: " << entries.size() << " entries, essence "
             << CraftManager::getUserCraftingEssence() << "\n";
        for (const auto& entry : entries)
            out_ << "  " << entry->id << " amount:" << entry->amount
                 << " glimmer:" << entry->glimmerAmount << (entry->viewed ? "" : " new") << "\n";
        return nullptr;
    }

    Reply showCard(const json& step) {
        const auto card = cardOf(step);
        // Holds a text just when something blocks crafting; the "blocked" part is left out of the
        // line otherwise.
        const auto blocking = CraftManager::getBlockingCraftingText(*card);
        out_ << "card " << card->idString << ": copies " << card->getUserCount() << ", new "
             << yesNo(CardsManager::isNewCard(*card)) << ", obtained "
             << yesNo(CardsManager::hasObtainedCard(*card)) << ", craft "
             << CraftManager::getCostCraft(*card) << ", break " << CraftManager::getCostBreak(*card)
             << ", can craft " << yesNo(CraftManager::canCraftCard(*card)) << ", can break "
             << yesNo(CraftManager::canBreakCard(*card))
             << (blocking ? ", blocked: " + *blocking : std::string()) << "\n";
        return nullptr;
    }

    Reply showDecks(const json& step) {
        // Comes first because the sort mode printed below depends on the deck list that is
        // current.
        setScreen(step);
        const auto selected = DecksManager::getSelectedDeck();
        const auto solo = DecksManager::getSelectedSoloDeck();
        const auto decks = DecksManager::getDecksForEdit();
        out_ << "decks (" << enumName(DecksManager::getSortMode()) << "): " << decks.size() << "\n";
        // The markers compare the underlying user deck, not the editing wrapper, with the two
        // selections; one deck can carry both.
        for (const auto& deck : decks)
            out_ << "  " << deck->idDeck() << " \"" << deck->getName()
                 << "\" champion:" << deck->championId() << " cards:" << deck->getCountCards()
                 << (deck->isComplete() ? " complete" : "")
                 << (deck->getDeck() == selected ? " selected" : "")
                 << (deck->getDeck() == solo ? " solo" : "") << "\n";
        return nullptr;
    }

    Reply sort(const json& step) {
        // The screen must be chosen before the mode, since the preference key printed below is
        // built for the current screen. It is already switched when an unknown mode throws.
        setScreen(step);
        const std::string mode = text(step, "mode");
        const auto value = enumFromName<SortDeckBy>(mode);
        if (!value)
            throw std::invalid_argument("no sort mode " + mode);
        DecksManager::selectSortMode(*value);
        printPref(DecksManager::getDeckSortPrefSave(DecksManager::sortScreen()));
        return nullptr;
    }

    Reply select(const json& step) {
        const std::string deck = text(step, "deck");
        // Absent means false; a value that is not a boolean makes json throw, which ends up as a
        // bad step.
        const bool solo = step.value("solo", false);
        if (solo)
            DecksManager::selectedDeckSolo(deck);
        else
            DecksManager::selectedDeck(deck);
        printPref(solo ? DecksManager::getDeckSoloIdPrefSave() : DecksManager::getDeckIdPrefSave());
        return nullptr;
    }

    Reply edit(const json& step) {
        // "deck" wins if a step names both a deck and a champion. When the deck is not found, the
        // throw comes before the assignment, so the deck edited until now stays in place.
        if (step.contains("deck")) {
            auto stored = DecksManager::getDeckForEdit(text(step, "deck"));
            if (!stored)
                throw std::invalid_argument("no deck " + text(step, "deck"));
            DecksManager::editDeck = stored;
        } else {
            const std::string champion = text(step, "champion");
            // A new deck starts with the champion and an empty name, and is marked new because no
            // stored deck stands behind it.
            auto created = std::make_shared<DeckForEdit>(
                std::make_shared<UserDeck>(true, champion, ""), champion);
            created->isNew = true;
            DecksManager::editDeck = created;
        }
        printEdited("edit");
        return nullptr;
    }

    Reply addOrRemove(const json& step) {
        // Asked for first, so that a step without a deck under edit fails before the card is
        // looked up.
        auto& deck = edited();
        const auto card = cardOf(step);
        const bool add = step["step"] == "add";
        if (!add)
            deck.removeCard(card->idString);
        else if (!deck.addCard(card->idString))
            out_ << "add " << card->idString << ": refused\n";
        out_ << (add ? "add " : "remove ") << card->idString << ": "
             << deck.getCountCardsOfId(card->idString) << " in the deck, " << deck.getCountCards()
             << " cards\n";
        return nullptr;
    }

    Reply rename(const json& step) {
        auto& deck = edited();
        deck.name = text(step, "name");
        // Asks for the change after the new name is in place, so the answer includes the renaming.
        out_ << "rename: \"" << deck.name << "\", changed " << yesNo(deck.hasDeckChanged()) << "\n";
        return nullptr;
    }

    Reply complete(const json&) {
        auto& deck = edited();
        // As the editor completes: its third realm and champion first.
        deck.updateDeck();
        deck.completeDeck();
        printEdited("complete");
        return nullptr;
    }

    Reply save(const json&) {
        // The flag is shared because the reply may come after runOne has given up waiting; the
        // callback then still writes to live memory.
        auto replied = std::make_shared<bool>(false);
        // A true result means a reply is due and the flag is returned. Otherwise the callback is
        // not waited for and the step is reported as unchanged.
        if (edited().save([replied] { *replied = true; }))
            return replied;
        out_ << "save: unchanged\n";
        return nullptr;
    }

    Reply craft(const json& step) {
        const auto card = cardOf(step);
        // Checked before anything is sent, so a refused card causes no request from this step.
        if (!CraftManager::canCraftCard(*card)) {
            out_ << "craft " << card->idString << ": refused\n";
            return nullptr;
        }
        auto replied = std::make_shared<bool>(false);
        CraftManager::craftCard(*card, [replied] { *replied = true; });
        // Written straight after the call, without waiting for the server, so the essence is the
        // local figure at that moment.
        out_ << "craft " << card->idString << ": essence " << CraftManager::getUserCraftingEssence()
             << "\n";
        return replied;
    }

    Reply breakOne(const json& step) {
        const auto card = cardOf(step);
        if (!CraftManager::canBreakCard(*card)) {
            out_ << "break " << card->idString << ": refused\n";
            return nullptr;
        }
        // Takes no callback here, so null is returned below and the step ends once the queue is
        // empty, without a "done" line.
        CraftManager::breakCard(*card);
        out_ << "break " << card->idString << ": copies " << card->getUserCount() << ", essence "
             << CraftManager::getUserCraftingEssence() << "\n";
        return nullptr;
    }

    Reply breakAll(const json&) {
        // Counted before the breaking, because the list is made from the user's current copies.
        const auto count = CraftManager::getMassiveBreakableCards().size();
        auto replied = std::make_shared<bool>(false);
        CraftManager::breakCards([replied] { *replied = true; });
        out_ << "breakAll: " << count << " copies, essence "
             << CraftManager::getUserCraftingEssence() << "\n";
        return replied;
    }

    // Lists what breakAll would take and what it would yield, without changing anything; a card
    // appears as often as the manager's list names it.
    Reply surplus(const json&) {
        out_ << "surplus:";
        for (const auto& card : CraftManager::getMassiveBreakableCards())
            out_ << " " << card->idString;
        out_ << " (essence " << CraftManager::getCostMassiveBreak() << ")\n";
        return nullptr;
    }

    Reply markSeen(const json& step) {
        CardsManager::markCardAsSeen(*cardOf(step));
        return nullptr;
    }

    // Gives the handlers a deck they can use without a check; with none under edit it throws, and
    // the step is reported as bad.
    static DeckForEdit& edited() {
        if (!DecksManager::editDeck)
            throw std::invalid_argument("no deck under edit");
        return *DecksManager::editDeck;
    }

    // A step without "screen" leaves the last choice in force, so one step's screen carries over
    // to the following ones.
    static void setScreen(const json& step) {
        if (!step.contains("screen"))
            return;
        const std::string screen = text(step, "screen");
        if (screen != "collection" && screen != "default")
            throw std::invalid_argument("no deck list " + screen);
        DecksManager::setSortScreen(screen == "collection" ? DecksManager::VIEW_COLLECTION : 0);
    }

    void printEdited(const char* what) {
        const auto& edit = edited();
        // A deck that has no id yet shows as "(new)", and a deck without a chosen realm shows "-".
        out_ << what << ": " << (edit.idDeck().empty() ? "(new)" : edit.idDeck()) << " \""
             << edit.getName() << "\" champion:" << edit.championId()
             << " realm:" << (edit.selectedLoreName.empty() ? "-" : edit.selectedLoreName)
             << " cards:" << edit.getCountCards() << "\n";
    }

    // Reads the value back from the preferences instead of echoing the argument, so the output
    // shows what was really stored.
    void printPref(const std::string& key) {
        out_ << "pref: " << key << " = " << UserPrefs::GetString(key) << "\n";
    }

    static bool nothingQueued() { return SessionPump::nothingQueued(); }

    // The requests the log says were sent since the last call.
    void printSent() {
        std::vector<std::string> names;
        {
            // Held just for the swap, so that a log line arriving meanwhile does not wait for the
            // output to be written. The swap also empties the list, so no request is printed
            // twice.
            std::lock_guard lock(sentMutex_);
            names.swap(sent_);
        }
        for (const auto& message : names)
            out_ << "sent: " << message << "\n";
    }
    // Frames are sent as they are made, so the frame log is where a step's requests show.
    void noteSent(std::string_view line) {
        // The first group is the outer message name, the second the name nested in its content, if
        // there is one. The pattern follows the wording of the frame log, so a change there would
        // make the "sent" lines disappear without an error.
        static const std::regex outgoing(
            R"re(send >>.*'[A-Z]+: \{"message":"([^"]+)"(?:, "id":\d+)?(?:, "content":\{"message":"([^"]+)")?)re");
        std::match_results<std::string_view::const_iterator> match;
        if (!std::regex_search(line.begin(), line.end(), match, outgoing))
            return;
        std::lock_guard lock(sentMutex_);
        // The inner name is preferred: a frame with message "x" and a content message "y" is noted
        // as "y", one without content as "x". The names are copied, since the match points into a
        // line that is valid just for this call.
        sent_.push_back(match[2].matched ? match[2].str() : match[1].str());
    }

    static void step(engine::Engine& engine) {
        // The cast gives null when the current popups are not the headless kind, so the pump is
        // called with or without them.
        SessionPump::step(engine, dynamic_cast<HeadlessNetPopups*>(&NetPopups::current()));
    }
    static void settle(engine::Engine& engine) { SessionPump::settle(engine); }

    const CollectionRunOptions& options_;
    const json& steps_;
    std::ostream& out_;
    // Guards sent_, which the log sink fills and printSent empties, possibly on different threads.
    std::mutex sentMutex_;
    std::vector<std::string> sent_;
};

}  // namespace

int runCollection(const CollectionRunOptions& options, std::ostream& out, std::ostream& err) {
    // Read before any content or login, so an unreadable file ends the run without contacting the
    // server. The list stays owned here while the run refers to it.
    const auto steps = readJsonList(options.file, err, "steps");
    if (!steps)
        return 1;
    try {
        sim::installContent(options.content);
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 1;
    }
    // Before the login, so that its status reaches the managers.
    CollectionManagers::install();
    // The callback is given the engine to work with, and its result comes back through this call.
    // It captures by reference, which holds because the steps and options live until the call
    // returns.
    const int code = runLoggedIn(
        options.session, err,
        [&](engine::Engine& engine) {
            // The session's start put the card records' default lookups back.
            CollectionManagers::install();
            // Reset after the second install and before the first step, so that the steps start
            // from the managers' initial state.
            CollectionManagers::reset();
            return CollectionRun(options, *steps, out).run(engine);
        },
        &out);
    // Undone in the reverse order of installing, and whatever code the session returned, so a
    // failed login is tidied up as well.
    CollectionManagers::uninstall();
    sim::uninstallContent();
    return code;
}

}  // namespace qm
