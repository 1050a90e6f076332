/*
 * Exercises the KYN fingerprint provider's Capture against a simulated keyboard with its module,
 * along with the guidance table, the manager's choice of provider and the writing of fingerprint
 * users during a keyboard upload. Each provider test builds a fresh ModuleRig through CaptureOn
 * and may first let a lambda set module faults or a pump hook. It then runs one Capture and checks
 * the result code, the template, the requests the simulated module logged, the fake UI's call log,
 * and the rig's end state. The upload fixture resolves the device, its project row and KYN data in
 * SetUp. Its keyboard request hook records what the module had seen at two keyboard commands.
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
#include "base/languages.h"
#include "comm/fingerprint/fp_exchange.h"
#include "comm/fingerprint/fp_guidance.h"
#include "comm/fingerprint/fp_manager.h"
#include "comm/fingerprint/fp_messages.h"
#include "comm/proj_info.h"
#include "model/ErrorManager.h"
#include "model/dataKYN.h"
#include "model/projectData.h"
#include "module_rig.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::ModuleRig;

// Request code the simulated module logs for each host answer during a capture; the tests count it
// to see how many answers went out.
constexpr std::uint32_t kEventTaken = 0x30000000;
// Tunnelled command byte the tests pick out with Tunnelled to count the host's polls of the
// module.
constexpr std::uint8_t kWaitingCommand = 0x15;

// Deterministic bytes of seed + 7*i, kept to 8 bits: Pattern(3, 3) gives 3, 10, 17, and with seed
// 3 index 37 gives 262, stored as 6. Neighbouring bytes always differ, so a reordered or cut copy
// does not compare equal.
Bytes Pattern(std::size_t size, std::uint8_t seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    }
    return bytes;
}

// Templates travel as std::string, so expected bytes are turned into one byte for byte.
std::string AsString(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Checks membership only; the order of calls and any calls in between are not looked at.
bool Saw(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

class FingerprintProviderTest : public ::testing::Test {
  protected:
    // Runs once, before the first test of the suite builds a rig.
    static void SetUpTestSuite() { testing::RegisterModuleTestTexts(); }

    // A capture against a fresh rig prepared by `prepare`; the result, the template and the rig.
    struct Outcome {
        // Starts at -1 so a Capture that never ran cannot pass for rc::kOk.
        int result;
        // Starts as "unchanged" so a test can tell that Capture wrote to it, for example that it
        // was emptied on failure.
        std::string finger;
        // Kept alive in the outcome so the test can inspect the module, UI and clock after Capture
        // returns.
        std::unique_ptr<ModuleRig> rig;
    };
    // The prepare step runs before Capture so faults and hooks are already in place for the first
    // request. Capture is called exactly once. The device type defaults to the KYN keyboard; other
    // types are used to test keyboards without a module.
    static Outcome CaptureOn(const std::function<void(ModuleRig&)>& prepare = {},
                             std::uint16_t deviceTypeId = testing::kKynKeyboard) {
        Outcome outcome{-1, "unchanged", std::make_unique<ModuleRig>(deviceTypeId)};
        if (prepare) {
            prepare(*outcome.rig);
        }
        outcome.result = outcome.rig->fingerprint->Capture(outcome.finger);
        return outcome;
    }
};

TEST_F(FingerprintProviderTest, CaptureShowsTheModulesGuidanceAndReturnsItsTemplate) {
    // A template long enough for a reply in three packets.
    const Bytes finger = Pattern(300, 3);
    // The simulated module hands back this template when the capture succeeds.
    Outcome outcome = CaptureOn([&](ModuleRig& rig) { rig.kyn.fingerTemplate = finger; });
    ModuleRig& rig = *outcome.rig;

    EXPECT_EQ(outcome.result, rc::kOk);
    EXPECT_EQ(outcome.finger, AsString(finger));
    // Setup and capture are each sent once, in that order, and kEventTaken follows three times.
    EXPECT_EQ(rig.kyn.Requests(),
              (std::vector<std::uint32_t>{kyn::kSetupCode, kyn::kCaptureCode, kEventTaken,
                                          kEventTaken, kEventTaken}));
    // One reset per capture. No protocol errors means the simulated module accepted every packet
    // the host sent.
    EXPECT_EQ(rig.kyn.Resets(), 1);
    EXPECT_EQ(rig.kyn.ProtocolErrors(), 0);

    const std::vector<std::string>& calls = rig.ui().calls;
    ASSERT_FALSE(calls.empty());
    // Show first and Hide last: the window frames every other UI call of the capture.
    EXPECT_EQ(calls.front(), "ShowSearchProgress");
    EXPECT_EQ(calls.back(), "HideSearchProgress");
    // The guidance steps may come in any order and between other calls, since Saw only tests
    // membership.
    for (const char* call :
         {"SetSearchPicture search_jpg", "SetSearchComment Finding Kovra KYN device",
          "SetSearchComment Setting-up of parameters", "SetSearchPicture progr0_jpg",
          "SetSearchComment Data transfer", "SetSearchPicture spr12_jpg",
          "SetSearchComment Put finger", "SetSearchPicture spr19_jpg",
          "SetSearchComment Keep finger", "SetSearchPicture spr15_jpg",
          "SetSearchComment Remove finger", "SetSearchProgress 100/100"}) {
        EXPECT_TRUE(Saw(calls, call)) << call;
    }
    EXPECT_TRUE(rig.ui().messages.empty()) << "the provider shows no message";
    // The same end-state check that the failing capture tests make.
    rig.ExpectEverythingLetGo();
}

// GuidanceFor is a free function, so it is checked without a rig. Codes 13 and 14 share one
// picture, and 17 shares code 0's picture with a different text. Codes 3, 10, 20, 25 and -1 all
// fall to an empty picture with "Opps!".
TEST_F(FingerprintProviderTest, EveryGuidanceCodeHasItsPictureAndText) {
    struct Case {
        int code;
        const char* picture;
        const char* text;
    };
    const Case cases[] = {
        {0, "spr0_jpg", "Good fingerprint's image (remove finger)"},
        {2, "spr2_jpg", "Press harder"},
        {3, "", "Opps!"},
        {10, "", "Opps!"},
        {11, "spr11_jpg", "Bad quality"},
        {13, "spr12_jpg", "Put finger"},
        {14, "spr12_jpg", "Put finger"},
        {17, "spr0_jpg", "Ok. Finger print has scanned"},
        {19, "spr19_jpg", "Keep finger"},
        {20, "", "Opps!"},
        {25, "", "Opps!"},
        {-1, "", "Opps!"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.code);
        const Guidance guidance = GuidanceFor(test.code);
        EXPECT_EQ(guidance.picture, test.picture);
        EXPECT_EQ(guidance.text, test.text);
    }
    // The language setting is shared by later tests, so it goes back to English after the Russian
    // texts are checked.
    Strings().SetLanguage(StringTable::kRussian);
    EXPECT_EQ(GuidanceFor(11).text, "Отпечаток плохого качеста");
    EXPECT_EQ(GuidanceFor(0).text, "Хороше изображение (уберите палец)");
    Strings().SetLanguage(StringTable::kEnglish);
}

TEST_F(FingerprintProviderTest, EventsAreAnsweredAndAnUnknownGuidanceClearsThePicture) {
    Outcome outcome = CaptureOn([](ModuleRig& rig) {
        // Two events, with guidance codes 2 and 25; code 25 has no entry of its own in the table
        // above.
        rig.kyn.captureSteps = {{100, 2}, {100, 25}};
    });
    ModuleRig& rig = *outcome.rig;
    EXPECT_EQ(outcome.result, rc::kOk);
    const std::vector<std::string>& calls = rig.ui().calls;
    // A picture change is followed at once by its comment, so the call after the picture is the
    // matching text.
    const auto pressHarder = std::find(calls.begin(), calls.end(), "SetSearchPicture spr2_jpg");
    ASSERT_NE(pressHarder, calls.end());
    EXPECT_EQ(*(pressHarder + 1), "SetSearchComment Press harder");
    // The search starts at the "Press harder" picture, so the empty picture must come after it.
    // "SetSearchPicture " with nothing after the space is the cleared picture.
    const auto cleared = std::find(pressHarder, calls.end(), "SetSearchPicture ");
    ASSERT_NE(cleared, calls.end());
    EXPECT_EQ(*(cleared + 1), "SetSearchComment Opps!");
    // Each event was answered with the 11-byte packet, and the capture went on waiting.
    EXPECT_EQ(std::count(rig.kyn.Requests().begin(), rig.kyn.Requests().end(), kEventTaken), 2);
    const auto& packets = rig.kyn.HostPackets();
    // Exactly one 11-byte host packet of this shape per event, two in all. The bytes are matched
    // as the simulated module records them.
    EXPECT_EQ(std::count_if(packets.begin(), packets.end(),
                            [](const Bytes& packet) {
                                return packet.size() == 11 && packet[3] == 0x28 &&
                                       packet[6] == 0 && packet[9] == 0x30 && packet[10] == 1;
                            }),
              2);
}

// Cancel is pressed at every check point of a whole capture in turn, and each run must end
// cancelled and release everything.
TEST_F(FingerprintProviderTest, CancelAtAnyMomentEndsTheCaptureAndLetsEverythingGo) {
    // How often the window is asked for Cancel in a whole capture.
    Outcome whole = CaptureOn();
    ASSERT_EQ(whole.result, rc::kOk);
    // The number of times a full capture asks the window whether Cancel was pressed.
    const int checks = whole.rig->ui().searchChecks;
    // More than 10 check points, so the loop covers setup, capture and transfer.
    ASSERT_GT(checks, 10);
    // The last check is made as the window closes, when the work is already done.
    for (int pressedAt = 0; pressedAt + 1 < checks; ++pressedAt) {
        SCOPED_TRACE(pressedAt);
        Outcome outcome = CaptureOn(
            [pressedAt](ModuleRig& rig) { rig.ui().cancelSearchAfterChecks = pressedAt; });
        EXPECT_EQ(outcome.result, rc::kCancelled);
        // Cancel empties the template rather than leaving the "unchanged" placeholder.
        EXPECT_TRUE(outcome.finger.empty());
        EXPECT_FALSE(outcome.rig->ui().searchVisible);
        outcome.rig->ExpectEverythingLetGo();
    }
}

TEST_F(FingerprintProviderTest, AModuleStuckBusyIsGivenUpWithinTheCaptureTime) {
    std::int64_t elapsed = 0;
    Outcome outcome = CaptureOn([&elapsed](ModuleRig& rig) {
        // The module stays busy after the capture request and never finishes.
        rig.kyn.faults.hangOn = kyn::kCaptureCode;
        // start is taken while preparing, before Capture runs. Every pump call overwrites elapsed,
        // so elapsed ends as the time of the last pump call.
        rig.world.pump.hook = [&rig, &elapsed, start = rig.clock().NowMs()] {
            elapsed = rig.clock().NowMs() - start;
        };
    });
    ModuleRig& rig = *outcome.rig;
    EXPECT_EQ(outcome.result, rc::kFingerprintFailed2);
    // Gave up no sooner than the capture timeout and no later than the module wait limit plus one
    // quiet window.
    EXPECT_GE(elapsed, kFingerCaptureTimeoutMs);
    EXPECT_LE(elapsed, kModuleWaitLimitMs + TFpExchange::kQuietMs);
    // Every poll waited its pause: no more polls than pauses fit into the wait.
    EXPECT_LE(rig.Tunnelled(kWaitingCommand).size(),
              static_cast<std::size_t>(kModuleWaitLimitMs / kModulePollPauseMs + 20));
    // The pump ran at least once per pause while the capture timeout ran out, so the wait kept the
    // UI pumped.
    EXPECT_GE(rig.world.pump.calls, kFingerCaptureTimeoutMs / kModulePollPauseMs);
    EXPECT_FALSE(rig.ui().searchVisible);
    rig.ExpectEverythingLetGo();
}

TEST_F(FingerprintProviderTest, AModuleThatFallsQuietIsGivenUpAfterItsAnswerWindow) {
    std::int64_t captureSent = -1;
    Outcome outcome = CaptureOn([&captureSent](ModuleRig& rig) {
        // The module stops answering once the capture request arrives.
        rig.kyn.faults.muteOn = kyn::kCaptureCode;
        rig.world.pump.hook = [&rig, &captureSent] {
            // Only the first pump call that sees the capture request as the latest request sets
            // the time; the < 0 test keeps later calls from moving it.
            if (captureSent < 0 && !rig.kyn.Requests().empty() &&
                rig.kyn.Requests().back() == kyn::kCaptureCode) {
                captureSent = rig.clock().NowMs();
            }
        };
    });
    EXPECT_EQ(outcome.result, rc::kFingerprintFailed2);
    ASSERT_GE(captureSent, 0);
    // After the capture request went out, the provider gave up within two quiet windows.
    EXPECT_LE(outcome.rig->clock().NowMs() - captureSent, 2 * TFpExchange::kQuietMs);
    // It was asked again only after each pause.
    const std::vector<sim::TunnelRequest> polls = outcome.rig->Tunnelled(kWaitingCommand);
    // Polls after the capture request are bounded by pauses in one quiet window plus 2, so none
    // were sent back to back.
    EXPECT_LE(std::count_if(polls.begin(), polls.end(),
                            [captureSent](const sim::TunnelRequest& poll) {
                                return poll.at >= captureSent;
                            }),
              TFpExchange::kQuietMs / kModulePollPauseMs + 2);
    outcome.rig->ExpectEverythingLetGo();
}

// Spoils the packets the module sends while it takes a finger (its setup went well).
std::function<void(ModuleRig&)> SpoilCapturePackets(std::function<void(Bytes&)> spoil) {
    // The returned prepare step installs a spoiler on the rig's module; the spoiler captures the
    // rig by reference and lives inside it.
    return [spoil](ModuleRig& rig) {
        rig.kyn.faults.spoilPacket = [&rig, spoil](Bytes& packet) {
            const std::vector<std::uint32_t>& requests = rig.kyn.Requests();
            // Packets are spoiled only once a request other than setup is the latest, so the setup
            // exchange always goes through untouched.
            if (!requests.empty() && requests.back() != kyn::kSetupCode) {
                spoil(packet);
            }
        };
    };
}

TEST_F(FingerprintProviderTest, ModuleAnswersThatDisagreeWithThemselvesAreRefused) {
    struct Case {
        const char* what;
        std::function<void(ModuleRig&)> prepare;
        int result;
    };
    // Every case but three ends in rc::kFingerprintFailed. A count answer of 2 or 0 bytes gives
    // rc::kDeviceError, and a module dead after reset gives rc::kFingerprintFailed2.
    const Case cases[] = {
        {"a packet of another type",
         SpoilCapturePackets([](Bytes& packet) { packet[0] = 0x5A; }), rc::kFingerprintFailed},
        {"a packet whose length byte promises more",
         SpoilCapturePackets([](Bytes& packet) { packet[2] += 3; }), rc::kFingerprintFailed},
        {"a packet cut short",
         SpoilCapturePackets([](Bytes& packet) { packet.resize(packet.size() - 3); }),
         rc::kFingerprintFailed},
        {"a message whose length field promises more",
         SpoilCapturePackets([](Bytes& packet) { packet[4] += 50; }), rc::kFingerprintFailed},
        {"a packet of nothing but garbage",
         SpoilCapturePackets([](Bytes& packet) { packet.assign(9, 0xC3); }),
         rc::kFingerprintFailed},
        {"a count larger than the packet buffer",
         [](ModuleRig& rig) { rig.kyn.faults.waitingCountExcess = 200; },
         rc::kFingerprintFailed},
        {"a read that runs past the count",
         [](ModuleRig& rig) { rig.kyn.faults.fetchExcess = 3; }, rc::kFingerprintFailed},
        {"an empty read", [](ModuleRig& rig) { rig.kyn.faults.fetchEmpty = true; },
         rc::kFingerprintFailed},
        {"a reply with another code",
         [](ModuleRig& rig) { rig.kyn.faults.replyCode = 0x12345678; }, rc::kFingerprintFailed},
        {"a setup answer of another type",
         [](ModuleRig& rig) { rig.kyn.faults.setupAnswerType = 9; }, rc::kFingerprintFailed},
        {"a count of two bytes",
         [](ModuleRig& rig) { rig.kyn.faults.waitingAnswerSize = 2; }, rc::kDeviceError},
        {"a count of no bytes",
         [](ModuleRig& rig) { rig.kyn.faults.waitingAnswerSize = 0; }, rc::kDeviceError},
        {"a module that stays in reset",
         [](ModuleRig& rig) { rig.kyn.faults.deadAfterReset = true; }, rc::kFingerprintFailed2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Outcome outcome = CaptureOn(test.prepare);
        EXPECT_EQ(outcome.result, test.result);
        // Every refusal empties the template and hides the window.
        EXPECT_TRUE(outcome.finger.empty());
        EXPECT_FALSE(outcome.rig->ui().searchVisible);
        outcome.rig->ExpectEverythingLetGo();
    }
}

TEST_F(FingerprintProviderTest, KeyboardsWithoutTheModuleAreToldApartFromNoKeyboardAtAll) {
    // A silent wire means no keyboard answers at all.
    Outcome none = CaptureOn([](ModuleRig& rig) { rig.device.wireFaults.silent = true; });
    EXPECT_EQ(none.result, rc::kDeviceNotFound);
    EXPECT_EQ(ErrorCodeToText(none.result), "Device not found!");

    for (const std::uint16_t other : {testing::kPlainKeyboard, testing::kTouchKeyboard}) {
        SCOPED_TRACE(other);
        // The device type alone decides that there is no module: no tunnelled request is sent and
        // no window opens.
        Outcome outcome = CaptureOn({}, other);
        EXPECT_EQ(outcome.result, rc::kNoFingerprintReader);
        EXPECT_EQ(ErrorCodeToText(outcome.result),
                  "Connected device does not include firngerprint reader!");
        EXPECT_TRUE(outcome.rig->device.TunnelRequests().empty());
        EXPECT_FALSE(outcome.rig->ui().searchVisible);
        outcome.rig->ExpectEverythingLetGo();
    }
}

TEST_F(FingerprintProviderTest, ACaptureWhileAnotherOperationHoldsTheDeviceIsRefused) {
    // The default rig is the KYN keyboard, so only the busy device stops the capture.
    ModuleRig rig;
    // Holds the manager's busy state until the end of the test, so Capture finds the device taken.
    const BusyGuard other(rig.manager.Busy());
    std::string finger;
    EXPECT_EQ(rig.fingerprint->Capture(finger), rc::kInterfaceInUse);
    // The refusal comes before any module traffic or window.
    EXPECT_TRUE(rig.device.TunnelRequests().empty());
    EXPECT_FALSE(rig.ui().searchVisible);
}

// Always answers rc::kOk with its fixed template, under the provider name "fake".
class FakeFingerprintProvider final : public TAbstractFPProvider {
  public:
    explicit FakeFingerprintProvider(std::string answer)
        : TAbstractFPProvider("fake"), answer_(std::move(answer)) {}
    int Capture(std::string& fingerTemplate) override {
        fingerTemplate = answer_;
        return rc::kOk;
    }

  private:
    std::string answer_;
};

// With no providers Capture returns 5000 and empties the template; with two, only the first added
// is used.
TEST(FingerprintManagerTest, TheFirstProviderServesAndNoneAnswers5000) {
    TFingerPrintManager manager;
    std::string finger = "old";
    EXPECT_EQ(manager.Capture(finger), 5000);
    EXPECT_TRUE(finger.empty());
    manager.Add(std::make_unique<FakeFingerprintProvider>("first"));
    manager.Add(std::make_unique<FakeFingerprintProvider>("second"));
    EXPECT_EQ(manager.Capture(finger), rc::kOk);
    EXPECT_EQ(finger, "first");
    // Both fakes share one name, so this shows only that index 1 exists after two Adds.
    EXPECT_EQ(manager.GetItem(1).Name, "fake");
}

// The users of a keyboard's fingerprint module go in with the keyboard's upload.
class FingerprintUsersUploadTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { testing::RegisterModuleTestTexts(); }

    // Each step asserts, so a test body never runs without a device, a row with a communication
    // layer, VANT2 project data and its KYN users.
    void SetUp() override {
        device_ = rig_.Find();
        ASSERT_NE(device_, nullptr);
        row_ = rig_.rows.FindByProtocol(device_->ProtocolLayer, device_->DeviceTypeId);
        ASSERT_NE(row_, nullptr);
        ASSERT_NE(row_->CommunicationLayer, nullptr);
        data_ = row_->CreateProjectData();
        auto* keyboard = dynamic_cast<TVANT2ProjectData*>(data_.get());
        ASSERT_NE(keyboard, nullptr);
        users_ = keyboard->KYN();
        ASSERT_NE(users_, nullptr);
        // Every upload test runs with the KYN data in kModeSecure.
        users_->Mode = TKYNData::kModeSecure;
        // What the keyboard has been told when it is asked to leave programming mode.
        rig_.keyboard.onRequest = [this](const sim::FrameRequest& request) {
            if (request.command == 0x07) {
                moduleRequestsAtSettings_ = rig_.kyn.Requests().size();
            }
            if (request.command == 0x05) {
                usersAtLeave_ = rig_.kyn.Users().size();
            }
        };
    }

    // Appends a user holding the bytes as its template. The reference is returned so a test can
    // change the user further.
    TKYNUser& AddUser(const Bytes& finger) {
        TKYNUser& user = users_->Users.AddNew();
        user.Template = AsString(finger);
        return user;
    }

    // Runs the row's own communication layer upload over the found device, with a fresh error
    // manager for each call.
    int Upload() {
        TErrorManager messages;
        return row_->CommunicationLayer->Upload(*device_, *row_, row_->BoundProgress(), *data_,
                                                messages);
    }

    ModuleRig rig_;
    TDeviceInfo* device_ = nullptr;
    TProjectInfo* row_ = nullptr;
    std::unique_ptr<TAbstractRootDataList> data_;
    TKYNData* users_ = nullptr;
    // Starts at 99 so that a hook that never fires fails the later equality checks of 0 and 2.
    std::size_t moduleRequestsAtSettings_ = 99;
    std::size_t usersAtLeave_ = 99;
};

TEST_F(FingerprintUsersUploadTest, UsersAreWrittenInOrderAfterTheSettingsAndBeforeLeaving) {
    // A template that makes a message of 250 bytes: three packets of 122, 122 and 6.
    const Bytes long_finger = Pattern(236, 1);
    const Bytes short_finger = Pattern(10, 9);
    AddUser(long_finger);
    AddUser(short_finger);

    EXPECT_EQ(Upload(), rc::kOk);
    EXPECT_TRUE(rig_.ui().messages.empty());

    ASSERT_EQ(rig_.kyn.Users().size(), 2u);
    EXPECT_EQ(rig_.kyn.Users()[0].fingerTemplate, long_finger);
    // The second byte of each user's data follows the order the users were added in, 0 then 1.
    EXPECT_EQ(rig_.kyn.Users()[0].data, (Bytes{1, 0}));
    EXPECT_EQ(rig_.kyn.Users()[1].fingerTemplate, short_finger);
    EXPECT_EQ(rig_.kyn.Users()[1].data, (Bytes{1, 1}));
    // Setup and one clear come first, then an add and its data for each user, in order.
    EXPECT_EQ(rig_.kyn.Requests(),
              (std::vector<std::uint32_t>{kyn::kSetupCode, kyn::kClearUsersCode,
                                          kyn::kAddUserCode, kyn::kAddUserDataCode,
                                          kyn::kAddUserCode, kyn::kAddUserDataCode}));
    // No module request had gone out when the keyboard got 0x07; both users were in place by 0x05.
    EXPECT_EQ(moduleRequestsAtSettings_, 0u);
    EXPECT_EQ(usersAtLeave_, 2u);
    EXPECT_FALSE(rig_.keyboard.InProgrammingMode());

    // The long user's message went out in three packets, each after the module's
    // acknowledgement of the one before.
    std::vector<std::pair<std::uint8_t, std::size_t>> pieces;
    // Keeps host packets longer than 4 bytes that have bit 0x20 set in byte 3. The 0x28 packets,
    // counted as event answers in the capture tests, are left out. Each kept piece records byte 3
    // and the size after the 4 leading bytes.
    for (const Bytes& packet : rig_.kyn.HostPackets()) {
        if (packet.size() > 4 && (packet[3] & 0x20) != 0 && packet[3] != 0x28) {
            pieces.emplace_back(packet[3], packet.size() - 4);
        }
    }
    EXPECT_EQ(pieces, (std::vector<std::pair<std::uint8_t, std::size_t>>{
                          {0x2C, 122}, {0x24, 122}, {0x20, 6}}));
    EXPECT_EQ(rig_.kyn.ProtocolErrors(), 0);

    // The fingerprint window came after the upload's own progress window had gone.
    const std::vector<std::string>& calls = rig_.ui().calls;
    const auto formHidden = std::find(calls.begin(), calls.end(), "HideProgressForm");
    const auto windowShown = std::find(calls.begin(), calls.end(), "ShowSearchProgress");
    // If "HideProgressForm" never came, formHidden is the end iterator and this comparison fails.
    EXPECT_LT(formHidden, windowShown);
    EXPECT_EQ(calls.back(), "HideSearchProgress");
    rig_.ExpectEverythingLetGo();
}

TEST_F(FingerprintUsersUploadTest, AModuleWithoutUsersIsStillCleared) {
    // Setup and clear are sent even when there are no users, so the module never keeps users from
    // an earlier upload.
    EXPECT_EQ(Upload(), rc::kOk);
    EXPECT_EQ(rig_.kyn.Requests(),
              (std::vector<std::uint32_t>{kyn::kSetupCode, kyn::kClearUsersCode}));
    rig_.ExpectEverythingLetGo();
}

TEST_F(FingerprintUsersUploadTest, AModuleFailureFailsTheUploadWithItsMessage) {
    AddUser(Pattern(20, 5));
    // The module stops answering at the first add-user request.
    rig_.kyn.faults.muteOn = kyn::kAddUserCode;
    EXPECT_EQ(Upload(), rc::kFingerprintFailed2);
    ASSERT_EQ(rig_.ui().messages.size(), 1u);
    // The failure reaches the UI as exactly one message with the module's error text.
    EXPECT_EQ(rig_.ui().messages[0].text, "KYN module communication failed(Device error)!");
    // The keyboard was still taken out of programming mode.
    EXPECT_FALSE(rig_.keyboard.InProgrammingMode());
    rig_.ExpectEverythingLetGo();
}

}  // namespace
}  // namespace zt
