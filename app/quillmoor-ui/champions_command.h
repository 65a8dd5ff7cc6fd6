#pragma once
// quillmoor-ui champions: the champion grid beside the champion detail panel, over the built
// content and a status, on a headless engine:
//
//   quillmoor-ui champions [--grid store|selector|collections] [--status FILE] [--selected ID]
//       [--hide-unowned] [--sort Name|Ascension] [--realms A,B] [--click I]... --out DIR
//
// FILE is a full status record (default: the local server's guest). --sort turns the global
// sort on with that order; --realms turns the realm filter's toggles of those names on (split at
// commas, untrimmed). Each --click clicks cell I (from 0, in list order) in turn. Standard
// output: one line per shown cell in layout order ("cell I NAME owned=yes|no frame=R,G,B material=NAME|- selected"),
// "scroll=Y", then each callback ("selected: ID") and sound. DIR/champions.png and
// DIR/champions.txt (the tree dump) show the end state. Exit codes: 0 done, 1 a file that could
// not be read or made, or a click past the grid, 2 bad arguments.
#include <optional>
#include <string>
#include <vector>

#include "ui_tool.h"

namespace qm::tools {

// None when the first argument is not "champions".
std::optional<UiToolResult> runChampionsCommand(const std::vector<std::string>& args);

// quillmoor-ui champion-book: the collection's champion book over a status, on a headless engine:
//
//   quillmoor-ui champion-book [--status FILE] [--width W] [--screen WxH] [--zoom N]
//       [--elixir-unlock] [--click elixir|rewards|ok|next|back|sort|escape]... --out DIR
//
// The book is W wide (default 1260) on a screen of WxH (default 1920x1080; a ratio above 1.7 uses
// the wide zoom page). --zoom clicks the book's champion N (from 1); each --click presses a
// button in turn ("ok" the open message's button, "escape" the back key). Standard output: one
// state line at the start and after each step (mode, page/pages, columns, per-page, entries with
// "(buy)" for an unowned champion, next, back, the page text, in zoom the page and its elixir
// panel), then the sounds, views opened, popups and toasts. DIR/champion-book.png and .txt show
// the end. Exit codes: 0 done, 1 a file not read or made, a champion past the book or a click
// with no such button, 2 bad arguments.
std::optional<UiToolResult> runChampionBookCommand(const std::vector<std::string>& args);

}  // namespace qm::tools
