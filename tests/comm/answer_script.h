#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/seed_writer.h"

namespace zt::testing {

// A seed of a fuzz target of device answers (fuzz/scripted_link.h): the kind byte, then what
// the device sends, each chunk as a length byte and its bytes.
class Script {
  public:
    using Bytes = std::vector<std::uint8_t>;

    explicit Script(std::uint8_t kind) : bytes_{kind} {}
    Script& Chunk(const Bytes& chunk) {
        bytes_.push_back(static_cast<std::uint8_t>(chunk.size()));
        bytes_.insert(bytes_.end(), chunk.begin(), chunk.end());
        return *this;
    }
    // A frame in 8-byte reports, the last one padded, as a USB device sends it.
    Script& Reports(const Bytes& frame) {
        for (std::size_t offset = 0; offset < frame.size(); offset += 8) {
            Bytes report(8, 0);
            std::copy(
                frame.begin() + static_cast<std::ptrdiff_t>(offset),
                frame.begin() + static_cast<std::ptrdiff_t>(std::min(offset + 8, frame.size())),
                report.begin());
            Chunk(report);
        }
        return *this;
    }
    void WriteTo(const zt::testing::SeedFolder& seeds, const std::string& name) const {
        seeds.Write(name, bytes_);
    }

  private:
    Bytes bytes_;
};

}  // namespace zt::testing
