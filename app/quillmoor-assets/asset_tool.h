#pragma once
// quillmoor-assets: builds the sample asset set and reads a built catalogue.
//
//   quillmoor-assets DIR build [--icons NODE_MODULES_DIR] SET_FILE CONTENT_DIR [MORE_CONTENT_DIR]...
//                                        makes the set into DIR, with the icon package found in
//                                        NODE_MODULES_DIR (by default where scripts/setup puts it)
//   quillmoor-assets DIR list            address, kind, labels, size (bytes) per line
//   quillmoor-assets DIR check           loads every entry; exit 1 when one fails
//   quillmoor-assets DIR size KEY        bytes still to download for an address or label
//   quillmoor-assets DIR download KEY    downloads them: the percent as it moves, then the status
#include <iosfwd>
#include <string>
#include <vector>

namespace qm::assets_tool {

// Exit code of the command.
int runAssetTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qm::assets_tool
