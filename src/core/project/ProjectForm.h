#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/dataid.h"

class QAction;
class QMenu;
class QSplitter;

namespace zt {

class TAbstractProject;
struct TRootMenuItem;
class TErrorListDock;
class TPictureViewport;

// The window of one project: the device picture in a scrolled area, the compile messages
// docked below it (hidden while there are none) and the project's root menu, which the main
// window merges into its own. The window owns its project: closing the window frees it. A
// modified project asks whether to save first; the answer Cancel, or a save that fails or is
// cancelled, keeps the window open.
class TProjectForm final : public QWidget {
    Q_OBJECT
  public:
    // The height the message dock opens with.
    static constexpr int kDockHeight = 74;

    // Registers the window's texts; start-up calls it once.
    static void RegisterTexts();

    explicit TProjectForm(std::unique_ptr<TAbstractProject> project, QWidget* parent = nullptr);
    ~TProjectForm() override;

    TAbstractProject& Project() const { return *project_; }
    TPictureViewport& Picture() const { return *picture_; }
    // The project's commands; empty and hidden for a project without a root menu.
    QMenu* RootMenu() const { return rootMenu_; }
    // The panel that holds the compile messages.
    QWidget* MessageDock() const { return dock_; }
    TErrorListDock& Messages() const { return *messages_; }

    void SetCaption(const std::string& caption);
    // Fills the root menu from the project's commands.
    void BuildRootMenu();
    // Selects the primitive that shows a compile message's data item and scrolls it into
    // view; an item that nothing shows any more selects nothing.
    void SelectMessageItem(DataId item);

    // Asks whether to save a modified project: true when the window may close. Yes saves
    // (true only when the save succeeded), No agrees without saving, Cancel refuses.
    bool QueryClose();
    // Closes the window without asking again, once its project has agreed through QueryClose
    // (the program's quit asks every project before it closes any).
    void CloseAsAgreed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    struct GuardedAction {
        QAction* action;
        std::function<bool()> enabled;
    };

    void AddMenuItems(QMenu& menu, const std::vector<TRootMenuItem>& items);
    // While the menu is open its commands show whether they may run.
    void ShowCommandStates();
    void EnableCommands();
    void NotifyProjectWindows() const;

    std::unique_ptr<TAbstractProject> project_;
    QSplitter* splitter_;
    TPictureViewport* picture_;
    QWidget* dock_;
    QMenu* rootMenu_;
    // The commands that may not always run, and the submenus of the root menu.
    std::vector<GuardedAction> guardedActions_;
    std::vector<QMenu*> submenus_;
    std::unique_ptr<TErrorListDock> messages_;
    bool closeAgreed_ = false;
};

// Lays out a family project that has built its controllers and data, draws its modules,
// gives it its window, caption and root menu, and shows the window where the environment
// shows project windows. The window owns the project from then on; the project is returned.
TAbstractProject* OpenProjectWindow(std::unique_ptr<TAbstractProject> project);

}  // namespace zt
