#include "core/program.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "base/clock.h"
#include "base/errorbox.h"
#include "base/languages.h"
#include "base/options.h"
#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "catalogue/catalogue.h"
#include "comm/comm_manager.h"
#include "comm/dc_list.h"
#include "comm/display/dc_vant2_vfd.h"
#include "comm/fingerprint/fp_ps2_provider.h"
#include "comm/frames/frame_layers.h"
#include "comm/gen1/dc_vantpyxqel.h"
#include "comm/gen1/vant_layers.h"
#include "comm/link_services.h"
#include "comm/links/link_layers.h"
#include "comm/links/ll_ps2.h"
#include "comm/links/ll_rs232.h"
#include "comm/links/system_backends.h"
#include "comm/proj_info.h"
#include "comm/proj_registry.h"
#include "comm/testsManager.h"
#include "comm/touch/touch_ps2_provider.h"
#include "comm/vant2/dc_vant2.h"
#include "comm/zept/dc_zept.h"
#include "compilers/abstractcompiler.h"
#include "core/dialogs/SelectProjectForm.h"
#include "core/dialogs/dialog_title_fit.h"
#include "core/dialogs/dlgSelectPort.h"
#include "core/dialogs/dlgSelectPort485.h"
#include "core/dialogs/fp_progress.h"
#include "core/dialogs/infoex.h"
#include "core/dialogs/options_dialog.h"
#include "core/dialogs/progressform.h"
#include "core/dialogs/selectdevice.h"
#include "core/dialogs/touch_progress.h"
#include "core/project/ErrorList.h"
#include "core/project/ProjectForm.h"
#include "core/project/abstractProject.h"
#include "core/project/importModelChoice.h"
#include "core/project/proj_manager.h"
#include "core/qt_picture_services.h"
#include "core/qt_project_dialogs.h"
#include "core/qt_settings_store.h"
#include "core/qt_translations.h"
#include "core/qt_ui_services.h"
#include "core/window/img_manager.h"
#include "core/window/mainwindow.h"
#include "core/window/splash.h"
#include "files/fileLoaders.h"
#include "files/loadmanager.h"
#include "model/ContentManagement.h"
#include "model/clipTemplate.h"
#include "model/zeptModules.h"
#include "picture/contrModules.h"
#include "picture/editorContext.h"

