// The main window while a device operation runs: it takes no other command (a project closed,
// a second operation, quitting), the windows the operation opens take input all the same, and
// the project window the user worked in is the active one afterwards, also where a window
// manager activates the operation's windows meanwhile.

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "base/sharedstrings.h"
#include "comm/device_busy.h"
#include "core/dialogs/fp_progress.h"
#include "core/project/picture_viewport.h"
#include "core/program_fixture.h"
#include "core/qt_ui_services.h"
#include "support/modal_driving.h"

namespace zt::testing {
namespace {

// Three projects of the RS232 keyboard, the second one, with keys, the one the user works in;
// the main window shown and active. The keyboard answers at 1200 baud only, so that a search
// over every rate asks most of them.
class MainWindowOperationsFixture : public ProgramFixture {
  protected:
    MainWindowOperationsFixture() {
        serialLine->deviceBaudRate = 1200;
        TProjectInfo& row = Row(kRs232_32, "[PR]ZEPT RS232");
        for (int i = 0; i < 3; ++i) {
            TAbstractProject& project = NewProject(row);
            // Closing it would not ask first.
            project.SetModifiedFlag(false);
            forms.append(project.Form());
        }
        ChangeKeys(Worked(), true);
        Worked().SetModifiedFlag(false);
        window->show();
        SelectWorked();
    }

    TAbstractProject& Worked() const { return forms[1]->Project(); }
    void SelectWorked() {
        window->Mdi()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(forms[1]->parentWidget()));
        forms[1]->Picture().setFocus();
        ActivateMainWindow();
    }
    void ActivateMainWindow() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QList<QPointer<TProjectForm>> forms;
};

// What the user does while the search runs.
struct UserCommand {
    const char* name;
    std::function<void(TfrmMainWindow& window)> give;
};

void PrintTo(const UserCommand& command, std::ostream* out) {
    *out << command.name;
}

void PressKey(TfrmMainWindow& window, Qt::Key key) {
    QTest::keyClick(&window, key, Qt::ControlModifier);
}

// Clicks the menu bar's File and then, in the menu that opens, the item with that text.
void ChooseFromFileMenu(TfrmMainWindow& window, const QString& item) {
    QMenuBar* bar = window.menuBar();
    QMenu* file = window.FileMenu();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
    for (QAction* action : file->actions()) {
        if (file->isVisible() && action->text() == item) {
            QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(action).center());
        }
    }
    file->hide();
}

class CommandDuringASearchTest : public MainWindowOperationsFixture,
                                 public ::testing::WithParamInterface<UserCommand> {};

TEST_P(CommandDuringASearchTest, DoesNothingToTheProjectsAndTheUploadGoesOn) {
    const std::string keys = KeysOf(Worked());
    ui.commPortAnswers = {SerialPortChoice{0, 0, 0, false}};  // ttyS0, every rate
    bool searching = false;
    QTimer::singleShot(0, window.get(), [this, &searching] {
        searching = ui.searchVisible;
        GetParam().give(*window);
    });
    Upload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();

    EXPECT_TRUE(searching);
    EXPECT_TRUE(window->isVisible());
    for (const QPointer<TProjectForm>& form : forms) {
        ASSERT_TRUE(form);
    }
    EXPECT_EQ(window->ActiveProjectForm(), forms[1]);
    // Not the message of an interface that another program holds, nor any other.
    EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;

    TAbstractProject* downloaded = Download("RS232");
    ASSERT_NE(downloaded, nullptr);
    EXPECT_EQ(KeysOf(*downloaded), keys);
}

INSTANTIATE_TEST_SUITE_P(
    TheUser, CommandDuringASearchTest,
    ::testing::Values(
        UserCommand{"ClosesTheProject",
                    [](TfrmMainWindow& window) {
                        ChooseFromFileMenu(window, QStringLiteral("Close"));
                    }},
        UserCommand{"UploadsAgain", [](TfrmMainWindow& window) { PressKey(window, Qt::Key_U); }},
        UserCommand{"Quits", [](TfrmMainWindow& window) { PressKey(window, Qt::Key_Q); }},
        UserCommand{"PressesTheTitleBarsCloseButton",
                    [](TfrmMainWindow& window) {
                        // What the window manager sends.
                        QCloseEvent close;
                        QCoreApplication::sendEvent(&window, &close);
                        if (close.isAccepted()) {
                            window.hide();
                        }
                    }}),
    [](const ::testing::TestParamInfo<UserCommand>& param) {
        return std::string(param.param.name);
    });

