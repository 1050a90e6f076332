#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/datatemplate.h"

namespace zt {

// The settings of a customer display.
class TVFDData : public TAbstractRootData {
public:
    static constexpr std::int32_t kInterfaceComPort = 0;
    static constexpr std::int32_t kInterfaceHid = 1;
    // International character sets for codes 0x00..0x7F: U.S.A, France, Germany, U.K.,
    // Denmark I, Sweden, Italy, Spain, Japan, Norway, Denmark II, Slavonic, Russia.
    static constexpr std::int32_t kFontSetCount = 13;
    static constexpr std::int32_t kFontSetRussia = 12;
    // Code pages for codes 0x80..0xFF: PC437, Katakana, PC858, PC860, PC863, PC865, Russia,
    // Slavonic.
    static constexpr std::int32_t kCodePageCount = 8;
    static constexpr std::int32_t kCodePageRussia = 6;
    // Screen savers: scrolling text, animation 1, animation 2.
    static constexpr std::int32_t kSaverTypeCount = 3;
    static constexpr std::size_t kLineLength = 20;

    using TAbstractRootData::TAbstractRootData;

    std::int32_t InterfaceMode = kInterfaceHid;
    std::int32_t FontSet = kFontSetRussia;
    std::int32_t CodePage = kCodePageRussia;
    std::int32_t SaverType = 0;
    std::int32_t SaverDelay = 5;  // minutes before the screen saver starts
    // Greeting lines, Windows-1251 bytes, at most kLineLength characters each: " Дисплей
    // покупателя" (customer display) and "     KOVRA VFD".
    std::string Line1 = " \xC4\xE8\xF1\xEF\xEB\xE5\xE9 \xEF\xEE\xEA\xF3\xEF\xE0\xF2\xE5\xEB\xFF";
    std::string Line2 = "     KOVRA VFD";

    // From any display part: remembers the source and copies every setting.
    void Assign(const TAbstractRootData& source) override;
    std::size_t Validate() override;
};

// The display part of the second-generation display projects.
class TAdvanced_VFD_Data : public TVFDData {
public:
    using TVFDData::TVFDData;
};

// The user font of a customer display: 5 x 7 glyphs for the codes 0x20..0xFF.
class TFontMatrix : public TAbstractRootData {
public:
    static constexpr int kFirstCode = 0x20;
    static constexpr std::size_t kGlyphCount = 224;
    static constexpr std::size_t kDotRows = 7;

    using TAbstractRootData::TAbstractRootData;

    // One byte per dot row, in the bit order of the 5 x 7 font.
    std::array<std::array<std::uint8_t, kDotRows>, kGlyphCount> Glyphs{};
    // The glyphs the user has defined.
    std::array<bool, kGlyphCount> Defined{};

    void Assign(const TAbstractRootData& source) override;
};

// The user screen-saver picture of a customer display: 2 lines of 20 cells of 5 x 7 dots.
class TGridMatrix : public TAbstractRootData {
public:
    static constexpr std::size_t kCells = 20;
    static constexpr std::size_t kLines = 2;
    static constexpr std::size_t kDotCols = 5;
    static constexpr std::size_t kDotRows = 7;
    // What an upload does with the user screen saver.
    static constexpr std::uint8_t kActionLoad = 0;
    static constexpr std::uint8_t kActionKeep = 1;
    static constexpr std::uint8_t kActionClear = 2;

    template <typename T>
    using PerCell = std::array<std::array<T, kLines>, kCells>;

    using TAbstractRootData::TAbstractRootData;

    // Indexed [cell][line][dot column][dot row], which is also the storage order.
    PerCell<std::array<std::array<bool, kDotRows>, kDotCols>> Dots{};
    // Per-cell parameters of the screen-saver editor and the display's upload.
    PerCell<std::uint8_t> Add1{};
    PerCell<std::uint8_t> Add2{};
    PerCell<std::uint8_t> Add3{};
    std::uint8_t Output = 0;
    std::uint8_t Action = kActionKeep;

    void Assign(const TAbstractRootData& source) override;
    std::size_t Validate() override;
};

}  // namespace zt
