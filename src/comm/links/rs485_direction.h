#pragma once

#include <cstdint>

namespace zt {

// The calls on an open serial port that drive its modem lines and the kernel's RS485 mode,
// as the RS485 direction control needs them. Each answers whether the port did it.
class SerialLineControl {
  public:
    virtual ~SerialLineControl() = default;

    virtual bool SetDtr(bool high) = 0;
    virtual bool SetRts(bool high) = 0;
    // Switches the port's driver into its RS485 mode with RTS raised while it sends (and
    // low otherwise), remembering the port's settings; false when the driver has no RS485
    // mode.
    virtual bool EnterRs485Mode() = 0;
    // Gives the port back the settings it had before EnterRs485Mode.
    virtual void LeaveRs485Mode() = 0;
    // Waits until every byte written has left the port.
    virtual bool DrainOutput() = 0;
};

// How a converter on an RS485 bus is switched to sending: by the kernel's RS485 mode where
// the port's driver has one, else by raising RTS around each write and dropping it once the
// last bit has left the port. A port with neither (a pseudo-terminal, an adapter without an
// RTS line) cannot reach the bus: Enable says so at once, and writes then never wait for a
// line that does not exist.
class Rs485Direction {
  public:
    enum class Mode : std::uint8_t { Off, Kernel, AroundWrites };

    // Leaves the converter receiving, by one of the two ways. 0, or kNoDirectionControl.
    int Enable(SerialLineControl& lines);
    // Gives the port's RS485 settings back when the kernel's mode was switched on.
    void Disable(SerialLineControl& lines);
    // Around each write: raising RTS before it, draining and dropping RTS after it, when
    // the direction is switched by hand. False when a line could not be switched.
    bool BeforeWrite(SerialLineControl& lines);
    bool AfterWrite(SerialLineControl& lines);

    Mode CurrentMode() const { return mode_; }

  private:
    Mode mode_ = Mode::Off;
};

}  // namespace zt
