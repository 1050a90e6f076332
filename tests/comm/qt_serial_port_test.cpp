/*
 * Tests QtSerialPort and QtSerialPortLister against a pseudo-terminal, and checks the PortNameLess
 * ordering. PseudoTerminal opens a pty pair and keeps only the controlling side, which acts as the
 * device. It hands its path to the port under test, which opens the other side itself. The first
 * test runs one port through open, configure, control lines, exclusivity, writes, reads, purge and
 * close in that order, since each step relies on the port state the last one left.
 */
#include "comm/links/qt_serial_port.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <array>

#include "base/errorcodes.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A pseudo-terminal: the port's side is opened by path, the test plays the device on the
// other side.
class PseudoTerminal {
  public:
    // openpty returns the controlling fd in device_ and the other side in port_. The second is
    // closed at once, so the port under test opens that side by path. On failure path_ stays
    // empty, which each test asserts before going on.
    PseudoTerminal() {
        std::array<char, 128> name{};
        if (::openpty(&device_, &port_, name.data(), nullptr, nullptr) == 0) {
            path_ = name.data();
            ::close(port_);
        }
    }
    ~PseudoTerminal() {
        // path_ is set only when openpty succeeded, so device_ is closed only when it was really
        // opened.
        if (!path_.empty()) {
            ::close(device_);
        }
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& Path() const { return path_; }
    void Send(const Bytes& bytes) {
        ASSERT_EQ(::write(device_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // This is one read of at most 64 bytes. A read of zero bytes or an error gives an empty
    // vector.
    Bytes Receive() {
        std::array<std::uint8_t, 64> buffer{};
        const ssize_t got = ::read(device_, buffer.data(), buffer.size());
        return got > 0 ? Bytes(buffer.begin(), buffer.begin() + got) : Bytes{};
    }

  private:
    int device_ = -1;
    int port_ = -1;
    std::string path_;
};

TEST(QtSerialPortTest, APortIsOpenedExclusivelyAndMovesBytesBothWays) {
    PseudoTerminal terminal;
    ASSERT_FALSE(terminal.Path().empty());
    QtSerialPort port;
    ASSERT_EQ(port.Open(terminal.Path()), rc::kOk);
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(port.Configure(9600, SerialParity::None), rc::kOk);
    // A pseudo-terminal has no modem lines: an RS485 converter cannot be switched on it, which
    // it says at once, and writes still go out without waiting for a line.
    EXPECT_EQ(port.SetControlLines(true, RtsControl::High), rc::kTransferFailed);
    EXPECT_EQ(port.SetControlLines(true, RtsControl::Toggle), rc::kNoDirectionControl);
    QtSerialPort other;
    EXPECT_EQ(other.Open(terminal.Path()), rc::kInterfaceInUse);
    EXPECT_EQ(other.Open("/dev/zeptool-no-such-port"), rc::kInterfaceInUse);

    ASSERT_EQ(port.Write(Bytes{0xE2, 0x03, 0x01, 0x8A}), rc::kOk);
    EXPECT_EQ(terminal.Receive(), (Bytes{0xE2, 0x03, 0x01, 0x8A}));

    std::array<std::uint8_t, 16> buffer{};
    // got starts at 7 so the checks below show Read overwriting it with 0 when nothing is waiting.
    std::size_t got = 7;
    ASSERT_EQ(port.Read(buffer, got), rc::kOk);  // nothing there: no wait, no failure
    EXPECT_EQ(got, 0u);
    terminal.Send(Bytes{1, 2, 3});
    ASSERT_EQ(port.WaitForInput(1000), rc::kOk);
    ASSERT_EQ(port.Read(buffer, got), rc::kOk);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got)),
              (Bytes{1, 2, 3}));

    terminal.Send(Bytes{4, 5});
    ASSERT_EQ(port.WaitForInput(1000), rc::kOk);
    // Bytes 4 and 5 have arrived, as WaitForInput reported. Purge drops them, so the following
    // Read gives 0.
    EXPECT_EQ(port.Purge(), rc::kOk);
    ASSERT_EQ(port.Read(buffer, got), rc::kOk);
    EXPECT_EQ(got, 0u);

    port.Close();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.Write(Bytes{1}), rc::kTransferFailed);
    // After Close the path is free again, so the second port that was refused above can now open
    // it.
    EXPECT_EQ(other.Open(terminal.Path()), rc::kOk);
}

TEST(QtSerialPortTest, ConfiguredPortsThatExistAreListedAfterTheSystemsOwn) {
    PseudoTerminal terminal;
    ASSERT_FALSE(terminal.Path().empty());
    std::vector<SerialPortInfo> systemPorts;
    ASSERT_EQ(QtSerialPortLister().ListPorts(systemPorts), rc::kOk);

    const std::string gone = "/dev/zeptool-no-such-port";
    // The list holds a missing path, the pty path, an empty entry and the pty path again. Only one
    // port is expected beyond the system's, so the missing path, the empty entry and the duplicate
    // add nothing.
    QtSerialPortLister lister(
        SplitPortPaths(gone + ":" + terminal.Path() + "::" + terminal.Path()));
    std::vector<SerialPortInfo> ports;
    ASSERT_EQ(lister.ListPorts(ports), rc::kOk);
    ASSERT_EQ(ports.size(), systemPorts.size() + 1);
    EXPECT_EQ(ports.back().devicePath, terminal.Path());
    // openpty names the side /dev/pts/N, so dropping the five characters of "/dev/" leaves the
    // port name.
    EXPECT_EQ(ports.back().portName, terminal.Path().substr(5));  // "pts/N"
}

TEST(QtSerialPortTest, PortNamesAreOrderedWithTheirNumbersComparedAsNumbers) {
    std::vector<std::string> names{"ttyUSB0", "ttyS10", "ttyACM1", "ttyS2", "ttyS0"};
    // Names are ordered by their letters first (ttyACM, then ttyS, then ttyUSB) and then by
    // number. So ttyS2 comes before ttyS10, where plain string order would put ttyS10 first.
    std::sort(names.begin(), names.end(), PortNameLess);
    EXPECT_EQ(names, (std::vector<std::string>{"ttyACM1", "ttyS0", "ttyS2", "ttyS10", "ttyUSB0"}));
}

}  // namespace
}  // namespace zt
