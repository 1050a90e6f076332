#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "comm/comm_manager.h"
#include "comm/display/dc_vant2_vfd.h"
#include "comm/frames/frame_layers.h"
#include "comm/links/link_layers.h"
#include "comm/links/ll_RS485.h"
#include "comm/links/ll_ps2.h"
#include "comm/links/ll_rs232.h"
#include "comm/links/ll_usb.h"
#include "comm/vant2/dc_vant2.h"
#include "dc_vant2_rig.h"
#include "model/projectDataSets.h"
#include "sim/display_device.h"
#include "sim/frame_endpoints.h"
#include "sim/sim_hid_backend.h"
#include "sim/sim_kbd_driver.h"
#include "sim/sim_link_backends.h"
#include "sim/sim_serial_port.h"
#include "support/data_set_row.h"

namespace zt::testing {

// The customer display models of the catalogue, by the type id each reports.
enum class DisplayModel : std::uint16_t {
    Rs232 = sim::DisplayDevice::kRs232Model,
    Usb = sim::DisplayDevice::kUsbModel,
    UsbCom = sim::DisplayDevice::kUsbComModel,
};

inline const char* DisplayModelName(DisplayModel model) {
    switch (model) {
        case DisplayModel::Rs232:
            return "Rs232";
        case DisplayModel::Usb:
            return "Usb";
        case DisplayModel::UsbCom:
            return "UsbVirtualCom";
    }
    return "?";
}

inline std::ostream& operator<<(std::ostream& out, DisplayModel model) {
    return out << DisplayModelName(model);
}

inline const std::vector<DisplayModel>& AllDisplayModels() {
    static const std::vector<DisplayModel> all{DisplayModel::Rs232, DisplayModel::Usb,
                                               DisplayModel::UsbCom};
    return all;
}

// A simulated machine with one customer display of a model, on RS232 or USB. The program's
// own link layers reach it over the simulated backends; the frame transports and protocols are
// registered as start-up registers them and the display communication layers sit on top, all on
// one virtual clock.
class DisplayRig {
  public:
    explicit DisplayRig(DisplayModel model)
        : model_(model), display(static_cast<std::uint16_t>(model)) {
        sim::SimulatedLinkBackends backends(keyboardPort, hid, serialPorts);
        const LinkLayers links = AddLinkLayers(manager.LinkLayers, world.Services(), backends);
        usb = &links.Usb;
        rs232 = &links.Rs232;
        RegisterFrameLayers(manager, FrameLinksOf(links), world.clock, world.pump,
                            [] { return false; });
        if (OnRs232()) {
            serialLine = &serialPorts.AddPort("ttyS1", &serialEndpoint);
        } else {
            usbDevice = &hid.AddDevice(0x0121, world.options.UsbManufacturer, &usbEndpoint);
        }
        layers = CreateVant2VFDCommunicationLayers(manager.ProtocolLayers, services, world.pump);
    }

    DisplayModel model() const { return model_; }
    bool OnRs232() const { return model_ == DisplayModel::Rs232; }
    FakeUi& ui() { return world.ui; }
    VirtualClock& clock() { return world.clock; }
    TOptionsBatch& options() { return world.options; }
    TAbstractLinkLayer& Link() {
        return OnRs232() ? static_cast<TAbstractLinkLayer&>(*rs232) : *usb;
    }
    TVant2VFDAbstract_CommunicationLayer& Layer() {
        return OnRs232() ? static_cast<TVant2VFDAbstract_CommunicationLayer&>(*layers->RS232)
                         : *layers->USB;
    }
    sim::WireFaults& wireFaults() { return display.wireFaults; }

    // Searches the display's interface as the project operations do; the only device found,
    // or none.
    TDeviceInfo* Find() { return FindOnlyDevice(manager, Link(), found); }

    // Find for an operation that the test expects to reach the display: the display's
    // requests and the user's messages start empty.
    TDeviceInfo* FindAfresh() {
        TDeviceInfo* target = Find();
        EXPECT_NE(target, nullptr) << "the display was not found";
        display.ClearRequests();
        world.ui.messages.clear();
        world.ui.calls.clear();
        return target;
    }

    // The row of the model, whose progress goes to the fake user and whose test records how
    // it was started.
    DataSetRow& Row() {
        if (!row_) {
            row_ = std::make_unique<DataSetRow>(
                world.ui, world.pump, &MakeData<TVANT2_RS232_Customer_Display_ProjectData>);
            row_->CommunicationLayer = &Layer();
            row_->TestDialog = &test;
            row_->Family = 6;
            row_->Model = static_cast<std::int32_t>(model_);
        }
        return *row_;
    }

    int Upload(TDeviceInfo& target, TAbstractRootDataList& data) {
        TErrorManager messages;
        return Layer().Upload(target, Row(), Row().BoundProgress(), data, messages);
    }
    int Download(TDeviceInfo& target, TAbstractRootDataList& data) {
        return Layer().Download(target, data, Row().BoundProgress());
    }

    // Pulls the cable now.
    void PullCable() {
        const std::int64_t now = world.clock.NowMs();
        if (OnRs232()) {
            serialLine->pulledAt = now;
        } else {
            usbDevice->pulledAt = now;
        }
    }
    // Plugs it back in, which takes the user a second (what the display still had to say is
    // over by then).
    void PlugCableBack() {
        world.clock.SleepMs(1000);
        if (OnRs232()) {
            serialLine->pulledAt = -1;
        } else {
            usbDevice->pulledAt = -1;
        }
    }

    // The display's serial line speaks only what the display has taken over.
    void LineFollowsDisplay() {
        const auto& applied = display.AppliedSettings();
        serialLine->deviceBaudRate = BaudRateOfLineByte(applied[6]);
        serialLine->deviceParity = static_cast<SerialParity>(ParityOfLineByte(applied[6]));
    }

  private:
    DisplayModel model_;
    std::unique_ptr<DataSetRow> row_;

  public:
    LinkWorld world;
    sim::DisplayDevice display;
    sim::UsbFrameEndpoint usbEndpoint{display, sim::wire::kDisplayPrefix};
    sim::SerialFrameEndpoint serialEndpoint{display, sim::wire::kDisplayPrefix};
    sim::SimulatedKeyboardPort keyboardPort{world.clock, nullptr};
    sim::SimulatedHidDevices hid{world.clock};
    sim::SimulatedSerialPorts serialPorts{world.clock};
    sim::SimulatedHidDevice* usbDevice = nullptr;
    sim::SimulatedSerialLine* serialLine = nullptr;
    TCommManager manager{world.ui, world.pump, "search_jpg"};
    TUSB_LinkLayer* usb = nullptr;
    TRS232_LinkLayer* rs232 = nullptr;
    CommunicationServices services{world.ui, world.clock, world.options, manager.Busy(), {}};
    // The registry of device tests, which holds the display's test.
    TTestDialogsManager tests;
    RecordingTest& test =
        tests.Add("TRS232VFDTestDialog", std::make_unique<RecordingTest>(manager.Busy()));
    std::unique_ptr<TVant2VFDCommunicationLayers> layers;
    TDeviceInfoList found;
};

}  // namespace zt::testing
