#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zt {

class TDeviceInfo;

// The identify record that a frame device answers to command 0x01.
inline constexpr std::size_t kIdentifyRecordSize = 15;

// Fills versions, device code and model number, type id, model letters, hardware id,
// firmware-update flag and memory size from the record. False, and the record untouched,
// when the record is shorter than kIdentifyRecordSize.
bool ReadIdentifyRecord(std::span<const std::uint8_t> record, TDeviceInfo& device);

}  // namespace zt
