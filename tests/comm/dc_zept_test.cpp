// The ZEPT communication layers against a simulated modular keyboard, reached through the
// program's link layers over simulated ports, in virtual time: round trips of every model
// with one, four and eight modules.

#include "comm/zept/dc_zept.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/errorbox.h"
#include "comm/zept/dc_zept_modules.h"
#include "dc_zept_projects.h"
#include "dc_zept_rig.h"

namespace zt {
namespace {

using namespace zt::testing;

// One test parameter: a keyboard model and the module types plugged into it, in position order.
// The rig builds the simulated keyboard from this pair, and ZeptProject builds the project to
// upload from the same pair.
struct RoundTrip {
    sim::ZeptModel model;
    std::vector<std::uint8_t> modules;
};

void PrintTo(const RoundTrip& trip, std::ostream* out) {
    *out << ModelName(trip.model) << " with " << trip.modules.size() << " modules";
}

// Gives names such as Ps2_4Modules. These stay unique as long as ModelName differs per model,
// because RoundTrips never repeats a model with the same module count.
std::string RoundTripName(const ::testing::TestParamInfo<RoundTrip>& param) {
    return std::string(ModelName(param.param.model)) + "_" +
           std::to_string(param.param.modules.size()) + "Modules";
}

const std::vector<std::uint8_t> kOneModule{kMatrix128};
const std::vector<std::uint8_t> kFourModules{kMatrix32, kReader, kMatrix64, kMatrix84};
// Readers sit at indexes 2 and 6, both even, while kFourModules has its reader at index 1, so both
// variants of ExpectedReader are exercised. kMatrix32 appears twice, so repeated types are
// covered.
const std::vector<std::uint8_t> kEightModules{kMatrix32, kMatrix64, kReader, kMatrix128,
                                              kMatrix84, kMatrix32, kReader, 12};

// Builds 11 parameters: each of the three plain models with one, four and eight modules (9), then
// the fingerprint PS/2 model with four modules and the power RS-232 model with its own
// three-module list.
std::vector<RoundTrip> RoundTrips() {
    std::vector<RoundTrip> trips;
    for (const sim::ZeptModel model :
         {sim::ZeptModel::Ps2, sim::ZeptModel::Usb, sim::ZeptModel::Rs232}) {
        // Pointers keep the initializer list from copying each vector; push_back then copies the
        // chosen list into the trip.
        for (const auto* modules : {&kOneModule, &kFourModules, &kEightModules}) {
            trips.push_back({model, *modules});
        }
    }
    trips.push_back({sim::ZeptModel::Ps2Fingerprint, kFourModules});
    // The only trip with a kPower module.
    trips.push_back({sim::ZeptModel::Rs232Power, {kMatrix32, kPower, kReader}});
    return trips;
}

// The track flags FillModules gives a reader at a module index, as the module keeps them:
// every track with its sentinels and LRC, but track 2 only at even indexes and track 3
// without its LRC.
sim::ZeptModule ExpectedReader(std::size_t index) {
    sim::ZeptModule reader;
    // Only the first byte depends on the index: index 1 of kFourModules expects 0x9D, and indexes
    // 2 and 6 of kEightModules expect 0xFF.
    reader.readerFlags = index % 2 == 0 ? std::array<std::uint8_t, 2>{0xFF, 0x00}
                                        : std::array<std::uint8_t, 2>{0x9D, 0x00};
    return reader;
}

// The block fields the keyboard must have taken from SetInterface, by model.
void ExpectSettingsOf(sim::ZeptModel model, const sim::ZeptSettings& got, std::size_t modules) {
    // These fields are expected alike for every model passed here. UploadThenDownload never passes
    // Rs232Power.
    EXPECT_TRUE(got.intact);
    EXPECT_EQ(got.kind, 1);
    EXPECT_EQ(got.length, 20);
    EXPECT_EQ(got.flag, 1);
    EXPECT_EQ(got.word, 0x8421u);
    EXPECT_EQ(got.moduleCount, modules);
    switch (model) {
        case sim::ZeptModel::Ps2:
        case sim::ZeptModel::Ps2Fingerprint:
            EXPECT_EQ(got.layerCount, 2);
            EXPECT_EQ(got.interCharDelay, 16);
            EXPECT_EQ(got.repeatDelay, 250);
            EXPECT_EQ(got.repeatRate, 41);
            EXPECT_EQ(got.byte12, 42);
            // Security level 3, secure mode.
            EXPECT_EQ(got.interfaceByte, model == sim::ZeptModel::Ps2 ? 0x00 : 0x13);
            break;
        case sim::ZeptModel::Usb:
            EXPECT_EQ(got.layerCount, 3);
            EXPECT_EQ(got.repeatDelay, 500);
            EXPECT_EQ(got.repeatRate, 60);
            break;
        case sim::ZeptModel::Rs232:
            EXPECT_EQ(got.layerCount, 2);
            EXPECT_EQ(got.repeatDelay, 750);
            EXPECT_EQ(got.repeatRate, 100);
            EXPECT_EQ(got.interfaceByte, 6);  // 19200 baud
            EXPECT_EQ(got.parityCode, 4);     // odd
            break;
        // Not reached from UploadThenDownload, which compares the power model's power and serial
        // bytes instead.
        case sim::ZeptModel::Rs232Power:
            break;
    }
}

// ASSERT failures inside this void helper return from the helper only; the calling test goes on to
// its remaining checks.
void ExpectSameModules(const TZEPTAbstractProjectData& back, const TZEPTAbstractProjectData& sent) {
    ASSERT_EQ(back.ModuleCount(), sent.ModuleCount());
    for (std::size_t i = 0; i < sent.ModuleCount(); ++i) {
        EXPECT_EQ(back.GetModule(i)->ModuleType, sent.GetModule(i)->ModuleType) << i;
        const auto* sentReader = dynamic_cast<const TMSRData*>(sent.GetModule(i));
        const auto* backReader = dynamic_cast<const TMSRData*>(back.GetModule(i));
        // Both modules must be readers or neither, so backReader is dereferenced below only when
        // sentReader is a reader too.
        ASSERT_EQ(backReader == nullptr, sentReader == nullptr) << i;
        if (sentReader == nullptr) {
            continue;
        }
        EXPECT_EQ(ReaderFlagsOf(*backReader), ReaderFlagsOf(*sentReader)) << i;
    }
}

// The sent project decides which interface blocks are compared, and the downloaded project is
// expected to have each of them.
void ExpectSameSettings(const TZEPTAbstractProjectData& back,
                        const TZEPTAbstractProjectData& sent) {
    EXPECT_EQ(back.LayerCount(), sent.LayerCount());
    if (sent.PS2() != nullptr) {
        EXPECT_EQ(back.PS2()->InterCharDelay, sent.PS2()->InterCharDelay);
    }
    if (sent.USB() != nullptr) {
        EXPECT_EQ(back.USB()->RepeatRate, sent.USB()->RepeatRate);
        EXPECT_EQ(back.USB()->RepeatDelay, sent.USB()->RepeatDelay);
    }
    if (sent.RS232() != nullptr) {
        EXPECT_EQ(back.RS232()->BaudRate, sent.RS232()->BaudRate);
        EXPECT_EQ(back.RS232()->Parity, sent.RS232()->Parity);
    }
    if (sent.KYN() != nullptr) {
        EXPECT_EQ(back.KYN()->SecurityLevel, sent.KYN()->SecurityLevel);
        EXPECT_EQ(back.KYN()->Mode, sent.KYN()->Mode);
    }
    if (sent.PWR() != nullptr) {
        EXPECT_EQ(back.PWR()->AccessCode, sent.PWR()->AccessCode);
        EXPECT_EQ(back.PWR()->SoftSwitchDelay, sent.PWR()->SoftSwitchDelay);
        EXPECT_EQ(back.PWR()->LocalControl, sent.PWR()->LocalControl);
        EXPECT_EQ(back.PWR()->RestoreOnPowerFail, sent.PWR()->RestoreOnPowerFail);
    }
}

// row_ refers into rig_, so rig_ must stay declared, and thus built, before row_. Each test gets a
// fresh rig from its parameter.
class ZeptRoundTripTest : public ::testing::TestWithParam<RoundTrip> {
  protected:
    static void SetUpTestSuite() { RegisterZeptTestTexts(); }

