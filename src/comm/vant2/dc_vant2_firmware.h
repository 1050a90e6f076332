#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/errorcodes.h"
#include "base/progress.h"

namespace zt {

class TAbstractProtocolLayer;
class TDeviceInfo;
class TFRMFileLoader;
class TProtocolCommunicationLayer;
class UiServices;
struct CommunicationServices;

// How the second-generation devices (keyboards, modular keyboards, customer displays) take
// new firmware: the body goes into their memory from address 0x80 on, every 16-byte step
// read back; then a 16-byte header at address 0 tells the boot loader what is there, and the
// start command hands over to it. Writing begins by clearing the old header, so from that
// moment until the header is written the device has no firmware it would start.
namespace firmware {
inline constexpr std::uint32_t kBodyAddress = 0x80;
// Zero bytes after the image; the last two carry the CRC-16 of everything before them.
inline constexpr std::size_t kTrailerSize = 128;
inline constexpr std::size_t kHeaderSize = 16;
inline constexpr std::uint8_t kStartCommand = 0x03;
}  // namespace firmware

using TFirmwareHeader = std::array<std::uint8_t, firmware::kHeaderSize>;

// The image, 128 zero bytes, and Crc16 from 0xFFFF over all but the last two bytes stored
// little-endian in those two.
std::vector<std::uint8_t> BuildFirmwareBuffer(std::span<const std::uint8_t> image);

// The header the boot loader reads: 55 01, the device's memory size (3 bytes), 0, the buffer
// length + 128 (3 bytes), three zeros, the buffer length / 128 (its low byte), two zeros and
// Crc8 from 0xFF over the 15 bytes before it.
TFirmwareHeader FirmwareHeader(std::uint32_t memorySize, std::size_t bufferLength);

// How far a firmware write got.
struct TFirmwareWrite {
    int Result = rc::kOk;
    // The old header was cleared (or its clearing was attempted): the device may hold no
    // firmware it would start until an update completes.
    bool HeaderCleared = false;
    // Buffer bytes written and read back intact.
    std::size_t BytesDone = 0;
};

// Writes a buffer from BuildFirmwareBuffer into the device over the open protocol, in
// programming mode, and starts it. 12 when the buffer does not fit the memory from the
// body's address on (nothing is written); 9 when a step reads back differently; 1 when the
// progress callback answers false; the protocol's codes otherwise. The status the device
// answers the start command with is not examined: only the exchange itself can fail. Progress
// reports position progressBase + bytes written of progressTotal.
TFirmwareWrite WriteFirmware(TAbstractProtocolLayer& protocol, std::int32_t memorySize,
                             std::span<const std::uint8_t> buffer, int progressBase,
                             int progressTotal, const ProgressCallback& progress);

// The whole firmware update of a second-generation device (keyboards, customer displays) with a
// file that was read and checked, through the layer's protocol, holding the device meanwhile
// (4 and its box when another operation holds it): the progress window, the protocol opened at
// the device's placement, programming mode, WriteFirmware of the file's buffer. On success the
// protocol is closed and programming mode left to the firmware just started; a failure leaves
// programming mode, is shown (ShowFirmwareFailure) and returned.
int RunFirmwareUpdate(TProtocolCommunicationLayer& layer, const CommunicationServices& services,
                      const TDeviceInfo& device, const TFRMFileLoader& firmware,
                      const ProgressCallback& progress);

// Registers the text that tells the user where a firmware write stopped; start-up calls
// it once, with the communication layers.
void RegisterFirmwareTexts();

// Shows a failed firmware write once: the result's error box, or, when the old header was
// already cleared, one box with the result's message (none for Cancel), how many of the
// length bytes were written and that the update must be run again before the device is
// disconnected.
void ShowFirmwareFailure(UiServices& ui, const TFirmwareWrite& write, std::size_t length);

}  // namespace zt
