#pragma once

#include <QCursor>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

#include "core/project/picture_viewport.h"
#include "core/qt_key_menu.h"
#include "picture/editorServices.h"

namespace zt {

// Passes a change of the selection of primitives on to every window once the current input
// event has been handled (a queued signal): the key editors listen to it.
class QtSelectionNotifier final : public QObject, public TSelectionObserver {
    Q_OBJECT
  public:
    void SelectionChanged() override;

  signals:
    void selectionChanged();
};

// Shows the pointer shapes the picture asks for on the picture the pointer is over.
class QtCursorSink final : public TCursorSink {
  public:
    // The picture that gets the shapes; each picture names itself when the mouse reaches it.
    void SetTarget(QWidget* target) { target_ = target; }
    // A shape the picture may ask for by id (the key edge cursors). It is drawn when it is
    // first asked for, so that start-up does not draw shapes that a run may never show.
    void RegisterCursor(int cursorId, std::function<QCursor()> draw);
    void SetCursor(int cursorId) override;

  private:
    struct Shape {
        std::function<QCursor()> draw;
        std::optional<QCursor> drawn;
    };
    QPointer<QWidget> target_;
    std::map<int, Shape> cursors_;
};

// The project the user works in: as the window that knows it tells (the main window, once it
// shows project windows), else the project of the picture the user last pressed in or gave
// the keyboard focus to. A press names its picture before it reaches the picture, so the
// selection already belongs to that project when the press is handled.
class QtActiveProject final : public TActiveProjectSource {
  public:
    using Provider = std::function<TAbstractFormController*()>;

    void SetProvider(Provider provider) { provider_ = std::move(provider); }
    void PictureActivated(TPictureViewport* picture) { lastPicture_ = picture; }
    TAbstractFormController* ActiveProject() override;

  private:
    Provider provider_;
    QPointer<TPictureViewport> lastPicture_;
};

// The Qt side of the services the device pictures use.
struct QtPictureServices {
    QtSelectionNotifier selectionNotifier;
    QtCursorSink cursors;
    QtActiveProject activeProject;
    QtKeyMenu keyMenu;
};

}  // namespace zt
