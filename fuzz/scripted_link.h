#pragma once

// A link for the fuzz targets of device answers: the fuzz input, after its first byte, is
// what the device sends, as records of a length byte and that many bytes, one record per
// virtual millisecond.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/errorcodes.h"
#include "base/virtual_clock.h"
#include "comm/ll_template.h"
#include "comm/placement.h"

namespace zt::fuzzing {

// Plays the device's records back on the virtual clock; draining drops the rest.
class ScriptedLink final : public zt::TAbstractLinkLayer {
  public:
    ScriptedLink(zt::VirtualClock& clock, std::span<const std::uint8_t> script)
        : TAbstractLinkLayer("USB", "fuzz_bmp", false, false), clock_(clock), script_(script) {}

    int Open(const zt::TAbstractDevicePlacement&) override { return zt::rc::kOk; }
    int Close() override { return zt::rc::kOk; }
    int Write(std::span<const std::uint8_t>) override { return zt::rc::kOk; }
    int Purge() override { return zt::rc::kOk; }
    void Drain() override {
        script_ = {};
        pending_ = {};
    }
    int EnumeratePlacements(zt::TDevicePlacementList&) override { return zt::rc::kOk; }

    int Read(std::span<std::uint8_t> buffer, std::size_t& delivered) override {
        delivered = 0;
        if (pending_.empty() && !script_.empty() && clock_.NowMs() >= nextRecordAt_) {
            const std::size_t length = std::min<std::size_t>(script_[0], script_.size() - 1);
            pending_ = script_.subspan(1, length);
            script_ = script_.subspan(1 + length);
            nextRecordAt_ = clock_.NowMs() + 1;
        }
        delivered = std::min(buffer.size(), pending_.size());
        std::copy_n(pending_.begin(), delivered, buffer.begin());
        pending_ = pending_.subspan(delivered);
        return zt::rc::kOk;
    }

  private:
    zt::VirtualClock& clock_;
    std::span<const std::uint8_t> script_;
    std::span<const std::uint8_t> pending_;
    std::int64_t nextRecordAt_ = 1;
};

}  // namespace zt::fuzzing
