#pragma once

// A family this machine has, made once more by another foundry: the font database then lists
// it once per foundry, as "Family [foundry]", as it does on machines that have, for instance,
// the URW fonts from two packages.

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QString>
#include <QtEndian>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace zt::testing {

// The machine's font of a family written out again as a font file, with another vendor (the
// foundry the font database names) in its OS/2 table.
inline QByteArray FontFileFromVendor(const QString& family, QByteArrayView vendor) {
    // The tables a TrueType or OpenType font is drawn from, in the order of their tags.
    static constexpr std::array<const char*, 14> kTags{"CFF ", "OS/2", "cmap", "cvt ", "fpgm",
                                                       "glyf", "head", "hhea", "hmtx", "loca",
                                                       "maxp", "name", "post", "prep"};
    constexpr qsizetype kVendorAt = 58;  // achVendID in the OS/2 table
    const QRawFont font = QRawFont::fromFont(QFont(family));
    std::vector<std::pair<QByteArray, QByteArray>> tables;
    for (const char* tag : kTags) {
        QByteArray table = font.fontTable(tag);
        if (table.isEmpty()) {
            continue;
        }
        if (QByteArrayView(tag) == "OS/2" && table.size() >= kVendorAt + vendor.size()) {
            table.replace(kVendorAt, vendor.size(), vendor.toByteArray());
        }
        tables.emplace_back(QByteArray(tag), std::move(table));
    }

    const auto append32 = [](QByteArray& to, std::uint32_t value) {
        const std::uint32_t big = qToBigEndian(value);
        to.append(reinterpret_cast<const char*>(&big), sizeof big);
    };
    const auto append16 = [](QByteArray& to, std::uint16_t value) {
        const std::uint16_t big = qToBigEndian(value);
        to.append(reinterpret_cast<const char*>(&big), sizeof big);
    };
    const bool outlinesInCff = font.fontTable("CFF ").size() > 0;
    const auto count = static_cast<std::uint16_t>(tables.size());
    std::uint16_t power = 1;
    std::uint16_t log2 = 0;
    while (power * 2 <= count) {
        power = static_cast<std::uint16_t>(power * 2);
        ++log2;
    }
    QByteArray file;
    append32(file, outlinesInCff ? 0x4F54544Fu : 0x00010000u);  // "OTTO" or TrueType
    append16(file, count);
    append16(file, static_cast<std::uint16_t>(power * 16));
    append16(file, log2);
    append16(file, static_cast<std::uint16_t>((count - power) * 16));
    std::uint32_t offset = 12 + 16 * std::uint32_t{count};
    QByteArray bodies;
    for (const auto& [tag, table] : tables) {
        file.append(tag);
        append32(file, 0);  // checksums are not checked when a font is read
        append32(file, offset + static_cast<std::uint32_t>(bodies.size()));
        append32(file, static_cast<std::uint32_t>(table.size()));
        bodies.append(table);
        bodies.append((4 - bodies.size() % 4) % 4, '\0');
    }
    return file + bodies;
}

// Registers such a font for the test's lifetime.
class FontFromAnotherFoundry {
  public:
    FontFromAnotherFoundry(const QString& family, QByteArrayView vendor)
        : id_(QFontDatabase::addApplicationFontFromData(FontFileFromVendor(family, vendor))) {}
    FontFromAnotherFoundry(const FontFromAnotherFoundry&) = delete;
    FontFromAnotherFoundry& operator=(const FontFromAnotherFoundry&) = delete;
    ~FontFromAnotherFoundry() {
        if (id_ >= 0) {
            QFontDatabase::removeApplicationFont(id_);
        }
    }

  private:
    int id_;
};

}  // namespace zt::testing
