/*
 * Implements the Qt side of the picture services: queued selection signals, pointer shapes drawn
 * on first use, and the lookup of the active project.
 */
#include "core/qt_picture_services.h"

#include <QMetaObject>

namespace zt {

void QtSelectionNotifier::SelectionChanged() {
    QMetaObject::invokeMethod(
        this, [this] { emit selectionChanged(); }, Qt::QueuedConnection);
}

void QtCursorSink::SetCursor(int cursorId) {
    if (target_ == nullptr) {
        return;
    }
    const auto found = cursors_.find(cursorId);
    // The default id, or an id that was never registered, falls back to the widget's own cursor.
    if (cursorId == kDefaultCursor || found == cursors_.end()) {
        target_->unsetCursor();
        return;
    }
    Shape& shape = found->second;
    if (!shape.drawn) {
        shape.drawn = shape.draw();
    }
    target_->setCursor(*shape.drawn);
}

void QtCursorSink::RegisterCursor(int cursorId, std::function<QCursor()> draw) {
    cursors_[cursorId] = Shape{std::move(draw), std::nullopt};
}

TAbstractFormController* QtActiveProject::ActiveProject() {
    // A provider that is set always decides, even when it answers null.
    if (provider_) {
        return provider_();
    }
    return lastPicture_ != nullptr ? &lastPicture_->Project() : nullptr;
}

}  // namespace zt
