#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "compilers/zeptCompilerDefs.h"

namespace zt::testing {

// Reads a hex fixture from the test data folder: bytes as pairs of hex digits separated by
// blanks, '#' starts a comment that runs to the end of the line. Sets ok to false (and gives
// nothing) when the file is missing or holds anything else.
inline TBytes ReadHexFixture(const std::string& name, bool& ok) {
    ok = false;
    const char* folder = std::getenv("ZEPTOOL_TEST_DATA");
    if (folder == nullptr) {
        return {};
    }
    std::ifstream file(std::string(folder) + "/" + name);
    if (!file) {
        return {};
    }
    TBytes bytes;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word;
        while (words >> word) {
            if (word.size() != 2 || word.find_first_not_of("0123456789ABCDEFabcdef") !=
                                        std::string::npos) {
                return {};
            }
            bytes.push_back(static_cast<std::uint8_t>(std::stoi(word, nullptr, 16)));
        }
    }
    ok = true;
    return bytes;
}

}  // namespace zt::testing
