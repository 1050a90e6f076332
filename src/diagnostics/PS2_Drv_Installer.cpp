/*
 * Installs the PS/2 keyboard-port helper through pkexec and reports the result in a message box.
 * InstallPS2Driver first checks that the carried helper is an executable regular file, that a
 * keyboard port exists and that pkexec is a root-owned file. It then runs pkexec on the helper
 * with the install switch through an InstallerRunner and maps the exit code to one message.
 * PkexecRunner spawns the child and polls for its end every 20 ms, pumping events between polls.
 * Message ids are registered once into a function-local static.
 */
#include "diagnostics/PS2_Drv_Installer.h"

#include <errno.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>

#include "base/clock.h"
#include "base/languages.h"
#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "drivers/linux/pkexec_port_helper.h"

// Passed to posix_spawn so the child inherits this process's environment.
extern char** environ;

namespace zt {
namespace {

// pkexec's own exit codes: the dialog was dismissed, or the user is not authorised.
constexpr int kPkexecDismissed = 126;
constexpr int kPkexecNotAuthorised = 127;
// 20 ms in nanoseconds (20,000,000 ns): the pause between two polls for the child's end.
constexpr long kWaitStepNs = 20000000;

struct InstallerTexts {
    int componentsMissing = -1;
    int unpackFailed = -1;
    int installationFailed = -1;
    int noRights = -1;
    int noKeyboardPort = -1;
    int installed = -1;
    int successCaption = -1;
};

InstallerTexts& Texts() {
    // The ids stay -1 until RegisterPS2DriverInstallerTexts fills them.
    static InstallerTexts texts;
    return texts;
}

class PkexecRunner final : public InstallerRunner {
  public:
    explicit PkexecRunner(Pump& pump) : pump_(pump) {}

    Result Run(const std::vector<std::string>& argv) override {
        std::vector<char*> arguments;
        for (const std::string& argument : argv) {
            // The pointers are valid only while argv lives, which covers the whole call;
            // const_cast is needed because posix_spawn takes char* const[].
            arguments.push_back(const_cast<char*>(argument.c_str()));
        }
        // posix_spawn needs a null-terminated argument array.
        arguments.push_back(nullptr);
        pid_t child = 0;
        // arguments[0] is used as a path, with no PATH search; a failed spawn returns
        // started=false.
        if (::posix_spawn(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) {
            return {};
        }
        int status = 0;
        for (;;) {
            // WNOHANG returns 0 while the child runs, so the loop keeps polling.
            const pid_t done = ::waitpid(child, &status, WNOHANG);
            if (done == child) {
                break;
            }
            // EINTR just retries; any other error counts as started but with no exit code (-1).
            if (done < 0 && errno != EINTR) {
                return {true, -1};
            }
            // Keeps the user interface responsive while pkexec's password dialog is up.
            pump_.ProcessEvents();
            timespec pause{0, kWaitStepNs};
            ::nanosleep(&pause, nullptr);
        }
        // A child ended by a signal reports -1, which reaches the default branch of
        // InstallPS2Driver.
        return {true, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    }

  private:
    Pump& pump_;
};

bool IsExecutableFile(const std::string& path) {
    // stat follows symlinks; the file must be a regular file with the owner's execute bit set.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & S_IXUSR) != 0;
}

void ShowFailure(UiServices& ui, int text) {
    ui.ShowMessage(SharedText(Shared::ErrorTitle), Text(text), MessageIcon::Error,
                   MessageButtons::Ok);
}

}  // namespace

std::unique_ptr<InstallerRunner> MakePkexecRunner(Pump& pump) {
    return std::make_unique<PkexecRunner>(pump);
}

void RegisterPS2DriverInstallerTexts() {
    InstallerTexts& texts = Texts();
    texts.componentsMissing =
        RegisterText("Required system components is not found in system (SetupApi)!",
                     "Необходимые системные компоненты не найдены в системе (SetupApi)!");
    texts.unpackFailed = RegisterText("Could not unpack driver to temporial directory!",
                                      "Не удалось распаковать драйвер во временный каталог!");
    texts.installationFailed =
        RegisterText("Error while installing driver!", "Ошибка при установке драйвера!");
    texts.noRights = RegisterText("Not enought rights for driver instalation !",
                                  "Недостаточно прав для установки драйвера!");
    texts.noKeyboardPort =
        RegisterText("PS/2 device not found in system!", "Устройство PS/2 не найдено в системе!");
    texts.installed =
        RegisterText("Driver is successfuly installed.", "Драйвер успешно установлен.");
    texts.successCaption = RegisterText("PS/2 driver", "Драйвер PS/2");
}

void InstallPS2Driver(UiServices& ui, InstallerRunner& runner,
                      const PS2DriverInstallerSetup& setup) {
    const InstallerTexts& texts = Texts();
    // The helper is carried beside the program, as the Windows program carried its driver.
    if (!IsExecutableFile(setup.carriedHelper)) {
        ShowFailure(ui, texts.unpackFailed);
        return;
    }
    // Asked before anything else: a machine without the port has nothing to install for.
    if (!kbdport::FindKeyboardPort(setup.roots)) {
        ShowFailure(ui, texts.noKeyboardPort);
        return;
    }
    // A pkexec missing or not owned by root is reported as missing system components.
    if (!kbdport::IsRootOwnedFile(setup.pkexec)) {
        ShowFailure(ui, texts.componentsMissing);
        return;
    }
    const InstallerRunner::Result result =
        runner.Run({setup.pkexec, setup.carriedHelper, std::string(kbdport::kInstallSwitch)});
    if (!result.started) {
        ShowFailure(ui, texts.componentsMissing);
        return;
    }
    // Example: exit 126 (dialog dismissed) gives the no-rights message; an unlisted code such as
    // 1, or -1, gives the installation-failed message.
    switch (result.exitCode) {
        case kbdport::kInstalled:
            if (setup.onInstalled) {
                // Runs before the success message is shown.
                setup.onInstalled();
            }
            ui.ShowMessage(Text(texts.successCaption), Text(texts.installed),
                           MessageIcon::Information, MessageButtons::Ok);
            return;
        case kbdport::kInstallNoPort:
            ShowFailure(ui, texts.noKeyboardPort);
            return;
        case kbdport::kInstallNoComponents:
            ShowFailure(ui, texts.componentsMissing);
            return;
        case kPkexecDismissed:
        case kPkexecNotAuthorised:
            ShowFailure(ui, texts.noRights);
            return;
        default:
            ShowFailure(ui, texts.installationFailed);
            return;
    }
}

}  // namespace zt
