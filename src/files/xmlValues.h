#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zt::xml {

// The values of the XML project file's attributes. Readers answer nothing for a text that
// does not convert, so that the field keeps what it had.

// A decimal integer, with a sign and blanks around it allowed; nothing when it does not fit
// 32 bits.
std::optional<std::int32_t> ParseInteger(QStringView text);

// "true" or "false" in any letter case, or an integer (0 false, any other true).
std::optional<bool> ParseBoolean(QStringView text);
QString BooleanText(bool value);

// A catalogue family or model: at most 8 hexadecimal digits (blanks around allowed) whose
// value lies in the 16 bits the project files give it.
std::optional<std::int32_t> ParseIdentity(QStringView text);
// Upper-case hexadecimal digits of the value's 16 bits, at least minDigits of them.
QString IdentityText(std::int32_t value, int minDigits);

// A key label as text: two upper-case hexadecimal digits per byte.
QString LabelText(std::string_view label);
// Reading takes consecutive pairs of characters, one byte each. The maker's program counts
// only 1-9 and A-F as the first digit of a pair and 0-9 and A-F as the second; any other
// character counts as 0, and a character left over at the end is ignored. Files it wrote
// read back the same.
std::string ParseLabel(QStringView text);

// The key a document names (any letter case); -1 for a name no key has. Where keys share a
// name, the first that the devices can be sent is meant: the key table names the numeric
// pad's point, which has no code, and the period key alike, and only the period can be a
// macro's key.
int KeyOfName(QStringView name);
// The name a key is written with; empty for a number that is no key.
QString KeyNameText(int key);

// Parities by name: NONE, ODD, EVEN, MARK, SPACE are 0..4; any other value is written NONE.
std::optional<std::int32_t> ParseParity(QStringView text);
QString ParityText(std::int32_t parity);

}  // namespace zt::xml
