/*
 * Implements the text sources. Left builds a prefix through the virtual Append. TWholeText slices
 * a held QString, while TCp1251Text maps each requested byte through a 256-entry table built on
 * first use. Only the requested range is ever converted, and NextSpace returns the length when no
 * space follows.
 */
#include "picture/textSource.h"

#include <algorithm>
#include <array>

#include "base/cp1251.h"

namespace zt {

QString TTextSource::Left(qsizetype count) const {
    QString text;
    Append(text, 0, count);
    return text;
}

void TWholeText::Append(QString& out, qsizetype from, qsizetype count) const {
    // QStringView::mid clamps to the view, so a count past the end yields fewer characters.
    out += QStringView(text_).mid(from, count);
}

qsizetype TWholeText::NextSpace(qsizetype from) const {
    const qsizetype space = text_.indexOf(QLatin1Char(' '), from);
    return space < 0 ? text_.size() : space;
}

namespace {

// The characters of the 256 bytes, looked up once: captions are converted as they are drawn.
const std::array<char16_t, 256>& Cp1251Characters() {
    static const std::array<char16_t, 256> characters = [] {
        std::array<char16_t, 256> table{};
        for (std::size_t byte = 0; byte < table.size(); ++byte) {
            table[byte] = static_cast<char16_t>(Cp1251CodePoint(static_cast<unsigned char>(byte)));
        }
        return table;
    }();
    return characters;
}

}  // namespace

void TCp1251Text::Append(QString& out, qsizetype from, qsizetype count) const {
    // Both bounds are clamped. Example: from 8 and count 10 over 12 bytes give start 8 and end 12,
    // so four characters are appended.
    const qsizetype start = std::clamp<qsizetype>(from, 0, Length());
    const qsizetype end = start + std::clamp<qsizetype>(count, 0, Length() - start);
    const qsizetype at = out.size();
    // out is grown once and written in place instead of appended to character by character.
    out.resize(at + end - start);
    const std::array<char16_t, 256>& characters = Cp1251Characters();
    QChar* written = out.data() + at;
    for (qsizetype index = start; index < end; ++index) {
        *written++ =
            QChar(characters[static_cast<unsigned char>(bytes_[static_cast<std::size_t>(index)])]);
    }
}

qsizetype TCp1251Text::NextSpace(qsizetype from) const {
    const std::size_t space =
        bytes_.find(' ', static_cast<std::size_t>(std::max<qsizetype>(from, 0)));
    return space == std::string_view::npos ? Length() : static_cast<qsizetype>(space);
}

}  // namespace zt
