// XML project files that are well-formed documents of the format's own names: random bytes
// rarely get past the parser, so the input chooses elements, attributes and values from the
// names the reader knows (and a few it does not), their nesting and their order, and the
// document built from them is read.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "xml_fuzz_check.h"

namespace {

constexpr std::array kElements = {
    "KOVRA_DATAOBJECT", "PS2", "RS232", "USB", "MSR", "TRACK1", "TRACK2", "TRACK3", "TRACK4",
    "HEADER", "TERMINATOR", "FONTMATRIX", "FONTMATRIXELEMENT0", "FONTMATRIXELEMENT007",
    "FONTMATRIXELEMENT223", "FONTMATRIXELEMENT224", "GRIDMATRIX", "KEYMATRIX", "KEY", "LAYER0",
    "LAYER1", "LAYER2", "LAYER3", "ONDOWN", "ONUP", "D", "U", "C", "P", "A", "VFD", "X", "d"};

constexpr std::array kAttributes = {
    "PROJ_CLASS", "PROJ_MODEL", "PROJ_DESC", "LAYER_COUNT", "PS_IBD", "PS_VANT_CAPSNUM",
    "RS232_BAUD", "RS232_PARITY", "ENABLE", "LRC", "SENTINELS", "FONTMATRIXSUBELEMENT1",
    "FONTMATRIXSUBELEMENT4", "FONTMATRIXSUBELEMENT7", "FONTMATRIXSELECT",
    "GRIDMATRIXDRAWELEMENT1_1_1_1", "GRIDMATRIXDRAWELEMENT20_2_5_7", "GRIDMATRIXADD11_1",
    "GRIDMATRIXADD21_1", "GRIDMATRIXADD320_2", "GRIDMATRIXOUTPUT", "GRIDMATRIXACTION",
    "MTX_WIDTH", "MTX_HEIGHT", "MTX_PROT", "POSX", "POSY", "WIDTH", "HEIGHT", "CAPTION", "LABEL",
    "TYPE", "CLICK", "AUTOREP", "CAPS", "NUM", "V", "FONT", "CODEPAGE", "INTERFACEMODE",
    "SCREENSAVERTYPE", "SCREENSAVERTIME", "TITLESTRING1", "TITLESTRING2", "Y"};

constexpr std::array kValues = {
    "0", "1", "-1", "2", "3", "4", "5", "7", "11", "12", "15", "16", "17", "31", "32", "33",
    "255", "256", "612", "6", "0650", "FFFF", "10000", "true", "FALSE", "EVEN", "NONE", "SPACE",
    "410d42", "C58B", "L. Shift", "a", "Enter", ".", "F15", "", " 9 ", "99999999999"};

// The value an input chooses: one of the format's own or a short string of its own bytes,
// with the characters that would end the attribute written as references.
std::string Value(FuzzedDataProvider& input) {
    std::string text = input.ConsumeBool()
                           ? std::string(kValues[input.ConsumeIntegralInRange<std::size_t>(
                                 0, kValues.size() - 1)])
                           : input.ConsumeRandomLengthString(24);
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '&') {
            escaped += "&amp;";
        } else if (c == '<') {
            escaped += "&lt;";
        } else if (c == '"') {
            escaped += "&quot;";
        } else if (byte < 0x20 || byte >= 0x80) {
            // Bytes of a UTF-8 document must be characters: written as references.
            escaped += "&#" + std::to_string(byte < 0x20 ? 0x20 + byte : 0x400 + byte) + ";";
        } else {
            escaped.push_back(c);
        }
    }
    return escaped;
}

std::string StartTag(FuzzedDataProvider& input, const std::string& name) {
    std::string tag = "<" + name;
    std::set<std::string> used;
    const int count = input.ConsumeIntegralInRange(0, 5);
    for (int i = 0; i < count; ++i) {
        const std::string attribute =
            kAttributes[input.ConsumeIntegralInRange<std::size_t>(0, kAttributes.size() - 1)];
        if (used.insert(attribute).second) {
            tag += " " + attribute + "=\"" + Value(input) + "\"";
        }
    }
    return tag;
}

std::string Document(FuzzedDataProvider& input) {
    constexpr int kMostElements = 300;
    // Mostly a project element that names its model, so that the parts are read.
    std::string document = input.ConsumeIntegralInRange(0, 7) == 0
                               ? StartTag(input, kElements[0]) + ">"
                               : std::string(R"(<KOVRA_DATAOBJECT PROJ_CLASS="6" PROJ_MODEL="612">)");
    std::vector<std::string> open = {kElements[0]};
    for (int element = 0; element < kMostElements && input.remaining_bytes() > 0; ++element) {
        switch (input.ConsumeIntegralInRange(0, 3)) {
            case 0:
            case 1: {
                const std::string name =
                    kElements[input.ConsumeIntegralInRange<std::size_t>(0, kElements.size() - 1)];
                document += StartTag(input, name);
                if (input.ConsumeBool()) {
                    document += "/>";
                } else {
                    document += ">";
                    open.push_back(name);
                }
                break;
            }
            case 2:
                if (open.size() > 1) {
                    document += "</" + open.back() + ">";
                    open.pop_back();
                }
                break;
            default:
                document += Value(input);
                break;
        }
    }
    while (!open.empty()) {
        document += "</" + open.back() + ">";
        open.pop_back();
    }
    return document;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Half the documents are nested in another root, as the reader also takes them.
    const bool nested = input.ConsumeBool();
    std::string document = Document(input);
    if (nested) {
        document = "<FILE><X/>" + document + "</FILE>";
    }
    // Fonts and saver pictures of fixed shape are saved by the raw-bytes target; here the
    // documents are about the keys, so none is saved.
    zt::fuzz::LoadXMLAndCheck(std::span<const std::uint8_t>(
                                  reinterpret_cast<const std::uint8_t*>(document.data()),
                                  document.size()),
                              0);
    return 0;
}
