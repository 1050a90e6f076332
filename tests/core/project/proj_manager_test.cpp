/*
 * These tests run TProjectManager's uploads, downloads, new projects from a device, device
 * information, file opening and saving, import model choice and firmware updates against fakes.
 * FakeLink and ScriptedProtocol report scripted devices, RecordingLayer records and answers what
 * the communication layer is asked, FakeUi keeps every message and answers questions from a queue,
 * and ScriptedDialogs stand in for the device, model and information dialogs. The fixture adds two
 * catalogue rows of family 6, models 0x10 and 0x20, both wired to the same link, protocol and
 * layer, and two formats: ".KPJ", which opens and saves, and ".ZKJ", which only imports. Each row
 * collects the projects it creates in created, and the tests read results there and in the fakes'
 * records.
 */
#include "core/project/proj_manager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <fstream>

#include "base/errorbox.h"
#include "base/sharedstrings.h"
#include "core/project/importModelChoice.h"
#include "files/update_file_builder.h"
#include "model/ContentManagement.h"
#include "project_operations_fixture.h"

namespace zt::testing {
namespace {

// A format whose loads give the set family, model and value, or the set error.
class ScriptedFormat final : public TAbstractLoader {
  public:
    // ScriptedFormat's Load ignores the file and fills in the set family and model before
    // returning the set result; Save records the name and succeeds; WhatSavingLoses returns the
    // set losses, which drive the warning shown before a save.
    ScriptedFormat(std::int32_t flags, std::string extension)
        : TAbstractLoader(flags, std::move(extension), "Test") {}
    int Load(const std::string&, TAbstractRootDataList& data) override {
        data.Family = family;
        data.Model = model;
        return result;
    }
    int Save(const std::string& fileName, const TAbstractRootDataList&) override {
        saved.push_back(fileName);
        return rc::kOk;
    }
    std::vector<std::string> WhatSavingLoses(const TAbstractRootDataList&) const override {
        return losses;
    }
    // These defaults match the small row, so any load opens a project of model 0x10 unless a test
    // changes them.
    std::int32_t family = 6;
    std::int32_t model = 0x10;
    int result = rc::kOk;
    std::vector<std::string> losses;
    std::vector<std::string> saved;
};

class ProjectManagerTest : public ::testing::Test {
  protected:
    // The texts are registered once for the suite, before any test compares a message against
    // them.
    static void SetUpTestSuite() {
        RegisterSharedStrings();
        RegisterErrorTexts();
        TAbstractProject::RegisterTexts();
        TProjectForm::RegisterTexts();
        TProjectManager::RegisterTexts();
    }

    ProjectManagerTest() {
        // The link is owned by the comm manager's link layers; the raw pointer is kept so that
        // tests can reach its fake state.
        link = &comm.LinkLayers.Add(std::make_unique<FakeLink>("USB", false, false, log, clock));
        link->placements = {"hid0"};
        protocol = &comm.ProtocolLayers.Add(std::make_unique<ScriptedProtocol>("[PR]TEST", *link));
        small = &AddRow(0x10, "VANT-II 64");
        large = &AddRow(0x20, "VANT-II 128");
        kdf = &static_cast<ScriptedFormat&>(
            loaders.Add(std::make_unique<ScriptedFormat>(TAbstractLoader::kOpen | TAbstractLoader::kSave, ".KPJ")));
        imported = &static_cast<ScriptedFormat&>(
            loaders.Add(std::make_unique<ScriptedFormat>(TAbstractLoader::kImport, ".ZKJ")));
    }
    // Deletes the form of each project either row created during the test.
    ~ProjectManagerTest() override {
        for (TaggedRow* row : {small, large}) {
            for (TaggedProject* project : row->created) {
                delete project->Form();
            }
        }
    }

