/*
 * Drives the KYN module's channel with tunnel commands of the keyboard's protocol; each method is
 * one command or a loop of them. Send stores the packet in 16-byte steps, each prefixed with its
 * offset, then hands it over with its size. Read fetches from growing offsets until it has count
 * bytes. The packet counter is kept here and zeroed only by Reset.
 */
#include "comm/fingerprint/fp_channel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/errorcodes.h"
#include "base/progress.h"
#include "comm/pl_template.h"

namespace zt {
namespace {

// Percent of the total, rounded, never past 100.
int Percent(std::size_t done, std::size_t total) {
    // A zero total reports 100 instead of dividing by zero.
    if (total == 0) {
        return 100;
    }
    // For example, 48 of 128 bytes is 37.5 and rounds to 38.
    const double percent = std::round(100.0 * static_cast<double>(done) / static_cast<double>(total));
    return static_cast<int>(std::min(percent, 100.0));
}

}  // namespace

int TFpChannel::Command(std::uint8_t command, std::span<const std::uint8_t> data,
                        std::vector<std::uint8_t>* answer) {
    // A null answer is passed for commands whose answer is not looked at.
    return TunnelCommand(protocol_, command, data, answer);
}

int TFpChannel::Open(bool open) {
    // The channel state goes as one byte: 1 opens, 0 closes.
    const std::array<std::uint8_t, 1> on{static_cast<std::uint8_t>(open ? 1 : 0)};
    return Command(kOpenChannel, on);
}

int TFpChannel::Reset(bool hold) {
    // The counter is zeroed before the command, so it is 0 even when the command fails.
    counter_ = 0;
    const std::array<std::uint8_t, 1> line{static_cast<std::uint8_t>(hold ? 1 : 0)};
    return Command(kReset, line);
}

int TFpChannel::Send(std::span<const std::uint8_t> packet, const BlockProgress& progress) {
    // The 128-byte limit also keeps every offset and the size within one byte each.
    if (packet.size() > kBufferSize) {
        return rc::kNotSupported;
    }
    for (std::size_t offset = 0; offset < packet.size(); offset += kStoreStep) {
        const std::size_t count = std::min(kStoreStep, packet.size() - offset);
        // The first byte is the offset of the chunk in the send buffer: 0, 16, 32 and so on up to
        // 112.
        std::vector<std::uint8_t> data{static_cast<std::uint8_t>(offset)};
        const auto chunk = packet.subspan(offset, count);
        data.insert(data.end(), chunk.begin(), chunk.end());
        const int stored = Command(kStore, data);
        if (stored != rc::kOk) {
            return stored;
        }
        // Progress counts from start; for example, start 116 after the first 16-byte chunk with
        // total 200 reports round(132/200) = 66%. A cancel stops before the packet is handed over.
        if (progress.notify != nullptr &&
            (*progress.notify)(kProgressStep,
                               Percent(progress.start + offset + count, progress.total)) ==
                WindowAnswer::Cancel) {
            return rc::kCancelled;
        }
    }
    // The size fits a byte because of the check above; 128 goes as 0x80.
    const std::array<std::uint8_t, 1> size{static_cast<std::uint8_t>(packet.size())};
    return Command(kHand, size);
}

int TFpChannel::Waiting(std::uint8_t& count) {
    std::vector<std::uint8_t> answer;
    const int result = Command(kWaiting, {}, &answer);
    if (result != rc::kOk) {
        return result;
    }
    if (answer.size() != 1) {
        return rc::kDeviceError;
    }
    count = answer.front();
    return rc::kOk;
}

int TFpChannel::Read(std::size_t count, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    // A count of 0 or above 128 is refused before any command is sent.
    if (count == 0 || count > kBufferSize) {
        return rc::kFingerprintFailed;
    }
    // Every step brings at least one byte, so count steps always suffice.
    for (std::size_t step = 0; step < count && bytes.size() < count; ++step) {
        // The offset is the number of bytes received so far, so each fetch continues where the
        // last one ended.
        const std::array<std::uint8_t, 1> offset{static_cast<std::uint8_t>(bytes.size())};
        std::vector<std::uint8_t> answer;
        const int result = Command(kFetch, offset, &answer);
        if (result != rc::kOk) {
            return result;
        }
        // The overrun is checked before appending; on any failure bytes keeps what had arrived
        // until then.
        if (answer.empty() || bytes.size() + answer.size() > count) {
            return rc::kFingerprintFailed;
        }
        bytes.insert(bytes.end(), answer.begin(), answer.end());
    }
    return rc::kOk;
}

}  // namespace zt
