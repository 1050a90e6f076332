#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "comm/owning_list.h"
#include "comm/placement.h"

namespace zt {

class TAbstractProtocolLayer;

// One detected device, as its protocol layer identified it. The texts are the device's own
// bytes (Windows-1251).
class TDeviceInfo {
  public:
    static constexpr std::size_t kMaxModules = 8;

    TDeviceInfo() = default;
    TDeviceInfo(const TDeviceInfo&) = delete;
    TDeviceInfo& operator=(const TDeviceInfo&) = delete;

    std::int32_t FirmwareMajor = -1;
    std::int32_t FirmwareMinor = -1;
    std::string ModelLetters = "#";  // two-letter model prefix
    std::string ModelNumber = "#";
    std::int32_t DeviceCode = -1;  // the 16-bit code the device reports
    std::uint8_t HardwareId = 0;
    bool FirmwareUpdateSupported = false;
    // With ProtocolLayer, selects the device's catalogue row.
    std::int32_t DeviceTypeId = -1;
    std::int32_t MemorySize = -1;
    std::int32_t DataSize = -1;                           // size of the stored configuration
    TAbstractProtocolLayer* ProtocolLayer = nullptr;      // the layer that detected it (not owned)
    std::unique_ptr<TAbstractDevicePlacement> Placement;  // a copy of where it was found
    std::array<std::uint8_t, kMaxModules> ModuleCodes{};  // ZEPT modules, in device order

    // Copies the identification: versions, model texts, codes, sizes and protocol layer.
    // The placement, the module codes and the firmware-update flag stay as they were;
    // callers that keep a device clone its placement themselves.
    void Assign(const TDeviceInfo& source);
};

// The devices of one search; owns them.
class TDeviceInfoList final : public OwningList<TDeviceInfo> {};

}  // namespace zt
