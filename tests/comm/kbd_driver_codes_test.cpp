// The control codes and capture modes the keyboard-port drivers answer, pinned by value: the
// drivers are built apart from the program, so the codes the link sends are what both sides
// must agree on, whatever the program's names for them say.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/errorcodes.h"
#include "comm/links/ll_ps2.h"
#include "comm/placement.h"
#include "link_fixture.h"
#include "scripted_devices.h"
#include "sim/sim_kbd_driver.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Passes every request on to the simulated driver and keeps a copy of it.
class RecordingDriver final : public KeyboardPortDriver {
  public:
    struct Request {
        std::uint32_t code;
        Bytes input;
    };

    explicit RecordingDriver(std::unique_ptr<KeyboardPortDriver> driver)
        : driver_(std::move(driver)) {}

    bool Open(std::string_view devicePath) override { return driver_->Open(devicePath); }
    void Close() override { driver_->Close(); }
    DriverStatus Control(std::uint32_t code, std::span<const std::uint8_t> input,
                         std::span<std::uint8_t> output, std::size_t& returned) override {
        requests->push_back({code, Bytes(input.begin(), input.end())});
        return driver_->Control(code, input, output, returned);
    }

    std::shared_ptr<std::vector<Request>> requests = std::make_shared<std::vector<Request>>();

  private:
    std::unique_ptr<KeyboardPortDriver> driver_;
};

class KbdDriverCodesTest : public ::testing::Test {
  protected:
    TPS2_LinkLayer MakeLink() {
        auto driver = std::make_unique<RecordingDriver>(port_.CreateDriver());
        requests_ = driver->requests;
        return TPS2_LinkLayer(world_.Services(), std::move(driver));
    }
    std::vector<std::uint32_t> Codes() const {
        std::vector<std::uint32_t> codes;
        for (const RecordingDriver::Request& request : *requests_) {
            codes.push_back(request.code);
        }
        return codes;
    }

    testing::LinkWorld world_;
    testing::ScriptedByteDevice device_;
    sim::SimulatedKeyboardPort port_{world_.clock, &device_};
    std::shared_ptr<std::vector<RecordingDriver::Request>> requests_;
};

TEST_F(KbdDriverCodesTest, TheLinkSpeaksToTheDriverWithItsThreeControlCodes) {
    TPS2_LinkLayer link = MakeLink();
    ASSERT_EQ(link.Open(TPS2DevicePlacement{}), rc::kOk);
    ASSERT_EQ(link.Write(Bytes{0x42}), rc::kOk);
    std::array<std::uint8_t, 8> buffer{};
    std::size_t got = 0;
    ASSERT_EQ(link.Read(buffer, got), rc::kOk);
    ASSERT_FALSE(requests_->empty());
    // Capture mode 1 (every byte into the ring) as a 32-bit little-endian value.
    EXPECT_EQ(requests_->front().code, 0xB0048u);
    EXPECT_EQ(requests_->front().input, (Bytes{1, 0, 0, 0}));
    // One byte written, then the ring read.
    EXPECT_EQ(Codes(), (std::vector<std::uint32_t>{0xB0048, 0xB0008, 0xB004C}));
    EXPECT_EQ((*requests_)[1].input, Bytes{0x42});

    requests_->clear();
    ASSERT_EQ(link.Close(), rc::kOk);
    // Close reads the ring empty, then gives the keyboard back: mode 0.
    ASSERT_FALSE(requests_->empty());
    EXPECT_EQ(requests_->back().code, 0xB0048u);
    EXPECT_EQ(requests_->back().input, (Bytes{0, 0, 0, 0}));
    for (const std::uint32_t code : Codes()) {
        EXPECT_TRUE(code == 0xB004C || code == 0xB0048) << std::hex << code;
    }
}

}  // namespace
}  // namespace zt
