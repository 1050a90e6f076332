// The main window with project windows in it: the commands' enabling, the scale box, the
// project's own menu in the menu bar, the window list, opening from the command line and the
// user manual.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QFile>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

#include "base/options.h"
#include "core/project/ProjectForm.h"
#include "core/project/picture_viewport.h"
#include "core/program_fixture.h"

namespace zt::testing {
namespace {

// Counts the wheel events that reach an object.
class WheelCounter final : public QObject {
  public:
    // Number of wheel events seen so far by every object this filter watches.
    int wheels = 0;
    // Returns false so each wheel event still goes on to the watched object after it is counted.
    bool eventFilter(QObject*, QEvent* event) override {
        wheels += event->type() == QEvent::Wheel ? 1 : 0;
        return false;
    }
};

// Builds on ProgramFixture's window, program, fake ui and temporary dir, adding helpers that read
// the main window's state.
class MainWindowProjectsTest : public ProgramFixture {
  protected:
    // Lets queued notices and deferred deletions run, as the event loop would.
    static void Settle() {
        // Deferred deletions are sent explicitly, because processEvents outside a running event
        // loop does not deliver them. processEvents then runs the queued notices.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    void CloseActiveProject() {
        // Callers first save the project or clear its modified flag, since a modified project asks
        // a question before it closes.
        window->Mdi()->currentSubWindow()->close();
        Settle();
    }
    bool ProjectCommandsEnabled() {
        // Menus refresh their actions' enabled state when they are about to show, so the signal is
        // emitted before each read.
        emit window->FileMenu()->aboutToShow();
        const bool save = window->SaveAction()->isEnabled() && window->SaveAsAction()->isEnabled();
        emit window->DeviceMenu()->aboutToShow();
        const bool upload = window->UploadAction()->isEnabled();
        const bool scale = window->ScaleBox()->isEnabled();
        // The save actions, upload and the scale box must always agree. The result is true only
        // when all of them are enabled.
        EXPECT_TRUE(save == upload && upload == scale);
        return save && upload && scale;
    }
    // Top-level entries of the menu bar, including a project's merged menu.
    QList<QAction*> MenuBarActions() const { return window->menuBar()->actions(); }
};

TEST_F(MainWindowProjectsTest, ProjectCommandsFollowTheActiveProject) {
    EXPECT_FALSE(ProjectCommandsEnabled());

    TAbstractProject& project = NewProject(Row(kUsb64, "[PR]ZEPT USB"));
    EXPECT_TRUE(ProjectCommandsEnabled());
    EXPECT_EQ(window->ScaleBox()->currentText(), QStringLiteral("100%"));

    // Cleared so that closing does not stop on a save question.
    project.SetModifiedFlag(false);
    CloseActiveProject();
    EXPECT_EQ(window->ActiveProject(), nullptr);
    EXPECT_FALSE(ProjectCommandsEnabled());
}

TEST_F(MainWindowProjectsTest, TheWindowsCarryTheProgramsIconAndTheToolBarItsPictures) {
    const QImage programIcon(QStringLiteral(":/icon/zeptool-32.png"));
    ASSERT_FALSE(programIcon.isNull());
    // Renders an icon at 32×32 with a pixel ratio of 1 in ARGB32, so both sides compare pixel for
    // pixel in a single format.
    const auto iconOf = [](const QWidget& shown) {
        return shown.windowIcon().pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(
            QImage::Format_ARGB32);
    };
    EXPECT_EQ(iconOf(*window), programIcon.convertToFormat(QImage::Format_ARGB32));
    NewProject(Row(kUsb64, "[PR]ZEPT USB"));
    EXPECT_EQ(iconOf(*window->Mdi()->currentSubWindow()),
              programIcon.convertToFormat(QImage::Format_ARGB32));

    // Left to right: a separator, New, Open, Save, Save as, a separator, the scale box, a
    // separator, Download, Upload (a picture with the hint "Upload"), Information.
    const QToolBar* bar = window->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> buttons = bar->actions();
    // Counting from 0: 0 separator, 1 New, 2 Open, 3 Save, 4 Save as, 5 separator, 6 scale box, 7
    // separator, 8 Download, 9 Upload, 10 Information.
    ASSERT_EQ(buttons.size(), 11);
    EXPECT_TRUE(buttons.front()->isSeparator());
    EXPECT_EQ(buttons[9], window->UploadAction());
    EXPECT_FALSE(buttons[9]->icon().isNull());
    EXPECT_EQ(buttons[9]->toolTip(), QStringLiteral("Upload"));
}

TEST_F(MainWindowProjectsTest, TheScaleBoxSetsTheScaleAndPassesTheWheelOn) {
    TAbstractProject& project = NewProject(Row(kUsb64, "[PR]ZEPT USB"));
    QComboBox& box = *window->ScaleBox();
    // activated is the signal a user's choice sends; setCurrentIndex would not emit it. Entry 3
    // must set the scale to 1.5.
    emit box.activated(3);
    EXPECT_DOUBLE_EQ(project.GetScale(), 1.5);

    project.SetScale(1.25);  // a scale the box does not offer shows its first entry
    // The notice makes the box read the scale again, and Settle lets the queued reaction run.
    // Since 1.25 is not offered, the box falls back to its first entry, "50%".
    program->ProjectEnvironment().projectWindowsChanged();
    Settle();
    EXPECT_EQ(box.currentText(), QStringLiteral("50%"));

    WheelCounter counter;
    window->ActiveProjectForm()->Picture().viewport()->installEventFilter(&counter);
    // One notch down (angle delta -120) at local point (5, 5), sent straight to the box.
    QWheelEvent wheel({5, 5}, box.mapToGlobal(QPointF(5, 5)), {}, {0, -120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&box, &wheel);
    // The wheel ends up at the picture's viewport, while the box keeps its entry and the scale
    // stays unchanged.
    EXPECT_EQ(counter.wheels, 1);
    EXPECT_EQ(box.currentText(), QStringLiteral("50%"));
    EXPECT_DOUBLE_EQ(project.GetScale(), 1.25);
}

TEST_F(MainWindowProjectsTest, TheActiveProjectsMenuStandsBeforeWindowsWhichListsTheProjects) {
    TAbstractProject& usb = NewProject(Row(kUsb64, "[PR]ZEPT USB"));
    TAbstractProject& rs232 = NewProject(Row(kRs232_32, "[PR]ZEPT RS232"));
    QAction* windows = window->WindowMenu()->menuAction();
    // The entry just before Windows in the menu bar is the active project's menu.
    const auto merged = [&] {
        const QList<QAction*> bar = MenuBarActions();
        return bar[bar.indexOf(windows) - 1];
    };
    EXPECT_EQ(merged(), rs232.Form()->RootMenu()->menuAction());
    // Five entries with either project active: the active project's menu replaces the other
    // project's menu instead of being added next to it.
    EXPECT_EQ(MenuBarActions().size(), 5);

    // subWindowList defaults to creation order, so the first window holds the USB project.
    window->Mdi()->setActiveSubWindow(window->Mdi()->subWindowList().first());
    EXPECT_EQ(merged(), usb.Form()->RootMenu()->menuAction());
    EXPECT_EQ(MenuBarActions().size(), 5);

    emit window->WindowMenu()->aboutToShow();
    QStringList listed;
    for (const QAction* item : window->WindowMenu()->actions()) {
        // Only the project entries are checkable, and the checked one marks the active project,
        // e.g. "&1 <title> (active)".
        if (item->isCheckable()) {
            listed << item->text() + (item->isChecked() ? QStringLiteral(" (active)") : QString());
        }
    }
    EXPECT_EQ(listed, (QStringList{QStringLiteral("&1 ") + usb.Form()->windowTitle() +
                                       QStringLiteral(" (active)"),
                                   QStringLiteral("&2 ") + rs232.Form()->windowTitle()}));

    usb.SetModifiedFlag(false);
    rs232.SetModifiedFlag(false);
    window->Mdi()->closeAllSubWindows();
    Settle();
    // With no project left, the merged menu is gone and four entries remain.
    EXPECT_EQ(MenuBarActions().size(), 4);
}

TEST_F(MainWindowProjectsTest, OpeningFromTheCommandLine) {
    TAbstractProject& saved = NewProject(Row(kUsb64, "[PR]ZEPT USB"));
    ChangeKeys(saved, false);
    // Recorded so the reopened project's keys can be compared with the saved ones.
    const std::string keys = KeysOf(saved);
    const QString good = dir.filePath(QStringLiteral("good.kdf"));
    ASSERT_TRUE(saved.SaveToFile(good.toStdString()));
    CloseActiveProject();
    const QString damaged = dir.filePath(QStringLiteral("damaged.kdf"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 300 repeated bytes, which the test expects to fail to open as a project.
    file.write(QByteArray(300, '\x5A'));
    file.close();

    struct Case {
        const char* name;
        QString file;
        bool opens;
    };
    for (const Case& test : {Case{"a good file", good, true}, Case{"a damaged file", damaged, false}}) {
        SCOPED_TRACE(test.name);
        ui.messages.clear();
        // A fresh window per case. OpenAfterShow takes the file before show, and Settle lets the
        // opening run.
        TfrmMainWindow started(*program);
        started.OpenAfterShow(test.file);
        started.show();
        Settle();
        TAbstractProject* opened = started.ActiveProject();
        EXPECT_EQ(opened != nullptr, test.opens);
        // A good file opens silently; a damaged one gives exactly one message.
        EXPECT_EQ(ui.messages.size(), test.opens ? 0u : 1u);
        const std::vector<std::string>& recent = program->Options().Recent;
        // The file leads the recent list only when it opened.
        EXPECT_EQ(!recent.empty() && recent.front() == test.file.toStdString(), test.opens);
        if (opened != nullptr) {
            EXPECT_EQ(KeysOf(*opened), keys);
            EXPECT_FALSE(opened->Modified());
            // The reopened project is unmodified and named after the file it came from.
            EXPECT_EQ(opened->FileName(), good.toStdString());
        }
    }
}

TEST_F(MainWindowProjectsTest, QuittingAsksEveryModifiedProjectAndACancelKeepsThemAll) {
    enum class Quit { CtrlQ, FileQuit, CloseButton };
    struct Case {
        const char* name;
        Quit how;
        std::vector<MessageAnswer> answers;
        bool saveAsGivesAName;
        bool quits;
        std::size_t questions;
        bool lastAskedIsFirst;  // the project asked last, now in front, is the first one made
    };
    using A = MessageAnswer;
    const std::vector<Case> cases = {
        {"Ctrl+Q, No to both: the program ends", Quit::CtrlQ, {A::No, A::No}, false, true, 2,
         true},
        {"Quit, Cancel to the first asked: nothing closes", Quit::FileQuit, {A::Cancel}, false,
         false, 1, false},
        {"close button, No then Cancel: both stay", Quit::CloseButton, {A::No, A::Cancel}, false,
         false, 2, true},
        {"Ctrl+Q, Yes with the save dialog cancelled: nothing closes", Quit::CtrlQ, {A::Yes},
         false, false, 1, false},
        {"close button, Yes and saved, then No: the program ends", Quit::CloseButton,
         {A::Yes, A::No}, true, true, 2, true},
    };
    const QString savedFile = dir.filePath(QStringLiteral("asked.kdf"));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        window.reset();  // the old window leaves the project environment as it goes
        window = std::make_unique<TfrmMainWindow>(*program);
        // Stands in for the save-as dialog: an empty name means the user cancelled it.
        program->ProjectEnvironment().askSaveFileName = [&](const std::string&) {
            return test.saveAsGivesAName ? savedFile.toStdString() : std::string();
        };
        // Removed so that the existence check below reflects this case alone.
        QFile::remove(savedFile);
        // Two modified projects with an unchanged one between them; the last made is in front.
        QPointer<TProjectForm> first = NewProject(Row(kUsb64, "[PR]ZEPT USB")).Form();
        NewProject(Row(kRs232_32, "[PR]ZEPT RS232")).SetModifiedFlag(false);
        QPointer<TProjectForm> last = NewProject(Row(kUsb64, "[PR]ZEPT USB")).Form();
        // The window must be shown and active before a key click can reach its Ctrl+Q shortcut.
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ui.messages.clear();
        // One answer per question, used in order.
        ui.answers.assign(test.answers.begin(), test.answers.end());

        switch (test.how) {
        case Quit::CtrlQ:
            QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
            break;
        case Quit::FileQuit:
            // Quit is the last action of the File menu.
            window->FileMenu()->actions().constLast()->trigger();
            break;
        case Quit::CloseButton: {
            // What the window manager sends when the title bar's close button is pressed.
            QCloseEvent close;
            QCoreApplication::sendEvent(window.get(), &close);
            // Hidden only when the close was accepted, as the window system would do, so isVisible
            // shows whether the program ended.
            if (close.isAccepted()) {
                window->hide();
            }
            break;
        }
        }
        Settle();

        EXPECT_EQ(ui.messages.size(), test.questions);
        for (const FakeUi::Message& asked : ui.messages) {
            EXPECT_EQ(asked.text, "Project changed. Save changes?");
        }
        EXPECT_EQ(window->isVisible(), !test.quits);
        // Three windows remain when nothing closes: a cancel keeps even the unchanged project and
        // any project already answered No. For "No then Cancel", the first-made project was asked
        // last and stands in front.
        EXPECT_EQ(window->Mdi()->subWindowList().size(), test.quits ? 0 : 3);
        EXPECT_EQ(QFile::exists(savedFile), test.saveAsGivesAName);
        if (!test.quits) {
            ASSERT_TRUE(first && last);
            EXPECT_EQ(window->ActiveProjectForm(), test.lastAskedIsFirst ? first : last);
            EXPECT_TRUE(first->Project().Modified() && last->Project().Modified());
            // Cleared so the projects left over from this case are no longer modified when the
            // next case replaces the window.
            for (QMdiSubWindow* frame : window->Mdi()->subWindowList()) {
                qobject_cast<TProjectForm*>(frame->widget())->Project().SetModifiedFlag(false);
            }
        }
    }
}

TEST_F(MainWindowProjectsTest, TheUserManualOpensOrAMessageSaysWhyNotAndWhereItIs) {
    // The manual is looked for next to the executable.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/help_eng.html");
    QAction* manual = nullptr;
    // The item is searched by its text in the menu of the last menu-bar entry.
    for (QAction* item : window->menuBar()->actions().last()->menu()->actions()) {
        if (item->text() == QStringLiteral("User manual")) {
            manual = item;
        }
    }
    ASSERT_NE(manual, nullptr);
    struct Case {
        const char* name;
        bool fileThere;
        bool viewerTakesIt;
        std::string message;
    };
    const Case cases[] = {
        {"no file", false, true, "File " + path.toStdString() + " not found"},
        {"no program to show it", true, false,
         "The user manual could not be opened: no program to show HTML pages was found on this "
         "computer. The manual is the file " + path.toStdString()},
        {"opened", true, true, ""},
    };
    // The test creates and removes the file itself, so an existing file would spoil the "no file"
    // case.
    ASSERT_FALSE(QFile::exists(path)) << "the test makes the manual itself";
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ui.messages.clear();
        QFile file(path);
        if (test.fileThere) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.close();
        }
        std::vector<QUrl> opened;
        // Replaces the system's document opener; its return value says whether a viewer took the
        // URL.
        window->SetDocumentOpener([&](const QUrl& url) {
            opened.push_back(url);
            return test.viewerTakesIt;
        });
        manual->trigger();
        // Removed right after the trigger, so the next case starts without the file.
        file.remove();
        // The opener is only called when the file exists.
        EXPECT_EQ(opened.size(), test.fileThere ? 1u : 0u);
        if (!opened.empty()) {
            EXPECT_EQ(opened[0], QUrl::fromLocalFile(path));
        }
        ASSERT_EQ(ui.messages.size(), test.message.empty() ? 0u : 1u);
        if (!test.message.empty()) {
            EXPECT_EQ(ui.messages[0].text, test.message);
            EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
        }
    }
}

}  // namespace
}  // namespace zt::testing