    TaggedRow& AddRow(std::int32_t model, const std::string& caption) {
        auto row = std::make_unique<TaggedRow>(ui, pump, environment);
        row->Family = 6;
        row->Model = model;
        row->ModelCaption = caption;
        row->ProtocolLayer = protocol;
        row->LinkLayer = link;
        row->CommunicationLayer = &layer;
        // The registry takes ownership; the reference it returns is cast back to the TaggedRow
        // that was added.
        return static_cast<TaggedRow&>(rows.Add(std::move(row)));
    }
    TaggedProject& NewProject(TaggedRow& row, int value) {
        auto* project = static_cast<TaggedProject*>(row.CreateNewProject());
        // The value is what later checks read back from the layer, for instance as uploadedValue
        // after a conversion.
        static_cast<TaggedData&>(project->Data()).value = value;
        return *project;
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const FakeUi::Message& message : ui.messages) {
            texts.push_back(message.text);
        }
        return texts;
    }

    PictureServices services;
    FakeUi ui;
    NullPump pump;
    VirtualClock clock;
    EventLog log;
    // The order of declaration is the order of construction: comm needs ui and pump, environment
    // needs services, ui and loaders, and manager, built last, needs rows, comm, loaders, ui and
    // dialogs.
    TCommManager comm{ui, pump, "search_jpg"};
    FakeLink* link = nullptr;
    ScriptedProtocol* protocol = nullptr;
    TLoaderManager loaders;
    TProjectEnvironment environment{services.context, ui, loaders};
    TProjectRegistry rows;
    RecordingLayer layer;
    TaggedRow* small = nullptr;
    TaggedRow* large = nullptr;
    ScriptedFormat* kdf = nullptr;
    ScriptedFormat* imported = nullptr;
    ScriptedDialogs dialogs;
    TProjectManager manager{ProjectManagerServices{rows, comm, loaders, ui, dialogs}};
};

TEST_F(ProjectManagerTest, TheDeviceChoiceOfAnUpload) {
    struct Case {
        const char* name;
        std::vector<ScriptedProtocol::Device> devices;
        int deviceAnswer;
        int result;
        int choicesShown;
        std::vector<std::string> messages;
        bool uploads;
    };
    // deviceAnswer is the index the fake device dialog returns, -1 counting as Cancel where a
    // choice is shown. With devices 0x99 and 0x10, index 1 picks the catalogued one; a lone 0x99
    // device is refused before any dialog.
    const std::vector<Case> cases = {
        {"no device", {}, 0, rc::kDeviceNotFound, 0, {"Device not found!"}, false},
        {"one device is taken without asking", {{0x10}}, -1, rc::kOk, 0, {}, true},
        {"several devices: the user's choice", {{0x99}, {0x10}}, 1, rc::kOk, 1, {}, true},
        {"several devices and Cancel", {{0x10}, {0x10}}, -1, rc::kCancelled, 1, {}, false},
        {"a device the catalogue lacks",
         {{0x99}},
         0,
         rc::kDeviceNotSupported,
         0,
         {"Connected device is not supported by this version of program"},
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The fixture is shared by all cases, so its recorders are cleared first, and each case
        // uploads a fresh project of the small row.
        ui.messages.clear();
        layer.calls.clear();
        dialogs.deviceChoices = 0;
        protocol->devices = test.devices;
        dialogs.deviceAnswer = test.deviceAnswer;
        TaggedProject& project = NewProject(*small, 7);

        EXPECT_EQ(manager.UploadProject(project, *link), test.result);
        EXPECT_EQ(dialogs.deviceChoices, test.choicesShown);
        EXPECT_EQ(MessageTexts(), test.messages);
        // Any call the layer received counts as an upload.
        EXPECT_EQ(!layer.calls.empty(), test.uploads);
        if (test.uploads) {
            EXPECT_EQ(layer.uploadedRow, small);
            EXPECT_EQ(layer.uploadedData, &project.Data());
        }
    }
}

TEST_F(ProjectManagerTest, AnUploadToAnotherModelAsksAndConvertsACopyOnYes) {
    // The device reports model 0x20 while the project belongs to the 0x10 row, so the manager asks
    // before uploading.
    protocol->devices = {{0x20}};
    TaggedProject& project = NewProject(*small, 7);

    ui.answers = {MessageAnswer::No};
    EXPECT_EQ(manager.UploadProject(project, *link), rc::kCancelled);
    EXPECT_TRUE(layer.calls.empty());
    ASSERT_EQ(ui.messages.size(), 1u);  // the question alone
    EXPECT_EQ(ui.messages[0].text,
              "Connected device mismatch.\r\n\r\nDevice was expected:\r\n     VANT-II 64\r\n"
              "Connected device:\r\n     VANT-II 128\r\n\r\nMatch data and continue upload?");
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);

    ui.answers = {MessageAnswer::Yes};
    EXPECT_EQ(manager.UploadProject(project, *link), rc::kOk);
    ASSERT_EQ(layer.calls, std::vector<std::string>{"upload"});
    EXPECT_EQ(layer.uploadedRow, large);
    // On Yes a converted copy is uploaded to the large row: the data sent is not the project's
    // own, yet it carries the same value 7, and the project stays on the small row.
    EXPECT_NE(layer.uploadedData, &project.Data());
    EXPECT_EQ(layer.uploadedValue, 7);
    EXPECT_EQ(&project.ProjectInfo(), small);
}

TEST_F(ProjectManagerTest, AFailureTheLayerShowedIsNotShownAgain) {
    protocol->devices = {{0x10}};
    // With the layer failing and reporting it itself, both operations return kOk and the manager
    // adds no message.
    layer.result = rc::kVerifyFailed;
    TaggedProject& project = NewProject(*small, 1);
    EXPECT_EQ(manager.UploadProject(project, *link), rc::kOk);
    EXPECT_EQ(manager.DownloadProject(*link), rc::kOk);
    EXPECT_TRUE(ui.messages.empty());
    // The one project counted is the one NewProject made above.
    EXPECT_EQ(small->created.size(), 1u);  // a failed download opens nothing
}

TEST_F(ProjectManagerTest, ADownloadOpensAnUntitledModifiedProjectOfTheDevicesModel) {
    protocol->devices = {{0x20}};
    // The downloaded value becomes the new project's value; it has no file name and is marked
    // modified, so its caption reads untitled with a star.
    layer.downloadValue = 42;
    EXPECT_EQ(manager.DownloadProject(*link), rc::kOk);
    ASSERT_EQ(large->created.size(), 1u);
    const TaggedProject& project = *large->created[0];
    EXPECT_EQ(project.Value(), 42);
    EXPECT_TRUE(project.FileName().empty());
    EXPECT_TRUE(project.Modified());
    EXPECT_EQ(project.Form()->windowTitle().toStdString(), "VANT-II 128 \"untitled\" *");
}

TEST_F(ProjectManagerTest, ANewProjectForTheConnectedDeviceTakesItsModules) {
    protocol->devices = {{0x10}};
    layer.downloadValue = 5;
    EXPECT_EQ(manager.NewProjectFromDevice(*link), rc::kOk);
    ASSERT_EQ(small->created.size(), 1u);
    EXPECT_EQ(small->created[0]->Value(), 5);
    EXPECT_EQ(layer.calls, std::vector<std::string>{"modules"});

    // When the layer answers kNoAnswer, the manager passes the code on, shows one message and
    // creates no project.
    layer.result = rc::kNoAnswer;  // the layer shows nothing itself: the manager does
    EXPECT_EQ(manager.NewProjectFromDevice(*link), rc::kNoAnswer);
    EXPECT_EQ(small->created.size(), 1u);
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(ProjectManagerTest, InformationOnADeviceTheCatalogueLacks) {
    // Model 0x0A is in no row, so the information shows "Unrecognized device!", the model as three
    // hex digits and the link's name, and the layer is never called.
    protocol->devices = {{0x0A}};
    EXPECT_EQ(manager.ShowDeviceInformation(*link), rc::kOk);
    ASSERT_EQ(dialogs.shownInfo.size(), 1u);
    const TValueStringList& lines = dialogs.shownInfo[0];
    ASSERT_EQ(lines.Count(), 3u);
    EXPECT_EQ(lines.GetName(0), "Device:");
    EXPECT_EQ(lines.GetValue(0), "Unrecognized device!");
    EXPECT_EQ(lines.GetName(1), "Model no:");
    EXPECT_EQ(lines.GetValue(1), "00A");
    EXPECT_EQ(lines.GetName(2), "Interface");
    EXPECT_EQ(lines.GetValue(2), "USB");
    EXPECT_TRUE(layer.calls.empty());

    protocol->devices = {{0x10}};
    EXPECT_EQ(manager.ShowDeviceInformation(*link), rc::kOk);
    ASSERT_EQ(dialogs.shownInfo.size(), 2u);
    // For a catalogued model the first line names the row's caption.
    EXPECT_EQ(dialogs.shownInfo[1].GetValue(0), "VANT-II 64");
}

TEST_F(ProjectManagerTest, OpeningAFile) {
    struct Case {
        const char* name;
        std::string file;
        int loadResult;
        std::int32_t family;
        bool opened;
        std::string message;
        std::string caption;
    };
    // The load result and family are set on both formats. An import opens untitled and modified,
    // the extension is matched regardless of case, and a family no row knows is refused with one
    // message.
    const std::vector<Case> cases = {
        {"a project file", "/p/keys.kpj", 0, 6, true, "", "VANT-II 64 \"/p/keys.kpj\""},
        {"upper-case extension", "/p/KEYS.KPJ", 0, 6, true, "", "VANT-II 64 \"/p/KEYS.KPJ\""},
        {"an import stays untitled", "/p/old.zkj", 0, 6, true, "", "VANT-II 64 \"untitled\" *"},
        {"unknown extension", "/p/keys.txt", 0, 6, false, "Unsupported file type!", ""},
        {"damaged file", "/p/bad.kpj", rc::kFileCorrupt, 6, false, ErrorCodeToText(rc::kFileCorrupt), ""},
        {"model not catalogued", "/p/x.kpj", 0, 3, false,
         "Loaded project is not supported current by this version of program!", ""},
        {"a row that detects devices builds no project", "/p/x.kpj", 0, -1, false,
         "Loaded project is not supported current by this version of program!", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ui.messages.clear();
        // Rows keep their projects across cases, so the count is taken before each one and only
        // its growth is checked.
        const std::size_t before = small->created.size();
        for (ScriptedFormat* format : {kdf, imported}) {
            format->result = test.loadResult;
            format->family = test.family;
        }
        EXPECT_EQ(manager.OpenProject(test.file), test.opened);
        EXPECT_EQ(small->created.size(), before + (test.opened ? 1 : 0));
        if (test.opened) {
            EXPECT_TRUE(ui.messages.empty());
            // Opened projects land in the small row because both formats report model 0x10.
            EXPECT_EQ(small->created.back()->Form()->windowTitle().toStdString(), test.caption);
        } else {
            EXPECT_EQ(MessageTexts(), std::vector<std::string>{test.message});
        }
    }
}

TEST_F(ProjectManagerTest, AnImportFormatIsNeverWritten) {
    TaggedProject& project = NewProject(*small, 1);
    // ".zkj" belongs to an import-only format, so saving to it is refused with the same message as
    // an unknown type.
    EXPECT_FALSE(project.SaveToFile("/p/old.zkj"));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Unsupported file type!"});
}

TEST_F(ProjectManagerTest, AFormatThatCannotKeepEverythingAsksBeforeItIsWritten) {
    TaggedProject& project = NewProject(*small, 1);
    // Any loss the format reports makes the save ask first, with each loss listed on its own line.
    kdf->losses = {"the power module", "access levels"};

    // No, the question's default, writes nothing and leaves the project as it was.
    EXPECT_FALSE(project.SaveToFile("/p/keys.kpj"));
    ASSERT_EQ(ui.messages.size(), 1u);
    const FakeUi::Message& question = ui.messages[0];
    EXPECT_EQ(question.title, "Warning!");
    EXPECT_EQ(question.buttons, MessageButtons::YesNoDefaultNo);
    EXPECT_EQ(question.text,
              "This file type cannot hold everything in this project. Saved in it, the project "
              "loses:\r\n\r\n  - the power module\r\n  - access levels\r\n\r\nSave anyway?");
    EXPECT_TRUE(kdf->saved.empty());
    EXPECT_TRUE(project.Modified());
    EXPECT_TRUE(project.FileName().empty());

    // Yes writes it; a format that keeps everything asks nothing.
    ui.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(project.SaveToFile("/p/keys.kpj"));
    EXPECT_EQ(kdf->saved, std::vector<std::string>{"/p/keys.kpj"});
    EXPECT_FALSE(project.Modified());
    kdf->losses.clear();
    ui.messages.clear();
    EXPECT_TRUE(project.SaveToFile("/p/again.kpj"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ProjectManagerTest, AnImportAsksForAModelOfItsKeyCountThatSendsWhatItsKeysSend) {
    TImportModelChoice choice(dialogs);
    dialogs.projectAnswer = large;
    // The fake dialog answers with the large row, so the identity chosen is family 6, model 0x20,
    // and the key count asked about reaches the dialog.
    const std::optional<TCatalogueIdentity> chosen =
        choice.ChooseModel(65, TImportContent::KeyCodes);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->Family, 6);
    EXPECT_EQ(chosen->Model, 0x20);
    EXPECT_EQ(dialogs.shownKeyCount, 65);
    struct Offer {
        TImportContent content;
        const TAbstractContentManager* manager;
        bool offered;
    };
    // shownFilter is the filter the dialog received on the last call. For key codes it offers the
    // VANT and ZEPT key managers and refuses the USB and ASCII ones; for characters it offers only
    // ASCII.
    for (const Offer& offer :
         {Offer{TImportContent::KeyCodes, &VANTKeysContentManager(), true},
          Offer{TImportContent::KeyCodes, &ZEPTKeysContentManager(), true},
          Offer{TImportContent::KeyCodes, &ZEPTTouchKeysContentManager(), true},
          Offer{TImportContent::KeyCodes, &USBKeysContentManager(), false},
          Offer{TImportContent::KeyCodes, &AsciiContentManager(), false},
          Offer{TImportContent::Characters, &AsciiContentManager(), true},
          Offer{TImportContent::Characters, &VANTKeysContentManager(), false}}) {
        choice.ChooseModel(32, offer.content);
        ASSERT_TRUE(dialogs.shownFilter);
        EXPECT_EQ(dialogs.shownFilter(*offer.manager), offer.offered);
    }
    // Cancel, and a row that detects devices rather than naming a model, choose nothing.
    dialogs.projectAnswer = nullptr;
    EXPECT_FALSE(choice.ChooseModel(32, TImportContent::KeyCodes).has_value());
    // Changing the large row's family here lasts only for this test, since the fixture is built
    // anew for each one.
    large->Family = family::kDetect;
    dialogs.projectAnswer = large;
    EXPECT_FALSE(choice.ChooseModel(32, TImportContent::KeyCodes).has_value());
}

TEST_F(ProjectManagerTest, TheFirmwareUpdateDecision) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        ScriptedProtocol::Device device;
        UpdateFileBuilder file;
        std::vector<MessageAnswer> answers;
        bool sends;
        std::string firstMessage;
    };
    UpdateFileBuilder forSmall;  // version 2.05
    forSmall.model = 0x10;
    forSmall.family = 6;
    UpdateFileBuilder otherFamily = forSmall;
    otherFamily.family = 3;
    UpdateFileBuilder forHardware7 = forSmall;
    forHardware7.hardwareId = 7;
    UpdateFileBuilder broken = forSmall;
    broken.correctChecksum = false;
    // The device fields read as model, firmware major and minor, update support and hardware id:
    // 2, 4 is older than 2.05, and 2, 5 prints as "Current: 2.05".
    const std::vector<Case> cases = {
        {"older device, Yes", {0x10, 2, 4, true, 3}, forSmall, {MessageAnswer::Yes}, true,
         "Please confirm a upload of following fimrware update\r\n\r\nVANT-II firmware\r\n\r\nContinue?"},
        {"older device, No", {0x10, 1, 0, true}, forSmall, {MessageAnswer::No}, false, "Please confirm"},
        {"same version", {0x10, 2, 5, true}, forSmall, {}, false,
         "Device's firmware's verison is newer or same as selected\r\nCurrent: 2.05\r\nSelected: 2.05"},
        {"no firmware updates", {0x10, 1, 0, false}, forSmall, {}, false,
         "Connected device does not support firmware update !"},
        {"other model", {0x20, 1, 0, true}, forSmall, {}, false,
         "This update is not designed for connected device!"},
        {"other family", {0x10, 1, 0, true}, otherFamily, {}, false,
         "This update is not designed for connected device!"},
        {"other hardware", {0x10, 1, 0, true, 3}, forHardware7, {}, false,
         "This update is not designed for connected device!"},
        {"matching hardware", {0x10, 1, 0, true, 7}, forHardware7, {MessageAnswer::Yes}, true,
         "Please confirm"},
        {"damaged file: no search", {0x10, 1, 0, true}, broken, {}, false, ErrorCodeToText(rc::kFileCorrupt)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ui.messages.clear();
        layer.calls.clear();
        log.clear();
        protocol->devices = {test.device};
        ui.answers.assign(test.answers.begin(), test.answers.end());
        // Every case writes its update file over the same path in the temporary directory.
        const std::string path = dir.filePath(QStringLiteral("f.update")).toStdString();
        const std::vector<std::uint8_t> bytes = test.file.Build();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

        manager.UpdateFirmware(*link, path);
        EXPECT_EQ(!layer.calls.empty(), test.sends);
        ASSERT_FALSE(ui.messages.empty());
        // rfind from position 0 tests for a prefix, so short expectations such as "Please confirm"
        // match longer questions.
        EXPECT_EQ(ui.messages[0].text.rfind(test.firstMessage, 0), 0u) << ui.messages[0].text;
        // A bad checksum must stop the update before any device search, so the link's event log
        // stays empty.
        if (test.file.correctChecksum == false) {
            EXPECT_TRUE(log.empty());  // nothing was searched
        }
    }
}

TEST_F(ProjectManagerTest, ASecondOperationIsRefusedWhileOneRuns) {
    // Two devices force the choice dialog, inside which a second operation is started on the same
    // manager.
    protocol->devices = {{0x10}, {0x10}};
    int nested = -1;
    struct NestingDialogs final : public ProjectDialogs {
        std::function<void()> duringChoice;
        TProjectInfo* SelectProjectInfo(int, const ContentManagerFilter&) override { return nullptr; }
        TDeviceInfo* ChooseDevice(const TDeviceInfoList&) override {
            duringChoice();
            return nullptr;
        }
        void ShowDeviceInfo(const TValueStringList&) override {}
    } nesting;
    TProjectManager busyManager{ProjectManagerServices{rows, comm, loaders, ui, nesting}};
    nesting.duringChoice = [&] { nested = busyManager.DownloadProject(*link); };
    // The nested download is refused with kInterfaceInUse while the first operation runs, and the
    // dialog's nullptr answer cancels that first operation.
    EXPECT_EQ(busyManager.ShowDeviceInformation(*link), rc::kCancelled);
    EXPECT_EQ(nested, rc::kInterfaceInUse);
}

}  // namespace
}  // namespace zt::testing
