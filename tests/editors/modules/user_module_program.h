#pragma once

// The whole program, as src/app/main.cpp starts it, on a simulated machine whose PS/2 port has
// one keyboard with its modules inside (the KYN fingerprint module, the touch-memory reader),
// in virtual time; the user is scripted, the module dialogs are driven with real mouse and key
// events from inside their modal loops, and the template files' dialogs answer from a script.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "comm/links/ll_ps2.h"
#include "core/program_fixture.h"
#include "core/project/ProjectForm.h"
#include "core/project/picture_viewport.h"
#include "editors/capture/editKeyCapture.h"
#include "editors/editorsUnit.h"
#include "editors/keys/key_input.h"
#include "editors/modules/kyn_params.h"
#include "editors/modules/kyn_user_params.h"
#include "editors/modules/templateFileDialogs.h"
#include "editors/modules/touch_params.h"
#include "editors/modules/touch_user_params.h"
#include "editors/modules/userModuleDialogs.h"
#include "model/zeptProjectData.h"
#include "picture/contrModules.h"
#include "picture/picture_fixture.h"
#include "sim/kyn_module.h"
#include "sim/module_keyboard.h"
#include "sim/touch_reader.h"
#include "sim/zept_device.h"

namespace zt::testing {

// The template files' dialogs as the user answers them: the next answer of each queue (none:
// Cancel, as is an empty queue), with every name proposed for saving kept.
class ScriptedTemplateFiles final : public TTemplateFileDialogs {
  public:
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    QStringList proposed;
    int opened = 0;

    std::optional<QString> AskOpenFileName(QWidget* /*parent*/) override {
        ++opened;
        return Next(openAnswers);
    }
    std::optional<QString> AskSaveFileName(QWidget* /*parent*/, const QString& name) override {
        proposed.push_back(name);
        return Next(saveAnswers);
    }

  private:
    static std::optional<QString> Next(std::deque<std::optional<QString>>& answers) {
        if (answers.empty()) {
            return std::nullopt;
        }
        std::optional<QString> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// The keyboard on the PS/2 port.
enum class Keyboard {
    Vant2Fingerprint,  // VANT-II with the fingerprint module, 32 keys
    Vant2Touch,        // VANT-II with the touch-memory reader, 32 keys
    ZeptFingerprint,   // ZEPT PS/2 with the fingerprint module and one 32-key matrix
};

inline constexpr std::int32_t kVant2FingerprintType = 0x600;
inline constexpr std::int32_t kVant2TouchType = 0x800;
inline constexpr std::uint8_t kZeptMatrix32 = 16;
constexpr std::uint32_t kLinuxC = 46;

// A template of that many bytes, its bytes following from seed.
inline std::vector<std::uint8_t> FingerOf(std::size_t size, int seed) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(seed * 31 + static_cast<int>(i) * 7);
    }
    return bytes;
}
inline std::string AsString(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// The dialog of that kind that is shown; none when none is.
template <typename Form>
Form* ShownForm() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* form = dynamic_cast<Form*>(widget); form != nullptr && form->isVisible()) {
            return form;
        }
    }
    return nullptr;
}

// Looks for a dialog of that kind and drives it once it shows.
template <typename Form>
class DialogDriver {
  public:
    using Drive = std::function<void(Form&)>;

    // One look for the dialog; when it is not shown yet, another look in the next round of
    // events, up to attemptsLeft more.
    static void Attempt(std::shared_ptr<Drive> drive, std::shared_ptr<bool> shown,
                        int attemptsLeft) {
        Form* form = ShownForm<Form>();
        if (form == nullptr) {
            if (attemptsLeft > 0) {
                QTimer::singleShot(0, [drive, shown, attemptsLeft] {
                    Attempt(drive, shown, attemptsLeft - 1);
                });
            }
            return;
        }
        *shown = true;
        (void)QTest::qWaitForWindowExposed(form);
        (*drive)(*form);
        if (form->isVisible()) {
            form->reject();
        }
    }
};

// Drives the dialog of that kind as soon as it shows, from inside its modal loop; a dialog the
// driving leaves open is cancelled. Arm it right before the click or call that opens the
// dialog. Returns a flag that tells whether the dialog showed.
template <typename Form>
std::shared_ptr<bool> WhenShown(std::function<void(Form&)> drive, int attempts = 20) {
    auto shown = std::make_shared<bool>(false);
    auto shared = std::make_shared<std::function<void(Form&)>>(std::move(drive));
    QTimer::singleShot(0, [shared, shown, attempts] {
        DialogDriver<Form>::Attempt(shared, shown, attempts);
    });
    return shown;
}

inline void ClickButton(QAbstractButton& button) {
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(std::min(10, button.width() / 2),
                                                          button.height() / 2));
}

// Types a name into the name edit, replacing what it held, as a user does.
inline void TypeName(TUserEditorForm& form, const QString& name) {
    form.NameEdit().selectAll();
    editor_test::TypeText(form.NameEdit(), name);
}

// Chooses a line of the user list by a click on it.
inline void ClickLine(TUserModuleParamsForm& form, int line) {
    QListWidget& list = form.UsersPage().List();
    form.SecureTabs().setCurrentIndex(1);
    const QRect place = list.visualItemRect(list.item(line));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, place.center());
}

inline QStringList LinesOf(const TUserModuleParamsForm& form) {
    QStringList lines;
    const QListWidget& list = form.UsersPage().List();
    for (int i = 0; i < list.count(); ++i) {
        lines << list.item(i)->text();
    }
    return lines;
}

class UserModuleProgram : public ::testing::Test {
  protected:
    ~UserModuleProgram() override {
        // Windows and the editors go before the program that they use.
        window.reset();
        editors.reset();
        program.reset();
    }

