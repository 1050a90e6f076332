#pragma once

#include <QIcon>
#include <QMainWindow>
#include <QString>

#include "core/file_filters.h"

class QAction;
class QComboBox;
class QMenu;

namespace zt {

class MdiLogoArea;
class Program;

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

    // Exposed for tests.
    QMenu* RecentMenu() const { return recentMenu_; }
    QMenu* InformationMenu() const { return infoMenu_; }
    QMenu* DownloadMenu() const { return downloadMenu_; }
    QMenu* FirmwareMenu() const { return firmwareMenu_; }
    QMenu* DiagnosticMenu() const { return diagMenu_; }
    const FileDialogFilters& Filters() const { return filters_; }
    void UpdateRecentMenu();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateMenus();
    void CreateToolBar();
    void UpdateProjectCommands();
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
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* uploadAction_ = nullptr;
    QComboBox* scaleBox_ = nullptr;
    FileDialogFilters filters_;
    QString openAfterShow_;
    bool shownOnce_ = false;
};

}  // namespace zt
