#pragma once

#include <QAbstractScrollArea>
#include <QPoint>
#include <QPointer>

#include "picture/formView.h"
#include "picture/pictureInput.h"

namespace zt {

class TAbstractFormController;
struct QtPictureServices;

// The scrolled area of a project window that shows the project's device picture: it copies
// the modules' bitmaps to the screen, draws the rubber band, and hands the mouse and the
// keyboard to the picture in content pixels. A drag that leaves it over another project's
// picture goes on there: this picture keeps the mouse and passes the moves and the release
// to the other one, which it activates.
class TPictureViewport final : public QAbstractScrollArea, public TFormView {
    Q_OBJECT
  public:
    // services: where the picture's pointer shapes go and which picture the user works in
    // (none: nobody is told).
    TPictureViewport(TAbstractFormController& project, QtPictureServices* services,
                     QWidget* parent = nullptr);
    ~TPictureViewport() override;

    TAbstractFormController& Project() const { return project_; }
    TPictureInput& Input() { return input_; }

    void InvalidateArea(const TRect& contentRect) override;
    void InvalidateAll() override;
    void ContentResized(TSize size) override;
    TPoint ScrollPosition() const override;
    TSize ClientSize() const override;
    void ScrollTo(TPoint position) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    TPoint ContentPoint(QPoint viewportPoint) const;
    // The picture that gets the mouse now: another one while a drag goes on over it.
    TPictureViewport& MouseTarget();
    // The point in the target's content for a position on the screen.
    TPoint TargetPoint(TPictureViewport& target, QPointF globalPosition) const;
    void FollowDragAcrossWindows(QPointF globalPosition);
    void ActivateForDrag();
    void UpdateScrollRanges();
    // Hover reaches a press that came without a move first (the platform the pictures were
    // made for reports a move with every press).
    void MoveBeforePress(const QMouseEvent& event);
    // The user works in this picture now: its pointer shapes show, its project is active, and
    // the content editors follow it when they followed another.
    void Activated();
    // The pointer left the picture: the default pointer shape and no hover mark.
    void PointerLeft();

    TAbstractFormController& project_;
    QtPictureServices* services_;
    TPictureInput input_;
    TSize content_;
    QPointer<TPictureViewport> dragTarget_;
    QPoint lastMove_;
    bool moved_ = false;
    int wheelRemainder_ = 0;
};

}  // namespace zt
