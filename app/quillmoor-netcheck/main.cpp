/*
 * Chooses the mode by the first argument and turns the outcome into the exit code. The battle,
 * requests and collection modes share one template that parses their options and settles help and
 * errors; their runner starts only when it returns -1. Anything else, no argument included, goes
 * to the plain network check, which has its own parser and usage.
 */
#include <iostream>
#include <string>

#include "collection_runner.h"
#include "net_battle.h"
#include "net_check.h"
#include "request_runner.h"

namespace {

// How a mode's parse ends the program: its help (exit 0) or the reason and its usage (exit 2);
// -1 when the mode runs.
template <class Options, class Parse>
int parsed(int argc, char** argv, Options& options, Parse parse) {
    std::string error, help;
    if (!parse(argc, argv, options, error, &help)) {
        // The usage of the mode itself, as --help prints it.
        Options ignored;
        // The failed parse gave no usage, so the mode is parsed again with --help alone, into
        // options that are thrown away. argv[1] exists here because the mode was read from it.
        std::string usage, unused;
        const char* ask[] = {argv[0], argv[1], "--help"};
        parse(3, ask, ignored, unused, &usage);
        std::cerr << error << "\n" << usage;
        return 2;
    }
    if (!help.empty()) {
        std::cout << help;
        return 0;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "battle") {
        qm::NetBattleOptions options;
        // Set before the parse, so that it stands unless --content replaces it.
        options.content = QM_NETCHECK_CONTENT;
        if (const int code = parsed(argc, argv, options, qm::parseNetBattleArguments); code >= 0)
            return code;
        return qm::runNetBattle(options, std::cout, std::cerr);
    }
    if (mode == "requests") {
        qm::RequestRunOptions options;
        options.content = QM_NETCHECK_CONTENT;
        if (const int code = parsed(argc, argv, options, qm::parseRequestRunArguments); code >= 0)
            return code;
        return qm::runRequests(options, std::cout, std::cerr);
    }
    if (mode == "collection") {
        qm::CollectionRunOptions options;
        options.content = QM_NETCHECK_CONTENT;
        if (const int code = parsed(argc, argv, options, qm::parseCollectionRunArguments);
            code >= 0)
            return code;
        return qm::runCollection(options, std::cout, std::cerr);
    }
    qm::NetCheckOptions options;
    std::string error;
    // A flag here, not the text the other modes fill in, so the shared template does not fit.
    bool help = false;
    if (!qm::parseNetCheckArguments(argc, argv, options, error, &help)) {
        std::cerr << error << "\n" << qm::netCheckUsage();
        return 2;
    }
    if (help) {
        std::cout << qm::netCheckUsage();
        return 0;
    }
    return qm::runNetCheck(options, std::cout, std::cerr);
}
