/*
 * Builds the main window around an MDI area of project windows and wires its menus and toolbar to
 * the program's managers. RegisterTexts must run first, since the constructor reads the text ids
 * through T. The project environment's callbacks let projects show their windows, ask for save
 * names and report changes. Those reports come back queued, and then the commands are enabled
 * again and the active project's menu is swapped into the bar. Closing asks every project in turn
 * and is refused while device commands are blocked.
 */
#include "mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>
#include <cmath>

#include "base/languages.h"
#include "base/options.h"
#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "comm/comm_manager.h"
#include "comm/testsManager.h"
#include "comm/proj_info.h"
#include "core/project/ProjectForm.h"
#include "about_box.h"
#include "core/project/abstractProject.h"
#include "help_file.h"
#include "img_manager.h"
#include "mdi_logo_area.h"
#include "menu_images.h"
#include "program_icon.h"
#include "core/dialogs/options_dialog.h"
#include "core/project/picture_viewport.h"
#include "core/project/proj_manager.h"
#include "core/program.h"
#include "core/qt_ui_services.h"
#include "shortenpath.h"
#include "files/loadmanager.h"

namespace zt {
namespace {

// Ids of the main window's texts, registered once at start-up.
struct MainTexts {
    // Each field holds the id that RegisterText returned for one text; T and Text read them while
    // the menus and messages are built.
    int title, file, newProject, open, import, save, saveAs, close, closeAll, recent, installDriver,
        options, quit, device, information, upload, download, firmware, diag, windows, cascade,
        tile, userManual, contact, webPage, about, allKnownTypes, manualNotOpened;
};
MainTexts texts{};

// Gives the text of a registered id in the current language as a QString for the widgets.
QString T(int id) { return QString::fromStdString(Text(id)); }

// The colour that the program's bitmaps paint where they are transparent.
const QColor kTransparentKey(255, 0, 255);

}  // namespace

// Each call stores the id of one text given in two languages; the constructor and CreateMenus read
// these ids, so this must run before the window is built.
void TfrmMainWindow::RegisterTexts() {
    texts.title = RegisterText("Kovra ZEPTOOL", "Kovra ZEPTOOL");
    texts.file = RegisterText("File", "Файл");
    texts.newProject = RegisterText("New project...", "Создать проект....");
    texts.open = RegisterText("Open project...", "Загрузить проект...");
    texts.import = RegisterText("Import project...", "Импортировать проект...");
    texts.save = RegisterText("Save project...", "Сохранить проект...");
    texts.saveAs = RegisterText("Save project as...", "Сохранить проект как...");
    texts.close = RegisterText("Close", "Закрыть проект");
    texts.closeAll = RegisterText("Close all", "Закрыть все проекты");
    texts.recent = RegisterText("Recent", "Последние проекты");
    texts.installDriver = RegisterText("Install PS/2 driver", "Установить PS/2 драйвер");
    texts.options = RegisterText("Options", "Настройки");
    texts.quit = RegisterText("Quit", "Выход");
    texts.device = RegisterText("Device", "Устройство");
    texts.information = RegisterText("Information", "Информация");
    texts.upload = RegisterText("Upload", "Загрузить проект");
    texts.download = RegisterText("Download", "Считать проект");
    texts.firmware = RegisterText("Firmware Update", "Обновление ПО устройства");
    texts.diag = RegisterText("Tests and diagnostic", "Тестирование и диагностика");
    texts.windows = RegisterText("Windows", "Окно");
    texts.cascade = RegisterText("Cascade", "Расположить каскадом");
    texts.tile = RegisterText("Tile", "Расположить рядом");
    texts.userManual = RegisterText("User manual", "Руководство пользователя");
    texts.contact = RegisterText("Contact us", "Обратная связь (пожаловаться на ошибки)");
    texts.webPage = RegisterText("Web page", "Страница в интернете");
    texts.about = RegisterText("About", "О программе");
    texts.allKnownTypes = RegisterText("All known file's types", "Все известные типы файлов");
    texts.manualNotOpened = RegisterText(
        "The user manual could not be opened: no program to show HTML pages was found on this "
        "computer. The manual is the file ",
        "Не удалось открыть руководство пользователя: на этом компьютере не найдена программа "
        "для просмотра HTML-страниц. Руководство находится в файле ");
}

// filters_ is built in the initialiser list, so it needs the texts registered by then;
// openDocument_ returns whether the desktop found a program for the URL, which OnUserManual
// reports when it does not.
TfrmMainWindow::TfrmMainWindow(Program& program)
    : program_(program),
      mdi_(new MdiLogoArea(this)),
      filters_(BuildFileDialogFilters(program.Loaders(), T(texts.allKnownTypes))),
      openDocument_([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    setWindowTitle(T(texts.title));
    setWindowIcon(ProgramIcon());
    setCentralWidget(mdi_);
    // statusBar() creates the bar on its first call, so the bar exists for the status tips of the
    // recent-file entries.
    statusBar();
    // Order matters: the toolbar copies the file menu's actions and the link menus, and
    // UpdateProjectCommands uses scaleBox_, which the toolbar creates.
    CreateMenus();
    CreateToolBar();
    UpdateRecentMenu();
    UpdateProjectCommands();
    // A change of the active project window changes which commands apply and which project menu
    // belongs in the bar.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] {
        UpdateProjectCommands();
        MergeProjectMenu();
    });
    ConnectProjectEnvironment();
    resize(900, 650);
}

