/*
 * Implements the serial port and port listing on top of Qt's QSerialPort, with Linux system calls
 * where Qt falls short: writes go straight to the descriptor, and RS485 direction switching uses
 * the kernel's RS485 setting. The nested Lines class gives direction_ access to the port's control
 * lines, and direction_ is switched off before the port closes and around every write. Errors from
 * Qt calls are cleared after each failure, so that Failed, which reads the port's error, sees only
 * the error of the call just made. The lister merges Qt's ports, sorted by name and number, with
 * extra paths such as pseudo-terminals.
 */
#include "comm/links/qt_serial_port.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>
#include <cctype>
#include <string_view>
#include <tuple>
#include <utility>

#include "base/errorcodes.h"

#ifdef __linux__
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#endif

namespace zt {
namespace {

constexpr int kWriteMarginMs = 500;
constexpr const char* kDeviceFolder = "/dev/";
// The write timeout assumes 11 bits per character even without parity.
constexpr int kBitsPerCharacter = 11;  // start, 8 data, parity, stop

QSerialPort::Parity ToQtParity(SerialParity parity) {
    switch (parity) {
        case SerialParity::Odd:
            return QSerialPort::OddParity;
        case SerialParity::Even:
            return QSerialPort::EvenParity;
        case SerialParity::Mark:
            return QSerialPort::MarkParity;
        case SerialParity::Space:
            return QSerialPort::SpaceParity;
        case SerialParity::None:
            break;
    }
    return QSerialPort::NoParity;
}

#ifdef __linux__
// Writes every byte to the port's descriptor, waiting while the driver's buffer is full, for at
// most timeoutMs in all. The system takes a request at once; Qt's write buffer would only add
// a wait for the event that hands it over.
bool WriteAll(int descriptor, std::span<const std::uint8_t> bytes, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    // One deadline covers the whole write, not each retry.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!bytes.empty()) {
        // A partial write moves past the bytes already taken and tries again with the rest.
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // Only a full driver buffer (EAGAIN or EWOULDBLOCK) or a write of zero bytes leads to
        // waiting; any other error ends the write at once.
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            return false;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd writable{descriptor, POLLOUT, 0};
        // Waits until the descriptor can take more bytes or the deadline passes; a signal repeats
        // the loop, which recomputes the time left.
        const int ready = ::poll(&writable, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0 || (writable.revents & POLLOUT) == 0) {
            return false;
        }
    }
    return true;
}
#endif

}  // namespace

class QtSerialPort::Lines final : public SerialLineControl {
  public:
    explicit Lines(QSerialPort& port) : port_(port) {}

    bool SetDtr(bool high) override { return Checked(port_.setDataTerminalReady(high)); }
    bool SetRts(bool high) override { return Checked(port_.setRequestToSend(high)); }

    bool EnterRs485Mode() override {
#ifdef __linux__
        // The port's current RS485 setting is read first, so that only the fields below change and
        // the rest can be given back.
        serial_rs485 saved{};
        if (::ioctl(port_.handle(), TIOCGRS485, &saved) != 0) {
            return false;
        }
        serial_rs485 settings = saved;
        // RTS is raised while sending and dropped afterwards, with no delay before or after, so
        // the converter sends only while bytes go out.
        settings.flags |= SER_RS485_ENABLED | SER_RS485_RTS_ON_SEND;
        settings.flags &= ~static_cast<decltype(settings.flags)>(SER_RS485_RTS_AFTER_SEND);
        settings.delay_rts_before_send = 0;
        settings.delay_rts_after_send = 0;
        if (::ioctl(port_.handle(), TIOCSRS485, &settings) != 0) {
            return false;
        }
        // The original setting is kept only once the new one took effect, for LeaveRs485Mode to
        // restore.
        saved_ = saved;
        return true;
#else
        return false;
#endif
    }

    void LeaveRs485Mode() override {
#ifdef __linux__
        // The setting belongs to the port, not to this handle: give it back as it was.
        ::ioctl(port_.handle(), TIOCSRS485, &saved_);
#endif
    }

    bool DrainOutput() override {
#ifdef __linux__
        // Returns once the system has sent every byte, so RTS is not dropped while the last byte
        // is on the wire.
        return ::tcdrain(port_.handle()) == 0;
#else
        return port_.flush();
#endif
    }

