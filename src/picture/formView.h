#pragma once

#include "picture/geometry.h"

namespace zt {

// The window that shows a project's picture, as the project sees it: content pixels are the
// window's pixels plus its scroll position.
class TFormView {
  public:
    virtual ~TFormView() = default;
    // Repaints that part of the content (content pixels) from the modules' bitmaps.
    virtual void InvalidateArea(const TRect& contentRect) = 0;
    virtual void InvalidateAll() = 0;
    // The content's size changed: the scroll ranges follow.
    virtual void ContentResized(TSize size) = 0;
    virtual TPoint ScrollPosition() const = 0;
    virtual TSize ClientSize() const = 0;
    virtual void ScrollTo(TPoint position) = 0;
};

}  // namespace zt
