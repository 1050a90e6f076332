/*
 * Builds the program's main MDI window: File, Device, Windows and help menus, a tool bar that
 * reuses the File menu's iconed actions, and a status bar. RegisterTexts must run before
 * construction, since every caption is looked up through the ids stored in the file-local texts
 * struct. Save, Save As, Upload and the scale box are enabled only while a sub-window is active.
 * UpdateProjectCommands re-checks this at construction, on each activation and whenever the File
 * or Device menu opens. Opening goes AskForFileToOpen, OpenProjectFile, then PutRecentFirst.
 * showEvent hands the window to the Qt UI services once and queues any file given through
 * OpenAfterShow.
 */
#include "core/mainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "base/languages.h"
#include "base/options.h"
#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "comm/comm_manager.h"
#include "comm/testsManager.h"
#include "core/about_box.h"
#include "core/img_manager.h"
#include "core/mdi_logo_area.h"
#include "core/options_dialog.h"
#include "core/program.h"
#include "core/qt_ui_services.h"
#include "core/shortenpath.h"
#include "files/loadmanager.h"

namespace zt {
namespace {

// Ids of the main window's texts, registered once at start-up.
struct MainTexts {
    // Each field holds the id that RegisterText returned for one caption.
    int title, file, newProject, open, import, save, saveAs, close, closeAll, recent, installDriver,
        options, quit, device, information, upload, download, firmware, diag, windows, cascade,
        tile, userManual, contact, webPage, about, allKnownTypes, unsupportedType;
};
// Value-initialized, so every id is zero until RegisterTexts runs.
MainTexts texts{};

// Looks up a registered text by id and converts it for Qt widgets.
QString T(int id) { return QString::fromStdString(Text(id)); }

// The colour that the program's bitmaps paint where they are transparent.
const QColor kTransparentKey(255, 0, 255);

}  // namespace

// Each call runs RegisterText again for every caption and overwrites the stored ids.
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
    texts.unsupportedType = RegisterText("Unsupported file type!", "неподдерживаемый тип файла");
}

// filters_ is built once here from the loaders registered at this moment; loaders added later
// never reach the file dialogs. The steps below depend on their order: CreateToolBar reads the
// File menu's actions and the Device submenus, and UpdateProjectCommands needs the save, upload
// and scale widgets to exist.
TfrmMainWindow::TfrmMainWindow(Program& program)
    : program_(program),
      mdi_(new MdiLogoArea(this)),
      filters_(BuildFileDialogFilters(program.Loaders(), T(texts.allKnownTypes))) {
    setWindowTitle(T(texts.title));
    setCentralWidget(mdi_);
    // The first call creates the status bar, so the recent entries' status tips have somewhere to
    // show from the start.
    statusBar();
    CreateMenus();
    CreateToolBar();
    UpdateRecentMenu();
    UpdateProjectCommands();
    // Activation and deactivation both re-check the project commands; a null active window
    // disables them.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { UpdateProjectCommands(); });
    resize(900, 650);
}

TfrmMainWindow::~TfrmMainWindow() = default;