namespace zt {

Program::Program(const Config& config) {
    // The string table is the first unit; the shared texts and the search window's texts
    // come right after it, before the picture cache.
    RegisterSharedStrings();
    TfrmFPProgress::RegisterTexts();
    images_ = std::make_unique<TImageManager>();

    // Time, events and windows for everything below the user interface; the communication
    // manager needs them, and its link layers register right after the options.
    if (config.clock == nullptr) {
        ownClock_ = std::make_unique<SystemClock>();
    }
    clock_ = config.clock != nullptr ? config.clock : ownClock_.get();
    pump_ = std::make_unique<QtPump>();
    ui_ = std::make_unique<QtUiServices>(*images_);
    scriptedUi_ = config.ui;
    // The PS/2 driver installer: from the command line, the main window's menu and the error
    // box's question. A successful installation lets the PS/2 link open its driver at once.
    if (config.registerDriverInstallerTexts) {
        config.registerDriverInstallerTexts();
    }
    ui_->SetDriverInstaller([this, install = config.installDriver] {
        if (install) {
            install(*ui_, *pump_, [this] {
                if (ps2Link_ != nullptr) {
                    ps2Link_->Initialize();
                }
            });
        }
    });
    commManager_ = std::make_unique<TCommManager>(Ui(), *pump_, kSearchPicture);
    // While a device operation holds the device the main window takes no other command. The Qt
    // services hold the main window even where the user's answers are scripted.
    commManager_->Busy().OnBusyChanged([this](bool busy) {
        if (busy) {
            ui_->BlockCommands();
        } else {
            ui_->UnblockCommands();
        }
    });

    // The options choose the language before anything looks up a caption.
    settings_ = config.settingsPath.isEmpty()
                    ? std::make_unique<QtSettingsStore>()
                    : std::make_unique<QtSettingsStore>(config.settingsPath);
    options_ = std::make_unique<TOptionsBatch>(*settings_);
    Strings().SetLanguage(options_->LanguageForTexts());
    qtTranslations_ = InstallQtTranslations(options_->LanguageForTexts());
    dialogTitleFit_ = std::make_unique<TDialogTitleFit>();
    QCoreApplication::instance()->installEventFilter(dialogTitleFit_.get());
    TfrmOptionsDialog::RegisterTexts();

    // The four link layers, in the order of searches and of the link submenus.
    TRS232_LinkLayer::RegisterTexts();
    TfrmSelectComm::RegisterTexts();
    TfrmSelectComm485::RegisterTexts();
    if (config.linkBackends == nullptr) {
        systemBackends_ = std::make_unique<SystemLinkBackends>(*clock_, *pump_, config.extraSerialPorts);
    }
    LinkBackends& backends =
        config.linkBackends != nullptr ? *config.linkBackends : *systemBackends_;
    const LinkLayers links = AddLinkLayers(
        commManager_->LinkLayers, LinkServices{*clock_, *pump_, Ui(), *options_}, backends);
    ps2Link_ = &links.Ps2;

    // The message window's texts, after the links and before the test-dialog registry.
    TfrmErrorList::RegisterTexts();

    // Tests and project-file formats register in these later.
    testDialogs_ = std::make_unique<TTestDialogsManager>();
    loaders_ = std::make_unique<TLoaderManager>();

    TfrmMainWindow::RegisterTexts();
    TfrmProgressForm::RegisterTexts();
    RegisterErrorTexts();

    // The catalogue comes before the registry of its rows, which name what it owns.
    catalogue_ = std::make_unique<TCatalogue>(Ui(), *pump_);
    projects_ = std::make_unique<TProjectRegistry>();

    // The transports and protocols of both device generations: the first generation's PS/2
    // transport before the frame transports, its RS232 transport and both its protocols after
    // the frame layers, so that a search asks the second generation first. The option is asked
    // at every PS/2 exchange, so that a change in the options dialog counts at once.
    TVANT_PS2_TransportLayer& vantPs2 =
        AddVantPs2Transport(*commManager_, links.Ps2, *clock_, *pump_);
    const auto notebookMode = [this] { return options_->NoteBookMode; };
    RegisterFrameLayers(*commManager_, FrameLinksOf(links), *clock_, *pump_, notebookMode);
    RegisterVantLayers(*commManager_, vantPs2, links.Rs232, *clock_, *pump_, notebookMode);
    // A detected device's catalogue row may replace the memory size it reports.
    commManager_->UseCatalogue(*projects_);

    // The fingerprint module's provider, over the PS/2 frame protocol; the keyboards' uploads
    // write the module's users through it.
    moduleServices_ = std::make_unique<ModuleProviderServices>(
        ModuleProviderServices{*commManager_, *projects_, Ui(), *pump_, *clock_});
    fingerPrints_ = std::make_unique<TFingerPrintManager>();
    TFPProgressNotifier::RegisterTexts();
    auto fingerprint = std::make_unique<TKovra_FP_Provider>(*moduleServices_);
    TKovra_FP_Provider& fingerprintProvider = *fingerprint;
    fingerPrints_->Add(std::move(fingerprint));

    // The communication layers of the VANT2 and the modular ZEPT keyboards, over their frame
    // protocols.
    communication_ = std::make_unique<CommunicationServices>(
        CommunicationServices{Ui(), *clock_, *options_, commManager_->Busy(), {}});
    communication_->uploadFingerprintUsers = [&fingerprintProvider](const TKYNData& part) {
        return fingerprintProvider.UploadUsers(part);
    };
    RegisterVant2CommunicationTexts();
    communicationLayers_ = std::make_unique<TCommunicationLayerList>();
    RegisterVant2CommunicationLayers(*communicationLayers_, commManager_->ProtocolLayers,
                                     *communication_);
    RegisterZeptCommunicationTexts();
    RegisterZeptCommunicationLayers(*communicationLayers_, commManager_->ProtocolLayers,
                                    *communication_);
    // The first generation's, over its own protocols.
    RegisterVantCommunicationLayers(*communicationLayers_, commManager_->ProtocolLayers,
                                    *communication_);
    // Then those of the customer displays, over the display protocols.
    RegisterVant2VFDCommunicationLayers(*communicationLayers_, commManager_->ProtocolLayers,
                                        *communication_, *pump_);

    // The compilers' message texts, before the compilers and the module kinds.
    RegisterCompilerTexts();

    // The ZEPT module kinds, with their names in the language of this run.
    RegisterZEPTModules();

    // The touch-memory reader's provider and its progress window.
    touches_ = std::make_unique<TTouchManager>();
    TfrmTouchProgress::RegisterTexts();
    TKovra_Touch_Provider::RegisterTexts();
    touches_->Add(std::make_unique<TKovra_Touch_Provider>(*moduleServices_));

    TfrmSplash::RegisterTexts();

    // The device pictures: their colours follow the screen's colour depth; the key pop-up
    // menu and the edge cursors of the keys are theirs.
    TKeyPrimitivePopup::RegisterTexts();
    TModuleDialogs::RegisterTexts();
    TKYN_Empty_Controller::RegisterTexts();
    pictureServices_ = std::make_unique<QtPictureServices>();
    RegisterEdgeCursors(*pictureServices_);
    const QScreen* screen = QGuiApplication::primaryScreen();
    editor_ = std::make_unique<TEditorContext>(TEditorServices{
        *clock_, pictureServices_->activeProject, pictureServices_->selectionNotifier,
        pictureServices_->cursors, Ui(), ClipboardData(), screen != nullptr ? screen->depth() : 32});
    editor_->KeyPopup().SetPresenter(&pictureServices_->keyMenu);
    // The projects and their windows; the main window adds its save dialog and MDI area.
    TAbstractProject::RegisterTexts();
    TProjectForm::RegisterTexts();
    projectEnvironment_ = std::make_unique<TProjectEnvironment>(
        TProjectEnvironment{*editor_, Ui(), *loaders_, pictureServices_.get()});

    // The project operations and their dialogs; the rows that detect the connected device
    // start the manager's operation.
    TProjectManager::RegisterTexts();
    TfrmSelectProject::RegisterTexts();
    TfrmSelectDevice::RegisterTexts();
    TfrmInfoEx::RegisterTexts();
    projectDialogs_ = std::make_unique<QtProjectDialogs>(*projects_, *ui_);
    dialogs_ = config.projectDialogs != nullptr ? config.projectDialogs : projectDialogs_.get();
    // Every operation first closes the content editor that is shown (the editors install
    // themselves after the core).
    projectManager_ = std::make_unique<TProjectManager>(ProjectManagerServices{
        *projects_, *commManager_, *loaders_, Ui(), *dialogs_, CloseContentEditor});

    // The project-file formats, in the order of the file dialogs' filters. The imports ask
    // for their model in the new-project dialog; XML files name their model by its caption.
    importModelChoice_ = std::make_unique<TImportModelChoice>(*dialogs_);
    const auto modelCaption = [this](std::int32_t family, std::int32_t model) {
        const TProjectInfo* row = projects_->FindByFamily(family, model);
        return row != nullptr ? row->ModelCaption : std::string();
    };
    RegisterProjectFileLoaders(*loaders_, TProjectFileServices{*importModelChoice_, modelCaption});
    catalogue_->ProjectClasses().SetDeviceProject(
        [this](TAbstractLinkLayer& link) { projectManager_->NewProjectFromDevice(link); });

    // Last: the catalogue's rows, in the catalogue's order. Each finds the layers and the test
    // that serve its model by name, so every layer and test registers before this.
    catalogue_->RegisterRows(
        *projects_, TCatalogueSingletons{*commManager_, *communicationLayers_, *testDialogs_});
}

Program::~Program() = default;

UiServices& Program::Ui() {
    return scriptedUi_ != nullptr ? *scriptedUi_ : *ui_;
}

}  // namespace zt
