/*
 * A link layer for tests that talks to a simulated endpoint, either a byte stream (ByteEndpoint)
 * or fixed-size reports (ReportEndpoint). Which constructor is used decides which of bytes_ and
 * reports_ is set; Write and Read test bytes_ first. Time comes from the VirtualClock, so the
 * waiting in Drain advances virtual time only. Every write is also recorded in writes_.
 */
#include "sim/endpoint_test_link.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/errorcodes.h"
#include "base/virtual_clock.h"

namespace zt::sim {

EndpointTestLink::Options EndpointTestLink::Ps2Options() {
    Options options;
    options.name = "PS/2";
    options.stopOnFirst = true;
    // A PS/2 read takes at most 256 bytes per call, and a drain ends after 150 quiet milliseconds.
    options.readLimit = 256;
    options.drainQuietMs = 150;
    return options;
}

EndpointTestLink::Options EndpointTestLink::SerialOptions(std::string name) {
    Options options;
    // The name is compared before it is moved into the options; only "RS232" stops on the first
    // device.
    options.stopOnFirst = name == "RS232";
    options.showProgress = true;
    options.name = std::move(name);
    return options;
}

EndpointTestLink::EndpointTestLink(VirtualClock& clock, ByteEndpoint& endpoint, Options options)
    : TAbstractLinkLayer(options.name, "test_bmp", options.stopOnFirst, options.showProgress),
      clock_(clock),
      bytes_(&endpoint),
      options_(std::move(options)) {}

EndpointTestLink::EndpointTestLink(VirtualClock& clock, ReportEndpoint& endpoint, Options options)
    : TAbstractLinkLayer(options.name, "test_bmp", options.stopOnFirst, options.showProgress),
      clock_(clock),
      reports_(&endpoint),
      options_(std::move(options)) {}

int EndpointTestLink::Initialize() {
    return rc::kOk;
}

int EndpointTestLink::Open(const TAbstractDevicePlacement& placement) {
    // Only a bus placement carries an address; any other placement leaves busAddress_ as it was.
    if (const auto* bus = dynamic_cast<const TRS485DevicePlacement*>(&placement)) {
        busAddress_ = bus->Address;
    }
    return rc::kOk;
}

int EndpointTestLink::Close() {
    return rc::kOk;
}

int EndpointTestLink::Write(std::span<const std::uint8_t> bytes) {
    writes_.emplace_back(bytes.begin(), bytes.end());
    if (bytes_ != nullptr) {
        bytes_->HostWrote(bytes, clock_.NowMs());
        return rc::kOk;
    }
    // In report mode each payload that ForEachReportPayload yields from the bytes goes to the
    // endpoint as one report.
    ForEachReportPayload(
        bytes, [this](const auto& payload) { reports_->HostWroteReport(payload, clock_.NowMs()); });
    return rc::kOk;
}

int EndpointTestLink::Read(std::span<std::uint8_t> buffer, std::size_t& delivered) {
    delivered = 0;
    if (bytes_ != nullptr) {
        // readLimit caps a single read even when the buffer is larger.
        const std::size_t capacity = std::min(buffer.size(), options_.readLimit);
        delivered = bytes_->DeviceSent(buffer.first(capacity), clock_.NowMs());
        return rc::kOk;
    }
    std::array<std::uint8_t, ReportEndpoint::kPayloadSize> payload{};
    // At most one report is taken per Read, cut to the buffer's size; when there is none,
    // delivered stays 0.
    if (reports_->DeviceSentReport(payload, clock_.NowMs())) {
        delivered = std::min(buffer.size(), payload.size());
        std::copy_n(payload.begin(), delivered, buffer.begin());
    }
    return rc::kOk;
}

int EndpointTestLink::Purge() {
    // Whatever the device has sent by now; it sends only so much per virtual millisecond.
    std::array<std::uint8_t, 256> scratch{};
    std::size_t delivered = 0;
    // The loop ends on the first Read that delivers nothing.
    do {
        Read(scratch, delivered);
    } while (delivered > 0);
    return rc::kOk;
}

void EndpointTestLink::Drain() {
    ++drains_;
    // A quiet time of zero or less only counts the drain, with no reading and no purge.
    if (options_.drainQuietMs <= 0) {
        return;
    }
    const std::int64_t start = clock_.NowMs();
    std::int64_t lastByte = start;
    // Reading stops after drainQuietMs with no byte, or after kDrainLimitMs overall; with 150 ms
    // and a byte at 40 ms, it runs at least until 190 ms.
    while (clock_.NowMs() - lastByte < options_.drainQuietMs &&
           clock_.NowMs() - start < kDrainLimitMs) {
        std::array<std::uint8_t, 1> byte{};
        std::size_t delivered = 0;
        Read(byte, delivered);
        if (delivered > 0) {
            lastByte = clock_.NowMs();
        } else {
            // The clock moves only when nothing came, so bytes are pulled one per Read for as long
            // as the device sends them.
            clock_.SleepMs(1);
        }
    }
    Purge();
}

int EndpointTestLink::EnumeratePlacements(TDevicePlacementList& list) {
    for (std::size_t i = 0; i < placements.Count(); ++i) {
        // Each placement is cloned and appended, and the caller's list is not cleared first.
        list.Add(placements.GetItem(i).Clone());
    }
    return rc::kOk;
}

}  // namespace zt::sim