// Which File actions get an icon matters: CreateToolBar copies exactly the iconed ones (new, open,
// save, save as) onto the tool bar.
void TfrmMainWindow::CreateMenus() {
    QStyle* style = QApplication::style();
    fileMenu_ = menuBar()->addMenu(T(texts.file));
    QAction* newAction = fileMenu_->addAction(style->standardIcon(QStyle::SP_FileIcon),
                                              T(texts.newProject));
    newAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    // New projects come with the device catalogue, which this build does not have yet.
    newAction->setEnabled(false);
    newAction->setObjectName(QStringLiteral("newProject"));
    fileMenu_->addSeparator();
    QAction* openAction = fileMenu_->addAction(style->standardIcon(QStyle::SP_DialogOpenButton),
                                               T(texts.open), this,
                                               &TfrmMainWindow::OnOpenProject);
    openAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    openAction->setObjectName(QStringLiteral("openProject"));
    fileMenu_->addAction(T(texts.import), this, &TfrmMainWindow::OnImportProject);
    saveAction_ = fileMenu_->addAction(style->standardIcon(QStyle::SP_DialogSaveButton),
                                       T(texts.save));
    saveAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    saveAsAction_ = fileMenu_->addAction(style->standardIcon(QStyle::SP_DriveFDIcon),
                                         T(texts.saveAs));
    // Closes only the active sub-window; the close-all entries here and in the Windows menu close
    // every one.
    QAction* closeAction = fileMenu_->addAction(T(texts.close), mdi_,
                                                &QMdiArea::closeActiveSubWindow);
    closeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    fileMenu_->addAction(T(texts.closeAll), mdi_, &QMdiArea::closeAllSubWindows);
    recentMenu_ = fileMenu_->addMenu(T(texts.recent));
    fileMenu_->addSeparator();
    fileMenu_->addAction(T(texts.installDriver), this,
                         [this] { program_.Ui().RunDriverInstaller(); });
    fileMenu_->addAction(T(texts.options), this, [this] {
        // A new dialog is built for each choice, run modally and destroyed when the lambda
        // returns.
        TfrmOptionsDialog dialog(program_.Options(), program_.Ui(), this);
        dialog.exec();
    });
    fileMenu_->addSeparator();
    QAction* quitAction = fileMenu_->addAction(T(texts.quit), this, &QWidget::close);
    quitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Re-checking just before the menu opens keeps Save and Save As in step with the active
    // sub-window at that moment.
    connect(fileMenu_, &QMenu::aboutToShow, this, [this] { UpdateProjectCommands(); });

    deviceMenu_ = menuBar()->addMenu(T(texts.device));
    infoMenu_ = deviceMenu_->addMenu(T(texts.information));
    uploadAction_ = deviceMenu_->addAction(T(texts.upload));
    uploadAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    downloadMenu_ = deviceMenu_->addMenu(T(texts.download));
    firmwareMenu_ = deviceMenu_->addMenu(T(texts.firmware));
    diagMenu_ = deviceMenu_->addMenu(T(texts.diag));
    // Information, Download and Firmware Update each list the link layers, while Upload stays a
    // single action.
    for (QMenu* linkMenu : {infoMenu_, downloadMenu_, firmwareMenu_}) {
        UpdateLinkMenu(linkMenu);
    }
    UpdateTestMenu();
    connect(deviceMenu_, &QMenu::aboutToShow, this, [this] { UpdateProjectCommands(); });

    QMenu* windowMenu = menuBar()->addMenu(T(texts.windows));
    windowMenu->addAction(T(texts.cascade), mdi_, &QMdiArea::cascadeSubWindows);
    windowMenu->addAction(T(texts.tile), mdi_, &QMdiArea::tileSubWindows);
    windowMenu->addAction(T(texts.closeAll), mdi_, &QMdiArea::closeAllSubWindows);

    // The help menu's title is a fixed "?" and is not taken from the text table.
    QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("?"));
    QAction* manual = helpMenu->addAction(T(texts.userManual), this, &TfrmMainWindow::OnUserManual);
    manual->setShortcut(QKeySequence(Qt::Key_F1));
    helpMenu->addSeparator();
    helpMenu->addAction(T(texts.contact), this, [this] {
        // The address is read from the options when the command is chosen, so a change in the
        // options applies without rebuilding the menu.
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
    // The tool bar shares the same QAction objects, so their enabled state and shortcuts follow
    // the menu's.
    for (QAction* action : fileMenu_->actions()) {
        if (!action->icon().isNull()) {
            bar->addAction(action);
        }
    }
    bar->addSeparator();
    scaleBox_ = new QComboBox(bar);
    // Each item keeps its percentage as item data; index 2, set below, is 100%.
    for (const int percent : {50, 75, 100, 150}) {
        scaleBox_->addItem(QString::number(percent) + QLatin1Char('%'), percent);
    }
    scaleBox_->setFixedWidth(66);
    scaleBox_->setCurrentIndex(2);
    bar->addWidget(scaleBox_);
    bar->addSeparator();
    // Download and Information appear as buttons that pop up their link submenus.
    bar->addAction(downloadMenu_->menuAction());
    bar->addAction(uploadAction_);
    bar->addAction(infoMenu_->menuAction());
}

// GetImage returns null for names of four characters or fewer and for pictures that fail to load;
// the entry then has an empty icon and shows only its text.
QIcon TfrmMainWindow::LinkIcon(const std::string& pictureName) {
    const QImage* picture = program_.Images().GetImage(QString::fromStdString(pictureName));
    if (picture == nullptr) {
        return {};
    }
    QPixmap icon = QPixmap::fromImage(*picture);
    // Pixels exactly equal to the key colour 255,0,255 are masked out; all others stay opaque.
    icon.setMask(icon.createMaskFromColor(kTransparentKey, Qt::MaskInColor));
    return QIcon(icon);
}

void TfrmMainWindow::UpdateLinkMenu(QMenu* menu) {
    // One entry per link layer, in registration order. Running a command over a link needs
    // the project operations, which this build does not have yet: until then the entries
    // show the interfaces but cannot be chosen.
    menu->clear();
    const TLinkLayerList& links = program_.CommManager().LinkLayers;
    for (std::size_t i = 0; i < links.Count(); ++i) {
        const TAbstractLinkLayer& link = links.GetItem(i);
        QAction* item = menu->addAction(LinkIcon(link.IconName), QString::fromStdString(link.Name));
        // The action keeps the link's position in the link list as its data.
        item->setData(static_cast<int>(i));
        item->setEnabled(false);
    }
    // With no link layers the whole submenu is greyed.
    menu->setEnabled(links.Count() > 0);
}

void TfrmMainWindow::UpdateTestMenu() {
    diagMenu_->clear();
    TTestDialogsManager& tests = program_.TestDialogs();
    for (std::size_t i = 0; i < tests.Count(); ++i) {
        QAction* item = diagMenu_->addAction(QString::fromStdString(tests.GetItem(i).Caption));
        item->setData(static_cast<int>(i));
        // The lambda captures only the index and looks the test up again when triggered. The
        // bounds check skips the call if the registry has fewer tests by then.
        connect(item, &QAction::triggered, this, [this, i] {
            TTestDialogsManager& registered = program_.TestDialogs();
            if (i < registered.Count()) {
                // Started from the menu, a test searches for its device itself.
                registered.GetItem(i).Execute(nullptr);
            }
        });
    }
}

// Returns an empty string when the dialog is cancelled or returns no file; every caller treats
// empty as "do nothing".
QString TfrmMainWindow::AskForFileToOpen(const QString& title, const QStringList& filters) {
    QFileDialog dialog(this, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile accepts only a file that already exists on disk.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters);
    // The suffix is appended to a typed name that has no extension.
    dialog.setDefaultSuffix(filters_.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

void TfrmMainWindow::UpdateProjectCommands() {
    const bool hasProject = mdi_->activeSubWindow() != nullptr;
    saveAction_->setEnabled(hasProject);
    saveAsAction_->setEnabled(hasProject);
    uploadAction_->setEnabled(hasProject);
    scaleBox_->setEnabled(hasProject);
}

void TfrmMainWindow::UpdateRecentMenu() {
    // Rebuilt from scratch on every call, following the options' recent list in its stored order.
    recentMenu_->clear();
    const std::vector<std::string>& recent = program_.Options().Recent;
    if (recent.empty()) {
        // With no recent files the submenu holds a single "..." entry that runs the Open command.
        recentMenu_->addAction(QStringLiteral("..."), this, &TfrmMainWindow::OnOpenProject);
        return;
    }
    for (const std::string& entry : recent) {
        const QString path = QString::fromStdString(entry);
        // The label is the shortened path; the full path goes to the tool tip and the status bar.
        QAction* item = recentMenu_->addAction(ShortenPath(path));
        item->setToolTip(path);
        item->setStatusTip(path);
        // The path is captured by value, so each entry opens its own file even after the options'
        // list changes.
        connect(item, &QAction::triggered, this, [this, path] { OpenProjectFile(path); });
    }
}

// Moves the path to the top of the options' recent list, then rebuilds the menu so it matches.
void TfrmMainWindow::PutRecentFirst(const QString& path) {
    program_.Options().PutRecentFirst(path.toStdString());
    UpdateRecentMenu();
}

bool TfrmMainWindow::OpenProjectFile(const QString& path) {
    // Projects are opened through the loader of their extension. This build registers no
    // project-file loader yet, so every file is of an unsupported type.
    Q_UNUSED(path);
    // Shown through Ui(), which is the scripted UI services when the program was given them.
    program_.Ui().ShowMessage(SharedText(Shared::ErrorTitle), Text(texts.unsupportedType),
                              MessageIcon::Error, MessageButtons::Ok);
    return false;
}

void TfrmMainWindow::OnOpenProject() {
    const QString file = AskForFileToOpen(T(texts.open), filters_.open);
    if (file.isEmpty()) {
        return;
    }
    // The wait cursor covers only the open itself, and is restored before any recent-list update.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool opened = OpenProjectFile(file);
    QApplication::restoreOverrideCursor();
    if (opened) {
        // The absolute path is stored, so the recent entry still opens the same file whatever the
        // current directory is later.
        PutRecentFirst(QFileInfo(file).absoluteFilePath());
    }
}

// Unlike Open, an import shows no wait cursor and never enters the recent list.
void TfrmMainWindow::OnImportProject() {
    const QString file = AskForFileToOpen(T(texts.import), filters_.import);
    if (!file.isEmpty()) {
        OpenProjectFile(file);
    }
}

void TfrmMainWindow::OnUserManual() {
    // The manual is looked up next to the executable. A folder such as /opt/app gets a slash
    // appended, while a root folder "/" is left as it is.
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    const QString path = folder + QString::fromStdString(SharedText(Shared::HelpFile));
    if (QFileInfo::exists(path)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        return;
    }
    // When the file is absent, the error quotes the full path between the shared prefix and suffix
    // texts.
    program_.Ui().ShowMessage(SharedText(Shared::ErrorTitle),
                              SharedText(Shared::FilePrefix) + path.toStdString() +
                                  SharedText(Shared::NotFoundSuffix),
                              MessageIcon::Error, MessageButtons::Ok);
}

// The about box is modal and lives only for this call.
void TfrmMainWindow::OnAbout() {
    TfrmAboutBox about(program_.Images(), program_.Options(), this);
    about.exec();
}

// Qt calls this on every show, including after a restore. shownOnce_ limits the setup below to the
// first show, so the owner window is set and a pending file opened only once.
void TfrmMainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_) {
        return;
    }
    shownOnce_ = true;
    program_.QtUi().SetOwnerWindow(this);
    if (!openAfterShow_.isEmpty()) {
        // Queued, so that the window is on screen before a message box can appear.
        QTimer::singleShot(0, this, [this] {
            // The pending path is taken and cleared before opening, so it is consumed exactly
            // once.
            const QString file = openAfterShow_;
            openAfterShow_.clear();
            if (OpenProjectFile(file)) {
                PutRecentFirst(QFileInfo(file).absoluteFilePath());
            }
        });
    }
}

}  // namespace zt
