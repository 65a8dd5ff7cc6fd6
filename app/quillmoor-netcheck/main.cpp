#include <iostream>

#include "net_check.h"

int main(int argc, char** argv) {
    qm::NetCheckOptions options;
    std::string error;
    if (!qm::parseNetCheckArguments(argc, argv, options, error)) {
        std::cerr << error
                  << "\nusage: quillmoor-netcheck --url ws://HOST:PORT/PATH --data DIR [--press "
                     "LABEL]... "
                     "[--no-pong] [--network=none|carrier|local] [--maintenance-path=TEMPLATE] "
                     "[--server=NAME]\n";
        return 2;
    }
    return qm::runNetCheck(options, std::cout, std::cerr);
}
