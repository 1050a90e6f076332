// The RS232 display layer with this machine's serial port backend, in real time, against
// zeptool-sim serving a customer display at 9600 baud on a pseudo-terminal.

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
#include "comm/display/dc_vant2_vfd.h"
#include "comm/frames/pl_zept.h"
#include "comm/frames/tl_zept.h"
#include "comm/links/ll_rs232.h"
#include "comm/links/qt_serial_port.h"
#include "comm/vant2/dc_vant2.h"
#include "model/ErrorManager.h"
#include "model/projectDataSets.h"
#include "sim_tool_fixture.h"
#include "support/data_set_row.h"

namespace zt {
namespace {

// Starts the simulator as a display, then builds the display stack on the fixture's link: a
// transport layer is added to the manager, a protocol layer wraps it, and the VFD layers are
// created from the manager's protocol layers and bound to the data-set row.
class SimToolDisplayTest : public testing::SimToolFixture {
  protected:
    // Registers the shared strings, error texts and link-layer texts once, before any test of the
    // suite runs, so messages raised by the layers have their texts.
    static void SetUpTestSuite() {
        RegisterSharedStrings();
        RegisterErrorTexts();
        TRS232_LinkLayer::RegisterTexts();
    }

    void SetUp() override {
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no layer is
        // built without a running simulator.
        ASSERT_NO_FATAL_FAILURE(StartSimulator(
            {"--device", "display", "--baud", "9600", "--picture-address", "0x1234"}));
        // The transport must be added before the protocol layer, because the protocol layer is
        // built on this same object by reference.
        auto& transport = manager_.TransportLayers.Add(
            std::make_unique<TZEPT_USBRS232VFD_TransportLayer>(link_, clock_, pump_));
        manager_.ProtocolLayers.Add(std::make_unique<TZEPT_RS232VFD_ProtocolLayer>(transport));
        // The VFD layers are made from the manager's protocol layers, so this must follow the Add
        // above.
        layers_ = CreateVant2VFDCommunicationLayers(manager_.ProtocolLayers, services_, pump_);
        // row_ is declared after layers_, so it is destroyed first and never outlives the layer it
        // points to.
        row_.CommunicationLayer = layers_->RS232.get();
        options_.LoadStandartChars = false;
    }

    // The search on the simulator's port (the last one listed) at 9600 baud.
    TDeviceInfo* Find() {
        // Each call queues its own answer for the search's port question, because the test runs
        // the search twice.
        ui_.commPortAnswers.push_back(SerialPortChoice{SimulatorPortIndex(), 9600, 0, false});
        // Clearing keeps an earlier result from counting, so exactly one device must come from
        // this search.
        devices_.Clear();
        if (manager_.SearchDevices(*link_, devices_) != rc::kOk || devices_.Count() != 1) {
            return nullptr;
        }
        // The pointer is into devices_ and is stale after the next Find clears the list.
        return &devices_.GetItem(0);
    }

    CommunicationServices services_{ui_, clock_, options_, manager_.Busy(), {}};
    std::unique_ptr<TVant2VFDCommunicationLayers> layers_;
    testing::DataSetRow row_{ui_, pump_,
                             &testing::MakeData<TVANT2_RS232_Customer_Display_ProjectData>};
    TDeviceInfoList devices_;
};

TEST_F(SimToolDisplayTest, UploadsAndDownloadsADisplayOverAPseudoTerminal) {
    TDeviceInfo* device = Find();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->DeviceTypeId, 0x680);

    TVANT2_RS232_Customer_Display_ProjectData project;
    project.VFD()->Line1 = "\xC7\xE4\xF0\xE0\xE2\xF1\xF2\xE2\xF3\xE9\xF2\xE5";  // "Здравствуйте"
    project.VFD()->Line2 = "KOVRA";
    project.VFD()->SaverType = 1;
    project.VFD()->SaverDelay = 9;
    // Glyph tables are indexed from character code 0x20, so code 0x41 lands at entry 0x21 (33).
    project.Font()->Defined[0x41 - 0x20] = true;
    project.Font()->Glyphs[0x41 - 0x20] = {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11};
    project.Font()->Defined[0xC0 - 0x20] = true;
    project.Font()->Glyphs[0xC0 - 0x20] = {0x1F, 0x10, 0x10, 0x1E, 0x11, 0x11, 0x1E};
    project.Grid()->Action = TGridMatrix::kActionLoad;
    project.Grid()->Dots[4][1][2][3] = true;
    project.Grid()->Add2[4][1] = 1;
    TErrorManager messages;
    ASSERT_EQ(layers_->RS232->Upload(*device, row_, row_.BoundProgress(), project, messages),
              rc::kOk);
    EXPECT_TRUE(ui_.messages.empty());

    // Find clears devices_, so the pointer from the first search must be replaced before the
    // download.
    device = Find();
    ASSERT_NE(device, nullptr);
    TVANT2_RS232_Customer_Display_ProjectData back;
    // Downloads into a default-constructed project, so every field compared below must have come
    // from the simulator.
    ASSERT_EQ(layers_->RS232->Download(*device, back, row_.BoundProgress()), rc::kOk);
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(back.VFD()->Line1, project.VFD()->Line1);
    EXPECT_EQ(back.VFD()->Line2, "KOVRA");
    EXPECT_EQ(back.VFD()->SaverType, 1);
    EXPECT_EQ(back.VFD()->SaverDelay, 9);
    EXPECT_EQ(back.Font()->Defined, project.Font()->Defined);
    EXPECT_EQ(back.Font()->Glyphs[0xC0 - 0x20], project.Font()->Glyphs[0xC0 - 0x20]);
    EXPECT_EQ(back.Grid()->Dots, project.Grid()->Dots);
    EXPECT_EQ(back.Grid()->Add2, project.Grid()->Add2);
    // The baud rate read back is the one the search answered with.
    EXPECT_EQ(back.RS232()->BaudRate, 9600);
}

}  // namespace
}  // namespace zt
