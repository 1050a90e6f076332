#pragma once

#include <QString>
#include <QTranslator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zt {

class Clock;
class LinkBackends;
class Pump;
class SettingsStore;
class TCatalogue;
class TDialogTitleFit;
class TCommManager;
class TEditorContext;
struct TProjectEnvironment;
struct QtPictureServices;
class TCommunicationLayerList;
class TFingerPrintManager;
class TImageManager;
class TImportModelChoice;
class TLoaderManager;
class TOptionsBatch;
class TPS2_LinkLayer;
class TProjectManager;
class TProjectRegistry;
class QtProjectDialogs;
class TTestDialogsManager;
class TTouchManager;
class QtUiServices;
struct CommunicationServices;
struct ModuleProviderServices;
class UiServices;
class ProjectDialogs;

// The picture the device search shows in its progress window.
inline constexpr const char* kSearchPicture = "search_jpg";

// Everything that lives from start-up to the end of the run. The constructor runs the
// start-up of every unit in the fixed order in which each starts after the units it uses
// (that order is also the order of every registry, and so of every menu, search and
// catalogue built from them); the destructor tears down in reverse. The QApplication must
// exist first.
class Program {
  public:
    struct Config {
        QString settingsPath;  // empty: the user's own settings
        // What the link layers talk to; none: this machine's ports and devices.
        LinkBackends* linkBackends = nullptr;
        // Serial ports (device paths) that this machine's port lists offer besides the ones
        // the system knows of, such as a simulator's pseudo-terminal.
        std::vector<std::string> extraSerialPorts{};
        // The PS/2 driver installer, which lives above the core: its texts, registered at
        // start-up, and the installation, which calls onInstalled once the driver is in
        // place. None: the installer does nothing.
        std::function<void()> registerDriverInstallerTexts{};
        std::function<void(UiServices& ui, Pump& pump, std::function<void()> onInstalled)>
            installDriver{};
        // What the user answers, for tests that drive the whole program without windows:
        // messages, progress and questions, and the project and device dialogs. None: the
        // real windows.
        UiServices* ui = nullptr;
        ProjectDialogs* projectDialogs = nullptr;
        // The time of every device exchange; none: the system's. Tests give the virtual clock
        // of their simulated devices, so that waiting costs no real time.
        Clock* clock = nullptr;
    };

    explicit Program(const Config& config);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    TOptionsBatch& Options() { return *options_; }
    UiServices& Ui();
    QtUiServices& QtUi() { return *ui_; }
    TImageManager& Images() { return *images_; }
    Clock& GetClock() { return *clock_; }
    Pump& GetPump() { return *pump_; }
    // The registries that later units fill at start-up.
    TCommManager& CommManager() { return *commManager_; }
    TTestDialogsManager& TestDialogs() { return *testDialogs_; }
    TLoaderManager& Loaders() { return *loaders_; }
    TProjectRegistry& Projects() { return *projects_; }
    // The catalogue that made the rows; the family project classes plug into it.
    TCatalogue& Catalogue() { return *catalogue_; }
    // The communication layers, by class name; the catalogue rows point to them.
    TCommunicationLayerList& CommunicationLayers() { return *communicationLayers_; }
    // What the device pictures of all project windows share, and its Qt services.
    TEditorContext& Editor() { return *editor_; }
    QtPictureServices& PictureServices() { return *pictureServices_; }
    // What every project reaches outside itself.
    TProjectEnvironment& ProjectEnvironment() { return *projectEnvironment_; }
    // The project operations that the main window's commands start.
    TProjectManager& ProjectManager() { return *projectManager_; }
    // The project and device dialogs those operations use (the device list after a search,
    // which the device tests use too).
    ProjectDialogs& Dialogs() { return *dialogs_; }
    // The providers of the modules inside keyboards, which the user dialogs ask for a finger's
    // template or a touch-memory key.
    TFingerPrintManager& FingerPrints() { return *fingerPrints_; }
    TTouchManager& Touches() { return *touches_; }

  private:
    // In the order of creation, so that destruction runs in reverse.
    std::unique_ptr<TImageManager> images_;
    std::unique_ptr<Clock> ownClock_;
    Clock* clock_ = nullptr;
    std::unique_ptr<Pump> pump_;
    std::unique_ptr<QtUiServices> ui_;
    UiServices* scriptedUi_ = nullptr;
    std::unique_ptr<LinkBackends> systemBackends_;
    std::unique_ptr<TCommManager> commManager_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<TOptionsBatch> options_;
    // Qt's own texts in the language of the options; none in English.
    std::unique_ptr<QTranslator> qtTranslations_;
    // Widens every dialog to show its whole title.
    std::unique_ptr<TDialogTitleFit> dialogTitleFit_;
    std::unique_ptr<TTestDialogsManager> testDialogs_;
    std::unique_ptr<TLoaderManager> loaders_;
    std::unique_ptr<TCatalogue> catalogue_;
    std::unique_ptr<TProjectRegistry> projects_;
    std::unique_ptr<ModuleProviderServices> moduleServices_;
    std::unique_ptr<TFingerPrintManager> fingerPrints_;
    std::unique_ptr<CommunicationServices> communication_;
    std::unique_ptr<TCommunicationLayerList> communicationLayers_;
    std::unique_ptr<QtPictureServices> pictureServices_;
    std::unique_ptr<TEditorContext> editor_;
    std::unique_ptr<TProjectEnvironment> projectEnvironment_;
    std::unique_ptr<QtProjectDialogs> projectDialogs_;
    ProjectDialogs* dialogs_ = nullptr;
    std::unique_ptr<TProjectManager> projectManager_;
    std::unique_ptr<TImportModelChoice> importModelChoice_;
    // Opened again once the driver installer has put the driver in place.
    TPS2_LinkLayer* ps2Link_ = nullptr;
    std::unique_ptr<TTouchManager> touches_;
};

}  // namespace zt
