/*
 * Works out which page indexes are printed, in which order and how often, and wraps a Qt paged
 * device as a page sink. PrintedPageOrder first cuts the range down to the job's pages and
 * reverses it for last-page-first. It then repeats the pages either as whole collated sets or page
 * by page. TPagedDeviceSink opens one QPainter on the device in Begin and closes it in Finish.
 */
#include "labels/labelPageSink.h"

#include <QPagedPaintDevice>
#include <algorithm>

namespace zt {
namespace {

// The indexes of the job's pages that the range names, first to last.
std::vector<std::size_t> PagesInRange(std::size_t pageCount, const TPrintPageRange& range) {
    std::size_t first = 0;
    std::size_t end = pageCount;
    if (range.From != 0 || range.To != 0) {
        const auto [low, high] = std::minmax(range.From, range.To);
        // With From 5, To 3 and 4 pages, low is 3 and high is 5, giving indexes 2 and 3. A start
        // below 1 counts from the first page, and a start past the last page leaves the list
        // empty.
        first = static_cast<std::size_t>(std::max(1, low)) - 1;
        end = std::min(pageCount, static_cast<std::size_t>(std::max(0, high)));
    }
    std::vector<std::size_t> pages;
    for (std::size_t index = first; index < end; ++index) {
        pages.push_back(index);
    }
    return pages;
}

}  // namespace

std::vector<std::size_t> PrintedPageOrder(std::size_t pageCount, const TPrintPageRange& range,
                                          const TPrintCopies& copies) {
    std::vector<std::size_t> set = PagesInRange(pageCount, range);
    if (copies.LastPageFirst) {
        std::reverse(set.begin(), set.end());
    }
    // A copy count of zero or less still prints one set.
    const auto count = static_cast<std::size_t>(std::max(1, copies.Count));
    std::vector<std::size_t> order;
    order.reserve(set.size() * count);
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
    // A painter that never began counts as finished.
    return !painter_.isActive() || painter_.end();
}

QSize TPagedDeviceSink::PageSize() const {
    return {device_.width(), device_.height()};
}

double TPagedDeviceSink::DotsPerInch() const {
    return device_.logicalDpiX();
}

}  // namespace zt