    ZeptRoundTripTest() : rig_(GetParam().model, GetParam().modules), row_(rig_.Row()) {}

    void UploadThenDownload();

    ZeptRig rig_;
    DataSetRow& row_;
};

// RoundTrips runs once to give all 11 instances.
INSTANTIATE_TEST_SUITE_P(EveryModel, ZeptRoundTripTest, ::testing::ValuesIn(RoundTrips()),
                         RoundTripName);

// Uploads the project of the parameter, checks what the keyboard and its modules took, and
// downloads it into a new data set that must be the same project.
void ZeptRoundTripTest::UploadThenDownload() {
    const sim::ZeptModel model = GetParam().model;
    const auto project = ZeptProject(model, GetParam().modules);
    TDeviceInfo* device = rig_.FindAfresh();
    ASSERT_NE(device, nullptr);
    // An ASSERT failure ends this helper, and with it the calling TEST_P body.
    ASSERT_EQ(rig_.Upload(*device, row_, *project), rc::kOk);
    EXPECT_TRUE(rig_.ui().messages.empty());
    EXPECT_FALSE(rig_.ui().progressVisible);
    EXPECT_FALSE(rig_.device.InProgrammingMode());
    EXPECT_FALSE(rig_.Layer().Opened);
    // The upload must issue as many memory reads as memory writes.
    EXPECT_EQ(CountRequests(rig_.device, kReadMemory), CountRequests(rig_.device, kWriteMemory));
    EXPECT_EQ(rig_.test.runs, 1);

    // What the keyboard and its modules took.
    const std::size_t modules = GetParam().modules.size();
    if (model == sim::ZeptModel::Rs232Power) {
        // The power model has no settings block to check here; its power bytes and serial pair are
        // compared literally instead.
        const std::array<std::uint8_t, 10> power{0x0D, 120, 4, 1, 7, 2, 0, 0, 0, 0};
        EXPECT_EQ(rig_.device.PowerSettings(), power);
        // {6, 4} are the same interface and parity bytes that ExpectSettingsOf expects from the
        // plain Rs232 model.
        EXPECT_EQ(rig_.device.SerialSettings(), (std::array<std::uint8_t, 2>{6, 4}));
    } else {
        ExpectSettingsOf(model, rig_.device.Settings(), modules);
    }
    for (std::size_t i = 0; i < modules; ++i) {
        if (GetParam().modules[i] == kReader) {
            // The device counts positions from 1 and the list from 0: the reader at index 1 of
            // kFourModules is ModuleAt(2) and expects the odd-index flags.
            EXPECT_EQ(rig_.device.ModuleAt(i + 1).readerFlags, ExpectedReader(i).readerFlags)
                << "reader at position " << i + 1;
        }
    }
    const bool fingerprint = model == sim::ZeptModel::Ps2Fingerprint;
    EXPECT_EQ(rig_.fingerprintUploads,
              fingerprint ? std::vector<std::size_t>{1} : std::vector<std::size_t>{});

    std::unique_ptr<TAbstractRootDataList> created = row_.CreateProjectData();
    // A reference dynamic_cast throws std::bad_cast if the row creates some other project type,
    // which fails the test.
    auto& downloaded = dynamic_cast<TZEPTAbstractProjectData&>(*created);
    device = rig_.Find();
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(rig_.Layer().Download(*device, downloaded, row_.BoundProgress()), rc::kOk);
    EXPECT_TRUE(rig_.ui().messages.empty());
    EXPECT_FALSE(rig_.device.InProgrammingMode());
    ExpectSameModules(downloaded, *project);
    ExpectSameSettings(downloaded, *project);
    // The fingerprint users live in the module, not in the image.
    if (fingerprint) {
        // Copying the sent KYN block into the download before comparing keeps the fingerprint
        // users from making the two images differ.
        downloaded.KYN()->Assign(*project->KYN());
    }
    // Last, the whole images must match, which also catches any field the two helpers above do not
    // compare.
    EXPECT_EQ(ImageOf(rig_.Layer(), downloaded), ImageOf(rig_.Layer(), *project));
}

TEST_P(ZeptRoundTripTest, UploadThenDownloadGivesBackTheProject) {
    UploadThenDownload();
}

TEST_P(ZeptRoundTripTest, AStatusInTheKeyboardsGoodAnswersChangesNothing) {
    // The keyboard's own commands are judged by the length of what they bring back, never by
    // the status byte of their answer.
    for (const std::uint8_t command : {0x06, 0x07, 0x1A, 0x1B, 0x30, 0x40, 0x41}) {
        // Each listed command's answer gets status 0x80 from the simulator, yet the whole round
        // trip and all of its checks must pass unchanged.
        rig_.device.faults.answerStatus[command] = 0x80;
    }
    UploadThenDownload();
}

}  // namespace
}  // namespace zt
