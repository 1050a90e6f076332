/*
 * Turns a project file's bytes into UTF-8 for the parser, and turns text back into the program's
 * Windows-1251 strings. DocumentAsUtf8 picks the encoding from a byte-order mark or, without one,
 * from the declaration's encoding pseudo-attribute. It converts to UTF-8 when needed and cuts off
 * the declaration, so the parser never decodes the text again by it. One table, built on first use
 * and shared by Cp1251ToUtf8 and TextOfBytes, holds each byte's character and the UTF-8 of the
 * upper 128 bytes. Writing goes character by character through Cp1251Byte, with '?' for a
 * character that has no byte.
 */
#include "files/xmlText.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>

#include "base/ascii.h"
#include "base/cp1251.h"

namespace zt::xml {
namespace {

// Unknown stands for a declared encoding that none of the others match; DocumentAsUtf8 refuses it.
enum class Encoding { Utf8, Utf16LE, Utf16BE, Cp1251, Unknown };

constexpr std::array<std::uint8_t, 3> kUtf8Mark = {0xEF, 0xBB, 0xBF};
constexpr std::array<std::uint8_t, 2> kUtf16LEMark = {0xFF, 0xFE};
constexpr std::array<std::uint8_t, 2> kUtf16BEMark = {0xFE, 0xFF};
// The declaration, when there is one, ends within this many bytes of the start.
constexpr std::size_t kDeclarationWindow = 512;

template <std::size_t N>
bool StartsWith(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, N>& mark) {
    // Compares only when the input is at least as long as the mark, so a file shorter than a mark
    // never matches it.
    return bytes.size() >= N && std::equal(mark.begin(), mark.end(), bytes.begin());
}

// Only XML's four whitespace characters; they are skipped around the '=' of the encoding
// pseudo-attribute.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The value of the encoding pseudo-attribute of the declaration at the start, empty when
// there is no declaration or it names no encoding.
std::string DeclaredEncoding(std::span<const std::uint8_t> bytes) {
    // The bytes are read as single characters within the window, so a UTF-16 declaration without a
    // byte-order mark does not match "<?xml" and gives empty.
    const std::string_view head(reinterpret_cast<const char*>(bytes.data()),
                                std::min(bytes.size(), kDeclarationWindow));
    if (!head.starts_with("<?xml")) {
        return {};
    }
    // When "?>" is absent, find gives npos and substr keeps the whole window, so the search still
    // runs over it.
    const std::string_view declaration = head.substr(0, head.find("?>"));
    // The first "encoding" in the declaration is taken; for example, encoding="cp1251" gives
    // cp1251 once the '=', the blanks and the opening quote are passed.
    std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) {
        return {};
    }
    at += std::string_view("encoding").size();
    while (at < declaration.size() && IsSpace(declaration[at])) {
        ++at;
    }
    if (at >= declaration.size() || declaration[at] != '=') {
        return {};
    }
    ++at;
    while (at < declaration.size() && IsSpace(declaration[at])) {
        ++at;
    }
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) {
        return {};
    }
    const char quote = declaration[at++];
    // A value with no closing quote gives empty, which EncodingOf then treats as UTF-8.
    const std::size_t end = declaration.find(quote, at);
    return end == std::string_view::npos ? std::string()
                                         : std::string(declaration.substr(at, end - at));
}

// A byte-order mark wins over any declaration, and skip gets its length so the caller can drop it.
// With no mark, skip stays 0 and the declaration decides.
Encoding EncodingOf(std::span<const std::uint8_t> bytes, std::size_t& skip) {
    skip = 0;
    if (StartsWith(bytes, kUtf8Mark)) {
        skip = kUtf8Mark.size();
        return Encoding::Utf8;
    }
    if (StartsWith(bytes, kUtf16LEMark)) {
        skip = kUtf16LEMark.size();
        return Encoding::Utf16LE;
    }
    if (StartsWith(bytes, kUtf16BEMark)) {
        skip = kUtf16BEMark.size();
        return Encoding::Utf16BE;
    }
    const std::string name = DeclaredEncoding(bytes);
    // No declaration, or one that names no encoding, means UTF-8, the XML default. Names compare
    // without regard to ASCII case, so "utf-8" and "Windows-1251" also match.
    if (name.empty() || EqualIgnoringAsciiCase(name, "UTF-8")) {
        return Encoding::Utf8;
    }
    if (EqualIgnoringAsciiCase(name, "windows-1251") || EqualIgnoringAsciiCase(name, "cp1251")) {
        return Encoding::Cp1251;
    }
    return Encoding::Unknown;
}

