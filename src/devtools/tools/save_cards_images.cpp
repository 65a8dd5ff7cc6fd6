/*
 * Exports card pictures one after another from a single task. The overloads for an extension and
 * for one card only build a list and pass it to the list overload, which starts the task. For each
 * card it shows a view, waits until it is drawn, writes the render texture to a file, reports the
 * result and destroys the view before the next one is made. A failed card is logged and reported
 * through onWritten, and the loop continues.
 */
#include "devtools/tools/save_cards_images.h"

#include <fstream>

#include "core/content/card.h"
#include "core/content/json_cards_manager.h"
#include "devtools/console/console_log.h"
#include "devtools/harness/screenshot.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "platform/image_codec.h"
#include "shell/toast_text.h"
#include "ui/card_factory.h"
#include "ui/card_info_refs.h"

namespace qm {
namespace {

constexpr int kDefaultWidth = 512, kDefaultHeight = 720;
// The encoder's usual default.
constexpr int kDefaultJpgQuality = 75;
// At 60 frames a second this is a wait of 10 seconds per card; after that the picture is taken
// even if ready() still says no.
constexpr int kMaxReadyFrames = 600;

}  // namespace

std::filesystem::path SaveCardsImages::getPathToSave() {
    return Screenshot::capturedImages(exportFolder);
}

void SaveCardsImages::exportAllCardsImages(const std::string& encode) {
    std::vector<std::shared_ptr<Card>> cards;
    // Two passes over the same list put all allies before all spells; cards of other types are
    // left out.
    for (const auto& card : JsonCardsManager::getCards())
        if (card && card->cardType == CardType::ALLY)
            cards.push_back(card);
    for (const auto& card : JsonCardsManager::getCards())
        if (card && card->cardType == CardType::SPELL)
            cards.push_back(card);
    exportAllCardsImages(std::move(cards), encode);
}

void SaveCardsImages::exportAllCardsImages(const std::shared_ptr<Card>& card) {
    exportAllCardsImages(std::vector<std::shared_ptr<Card>>{card}, "png");
}

void SaveCardsImages::exportAllCardsImages(std::vector<std::shared_ptr<Card>> cards,
                                           const std::string& encode) {
    // A texture set beforehand is kept, which lets a tool choose its own picture size.
    if (!_renderTexture)
        _renderTexture = std::make_unique<engine::RenderTexture>(kDefaultWidth, kDefaultHeight, 16);
    // The list and the extension are captured by value, because the task goes on after this call
    // has returned.
    startTask([this, cards = std::move(cards), encode]() -> engine::Task {
        // Taken once, so changing exportFolder during a run affects only later runs.
        const std::filesystem::path folder = getPathToSave();
        for (const auto& card : cards) {
            if (!card)
                continue;
            engine::GameObject* view = showCard(card);
            // The new view has to pass through a frame before the texture can hold its picture.
            co_await engine::endOfFrame();
            for (int frames = 0; ready && !ready() && frames < kMaxReadyFrames; ++frames)
                co_await engine::endOfFrame();
            std::string error;
            std::filesystem::path file;
            // The extension is added before the name is checked, so a card named ".." is judged as
            // "...png". For a refused name `file` stays empty, and onWritten gets an empty path
            // with the error.
            if (const auto name = Screenshot::fileName(card->name + "." + encode)) {
                file = folder / *name;
                error = dumpRenderTexture(engine::Engine::current(), *_renderTexture, file);
            } else {
                error = "the card name '" + card->name + "' is no file name";
            }
            if (!error.empty())
                ConsoleLog::error("SaveCardsImages: " + error);
            if (onWritten)
                onWritten(file, error);
            co_await engine::endOfFrame();
            if (view)
                engine::Object::destroy(view);
            co_await engine::endOfFrame();
        }
        const std::string done = "exported cards to " + folder.string();
        ToastText::show(done);
        ConsoleLog::debug("", done);
        if (onFinished)
            onFinished();
    });
}

// Null when there is no factory or it makes no view, so the caller checks before destroying.
engine::GameObject* SaveCardsImages::showCard(const std::shared_ptr<Card>& card) {
    CardFactory* factory = CardFactory::instance();
    CardInfoRefs* view =
        factory ? factory->instantiateCardBookLarge(card, _containerCards.get()) : nullptr;
    return view ? &view->gameObject() : nullptr;
}

std::string SaveCardsImages::dumpRenderTexture(engine::Engine& engine,
                                               const engine::RenderTexture& rt,
                                               const std::filesystem::path& pngOutPath) {
    const bool jpg = pngOutPath.string().find(".jpg") != std::string::npos;
    return Screenshot::dumpRenderTexture(engine, rt, pngOutPath,
                                         jpg ? ImageEncode::JPG : ImageEncode::PNG,
                                         kDefaultJpgQuality);
}

}  // namespace qm
