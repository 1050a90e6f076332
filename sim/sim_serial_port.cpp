/*
 * Simulates serial ports over a list of SimulatedSerialLine entries, each with an optional
 * ByteEndpoint device behind it. An opened SimulatedPort records what the program writes on its
 * line and passes it on when the device hears. Nearly every operation first runs Collect, which
 * moves what the device has sent by now into a bounded input buffer, or throws it away when the
 * device cannot be heard. Hearing needs the device powered long enough through DTR and RTS held
 * high, and a matching baud rate and parity. WaitForInput advances the shared virtual clock to the
 * device's next output or to the deadline.
 */
#include "sim/sim_serial_port.h"

#include <algorithm>

#include "base/errorcodes.h"

namespace zt::sim {
namespace {

// A simulated port opened by the program.
class SimulatedPort final : public SerialPort {
  public:
    explicit SimulatedPort(SimulatedSerialPorts& machine) : machine_(machine) {}
    ~SimulatedPort() override { Close(); }

    int Open(const std::string& devicePath) override {
        Close();
        SimulatedSerialLine* line = machine_.Find(devicePath);
        // A line already open through another port is refused too, so each line is open through at
        // most one port.
        if (line == nullptr || line->inUse || line->open || line->PulledAt(Now())) {
            return rc::kInterfaceInUse;
        }
        line_ = line;
        line_->open = true;
        ++line_->opens;
        // Opening drops DTR and forgets when the lines came up, so a device fed from the lines
        // must be powered again through SetControlLines before it hears.
        line_->dtr = false;
        linesUpSince_.reset();
        input_.clear();
        return rc::kOk;
    }

    void Close() override {
        if (line_ == nullptr) {
            return;
        }
        line_->open = false;
        ++line_->closes;
        line_ = nullptr;
        input_.clear();
    }

    bool IsOpen() const override { return line_ != nullptr; }

    int Configure(std::int32_t baudRate, SerialParity parity) override {
        if (!Usable()) {
            return rc::kTransferFailed;
        }
        // Collect runs before the new settings apply, so bytes the device sent earlier are judged
        // by the old ones.
        Collect();
        line_->baudRate = baudRate;
        line_->parity = parity;
        return rc::kOk;
    }

    int SetControlLines(bool dtr, RtsControl rts) override {
        if (!Usable()) {
            return rc::kTransferFailed;
        }
        if (line_->noModemLines) {
            // Without modem lines, asking for RTS toggling reports no direction control, and any
            // other request fails; in both cases dtr and rts on the line stay unchanged.
            return rts == RtsControl::Toggle ? rc::kNoDirectionControl : rc::kTransferFailed;
        }
        Collect();
        line_->dtr = dtr;
        line_->rts = rts;
        // A device fed from the lines needs both held high.
        const bool powered = dtr && rts == RtsControl::High;
        if (!powered) {
            linesUpSince_.reset();
        } else if (!linesUpSince_) {
            linesUpSince_ = Now();
        }
        return rc::kOk;
    }

    int Write(std::span<const std::uint8_t> bytes) override {
        if (!Usable()) {
            return rc::kTransferFailed;
        }
        Collect();
        // Every written byte is recorded, even one the device cannot hear; bytes it misses are
        // never replayed.
        line_->written.insert(line_->written.end(), bytes.begin(), bytes.end());
        if (DeviceHears()) {
            line_->device->HostWrote(bytes, Now());
        }
        return rc::kOk;
    }

    int Read(std::span<std::uint8_t> buffer, std::size_t& delivered) override {
        delivered = 0;
        if (!Usable()) {
            return rc::kTransferFailed;
        }
        Collect();
        delivered = std::min(buffer.size(), input_.size());
        std::copy_n(input_.begin(), delivered, buffer.begin());
        input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(delivered));
        return rc::kOk;
    }

