/*
 * Turns a firmware image into a buffer with a CRC-16 trailer, writes it into the device after
 * clearing the old header, writes a new CRC-8 header at address 0 and sends the start command.
 * RunFirmwareUpdate wraps that write in a busy guard and a protocol session. ShowFirmwareFailure
 * reports a failure from the TFirmwareWrite that WriteFirmware fills in, so the two share how far
 * the write got. RegisterFirmwareTexts must run before any failure is shown, since the stopped
 * message is looked up through the id it stores.
 */
#include "comm/vant2/dc_vant2_firmware.h"

#include <algorithm>
#include <string>

#include "base/errorbox.h"
#include "base/languages.h"
#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "comm/dc_protocol.h"
#include "comm/dc_services.h"
#include "comm/device_busy.h"
#include "comm/deviceinfo.h"
#include "comm/pl_template.h"
#include "comm/stepped_write.h"
#include "files/frm_update.h"
#include "model/checksums.h"

namespace zt {
namespace {

using namespace firmware;

constexpr std::uint16_t kCrc16Start = 0xFFFF;
constexpr std::uint8_t kCrc8Start = 0xFF;
constexpr std::uint8_t kHeaderMark = 0x55;
constexpr std::uint8_t kHeaderVersion = 0x01;
// Offsets into the 16-byte header: memory size in bytes 2 to 4, length in 6 to 8, block count in
// byte 12; every other byte stays zero from the header's value-initialisation.
constexpr std::size_t kMemorySizeOffset = 2;
constexpr std::size_t kLengthOffset = 6;
constexpr std::size_t kBlockCountOffset = 12;
constexpr std::size_t kBlockSize = 128;

// Stays -1 until RegisterFirmwareTexts runs, and ShowFirmwareFailure reads it.
int stoppedTextId = -1;

// Writes the low three bytes of value little-endian and drops any higher bits, e.g. 0x012345
// becomes 45 23 01 at offset, offset+1 and offset+2.
void Put24(TFirmwareHeader& header, std::size_t offset, std::size_t value) {
    for (std::size_t i = 0; i < 3; ++i) {
        header[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Only the first occurrence is replaced; a text without the mark comes back unchanged.
std::string ReplaceFirst(std::string text, const std::string& mark, const std::string& value) {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) {
        text.replace(at, mark.size(), value);
    }
    return text;
}

// The result of the exchange, whatever status the boot loader answers with: it has the new
// firmware, which checks itself when it starts, and some boot loaders answer the start
// command with a status other than 0.
int StartFirmware(TAbstractProtocolLayer& protocol) {
    // The start command goes out as a single byte, and whatever answer RawTransact puts in buffer
    // and length is never read.
    std::uint8_t command = kStartCommand;
    TransportBuffer buffer{};
    std::size_t length = 0;
    return protocol.RawTransact(command, buffer, length);
}

}  // namespace

// Example: a 1000-byte image gives 1128 bytes, with the CRC over bytes 0 to 1125 stored low byte
// first in 1126 and 1127; an empty image gives 128 bytes.
std::vector<std::uint8_t> BuildFirmwareBuffer(std::span<const std::uint8_t> image) {
    std::vector<std::uint8_t> buffer(image.begin(), image.end());
    buffer.resize(image.size() + kTrailerSize, 0);
    const std::size_t crcAt = buffer.size() - 2;
    const std::uint16_t crc = Crc16(kCrc16Start, std::span(buffer).first(crcAt));
    buffer[crcAt] = static_cast<std::uint8_t>(crc);
    buffer[crcAt + 1] = static_cast<std::uint8_t>(crc >> 8);
    return buffer;
}

// bufferLength is the size of BuildFirmwareBuffer's result, e.g. 1128 gives a length field of 1256
// and a block count of 8, because the division drops any remainder.
TFirmwareHeader FirmwareHeader(std::uint32_t memorySize, std::size_t bufferLength) {
    TFirmwareHeader header{};
    header[0] = kHeaderMark;
    header[1] = kHeaderVersion;
    Put24(header, kMemorySizeOffset, memorySize);
    Put24(header, kLengthOffset, bufferLength + kTrailerSize);
    // The boot loader expects the low byte only, even when the count does not fit it.
    header[kBlockCountOffset] = static_cast<std::uint8_t>(bufferLength / kBlockSize);
    header[kHeaderSize - 1] = Crc8(kCrc8Start, std::span(header).first(kHeaderSize - 1));
    return header;
}

TFirmwareWrite WriteFirmware(TAbstractProtocolLayer& protocol, std::int32_t memorySize,
                             std::span<const std::uint8_t> buffer, int progressBase,
                             int progressTotal, const ProgressCallback& progress) {
    // Starts as kOk with HeaderCleared false and BytesDone 0, which is what a size refusal
    // returns.
    TFirmwareWrite write;
    // The body starts at kBodyAddress, so that much of the memory is not available to it.
    if (memorySize < static_cast<std::int32_t>(kBodyAddress) ||
        buffer.size() > static_cast<std::size_t>(memorySize) - kBodyAddress) {
        // The first test keeps the unsigned subtraction from wrapping; with a memory size of
        // 0x10000 the body may take at most 65408 bytes.
        write.Result = rc::kImageTooLarge;
        return write;
    }
    // Set before the clearing write so that a failed clear is still reported as a device that may
    // have lost its firmware.
    write.HeaderCleared = true;
    // Sixteen zero bytes, which ClassifyImageHeader treats as a blank header.
    const std::array<std::uint8_t, kHeaderSize> cleared{};
    write.Result = protocol.WriteMemory(0, cleared);
    if (write.Result == rc::kOk) {
        // Every step is read back whatever the verify option says: a firmware body with a
        // wrong byte would not start.
        write.Result = WriteMemoryInSteps(protocol, kBodyAddress, buffer, true, progressBase,
                                          progressTotal, progress, write.BytesDone);
    }
    if (write.Result != rc::kOk) {
        return write;
    }
    // The header is written only after every body step has read back intact, so a header never
    // points at a partial body.
    const TFirmwareHeader header =
        FirmwareHeader(static_cast<std::uint32_t>(memorySize), buffer.size());
    write.Result = protocol.WriteMemory(0, header);
    if (write.Result == rc::kOk) {
        // The exchange's result becomes the write's result; the device's status byte is not part
        // of it.
        write.Result = StartFirmware(protocol);
    }
    return write;
}

int RunFirmwareUpdate(TProtocolCommunicationLayer& layer, const CommunicationServices& services,
                      const TDeviceInfo& device, const TFRMFileLoader& firmware,
                      const ProgressCallback& progress) {
    const BusyGuard guard(services.busy);
    // When another operation holds the device, nothing is opened or written and the user sees the
    // in-use box.
    if (!guard.Acquired()) {
        ShowErrorMessage(services.ui, rc::kInterfaceInUse);
        return rc::kInterfaceInUse;
    }
    // Built before the session so that its size can serve as the progress total.
    const std::vector<std::uint8_t> buffer = BuildFirmwareBuffer(firmware.Image);
    TProtocolCommunicationLayer::Session session(layer, progress);
    session.Begin(true);
    TFirmwareWrite write;
    // If opening or entering programming fails, HeaderCleared stays false and the failure is shown
    // as a plain error box.
    write.Result = session.Open(device, true);
    if (write.Result == rc::kOk) {
        write = WriteFirmware(session.Protocol(), device.MemorySize, buffer, 0,
                              static_cast<int>(buffer.size()), progress);
    }
    if (write.Result != rc::kOk) {
        // Leaves programming mode and closes the protocol before the message box appears.
        session.Abandon();
        ShowFirmwareFailure(services.ui, write, buffer.size());
        return write.Result;
    }
    // The start command has handed the device to its new firmware: programming mode is over.
    session.End();
    session.Close();
    return rc::kOk;
}

void RegisterFirmwareTexts() {
    // The %1 and %2 markers are filled by ShowFirmwareFailure with the bytes done and the buffer
    // length.
    stoppedTextId = RegisterText(
        "The firmware update stopped after %1 of %2 bytes. The device may now be without "
        "working firmware: do not disconnect it and run the firmware update again with the "
        "same file.",
        "Обновление программного обеспечения прервано после %1 из %2 байт. Устройство может "
        "остаться без работающего программного обеспечения: не отключайте его и повторите "
        "обновление с тем же файлом.");
}

void ShowFirmwareFailure(UiServices& ui, const TFirmwareWrite& write, std::size_t length) {
    // Before the header is cleared the old firmware is still in place, so only the ordinary error
    // box is needed.
    if (!write.HeaderCleared) {
        ShowErrorMessage(ui, write.Result);
        return;
    }
    std::string text = ReplaceFirst(Text(stoppedTextId), "%1", std::to_string(write.BytesDone));
    text = ReplaceFirst(std::move(text), "%2", std::to_string(length));
    const std::string reason = ErrorCodeToText(write.Result);
    if (!reason.empty()) {
        // When the result has a message, it goes above the stopped text, separated by a blank
        // line.
        text = reason + "\r\n\r\n" + text;
    }
    ui.ShowMessage(SharedText(Shared::ErrorTitle), text, MessageIcon::Error, MessageButtons::Ok);
}

}  // namespace zt
