#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>

namespace zt {

class TAbstractContentManager;
class TAbstractRootData;

// The classes of parts a data set builds.
enum class TPartKind : std::uint8_t {
    KeyMatrix,
    Reader,          // TMSRData
    AdvancedReader,  // TAdvancedMSRData
    PS2,
    USB,
    RS232,
    RS485,
    KYN,
    Touch,
    Display,  // TAdvanced_VFD_Data
    Font,
    Grid,
    PowerModule,  // TPWRData
};

// The content manager a data set gives to all its parts.
enum class TManagerKind : std::uint8_t {
    Keys,     // ZEPT keyboards' manager
    UsbKeys,  // USB keyboards' manager
    Ascii,    // devices that send characters
};

const TAbstractContentManager& ManagerOf(TManagerKind kind);

// What a data set of fixed layout is made of: its parts in list order, the size of its key
// matrix (when it has one), and its content manager.
struct TDataSetLayout {
    static constexpr std::size_t kMaxParts = 6;

    std::array<TPartKind, kMaxParts> Parts{};
    std::size_t PartCount = 0;
    std::int32_t Cols = 0;
    std::int32_t Rows = 0;
    std::int32_t KeyCount = 0;  // fewer than Cols * Rows when the last column is short
    TManagerKind Manager = TManagerKind::Keys;
    bool QelTables = false;  // the 105-key keyboard that numbers its keys in columns of 8

    constexpr TDataSetLayout(TManagerKind manager, std::initializer_list<TPartKind> parts,
                             std::int32_t cols = 0, std::int32_t rows = 0,
                             std::int32_t keyCount = -1)
        : Cols(cols),
          Rows(rows),
          KeyCount(keyCount < 0 ? cols * rows : keyCount),
          Manager(manager) {
        for (const TPartKind part : parts) {
            Parts[PartCount++] = part;
        }
    }

    constexpr TDataSetLayout WithQelTables() const {
        TDataSetLayout layout = *this;
        layout.QelTables = true;
        return layout;
    }

    constexpr bool Has(TPartKind kind) const {
        for (std::size_t i = 0; i < PartCount; ++i) {
            if (Parts[i] == kind) {
                return true;
            }
        }
        return false;
    }
};

// A new part of a kind, created with a content manager; a key matrix gets the layout's size.
std::unique_ptr<TAbstractRootData> CreatePart(TPartKind kind, const TDataSetLayout& layout,
                                              const TAbstractContentManager& manager);

}  // namespace zt
