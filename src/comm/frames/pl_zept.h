#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "comm/pl_template.h"

namespace zt {

class TDeviceInfo;
class TZEPT_PS2_TransportLayer;
class TZEPT_RS485_TransportLayer;
class TZEPT_USBRS232_TransportLayer;
class TZEPT_USBRS232VFD_TransportLayer;

// The command set of the second device generation (VANT2 and ZEPT keyboards, PYX2 readers,
// the power module, customer displays) over one frame transport. Every command but the
// first identify probe goes through TransactRetry; device-specific commands go through
// RawTransact.
class TZEPT_ProtocolLayer : public TAbstractProtocolLayer {
  public:
    // Control kinds.
    static constexpr int kWriteSettings = 1000;
    static constexpr int kReadSettings = 1001;
    // The settings block that Control moves.
    static constexpr std::size_t kSettingsSize = 16;
    // Memory moves in steps of at most this many bytes.
    static constexpr std::size_t kMemoryStep = 16;

    // Frame commands.
    static constexpr std::uint8_t kIdentify = 0x01;
    static constexpr std::uint8_t kListModules = 0x02;
    static constexpr std::uint8_t kEnterProgramming = 0x04;
    static constexpr std::uint8_t kLeaveProgramming = 0x05;
    static constexpr std::uint8_t kReadSettingsBlock = 0x06;
    static constexpr std::uint8_t kWriteSettingsBlock = 0x07;
    static constexpr std::uint8_t kReadMemory = 0x20;
    static constexpr std::uint8_t kWriteMemory = 0x21;

    // The link is the transport's (none without a transport).
    TZEPT_ProtocolLayer(std::string name, TAbstractTransportLayer* transport);

    // Identifies the device by its identify record and module list; the memory size is the
    // record's unless the device's catalogue row overrides it. One probe only, so a silent
    // placement costs one time-out. 3003 for a refusal or a record too short to hold what it
    // must; the list is unchanged on any failure.
    int Detect(TDeviceInfoList& devices, const TAbstractDevicePlacement& placement) override;
    int Open(const TAbstractDevicePlacement& placement) override;
    int Close() override;
    // Written exactly at the address given, in steps of 16 bytes; the device's answers are
    // not examined (callers verify by reading back).
    int WriteMemory(std::uint32_t address, std::span<const std::uint8_t> data) override;
    // 3003 when the device refuses a step or answers it with another byte count.
    int ReadMemory(std::uint32_t address, std::span<std::uint8_t> data) override;
    int EnterProgramming() override;
    int LeaveProgramming() override;
    // kWriteSettings sends and kReadSettings fills the first kSettingsSize bytes of the
    // argument (3003 unless the device answers with exactly that many); other kinds, or an
    // argument shorter than the block, 3001.
    int Control(int kind, std::span<std::uint8_t> argument) override;
    int RawTransact(std::uint8_t& command, TransportBuffer& buffer, std::size_t& length) override;

  private:
    // A command without data whose answer must carry status 0.
    int StatusCommand(std::uint8_t command);
    int ReadModuleCodes(TDeviceInfo& device);
};

// The six layers: each binds its transport, and through it the link.

class TZEPT_PS2_ProtocolLayer final : public TZEPT_ProtocolLayer {
  public:
    static constexpr const char* kName = "[PR]ZEPT PS/2";
    explicit TZEPT_PS2_ProtocolLayer(TZEPT_PS2_TransportLayer& transport);
};

class TZEPT_USB_ProtocolLayer final : public TZEPT_ProtocolLayer {
  public:
    static constexpr const char* kName = "[PR]ZEPT USB";
    explicit TZEPT_USB_ProtocolLayer(TZEPT_USBRS232_TransportLayer& transport);
};

class TZEPT_RS232_ProtocolLayer final : public TZEPT_ProtocolLayer {
  public:
    static constexpr const char* kName = "[PR]ZEPT RS232";
    explicit TZEPT_RS232_ProtocolLayer(TZEPT_USBRS232_TransportLayer& transport);
};

class TZEPT_RS232VFD_ProtocolLayer final : public TZEPT_ProtocolLayer {
  public:
    static constexpr const char* kName = "[PR]ZEPT RS232VFD";
    explicit TZEPT_RS232VFD_ProtocolLayer(TZEPT_USBRS232VFD_TransportLayer& transport);
};

class TZEPT_USB_VFD_ProtocolLayer final : public TZEPT_ProtocolLayer {
  public:
    static constexpr const char* kName = "[PR]ZEPT USBVFD";
    explicit TZEPT_USB_VFD_ProtocolLayer(TZEPT_USBRS232VFD_TransportLayer& transport);
};

class TZEPT_RS485_ProtocolLayer final : public TZEPT_ProtocolLayer {
  public:
    static constexpr const char* kName = "[PR]ZEPT RS485";
    explicit TZEPT_RS485_ProtocolLayer(TZEPT_RS485_TransportLayer& transport);
};

}  // namespace zt
