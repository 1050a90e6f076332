#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/sharedstrings.h"
#include "base/virtual_clock.h"
#include "comm/comm_manager.h"
#include "comm/dc_services.h"
#include "comm/device_busy.h"
#include "comm/deviceinfo.h"
#include "comm/frames/frame_layers.h"
#include "comm/links/link_layers.h"
#include "comm/links/ll_RS485.h"
#include "comm/links/ll_ps2.h"
#include "comm/links/ll_rs232.h"
#include "comm/links/ll_usb.h"
#include "comm/proj_info.h"
#include "comm/testsManager.h"
#include "compilers/abstractcompiler.h"
#include "link_fixture.h"
#include "model/ErrorManager.h"
#include "sim/frame_endpoints.h"
#include "sim/sim_hid_backend.h"
#include "sim/sim_kbd_driver.h"
#include "sim/sim_link_backends.h"
#include "sim/sim_serial_port.h"
#include "sim/vant2_device.h"
#include "support/data_set_row.h"

namespace zt::testing {

// The frame commands that the tests look for among the device's requests.
inline constexpr std::uint8_t kEnterProgramming = 0x04;
inline constexpr std::uint8_t kLeaveProgramming = 0x05;
inline constexpr std::uint8_t kReadMemory = 0x20;
inline constexpr std::uint8_t kWriteMemory = 0x21;

inline std::size_t CountRequests(const sim::Vant2Device& device, std::uint8_t command) {
    return static_cast<std::size_t>(std::count_if(
        device.Requests().begin(), device.Requests().end(),
        [command](const sim::FrameRequest& request) { return request.command == command; }));
}

// The texts that the layers, their error boxes and the compiler show.
inline void RegisterVant2TestTexts() {
    RegisterSharedStrings();
    RegisterErrorTexts();
    RegisterCompilerTexts();
    TRS232_LinkLayer::RegisterTexts();
}

// What an operation helper returns when the device it needs was not found.
inline constexpr int kDeviceNotFound = -100;

// The interfaces a second-generation keyboard is made for.
enum class Interface { Ps2, Usb, Rs232, Rs485 };

inline const char* InterfaceName(Interface wire) {
    switch (wire) {
        case Interface::Ps2:
            return "Ps2";
        case Interface::Usb:
            return "Usb";
        case Interface::Rs232:
            return "Rs232";
        case Interface::Rs485:
            return "Rs485";
    }
    return "?";
}

inline std::ostream& operator<<(std::ostream& out, Interface wire) {
    return out << InterfaceName(wire);
}

inline std::string InterfaceTestName(const ::testing::TestParamInfo<Interface>& param) {
    return InterfaceName(param.param);
}

inline const std::vector<Interface>& AllInterfaces() {
    static const std::vector<Interface> all{Interface::Ps2, Interface::Usb, Interface::Rs232,
                                            Interface::Rs485};
    return all;
}

// Searches the link as the project operations do; the only device found, or none.
inline TDeviceInfo* FindOnlyDevice(TCommManager& manager, TAbstractLinkLayer& link,
                                   TDeviceInfoList& found) {
    found.Clear();
    if (manager.SearchDevices(link, found) != rc::kOk || found.Count() != 1) {
        return nullptr;
    }
    return &found.GetItem(0);
}

// A device test that records how it was started.
class RecordingTest final : public TAbstractTestDialog {
  public:
    explicit RecordingTest(const DeviceBusy& busy) : TAbstractTestDialog("test"), busy_(busy) {}
    void Execute(const TDeviceInfo* device) override {
        ++runs;
        busyWhileRunning = busy_.IsBusy();
        placement = device != nullptr && device->Placement ? device->Placement->Clone() : nullptr;
    }
    int runs = 0;
    bool busyWhileRunning = false;
    std::unique_ptr<TAbstractDevicePlacement> placement;

