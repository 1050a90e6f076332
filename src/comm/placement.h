#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "comm/owning_list.h"

namespace zt {

// Where a device can sit on an interface. Copies are made with Clone; Assign copies only
// from a placement of the same class and leaves the target as it was otherwise.
class TAbstractDevicePlacement {
  public:
    virtual ~TAbstractDevicePlacement() = default;
    TAbstractDevicePlacement(const TAbstractDevicePlacement&) = delete;
    TAbstractDevicePlacement& operator=(const TAbstractDevicePlacement&) = delete;

    std::string Name;  // shown while a search walks the placements; may be empty

    virtual void Assign(const TAbstractDevicePlacement& source) = 0;
    virtual std::unique_ptr<TAbstractDevicePlacement> Clone() const = 0;

  protected:
    TAbstractDevicePlacement() = default;
};

// The one keyboard port; it has nothing to tell apart.
class TPS2DevicePlacement final : public TAbstractDevicePlacement {
  public:
    void Assign(const TAbstractDevicePlacement& source) override;
    std::unique_ptr<TAbstractDevicePlacement> Clone() const override;
};

// One HID device.
class TUSBDevicePlacement final : public TAbstractDevicePlacement {
  public:
    std::string DevicePath;  // the HID interface path

    void Assign(const TAbstractDevicePlacement& source) override;
    std::unique_ptr<TAbstractDevicePlacement> Clone() const override;
};

// Parity codes of a serial placement, as the port settings number them.
enum class SerialParity : std::uint8_t { None = 0, Odd = 1, Even = 2, Mark = 3, Space = 4 };

// One serial port at one baud rate.
class TRS232DevicePlacement final : public TAbstractDevicePlacement {
  public:
    std::string DevicePath;
    std::string PortName;
    std::int32_t BaudRate = 0;
    SerialParity Parity = SerialParity::None;
    bool PoweredByRtsDtr = false;  // the device takes its power from the RTS and DTR lines

    void Assign(const TAbstractDevicePlacement& source) override;
    std::unique_ptr<TAbstractDevicePlacement> Clone() const override;
};

// One bus address behind an RS485 converter. Copies keep the port and the address; the
// display name is not copied.
class TRS485DevicePlacement final : public TAbstractDevicePlacement {
  public:
    std::string DevicePath;
    std::uint8_t Address = 0;  // 1..254

    void Assign(const TAbstractDevicePlacement& source) override;
    std::unique_ptr<TAbstractDevicePlacement> Clone() const override;
};

class TDevicePlacementList final : public OwningList<TAbstractDevicePlacement> {};

}  // namespace zt
