#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "sim/sim_endpoint.h"

namespace zt::sim {

// Passes everything on to another endpoint and counts the bytes that cross the wire both
// ways, for measuring a transfer against its wire time.
class CountingEndpoint final : public ByteEndpoint {
  public:
    explicit CountingEndpoint(ByteEndpoint& inner) : inner_(inner) {}

    std::uint64_t bytes = 0;

    void HostWrote(std::span<const std::uint8_t> data, std::int64_t nowMs) override {
        bytes += data.size();
        inner_.HostWrote(data, nowMs);
    }
    std::size_t DeviceSent(std::span<std::uint8_t> buffer, std::int64_t nowMs) override {
        const std::size_t sent = inner_.DeviceSent(buffer, nowMs);
        bytes += sent;
        return sent;
    }
    std::int64_t NextOutputAt() const override { return inner_.NextOutputAt(); }

  private:
    ByteEndpoint& inner_;
};

}  // namespace zt::sim
