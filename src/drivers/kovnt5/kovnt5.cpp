#include "drivers/kovnt5/kovnt5.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "drivers/kbd_interface.h"
#include "drivers/kbd_io_buffers.h"

namespace zt::kovnt5 {

using kernel::KeyboardInputRecord;
using kernel::NtStatus;

namespace {

bool Succeeded(NtStatus status) {
    return (status & 0x80000000U) == 0;
}

void PutU16(std::span<std::uint8_t> out, std::size_t at, std::uint16_t value) {
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PutRecord(std::span<std::uint8_t> out, const KeyboardInputRecord& record) {
    PutU16(out, 0, record.unitId);
    PutU16(out, 2, record.makeCode);
    PutU16(out, 4, record.flags);
    PutU16(out, 6, record.reserved);
    kbd::WriteU32(out.subspan(8), record.extraInformation);
}

}  // namespace

Kovnt5Driver::Kovnt5Driver(kernel::KeyboardControllerPorts& ports, kernel::KernelTimer& timer,
                           kernel::ObjectManager& objects)
    : ports_(ports), timer_(timer), objects_(objects) {
    timer_.SetRoutine([this] { TimerRoutine(); });
}

std::uint32_t Kovnt5Driver::Mode() {
    std::scoped_lock guard(lock_);
    return mode_;
}

std::size_t Kovnt5Driver::PendingBytes() {
    std::scoped_lock guard(lock_);
    return ring_.Pending();
}

NtStatus Kovnt5Driver::DeviceControl(std::uint32_t code, std::span<const std::uint8_t> input,
                                     std::span<std::uint8_t> output, std::size_t& returned) {
    returned = 0;
    switch (code) {
        case kbd::IOCTL_KBD_WRITE_BYTE:
            return WriteByte(input);
        case kbd::IOCTL_KBD_READ_RECORD:
            return ReadRecord(output, returned);
        case kbd::IOCTL_KBD_START_RECORDS: {
            std::scoped_lock guard(lock_);
            recordsOn_ = true;
            records_.Clear();
            return kernel::kStatusSuccess;
        }
        case kbd::IOCTL_KBD_STOP_RECORDS: {
            std::scoped_lock guard(lock_);
            recordsOn_ = false;
            return kernel::kStatusSuccess;
        }
        case kbd::IOCTL_KBD_GET_MODE:
        case kbd::IOCTL_KBD_GET_VERSION: {
            if (output.size() < 4) {
                return kernel::kStatusInvalidParameter;
            }
            const std::uint32_t value =
                code == kbd::IOCTL_KBD_GET_MODE ? Mode() : kbd::kNtDriverVersion;
            returned = kbd::WriteU32(output, value);
            return kernel::kStatusSuccess;
        }
        case kbd::IOCTL_KBD_SET_MODE:
            return SetMode(input);
        case kbd::IOCTL_KBD_READ_BYTES: {
            std::scoped_lock guard(lock_);
            returned = ring_.Read(output);
            return kernel::kStatusSuccess;
        }
        case kbd::IOCTL_KBD_READ_PACKET: {
            std::scoped_lock guard(lock_);
            return packet_.Read(output, returned) == kbd::PacketAssembler::ReadResult::Ok
                       ? kernel::kStatusSuccess
                       : kernel::kStatusInvalidParameter;
        }
        case kbd::IOCTL_KBD_READ_LONG_MESSAGE:
            return ReadLongMessage(output, returned);
        case kbd::IOCTL_KBD_SET_EVENT:
            return SetEvent(input);
        default:
            return kernel::kStatusNotImplemented;
    }
}

NtStatus Kovnt5Driver::WriteByte(std::span<const std::uint8_t> input) {
    if (input.empty()) {
        return kernel::kStatusInvalidParameter;
    }
    constexpr std::uint8_t kBusy = kernel::KeyboardControllerPorts::kOutputBufferFull |
                                   kernel::KeyboardControllerPorts::kInputBufferFull;
    if ((ports_.ReadStatus() & kBusy) != 0) {
        return kernel::kStatusDeviceNotReady;
    }
    return ports_.WriteData(input[0]) ? kernel::kStatusSuccess : kernel::kStatusDeviceNotReady;
}

NtStatus Kovnt5Driver::ReadRecord(std::span<std::uint8_t> output, std::size_t& returned) {
    if (output.size() < kReadRecordOutputSize) {
        return kernel::kStatusInvalidParameter;
    }
    std::scoped_lock guard(lock_);
    const std::size_t pendingBefore = records_.Pending();
    if (const auto record = records_.TakeOldest()) {
        PutRecord(output, *record);
    }
    // The count includes the record just returned; 0 says there was none.
    kbd::WriteU32(output.subspan(KeyboardInputRecord::kSize),
                  static_cast<std::uint32_t>(pendingBefore));
    returned = kReadRecordOutputSize;
    return kernel::kStatusSuccess;
}

NtStatus Kovnt5Driver::SetMode(std::span<const std::uint8_t> input) {
    std::scoped_lock guard(lock_);
    // The ring and the packet are cleared even when the request then fails.
    packet_.Clear();
    ring_.Clear();
    if (input.size() != 4) {
        return kernel::kStatusInvalidParameter;
    }
    const std::uint32_t mode = kbd::ReadU32(input);
    if (mode <= kbd::KBD_MODE_PACKET) {
        mode_ = mode;
    }
    return kernel::kStatusSuccess;
}

NtStatus Kovnt5Driver::SetEvent(std::span<const std::uint8_t> input) {
    if (input.size() != 4) {
        return kernel::kStatusInvalidParameter;
    }
    // The object manager is not called under the lock.
    std::shared_ptr<kernel::KernelEvent> event =
        objects_.ReferenceEventByHandle(kbd::ReadU32(input));
    {
        std::scoped_lock guard(lock_);
        event_.swap(event);
    }
    return kernel::kStatusSuccess;  // the event held before is released here
}

NtStatus Kovnt5Driver::ReadLongMessage(std::span<std::uint8_t> output, std::size_t& returned) {
    std::scoped_lock guard(lock_);
    if (output.size() < longMessageLength_) {
        return kernel::kStatusInvalidParameter;
    }
    std::copy_n(longMessage_.begin(), longMessageLength_, output.begin());
    returned = std::exchange(longMessageLength_, 0);
    return kernel::kStatusSuccess;
}

NtStatus Kovnt5Driver::ConnectKeyboard(ClassConnectData& connect) {
    if (connected_) {
        return kernel::kStatusSharingViolation;
    }
    connected_ = true;
    classService_ = std::move(connect.classService);
    connect.classService = [this](std::span<const KeyboardInputRecord> batch) {
        return FilterServiceCallback(batch);
    };
    return kernel::kStatusSuccess;
}

NtStatus Kovnt5Driver::DisconnectKeyboard() {
    return kernel::kStatusNotImplemented;
}

NtStatus Kovnt5Driver::HookKeyboard(I8042KeyboardHook& hook) {
    upperHook_ = std::move(hook);
    hook.initialization = [this](bool& turnTranslationOn) {
        return FilterInitialization(turnTranslationOn);
    };
    hook.interruptHook = [this](std::uint8_t status, std::uint8_t data) {
        return FilterInterruptHook(status, data);
    };
    return kernel::kStatusSuccess;
}

NtStatus Kovnt5Driver::FilterInitialization(bool& turnTranslationOn) {
    if (upperHook_.initialization) {
        const NtStatus status = upperHook_.initialization(turnTranslationOn);
        if (!Succeeded(status)) {
            return status;
        }
    }
    // The byte ring carries set-1 codes: the controller must translate.
    turnTranslationOn = true;
    return kernel::kStatusSuccess;
}

bool Kovnt5Driver::FilterInterruptHook(std::uint8_t status, std::uint8_t data) {
    return upperHook_.interruptHook ? upperHook_.interruptHook(status, data) : true;
}

std::size_t Kovnt5Driver::FilterServiceCallback(std::span<const KeyboardInputRecord> batch) {
    bool consumed = true;
    {
        std::scoped_lock guard(lock_);
        switch (mode_) {
            case kbd::KBD_MODE_PASS:
                consumed = PassMode(batch);
                break;
            case kbd::KBD_MODE_BYTES:
                ByteMode(batch);
                break;
            case kbd::KBD_MODE_PACKET:
                PacketMode(batch);
                break;
            case kbd::KBD_MODE_LONG_WAIT:
                // A batch without the start code is consumed too: handing it back to the
                // port would only have it delivered again later.
                LongWaitMode(batch);
                break;
            case kbd::KBD_MODE_LONG_RECEIVE:
                LongReceiveMode(batch);
                break;
            default:
                consumed = false;
                break;
        }
    }
    if (consumed) {
        return batch.size();
    }
    return classService_ ? classService_(batch) : 0;
}

bool Kovnt5Driver::PassMode(std::span<const KeyboardInputRecord> batch) {
    if (recordsOn_) {
        for (const KeyboardInputRecord& record : batch) {
            records_.Append(record);
        }
        return true;
    }
    const bool longRequest = std::any_of(batch.begin(), batch.end(), [](const auto& record) {
        return record.makeCode == kLongRequestCode;
    });
    if (!longRequest) {
        return false;
    }
    mode_ = kbd::KBD_MODE_LONG_WAIT;
    timer_.Set(kLongWaitMs);
    AnswerLongRequest();
    return true;
}

void Kovnt5Driver::AnswerLongRequest() {
    constexpr std::uint8_t kBusy = kernel::KeyboardControllerPorts::kOutputBufferFull |
                                   kernel::KeyboardControllerPorts::kInputBufferFull;
    for (int poll = 0; poll < kStatusPolls; ++poll) {
        if ((ports_.ReadStatus() & kBusy) == 0) {
            ports_.WriteData(kLongRequestAnswer);
            return;
        }
    }
    // The controller stayed busy: a byte written now would be lost or garble the one it
    // still holds. The device then gets no answer and the wait times out.
}

void Kovnt5Driver::ByteMode(std::span<const KeyboardInputRecord> batch) {
    for (const KeyboardInputRecord& record : batch) {
        const kernel::ScanBytes bytes(record);
        // A record goes in whole or not at all.
        if (ring_.Free() < bytes.View().size()) {
            continue;
        }
        for (const std::uint8_t byte : bytes.View()) {
            ring_.Push(byte);
        }
    }
}

void Kovnt5Driver::PacketMode(std::span<const KeyboardInputRecord> batch) {
    for (const KeyboardInputRecord& record : batch) {
        packet_.Feed(static_cast<std::uint8_t>(record.makeCode));
    }
}

void Kovnt5Driver::LongWaitMode(std::span<const KeyboardInputRecord> batch) {
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (batch[i].makeCode == kLongStartCode) {
            timer_.Set(kLongGapMs);
            packer_.Clear();
            mode_ = kbd::KBD_MODE_LONG_RECEIVE;
            LongReceiveMode(batch.subspan(i + 1));
            return;
        }
    }
}

void Kovnt5Driver::LongReceiveMode(std::span<const KeyboardInputRecord> batch) {
    timer_.Set(kLongGapMs);
    for (const KeyboardInputRecord& record : batch) {
        packer_.Feed(record.makeCode);
        if (!packer_.Complete()) {
            continue;
        }
        const std::span<const std::uint8_t> message = packer_.Gathered();
        std::copy(message.begin(), message.end(), longMessage_.begin());
        longMessageLength_ = message.size();
        mode_ = kbd::KBD_MODE_PASS;
        if (event_) {
            event_->Set();
        }
        return;
    }
}

void Kovnt5Driver::TimerRoutine() {
    std::scoped_lock guard(lock_);
    if (mode_ == kbd::KBD_MODE_LONG_WAIT || mode_ == kbd::KBD_MODE_LONG_RECEIVE) {
        mode_ = kbd::KBD_MODE_PASS;
    }
}

}  // namespace zt::kovnt5
