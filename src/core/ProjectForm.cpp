/*
 * TProjectForm is the window of one project and owns it. A vertical splitter holds the picture
 * viewport above a hidden dock that carries the message list. The form makes itself the project's
 * view, form and message owner, and its destructor undoes those links before freeing the project.
 * OpenProjectWindow lays out and paints the project, builds the form, caption and root menu, and
 * passes the window to the environment's showWindow. Closing asks to save when the project is
 * modified.
 */
#include "core/ProjectForm.h"

#include <QCloseEvent>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

#include "base/languages.h"
#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "comm/proj_info.h"
#include "core/ErrorList.h"
#include "core/abstractProject.h"
#include "core/menu_images.h"
#include "core/picture_viewport.h"
#include "picture/editorContext.h"
#include "picture/primTemplate.h"

namespace zt {
namespace {

struct ProjectFormTexts {
    // Holds -1 until RegisterTexts runs, which must happen before QueryClose reads it.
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

// picture_ dereferences project_, so project_ must be declared, and therefore initialised, before
// it.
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
    // Extra height goes to the picture; the dock keeps its own height.
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    auto* dockLayout = new QVBoxLayout(dock_);
    dockLayout->setContentsMargins(0, 0, 0, 0);
    // The dock starts hidden; the splitter sizes give it kDockHeight beside the picture once it is
    // shown.
    dock_->setMinimumHeight(kDockHeight / 2);
    dock_->resize(dock_->width(), kDockHeight);
    dock_->hide();
    splitter_->setSizes({1000, kDockHeight});

    // Clicking a message item selects and scrolls to the primitive it names.
    messages_ = std::make_unique<TErrorListDock>(*dock_, project_->Messages(),
                                                 [this](DataId item) { SelectMessageItem(item); });
    project_->Messages().Owner = messages_.get();
    project_->SetView(picture_);
    project_->SetForm(this);

    // The root menu stays invisible until BuildRootMenu finds at least one item.
    rootMenu_->menuAction()->setVisible(false);
    // Keyboard focus given to the form passes to the picture.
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
    // Runs after the project is freed, so listeners see this window's project gone.
    if (environment.projectWindowsChanged) {
        environment.projectWindowsChanged();
    }
}

void TProjectForm::SetCaption(const std::string& caption) {
    setWindowTitle(Qs(caption));
}

void TProjectForm::BuildRootMenu() {
    rootMenu_->clear();
    rootMenu_->setTitle(Qs(project_->ProjectInfo().ModelCaption));
    const std::vector<TRootMenuItem> items = project_->RootMenuItems();
    for (const TRootMenuItem& item : items) {
        QAction* action = rootMenu_->addAction(Qs(item.caption));
        // A negative image index leaves the action without an icon.
        if (item.imageIndex >= 0) {
            action->setIcon(MenuImage(item.imageIndex));
        }
        // The callback is copied into the lambda, so the action does not depend on items; an empty
        // callback does nothing.
        connect(action, &QAction::triggered, this, [onClick = item.onClick] {
            if (onClick) {
                onClick();
            }
        });
    }
    rootMenu_->menuAction()->setVisible(!items.empty());
}

void TProjectForm::SelectMessageItem(DataId item) {
    // An item that no shown primitive represents is ignored.
    TAbstractGraphicalPrimitive* shown = project_->Primitives().FindByDataId(item);
    if (shown == nullptr) {
        return;
    }
    project_->Context().Selection().SelectOnly(*shown);
    // The primitive's whole pixel rectangle, from its local origin, is converted to absolute
    // coordinates.
    project_->ScrollIntoView(shown->LocalToAbsolute(
        {0, 0, shown->GetPixelWidth(), shown->GetPixelHeight()}));
}

bool TProjectForm::QueryClose() {
    // An unmodified project closes without asking.
    if (!project_->Modified()) {
        return true;
    }
    UiServices& ui = project_->Environment().ui;
    // Yes closes only if saving succeeds; No closes without saving; Cancel and any other answer
    // keep the window open.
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

void TProjectForm::closeEvent(QCloseEvent* event) {
    if (!QueryClose()) {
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
    // Listeners are notified only when the window becomes active, not when it loses activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        NotifyProjectWindows();
    }
}

void TProjectForm::NotifyProjectWindows() const {
    // project_ is null once the destructor has reset it.
    if (project_ && project_->Environment().projectWindowsChanged) {
        project_->Environment().projectWindowsChanged();
    }
}

TAbstractProject* OpenProjectWindow(std::unique_ptr<TAbstractProject> project) {
    TAbstractProject& opened = *project;
    // Layout and painting happen before the form exists, so the picture has content from the
    // start.
    opened.Relayout();
    opened.Primitives().PaintAll();
    auto form = std::make_unique<TProjectForm>(std::move(project));
    TProjectForm& shown = *form;
    // The caption and root menu are built once the form exists and has been set as the project's
    // form.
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
    // Returns the project, which the window now owns; the pointer is valid while the window lives.
    return &opened;
}

}  // namespace zt
