#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/errorcodes.h"
#include "comm/comm_manager.h"
#include "comm/deviceinfo.h"
#include "comm/frames/frame_layers.h"
#include "comm/links/link_layers.h"
#include "comm/links/ll_RS485.h"
#include "comm/links/ll_ps2.h"
#include "comm/links/ll_rs232.h"
#include "comm/links/ll_usb.h"
#include "comm/placement.h"
#include "drivers/kbd_interface.h"
#include "link_fixture.h"
#include "sim/frame_endpoints.h"
#include "sim/sim_hid_backend.h"
#include "sim/sim_kbd_driver.h"
#include "sim/sim_link_backends.h"
#include "sim/sim_serial_port.h"
#include "sim/vant2_device.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Strings = std::vector<std::string>;

sim::FrameIdentity WithDeviceCode(std::uint16_t deviceCode) {
    sim::FrameIdentity identity;
    identity.deviceCode = deviceCode;  // on a bus, its low byte is the address
    return identity;
}

// The program's communication stack on a simulated machine: the four link layers over the
// simulated keyboard port, HID devices and serial ports, with the frame transports and
// protocols registered as at start-up, and VANT2 keyboards on every interface.
class FrameSearchTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { TRS232_LinkLayer::RegisterTexts(); }

    FrameSearchTest() : manager_(world_.ui, world_.pump, "search_jpg") {
        serialPorts_.AddPort("ttyS0", nullptr);  // a port with nothing plugged in
        rs232Line_ = &serialPorts_.AddPort("ttyS1", &serialEndpoint_);
        busLine_ = &serialPorts_.AddPort("ttyUSB0", &bus_);
        bus_.Attach(busKeyboard5_);
        bus_.Attach(busKeyboard12_);
        hid_.AddDevice(0x0121, world_.options.UsbManufacturer, &usbEndpoint_);

        sim::SimulatedLinkBackends backends(keyboardPort_, hid_, serialPorts_);
        const LinkLayers links = AddLinkLayers(manager_.LinkLayers, world_.Services(), backends);
        ps2_ = &links.Ps2;
        usb_ = &links.Usb;
        rs232_ = &links.Rs232;
        rs485_ = &links.Rs485;
        RegisterFrameLayers(manager_, FrameLinksOf(links), world_.clock, world_.pump,
                            [this] { return world_.options.NoteBookMode; });
        // Serial ports close 200 ms after they are let go, as the event loop would see to.
        world_.clock.AddListener([this](std::int64_t) {
            rs232_->CloseIfDue();
            rs485_->CloseIfDue();
        });
    }

    // "<protocol> <device code>" of every device found, in list order.
    static Strings Found(const TDeviceInfoList& devices) {
        Strings found;
        for (std::size_t i = 0; i < devices.Count(); ++i) {
            const TDeviceInfo& device = devices.GetItem(i);
            found.push_back(device.ProtocolLayer->Name + " " + std::to_string(device.DeviceCode));
        }
        return found;
    }

    // What a communication layer does with a device the search found: enter programming
    // mode, write, read back, leave.
    static void ProgramAndReadBack(const TDeviceInfo& device, std::uint32_t address,
                                   const Bytes& data) {
        TAbstractProtocolLayer& protocol = *device.ProtocolLayer;
        ASSERT_EQ(protocol.Open(*device.Placement), rc::kOk);
        ASSERT_EQ(protocol.EnterProgramming(), rc::kOk);
        ASSERT_EQ(protocol.WriteMemory(address, data), rc::kOk);
        Bytes back(data.size());
        ASSERT_EQ(protocol.ReadMemory(address, back), rc::kOk);
        EXPECT_EQ(back, data);
        ASSERT_EQ(protocol.LeaveProgramming(), rc::kOk);
        EXPECT_EQ(protocol.Close(), rc::kOk);
    }

    static Bytes Pattern(std::size_t size, std::uint8_t seed) {
        Bytes bytes(size);
        for (std::size_t i = 0; i < size; ++i) {
            bytes[i] = static_cast<std::uint8_t>(seed + 7 * i);
        }
        return bytes;
    }

    testing::LinkWorld world_;
    sim::Vant2Device ps2Keyboard_{WithDeviceCode(0x0101)};
    sim::Vant2Device usbKeyboard_{WithDeviceCode(0x0102)};
    sim::Vant2Device serialKeyboard_{WithDeviceCode(0x0103)};
    sim::Vant2Device busKeyboard5_{WithDeviceCode(0x0105)};
    sim::Vant2Device busKeyboard12_{WithDeviceCode(0x020C)};
    sim::Ps2FrameEndpoint ps2Endpoint_{ps2Keyboard_};
    sim::UsbFrameEndpoint usbEndpoint_{usbKeyboard_};
    sim::SerialFrameEndpoint serialEndpoint_{serialKeyboard_};
    sim::Rs485FrameBus bus_;
    sim::SimulatedKeyboardPort keyboardPort_{world_.clock, &ps2Endpoint_};
    sim::SimulatedHidDevices hid_{world_.clock};
    sim::SimulatedSerialPorts serialPorts_{world_.clock};
    sim::SimulatedSerialLine* rs232Line_ = nullptr;
    sim::SimulatedSerialLine* busLine_ = nullptr;
    TCommManager manager_;
    TPS2_LinkLayer* ps2_ = nullptr;
    TUSB_LinkLayer* usb_ = nullptr;
    TRS232_LinkLayer* rs232_ = nullptr;
    TRS485_LinkLayer* rs485_ = nullptr;
};