TfrmMainWindow::~TfrmMainWindow() {
    // The MDI area outlives this body and announces its windows going away: not to here.
    disconnect(mdi_, nullptr, this, nullptr);
    // The project windows close with this window and tell the environment as they go: by
    // then nothing of this window may be reached any more.
    TProjectEnvironment& environment = program_.ProjectEnvironment();
    environment.showWindow = {};
    environment.askSaveFileName = {};
    environment.projectWindowsChanged = {};
    // From here the UI services give message boxes no main window as owner.
    program_.QtUi().SetOwnerWindow(nullptr);
}

void TfrmMainWindow::ConnectProjectEnvironment() {
    TProjectEnvironment& environment = program_.ProjectEnvironment();
    environment.showWindow = [this](TProjectForm& form) { ShowProjectWindow(form); };
    environment.askSaveFileName = [this](const std::string& fileName) {
        return AskSaveFileName(fileName);
    };
    // Queued: a window that is being destroyed calls this from its destructor.
    environment.projectWindowsChanged = [this] {
        // The window is the timer's context, so a report that arrives while the window is going
        // away is dropped; the zero delay runs the update once the caller has returned to the
        // event loop.
        QTimer::singleShot(0, this, [this] {
            UpdateProjectCommands();
            MergeProjectMenu();
        });
    };
}

void TfrmMainWindow::ShowProjectWindow(TProjectForm& form) {
    // addSubWindow wraps the form in a new frame; deleting the frame on close deletes the form
    // with it.
    QMdiSubWindow* frame = mdi_->addSubWindow(&form);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowIcon(windowIcon());
    frame->resize(mdi_->viewport()->size() * 0.9);
    // Each new window a step down and right of the one before, as cascading does.
    const int step = static_cast<int>((mdi_->subWindowList().size() - 1) % 8) * 24;
    frame->move(step, step);
    form.show();
    mdi_->setActiveSubWindow(frame);
    UpdateProjectCommands();
    MergeProjectMenu();
}

std::string TfrmMainWindow::AskSaveFileName(const std::string& fileName) {
    // The splash stays above every window, so it goes before any dialog, which it could otherwise
    // hide.
    program_.QtUi().CloseSplash();
    QFileDialog dialog(this, T(texts.saveAs));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The filters name each extension twice; this hides the pattern list the user would otherwise
    // see after the description.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters_.save);
    // A name typed without an extension gets the first registered format's suffix.
    dialog.setDefaultSuffix(filters_.defaultSuffix);
    if (!fileName.empty()) {
        dialog.selectFile(QString::fromStdString(fileName));
    }
    // An empty string stands for a cancelled dialog or no chosen file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst().toStdString();
}

TProjectForm* TfrmMainWindow::ActiveProjectForm() const {
    const QMdiSubWindow* frame = mdi_->currentSubWindow();
    // qobject_cast gives null when the active frame holds something other than a project form, so
    // the commands treat it as no project.
    return frame != nullptr ? qobject_cast<TProjectForm*>(frame->widget()) : nullptr;
}