    int WaitForInput(int maxMs) override {
        if (!Usable()) {
            return rc::kTransferFailed;
        }
        Collect();
        // With input already waiting, or maxMs of zero or less, no time passes.
        if (!input_.empty() || maxMs <= 0) {
            return rc::kOk;
        }
        const std::int64_t deadline = Now() + maxMs;
        std::int64_t until = deadline;
        if (line_->device != nullptr) {
            // A moment that has already passed without bringing anything is no reason to
            // stop waiting.
            const std::int64_t next = line_->device->NextOutputAt();
            if (next > Now() && next < deadline) {
                until = next;
            }
        }
        // Example: at 0 ms with maxMs 100, a next output at 30 advances the clock to 30, and one
        // at -1 or 0 advances it to 100. kOk comes back whether or not anything arrived.
        machine_.Clock().Advance(until - Now());
        if (!Usable()) {
            return rc::kTransferFailed;
        }
        Collect();
        return rc::kOk;
    }

    int Purge() override {
        if (!Usable()) {
            return rc::kTransferFailed;
        }
        Collect();
        input_.clear();
        ++line_->purges;
        return rc::kOk;
    }

  private:
    std::int64_t Now() const { return machine_.Clock().NowMs(); }
    bool Usable() const { return line_ != nullptr && !line_->PulledAt(Now()); }

    // The device runs, and the port speaks its language.
    bool DeviceHears() const {
        if (line_->device == nullptr) {
            return false;
        }
        if (line_->powerUpMs >= 0 &&
            (!linesUpSince_ || Now() - *linesUpSince_ < line_->powerUpMs)) {
            return false;
        }
        // A deviceBaudRate of 0 accepts any baud rate, and an empty deviceParity accepts any
        // parity.
        return (line_->deviceBaudRate == 0 || line_->deviceBaudRate == line_->baudRate) &&
               (!line_->deviceParity || *line_->deviceParity == line_->parity);
    }

    // Moves what the device has sent by now into the port's input buffer.
    void Collect() {
        if (line_ == nullptr || line_->device == nullptr) {
            return;
        }
        const bool hears = DeviceHears();
        // Bytes are taken from the device even when it does not hear, so they are lost rather than
        // delivered later; bytes beyond kInputBufferSize are dropped as well.
        TakeAllSent(*line_->device, Now(), [this, hears](std::span<const std::uint8_t> bytes) {
            for (std::size_t i = 0; i < bytes.size() && hears; ++i) {
                if (input_.size() < SimulatedSerialPorts::kInputBufferSize) {
                    input_.push_back(bytes[i]);
                }
            }
        });
    }

    SimulatedSerialPorts& machine_;
    SimulatedSerialLine* line_ = nullptr;
    std::optional<std::int64_t> linesUpSince_;
    std::deque<std::uint8_t> input_;
};

class SimulatedLister final : public SerialPortLister {
  public:
    explicit SimulatedLister(SimulatedSerialPorts& machine) : machine_(machine) {}

    int ListPorts(std::vector<SerialPortInfo>& ports) override {
        ports.clear();
        if (machine_.listingFails) {
            return rc::kInterfaceInUse;
        }
        const std::int64_t now = machine_.Clock().NowMs();
        for (const SimulatedSerialLine& line : machine_.Lines()) {
            if (!line.PulledAt(now)) {  // a pulled adapter takes its port with it
                ports.push_back({line.devicePath, line.portName, line.description});
            }
        }
        return rc::kOk;
    }

  private:
    SimulatedSerialPorts& machine_;
};

}  // namespace

SimulatedSerialLine& SimulatedSerialPorts::AddPort(const std::string& portName,
                                                   ByteEndpoint* device) {
    SimulatedSerialLine& line = lines_.emplace_back();
    // Find matches devicePath, so a port added as "ttyS0" is opened as "/dev/ttyS0".
    line.devicePath = "/dev/" + portName;
    line.portName = portName;
    line.device = device;
    return line;
}

SimulatedSerialLine* SimulatedSerialPorts::Find(const std::string& devicePath) {
    for (SimulatedSerialLine& line : lines_) {
        if (line.devicePath == devicePath) {
            return &line;
        }
    }
    return nullptr;
}

std::unique_ptr<SerialPort> SimulatedSerialPorts::CreatePort() {
    return std::make_unique<SimulatedPort>(*this);
}

std::unique_ptr<SerialPortLister> SimulatedSerialPorts::CreateLister() {
    return std::make_unique<SimulatedLister>(*this);
}

}  // namespace zt::sim
