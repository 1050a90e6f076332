#pragma once

// Key-label strings written into the tests as hex text, and labels described in a few
// characters, so that a table row shows what it means.

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "labels/labelString.h"

namespace zt::testing {

// Hex pairs separated by blanks; a word in quotes is its text as bytes ("'Arial'").
inline std::string LabelBytes(std::string_view text) {
    std::string bytes;
    std::istringstream words{std::string(text)};
    std::string word;
    while (words >> word) {
        if (word.size() >= 2 && word.front() == '\'' && word.back() == '\'') {
            bytes += word.substr(1, word.size() - 2);
            continue;
        }
        if (word.size() != 2) {
            throw std::invalid_argument("not a hex pair: " + word);
        }
        bytes.push_back(static_cast<char>(std::stoi(word, nullptr, 16)));
    }
    return bytes;
}

inline std::string HexOf(std::string_view bytes) {
    std::string hex;
    for (const char byte : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X ",
                      static_cast<unsigned>(static_cast<std::uint8_t>(byte)));
        hex += pair;
    }
    if (!hex.empty()) {
        hex.pop_back();
    }
    return hex;
}

// The attributes that differ from the defaults, in braces: "b", "i", "u", a size, a font
// name in quotes, a colour as #value. Nothing for the defaults.
inline std::string FormatText(const LabelFormat& format) {
    const LabelFormat defaults;
    std::string parts;
    const auto add = [&parts](const std::string& part) {
        parts += (parts.empty() ? "" : " ") + part;
    };
    if ((format.Style & kLabelBold) != 0)
        add("b");
    if ((format.Style & kLabelItalic) != 0)
        add("i");
    if ((format.Style & kLabelUnderline) != 0)
        add("u");
    if (format.FontSize != defaults.FontSize)
        add(std::to_string(format.FontSize));
    if (format.FontName != defaults.FontName)
        add("'" + format.FontName + "'");
    if (format.Color != defaults.Color) {
        char colour[16];
        std::snprintf(colour, sizeof colour, "#%08X", format.Color);
        add(colour);
    }
    return parts.empty() ? "" : "{" + parts + "}";
}

// A label as "L[...]", "R[...]" or "C[...]" per paragraph (alignment), joined by " / ": the
// characters with their formats, then the paragraph end's format. A background other than
// white comes first.
inline std::string DescribeLabel(const KeyLabel& label) {
    std::string text;
    if (label.Background != kLabelWhite) {
        char background[24];
        std::snprintf(background, sizeof background, "bg=%08X ", label.Background);
        text += background;
    }
    for (std::size_t i = 0; i < label.Paragraphs.size(); ++i) {
        const LabelParagraph& paragraph = label.Paragraphs[i];
        text += i == 0 ? "" : " / ";
        text += paragraph.Alignment == kLabelAlignLeft    ? "L["
                : paragraph.Alignment == kLabelAlignRight ? "R["
                                                          : "C[";
        for (const LabelCharacter& character : paragraph.Characters) {
            text.push_back(static_cast<char>(character.Char));
            text += FormatText(character.Format);
        }
        text += "]" + FormatText(paragraph.BreakFormat);
    }
    return text;
}

}  // namespace zt::testing