TAbstractProject* TfrmMainWindow::ActiveProject() const {
    TProjectForm* form = ActiveProjectForm();
    return form != nullptr ? &form->Project() : nullptr;
}

void TfrmMainWindow::CreateMenus() {
    fileMenu_ = menuBar()->addMenu(T(texts.file));
    QAction* newAction = fileMenu_->addAction(MenuImage(kMenuImageNew),
                                              T(texts.newProject));
    // Only some file actions get icons; CreateToolBar turns exactly those into buttons.
    newAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(newAction, &QAction::triggered, this, [this] {
        program_.QtUi().CloseSplash();
        program_.ProjectManager().NewProject();
    });
    newAction->setObjectName(QStringLiteral("newProject"));
    fileMenu_->addSeparator();
    QAction* openAction = fileMenu_->addAction(MenuImage(kMenuImageOpen),
                                               T(texts.open), this,
                                               &TfrmMainWindow::OnOpenProject);
    openAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    openAction->setObjectName(QStringLiteral("openProject"));
    // Import has no icon, so the toolbar leaves it out.
    fileMenu_->addAction(T(texts.import), this, &TfrmMainWindow::OnImportProject);
    saveAction_ = fileMenu_->addAction(MenuImage(kMenuImageSave),
                                       T(texts.save));
    saveAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(saveAction_, &QAction::triggered, this, [this] { OnSave(false); });
    saveAsAction_ = fileMenu_->addAction(MenuImage(kMenuImageSaveAs),
                                         T(texts.saveAs));
    connect(saveAsAction_, &QAction::triggered, this, [this] { OnSave(true); });
    QAction* closeAction = fileMenu_->addAction(T(texts.close), mdi_,
                                                &QMdiArea::closeActiveSubWindow);
    closeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    fileMenu_->addAction(T(texts.closeAll), mdi_, &QMdiArea::closeAllSubWindows);
    recentMenu_ = fileMenu_->addMenu(T(texts.recent));
    fileMenu_->addSeparator();
    fileMenu_->addAction(T(texts.installDriver), this,
                         [this] { program_.Ui().RunDriverInstaller(); });
    fileMenu_->addAction(T(texts.options), this, [this] {
        // The dialog lives on the stack and is gone once exec returns.
        TfrmOptionsDialog dialog(program_.Options(), program_.Ui(), this);
        dialog.exec();
    });
    fileMenu_->addSeparator();
    QAction* quitAction = fileMenu_->addAction(T(texts.quit), this, &QWidget::close);
    quitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The enabled states are refreshed when the menu opens as well, not only when the active
    // window changes.
    connect(fileMenu_, &QMenu::aboutToShow, this, [this] { UpdateProjectCommands(); });

    deviceMenu_ = menuBar()->addMenu(T(texts.device));
    infoMenu_ = deviceMenu_->addMenu(T(texts.information));
    uploadAction_ = deviceMenu_->addAction(MenuImage(kMenuImageUpload), T(texts.upload));
    uploadAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    connect(uploadAction_, &QAction::triggered, this, &TfrmMainWindow::OnUpload);
    downloadMenu_ = deviceMenu_->addMenu(T(texts.download));
    firmwareMenu_ = deviceMenu_->addMenu(T(texts.firmware));
    diagMenu_ = deviceMenu_->addMenu(T(texts.diag));
    // The three link menus are filled once, from the link layers present now; RunOnLink tells them
    // apart by the menu passed to it.
    for (QMenu* linkMenu : {infoMenu_, downloadMenu_, firmwareMenu_}) {
        UpdateLinkMenu(linkMenu);
    }
    UpdateTestMenu();
    connect(deviceMenu_, &QMenu::aboutToShow, this, [this] { UpdateProjectCommands(); });

    windowMenu_ = menuBar()->addMenu(T(texts.windows));
    windowMenu_->addAction(T(texts.cascade), mdi_, &QMdiArea::cascadeSubWindows);
    windowMenu_->addAction(T(texts.tile), mdi_, &QMdiArea::tileSubWindows);
    windowMenu_->addAction(T(texts.closeAll), mdi_, &QMdiArea::closeAllSubWindows);
    // The separator marks where the generated list of open projects begins; UpdateWindowMenu
    // rebuilds everything after it each time the menu opens.
    windowListStart_ = windowMenu_->addSeparator();
    connect(windowMenu_, &QMenu::aboutToShow, this, &TfrmMainWindow::UpdateWindowMenu);

    // The help menu's title is "?" in every language, not a registered text.
    QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("?"));
    QAction* manual = helpMenu->addAction(T(texts.userManual), this, &TfrmMainWindow::OnUserManual);
    manual->setShortcut(QKeySequence(Qt::Key_F1));
    helpMenu->addSeparator();
    helpMenu->addAction(T(texts.contact), this, [this] {
        // A mailto URL hands the support address to the desktop's mail program.
        QDesktopServices::openUrl(
            QUrl(QStringLiteral("mailto:") + QString::fromStdString(program_.Options().SupportMail)));
    });
    helpMenu->addAction(T(texts.webPage), this, [this] {
        QDesktopServices::openUrl(QUrl(QString::fromStdString(program_.Options().DownloadPage)));
    });
    helpMenu->addSeparator();
    helpMenu->addAction(T(texts.about), this, &TfrmMainWindow::OnAbout);
}

