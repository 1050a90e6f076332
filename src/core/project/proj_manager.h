#pragma once

#include <functional>
#include <string>

namespace zt {

class ProjectDialogs;
class TAbstractLinkLayer;
class TAbstractProject;
class TAbstractRootDataList;
class TCommManager;
class TDeviceInfo;
class TDeviceInfoList;
class TLoaderManager;
class TProjectInfo;
class TProjectRegistry;
class UiServices;

// What the project operations work with; all of it outlives the manager.
struct ProjectManagerServices {
    TProjectRegistry& rows;
    TCommManager& comm;
    TLoaderManager& loaders;
    UiServices& ui;
    ProjectDialogs& dialogs;
    // Closes the key editor tool window before an operation, so that nothing edits a project
    // while a device reads or writes it. None: there is no such window.
    std::function<void()> closeContentEditor{};
};

// The project operations that the main window's commands start: new project from the
// catalogue, open (and import), upload, download, device information, new project for the
// connected device and firmware update. Each runs to its end before it returns (the device
// work pumps events so that Cancel works), ends with the message of its result (none for 0
// and 1, and none again for a failure that a communication layer has shown itself), and
// leaves the projects as they were when it fails or is cancelled. One operation at a time: a
// second one started while the first still runs is refused with 4.
class TProjectManager {
  public:
    static void RegisterTexts();

    explicit TProjectManager(ProjectManagerServices services);
    TProjectManager(const TProjectManager&) = delete;
    TProjectManager& operator=(const TProjectManager&) = delete;

    // Each device operation answers the result that it has shown (0 when the communication
    // layer showed its own failure).
    void NewProject();
    // A project of a registered format, opened in a new window; false (after the message)
    // when the file cannot be opened or its model is not in the catalogue. A format that is
    // only imported leaves the project untitled and modified.
    bool OpenProject(const std::string& fileName);
    // Uploads the project to a device found over the link. A device of another model is
    // written only after the user agreed, with the project's data converted to that model;
    // the project itself is not changed.
    int UploadProject(TAbstractProject& project, TAbstractLinkLayer& link);
    // Reads a device's configuration into a new, untitled project.
    int DownloadProject(TAbstractLinkLayer& link);
    int ShowDeviceInformation(TAbstractLinkLayer& link);
    // A new project of the connected device's model (with a modular keyboard's modules).
    int NewProjectFromDevice(TAbstractLinkLayer& link);
    // Sends a firmware update file to a device that accepts it, is the file's model and is
    // older than the file, after the user confirmed.
    int UpdateFirmware(TAbstractLinkLayer& link, const std::string& fileName);

  private:
    struct ChosenDevice;
    // Searches the link and lets the user choose a device; the row is looked up when
    // needRow is set. Anything but 0 ends the operation with that result.
    int ChooseDevice(TAbstractLinkLayer& link, TDeviceInfoList& devices, ChosenDevice& chosen,
                     bool needRow);
    // Runs one operation: refused with 4 while another runs, the content editor closed
    // first, the result shown at the end.
    int Run(const std::function<int()>& operation);
    int Upload(TAbstractProject& project, TAbstractLinkLayer& link);
    // Searches, makes an empty data set of the chosen device's model, lets fill fill it and
    // opens a new project around it when fill answers 0. filled tells whether fill ran; the
    // result is fill's, or why it did not run.
    using FillData =
        std::function<int(TProjectInfo& row, TDeviceInfo& device, TAbstractRootDataList& data)>;
    int FillNewProject(TAbstractLinkLayer& link, const FillData& fill, bool& filled);
    int Download(TAbstractLinkLayer& link);
    int Information(TAbstractLinkLayer& link);
    int FromDevice(TAbstractLinkLayer& link);
    int Firmware(TAbstractLinkLayer& link, const std::string& fileName);
    bool AgreeToConvert(const TProjectInfo& projectRow, const TProjectInfo& deviceRow);
    void ShowError(const std::string& text);

    ProjectManagerServices services_;
    bool running_ = false;
};

}  // namespace zt