    // Builds the machine with that keyboard on the PS/2 port, and the program on it.
    void Start(Keyboard kind) {
        sim::FrameDevice& keyboard = kind == Keyboard::Vant2Fingerprint ? vant2Fingerprint
                                : kind == Keyboard::Vant2Touch     ? vant2Touch
                                                                   : zept;
        device.emplace(clock, keyboard, &kyn, &touch);
        endpoint.emplace(*device);
        keyboardPort.emplace(clock, &*endpoint);
        backends.emplace(*keyboardPort, hid, serial);
        Program::Config config{dir.filePath(QStringLiteral("zeptool.ini")), &*backends};
        config.ui = &ui;
        config.projectDialogs = &dialogs;
        config.clock = &clock;
        program = std::make_unique<Program>(config);
        editors.emplace(program->Ui(), program->CommManager());
        RegisterUserModuleDialogs(program->Editor().Dialogs(),
                                  {program->Ui(), program->FingerPrints(), program->Touches(),
                                   files});
        RegisterProjectClasses(program->Catalogue().ProjectClasses(),
                               program->ProjectEnvironment());
        window = std::make_unique<TfrmMainWindow>(*program);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    TPS2_LinkLayer& Ps2Link() const {
        const TLinkLayerList& links = program->CommManager().LinkLayers;
        for (std::size_t i = 0; i < links.Count(); ++i) {
            if (auto* link = dynamic_cast<TPS2_LinkLayer*>(&links.GetItem(i))) {
                return *link;
            }
        }
        throw std::logic_error("no PS/2 link");
    }

    // A project of the catalogue's row, as the user picks it in the tree; it starts unmodified
    // here, so that what the dialogs do shows.
    TAbstractProject& NewProject(std::int32_t typeId) {
        TProjectInfo* row = program->Projects().FindByProtocol(
            program->CommManager().ProtocolLayers.FindByName("[PR]ZEPT PS/2"), typeId);
        EXPECT_NE(row, nullptr);
        dialogs.projectAnswer = row;
        window->FileMenu()->actions()[0]->trigger();
        TAbstractProject* project = window->ActiveProject();
        EXPECT_NE(project, nullptr);
        project->SetModifiedFlag(false);
        return *project;
    }
    // A project for the keyboard on the PS/2 port, with the modules it reports.
    TAbstractProject& NewProjectForTheKeyboard() {
        EXPECT_EQ(program->ProjectManager().NewProjectFromDevice(Ps2Link()), 0);
        TAbstractProject* project = window->ActiveProject();
        EXPECT_NE(project, nullptr);
        project->SetModifiedFlag(false);
        return *project;
    }

    // Opens a module's dialog as the user does: a double click on its glyph in the picture.
    template <typename Controller>
    static void DoubleClickGlyph(const TAbstractProject& project) {
        const TAbstractGraphicalPrimitive* glyph = nullptr;
        for (const auto& controller : project.Controllers()) {
            if (dynamic_cast<const Controller*>(controller.get()) != nullptr) {
                glyph = controller->Primitive();
            }
        }
        ASSERT_NE(glyph, nullptr);
        const TPoint centre = CentreOf(*glyph);
        const TPoint scroll = project.Form()->Picture().ScrollPosition();
        const QPoint at(centre.X - scroll.X, centre.Y - scroll.Y);
        QWidget* picture = project.Form()->Picture().viewport();
        QTest::mouseClick(picture, Qt::LeftButton, {}, at);
        QTest::mouseDClick(picture, Qt::LeftButton, {}, at);
        QTest::mouseRelease(picture, Qt::LeftButton, {}, at);
    }
    // Or its item in the project's menu.
    static void ChooseMenuItem(const TAbstractProject& project, Shared caption) {
        for (QAction* item : project.Form()->RootMenu()->actions()) {
            if (item->text() == SharedCaption(caption)) {
                item->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << SharedText(caption);
    }

    void Upload() { window->UploadAction()->trigger(); }
    // Downloads the PS/2 keyboard into a new project, which becomes the active one.
    TAbstractProject* Download() {
        const qsizetype before = window->Mdi()->subWindowList().size();
        for (QAction* item : window->DownloadMenu()->actions()) {
            if (item->text() == QStringLiteral("PS/2")) {
                item->trigger();
            }
        }
        return window->Mdi()->subWindowList().size() > before ? window->ActiveProject() : nullptr;
    }

  public:
    // Every message the user was shown, for a failing expectation.
    std::string Messages() const {
        std::string all;
        for (const FakeUi::Message& message : ui.messages) {
            all += "[" + message.text + "] ";
        }
        return all;
    }

    QTemporaryDir dir;
    VirtualClock clock;
    sim::Vant2Device vant2Fingerprint{KeyboardOf(kVant2FingerprintType)};
    sim::Vant2Device vant2Touch{KeyboardOf(kVant2TouchType)};
    std::vector<std::uint8_t> zeptModules{kZeptMatrix32};
    sim::ZeptDevice zept{sim::ZeptModel::Ps2Fingerprint, zeptModules};
    sim::KynModule kyn{clock};
    sim::TouchReader touch{clock};
    std::optional<sim::ModuleKeyboard> device;
    std::optional<sim::Ps2FrameEndpoint> endpoint;
    std::optional<sim::SimulatedKeyboardPort> keyboardPort;
    sim::SimulatedHidDevices hid{clock};
    sim::SimulatedSerialPorts serial{clock};
    std::optional<sim::SimulatedLinkBackends> backends;
    FakeUi ui;
    ScriptedDialogs dialogs;
    ScriptedTemplateFiles files;
    std::unique_ptr<Program> program;
    std::optional<TEditorsUnit> editors;
    std::unique_ptr<TfrmMainWindow> window;
};

}  // namespace zt::testing