void TfrmMainWindow::CreateToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("tbMain"));
    bar->setMovable(false);
    bar->addSeparator();
    // Only file actions that have an icon become buttons: new, open, save and save as.
    for (QAction* action : fileMenu_->actions()) {
        if (!action->icon().isNull()) {
            bar->addAction(action);
        }
    }
    bar->addSeparator();
    scaleBox_ = new QComboBox(bar);
    // Each entry keeps its percent as data: UpdateProjectCommands finds the entry by it, and
    // OnScaleChosen divides it by 100.
    for (const int percent : {50, 75, 100, 150}) {
        scaleBox_->addItem(QString::number(percent) + QLatin1Char('%'), percent);
    }
    scaleBox_->setFixedWidth(66);
    // Index 2 is the 100% entry.
    scaleBox_->setCurrentIndex(2);
    // Without focus the box leaves the keyboard with the project window.
    scaleBox_->setFocusPolicy(Qt::NoFocus);
    // The wheel over the box scrolls the active project instead of changing the scale.
    scaleBox_->installEventFilter(this);
    // activated fires only on the user's choice, not on setCurrentIndex, so UpdateProjectCommands
    // showing a project's scale never writes it back.
    connect(scaleBox_, &QComboBox::activated, this, &TfrmMainWindow::OnScaleChosen);
    bar->addWidget(scaleBox_);
    bar->addSeparator();
    // A menu's action on the toolbar becomes a button that opens that menu.
    bar->addAction(downloadMenu_->menuAction());
    bar->addAction(uploadAction_);
    bar->addAction(infoMenu_->menuAction());
    // The Download and Information buttons open their link menus at once.
    for (QMenu* linkMenu : {downloadMenu_, infoMenu_}) {
        // The cast gives null when the widget is not a tool button; that button then keeps its
        // default popup mode.
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(linkMenu->menuAction()))) {
            button->setPopupMode(QToolButton::InstantPopup);
        }
    }
}

// A missing picture gives a null icon, so the entry shows its text alone.
QIcon TfrmMainWindow::LinkIcon(const std::string& pictureName) {
    const QImage* picture = program_.Images().GetImage(QString::fromStdString(pictureName));
    if (picture == nullptr) {
        return {};
    }
    QPixmap icon = QPixmap::fromImage(*picture);
    // Pixels of exactly (255,0,255) become transparent; any other colour stays as drawn.
    icon.setMask(icon.createMaskFromColor(kTransparentKey, Qt::MaskInColor));
    return QIcon(icon);
}