using OperationWindowsTest = MainWindowOperationsFixture;

TEST_F(OperationWindowsTest, TheWindowsAnOperationOpensTakeInputWhileTheMainWindowTakesNone) {
    QtUiServices& windows = program->QtUi();
    const BusyGuard operation(program->CommManager().Busy());

    ChooseFromFileMenu(*window, QStringLiteral("Close"));
    EXPECT_EQ(window->Mdi()->subWindowList().size(), 3);

    // A device test opens its window as the main window's, as the tests do.
    bool read = false;
    QDialog test(window.get());
    auto* button = new QPushButton(QStringLiteral("Read"), &test);
    (new QVBoxLayout(&test))->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, &test, [&read] { read = true; });
    EXPECT_TRUE(WithModal<QDialog>([&test] { test.exec(); },
                                   [button](QDialog&) { QTest::mouseClick(button, Qt::LeftButton); }));
    EXPECT_TRUE(read);

    // A question the operation asks.
    MessageAnswer answer = MessageAnswer::Cancel;
    EXPECT_TRUE(WithModal<QMessageBox>(
        [&] {
            answer = windows.ShowMessage(SharedText(Shared::WarningTitle), "Continue anyway?",
                                         MessageIcon::Warning, MessageButtons::YesNo);
        },
        [](QMessageBox& box) { QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton); }));
    EXPECT_EQ(answer, MessageAnswer::Yes);

    // The search window's Cancel.
    windows.ShowSearchProgress();
    QTest::mouseClick(ShownWindow<TfrmFPProgress>()->findChild<QToolButton*>(), Qt::LeftButton);
    EXPECT_TRUE(windows.SearchCancelled());
    windows.HideSearchProgress();
}

TEST_F(OperationWindowsTest, TheDialogAnOperationIsStartedFromTakesNoInputUntilItEnds) {
    // As the font upload's dialog: its button starts the operation, and could start it again.
    int loads = 0;
    QDialog upload(window.get());
    auto* load = new QPushButton(QStringLiteral("Load file"), &upload);
    (new QVBoxLayout(&upload))->addWidget(load);
    QObject::connect(load, &QPushButton::clicked, &upload, [&loads] { ++loads; });
    EXPECT_TRUE(WithModal<QDialog>([&upload] { upload.exec(); }, [&](QDialog&) {
        {
            const BusyGuard operation(program->CommManager().Busy());
            QTest::mouseClick(load, Qt::LeftButton);
            EXPECT_EQ(loads, 0);
        }
        QTest::mouseClick(load, Qt::LeftButton);
        EXPECT_EQ(loads, 1);
    }));
}

// What takes the main window's commands away for a while: begun, it answers how it ends.
struct Blocker {
    const char* name;
    std::function<std::function<void()>(Program& program)> begin;
};

void PrintTo(const Blocker& blocker, std::ostream* out) {
    *out << blocker.name;
}

class ActiveProjectAfterTest : public MainWindowOperationsFixture,
                               public ::testing::WithParamInterface<Blocker> {};

TEST_P(ActiveProjectAfterTest, IsTheOneTheUserWorkedIn) {
    const std::function<void()> end = GetParam().begin(*program);
    // A window manager activates the window that comes up, and the main window again once
    // it has gone.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    end();
    other.hide();
    ActivateMainWindow();
    QCoreApplication::processEvents();

    EXPECT_EQ(window->ActiveProjectForm(), forms[1]);
    EXPECT_EQ(QApplication::focusWidget(), &forms[1]->Picture());
}

INSTANTIATE_TEST_SUITE_P(
    AfterWhatBlocksTheMainWindow, ActiveProjectAfterTest,
    ::testing::Values(Blocker{"TheProgressWindow",
                            [](Program& program) -> std::function<void()> {
                                program.QtUi().ShowProgressForm();
                                return [&program] { program.QtUi().HideProgressForm(); };
                            }},
                      Blocker{"ADeviceOperation",
                            [](Program& program) -> std::function<void()> {
                                auto held = std::make_shared<BusyGuard>(program.CommManager().Busy());
                                return [held]() mutable { held.reset(); };
                            }}),
    [](const ::testing::TestParamInfo<Blocker>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace zt::testing
