#pragma once

#include <QIcon>
#include <QMainWindow>
#include <QString>
#include <QUrl>
#include <functional>

#include "file_filters.h"

#include <QPointer>

class QAction;
class QComboBox;
class QMenu;

namespace zt {

class MdiLogoArea;
class Program;
class TAbstractLinkLayer;
class TAbstractProject;
class TProjectForm;

// The program's MDI frame: menus, tool bar with the scale box, status bar and the client
// area with the logo in which project windows live.
class TfrmMainWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMainWindow(Program& program);
    ~TfrmMainWindow() override;

    static void RegisterTexts();

    // Opens a project file as the Open command does; true on success. A file opened from
    // the menus or the command line goes to the top of the recent files.
    bool OpenProjectFile(const QString& path);

    // Opens this file once the window has been shown (the command line's "/O").
    void OpenAfterShow(const QString& path) { openAfterShow_ = path; }

    // The project window that the user works in; none without one.
    TProjectForm* ActiveProjectForm() const;
    TAbstractProject* ActiveProject() const;

    // Exposed for tests.
    QMenu* FileMenu() const { return fileMenu_; }
    QMenu* DeviceMenu() const { return deviceMenu_; }
    QMenu* WindowMenu() const { return windowMenu_; }
    QAction* SaveAction() const { return saveAction_; }
    QAction* SaveAsAction() const { return saveAsAction_; }
    QAction* UploadAction() const { return uploadAction_; }
    QComboBox* ScaleBox() const { return scaleBox_; }
    MdiLogoArea* Mdi() const { return mdi_; }
    QMenu* RecentMenu() const { return recentMenu_; }
    QMenu* InformationMenu() const { return infoMenu_; }
    QMenu* DownloadMenu() const { return downloadMenu_; }
    QMenu* FirmwareMenu() const { return firmwareMenu_; }
    QMenu* DiagnosticMenu() const { return diagMenu_; }
    const FileDialogFilters& Filters() const { return filters_; }
    // What opens the user manual's page: the desktop's viewer by default; true when one took it.
    void SetDocumentOpener(std::function<bool(const QUrl&)> opener) {
        openDocument_ = std::move(opener);
    }
    void UpdateRecentMenu();

protected:
    void showEvent(QShowEvent* event) override;
    // Quitting asks every modified project whether to save it, as closing it does; a Cancel
    // or a save that fails keeps the program and every project open, and so does a device
    // operation that runs.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateMenus();
    void CreateToolBar();
    void UpdateProjectCommands();
    // Asks each project window, the most recently used first, and closes them all once every
    // one has agreed; false as soon as one refuses, with none closed.
    bool CloseProjectWindows();
    // Puts the active project's own menu between the Device and the Windows menu.
    void MergeProjectMenu();
    void UpdateWindowMenu();
    void ConnectProjectEnvironment();
    void ShowProjectWindow(TProjectForm& form);
    std::string AskSaveFileName(const std::string& fileName);
    void RunOnLink(QMenu* menu, int linkIndex);
    void OnSave(bool asNewFile);
    void OnUpload();
    void OnFirmwareUpdate(TAbstractLinkLayer& link);
    void OnScaleChosen(int index);
    void UpdateLinkMenu(QMenu* menu);
    void UpdateTestMenu();
    QIcon LinkIcon(const std::string& pictureName);
    QString AskForFileToOpen(const QString& title, const QStringList& filters);
    void OnOpenProject();
    void OnImportProject();
    void OnUserManual();
    void OnAbout();
    void PutRecentFirst(const QString& path);

    Program& program_;
    MdiLogoArea* mdi_;
    QMenu* fileMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QMenu* deviceMenu_ = nullptr;
    QMenu* infoMenu_ = nullptr;
    QMenu* downloadMenu_ = nullptr;
    QMenu* firmwareMenu_ = nullptr;
    QMenu* diagMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QAction* windowListStart_ = nullptr;
    // The project menu merged into the menu bar, from the window that owns it.
    QPointer<QMenu> mergedMenu_;
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* uploadAction_ = nullptr;
    QComboBox* scaleBox_ = nullptr;
    FileDialogFilters filters_;
    QString openAfterShow_;
    bool shownOnce_ = false;
    std::function<bool(const QUrl&)> openDocument_;
};

}  // namespace zt
