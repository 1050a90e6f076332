/*
 * Scripted devices for simulated links: the test schedules what a device sends at moments of
 * virtual time and collects what the program writes to it. The simulation polls DeviceSent or
 * DeviceSentReport with the current time. It asks NextOutputAt or NextReportAt for the next due
 * moment, which is -1 when nothing is queued.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "sim/sim_endpoint.h"

namespace zt::testing {

// A device on a byte cable whose output the test schedules: SendAt puts bytes on the wire
// at a moment of virtual time, onHostWrote lets the test answer what the program sends.
class ScriptedByteDevice final : public sim::ByteEndpoint {
  public:
    std::vector<std::uint8_t> received;
    // Called after each host write has been recorded, with the bytes and the time, so a test can
    // schedule a reply.
    std::function<void(std::span<const std::uint8_t>, std::int64_t)> onHostWrote;

    void SendAt(std::int64_t at, const std::vector<std::uint8_t>& bytes) {
        for (const std::uint8_t byte : bytes) {
            // upper_bound places the byte after every entry due at or before at. The queue
            // therefore stays sorted by time, and bytes due at the same moment keep their order.
            // Example: with (10,a) queued, SendAt(5,{b,c}) gives (5,b),(5,c),(10,a).
            const auto later = std::upper_bound(
                output_.begin(), output_.end(), at,
                [](std::int64_t moment, const auto& entry) { return moment < entry.first; });
            output_.insert(later, {at, byte});
        }
    }

    void HostWrote(std::span<const std::uint8_t> bytes, std::int64_t nowMs) override {
        received.insert(received.end(), bytes.begin(), bytes.end());
        if (onHostWrote) {
            onHostWrote(bytes, nowMs);
        }
    }
    std::size_t DeviceSent(std::span<std::uint8_t> buffer, std::int64_t nowMs) override {
        std::size_t count = 0;
        // Copies only bytes that are already due, at most the buffer's size; the rest stay queued
        // for a later call.
        while (count < buffer.size() && !output_.empty() && output_.front().first <= nowMs) {
            buffer[count++] = output_.front().second;
            output_.pop_front();
        }
        return count;
    }
    std::int64_t NextOutputAt() const override {
        return output_.empty() ? -1 : output_.front().first;
    }

  private:
    std::deque<std::pair<std::int64_t, std::uint8_t>> output_;
};

// A HID device whose input reports the test schedules.
class ScriptedReportDevice final : public sim::ReportEndpoint {
  public:
    using Payload = std::array<std::uint8_t, kPayloadSize>;
    std::vector<Payload> received;

    // Reports are appended without sorting, so they leave in the order they were scheduled, each
    // no earlier than the moment at the front.
    void SendAt(std::int64_t at, const Payload& payload) { output_.push_back({at, payload}); }

    void HostWroteReport(std::span<const std::uint8_t, kPayloadSize> payload,
                         std::int64_t /*nowMs*/) override {
        Payload copy{};
        std::copy(payload.begin(), payload.end(), copy.begin());
        received.push_back(copy);
    }
    // Delivers at most one report per call, and only when the front report is due.
    bool DeviceSentReport(std::span<std::uint8_t, kPayloadSize> payload,
                          std::int64_t nowMs) override {
        if (output_.empty() || output_.front().first > nowMs) {
            return false;
        }
        std::copy(output_.front().second.begin(), output_.front().second.end(), payload.begin());
        output_.pop_front();
        return true;
    }
    std::int64_t NextReportAt() const override {
        return output_.empty() ? -1 : output_.front().first;
    }

  private:
    std::deque<std::pair<std::int64_t, Payload>> output_;
};

}  // namespace zt::testing
