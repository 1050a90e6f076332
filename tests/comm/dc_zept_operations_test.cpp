// The ZEPT communication layers' operations one by one: matching the modules, every fault of
// the keyboard and its modules ending with its code and leaving the link usable, the
// information about each module, the modules of a new project, the fingerprint users and
// the firmware update.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/errorbox.h"
#include "base/sharedstrings.h"
#include "comm/vant2/dc_vant2_firmware.h"
#include "dc_zept_projects.h"
#include "dc_zept_rig.h"
#include "files/frm_update.h"
#include "model/projectDataSets.h"

namespace zt {
namespace {

using namespace zt::testing;

// The one message box shown is the error box of the code.
void ExpectErrorBoxOnce(const FakeUi& ui, int code) {
    // Exactly one box is required, so a second error box shown after the first also fails here.
    // The assertion also keeps messages[0] from being read when the list is empty.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, ErrorCodeToText(code));
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
}

// Start must run before any other helper, because Upload, Download and ExpectUsableAgain
// dereference device_ and row_, and both point into rig_.
class ZeptOperationsTest : public ::testing::Test {
  protected:
    // Runs once for the whole suite, before its first test, and the parameterised
    // ZeptUploadFaultTest inherits it.
    static void SetUpTestSuite() { RegisterZeptTestTexts(); }

    // A rig of the model with these modules, the keyboard found; its requests and the
    // user's messages start empty.
    void Start(sim::ZeptModel model, const std::vector<std::uint8_t>& modules) {
        // Calling Start again destroys the previous rig, so row_ and device_ are set again on the
        // next lines. A loop that calls Start per case gets fresh requests, faults and messages
        // each time.
        rig_ = std::make_unique<ZeptRig>(model, modules);
        // row_ is borrowed from the rig and stays valid only while this rig_ lives.
        row_ = &rig_->Row();
        // The search records the device info that every later Upload and Download works on.
        device_ = rig_->FindAfresh();
        ASSERT_NE(device_, nullptr);
    }

    // Uploads through the rig with the device of the latest search and returns the layer's result
    // code unchanged.
    int Upload(TAbstractRootDataList& data) { return rig_->Upload(*device_, *row_, data); }

    // The caller's pointer is replaced before the transfer, so the caller holds the data set even
    // when the download fails. The call goes straight to the layer with the row's progress.
    int Download(std::unique_ptr<TAbstractRootDataList>& data) {
        data = row_->CreateProjectData();
        return rig_->Layer().Download(*device_, *data, row_->BoundProgress());
    }

    // The layer let everything go and the link works: once the keyboard's faults are gone,
    // a fresh search finds it and an upload goes through.
    void ExpectUsableAgain(TAbstractRootDataList& project) {
        // A layer still marked Opened or a progress bar still shown would mean the failed
        // operation did not release the link or the UI.
        EXPECT_FALSE(rig_->Layer().Opened);
        EXPECT_FALSE(rig_->ui().progressVisible);
        // The hook is dropped before the fault sets are cleared, because a hook can switch faults
        // on again at every request. The cable-cut hook sets moduleFaults on each module command,
        // for example.
        rig_->device.onRequest = nullptr;
        rig_->device.faults = {};
        rig_->device.wireFaults = {};
        rig_->device.moduleFaults = {};
        // device_ is searched again, since the keyboard may now report other modules than at the
        // previous search.
        device_ = rig_->FindAfresh();
        ASSERT_NE(device_, nullptr);
        // The same project must now upload fully, which shows the layer kept no state from the
        // failure.
        EXPECT_EQ(Upload(project), rc::kOk);
    }

