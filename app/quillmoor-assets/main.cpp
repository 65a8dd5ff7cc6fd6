/*
 * Hands the arguments after the program name to runAssetTool, whose result becomes the exit code.
 */
#include <iostream>

#include "asset_tool.h"

int main(int argc, char** argv) {
    return qm::assets_tool::runAssetTool({argv + 1, argv + argc}, std::cout, std::cerr);
}
