#pragma once
// quillmoor-ui's widget commands, on a headless engine with a manual clock:
//
//   quillmoor-ui widgets --out DIR
//       the widgets in their sample states through the off-screen renderer: DIR/widgets.png and
//       the tree dump DIR/widgets.txt
//   quillmoor-ui trace fader|number|ellipsis|slide|loading|timer [options] --dt S --frames N
//       one line per frame: "frame=I t=SECONDS" and the widget's values
//   quillmoor-ui zoom --card ID [--battle] [--content SOURCE] --dt S --frames N --out DIR
//       a zoom of the card frame by frame: per frame the card's position and scale, the
//       backdrop's alpha and whether the details show; DIR/zoom-NNN.png for each frame
//   quillmoor-ui helpers --out DIR [--content SOURCE]
//       the layout and image helpers, three art tiles and the language list: DIR/helpers.png
//       and the tree dump DIR/helpers.txt
//   quillmoor-ui languages [--current LANG] [--pick N (--confirm|--cancel)] [--content SOURCE]
//       the settings' language list: its options and selection, a pick's popup (keys and
//       texts), the answer, and the preference stored
//   quillmoor-ui ratio W H
//       the 16:9 answer and the resolution string for a screen of W x H
//   quillmoor-ui tooltip [--side Bottom|Top|Left|Right] [--mobile] [--element WxH] [--at X,Y]
//       --dt S --frames N --out DIR
//       a hover tooltip on an element: per frame its state, then the panel's local and world
//       position; DIR/tooltip.png and .txt
//   quillmoor-ui icontext --text T [--font N] [--width W] [--check-images] --out DIR
//       the text's rows with their icons (sprite, size, local x); DIR/icontext.png and .txt
//   quillmoor-ui title --card ID [--level N] --out DIR
//       the card's detail box, row by row; DIR/title-<id>.png and .txt
//   quillmoor-ui battle --out DIR [--seed S] [--screen WxH] [--frames N] [--dt S]
//       the battle screen over the seed's battle (as the simulator builds it, side b the
//       computer) after N frames: DIR/battle.png and the tree dump DIR/battle.txt
//   quillmoor-ui open-pack --pack ID --data FILE [--at T:back:I|T:background|T:key:Escape|T:next]...
//       [--content SOURCE] --dt S --frames N --out DIR
//       the reveal of the opened cards in FILE (the status's "openPackData"): per frame each
//       back's state, the popup's state and input, the next-pack button, the essence and what
//       was heard; DIR/open-pack-NNN.png for each frame
//   quillmoor-ui packs --status FILE [--at T:click:I|T:drag:I|T:drop:I|T:reply]... [--input FILE] [--content SOURCE]
//       --dt S --frames N --out DIR
//       the packs screen over the inventory of a full status: per frame the entries and their
//       counts, the opening's part, input and what was heard; DIR/packs-NNN.png for each frame
//   quillmoor-ui market --status FILE [--tab T] [--screen WxH] [--needed N] [--guest-installed DAYS]
//       [--at T:tab:NAME|T:buy:I|T:info:I]... [--content SOURCE] --dt S --frames N --out DIR
//       the market screen over the offer records of a full status: per frame the layout, the
//       tab buttons shown, the page, its tiles (icon, amount, left, bonus, new mark, timer,
//       suggestion, price), the page's slide and what was heard; DIR/market-NNN.png each frame
//   quillmoor-ui bundle-info --offer ID [--status FILE] [--content SOURCE] --out DIR
//   quillmoor-ui season-pack-info --pack ID [--status FILE] [--content SOURCE] --out DIR
//       the offer and season-pack popups: a summary line and DIR/<popup>-001.png
//   quillmoor-ui cosmetics --status FILE [--type CardBack|Skin|Badge] [--market] [--width W]
//       [--edit-deck ID] [--at T:type:NAME|T:page:N|T:click:I|T:right:I|T:buy:I]...
//       [--content SOURCE] --dt S --frames N --out DIR
//       the collection's cosmetic books (per frame the book's page, texts, buttons and items with
//       their alpha and favourite mark), or with --market the market's cosmetic tab (each sub-page
//       on screen: pages, page, arrows, the no-more sign, slide, tiles); DIR/cosmetics-NNN.png
//   quillmoor-ui cosmetic-zoom --cosmetic ID [--no-purchase] [--status FILE] [--content SOURCE] --out DIR
//       a cosmetic's zoom popup: a summary line and DIR/cosmetic-zoom-001.png
//
// Exit codes as the tool's: 0 done, 1 a card or file that could not be made, 2 bad arguments.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui_tool.h"