    std::unique_ptr<ZeptRig> rig_;
    DataSetRow* row_ = nullptr;
    TDeviceInfo* device_ = nullptr;
};

// All five layers are reached through the rig's layer set, whichever model was started.
TEST_F(ZeptOperationsTest,
       EachLayerSpeaksTheProtocolOfItsInterfaceAndStoresTheFingerprintBlockUnderItsType) {
    Start(sim::ZeptModel::Usb, {kMatrix32});
    const TZeptCommunicationLayers& layers = *rig_->layers;
    EXPECT_EQ(layers.PS2->ProtocolLayer->Name, "[PR]ZEPT PS/2");
    EXPECT_EQ(layers.PS2_KYN->ProtocolLayer->Name, "[PR]ZEPT PS/2");
    EXPECT_EQ(layers.USB->ProtocolLayer->Name, "[PR]ZEPT USB");
    EXPECT_EQ(layers.RS232->ProtocolLayer->Name, "[PR]ZEPT RS232");
    EXPECT_EQ(layers.RS232_PWR->ProtocolLayer->Name, "[PR]ZEPT RS232");
    const std::vector<std::uint8_t> types{
        layers.PS2->InterfaceModuleType(), layers.RS232->InterfaceModuleType(),
        layers.USB->InterfaceModuleType(), layers.PS2_KYN->InterfaceModuleType(),
        layers.RS232_PWR->InterfaceModuleType()};
    // The vector is built in the order PS2, RS232, USB, PS2_KYN, RS232_PWR, so the expected 1..5
    // pins each layer to exactly one type.
    EXPECT_EQ(types, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(&layers.RS232_PWR->GetCompiler(), &layers.RS232->GetCompiler());
    EXPECT_EQ(&layers.PS2_KYN->GetDecompiler(), &layers.PS2->GetDecompiler());
}

// Three mismatches against the device's {kMatrix32, kReader}: the wrong type at one position, one
// module too few, and one module too many.
TEST_F(ZeptOperationsTest, ModulesThatAreNotTheDevicesStopTheUploadBeforeAnythingIsSent) {
    Start(sim::ZeptModel::Rs232, {kMatrix32, kReader});
    for (const std::vector<std::uint8_t>& modules :
         {std::vector<std::uint8_t>{kMatrix32, kMatrix32}, std::vector<std::uint8_t>{kMatrix32},
          std::vector<std::uint8_t>{kMatrix32, kReader, kReader}}) {
        // The rig is shared by all three cases, so only the messages are reset. The request list
        // is never cleared, so a request sent in any case fails that case and every later one.
        rig_->ui().messages.clear();
        const auto project = ZeptProject(rig_->model(), modules);
        EXPECT_EQ(Upload(*project), rc::kModulesDiffer);
        ExpectErrorBoxOnce(rig_->ui(), rc::kModulesDiffer);
        EXPECT_TRUE(rig_->device.Requests().empty());
        EXPECT_FALSE(rig_->ui().progressVisible);
        // The test run after an upload starts only after a successful upload.
        EXPECT_EQ(rig_->test.runs, 0);
    }
}

TEST_F(ZeptOperationsTest, AProjectWithTheDevicesModulesInAnotherOrderIsPutIntoTheDevicesOrder) {
    Start(sim::ZeptModel::Usb, {kMatrix32, kReader});
    const auto project = ZeptProject(rig_->model(), {kReader, kMatrix32});
    // The same modules in another order are accepted. They are not reported as kModulesDiffer.
    ASSERT_EQ(Upload(*project), rc::kOk);
    // The reader of the project (module 0) sits at position 2.
    EXPECT_EQ(rig_->device.ModuleAt(2).readerFlags, (std::array<std::uint8_t, 2>{0xFF, 0x00}));
    // The project itself keeps its order; the upload worked on a copy.
    EXPECT_EQ(project->GetModule(0)->ModuleType, kReader);

    std::unique_ptr<TAbstractRootDataList> back;
    ASSERT_EQ(Download(back), rc::kOk);
    // A reference dynamic_cast throws std::bad_cast if the download produced another data type,
    // and gtest reports that as a test failure.
    auto& downloaded = dynamic_cast<TZEPTAbstractProjectData&>(*back);
    ASSERT_EQ(downloaded.ModuleCount(), 2u);
    auto* matrix = dynamic_cast<TKeyMatrixData*>(downloaded.GetModule(0));
    ASSERT_NE(matrix, nullptr);
    // The matrix was the project's second module.
    EXPECT_EQ(ElementsOf(matrix->GetKey(0)->Layers[0].Down), Letter(rig_->model(), 1));
}

// A fault of the keyboard or of one of its modules, switched on when the keyboard has been
// found.
struct UploadFault {
    // The name is passed to SCOPED_TRACE so that a failure shows which fault was active.
    const char* name;
    // Runs on the rig after the search, so the fault hits only the upload and not the search.
    std::function<void(ZeptRig& rig)> switchOn;
    // The expected code, both returned and shown in the error box.
    int result;
};

class ZeptUploadFaultTest : public ZeptOperationsTest,
                            public ::testing::WithParamInterface<sim::ZeptModel> {};

// Each fault test runs once per interface: PS2, USB and RS232.
INSTANTIATE_TEST_SUITE_P(EveryInterface, ZeptUploadFaultTest,
                         ::testing::Values(sim::ZeptModel::Ps2, sim::ZeptModel::Usb,
                                           sim::ZeptModel::Rs232),
                         [](const ::testing::TestParamInfo<sim::ZeptModel>& param) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // so ModelName must return such a string.
                             return std::string(ModelName(param.param));
                         });

TEST_P(ZeptUploadFaultTest, EachFaultEndsTheUploadWithItsCodeAndLeavesTheLinkUsable) {
    const std::vector<UploadFault> faults{
        {"a module command goes unanswered",
         [](ZeptRig& rig) {
             rig.device.wireFaults.silent = true;
             // onlyCommand limits the fault to one command kind, so the search and other exchanges
             // still work.
             rig.device.wireFaults.onlyCommand = kModuleCommand;
         },
         rc::kNoAnswer},
        {"an answer breaks off after its first eight bytes",
         [](ZeptRig& rig) {
             rig.device.wireFaults.stopAfter = 8;
             rig.device.wireFaults.onlyCommand = kReadMemory;
         },
         rc::kAnswerIncomplete},
        {"the answer to a module command has a bad CRC",
         [](ZeptRig& rig) {
             rig.device.wireFaults.badCrc = true;
             rig.device.wireFaults.onlyCommand = kModuleCommand;
         },
         rc::kAnswerChecksum},
        {"a memory block keeps a wrong byte",
         [](ZeptRig& rig) { rig.device.faults.corruptBlock = 48; }, rc::kVerifyFailed},
        {"the keyboard falls silent",
         [](ZeptRig& rig) { rig.device.faults.silentAfterRequests = 5; }, rc::kNoAnswer},
    };
    // Start sits inside the loop, so each fault gets a fresh rig and no fault carries over to the
    // next case.
    for (const UploadFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        Start(GetParam(), {kMatrix32, kReader, kReader});
        const auto project = ZeptProject(rig_->model(), {kMatrix32, kReader, kReader});
        fault.switchOn(*rig_);
        EXPECT_EQ(Upload(*project), fault.result);
        ExpectErrorBoxOnce(rig_->ui(), fault.result);
        // With a failed upload the follow-up test must not run. After the test, the keyboard must
        // be out of programming mode.
        EXPECT_EQ(rig_->test.runs, 0);
        EXPECT_FALSE(rig_->device.InProgrammingMode());
        ExpectUsableAgain(*project);
    }
}

TEST_P(ZeptUploadFaultTest, WhatTheKeyboardIsGivenIsTakenOnTheTransportsWord) {
    // The answers to the keyboard's own writes are not looked at: a refusal of the settings,
    // garbage from a module, or modules out of reach of a cable pulled between them after
    // the search do not stop the upload.
    Start(GetParam(), {kReader, kMatrix32, kReader, kReader});
    const auto project = ZeptProject(rig_->model(), {kReader, kMatrix32, kReader, kReader});
    // The settings packet is refused, module 3 answers garbage, and module 4 is cut off by the
    // hook. None of these ends the upload.
    rig_->device.faults.refuse.insert(kWriteSettingsPacket);
    rig_->device.moduleFaults.garbageAt = 3;
    // The hook sets the cut again at every module command, so it only takes effect once the
    // upload's module phase has begun.
    rig_->device.onRequest = [this](const sim::FrameRequest& request) {
        if (request.command == kModuleCommand) {
            rig_->device.moduleFaults.cableCutBefore = 4;
        }
    };
    EXPECT_EQ(Upload(*project), rc::kOk);
    EXPECT_TRUE(rig_->ui().messages.empty());
    // Only module 1 took its flags. Modules 3 and 4 keep zeros because the garbage and the cut
    // stopped the writes, yet the upload still returned kOk.
    EXPECT_EQ(rig_->device.ModuleAt(1).readerFlags, (std::array<std::uint8_t, 2>{0xFF, 0x00}));
    EXPECT_EQ(rig_->device.ModuleAt(3).readerFlags, (std::array<std::uint8_t, 2>{0x00, 0x00}));
    EXPECT_EQ(rig_->device.ModuleAt(4).readerFlags, (std::array<std::uint8_t, 2>{0x00, 0x00}));
    // Three module commands were sent, matching the three readers. The exchange went on past the
    // garbage and the cut.
    EXPECT_EQ(CountRequests(rig_->device, kModuleCommand), 3u);
    EXPECT_FALSE(rig_->device.InProgrammingMode());

    // The next search finds the keyboard with three modules: the project no longer fits it.
    rig_->device.onRequest = nullptr;
    device_ = rig_->FindAfresh();
    ASSERT_NE(device_, nullptr);
    // The project has four modules and the keyboard now reports three, so the mismatch check stops
    // the upload.
    EXPECT_EQ(Upload(*project), rc::kModulesDiffer);

    // Plugged back in and answering sensibly, it takes the whole project.
    ExpectUsableAgain(*project);
    // After all faults are cleared, modules 3 and 4 take the flags the project holds for them.
    EXPECT_EQ(rig_->device.ModuleAt(3).readerFlags, (std::array<std::uint8_t, 2>{0xFF, 0x00}));
    EXPECT_EQ(rig_->device.ModuleAt(4).readerFlags, (std::array<std::uint8_t, 2>{0x9D, 0x00}));
}

TEST_P(ZeptUploadFaultTest, ACablePulledFromTheComputerEndsWithTheLinksCode) {
    Start(GetParam(), {kMatrix32, kReader});
    const auto project = ZeptProject(rig_->model(), {kMatrix32, kReader});
    // The hook counts only kWriteMemory requests and pulls the cable at the third one, in the
    // middle of the memory writes.
    int writes = 0;
    rig_->device.onRequest = [&](const sim::FrameRequest& request) {
        if (request.command == kWriteMemory && ++writes == 3) {
            rig_->PullCable();
        }
    };
    const int result = Upload(*project);
    // The exact code depends on the interface's transport. The test only requires a failure, and
    // not one reported as a verify mismatch.
    EXPECT_NE(result, rc::kOk);
    EXPECT_NE(result, rc::kVerifyFailed);
    ExpectErrorBoxOnce(rig_->ui(), result);
    // The cable is plugged back in, because ExpectUsableAgain clears faults but does not restore
    // the link.
    rig_->PullCable(false);
    ExpectUsableAgain(*project);
}

TEST_P(ZeptUploadFaultTest, DownloadFaultsEndWithTheirCodeAndLeaveNoProject) {
    struct DownloadFault {
        const char* name;
        std::function<void(ZeptRig& rig)> switchOn;
        int result;
    };
    const std::vector<DownloadFault> faults{
        {"a reader module answers garbage",
         [](ZeptRig& rig) { rig.device.moduleFaults.garbageAt = 2; }, rc::kDeviceError},
        {"the settings come back short",
         [](ZeptRig& rig) {
             rig.device.wireFaults.cutPayload = 5;
             rig.device.wireFaults.onlyCommand = 0x06;
         },
         rc::kDeviceError},
        {"the image header is damaged", [](ZeptRig& rig) { rig.device.Memory()[3] ^= 0x01; },
         rc::kBadAnswer},
    };
    for (const DownloadFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        Start(GetParam(), {kMatrix32, kReader});
        const auto project = ZeptProject(rig_->model(), {kMatrix32, kReader});
        // A successful upload first leaves a stored image to download. Its messages are cleared so
        // that ExpectErrorBoxOnce sees only the download's box.
        ASSERT_EQ(Upload(*project), rc::kOk);
        rig_->ui().messages.clear();
        fault.switchOn(*rig_);
        std::unique_ptr<TAbstractRootDataList> back;
        EXPECT_EQ(Download(back), fault.result);
        ExpectErrorBoxOnce(rig_->ui(), fault.result);
        // Even a failed download must leave programming mode and hide its progress.
        EXPECT_FALSE(rig_->device.InProgrammingMode());
        EXPECT_FALSE(rig_->ui().progressVisible);
    }
}

TEST_F(ZeptOperationsTest, ADeviceThatNeverStoredAnythingDownloadsAsItsModulesWithDefaults) {
    Start(sim::ZeptModel::Rs232, {kMatrix64, kReader});
    std::unique_ptr<TAbstractRootDataList> back;
    ASSERT_EQ(Download(back), rc::kOk);
    EXPECT_TRUE(rig_->ui().messages.empty());
    auto& data = dynamic_cast<TZEPTAbstractProjectData&>(*back);
    ASSERT_EQ(data.ModuleCount(), 2u);
    EXPECT_EQ(data.GetModule(0)->ModuleType, kMatrix64);
    // The baud rate is compared with that of a default-constructed TRS232_Interface_Data, so the
    // expected value follows the type's default.
    EXPECT_EQ(data.RS232()->BaudRate, TRS232_Interface_Data{}.BaudRate);
    EXPECT_EQ(data.LayerCount(), 1);
}

TEST_F(ZeptOperationsTest, DownloadIntoADataSetOfAnotherFamilySendsAndShowsNothing) {
    Start(sim::ZeptModel::Usb, {kMatrix32});
    // UI calls made during Start are counted first. The download must then add none at all, not
    // even progress.
    const std::size_t calls = rig_->ui().calls.size();
    TVANT2_USB_KBD64ProjectData other;
    // A data set of another family is rejected with -1 before any request or message.
    EXPECT_EQ(rig_->Layer().Download(*device_, other, row_->BoundProgress()), -1);
    EXPECT_TRUE(rig_->device.Requests().empty());
    EXPECT_TRUE(rig_->ui().messages.empty());
    EXPECT_EQ(rig_->ui().calls.size(), calls);
}

TEST_F(ZeptOperationsTest, ANewProjectTakesTheModulesTheDeviceReports) {
    // The device reports four modules, among them type 23. Only the three known types become
    // modules of the new project.
    Start(sim::ZeptModel::Ps2, {kMatrix128, 23, kReader, kMatrix84});
    std::unique_ptr<TAbstractRootDataList> data = row_->CreateProjectData();
    ASSERT_EQ(rig_->Layer().CreateModules(*device_, *data, {}), rc::kOk);
    auto& modular = dynamic_cast<TZEPTAbstractProjectData&>(*data);
    ASSERT_EQ(modular.ModuleCount(), 3u);
    EXPECT_EQ(modular.GetModule(0)->ModuleType, kMatrix128);
    EXPECT_EQ(modular.GetModule(1)->ModuleType, kReader);
    EXPECT_EQ(modular.GetModule(2)->ModuleType, kMatrix84);
    EXPECT_EQ(dynamic_cast<TKeyMatrixData&>(*modular.GetModule(2)).KeyCount(), 84u);
    // No request is sent: the modules come from the device info the search stored.
    EXPECT_TRUE(rig_->device.Requests().empty());

    TVANT2_PS2_KBD32ProjectData other;
    // For a data set of another family, CreateModules returns 5. Download returns -1 in the same
    // case.
    EXPECT_EQ(rig_->Layer().CreateModules(*device_, other, {}), 5);
}

TEST_F(ZeptOperationsTest, InformationListsEveryModuleWithItsVersionAndSerialNumber) {
    Start(sim::ZeptModel::Usb, {kMatrix32, 23, kReader});
    row_->ModelCaption = "USB Modular keyboard";
    TValueStringList lines;
    ASSERT_EQ(rig_->Layer().GetInfo(*device_, *row_, lines), rc::kOk);
    ASSERT_EQ(lines.Count(), 9u);
    EXPECT_EQ(lines.GetName(1), SharedText(Shared::InfoModelNo));
    EXPECT_EQ(lines.GetValue(1), "301");
    EXPECT_EQ(lines.GetName(5), SharedText(Shared::InfoFirmwareVersion));
    EXPECT_EQ(lines.GetName(6), ZEPTModules().FindByType(kMatrix32)->DisplayName);
    EXPECT_EQ(lines.GetValue(6), " [version 1.00, serial MK0100]");
    // Unlike CreateModules, GetInfo keeps the unknown type 23 and gives it a line with its number.
    EXPECT_EQ(lines.GetName(7), "unknown module(23)");
    EXPECT_EQ(lines.GetValue(7), " [version 1.01, serial MK0101]");
    EXPECT_EQ(lines.GetName(8), "Magnetic stripe reader");
    EXPECT_EQ(lines.GetValue(8), " [version 1.02, serial MK0102]");
    // The information is read without entering programming mode.
    EXPECT_EQ(CountRequests(rig_->device, kEnterProgramming), 0u);
}

TEST_F(ZeptOperationsTest, AModuleThatDoesNotAnswerSensiblyGetsAnEmptyLine) {
    Start(sim::ZeptModel::Rs232, {kMatrix32, kReader, kMatrix64});
    rig_->device.moduleFaults.garbageAt = 2;
    TValueStringList lines;
    ASSERT_EQ(rig_->Layer().GetInfo(*device_, *row_, lines), rc::kOk);
    ASSERT_EQ(lines.Count(), 9u);
    // The garbled second module gets an empty value. The third module is still asked, and the call
    // still returns kOk.
    EXPECT_EQ(lines.GetValue(7), "");
    EXPECT_EQ(lines.GetValue(8), " [version 1.02, serial MK0102]");
    EXPECT_FALSE(rig_->Layer().Opened);
}

TEST_F(ZeptOperationsTest, EveryModuleIsAskedAndTheLastOnesExchangeIsTheResult) {
    struct Case {
        const char* name;
        std::function<void(sim::ZeptDevice& device)> switchOn;
        int result;
        std::vector<bool> filled;  // which module lines carry an answer
    };
    const std::vector<Case> cases{
        {"the second module does not answer",
         [](sim::ZeptDevice& device) {
             // The hook captures the device by reference and sets silent again at every request.
             // Only module commands whose first data byte is 1, the second module, go unanswered.
             device.onRequest = [&device](const sim::FrameRequest& request) {
                 device.wireFaults.silent =
                     request.command == kModuleCommand && request.data.at(0) == 1;
             };
         },
         rc::kOk,
         {true, false, true}},
        // The image header and the first module answer, then nothing does.
        {"the keyboard falls silent",
         [](sim::ZeptDevice& device) { device.faults.silentAfterRequests = 2; }, rc::kNoAnswer,
         {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(sim::ZeptModel::Rs232, {kMatrix32, kReader, kMatrix64});
        c.switchOn(rig_->device);
        TValueStringList lines;
        EXPECT_EQ(rig_->Layer().GetInfo(*device_, *row_, lines), c.result);
        ASSERT_EQ(lines.Count(), 9u);
        for (std::size_t i = 0; i < c.filled.size(); ++i) {
            EXPECT_EQ(lines.GetValue(6 + i).empty(), !c.filled[i]) << "module " << i + 1;
        }
        // The silent ones were asked three times each, and the later modules after them.
        const std::size_t silent = static_cast<std::size_t>(
            std::count(c.filled.begin(), c.filled.end(), false));
        // Each module is asked once, and each silent one twice more. The first case expects 3 +
        // 2·1 = 5 requests, the second 3 + 2·2 = 7.
        EXPECT_EQ(CountRequests(rig_->device, kModuleCommand), 3 + 2 * silent);
        EXPECT_TRUE(rig_->ui().messages.empty());
        EXPECT_FALSE(rig_->Layer().Opened);
    }
}

TEST_F(ZeptOperationsTest, AKeyboardWithAnEmptyPositionIsTakenUpToIt) {
    // Type 0 marks an empty position, and modules after it are ignored.
    Start(sim::ZeptModel::Usb, {kMatrix32, 0, kReader});

    std::unique_ptr<TAbstractRootDataList> created = row_->CreateProjectData();
    ASSERT_EQ(rig_->Layer().CreateModules(*device_, *created, {}), rc::kOk);
    EXPECT_EQ(dynamic_cast<TZEPTAbstractProjectData&>(*created).ModuleCount(), 1u);

    TValueStringList lines;
    ASSERT_EQ(rig_->Layer().GetInfo(*device_, *row_, lines), rc::kOk);
    EXPECT_EQ(lines.Count(), 7u);  // the keyboard's lines and the first module's

    // Requests are cleared so that the counts below cover only the download.
    rig_->device.ClearRequests();
    std::unique_ptr<TAbstractRootDataList> back;
    ASSERT_EQ(Download(back), rc::kOk);
    ASSERT_EQ(dynamic_cast<TZEPTAbstractProjectData&>(*back).ModuleCount(), 1u);
    // The reader after the gap is not asked for its flags.
    EXPECT_EQ(CountRequests(rig_->device, kModuleCommand), 0u);

    // Both modules count against a project, and its second has no place at position 2.
    rig_->device.ClearRequests();
    const auto project = ZeptProject(rig_->model(), {kMatrix32, kReader});
    // The project's reader would sit at position 2, which is empty, so the mismatch check stops
    // the upload before any request.
    EXPECT_EQ(Upload(*project), rc::kModulesDiffer);
    EXPECT_TRUE(rig_->device.Requests().empty());
}

TEST_F(ZeptOperationsTest, FingerprintUsersAreWrittenOnlyInSecureModeAndTheirFailureIsTheUploads) {
    Start(sim::ZeptModel::Ps2Fingerprint, {kMatrix32});
    auto project = ZeptProject(rig_->model(), {kMatrix32});
    TKYNData& fingerprint = *project->KYN();

    fingerprint.Mode = TKYNData::kModeTransparent;
    ASSERT_EQ(Upload(*project), rc::kOk);
    // In transparent mode the fingerprint provider is never called.
    EXPECT_TRUE(rig_->fingerprintUploads.empty());
    EXPECT_EQ(rig_->device.Settings().interfaceByte, 0x03);

    fingerprint.Mode = TKYNData::kModeSecure;
    // The rig's provider returns this code, and the upload passes it on as its own result and
    // error box.
    rig_->fingerprintResult = rc::kFingerprintFailed2;
    EXPECT_EQ(Upload(*project), rc::kFingerprintFailed2);
    ExpectErrorBoxOnce(rig_->ui(), rc::kFingerprintFailed2);
    // The provider was called exactly once.
    EXPECT_EQ(rig_->fingerprintUploads, std::vector<std::size_t>{1});
    EXPECT_FALSE(rig_->device.InProgrammingMode());
    EXPECT_FALSE(rig_->ui().progressVisible);

    // Without a provider nothing is sent: the users would silently stay behind.
    rig_->services.uploadFingerprintUsers = nullptr;
    rig_->device.ClearRequests();
    // With no provider, a secure-mode project is refused as kNotSupported before any request.
    EXPECT_EQ(Upload(*project), rc::kNotSupported);
    EXPECT_TRUE(rig_->device.Requests().empty());
}

TEST_F(ZeptOperationsTest, ImageLargerThanTheMemorySendsNothingAndCancelStopsSilently) {
    Start(sim::ZeptModel::Usb, {kMatrix32, kReader});
    const auto project = ZeptProject(rig_->model(), {kMatrix32, kReader});
    const std::int32_t memory = device_->MemorySize;
    // The memory is made one byte smaller than the image, so a size check made before sending
    // refuses the upload.
    device_->MemorySize = static_cast<std::int32_t>(ImageOf(rig_->Layer(), *project).size()) - 1;
    EXPECT_EQ(Upload(*project), rc::kImageTooLarge);
    ExpectErrorBoxOnce(rig_->ui(), rc::kImageTooLarge);
    EXPECT_TRUE(rig_->device.Requests().empty());

    // device_ is the device info the layer reads, so its size is restored before the next upload.
    device_->MemorySize = memory;
    rig_->ui().messages.clear();
    // The UI reports a cancel after its second progress check. That ends the upload with
    // kCancelled and no message box.
    rig_->ui().cancelProgressAfterChecks = 2;
    EXPECT_EQ(Upload(*project), rc::kCancelled);
    EXPECT_TRUE(rig_->ui().messages.empty());
    // Three memory writes went out before the cancel, and no module command was reached.
    EXPECT_EQ(CountRequests(rig_->device, kWriteMemory), 3u);
    EXPECT_EQ(CountRequests(rig_->device, kModuleCommand), 0u);
    EXPECT_FALSE(rig_->device.InProgrammingMode());
}

TEST_F(ZeptOperationsTest, TheTestGetsTheSerialSettingsTheKeyboardHasJustTaken) {
    Start(sim::ZeptModel::Rs232Power, {kPower});
    const auto project = ZeptProject(rig_->model(), {kPower});
    ASSERT_EQ(Upload(*project), rc::kOk);
    ASSERT_EQ(rig_->test.runs, 1);
    // The placement handed to the test run must be a serial one, carrying the baud rate and parity
    // of the uploaded settings.
    auto* placement = dynamic_cast<TRS232DevicePlacement*>(rig_->test.placement.get());
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(placement->BaudRate, 19200);
    EXPECT_EQ(placement->Parity, SerialParity::Odd);
}

TEST_F(ZeptOperationsTest, FirmwareUpdateWritesAndStartsTheNewFirmware) {
    Start(sim::ZeptModel::Usb, {kMatrix32});
    TFRMFileLoader firmware;
    // A firmware image of 1000 bytes of one value.
    firmware.Image.assign(1000, 0x5A);
    ASSERT_EQ(rig_->Layer().UpdateFirmware(*device_, firmware, row_->BoundProgress()), rc::kOk);
    // The keyboard holds exactly the buffer that BuildFirmwareBuffer makes from the raw image, so
    // the layer wraps the image before sending it.
    EXPECT_EQ(rig_->device.InstalledFirmware(), BuildFirmwareBuffer(firmware.Image));
    EXPECT_TRUE(rig_->ui().messages.empty());
}

}  // namespace
}  // namespace zt