void TfrmMainWindow::UpdateLinkMenu(QMenu* menu) {
    // One entry per link layer, in registration order; the entry runs the menu's command
    // over its link.
    menu->clear();
    const TLinkLayerList& links = program_.CommManager().LinkLayers;
    for (std::size_t i = 0; i < links.Count(); ++i) {
        const TAbstractLinkLayer& link = links.GetItem(i);
        // The entry keeps its link's index as data; the handler captures the index rather than the
        // link.
        QAction* item = menu->addAction(LinkIcon(link.IconName), QString::fromStdString(link.Name));
        item->setData(static_cast<int>(i));
        connect(item, &QAction::triggered, this,
                [this, menu, index = static_cast<int>(i)] { RunOnLink(menu, index); });
    }
    // With no link layers the menu is disabled rather than opening empty.
    menu->setEnabled(links.Count() > 0);
}

void TfrmMainWindow::UpdateTestMenu() {
    diagMenu_->clear();
    TTestDialogsManager& tests = program_.TestDialogs();
    for (std::size_t i = 0; i < tests.Count(); ++i) {
        QAction* item = diagMenu_->addAction(QString::fromStdString(tests.GetItem(i).Caption));
        item->setData(static_cast<int>(i));
        // The index is checked against the list again when the entry is chosen, so an index beyond
        // the list then does nothing.
        connect(item, &QAction::triggered, this, [this, i] {
            TTestDialogsManager& registered = program_.TestDialogs();
            if (i < registered.Count()) {
                // Started from the menu, a test searches for its device itself.
                registered.GetItem(i).Execute(nullptr);
            }
        });
    }
}

