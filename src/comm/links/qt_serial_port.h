#pragma once

#include <QSerialPort>
#include <memory>

#include "comm/links/rs485_direction.h"
#include "comm/links/serial_port.h"

namespace zt {

// A serial port of this machine through Qt SerialPort. Qt opens the port exclusively (a
// lock file and exclusive terminal mode), so a port held by another program fails to open.
// RTS toggling for RS485 converters goes through Rs485Direction: the kernel's RS485 mode
// where the port's driver has one, otherwise RTS raised around each write until the bytes
// have left the port; a port with neither answers kNoDirectionControl.
class QtSerialPort final : public SerialPort {
  public:
    QtSerialPort();
    ~QtSerialPort() override;

    int Open(const std::string& devicePath) override;
    void Close() override;
    bool IsOpen() const override { return port_.isOpen(); }
    int Configure(std::int32_t baudRate, SerialParity parity) override;
    int SetControlLines(bool dtr, RtsControl rts) override;
    int Write(std::span<const std::uint8_t> bytes) override;
    int Read(std::span<std::uint8_t> buffer, std::size_t& delivered) override;
    int WaitForInput(int maxMs) override;
    int Purge() override;

  private:
    // How long a write of count bytes may take at the current rate: twice the wire time of
    // 11-bit characters and a margin for the adapter.
    int WriteTimeoutMs(std::size_t count) const;
    // True when the port failed for good (as opposed to a wait that ran out).
    bool Failed();

    // The port's modem lines and RS485 mode, on its handle.
    class Lines;
    QSerialPort port_;
    std::unique_ptr<Lines> lines_;
    Rs485Direction direction_;
};

// The ports that Qt SerialPort finds (from the system's device database, without opening
// them), ordered by name with numbers compared as numbers: ttyS2 before ttyS10; then the
// extra ports, configured by path, that exist and were not found already. The database does
// not know every port (pseudo-terminals, such as zeptool-sim's, are not in it).
class QtSerialPortLister final : public SerialPortLister {
  public:
    explicit QtSerialPortLister(std::vector<std::string> extraPorts = {});
    int ListPorts(std::vector<SerialPortInfo>& ports) override;

  private:
    std::vector<std::string> extraPorts_;
};

// The device paths in a list separated by ':' ("/dev/pts/3:/dev/ttyX0"), empty ones left out.
std::vector<std::string> SplitPortPaths(const std::string& text);

// Name order with embedded numbers compared by value.
bool PortNameLess(const std::string& left, const std::string& right);

}  // namespace zt
