#include "ProjectForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

#include "base/languages.h"
#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "comm/proj_info.h"
#include "ErrorList.h"
#include "abstractProject.h"
#include "core/window/menu_images.h"
#include "picture_viewport.h"
#include "picture/editorContext.h"
#include "picture/primTemplate.h"

namespace zt {
namespace {

struct ProjectFormTexts {
    int saveChanges = -1;
};
ProjectFormTexts texts;

QString Qs(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

void TProjectForm::RegisterTexts() {
    texts.saveChanges =
        RegisterText("Project changed. Save changes?", "Проект изменился. Сохранить изменения?");
}

TProjectForm::TProjectForm(std::unique_ptr<TAbstractProject> project, QWidget* parent)
    : QWidget(parent),
      project_(std::move(project)),
      splitter_(new QSplitter(Qt::Vertical, this)),
      picture_(new TPictureViewport(*project_, project_->Environment().pictureServices, splitter_)),
      dock_(new QWidget(splitter_)),
      rootMenu_(new QMenu(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
    splitter_->setChildrenCollapsible(false);
    splitter_->setHandleWidth(3);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    auto* dockLayout = new QVBoxLayout(dock_);
    dockLayout->setContentsMargins(0, 0, 0, 0);
    dock_->setMinimumHeight(kDockHeight / 2);
    dock_->resize(dock_->width(), kDockHeight);
    dock_->hide();
    splitter_->setSizes({1000, kDockHeight});

    messages_ = std::make_unique<TErrorListDock>(*dock_, project_->Messages(),
                                                 [this](DataId item) { SelectMessageItem(item); });
    project_->Messages().Owner = messages_.get();
    project_->SetView(picture_);
    project_->SetForm(this);

    rootMenu_->menuAction()->setVisible(false);
    connect(rootMenu_, &QMenu::aboutToShow, this, &TProjectForm::ShowCommandStates);
    connect(rootMenu_, &QMenu::aboutToHide, this, &TProjectForm::EnableCommands);
    setFocusProxy(picture_);
}

TProjectForm::~TProjectForm() {
    // The picture and the message list refer to the project: they go first, and the project
    // forgets its window before it is freed.
    project_->Messages().Owner = nullptr;
    messages_.reset();
    project_->SetView(nullptr);
    project_->SetForm(nullptr);
    delete picture_;
    picture_ = nullptr;
    TProjectEnvironment& environment = project_->Environment();
    project_.reset();
    // The key editors may have shown keys of the project just freed: they reload from what
    // is left (the project's closing took its keys out of the selection and forgot it as the
    // active project window).
    environment.editor.Services().selectionObserver.SelectionChanged();
    if (environment.projectWindowsChanged) {
        environment.projectWindowsChanged();
    }
}

void TProjectForm::SetCaption(const std::string& caption) {
    setWindowTitle(Qs(caption));
}

void TProjectForm::BuildRootMenu() {
    // A command may rebuild the menu while its own action is still signalling, so the old
    // actions and submenus are taken out now and freed once control is back in the event loop.
    // The window shows only the hot-key actions.
    for (QAction* action : actions()) {
        removeAction(action);
    }
    guardedActions_.clear();
    for (QAction* action : rootMenu_->actions()) {
        rootMenu_->removeAction(action);
        if (action->parent() == rootMenu_) {
            action->deleteLater();
        }
    }
    for (QMenu* submenu : submenus_) {
        submenu->deleteLater();
    }
    submenus_.clear();
    rootMenu_->setTitle(Qs(project_->ProjectInfo().ModelCaption));
    const std::vector<TRootMenuItem> items = project_->RootMenuItems();
    AddMenuItems(*rootMenu_, items);
    rootMenu_->menuAction()->setVisible(!items.empty());
}

void TProjectForm::AddMenuItems(QMenu& menu, const std::vector<TRootMenuItem>& items) {
    for (const TRootMenuItem& item : items) {
        if (item.submenu) {
            QMenu* submenu = menu.addMenu(Qs(item.caption));
            submenus_.push_back(submenu);
            if (item.imageIndex >= 0) {
                submenu->setIcon(MenuImage(item.imageIndex));
            }
            AddMenuItems(*submenu, item.items);
            submenu->menuAction()->setVisible(!item.items.empty());
            continue;
        }
        QAction* action = menu.addAction(Qs(item.caption));
        if (item.imageIndex >= 0) {
            action->setIcon(MenuImage(item.imageIndex));
        }
        connect(action, &QAction::triggered, this,
                [onClick = item.onClick, enabled = item.enabled] {
                    if (onClick && (!enabled || enabled())) {
                        onClick();
                    }
                });
        if (!item.shortcut.empty()) {
            action->setShortcut(QKeySequence(Qs(item.shortcut)));
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(action);
        }
        if (item.enabled) {
            guardedActions_.push_back({action, item.enabled});
        }
    }
}

void TProjectForm::ShowCommandStates() {
    for (const GuardedAction& guarded : guardedActions_) {
        guarded.action->setEnabled(guarded.enabled());
    }
}

void TProjectForm::EnableCommands() {
    // A closed menu keeps every command enabled, so that a hot key reaches the command, which
    // asks its own condition at that moment.
    for (const GuardedAction& guarded : guardedActions_) {
        guarded.action->setEnabled(true);
    }
}

void TProjectForm::SelectMessageItem(DataId item) {
    TAbstractGraphicalPrimitive* shown = project_->Primitives().FindByDataId(item);
    if (shown == nullptr) {
        return;
    }
    project_->Context().Selection().SelectOnly(*shown);
    project_->ScrollIntoView(shown->LocalToAbsolute(
        {0, 0, shown->GetPixelWidth(), shown->GetPixelHeight()}));
}

bool TProjectForm::QueryClose() {
    if (!project_->Modified()) {
        return true;
    }
    UiServices& ui = project_->Environment().ui;
    switch (ui.ShowMessage(SharedText(Shared::WarningTitle), Text(texts.saveChanges),
                           MessageIcon::Warning, MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
        return project_->Save();
    case MessageAnswer::No:
        return true;
    default:
        return false;
    }
}

void TProjectForm::CloseAsAgreed() {
    closeAgreed_ = true;
    // Inside an MDI area the frame closes, and with it this window.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!(frame != nullptr ? frame : this)->close()) {
        closeAgreed_ = false;
    }
}

void TProjectForm::closeEvent(QCloseEvent* event) {
    if (!closeAgreed_ && !QueryClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // A window of its own frees itself; inside an MDI area its frame frees it.
    if (parentWidget() == nullptr) {
        setAttribute(Qt::WA_DeleteOnClose);
    }
}

void TProjectForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        NotifyProjectWindows();
    }
}

void TProjectForm::NotifyProjectWindows() const {
    if (project_ && project_->Environment().projectWindowsChanged) {
        project_->Environment().projectWindowsChanged();
    }
}

TAbstractProject* OpenProjectWindow(std::unique_ptr<TAbstractProject> project) {
    TAbstractProject& opened = *project;
    opened.Relayout();
    opened.Primitives().PaintAll();
    auto form = std::make_unique<TProjectForm>(std::move(project));
    TProjectForm& shown = *form;
    opened.UpdateCaption();
    shown.BuildRootMenu();
    shown.Picture().ContentResized({opened.ContentWidth(), opened.ContentHeight()});
    TProjectEnvironment& environment = opened.Environment();
    // The place that shows the window takes it over (an MDI area puts it into a frame that
    // frees it). Without one the window stays hidden, reached through the project's Form,
    // and frees itself when it is closed.
    TProjectForm* window = form.release();
    if (environment.showWindow) {
        environment.showWindow(*window);
    }
    return &opened;
}

}  // namespace zt