  private:
    // A failed line change clears the port's error so that a later Failed does not report it.
    bool Checked(bool ok) {
        if (!ok) {
            port_.clearError();
        }
        return ok;
    }

    QSerialPort& port_;
#ifdef __linux__
    serial_rs485 saved_{};
#endif
};

QtSerialPort::QtSerialPort() : lines_(std::make_unique<Lines>(port_)) {}

QtSerialPort::~QtSerialPort() {
    Close();
}

int QtSerialPort::Open(const std::string& devicePath) {
    // A port already open is closed first, which also ends its direction control.
    Close();
    port_.setPortName(QString::fromStdString(devicePath));
    if (!port_.open(QIODevice::ReadWrite)) {
        port_.clearError();
        return rc::kInterfaceInUse;
    }
    return rc::kOk;
}

void QtSerialPort::Close() {
    if (!port_.isOpen()) {
        return;
    }
    // Direction control is ended while the handle is still open, since it works through that
    // handle.
    direction_.Disable(*lines_);
    port_.close();
    port_.clearError();
}

int QtSerialPort::Configure(std::int32_t baudRate, SerialParity parity) {
    // Steps stop at the first failure; every port is set to 8 data bits, one stop bit and no flow
    // control.
    const bool configured =
        port_.isOpen() && port_.setBaudRate(baudRate) && port_.setDataBits(QSerialPort::Data8) &&
        port_.setParity(ToQtParity(parity)) && port_.setStopBits(QSerialPort::OneStop) &&
        port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!configured) {
        port_.clearError();
        return rc::kTransferFailed;
    }
    return rc::kOk;
}

int QtSerialPort::SetControlLines(bool dtr, RtsControl rts) {
    if (!port_.isOpen()) {
        return rc::kTransferFailed;
    }
    // RTS held high turns direction switching off and raises the line; any other choice hands RTS
    // to direction control. DTR is set last in both cases.
    if (rts == RtsControl::High) {
        direction_.Disable(*lines_);
        if (!lines_->SetRts(true)) {
            return rc::kTransferFailed;
        }
    } else if (const int enabled = direction_.Enable(*lines_); enabled != rc::kOk) {
        return enabled;
    }
    return lines_->SetDtr(dtr) ? rc::kOk : rc::kTransferFailed;
}

int QtSerialPort::WriteTimeoutMs(std::size_t count) const {
    // The rate is at least 1 so an unset rate cannot divide by zero.
    const std::int64_t rate = std::max<std::int64_t>(port_.baudRate(), 1);
    const std::int64_t wireMs = static_cast<std::int64_t>(count) * kBitsPerCharacter * 1000 / rate;
    // Twice the time on the wire plus kWriteMarginMs, at most 60 s: 100 bytes at 9600 baud take
    // 1100000 / 9600 = 114 ms, giving 728 ms.
    return static_cast<int>(std::min<std::int64_t>(2 * wireMs + kWriteMarginMs, 60000));
}

int QtSerialPort::Write(std::span<const std::uint8_t> bytes) {
    if (!port_.isOpen()) {
        return rc::kTransferFailed;
    }
    // Direction control gets to switch the converter to sending before any byte goes out.
    if (!direction_.BeforeWrite(*lines_)) {
        return rc::kTransferFailed;
    }
    const int timeoutMs = WriteTimeoutMs(bytes.size());
#ifdef __linux__
    bool written = WriteAll(static_cast<int>(port_.handle()), bytes, timeoutMs);
#else
    const qint64 queued =
        port_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    bool written = queued == static_cast<qint64>(bytes.size());
    // Waits until Qt has handed every queued byte to the system, each wait with the full timeout.
    while (written && port_.bytesToWrite() > 0) {
        written = port_.waitForBytesWritten(timeoutMs);
    }
#endif
    // AfterWrite runs before the && test, so the converter is switched back even when the write
    // failed.
    written = direction_.AfterWrite(*lines_) && written;
    if (!written) {
        // What did not go out must not go out later, in the middle of another exchange.
        port_.clear(QSerialPort::Output);
        port_.clearError();
        return rc::kTransferFailed;
    }
    return rc::kOk;
}

