#include <iostream>

#include "net_check.h"

int main(int argc, char** argv) {
    qm::NetCheckOptions options;
    std::string error;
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
