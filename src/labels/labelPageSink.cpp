#include "labels/labelPageSink.h"

#include <QPagedPaintDevice>
#include <algorithm>

namespace zt {

std::vector<std::size_t> PrintedPageOrder(std::size_t pageCount, const TPrintCopies& copies) {
    std::vector<std::size_t> set(pageCount);
    for (std::size_t index = 0; index < pageCount; ++index) {
        set[index] = copies.LastPageFirst ? pageCount - 1 - index : index;
    }
    const auto count = static_cast<std::size_t>(std::max(1, copies.Count));
    std::vector<std::size_t> order;
    order.reserve(pageCount * count);
    if (copies.Collate) {
        for (std::size_t copy = 0; copy < count; ++copy) {
            order.insert(order.end(), set.begin(), set.end());
        }
    } else {
        for (const std::size_t page : set) {
            order.insert(order.end(), count, page);
        }
    }
    return order;
}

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