QString TfrmMainWindow::AskForFileToOpen(const QString& title, const QStringList& filters) {
    program_.QtUi().CloseSplash();
    QFileDialog dialog(this, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only a file that exists can be accepted.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(filters_.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    // The dialog's full path of the chosen file; an empty string when cancelled.
    return dialog.selectedFiles().constFirst();
}

void TfrmMainWindow::UpdateProjectCommands() {
    // No active project disables save, save as, upload and the scale box together.
    const TAbstractProject* project = ActiveProject();
    const bool hasProject = project != nullptr;
    saveAction_->setEnabled(hasProject);
    saveAsAction_->setEnabled(hasProject);
    uploadAction_->setEnabled(hasProject);
    scaleBox_->setEnabled(hasProject);
    if (hasProject) {
        // A scale that the box does not offer shows its first entry.
        const int percent = static_cast<int>(std::lround(project->GetScale() * 100));
        const int index = scaleBox_->findData(percent);
        scaleBox_->setCurrentIndex(index >= 0 ? index : 0);
    }
}

// At most one project menu is in the bar at a time, that of the active project, just before the
// Windows menu.
void TfrmMainWindow::MergeProjectMenu() {
    TProjectForm* form = ActiveProjectForm();
    QMenu* wanted = form != nullptr ? form->RootMenu() : nullptr;
    // The same menu as before needs no change, so repeated reports do not move it.
    if (mergedMenu_ == wanted) {
        return;
    }
    // The old project's menu leaves the bar before the new one goes in.
    if (mergedMenu_) {
        menuBar()->removeAction(mergedMenu_->menuAction());
    }
    mergedMenu_ = wanted;
    if (wanted != nullptr) {
        menuBar()->insertAction(windowMenu_->menuAction(), wanted->menuAction());
    }
}

void TfrmMainWindow::UpdateWindowMenu() {
    // The fixed commands stay; the open projects follow them, the active one checked.
    const QList<QAction*> actions = windowMenu_->actions();
    // Everything after the separator is the list built on the previous opening.
    for (qsizetype i = actions.indexOf(windowListStart_) + 1; i < actions.size(); ++i) {
        windowMenu_->removeAction(actions[i]);
        // Removed entries are freed through the event loop rather than at once.
        actions[i]->deleteLater();
    }
    const QList<QMdiSubWindow*> frames = mdi_->subWindowList();
    // The separator shows only when there are projects under it.
    windowListStart_->setVisible(!frames.isEmpty());
    for (qsizetype i = 0; i < frames.size(); ++i) {
        QMdiSubWindow* frame = frames[i];
        QAction* item = windowMenu_->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(frame->windowTitle()));
        item->setCheckable(true);
        item->setChecked(frame == mdi_->currentSubWindow());
        // The guard skips a frame that has been closed since the menu was built.
        connect(item, &QAction::triggered, this, [this, frame = QPointer<QMdiSubWindow>(frame)] {
            if (frame) {
                mdi_->setActiveSubWindow(frame);
            }
        });
    }
}

// The menu the entry came from chooses the command; an index outside the link list does nothing.
void TfrmMainWindow::RunOnLink(QMenu* menu, int linkIndex) {
    TLinkLayerList& links = program_.CommManager().LinkLayers;
    if (linkIndex < 0 || static_cast<std::size_t>(linkIndex) >= links.Count()) {
        return;
    }
    TAbstractLinkLayer& link = links.GetItem(static_cast<std::size_t>(linkIndex));
    program_.QtUi().CloseSplash();
    if (menu == infoMenu_) {
        program_.ProjectManager().ShowDeviceInformation(link);
    } else if (menu == downloadMenu_) {
        program_.ProjectManager().DownloadProject(link);
    } else if (menu == firmwareMenu_) {
        // The firmware command asks for the update file first; a cancelled dialog runs nothing.
        OnFirmwareUpdate(link);
    }
}

void TfrmMainWindow::OnFirmwareUpdate(TAbstractLinkLayer& link) {
    const QString file = AskForFileToOpen(
        T(texts.firmware), {QStringLiteral("Firmware Update (*.update *.UPDATE)")});
    if (!file.isEmpty()) {
        program_.ProjectManager().UpdateFirmware(link, file.toStdString());
    }
}

void TfrmMainWindow::OnSave(bool asNewFile) {
    TAbstractProject* project = ActiveProject();
    if (project == nullptr) {
        return;
    }
    // Only a save that succeeds moves the file to the top of the recent list; the name is read
    // after saving, as save as can change it.
    const bool saved = asNewFile ? project->SaveAs() : project->Save();
    if (saved) {
        PutRecentFirst(QString::fromStdString(project->FileName()));
    }
}

void TfrmMainWindow::OnUpload() {
    TAbstractProject* project = ActiveProject();
    // A project with no link layer recorded does nothing, and the user is told nothing.
    if (project == nullptr || project->ProjectInfo().LinkLayer == nullptr) {
        return;
    }
    program_.ProjectManager().UploadProject(*project, *project->ProjectInfo().LinkLayer);
}

void TfrmMainWindow::OnScaleChosen(int index) {
    if (TAbstractProject* project = ActiveProject()) {
        // The "150%" entry holds 150, so the project's scale becomes 1.5.
        project->SetScale(scaleBox_->itemData(index).toInt() / 100.0);
    }
}

bool TfrmMainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Any wheel over the box is consumed, even with no project, so the scale never changes by the
    // wheel.
    if (watched == scaleBox_ && event->type() == QEvent::Wheel) {
        if (TProjectForm* form = ActiveProjectForm()) {
            // The event goes to the active project's picture viewport, which scrolls as if the
            // wheel were over it.
            QCoreApplication::sendEvent(form->Picture().viewport(), event);
        }
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// With no recent files the submenu offers "...", which opens the file dialog instead.
void TfrmMainWindow::UpdateRecentMenu() {
    recentMenu_->clear();
    const std::vector<std::string>& recent = program_.Options().Recent;
    if (recent.empty()) {
        recentMenu_->addAction(QStringLiteral("..."), this, &TfrmMainWindow::OnOpenProject);
        return;
    }
    for (const std::string& entry : recent) {
        const QString path = QString::fromStdString(entry);
        // The entry shows a shortened path; the tooltip and status bar show it in full.
        QAction* item = recentMenu_->addAction(ShortenPath(path));
        item->setToolTip(path);
        item->setStatusTip(path);
        connect(item, &QAction::triggered, this, [this, path] {
            // The wait cursor is pushed and popped around the open, so it is restored whether the
            // open succeeds or not.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const bool opened = OpenProjectFile(path);
            QApplication::restoreOverrideCursor();
            if (opened) {
                // The menu is rebuilt once this item's handler has returned.
                QTimer::singleShot(0, this, [this, path] { PutRecentFirst(path); });
            }
        });
    }
}

// The options reorder the list, then the menu is rebuilt from it.
void TfrmMainWindow::PutRecentFirst(const QString& path) {
    program_.Options().PutRecentFirst(path.toStdString());
    UpdateRecentMenu();
}

// The result is the project manager's: true only when a project was opened.
bool TfrmMainWindow::OpenProjectFile(const QString& path) {
    program_.QtUi().CloseSplash();
    return program_.ProjectManager().OpenProject(path.toStdString());
}

void TfrmMainWindow::OnOpenProject() {
    const QString file = AskForFileToOpen(T(texts.open), filters_.open);
    if (file.isEmpty()) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool opened = OpenProjectFile(file);
    QApplication::restoreOverrideCursor();
    if (opened) {
        // The absolute path goes into the recent list, so the entry opens the same file from any
        // working folder.
        PutRecentFirst(QFileInfo(file).absoluteFilePath());
    }
}

// An imported file does not go into the recent list.
void TfrmMainWindow::OnImportProject() {
    const QString file = AskForFileToOpen(T(texts.import), filters_.import);
    if (!file.isEmpty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        OpenProjectFile(file);
        QApplication::restoreOverrideCursor();
    }
}

void TfrmMainWindow::OnUserManual() {
    const QString path = UserManualPath(QCoreApplication::applicationDirPath());
    // Two failures are told apart: a manual file that is not there, and a file that the desktop
    // could not open.
    if (!QFileInfo::exists(path)) {
        program_.Ui().ShowMessage(SharedText(Shared::ErrorTitle),
                                  SharedText(Shared::FilePrefix) + path.toStdString() +
                                      SharedText(Shared::NotFoundSuffix),
                                  MessageIcon::Error, MessageButtons::Ok);
        return;
    }
    // A desktop without a browser takes nothing, and the user would see nothing happen.
    if (!openDocument_(QUrl::fromLocalFile(path))) {
        program_.Ui().ShowMessage(SharedText(Shared::ErrorTitle),
                                  Text(texts.manualNotOpened) + path.toStdString(),
                                  MessageIcon::Error, MessageButtons::Ok);
    }
}

void TfrmMainWindow::OnAbout() {
    TfrmAboutBox about(program_.Images(), program_.Options(), this);
    about.exec();
}

// Asks every project before closing any: a single refusal leaves all windows open.
bool TfrmMainWindow::CloseProjectWindows() {
    QList<QPointer<TProjectForm>> forms;
    const QList<QMdiSubWindow*> frames = mdi_->subWindowList(QMdiArea::ActivationHistoryOrder);
    // Activation history lists the most recently active window last, so the reversed walk asks the
    // most recent project first.
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        if (auto* form = qobject_cast<TProjectForm*>((*frame)->widget())) {
            forms.append(form);
        }
    }
    // The guard skips a form destroyed while an earlier question was open.
    for (const QPointer<TProjectForm>& form : forms) {
        if (form == nullptr) {
            continue;
        }
        // The question names no project: the one it is about is brought to the front.
        if (form->Project().Modified()) {
            // The form's parent is the frame that ShowProjectWindow added.
            mdi_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
        }
        if (!form->QueryClose()) {
            return false;
        }
    }
    // Only once every project has agreed are the windows closed.
    for (const QPointer<TProjectForm>& form : forms) {
        if (form != nullptr) {
            form->CloseAsAgreed();
        }
    }
    return true;
}

void TfrmMainWindow::closeEvent(QCloseEvent* event) {
    // The window manager's close button still reaches a disabled window: a device operation
    // that runs ends first (its Cancel ends it), and no project it works on goes before it.
    if (program_.QtUi().CommandsBlocked() || !CloseProjectWindows()) {
        event->ignore();
        return;
    }
    // Passing the event on lets the main window close.
    QMainWindow::closeEvent(event);
}

void TfrmMainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Everything below runs on the first show only.
    if (shownOnce_) {
        return;
    }
    shownOnce_ = true;
    // From here message boxes belong to the main window.
    program_.QtUi().SetOwnerWindow(this);
    if (!openAfterShow_.isEmpty()) {
        // Queued, so that the window is on screen before a message box can appear.
        QTimer::singleShot(0, this, [this] {
            const QString file = openAfterShow_;
            // The path is cleared before the open, so it is opened only once.
            openAfterShow_.clear();
            if (OpenProjectFile(file)) {
                PutRecentFirst(QFileInfo(file).absoluteFilePath());
            }
        });
    }
}

}  // namespace zt
