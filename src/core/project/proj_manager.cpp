/*
 * Runs the project commands that open files and talk to devices. Every public command goes through
 * Run, which refuses a second command while one runs, closes the content editor, and hands the
 * result code to ShowErrorMessage afterwards. The device commands share ChooseDevice: search over
 * a link, pick one device (a dialog only when there are several), and find its catalogue row by
 * protocol and type id. Download and creation from a device both go through FillNewProject, which
 * builds empty data for the device's row, lets the layer fill it, and creates the project only
 * when the layer succeeds.
 */
#include "proj_manager.h"

#include <cstdio>
#include <memory>

#include "base/cp1251.h"
#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/languages.h"
#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "comm/comm_manager.h"
#include "comm/dc_template.h"
#include "comm/deviceinfo.h"
#include "comm/pl_template.h"
#include "comm/proj_registry.h"
#include "abstractProject.h"
#include "project_dialogs.h"
#include "core/dialogs/selectdevice.h"
#include "files/frm_update.h"
#include "files/loadmanager.h"
#include "model/datatemplate.h"

namespace zt {
namespace {

struct ManagerTexts {
    int confirmFirmware, firmwareNotNewer, notForDevice, notSupported, mismatch, expected,
        connected, matchData;
};
// Text ids, -1 until RegisterTexts stores the real ones.
ManagerTexts texts{-1, -1, -1, -1, -1, -1, -1, -1};

// A file's description is shown in a message box: at most this many characters of it.
constexpr std::size_t kMaxDescriptionChars = 2000;

// The description of a firmware file as text fit for a message box: the file's bytes in
// Windows-1251, without control characters other than line breaks, cut to a readable length.
std::string DescriptionText(const std::string& bytes) {
    std::string printable;
    // The cut comes before the filtering, so the result may be shorter than 2000 characters. Each
    // Windows-1251 character is one byte, so the cut never splits a character.
    for (const char c : bytes.substr(0, kMaxDescriptionChars)) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x20 up, high ones included, are kept for the conversion; other control bytes
        // are dropped.
        if (byte >= 0x20 || c == '\r' || c == '\n' || c == '\t') {
            printable += c;
        }
    }
    return Cp1251ToUtf8(printable);
}

std::string FirmwareNotNewerText(const TDeviceInfo& device, const TFRMFileLoader& file) {
    const std::string format = Text(texts.firmwareNotNewer);
    char text[512];
    // The format takes four ints; "%2.2d" prints the minor with two digits, so 1 and 5 show as
    // "1.05". Text longer than the buffer is truncated by snprintf.
    std::snprintf(text, sizeof text, format.c_str(), device.FirmwareMajor, device.FirmwareMinor,
                  file.Major, file.Minor);
    return text;
}

// Restores the flag of the running operation however the operation ends.
class RunningFlag {
  public:
    // Set on construction and cleared on destruction, whether Run's operation returns or throws.
    explicit RunningFlag(bool& running) : running_(running) { running_ = true; }
    ~RunningFlag() { running_ = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

  private:
    bool& running_;
};

}  // namespace

// The device of a search and its catalogue row (none for a device the catalogue lacks).
struct TProjectManager::ChosenDevice {
    // Null until SelectDevice chooses; row stays null when the catalogue has no entry for the
    // device.
    TDeviceInfo* device = nullptr;
    TProjectInfo* row = nullptr;
};

TDeviceInfo* SelectDevice(ProjectDialogs& dialogs, const TDeviceInfoList& devices) {
    // No dialog for a single device. A null from the dialog means the user cancelled, which
    // ChooseDevice reports as kCancelled.
    if (devices.Empty()) {
        return nullptr;
    }
    if (devices.Count() == 1) {
        return &devices.GetItem(0);
    }
    return dialogs.ChooseDevice(devices);
}

void TProjectManager::RegisterTexts() {
    // Each call stores the id that Text later looks up in the current language.
    texts.confirmFirmware =
        RegisterText("Please confirm a upload of following fimrware update",
                     "Пожалуйста подтвердите загрузку следующего программного обеспечения");
    texts.firmwareNotNewer = RegisterText(
        "Device's firmware's verison is newer or same as selected\r\nCurrent: %d.%2.2d\r\n"
        "Selected: %d.%2.2d",
        "Версия програмного обеспечения устройства новее\r\nили такая же как и у выбранного "
        "обновления\r\nТекущая: %d.%2.2d\r\nЗагружаемая: %d.%2.2d");
    texts.notForDevice =
        RegisterText("This update is not designed for connected device!",
                     "Данное обновление не предназначенно для подключенного устройства!");
    texts.notSupported =
        RegisterText("Loaded project is not supported current by this version of program!",
                     "Загруженный проект не поддерживается текущей версией программы!");
    texts.mismatch = RegisterText("Connected device mismatch.",
                                  "Подключенное устройство не соответствует проекту.");
    texts.expected = RegisterText("Device was expected:", "Ожидаемое устройство:");
    texts.connected = RegisterText("Connected device:", "Подключенное устройство:");
    texts.matchData = RegisterText("Match data and continue upload?",
                                   "Преобразовать данные и продолжить загрузку?");
}

TProjectManager::TProjectManager(ProjectManagerServices services)
    : services_(std::move(services)) {}

int TProjectManager::Run(const std::function<int()>& operation) {
    // Re-entry is refused: the busy code is shown and returned, and nothing runs.
    if (running_) {
        ShowErrorMessage(services_.ui, rc::kInterfaceInUse);
        return rc::kInterfaceInUse;
    }
    const RunningFlag running(running_);
    if (services_.closeContentEditor) {
        services_.closeContentEditor();
    }
    const int result = operation();
    // Every result, kOk included, goes to ShowErrorMessage. Commands that already showed their own
    // message return kOk, as OpenProject does.
    ShowErrorMessage(services_.ui, result);
    return result;
}

void TProjectManager::ShowError(const std::string& text) {
    services_.ui.ShowMessage(SharedText(Shared::ErrorTitle), text, MessageIcon::Error,
                             MessageButtons::Ok);
}

int TProjectManager::ChooseDevice(TAbstractLinkLayer& link, TDeviceInfoList& devices,
                                  ChosenDevice& chosen, bool needRow) {
    // The device list belongs to the caller, so chosen.device points into it only while the
    // caller's list lives.
    const int searched = services_.comm.SearchDevices(link, devices);
    if (searched != rc::kOk) {
        return searched;
    }
    if (devices.Empty()) {
        return rc::kDeviceNotFound;
    }
    chosen.device = SelectDevice(services_.dialogs, devices);
    if (chosen.device == nullptr) {
        return rc::kCancelled;
    }
    chosen.row = services_.rows.FindByProtocol(chosen.device->ProtocolLayer,
                                               chosen.device->DeviceTypeId);
    if (chosen.row == nullptr) {
        // needRow false lets Information describe a device the catalogue lacks.
        return needRow ? rc::kDeviceNotSupported : rc::kOk;
    }
    // Every catalogued row has a communication layer, or a stand-in that answers 6.
    return chosen.row->CommunicationLayer != nullptr ? rc::kOk : rc::kNotSupported;
}

void TProjectManager::NewProject() {
    TProjectInfo* row = nullptr;
    Run([this, &row] {
        // The choice runs inside Run, so no other command can start while the dialog is open.
        row = services_.dialogs.SelectProjectInfo(0, {});
        return rc::kOk;
    });
    // After the choice has ended: a row that detects the connected device runs an operation
    // of its own.
    if (row != nullptr) {
        row->CreateNewProject();
    }
}

bool TProjectManager::OpenProject(const std::string& fileName) {
    bool opened = false;
    Run([this, &fileName, &opened] {
        TAbstractLoader* loader = services_.loaders.FindByExtension(FileExtension(fileName));
        if (loader == nullptr) {
            ShowError(UnsupportedFileTypeText());
            return rc::kOk;
        }
        // The file is read into a local data set; CreateProjectFromData builds the project from
        // it.
        TAbstractRootDataList data;
        const int loaded = loader->Load(fileName, data);
        if (loaded != rc::kOk) {
            return loaded;
        }
        TProjectInfo* row = services_.rows.FindByFamily(data.Family, data.Model);
        // A row that builds no project (a family whose project class this program lacks)
        // cannot open the file either.
        TAbstractProject* project = row != nullptr ? row->CreateProjectFromData(data) : nullptr;
        if (project == nullptr) {
            ShowError(Text(texts.notSupported));
            return rc::kOk;
        }
        // An imported file keeps the project untitled and modified, so a later save asks for a
        // name instead of overwriting the import.
        if (!loader->HasFlag(TAbstractLoader::kImport)) {
            project->SetFileName(fileName);
            project->SetModifiedFlag(false);
        }
        // Called after the name and the mark are set, so the caption shows both.
        project->UpdateCaption();
        opened = true;
        return rc::kOk;
    });
    return opened;
}

int TProjectManager::UploadProject(TAbstractProject& project, TAbstractLinkLayer& link) {
    return Run([&] { return Upload(project, link); });
}

bool TProjectManager::AgreeToConvert(const TProjectInfo& projectRow, const TProjectInfo& deviceRow) {
    // The two model captions are indented under their headings, followed by the question.
    const std::string text = Text(texts.mismatch) + "\r\n\r\n" + Text(texts.expected) +
                             "\r\n     " + projectRow.ModelCaption + "\r\n" +
                             Text(texts.connected) + "\r\n     " + deviceRow.ModelCaption +
                             "\r\n\r\n" + Text(texts.matchData);
    return services_.ui.ShowMessage(SharedText(Shared::WarningTitle), text, MessageIcon::Warning,
                                    MessageButtons::YesNo) == MessageAnswer::Yes;
}

int TProjectManager::Upload(TAbstractProject& project, TAbstractLinkLayer& link) {
    TDeviceInfoList devices;
    ChosenDevice chosen;
    if (const int result = ChooseDevice(link, devices, chosen, true); result != rc::kOk) {
        return result;
    }
    TProjectInfo& projectRow = project.ProjectInfo();
    TProjectInfo& deviceRow = *chosen.row;
    // Same family and model: the project's own data and row go to the device, with no conversion.
    if (deviceRow.Family == projectRow.Family && deviceRow.Model == projectRow.Model) {
        deviceRow.CommunicationLayer->Upload(*chosen.device, projectRow,
                                             projectRow.BoundProgress(), project.Data(),
                                             project.Messages());
        return rc::kOk;
    }
    if (!AgreeToConvert(projectRow, deviceRow)) {
        return rc::kCancelled;
    }
    // The device gets the project's data in its own model's form; the project keeps its own.
    // Compile messages name the converted items by identity, so once the converted set is
    // gone they select nothing rather than reach freed data.
    const std::unique_ptr<TAbstractRootDataList> converted = deviceRow.CreateProjectData();
    if (!converted) {
        return rc::kDeviceNotSupported;
    }
    // Copies the project's data into the device model's form; the copy is freed when Upload
    // returns.
    converted->AssignFrom(project.Data());
    deviceRow.CommunicationLayer->Upload(*chosen.device, deviceRow, deviceRow.BoundProgress(),
                                         *converted, project.Messages());
    return rc::kOk;
}

int TProjectManager::DownloadProject(TAbstractLinkLayer& link) {
    return Run([&] { return Download(link); });
}

int TProjectManager::FillNewProject(TAbstractLinkLayer& link, const FillData& fill,
                                    bool& filled) {
    // filled turns true only once data exists and the layer is about to run, so a caller can tell
    // a failed search from a failed transfer.
    filled = false;
    TDeviceInfoList devices;
    ChosenDevice chosen;
    if (const int result = ChooseDevice(link, devices, chosen, true); result != rc::kOk) {
        return result;
    }
    const std::unique_ptr<TAbstractRootDataList> data = chosen.row->CreateProjectData();
    if (!data) {
        return rc::kDeviceNotSupported;
    }
    filled = true;
    const int result = fill(*chosen.row, *chosen.device, *data);
    if (result == rc::kOk) {
        // The project is created only when the layer reports kOk; a partly filled set is
        // discarded.
        chosen.row->CreateProjectFromData(*data);
    }
    return result;
}

int TProjectManager::Download(TAbstractLinkLayer& link) {
    bool read = false;
    const int result = FillNewProject(
        link,
        [](TProjectInfo& row, TDeviceInfo& device, TAbstractRootDataList& data) {
            // Reads the device's configuration into the empty set.
            return row.CommunicationLayer->Download(device, data, row.BoundProgress());
        },
        read);
    // The layer has shown its own failure.
    return read ? rc::kOk : result;
}

int TProjectManager::NewProjectFromDevice(TAbstractLinkLayer& link) {
    return Run([&] { return FromDevice(link); });
}

int TProjectManager::FromDevice(TAbstractLinkLayer& link) {
    bool asked = false;
    return FillNewProject(
        link,
        [](TProjectInfo& row, TDeviceInfo& device, TAbstractRootDataList& data) {
            // Builds the modules of the connected device into the empty set. The layer's result is
            // returned as it is, so Run shows its error.
            return row.CommunicationLayer->CreateModules(device, data, row.BoundProgress());
        },
        asked);
}

int TProjectManager::ShowDeviceInformation(TAbstractLinkLayer& link) {
    return Run([&] { return Information(link); });
}

int TProjectManager::Information(TAbstractLinkLayer& link) {
    TDeviceInfoList devices;
    ChosenDevice chosen;
    if (const int result = ChooseDevice(link, devices, chosen, false); result != rc::kOk) {
        return result;
    }
    TValueStringList lines;
    if (chosen.row == nullptr) {
        // An unknown device gets three lines: unrecognized, its type id, and the interface. The
        // interface name comes from the device's own link layer when it has one, else from the
        // link that was searched.
        const TAbstractProtocolLayer* protocol = chosen.device->ProtocolLayer;
        lines.Add(SharedText(Shared::InfoDevice), SharedText(Shared::UnrecognizedDevice));
        lines.Add(SharedText(Shared::InfoModelNo), DeviceTypeIdText(chosen.device->DeviceTypeId));
        lines.Add(SharedText(Shared::Interface),
                  protocol != nullptr && protocol->LinkLayer != nullptr ? protocol->LinkLayer->Name
                                                                        : link.Name);
        services_.dialogs.ShowDeviceInfo(lines);
        return rc::kOk;
    }
    const int read = chosen.row->CommunicationLayer->GetInfo(*chosen.device, *chosen.row, lines);
    // The dialog shows only on success; a failure code goes back to Run.
    if (read == rc::kOk) {
        services_.dialogs.ShowDeviceInfo(lines);
    }
    return read;
}

int TProjectManager::UpdateFirmware(TAbstractLinkLayer& link, const std::string& fileName) {
    return Run([&] { return Firmware(link, fileName); });
}

int TProjectManager::Firmware(TAbstractLinkLayer& link, const std::string& fileName) {
    TFRMFileLoader file;
    // The file is read before any search, so a bad file fails without touching the link.
    if (const int loaded = file.LoadFromFile(fileName); loaded != rc::kOk) {
        return loaded;
    }
    TDeviceInfoList devices;
    ChosenDevice chosen;
    if (const int result = ChooseDevice(link, devices, chosen, true); result != rc::kOk) {
        return result;
    }
    const TDeviceInfo& device = *chosen.device;
    if (!device.FirmwareUpdateSupported) {
        return rc::kNoFirmwareUpdate;
    }
    // Type id, family and hardware id must match. A file hardware id of 0 accepts any hardware.
    if (device.DeviceTypeId != file.Model || chosen.row->Family != file.Family ||
        (file.HardwareId != 0 && file.HardwareId != device.HardwareId)) {
        ShowError(Text(texts.notForDevice));
        return rc::kCancelled;
    }
    // Versions compare as major * 256 + minor: device 1.10 (266) against file 1.12 (268) goes on,
    // while an equal version is refused.
    const int deviceVersion = device.FirmwareMajor * 256 + device.FirmwareMinor;
    const int fileVersion = file.Major * 256 + file.Minor;
    if (deviceVersion >= fileVersion) {
        ShowError(FirmwareNotNewerText(device, file));
        return rc::kCancelled;
    }
    const std::string question = Text(texts.confirmFirmware) + "\r\n\r\n" +
                                 DescriptionText(file.Description) + "\r\n\r\n" +
                                 SharedText(Shared::ContinueQuestion);
    // Anything but Yes cancels before any byte reaches the device.
    if (services_.ui.ShowMessage(SharedText(Shared::WarningTitle), question, MessageIcon::Question,
                                 MessageButtons::YesNo) != MessageAnswer::Yes) {
        return rc::kCancelled;
    }
    chosen.row->CommunicationLayer->UpdateFirmware(*chosen.device, file,
                                                   chosen.row->BoundProgress());
    return rc::kOk;
}

}  // namespace zt
