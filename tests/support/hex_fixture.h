#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zt::testing {

using HexBytes = std::vector<std::uint8_t>;

// Hex text: bytes as pairs of hex digits separated by blanks, '#' starts a comment that runs
// to the end of the line. Nothing when the text holds anything else.
inline std::optional<HexBytes> ParseHex(const std::string& text) {
    HexBytes bytes;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word;
        while (words >> word) {
            if (word.size() != 2 ||
                word.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) {
                return std::nullopt;
            }
            bytes.push_back(static_cast<std::uint8_t>(std::stoi(word, nullptr, 16)));
        }
    }
    return bytes;
}

// The bytes of hex text written into a test; anything else is a fault of the test
// (std::bad_optional_access).
inline HexBytes ParseHexText(const std::string& text) {
    return ParseHex(text).value();
}

// Reads a hex fixture from the test data folder (named by ZEPTOOL_TEST_DATA). Sets ok to false
// (and gives nothing) when the file is missing or holds anything but hex text.
inline HexBytes ReadHexFixture(const std::string& name, bool& ok) {
    ok = false;
    const char* folder = std::getenv("ZEPTOOL_TEST_DATA");
    if (folder == nullptr) {
        return {};
    }
    std::ifstream file(std::string(folder) + "/" + name);
    if (!file) {
        return {};
    }
    std::stringstream text;
    text << file.rdbuf();
    std::optional<HexBytes> bytes = ParseHex(text.str());
    if (!bytes) {
        return {};
    }
    ok = true;
    return std::move(*bytes);
}

// The same for a fixture that a test compares with directly: a missing or broken file fails
// the test.
inline HexBytes ReadHexFixture(const std::string& name) {
    bool ok = false;
    HexBytes bytes = ReadHexFixture(name, ok);
    if (!ok) {
        ADD_FAILURE() << name << " is missing from the test data folder or is no hex text";
    }
    return bytes;
}

}  // namespace zt::testing