namespace qm {
class Card;
}

namespace qm::tools {

// None when the first argument names none of these commands.
std::optional<UiToolResult> runWidgetCommand(const std::vector<std::string>& args);

// While it lives, labels are measured as the off-screen renderer draws them (its font metrics
// as the standard ones), so a picture's glyphs sit in their own cells; the fixed metric after.
struct DrawnFontMetrics {
    DrawnFontMetrics();
    ~DrawnFontMetrics();
    DrawnFontMetrics(const DrawnFontMetrics&) = delete;
    DrawnFontMetrics& operator=(const DrawnFontMetrics&) = delete;
};

// The commands, each in its own file.
UiToolResult runWidgetsCommand(const std::vector<std::string>& args);
UiToolResult runTraceCommand(const std::vector<std::string>& args);
UiToolResult runZoomCommand(const std::vector<std::string>& args);
UiToolResult runHelpersCommand(const std::vector<std::string>& args);
UiToolResult runLanguagesCommand(const std::vector<std::string>& args);
UiToolResult runRatioCommand(const std::vector<std::string>& args);
UiToolResult runTooltipCommand(const std::vector<std::string>& args);
UiToolResult runIconTextCommand(const std::vector<std::string>& args);
UiToolResult runTitleCommand(const std::vector<std::string>& args);
UiToolResult runBattleCommand(const std::vector<std::string>& args);

// The sample asset set: QM_ASSETS_DIR when set, else the build's.
std::filesystem::path sampleAssetsFolder();
UiToolResult runOpenPackCommand(const std::vector<std::string>& args);
UiToolResult runPacksCommand(const std::vector<std::string>& args);
UiToolResult runMarketCommand(const std::vector<std::string>& args);
UiToolResult runBundleInfoCommand(const std::vector<std::string>& args);
UiToolResult runSeasonPackInfoCommand(const std::vector<std::string>& args);
UiToolResult runCosmeticsCommand(const std::vector<std::string>& args);
UiToolResult runCosmeticZoomCommand(const std::vector<std::string>& args);

// A card of the installed content by id, of any kind; none when there is none.
std::shared_ptr<Card> findSampleCard(const std::string& id);

// Shared by the commands: a result from a parse that ended the run.
UiToolResult finished(int code, std::string out, std::string err);

struct CommandMode {
    const char* word;
    const char* about;
};
// The mode of `quillmoor-ui COMMAND MODE [options]`, each mode with options of its own: `rest`
// (what follows COMMAND) loses its first word. None, with `done` set, when the run ends here:
// --help (the modes listed, exit 0), or a mode missing or unknown (the reason and the list,
// exit 2).
std::optional<std::string> parseMode(const std::string& command, const std::string& about,
                                     const std::vector<CommandMode>& modes,
                                     std::vector<std::string>& rest, UiToolResult& done);
// Installs the content (SOURCE, or the built archive when empty) and loads its language
// tables; the error text, empty when done. The caller unplugs TextEnvironment::archiveEntry.
std::string installContentTexts(const std::string& content);
// The tree dump of an object and its active descendants, one line each.
void appendTreeDump(engine::Engine& engine, const engine::GameObject& object, std::string& out);
// Writes OUT/NAME.txt (the tree dump of `root`) and OUT/NAME.png (the frame), making OUT; the
// error text, empty when both are written.
std::string writeShot(engine::Engine& engine, const engine::GameObject& root,
                      const std::filesystem::path& out, const std::string& name, int width,
                      int height);

}  // namespace qm::tools