// The characters of the 256 bytes, all in the basic plane, and the UTF-8 of the upper 128.
struct Cp1251Table {
    // Indexed by the whole byte, the lower 128 included, which TextOfBytes reads.
    std::array<char16_t, 256> characters{};
    // UTF-8 of the bytes from 0x80 up, indexed by byte minus 0x80; utf8Length says how many of the
    // three chars are used.
    std::array<std::array<char, 3>, 128> utf8{};
    std::array<std::uint8_t, 128> utf8Length{};
    Cp1251Table() {
        for (std::size_t byte = 0; byte < characters.size(); ++byte) {
            characters[byte] = static_cast<char16_t>(Cp1251CodePoint(static_cast<unsigned char>(byte)));
        }
        for (std::size_t high = 0; high < utf8.size(); ++high) {
            const char16_t c = characters[0x80 + high];
            // Below 0x800, a code point takes two UTF-8 bytes: 110 followed by its top five bits,
            // then 10 followed by its low six. For example, U+0410 gives D0 90.
            if (c < 0x800) {
                utf8[high] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0};
                utf8Length[high] = 2;
            } else {
                utf8[high] = {static_cast<char>(0xE0 | (c >> 12)),
                              static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                              static_cast<char>(0x80 | (c & 0x3F))};
                utf8Length[high] = 3;
            }
        }
    }
};

const Cp1251Table& Table() {
    // Built once, on first use; a function-local static is initialised thread-safely.
    static const Cp1251Table table;
    return table;
}

// Runs of ASCII are copied whole; documents are mostly markup.
QByteArray Cp1251ToUtf8(std::span<const std::uint8_t> bytes) {
    const Cp1251Table& table = Table();
    QByteArray utf8;
    // The extra quarter leaves room for upper bytes that grow to two or three; the array grows
    // further if needed.
    utf8.reserve(static_cast<qsizetype>(bytes.size() + bytes.size() / 4));
    const auto* at = bytes.data();
    const auto* end = at + bytes.size();
    while (at != end) {
        // Finds the end of the current run of bytes below 0x80, which UTF-8 shares, and appends
        // the run in one call.
        const auto* run = std::find_if(at, end, [](std::uint8_t byte) { return byte >= 0x80; });
        utf8.append(reinterpret_cast<const char*>(at), run - at);
        at = run;
        if (at != end) {
            const std::size_t high = *at++ - 0x80u;
            utf8.append(table.utf8[high].data(), table.utf8Length[high]);
        }
    }
    return utf8;
}

std::optional<QByteArray> Utf16ToUtf8(QStringDecoder::Encoding encoding,
                                      std::span<const std::uint8_t> bytes) {
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    const QString text =
        decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // Any sequence that did not decode refuses the whole document; no partial text is returned.
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text.toUtf8();
}

// The bytes of the declaration at the start of a text, 0 when it has none; nothing when the
// declaration does not end.
std::optional<std::size_t> DeclarationSize(QByteArrayView text) {
    // No declaration gives size 0: nothing to cut.
    if (!text.startsWith("<?xml")) {
        return 0;
    }
    // Searches the whole text but accepts "?>" only within kDeclarationWindow bytes; for example,
    // "?>" at offset 44 gives 46, the declaration with its two closing bytes.
    const qsizetype end = text.indexOf("?>");
    if (end < 0 || static_cast<std::size_t>(end) > kDeclarationWindow) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(end) + 2;
}

// The document without its declaration, which named the encoding it was in before.
std::optional<QByteArray> WithoutDeclaration(QByteArray utf8) {
    // A declaration that does not end within the window refuses the whole document rather than
    // being left for the parser.
    const std::optional<std::size_t> declaration = DeclarationSize(utf8);
    if (!declaration) {
        return std::nullopt;
    }
    return utf8.remove(0, static_cast<qsizetype>(*declaration));
}

