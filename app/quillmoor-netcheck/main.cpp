#include <iostream>
#include <string>

#include "net_battle.h"
#include "net_check.h"

int main(int argc, char** argv) {
    std::string error;
    if (argc > 1 && std::string(argv[1]) == "battle") {
        qm::NetBattleOptions options;
        options.content = QM_NETCHECK_CONTENT;
        if (!qm::parseNetBattleArguments(argc, argv, options, error)) {
            std::cerr << error
                      << "\nusage: quillmoor-netcheck battle --url URL --data DIR --games N "
                         "[--player random|ai] [--content SOURCE] [--events NAME,...] [--trace]\n";
            return 2;
        }
        return qm::runNetBattle(options, std::cout, std::cerr);
    }
    qm::NetCheckOptions options;
    if (!qm::parseNetCheckArguments(argc, argv, options, error)) {
        std::cerr << error << "\nusage: quillmoor-netcheck --url ws://HOST:PORT/PATH --data DIR\n";
        return 2;
    }
    return qm::runNetCheck(options, std::cout, std::cerr);
}
