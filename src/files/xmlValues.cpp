/*
 * Converts the XML project file's attribute values between text and the program's values. Readers
 * trim blanks where the format allows them and give nothing on bad input; writers use fixed
 * spellings. Key names map to numbers through one table built on first use from the key table. A
 * name shared by several keys belongs to the first of them that can be sent, or to the first key
 * if none can.
 */
#include "files/xmlValues.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <unordered_map>

#include "base/ascii.h"
#include "model/KeyConsts.h"

namespace zt::xml {
namespace {

// Identities live in 16 bits: writing masks them to this, and reading refuses anything larger.
constexpr std::int32_t kIdentityMask = 0xFFFF;
// Eight hexadecimal digits fill exactly 32 bits, so the unsigned sum in ParseIdentity cannot
// overflow before its range check.
constexpr qsizetype kMaxIdentityDigits = 8;

// A name's position is its parity number, NONE 0 through SPACE 4. ParseParity compares exactly, so
// "none" is not read.
constexpr std::array<const char16_t*, 5> kParityNames = {u"NONE", u"ODD", u"EVEN", u"MARK",
                                                         u"SPACE"};

// -1 marks a character that is not a hexadecimal digit in either case.
int HexDigit(QChar character) {
    const char16_t c = character.unicode();
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    return -1;
}

// The digit a label pair's first character stands for: only 1-9 and upper-case A-F count.
int LabelHighDigit(QChar character) {
    const char16_t c = character.unicode();
    if (c >= u'1' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    // '0' and any other character count as 0, so "0A" and "xA" both read as 0x0A.
    return 0;
}

// The second character: 0-9 and upper-case A-F.
int LabelLowDigit(QChar character) {
    const char16_t c = character.unicode();
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    // Lower-case a-f count as 0 here as well; for example, "1a" reads as 0x10.
    return 0;
}

// Whether a key has a code of its own. The one-byte set-2 code 00 stands for every key the
// devices cannot send.
bool CanBeSent(int key) {
    // Either code is enough: a HID usage alone makes a key sendable even with no set-2 make code.
    const std::span<const std::uint8_t> make = Set2Make(key);
    return HidUsage(key) != 0 || (!make.empty() && !(make.size() == 1 && make[0] == 0));
}

// Key names in upper case to key numbers. A document names a key in every key element, so
// the search is one look-up rather than a walk over the table; names are short enough to be
// looked up without an allocation.
class TKeyNames {
  public:
    TKeyNames() {
        // Keys are walked in rising order, so a shared name stays with the earliest sendable key.
        // Once a sendable key is stored for a name, it is never replaced.
        for (int key = 1; key <= kKeyCount; ++key) {
            const std::string name = Upper(KeyName(key));
            const auto found = numbers_.find(name);
            if (found == numbers_.end()) {
                numbers_.emplace(name, key);
            } else if (!CanBeSent(found->second) && CanBeSent(key)) {
                found->second = key;
            }
        }
    }
    int Find(QStringView name) const {
        std::string upper;
        upper.reserve(static_cast<std::size_t>(name.size()));
        for (const QChar c : name) {
            // No key name has a character beyond Latin-1.
            if (c.unicode() > 0xFF) {
                return -1;
            }
            upper.push_back(static_cast<char>(c.unicode()));
        }
        // Compared after the same ASCII upper-casing the table used, so letter case never matters,
        // but other Latin-1 characters must match exactly.
        const auto found = numbers_.find(Upper(upper));
        return found == numbers_.end() ? -1 : found->second;
    }

  private:
    static std::string Upper(std::string_view text) {
        std::string upper(text);
        std::transform(upper.begin(), upper.end(), upper.begin(), UpperAscii);
        return upper;
    }

    std::unordered_map<std::string, int> numbers_;
};

const TKeyNames& KeyNames() {
    static const TKeyNames names;
    return names;
}

}  // namespace

int KeyOfName(QStringView name) {
    return KeyNames().Find(name);
}

QString KeyNameText(int key) {
    // A number outside the key range gives empty text without KeyName being called.
    return IsKeyNumber(key) ? QString::fromLatin1(KeyName(key)) : QString();
}

std::optional<std::int32_t> ParseInteger(QStringView text) {
    bool ok = false;
    // toInt refuses a value beyond int, empty text and anything after the digits, so "12x" and
    // "3000000000" give nothing.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<std::int32_t>(value) : std::nullopt;
}

std::optional<bool> ParseBoolean(QStringView text) {
    const QStringView word = text.trimmed();
    // Words are tried before numbers: " 2 " is true, "0" is false and "yes" gives nothing.
    if (word.compare(u"true", Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (word.compare(u"false", Qt::CaseInsensitive) == 0) {
        return false;
    }
    const std::optional<std::int32_t> number = ParseInteger(word);
    return number ? std::optional<bool>(*number != 0) : std::nullopt;
}

QString BooleanText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

std::optional<std::int32_t> ParseIdentity(QStringView text) {
    const QStringView digits = text.trimmed();
    // Empty text, or text of more than eight characters, is refused before any digit is read.
    if (digits.isEmpty() || digits.size() > kMaxIdentityDigits) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const QChar character : digits) {
        const int digit = HexDigit(character);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    // Anything above 0xFFFF is refused, for example "10000", which is 65536; "0000FFFF" is
    // accepted.
    if (value > static_cast<std::uint32_t>(kIdentityMask)) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

QString IdentityText(std::int32_t value, int minDigits) {
    // Masks to 16 bits, then pads with zeros on the left to minDigits; for example, 0x1A2B3 with 4
    // gives "A2B3", and 0xF with 4 gives "000F".
    return QStringLiteral("%1")
        .arg(static_cast<uint>(value & kIdentityMask), minDigits, 16, QLatin1Char('0'))
        .toUpper();
}

QString LabelText(std::string_view label) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    // Exactly two characters per byte, written in place into an uninitialised string of that size;
    // for example, bytes 0x4B 0x0F give "4B0F".
    QString text(static_cast<qsizetype>(label.size() * 2), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : label) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(kDigits[byte >> 4]);
        *out++ = QChar(kDigits[byte & 0x0F]);
    }
    return text;
}

std::string ParseLabel(QStringView text) {
    std::string label;
    label.reserve(static_cast<std::size_t>(text.size() / 2));
    // The condition at + 1 < size takes only whole pairs, so an odd length drops its last
    // character.
    for (qsizetype at = 0; at + 1 < text.size(); at += 2) {
        label.push_back(
            static_cast<char>(LabelHighDigit(text[at]) * 16 + LabelLowDigit(text[at + 1])));
    }
    return label;
}

std::optional<std::int32_t> ParseParity(QStringView text) {
    for (std::size_t parity = 0; parity < kParityNames.size(); ++parity) {
        if (text == QStringView(kParityNames[parity])) {
            return static_cast<std::int32_t>(parity);
        }
    }
    return std::nullopt;
}

QString ParityText(std::int32_t parity) {
    // A number out of range, negative numbers included, is written as NONE.
    const bool named = parity >= 0 && static_cast<std::size_t>(parity) < kParityNames.size();
    return QString::fromUtf16(kParityNames[named ? static_cast<std::size_t>(parity) : 0]);
}

}  // namespace zt::xml