// ASCII passes through unchanged. Anything else goes through Cp1251Byte, whose negative answer
// means there is no byte, and becomes '?'.
char ByteOf(QChar character) {
    const char16_t unit = character.unicode();
    if (unit < 0x80) {
        return static_cast<char>(unit);
    }
    const int byte = Cp1251Byte(unit);
    return byte < 0 ? '?' : static_cast<char>(byte);
}

// Everything from the space up, plus tab, line feed and carriage return. Bytes 0x80 and up count,
// since they are characters of Windows-1251.
bool XmlCarries(unsigned char byte) {
    return byte >= 0x20 || byte == '\t' || byte == '\n' || byte == '\r';
}

}  // namespace

std::optional<QByteArray> DocumentAsUtf8(std::span<const std::uint8_t> bytes) {
    std::size_t skip = 0;
    const Encoding encoding = EncodingOf(bytes, skip);
    // body is the bytes after any byte-order mark; skip is 0 when there is none.
    const auto body = bytes.subspan(skip);
    std::optional<QByteArray> utf8;
    switch (encoding) {
        case Encoding::Utf8: {
            // The bytes as they are, not copied: the caller keeps them while the parser reads.
            // The declaration is left out all the same: after a byte-order mark it may name
            // another encoding, by which the parser would decode the text again.
            const auto declaration =
                DeclarationSize(QByteArrayView(body.data(), static_cast<qsizetype>(body.size())));
            // A UTF-8 declaration that does not end within the window is refused, just as for the
            // converted encodings.
            if (!declaration) {
                return std::nullopt;
            }
            const auto text = body.subspan(*declaration);
            // The array does not own the caller's bytes; any later change to it would copy them
            // first, leaving the caller's bytes untouched.
            QByteArray same = QByteArray::fromRawData(reinterpret_cast<const char*>(text.data()),
                                                      static_cast<qsizetype>(text.size()));
            // A zero byte is no character of XML; the parser would take it for UTF-16.
            if (same.contains('\0') || !QUtf8StringView(same).isValidUtf8()) {
                return std::nullopt;
            }
            return same;
        }
        case Encoding::Cp1251:
            utf8 = Cp1251ToUtf8(body);
            break;
        case Encoding::Utf16LE:
            utf8 = Utf16ToUtf8(QStringDecoder::Utf16LE, body);
            break;
        case Encoding::Utf16BE:
            utf8 = Utf16ToUtf8(QStringDecoder::Utf16BE, body);
            break;
        // Unknown leaves utf8 empty, so the check below refuses it.
        case Encoding::Unknown:
            break;
    }
    // Cp1251ToUtf8 never fails and the UTF-16 decoder already judged validity, so only a zero byte
    // is left to refuse here.
    if (!utf8 || utf8->contains('\0')) {
        return std::nullopt;
    }
    // The declaration is removed last, after conversion, so its size is measured in the UTF-8 the
    // parser will see.
    return WithoutDeclaration(std::move(*utf8));
}

// Grows the vector by exactly one byte per UTF-16 unit and fills it in place. A character outside
// the basic plane is two units, each converted on its own.
void AppendCp1251(QStringView text, std::vector<std::uint8_t>& out) {
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(text.size()));
    std::uint8_t* byte = out.data() + start;
    for (const QChar character : text) {
        *byte++ = static_cast<std::uint8_t>(ByteOf(character));
    }
}

// Bytes XML cannot carry are dropped, not replaced, so the text may be shorter than the bytes; for
// example, "A\x01B" gives "AB". The reserve is the most it can need.
QString TextOfBytes(std::string_view bytes) {
    const auto& characters = Table().characters;
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (XmlCarries(byte)) {
            text.append(QChar(characters[byte]));
        }
    }
    return text;
}

// True for an empty string.
bool CarriesAll(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return XmlCarries(static_cast<unsigned char>(c)); });
}

// One byte per UTF-16 unit, as in AppendCp1251, so a character beyond the basic plane gives two
// bytes.
std::string BytesOfText(QStringView text) {
    std::string bytes(static_cast<std::size_t>(text.size()), '\0');
    std::transform(text.begin(), text.end(), bytes.begin(), ByteOf);
    return bytes;
}

}  // namespace zt::xml
