#include <iostream>
#include <string>

#include "collection_runner.h"
#include "net_battle.h"
#include "net_check.h"
#include "request_runner.h"

int main(int argc, char** argv) {
    std::string error;
    if (argc > 1 && std::string(argv[1]) == "battle") {
        qm::NetBattleOptions options;
        options.content = QM_NETCHECK_CONTENT;
        if (!qm::parseNetBattleArguments(argc, argv, options, error)) {
            std::cerr << error
                      << "\nusage: quillmoor-netcheck battle --url URL --data DIR --games N "
                         "[--mode versus|challenge|solo] [--friend ID] [--player random|ai|idle]\n"
                         "       [--content SOURCE] [--events NAME,...] [--view battle] [--trace]\n";
            return 2;
        }
        return qm::runNetBattle(options, std::cout, std::cerr);
    }
    if (argc > 1 && std::string(argv[1]) == "requests") {
        qm::RequestRunOptions options;
        options.content = QM_NETCHECK_CONTENT;
        if (!qm::parseRequestRunArguments(argc, argv, options, error)) {
            std::cerr << error
                      << "\nusage: quillmoor-netcheck requests --url URL --data DIR FILE "
                         "[--press LABEL]... [--events NAME,...]\n";
            return 2;
        }
        return qm::runRequests(options, std::cout, std::cerr);
    }
    if (argc > 1 && std::string(argv[1]) == "collection") {
        qm::CollectionRunOptions options;
        options.content = QM_NETCHECK_CONTENT;
        if (!qm::parseCollectionRunArguments(argc, argv, options, error)) {
            std::cerr << error
                      << "\nusage: quillmoor-netcheck collection --url URL --data DIR FILE "
                         "[--seed S] [--content SOURCE]\n";
            return 2;
        }
        return qm::runCollection(options, std::cout, std::cerr);
    }
    qm::NetCheckOptions options;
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
