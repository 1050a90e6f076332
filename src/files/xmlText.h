#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zt::xml {

// The XML project file between its bytes and its text. The program writes Windows-1251 and
// says so in the declaration, which the maker's other tools expect exactly so; a document may
// also come in UTF-8 (the default of XML) or in UTF-16 with its byte-order mark.

inline constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="windows-1251"?>)";

// A document's bytes as UTF-8, the parser's own encoding, without its declaration: decoded as
// its byte-order mark says, or without one as its declaration says. Nothing when it declares
// an encoding other than these three, its declaration does not end, or its bytes are not
// valid in the encoding it uses. A UTF-8 document is given back as its own bytes, without a
// copy: they must outlive the result.
std::optional<QByteArray> DocumentAsUtf8(std::span<const std::uint8_t> bytes);

// Appends text as Windows-1251 bytes; a character that Windows-1251 lacks becomes '?'.
void AppendCp1251(QStringView text, std::vector<std::uint8_t>& out);

// The program's strings are Windows-1251 bytes. As text of a document they lose the control
// characters that XML 1.0 cannot carry (all below the space but tab, line feed and carriage
// return); CarriesAll tells whether a string has none of them.
QString TextOfBytes(std::string_view bytes);
bool CarriesAll(std::string_view bytes);
// Text of a document as a program string; characters that Windows-1251 lacks become '?'.
std::string BytesOfText(QStringView text);

}  // namespace zt::xml