  private:
    const DeviceBusy& busy_;
};

// A simulated machine with one second-generation keyboard (a sim::Vant2Device or a model
// derived from it) on one interface. The program's own link layers reach it over the
// simulated backends (keyboard port, HID devices, serial ports); the frame transports and
// protocols are registered as start-up registers them, all on one virtual clock. The rigs
// of the communication layers put their layers on top.
template <typename Device>
class KeyboardMachine {
  public:
    template <typename... DeviceArguments>
    explicit KeyboardMachine(Interface wire, DeviceArguments&&... deviceArguments)
        : wire_(wire), device(std::forward<DeviceArguments>(deviceArguments)...) {
        sim::SimulatedLinkBackends backends(keyboardPort, hid, serialPorts);
        const LinkLayers links = AddLinkLayers(manager.LinkLayers, world.Services(), backends);
        ps2 = &links.Ps2;
        usb = &links.Usb;
        rs232 = &links.Rs232;
        rs485 = &links.Rs485;
        RegisterFrameLayers(manager, FrameLinksOf(links), world.clock, world.pump,
                            [] { return false; });
        switch (wire) {
            case Interface::Ps2:
                break;
            case Interface::Usb:
                usbDevice = &hid.AddDevice(0x0121, world.options.UsbManufacturer, &usbEndpoint);
                break;
            case Interface::Rs232:
                serialLine = &serialPorts.AddPort("ttyS1", &serialEndpoint);
                break;
            case Interface::Rs485:
                bus.Attach(device);
                serialLine = &serialPorts.AddPort("ttyUSB0", &bus);
                break;
        }
    }
    KeyboardMachine(const KeyboardMachine&) = delete;
    KeyboardMachine& operator=(const KeyboardMachine&) = delete;

    Interface wire() const { return wire_; }
    FakeUi& ui() { return world.ui; }
    VirtualClock& clock() { return world.clock; }
    TOptionsBatch& options() { return world.options; }

    TAbstractLinkLayer& Link() {
        switch (wire_) {
            case Interface::Ps2:
                return *ps2;
            case Interface::Usb:
                return *usb;
            case Interface::Rs232:
                return *rs232;
            case Interface::Rs485:
                break;
        }
        return *rs485;
    }

    // Searches the interface as the project operations do; the only device found, or none.
    TDeviceInfo* Find() { return FindOnlyDevice(manager, Link(), found); }

    // Find for an operation that the test expects to reach the device: the device's
    // requests and the user's messages start empty.
    TDeviceInfo* FindAfresh() {
        TDeviceInfo* target = Find();
        EXPECT_NE(target, nullptr) << "the keyboard was not found";
        device.ClearRequests();
        world.ui.messages.clear();
        return target;
    }

    // Pulls the cable of the interface now, or plugs it back in, which takes the user a
    // second (what the device still had to say is over by then).
    void PullCable(bool pulled = true) {
        if (!pulled) {
            world.clock.SleepMs(1000);
        }
        const std::int64_t at = pulled ? world.clock.NowMs() : -1;
        switch (wire_) {
            case Interface::Ps2:
                keyboardPort.pulledAt = at;
                break;
            case Interface::Usb:
                usbDevice->pulledAt = at;
                break;
            case Interface::Rs232:
            case Interface::Rs485:
                serialLine->pulledAt = at;
                break;
        }
    }

    // A row of the data class, served by the layer, whose progress goes to the fake user.
    DataSetRow& Row(DataSetRow::Create create, TAbstractCommunicationLayer& layer,
                    std::int32_t family) {
        rows.push_back(std::make_unique<DataSetRow>(world.ui, world.pump, create));
        DataSetRow& row = *rows.back();
        row.CommunicationLayer = &layer;
        row.TestDialog = &test;
        row.Family = family;
        return row;
    }

  private:
    Interface wire_;

  public:
    LinkWorld world;
    Device device;
    sim::Ps2FrameEndpoint ps2Endpoint{device};
    sim::UsbFrameEndpoint usbEndpoint{device};
    sim::SerialFrameEndpoint serialEndpoint{device};
    sim::Rs485FrameBus bus;
    sim::SimulatedKeyboardPort keyboardPort{world.clock, &ps2Endpoint};
    sim::SimulatedHidDevices hid{world.clock};
    sim::SimulatedSerialPorts serialPorts{world.clock};
    sim::SimulatedHidDevice* usbDevice = nullptr;
    sim::SimulatedSerialLine* serialLine = nullptr;
    TCommManager manager{world.ui, world.pump, "search_jpg"};
    TPS2_LinkLayer* ps2 = nullptr;
    TUSB_LinkLayer* usb = nullptr;
    TRS232_LinkLayer* rs232 = nullptr;
    TRS485_LinkLayer* rs485 = nullptr;
    CommunicationServices services{world.ui, world.clock, world.options, manager.Busy(), {}};
    RecordingTest test{manager.Busy()};
    std::vector<std::unique_ptr<DataSetRow>> rows;
    TDeviceInfoList found;
};

}  // namespace zt::testing
