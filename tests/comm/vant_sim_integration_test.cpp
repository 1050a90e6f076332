// The first generation's RS232 stack on this machine's serial port backend, in real time,
// against zeptool-sim serving a VANT keyboard on a pseudo-terminal: identification, an upload
// that sets a new line speed, and a download at that speed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/sharedstrings.h"
#include "comm/comm_manager.h"
#include "comm/deviceinfo.h"
#include "comm/gen1/dc_vantpyxqel.h"
#include "comm/gen1/pl_vant_rs232.h"
#include "comm/gen1/tl_vant_rs232.h"
#include "comm/links/ll_rs232.h"
#include "comm/links/qt_serial_port.h"
#include "comm/placement.h"
#include "comm/testsManager.h"
#include "compilers/abstractcompiler.h"
#include "link_fixture.h"
#include "model/ErrorManager.h"
#include "model/projectDataSets.h"
#include "sim/zeptool_sim_process.h"
#include "support/data_set_row.h"

namespace zt {
namespace {

// Remembers the line settings a test after the upload was given.
class LineTest final : public TAbstractTestDialog {
  public:
    // LineTest runs as the row's test dialog after an upload; the only thing it keeps is the line
    // speed of the placement it is handed.
    LineTest() : TAbstractTestDialog("test") {}
    void Execute(const TDeviceInfo* device) override {
        // The reference dynamic_cast throws std::bad_cast if the device was placed on another kind
        // of link, and that fails the test.
        baudRate = dynamic_cast<const TRS232DevicePlacement&>(*device->Placement).BaudRate;
    }
    // Stays 0 until Execute runs, so an upload that never reaches the test dialog shows as 0 and
    // not as some rate.
    std::int32_t baudRate = 0;
};

class VantSimToolIntegrationTest : public ::testing::Test {
  protected:
    // The shared, error and compiler texts are registered once for the suite, before any layer or
    // error box needs them.
    static void SetUpTestSuite() {
        RegisterSharedStrings();
        RegisterErrorTexts();
        RegisterCompilerTexts();
        TRS232_LinkLayer::RegisterTexts();
    }

    void SetUp() override {
        std::string error;
        // Starts the simulator as a separate process serving a first-generation RS232 keyboard at
        // 9600, with device code 12345 and type id 0x005; if it fails, the reason is left in
        // error.
        simulator_ = sim::SimToolProcess::Start(ZEPTOOL_SIM_TOOL,
                                                {"--device", "vant-rs232", "--baud", "9600",
                                                 "--device-code", "12345", "--type-id", "0x005"},
                                                error);
        // An ASSERT in SetUp ends this test before any layer is built when the simulator did not
        // start.
        ASSERT_NE(simulator_, nullptr) << error;
        // The stack is built by hand on the real serial port backend, whose lister offers only the
        // simulator's pseudo-terminal. The transport, protocol and communication layers then stack
        // on it, each handed the one below.
        link_ = &manager_.LinkLayers.Add(std::make_unique<TRS232_LinkLayer>(
            Services(), std::make_unique<QtSerialPort>(),
            std::make_unique<QtSerialPortLister>(
                std::vector<std::string>{simulator_->PortPath()})));
        auto& transport = manager_.TransportLayers.Add(
            std::make_unique<TVANT_RS232_TransportLayer>(link_, clock_, pump_));
        protocol_ =
            &manager_.ProtocolLayers.Add(std::make_unique<TVANT_RS232_ProtocolLayer>(transport));
        layer_ = std::make_unique<TVant_RS232_CommunicationLayer>(protocol_, services_);
        // The row sends uploads to this layer and runs test_ after them, and that is how the new
        // line speed is seen.
        row_.CommunicationLayer = layer_.get();
        row_.TestDialog = &test_;
    }

    // Identifies the keyboard at a speed.
    std::unique_ptr<TDeviceInfoList> Find(std::int32_t baudRate) {
        // Each call opens the port at the given rate, detects and closes again, so calls at
        // different rates each start from a closed port.
        TRS232DevicePlacement placement;
        placement.DevicePath = simulator_->PortPath();
        placement.PortName = "pts";
        placement.BaudRate = baudRate;
        auto devices = std::make_unique<TDeviceInfoList>();
        // Open's result is checked only softly and Detect runs anyway; the number of devices found
        // is what the tests rely on.
        EXPECT_EQ(protocol_->Open(placement), rc::kOk);
        protocol_->Detect(*devices, placement);
        protocol_->Close();
        return devices;
    }

    LinkServices Services() { return {clock_, pump_, ui_, options_}; }

    // Real time: every timeout of the layers waits on the wall clock, while the simulator runs at
    // its own pace.
    SystemClock clock_;
    NullPump pump_;
    testing::FakeUi ui_;
    NullSettingsStore store_;
    TOptionsBatch options_{store_};
    std::unique_ptr<sim::SimToolProcess> simulator_;
    TCommManager manager_{ui_, pump_, "search_jpg"};
    TRS232_LinkLayer* link_ = nullptr;
    TVANT_RS232_ProtocolLayer* protocol_ = nullptr;
    CommunicationServices services_{ui_, clock_, options_, manager_.Busy(), {}};
    std::unique_ptr<TVant_RS232_CommunicationLayer> layer_;
    LineTest test_;
    testing::DataSetRow row_{ui_, pump_, &testing::MakeData<TVANT_RS232_KBD32ProjectData>};
};

TEST_F(VantSimToolIntegrationTest, UploadsAtOneSpeedAndDownloadsAtTheNewOne) {
    std::unique_ptr<TDeviceInfoList> devices = Find(9600);
    ASSERT_EQ(devices->Count(), 1u);
    TDeviceInfo& device = devices->GetItem(0);
    EXPECT_EQ(device.ModelLetters, "MD");
    EXPECT_EQ(device.ModelNumber, "0045");
    EXPECT_EQ(device.DeviceTypeId, 0x005);
    EXPECT_EQ(device.MemorySize, 0x2000);

    TVANT_RS232_KBD32ProjectData project;
    // 19200 is the speed the upload tells the keyboard to switch to. Eight keys each get two
    // characters on layer 0: the letters 'a' to 'h', each followed by '1'.
    project.RS232()->BaudRate = 19200;
    project.RS232()->LayerCount = 1;
    for (std::size_t key = 0; key < 8; ++key) {
        TKeySequence& down = project.KeyMatrix()->GetKey(key)->Layers[0].Down;
        down.Add(ElementKind::Character, static_cast<std::int32_t>('a' + key));
        down.Add(ElementKind::Character, '1');
    }
    TErrorManager messages;
    ASSERT_EQ(layer_->Upload(device, row_, row_.BoundProgress(), project, messages), rc::kOk);
    // No message reached the user, and the test dialog was handed a placement already at 19200.
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(test_.baudRate, 19200);

    // The keyboard now speaks only the new speed.
    EXPECT_EQ(Find(9600)->Count(), 0u);
    std::unique_ptr<TDeviceInfoList> again = Find(19200);
    ASSERT_EQ(again->Count(), 1u);
    TVANT_RS232_KBD32ProjectData downloaded;
    ASSERT_EQ(layer_->Download(again->GetItem(0), downloaded, row_.BoundProgress()), rc::kOk);
    // Only the eight programmed keys of layer 0 are compared, element by element.
    for (std::size_t key = 0; key < 8; ++key) {
        EXPECT_TRUE(downloaded.KeyMatrix()->GetKey(key)->Layers[0].Down.HasSameElements(
            project.KeyMatrix()->GetKey(key)->Layers[0].Down))
            << key;
    }
}

}  // namespace
}  // namespace zt
