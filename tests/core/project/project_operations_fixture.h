/*
 * Test doubles for project operations that let a test follow one number through the program
 * instead of real keyboard data. TaggedRow opens TaggedProjects through OpenProjectWindow and
 * records each one. Each TaggedProject copies its source data into a TaggedData it owns.
 * RecordingLayer reads that number on Upload and writes `downloadValue` back on Download and
 * CreateModules, logging each call and returning a set code. ScriptedDialogs and ScriptedProtocol
 * answer the project, device and detection questions from fields set by the test, and record what
 * they were shown.
 */
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/errorcodes.h"
#include "comm/comm_manager.h"
#include "comm/dc_template.h"
#include "comm/deviceinfo.h"
#include "comm/fake_layers.h"
#include "comm/proj_registry.h"
#include "core/project/ProjectForm.h"
#include "core/project/abstractProject.h"
#include "core/project/proj_manager.h"
#include "core/project/project_dialogs.h"
#include "files/frm_update.h"
#include "files/loadmanager.h"
#include "picture/picture_fixture.h"
#include "support/fake_ui.h"

namespace zt::testing {

// A data set that carries one number, copied by AssignFrom, so that a test sees which data
// went where.
class TaggedData final : public TAbstractRootDataList {
  public:
    int value = 0;
    // Only another TaggedData is copied; a source of any other type leaves `value` as it was.
    void AssignFrom(const TAbstractRootDataList& source) override {
        if (const auto* tagged = dynamic_cast<const TaggedData*>(&source)) {
            value = tagged->value;
        }
    }
};

// A project around a copy of its row's data.
class TaggedProject final : public TAbstractProject {
  public:
    // A null `data` is the new-project case and leaves the number at 0; otherwise the number is
    // copied, so later changes to the source do not reach this project.
    TaggedProject(TProjectEnvironment& environment, TProjectInfo& row, const TAbstractRootDataList* data)
        : TAbstractProject(environment, row) {
        auto own = std::make_unique<TaggedData>();
        if (data != nullptr) {
            own->AssignFrom(*data);
        }
        SetData(std::move(own));
    }
    // The cast relies on Data() returning the TaggedData handed to SetData in the constructor.
    int Value() const { return static_cast<const TaggedData&>(Data()).value; }
};

// A communication layer that records what it was asked and answers set codes; a download
// writes `downloadValue` into the data set.
class RecordingLayer final : public TAbstractCommunicationLayer {
  public:
    // Names in call order, e.g. an upload followed by a download gives {"upload", "download"}.
    std::vector<std::string> calls;
    // Stays -1 until an Upload happens, so a test can tell that no upload took place.
    int uploadedValue = -1;
    // Points at the caller's objects; these are valid only while those objects live.
    const TAbstractRootDataList* uploadedData = nullptr;
    TProjectInfo* uploadedRow = nullptr;
    // Every operation returns this code, so setting an error code makes each call fail.
    int result = rc::kOk;
    int downloadValue = 42;
    const TFRMFileLoader* firmware = nullptr;

    int Upload(TDeviceInfo&, TProjectInfo& row, const ProgressCallback&, TAbstractRootDataList& data,
               TErrorManager&) override {
        calls.push_back("upload");
        uploadedRow = &row;
        uploadedData = &data;
        // The cast assumes the program passes a TaggedData, as TaggedRow's projects do.
        uploadedValue = static_cast<TaggedData&>(data).value;
        return result;
    }
    int Download(TDeviceInfo&, TAbstractRootDataList& data, const ProgressCallback&) override {
        calls.push_back("download");
        // The number is written before `result` is returned, even when `result` is an error.
        static_cast<TaggedData&>(data).value = downloadValue;
        return result;
    }
    int GetInfo(TDeviceInfo&, TProjectInfo& row, TValueStringList& lines) override {
        calls.push_back("info");
        // Adds a single line, built from the row's model caption.
        lines.Add("Device:", row.ModelCaption);
        return result;
    }
    int UpdateFirmware(TDeviceInfo&, const TFRMFileLoader& file, const ProgressCallback&) override {
        calls.push_back("firmware");
        // Keeps only the address of the file, not a copy.
        firmware = &file;
        return result;
    }
    int CreateModules(TDeviceInfo&, TAbstractRootDataList& data, const ProgressCallback&) override {
        calls.push_back("modules");
        static_cast<TaggedData&>(data).value = downloadValue;
        return result;
    }
};

// A catalogue row whose projects are TaggedProjects shown through the environment.
class TaggedRow final : public TProjectInfo {
  public:
    TaggedRow(UiServices& ui, Pump& pump, TProjectEnvironment& environment)
        : TProjectInfo(ui, pump), environment_(environment) {}

