#pragma once

#include <cstdint>

#include "model/datatemplate.h"

namespace zt {

// The settings of the interface a device talks over. The dialogs offer the sensible values;
// the parts keep whatever they are given, but layer counts and choices that index tables are
// brought into range by Validate.

class TPS2_Interface_Data : public TAbstractRootData {
public:
    using TAbstractRootData::TAbstractRootData;

    std::int32_t InterCharDelay = 30;  // between characters, in 0.1 ms
    std::int32_t Reserved1 = 1;        // kept, copied and stored; the first generation sends it
    std::int32_t LayerCount = 1;
    bool CapsNumCorrection = false;
    std::int32_t Reserved2 = 24;   // kept, copied and stored
    std::int32_t Reserved3 = 250;  // kept, copied and stored

    void Assign(const TAbstractRootData& source) override;
    std::size_t Validate() override;
};

// Parities in the numbering that the devices and files use.
inline constexpr std::int32_t kParityNone = 0;
inline constexpr std::int32_t kParityOdd = 1;
inline constexpr std::int32_t kParityEven = 2;
inline constexpr std::int32_t kParityMark = 3;
inline constexpr std::int32_t kParitySpace = 4;

class TRS232_Interface_Data : public TAbstractRootData {
public:
    using TAbstractRootData::TAbstractRootData;

    std::int32_t LayerCount = 1;
    std::int32_t RepeatRate = 50;    // macro autorepeat period, ms
    std::int32_t RepeatDelay = 250;  // before a held key starts repeating, ms
    std::int32_t BaudRate = 9600;
    std::int32_t Parity = kParityNone;

    void Assign(const TAbstractRootData& source) override;
    std::size_t Validate() override;
};

class TUSB_Interface_Data : public TAbstractRootData {
public:
    // How a USB magnetic stripe reader reports.
    static constexpr std::uint8_t kModeKeyboard = 0;
    static constexpr std::uint8_t kModeHid = 1;

    using TAbstractRootData::TAbstractRootData;

    std::int32_t LayerCount = 1;
    std::int32_t RepeatRate = 50;
    std::int32_t RepeatDelay = 250;
    std::uint8_t Mode = kModeKeyboard;

    void Assign(const TAbstractRootData& source) override;
    std::size_t Validate() override;
};

class TRS485_Interface_Data : public TAbstractRootData {
public:
    using TAbstractRootData::TAbstractRootData;

    std::int32_t LayerCount = 1;
    std::uint8_t Address = 1;    // bus address 1..254
    bool DefaultAddress = true;  // keep the device's default address instead of Address
    std::uint8_t LedBlinkPeriod = 5;
    std::int32_t RepeatRate = 50;
    std::int32_t RepeatDelay = 250;

    void Assign(const TAbstractRootData& source) override;
    std::size_t Validate() override;
};

}  // namespace zt
