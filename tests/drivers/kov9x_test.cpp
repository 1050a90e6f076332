// What only the Windows 9x driver does: its life as a dynamically loaded driver on the
// virtual keyboard device's filter, and raw bytes as the keyboard sends them.
#include <gtest/gtest.h>

#include "driver_rigs.h"
#include "drivers/kov9x/win32_errors.h"

namespace zt {
namespace {

using testing::Bytes;
using namespace kov9x;

// A filter hooked before the driver loads must keep seeing keys the driver lets pass, and get the
// hook back when the driver unloads.
TEST(Kov9xDriverTest, LoadingHooksTheKeyboardFilterAndUnloadingPutsThePreviousOneBack) {
    VirtualClock clock;
    sim::SimulatedController controller(clock);
    kernel::VirtualKeyboardDevice vkd;
    Bytes seenByEarlierFilter;
    kernel::VirtualKeyboardDevice::Filter none;
    ASSERT_TRUE(vkd.Hook(
        [&](std::uint8_t scan) {
            seenByEarlierFilter.push_back(scan);
            // Pass lets the key go on to the system.
            return kernel::FilterVerdict::Pass;
        },
        none));

    Kov9xDriver driver(controller, vkd);
    // DynamicInit hooks the device's filter in front of the earlier one.
    ASSERT_EQ(driver.Control(SystemMessage::DynamicInit), kErrorSuccess);
    // Keys pass through the driver to the filter that was there before it...
    EXPECT_EQ(vkd.Deliver(0x1E), kernel::FilterVerdict::Pass);
    // ...and captured ones never get there.
    std::array<std::uint8_t, 4> mode{1, 0, 0, 0};
    DeviceIoParams setMode{kbd::IOCTL_KBD_SET_MODE, mode, {}, 0};
    ASSERT_EQ(driver.Control(SystemMessage::W32DeviceIoControl, &setMode), kErrorSuccess);
    EXPECT_EQ(vkd.Deliver(0x30), kernel::FilterVerdict::Eat);
    EXPECT_EQ(seenByEarlierFilter, (Bytes{0x1E}));

    // After DynamicExit the earlier filter is hooked again, so 0x2E reaches it directly.
    EXPECT_EQ(driver.Control(SystemMessage::DynamicExit), kErrorSuccess);
    EXPECT_EQ(vkd.Deliver(0x2E), kernel::FilterVerdict::Pass);
    EXPECT_EQ(seenByEarlierFilter, (Bytes{0x1E, 0x2E}));
}

TEST(Kov9xDriverTest, AFilterThatCannotBeHookedFailsTheLoad) {
    VirtualClock clock;
    sim::SimulatedController controller(clock);
    kernel::VirtualKeyboardDevice vkd;
    // With refuseHooks set, Hook fails, so DynamicInit must fail and leave nothing hooked.
    vkd.refuseHooks = true;
    Kov9xDriver driver(controller, vkd);
    EXPECT_NE(driver.Control(SystemMessage::DynamicInit), kErrorSuccess);
    EXPECT_FALSE(vkd.Hooked());
}

TEST(Kov9xDriverTest, HandlesOpenAndCloseAndOtherMessagesSucceedWithNothingDone) {
    testing::Win9xRig rig;
    for (const std::uint32_t code : {DeviceIoParams::kOpenHandle, DeviceIoParams::kCloseHandle}) {
        DeviceIoParams params{code, {}, {}, 0};
        EXPECT_EQ(rig.driver.Control(SystemMessage::W32DeviceIoControl, &params), kErrorSuccess);
    }
    EXPECT_EQ(rig.driver.Control(SystemMessage::Other), kErrorSuccess);
    // The device block's name is padded with blanks to eight characters.
    EXPECT_EQ(KBD_DDB.name, "KBD     ");
}

TEST(Kov9xDriverTest, TheRingCarriesTheKeyboardsRawBytesWithItsAcknowledgements) {
    testing::Win9xRig rig;
    ASSERT_EQ(rig.SetMode(kbd::KBD_MODE_BYTES).native, kErrorSuccess);
    // Unlike the NT driver's, this ring keeps the keyboard's 0xFA acknowledgement along with the
    // E0-prefixed make and break bytes.
    rig.KeyboardSends({0xFA, 0xE0, 0x1C, 0xE0, 0x9C});
    EXPECT_EQ(rig.ReadBytes(), (Bytes{0xFA, 0xE0, 0x1C, 0xE0, 0x9C}));
}

TEST(Kov9xDriverTest, NtOnlyCodesAreNotImplemented) {
    testing::Win9xRig rig;
    for (const std::uint32_t code :
         {kbd::IOCTL_KBD_READ_RECORD, kbd::IOCTL_KBD_START_RECORDS, kbd::IOCTL_KBD_STOP_RECORDS,
          kbd::IOCTL_KBD_READ_LONG_MESSAGE, kbd::IOCTL_KBD_SET_EVENT}) {
        // Each NT-only code is refused with call-not-implemented even when given a four-byte input
        // and a 16-byte output.
        EXPECT_EQ(rig.Control(code, {0, 0, 0, 0}, 16).native, kErrorCallNotImplemented) << code;
    }
}

}  // namespace
}  // namespace zt
