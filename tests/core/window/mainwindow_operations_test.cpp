// The main window while a device operation runs: the project window the user worked in is the
// active one afterwards, also where a window manager activates the operation's windows
// meanwhile.

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>

#include "core/project/picture_viewport.h"
#include "core/program_fixture.h"
#include "core/qt_ui_services.h"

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
                            }}),
    [](const ::testing::TestParamInfo<Blocker>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace zt::testing

