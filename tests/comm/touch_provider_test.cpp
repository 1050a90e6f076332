/*
 * Tests the touch reader provider's ReadKey on a ModuleRig, which holds the simulated keyboard and
 * reader, the clock, the event pump and a recording user interface. ReadOn builds a fresh rig for
 * each read and lets the test set faults or a pump hook first. It returns the rig together with
 * the result, so the rig's state can be checked afterwards. Pump hooks run while the provider
 * waits, which lets a test act at a chosen moment, such as cancelling or silencing the keyboard.
 * The last test covers TTouchManager with a fixed provider.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "comm/touch/touch_manager.h"
#include "comm/touch/touch_ps2_provider.h"
#include "module_rig.h"

namespace zt {
namespace {

using testing::ModuleRig;

// Eight bytes, so the key answers of seven and nine bytes below are one short and one long.
constexpr sim::TouchReader::Key kKey{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
constexpr std::uint8_t kStatusCommand = 0x18;

class TouchProviderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { testing::RegisterModuleTestTexts(); }

    struct Outcome {
        int result;
        std::string key;
        std::unique_ptr<ModuleRig> rig;
    };
    static Outcome ReadOn(const std::function<void(ModuleRig&)>& prepare = {},
                          std::uint16_t deviceTypeId = testing::kTouchKeyboard) {
        // The key starts as "unchanged", so a test can see whether ReadKey cleared it on failure.
        Outcome outcome{-1, "unchanged", std::make_unique<ModuleRig>(deviceTypeId)};
        if (prepare) {
            prepare(*outcome.rig);
        }
        outcome.result = outcome.rig->touchProvider->ReadKey(outcome.key);
        return outcome;
    }
    // A key touched two seconds into the wait.
    static void TouchSoon(ModuleRig& rig) { rig.touch.TouchKeyAt(rig.clock().NowMs() + 2000, kKey); }
};

TEST_F(TouchProviderTest, AKeyTouchedToTheReaderIsReadAndTheReaderSwitchedOff) {
    Outcome outcome = ReadOn(TouchSoon);
    ModuleRig& rig = *outcome.rig;
    EXPECT_EQ(outcome.result, rc::kOk);
    EXPECT_EQ(outcome.key, std::string(kKey.begin(), kKey.end()));
    EXPECT_EQ(rig.touch.SwitchedOn(), 1);
    EXPECT_EQ(rig.touch.SwitchedOff(), 1);
    // The reader is asked again only after a pause.
    EXPECT_GE(rig.ShortestGap(kStatusCommand), kModulePollPauseMs);

    // Only the first and last UI calls are checked for order; the picture and comment calls are
    // only checked to be present.
    const std::vector<std::string>& calls = rig.ui().calls;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "ShowTouchProgress");
    EXPECT_EQ(calls.back(), "HideTouchProgress");
    for (const char* call :
         {"SetTouchPicture search_jpg", "SetTouchComment Finding Kovra Touch device",
          "SetTouchPicture progr0_jpg", "SetTouchComment Setting-up of parameters",
          "SetTouchPicture touch_jpg", "SetTouchComment Touch Key"}) {
        EXPECT_NE(std::find(calls.begin(), calls.end(), call), calls.end()) << call;
    }
    EXPECT_TRUE(rig.ui().messages.empty());
    rig.ExpectEverythingLetGo();
}

TEST_F(TouchProviderTest, WithoutAKeyTheWaitEndsAfterItsQuietTime) {
    std::int64_t waitStarted = -1;
    Outcome outcome = ReadOn([&waitStarted](ModuleRig& rig) {
        // Records the first moment the reader is seen switched on, so the wait is measured from
        // then and not from the start of the read.
        rig.world.pump.hook = [&rig, &waitStarted] {
            if (waitStarted < 0 && rig.touch.On()) {
                waitStarted = rig.clock().NowMs();
            }
        };
    });
    EXPECT_EQ(outcome.result, rc::kTouchFailed2);
    EXPECT_TRUE(outcome.key.empty());
    EXPECT_EQ(ErrorCodeToText(outcome.result), "Touch module communication failed(Device error)!");
    const std::int64_t waited = outcome.rig->clock().NowMs() - waitStarted;
    EXPECT_GE(waited, TKovra_Touch_Provider::kKeyQuietMs);
    EXPECT_LE(waited, TKovra_Touch_Provider::kKeyQuietMs + 500);
    outcome.rig->ExpectEverythingLetGo();
}

TEST_F(TouchProviderTest, AReaderBusyForLongerThanTheQuietTimeIsWaitedFor) {
    // Each busy answer renews the wait: a key read for seven seconds still arrives.
    Outcome outcome = ReadOn([](ModuleRig& rig) {
        rig.touch.TouchKeyAt(rig.clock().NowMs() + 1000, kKey, 7000);
    });
    EXPECT_EQ(outcome.result, rc::kOk);
    EXPECT_EQ(outcome.key, std::string(kKey.begin(), kKey.end()));
}

TEST_F(TouchProviderTest, AReaderStuckBusyIsGivenUpWithinTheBound) {
    // The clock must reach kModuleWaitLimitMs and stop within 1000 ms after it, with status polls
    // still spaced at least kModulePollPauseMs apart.
    const std::int64_t limit = kModuleWaitLimitMs;
    Outcome outcome = ReadOn([](ModuleRig& rig) { rig.touch.faults.stuckBusy = true; });
    EXPECT_EQ(outcome.result, rc::kTouchFailed2);
    EXPECT_LE(outcome.rig->clock().NowMs(), limit + 1000);
    EXPECT_GE(outcome.rig->clock().NowMs(), limit);
    EXPECT_GE(outcome.rig->ShortestGap(kStatusCommand), kModulePollPauseMs);
    outcome.rig->ExpectEverythingLetGo();
}

TEST_F(TouchProviderTest, AnswersOfTheWrongLengthAre3003AndTheReaderIsSwitchedOff) {
    struct Case {
        const char* what;
        std::function<void(ModuleRig&)> prepare;
    };
    // Two status answers and two key answers of the wrong size. Each must end in kDeviceError with
    // the key cleared, the reader switched off once and the touch window closed.
    const Case cases[] = {
        {"a status of two bytes", [](ModuleRig& rig) { rig.touch.faults.statusAnswerSize = 2; }},
        {"a status of no bytes", [](ModuleRig& rig) { rig.touch.faults.statusAnswerSize = 0; }},
        {"a key of seven bytes",
         [](ModuleRig& rig) {
             TouchSoon(rig);
             rig.touch.faults.keyAnswerSize = 7;
         }},
        {"a key of nine bytes",
         [](ModuleRig& rig) {
             TouchSoon(rig);
             rig.touch.faults.keyAnswerSize = 9;
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Outcome outcome = ReadOn(test.prepare);
        EXPECT_EQ(outcome.result, rc::kDeviceError);
        EXPECT_TRUE(outcome.key.empty());
        EXPECT_EQ(outcome.rig->touch.SwitchedOff(), 1);
        EXPECT_FALSE(outcome.rig->ui().touchVisible);
        outcome.rig->ExpectEverythingLetGo();
    }
}

TEST_F(TouchProviderTest, CancelWhileWaitingEndsWithOneAndSwitchesTheReaderOff) {
    Outcome outcome = ReadOn([](ModuleRig& rig) {
        // Pressed a second into the wait.
        rig.world.pump.hook = [&rig, pressAt = std::int64_t{-1}]() mutable {
            if (rig.touch.On() && pressAt < 0) {
                pressAt = rig.clock().NowMs() + 1000;
            }
            if (pressAt >= 0 && rig.clock().NowMs() >= pressAt) {
                rig.ui().cancelTouchAfterChecks = 0;
            }
        };
    });
    EXPECT_EQ(outcome.result, rc::kCancelled);
    EXPECT_TRUE(outcome.key.empty());
    EXPECT_EQ(outcome.rig->touch.SwitchedOff(), 1);
    EXPECT_FALSE(outcome.rig->ui().touchVisible);
    outcome.rig->ExpectEverythingLetGo();
}

TEST_F(TouchProviderTest, CancelAtAnyMomentEndsTheReadAndLetsEverythingGo) {
    Outcome whole = ReadOn(TouchSoon);
    ASSERT_EQ(whole.result, rc::kOk);
    // A full read counts the UI's cancel checks. Each later run cancels after pressedAt of them,
    // so a cancel is tried at every point of the read.
    const int checks = whole.rig->ui().touchChecks;
    ASSERT_GT(checks, 5);
    // The last check is made as the window closes, when the work is already done.
    for (int pressedAt = 0; pressedAt + 1 < checks; ++pressedAt) {
        SCOPED_TRACE(pressedAt);
        Outcome outcome = ReadOn([pressedAt](ModuleRig& rig) {
            TouchSoon(rig);
            rig.ui().cancelTouchAfterChecks = pressedAt;
        });
        EXPECT_EQ(outcome.result, rc::kCancelled);
        EXPECT_TRUE(outcome.key.empty());
        EXPECT_FALSE(outcome.rig->ui().touchVisible);
        outcome.rig->ExpectEverythingLetGo();
    }
}

TEST_F(TouchProviderTest, KeyboardsWithoutTheReaderAreToldApartFromNoKeyboardAtAll) {
    // A silent device counts as no keyboard at all, while a keyboard type without a reader answers
    // and gets kNoTouchReader.
    Outcome none = ReadOn([](ModuleRig& rig) { rig.device.wireFaults.silent = true; });
    EXPECT_EQ(none.result, rc::kDeviceNotFound);

    for (const std::uint16_t other : {testing::kPlainKeyboard, testing::kKynKeyboard}) {
        SCOPED_TRACE(other);
        Outcome outcome = ReadOn(TouchSoon, other);
        EXPECT_EQ(outcome.result, rc::kNoTouchReader);
        EXPECT_EQ(ErrorCodeToText(outcome.result),
                  "Connected device does not include Touch reader!");
        // The reader is never switched on for those types.
        EXPECT_EQ(outcome.rig->touch.SwitchedOn(), 0);
        outcome.rig->ExpectEverythingLetGo();
    }
}

TEST_F(TouchProviderTest, AReaderThatCannotBeSwitchedOffLosesTheKeyItRead) {
    Outcome outcome = ReadOn([](ModuleRig& rig) {
        TouchSoon(rig);
        // Once the wait has begun, the keyboard no longer answers the switch command.
        rig.world.pump.hook = [&rig] {
            if (rig.touch.On()) {
                rig.device.wireFaults.onlyCommand = TKovra_Touch_Provider::kReaderSwitch;
                rig.device.wireFaults.silent = true;
            }
        };
    });
    // The failed switch-off decides the result: kNoAnswer is returned, and the key that was read
    // is cleared.
    EXPECT_EQ(outcome.result, rc::kNoAnswer);
    EXPECT_TRUE(outcome.key.empty());
    EXPECT_FALSE(outcome.rig->ui().touchVisible);
}

// Gives a fixed key, so the manager test can see which provider was asked.
class FixedTouchProvider final : public TAbstractTouchProvider {
  public:
    FixedTouchProvider() : TAbstractTouchProvider("fixed") {}
    int ReadKey(std::string& key) override {
        key = "12345678";
        return rc::kOk;
    }
};

TEST(TouchManagerTest, TheFirstProviderServesAndNoneAnswers6000) {
    TTouchManager manager;
    std::string key = "old";
    // With no provider the manager returns 6000 and clears the key.
    EXPECT_EQ(manager.ReadKey(key), 6000);
    EXPECT_TRUE(key.empty());
    manager.Add(std::make_unique<FixedTouchProvider>());
    EXPECT_EQ(manager.ReadKey(key), rc::kOk);
    EXPECT_EQ(key, "12345678");
    EXPECT_EQ(manager.First()->Name, "fixed");
}

}  // namespace
}  // namespace zt
