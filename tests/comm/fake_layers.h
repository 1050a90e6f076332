#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/errorcodes.h"
#include "base/virtual_clock.h"
#include "comm/deviceinfo.h"
#include "comm/ll_template.h"
#include "comm/pl_template.h"
#include "comm/placement.h"

namespace zt::testing {

// What the fake layers were asked, in order.
using EventLog = std::vector<std::string>;

// A pump that runs a hook, so that a test can act "while events are processed".
class HookPump final : public Pump {
  public:
    std::function<void()> hook;
    int calls = 0;
    void ProcessEvents() override {
        ++calls;
        if (hook) {
            hook();
        }
    }
};

// A link whose placements are named; draining takes 150 ms of virtual time, as the
// keyboard port's does.
class FakeLink final : public TAbstractLinkLayer {
  public:
    static constexpr int kDrainMs = 150;

    FakeLink(std::string name, bool stopOnFirst, bool showProgress, EventLog& log,
             VirtualClock& clock)
        : TAbstractLinkLayer(std::move(name), "icon_bmp", stopOnFirst, showProgress),
          log_(log),
          clock_(clock) {}

    std::vector<std::string> placements;
    int enumerateResult = rc::kOk;
    std::map<std::string, int> openResults;  // by placement name; 0 when missing

    int EnumeratePlacements(TDevicePlacementList& list) override {
        log_.push_back("enumerate " + Name);
        for (const std::string& name : placements) {
            auto placement = std::make_unique<TUSBDevicePlacement>();
            placement->Name = name;
            placement->DevicePath = "/dev/" + name;
            list.Add(std::move(placement));
        }
        return enumerateResult;
    }
    int Open(const TAbstractDevicePlacement& placement) override {
        log_.push_back("open " + placement.Name);
        const auto failure = openResults.find(placement.Name);
        return failure == openResults.end() ? rc::kOk : failure->second;
    }
    int Close() override {
        log_.push_back("close");
        return rc::kOk;
    }
    void Drain() override {
        log_.push_back("drain");
        clock_.Advance(kDrainMs);
    }

  private:
    EventLog& log_;
    VirtualClock& clock_;
};

// A protocol that only detects: every other operation succeeds without doing anything, but
// control and raw transactions, which it does not support.
class DetectOnlyProtocol : public TAbstractProtocolLayer {
  public:
    DetectOnlyProtocol(std::string name, TAbstractLinkLayer& link)
        : TAbstractProtocolLayer(std::move(name), nullptr, &link) {}

    int Open(const TAbstractDevicePlacement&) override { return rc::kOk; }
    int Close() override { return rc::kOk; }
    int WriteMemory(std::uint32_t, std::span<const std::uint8_t>) override { return rc::kOk; }
    int ReadMemory(std::uint32_t, std::span<std::uint8_t>) override { return rc::kOk; }
    int EnterProgramming() override { return rc::kOk; }
    int LeaveProgramming() override { return rc::kOk; }
    int Control(int, std::span<std::uint8_t>) override { return rc::kControlNotSupported; }
    int RawTransact(std::uint8_t&, TransportBuffer&, std::size_t&) override {
        return rc::kTransactNotSupported;
    }
};

// A protocol that finds a device on the placements named in `answering` and otherwise
// times out after 300 ms of virtual time with "no answer".
class FakeProtocol final : public DetectOnlyProtocol {
  public:
    static constexpr int kTimeoutMs = 300;

    FakeProtocol(std::string name, TAbstractLinkLayer& link, EventLog& log, VirtualClock& clock)
        : DetectOnlyProtocol(std::move(name), link), log_(log), clock_(clock) {}

    std::set<std::string> answering;

    int Detect(TDeviceInfoList& devices, const TAbstractDevicePlacement& placement) override {
        log_.push_back("detect " + Name + " " + placement.Name);
        if (answering.count(placement.Name) == 0) {
            clock_.Advance(kTimeoutMs);
            return rc::kNoAnswer;
        }
        auto device = std::make_unique<TDeviceInfo>();
        device->ProtocolLayer = this;
        device->ModelNumber = placement.Name;
        device->Placement = placement.Clone();
        devices.Add(std::move(device));
        return rc::kOk;
    }

  private:
    EventLog& log_;
    VirtualClock& clock_;
};

}  // namespace zt::testing