    // The pointers returned by OpenProjectWindow, in opening order; the row passes ownership
    // through the unique_ptr and keeps only these pointers.
    std::vector<TaggedProject*> created;

    // A new project gets no source data, so its number is 0.
    TAbstractProject* CreateNewProject() override { return Open(nullptr); }
    TAbstractProject* CreateProjectFromData(const TAbstractRootDataList& data) override {
        return Open(&data);
    }
    std::unique_ptr<TAbstractRootDataList> CreateProjectData() override {
        return std::make_unique<TaggedData>();
    }

  private:
    TAbstractProject* Open(const TAbstractRootDataList* data) {
        // The cast assumes OpenProjectWindow returns the project it was given.
        auto* project = static_cast<TaggedProject*>(
            OpenProjectWindow(std::make_unique<TaggedProject>(environment_, *this, data)));
        created.push_back(project);
        return project;
    }
    // Held by reference, so the environment must outlive the row.
    TProjectEnvironment& environment_;
};

// The project dialogs answered from a script; records what they were shown.
class ScriptedDialogs final : public ProjectDialogs {
  public:
    // Returned unchanged by every SelectProjectInfo call.
    TProjectInfo* projectAnswer = nullptr;
    // The index of the device chosen among several; -1: Cancel.
    int deviceAnswer = 0;
    // Counts ChooseDevice calls, so a test can tell whether the user was asked at all.
    int deviceChoices = 0;
    std::vector<TValueStringList> shownInfo;
    // The filters the new-project tree was last shown with.
    int shownKeyCount = -1;
    ContentManagerFilter shownFilter;

    TProjectInfo* SelectProjectInfo(int keyCount, const ContentManagerFilter& filter) override {
        shownKeyCount = keyCount;
        shownFilter = filter;
        return projectAnswer;
    }
    TDeviceInfo* ChooseDevice(const TDeviceInfoList& devices) override {
        ++deviceChoices;
        // `deviceAnswer` must be below the number of devices; a negative value returns null as
        // Cancel does.
        return deviceAnswer >= 0 ? &devices.GetItem(static_cast<std::size_t>(deviceAnswer)) : nullptr;
    }
    // Each list is stored as its own element, so several calls can be checked in order.
    void ShowDeviceInfo(const TValueStringList& lines) override { shownInfo.push_back(lines); }
};

// A protocol that reports the devices it was given, one copy per search.
class ScriptedProtocol final : public DetectOnlyProtocol {
  public:
    using DetectOnlyProtocol::DetectOnlyProtocol;
    struct Device {
        // Has no default, so every scripted device must set it.
        std::int32_t typeId;
        int major = 1;
        int minor = 0;
        bool firmwareUpdates = false;
        std::uint8_t hardwareId = 0;
    };
    std::vector<Device> devices;

    // Adds to `list` without clearing it and builds a fresh TDeviceInfo for each scripted device,
    // so two searches over one list give two copies of each device; the result is always kOk.
    int Detect(TDeviceInfoList& list, const TAbstractDevicePlacement&) override {
        for (const Device& scripted : devices) {
            auto device = std::make_unique<TDeviceInfo>();
            // Points the device back to this protocol, so the program's later calls for the device
            // reach it.
            device->ProtocolLayer = this;
            device->DeviceTypeId = scripted.typeId;
            device->FirmwareMajor = scripted.major;
            device->FirmwareMinor = scripted.minor;
            device->FirmwareUpdateSupported = scripted.firmwareUpdates;
            device->HardwareId = scripted.hardwareId;
            list.Add(std::move(device));
        }
        return rc::kOk;
    }
};

}  // namespace zt::testing
