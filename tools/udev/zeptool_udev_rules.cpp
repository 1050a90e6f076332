// Writes the udev rules of the maker's USB devices, made from the device catalogue and the card
// reader test's identities, to the file named on the command line (or to standard output).

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "catalogue/usb_udev_rules.h"

int main(int argc, char** argv) {
    const std::string rules = zt::UdevRules(zt::ProgramUsbIdentities());
    if (argc < 2) {
        std::cout << rules;
        return std::cout.good() ? 0 : 1;
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << rules;
    file.close();
    if (!file) {
        std::fprintf(stderr, "zeptool-udev-rules: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
