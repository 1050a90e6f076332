// The entry point: start-up, the driver-installer switch, the splash, the main window and
// the message loop.

#include <QApplication>
#include <QStringList>
#include <future>
#include <memory>

#include "base/options.h"
#include "catalogue/catalogue.h"
#include "comm/links/qt_serial_port.h"
#include "core/commandline.h"
#include "core/program.h"
#include "core/qt_ui_services.h"
#include "core/window/img_manager.h"
#include "core/window/mainwindow.h"
#include "core/window/program_icon.h"
#include "core/window/splash.h"
#include "diagnostics/PS2_Drv_Installer.h"
#include "diagnostics/diagnosticsUnit.h"
#include "editors/display/displayEditors.h"
#include "editors/editorsUnit.h"
#include "editors/interfaces/interfaceDialogs.h"
#include "editors/keys/contentEditorsUnit.h"
#include "editors/modules/pwrEditor.h"
#include "editors/modules/templateFileDialogs.h"
#include "editors/modules/userModuleDialogs.h"
#include "labels/labelsUnit.h"
#include "picture/editorContext.h"
#include "projects/projectClassesUnit.h"

int main(int argc, char** argv) {
    // Pictures, icons and message boxes need the application object, so it comes first. Nothing
    // of Qt may run on another thread before it: Qt takes the first thread that touches it for
    // the main thread, and a program started that way loses its timers and events.
    QApplication application(argc, argv);
    // The splash's picture is decoded on a thread of its own while the program's units start.
    std::future<QImage> splashPicture = std::async(std::launch::async, [] {
        return zt::TImageManager().DecodeAtSize(QString::fromLatin1(zt::TfrmSplash::kPictureName),
                                                zt::TfrmSplash::kSize);
    });
    QApplication::setOrganizationName(QStringLiteral("Kovra"));
    QApplication::setApplicationName(QStringLiteral("ZEPTOOL2"));
    // Every window of the program carries its icon, not the toolkit's.
    QApplication::setWindowIcon(zt::ProgramIcon());

    // ZEPTOOL_SERIAL_PORTS names serial ports that the port lists should offer although the
    // system does not list them (a simulator's pseudo-terminal, for example).
    zt::Program::Config config{qEnvironmentVariable("ZEPTOOL_SETTINGS")};
    config.extraSerialPorts =
        zt::SplitPortPaths(qEnvironmentVariable("ZEPTOOL_SERIAL_PORTS").toStdString());
    // The PS/2 driver installer puts the keyboard-port helper the program carries beside it
    // in place.
    config.registerDriverInstallerTexts = zt::RegisterPS2DriverInstallerTexts;
    config.installDriver = [](zt::UiServices& ui, zt::Pump& pump,
                              std::function<void()> onInstalled) {
        zt::PS2DriverInstallerSetup setup;
        setup.carriedHelper =
            (QCoreApplication::applicationDirPath() + QStringLiteral("/zeptool-kbdport"))
                .toStdString();
        setup.onInstalled = std::move(onInstalled);
        const std::unique_ptr<zt::InstallerRunner> runner = zt::MakePkexecRunner(pump);
        zt::InstallPS2Driver(ui, *runner, setup);
    };
    zt::Program program(config);
    // The editors start after the core, on its links; they end before it.
    const zt::TEditorsUnit editors(program.Ui(), program.CommManager());
    const zt::TContentEditorsUnit contentEditors(program);
    zt::RegisterInterfaceDialogs(program.Editor().Dialogs());
    zt::RegisterPowerModuleDialog(program.Editor().Dialogs());
    // The fingerprint and touch-memory dialogs take fingers and keys through the program's
    // module providers; their template file dialogs live for the run.
    zt::TQtTemplateFileDialogs templateFiles;
    zt::RegisterUserModuleDialogs(
        program.Editor().Dialogs(),
        {program.Ui(), program.FingerPrints(), program.Touches(), templateFiles});
    zt::RegisterDisplayEditors(program);
    zt::RegisterLabelDialogs(program.Editor().Dialogs());
    zt::RegisterDeviceTests(program);

    // The catalogue's rows build their projects through the project classes, which sit above
    // the core.
    zt::RegisterProjectClasses(program.Catalogue().ProjectClasses(), program.ProjectEnvironment());

    std::vector<std::string> arguments;
    for (const QString& argument : QApplication::arguments().mid(1)) {
        arguments.push_back(argument.toStdString());
    }
    const zt::CommandLine command = zt::ParseCommandLine(arguments);
    if (command.action == zt::CommandLine::Action::InstallDriver) {
        program.Ui().RunDriverInstaller();
        return 0;
    }

    auto splash = std::make_unique<zt::TfrmSplash>(
        splashPicture.get(), QString::fromStdString(program.Options().WebAddress));
    splash->show();
    splash->repaint();
    program.QtUi().SetSplash(splash.get());

    zt::TfrmMainWindow mainWindow(program);
    if (command.action == zt::CommandLine::Action::OpenFile) {
        mainWindow.OpenAfterShow(QString::fromStdString(command.file));
    }
    mainWindow.show();
    // The splash stays above the main window for its two seconds.
    splash->raise();
    return QApplication::exec();
}