TEST_F(FrameSearchTest, EachLinkFindsItsKeyboardWhichThenTakesAProgrammingSession) {
    struct Case {
        TAbstractLinkLayer* link;
        sim::Vant2Device* keyboard;
        const char* protocol;
    };
    const std::vector<Case> cases{{ps2_, &ps2Keyboard_, "[PR]ZEPT PS/2"},
                                  {usb_, &usbKeyboard_, "[PR]ZEPT USB"},
                                  {rs232_, &serialKeyboard_, "[PR]ZEPT RS232"},
                                  {rs485_, &busKeyboard5_, "[PR]ZEPT RS485"}};
    // The port dialogs choose the keyboard's port.
    world_.ui.commPortAnswers.push_back(SerialPortChoice{1, 115200, 0, false});
    world_.ui.commPort485Answers.push_back(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link->Name);
        TDeviceInfoList devices;
        ASSERT_EQ(manager_.SearchDevices(*c.link, devices), rc::kOk);
        ASSERT_EQ(devices.Count(), 1u);
        const TDeviceInfo& device = devices.GetItem(0);
        EXPECT_EQ(device.ProtocolLayer->Name, c.protocol);
        EXPECT_EQ(device.DeviceCode, c.keyboard->Identity().deviceCode);
        EXPECT_EQ(device.DeviceTypeId, c.keyboard->Identity().deviceTypeId);
        EXPECT_EQ(device.MemorySize, static_cast<std::int32_t>(c.keyboard->Memory().size()));

        const Bytes data = Pattern(100, 0x31);
        ASSERT_NO_FATAL_FAILURE(ProgramAndReadBack(device, 0x0208, data));
        EXPECT_EQ(Bytes(c.keyboard->Memory().begin() + 0x0208,
                        c.keyboard->Memory().begin() + 0x0208 + 100),
                  data);
        EXPECT_FALSE(c.keyboard->InProgrammingMode());
    }
    // The keyboard port went back to the system once the PS/2 link closed.
    EXPECT_EQ(keyboardPort_.Mode(), kbd::KBD_MODE_PASS);
    EXPECT_TRUE(keyboardPort_.reachedSystem.empty());
}