// A timeout only means that nothing came; any other error counts as a failure. The error is
// cleared either way.
bool QtSerialPort::Failed() {
    const QSerialPort::SerialPortError error = port_.error();
    port_.clearError();
    return error != QSerialPort::NoError && error != QSerialPort::TimeoutError;
}

int QtSerialPort::Read(std::span<std::uint8_t> buffer, std::size_t& delivered) {
    delivered = 0;
    if (!port_.isOpen()) {
        return rc::kTransferFailed;
    }
    // Qt moves what the system holds into its buffer only when asked or from the event
    // loop; a zero wait asks without waiting.
    if (port_.bytesAvailable() < static_cast<qint64>(buffer.size()) && !port_.waitForReadyRead(0) &&
        Failed()) {
        return rc::kTransferFailed;
    }
    const qint64 got =
        port_.read(reinterpret_cast<char*>(buffer.data()), static_cast<qint64>(buffer.size()));
    if (got < 0) {
        port_.clearError();
        return rc::kTransferFailed;
    }
    delivered = static_cast<std::size_t>(got);
    return rc::kOk;
}

int QtSerialPort::WaitForInput(int maxMs) {
    if (!port_.isOpen()) {
        return rc::kTransferFailed;
    }
    // Returns at once when bytes are already waiting or when no wait is asked for.
    if (port_.bytesAvailable() > 0 || maxMs <= 0) {
        return rc::kOk;
    }
    // A wait that times out still succeeds; the caller learns from Read whether anything came.
    return port_.waitForReadyRead(maxMs) || !Failed() ? rc::kOk : rc::kTransferFailed;
}

int QtSerialPort::Purge() {
    // Both directions are cleared: unsent bytes and bytes already received.
    if (!port_.isOpen() || !port_.clear(QSerialPort::AllDirections)) {
        port_.clearError();
        return rc::kTransferFailed;
    }
    return rc::kOk;
}

bool PortNameLess(const std::string& left, const std::string& right) {
    // Split each name into its text and its trailing number.
    const auto split = [](const std::string& name) {
        std::size_t digits = name.size();
        // Digits are counted back from the end of the name only.
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])) != 0) {
            --digits;
        }
        const std::string number = name.substr(digits);
        // Numbers longer than any port number compare by length first, then as text.
        return std::tuple(name.substr(0, digits), number.size(), number);
    };
    return split(left) < split(right);
}

QtSerialPortLister::QtSerialPortLister(std::vector<std::string> extraPorts)
    : extraPorts_(std::move(extraPorts)) {}

int QtSerialPortLister::ListPorts(std::vector<SerialPortInfo>& ports) {
    ports.clear();
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        ports.push_back({info.systemLocation().toStdString(), info.portName().toStdString(),
                         info.description().toStdString()});
    }
    // Only the system's ports are sorted; extra ports follow them in the order they were given.
    std::sort(ports.begin(), ports.end(), [](const SerialPortInfo& a, const SerialPortInfo& b) {
        return PortNameLess(a.portName, b.portName);
    });
    for (const std::string& path : extraPorts_) {
        // An extra path the system already lists is not added a second time.
        const bool listed = std::any_of(ports.begin(), ports.end(), [&path](const auto& port) {
            return port.devicePath == path;
        });
        // A port that is gone (a simulator that was stopped) is not offered.
        if (!listed && QFileInfo::exists(QString::fromStdString(path))) {
            // The name the system gives it below /dev: "pts/3".
            const std::string name = path.rfind(kDeviceFolder, 0) == 0
                                         ? path.substr(std::string_view(kDeviceFolder).size())
                                         : path;
            ports.push_back({path, name, {}});
        }
    }
    return rc::kOk;
}

std::vector<std::string> SplitPortPaths(const std::string& text) {
    std::vector<std::string> paths;
    std::size_t start = 0;
    // Splits at every colon and skips empty pieces: "a::b:" gives "a" and "b", and an empty text
    // gives no paths.
    while (start <= text.size()) {
        // With no colon left the piece runs to the end of the text, and start then passes the end,
        // ending the loop.
        const std::size_t end = std::min(text.find(':', start), text.size());
        if (end > start) {
            paths.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return paths;
}

}  // namespace zt
