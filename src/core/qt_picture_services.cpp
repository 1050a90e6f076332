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
    if (cursorId == kDefaultCursor || found == cursors_.end()) {
        target_->unsetCursor();
    } else {
        target_->setCursor(found->second);
    }
}

TAbstractFormController* QtActiveProject::ActiveProject() {
    if (provider_) {
        return provider_();
    }
    return lastPicture_ != nullptr ? &lastPicture_->Project() : nullptr;
}

}  // namespace zt