TEST_F(FrameSearchTest, Rs232AutodetectionTriesTheFasterRatesAndEndsAtTheKeyboardsRate) {
    rs232Line_->deviceBaudRate = 9600;
    world_.ui.commPortAnswers.push_back(SerialPortChoice{1, 0, 0, false});
    TDeviceInfoList devices;
    const std::int64_t start = world_.clock.NowMs();
    ASSERT_EQ(manager_.SearchDevices(*rs232_, devices), rc::kOk);
    Strings comments;
    for (const std::string& call : world_.ui.calls) {
        if (call.rfind("SetSearchComment ", 0) == 0) {
            comments.push_back(call.substr(17));
        }
    }
    EXPECT_EQ(comments, (Strings{"ttyS1 115200 BAUD", "ttyS1 57600 BAUD", "ttyS1 38400 BAUD",
                                 "ttyS1 19200 BAUD", "ttyS1 9600 BAUD"}));
    // At each faster rate the display and the keyboard protocol waited out one silence
    // each; at 9600 the display protocol still did.
    constexpr std::int64_t kSilences = 4 * 2 + 1;
    EXPECT_GE(world_.clock.NowMs() - start, kSilences * 1500);
    EXPECT_LT(world_.clock.NowMs() - start, kSilences * 1500 + 100);
    ASSERT_EQ(Found(devices), (Strings{"[PR]ZEPT RS232 259"}));
    const auto& placement =
        dynamic_cast<const TRS232DevicePlacement&>(*devices.GetItem(0).Placement);
    EXPECT_EQ(placement.BaudRate, 9600);
    EXPECT_EQ(rs232Line_->opens, 1);
    ASSERT_NO_FATAL_FAILURE(ProgramAndReadBack(devices.GetItem(0), 0, Pattern(48, 0x90)));
}

TEST_F(FrameSearchTest, Rs485ScanFindsBothAddressesAndEachKeyboardAnswersOnlyItsOwn) {
    world_.ui.commPort485Answers.push_back(2);
    TDeviceInfoList devices;
    ASSERT_EQ(manager_.SearchDevices(*rs485_, devices), rc::kOk);
    // Both addresses were searched; after the first keyboard only the display protocols
    // would still be asked, and the bus has none.
    EXPECT_EQ(busKeyboard5_.Requests().size(), 2u);
    EXPECT_TRUE(busKeyboard12_.Requests().empty());
    ASSERT_EQ(Found(devices), (Strings{"[PR]ZEPT RS485 261"}));

    // The keyboard at address 12 is reached by its own placement on the same port.
    TDeviceInfoList atTwelve;
    auto placement = devices.GetItem(0).Placement->Clone();
    dynamic_cast<TRS485DevicePlacement&>(*placement).Address = 12;
    TAbstractProtocolLayer& protocol = *devices.GetItem(0).ProtocolLayer;
    ASSERT_EQ(protocol.Open(*placement), rc::kOk);
    ASSERT_EQ(protocol.Detect(atTwelve, *placement), rc::kOk);
    ASSERT_EQ(Found(atTwelve), (Strings{"[PR]ZEPT RS485 524"}));
    const Bytes data = Pattern(32, 0x05);
    ASSERT_NO_FATAL_FAILURE(ProgramAndReadBack(atTwelve.GetItem(0), 0x40, data));
    EXPECT_EQ(Bytes(busKeyboard12_.Memory().begin() + 0x40, busKeyboard12_.Memory().begin() + 0x60),
              data);
    EXPECT_EQ(Bytes(busKeyboard5_.Memory().begin() + 0x40, busKeyboard5_.Memory().begin() + 0x60),
              Bytes(32, 0xFF));
    EXPECT_EQ(busLine_->opens, 1);
}

TEST_F(FrameSearchTest, UsbListsTheFirstKeyboardAndEveryDisplay) {
    sim::Vant2Device secondKeyboard(WithDeviceCode(0x0202));
    sim::UsbFrameEndpoint secondEndpoint(secondKeyboard);
    // A device that speaks the display framing.
    sim::Vant2Device display(WithDeviceCode(0x0303));
    sim::UsbFrameEndpoint displayEndpoint(display, sim::wire::kDisplayPrefix);
    hid_.AddDevice(0x0122, world_.options.UsbManufacturer, &secondEndpoint);
    hid_.AddDevice(0x0130, world_.options.UsbManufacturer, &displayEndpoint);
    TDeviceInfoList devices;
    ASSERT_EQ(manager_.SearchDevices(*usb_, devices), rc::kOk);
    EXPECT_EQ(Found(devices), (Strings{"[PR]ZEPT USB 258", "[PR]ZEPT USBVFD 771"}));
    EXPECT_TRUE(secondKeyboard.Requests().empty());
}

}  // namespace
}  // namespace zt
