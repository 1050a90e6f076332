#include "labels/labelPageSink.h"

#include <QPagedPaintDevice>

namespace zt {

QPainter* TPagedDeviceSink::Begin() {
    return painter_.begin(&device_) ? &painter_ : nullptr;
}

bool TPagedDeviceSink::NewPage() {
    return device_.newPage();
}

bool TPagedDeviceSink::Finish() {
    return !painter_.isActive() || painter_.end();
}

QSize TPagedDeviceSink::PageSize() const {
    return {device_.width(), device_.height()};
}

double TPagedDeviceSink::DotsPerInch() const {
    return device_.logicalDpiX();
}

}  // namespace zt
