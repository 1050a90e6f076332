#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "model/ErrorManager.h"
#include "model/datacontainer.h"
#include "picture/contrTemplate.h"
#include "picture/geometry.h"
#include "picture/primLists.h"

namespace zt {

class TAbstractContentManager;
class TEditorContext;
class TFormView;

// What ties a project's picture to its window, and the base of every project: the module
// controllers in layout order, the top-level primitives, the compile messages, the scale and
// the layout of the modules in pixels and in the project's one grid of cells. The project
// window shows it through a TFormView.
//
// A project whose destructor frees data that the primitives show calls ClosePicture first.
class TAbstractFormController {
  public:
    explicit TAbstractFormController(TEditorContext& context);
    virtual ~TAbstractFormController();
    TAbstractFormController(const TAbstractFormController&) = delete;
    TAbstractFormController& operator=(const TAbstractFormController&) = delete;

    TEditorContext& Context() const { return context_; }
    TAbstractGraphicalPrimitiveList& Primitives() { return primitives_; }
    TAbstractPrimitiveControllersList& Controllers() { return controllers_; }
    const TAbstractPrimitiveControllersList& Controllers() const { return controllers_; }
    TErrorManager& Messages() { return messages_; }

    // Makes a controller with this project as its owner and appends it (modules go in the
    // order in which they stand, left to right).
    template <typename Controller, typename... Args>
    Controller& AddController(Args&&... args) {
        auto controller = std::make_unique<Controller>(*this, std::forward<Args>(args)...);
        Controller& added = *controller;
        controllers_.Add(std::move(controller));
        return added;
    }

    // The window showing the project; none while it has none.
    TFormView* View() const { return view_; }
    void SetView(TFormView* view) { view_ = view; }

    // Modified: true at creation. Every change of the project's data calls SetModified.
    bool Modified() const { return modified_; }
    virtual void SetModified() { modified_ = true; }
    void SetModifiedFlag(bool modified) { modified_ = modified; }
    // The content manager of the project's model, whose editors follow the selection.
    virtual const TAbstractContentManager* ContentManager() const { return nullptr; }

    std::int32_t ContentWidth() const { return contentWidth_; }
    std::int32_t ContentHeight() const { return contentHeight_; }
    // Places the visible modules left to right from the top, gives each its first cell
    // column, and rebuilds the top-level list.
    void Relayout();
    // The controller of a project cell: the first module of the last layout with cells whose
    // columns hold the column (the row is not compared; the module's own CanDrop judges it);
    // none for a negative column or row.
    TAbstractPrimitiveConroller* ControllerAt(std::int64_t column, std::int64_t row) const;
    // Whether every item fits at (column, row) plus its own cell.
    bool CanDropData(std::int32_t column, std::int32_t row,
                     const TCustomDataContainerList& list) const;
    // Places every item at (column, row) plus its own cell; items over no module are skipped.
    // With select set, the selection is emptied first and takes the placed primitives.
    void DropData(bool select, std::int32_t column, std::int32_t row,
                  const TCustomDataContainerList& list);

    void InvalidateArea(const TRect& contentRect);
    // Scrolls the window so that a rectangle that starts outside the view comes into it.
    void ScrollIntoView(const TRect& contentRect);
    double GetScale() const { return scale_; }
    // Zoom: every module takes the scale and is drawn anew, then the layout follows. A scale
    // that is not above zero is ignored.
    void SetScale(double scale);

    // Calls off a drag or band that involves the project and frees its controllers with
    // their primitives, while the data they show still exist. Runs once.
    void ClosePicture();

  private:
    TEditorContext& context_;
    TAbstractGraphicalPrimitiveList primitives_;
    TAbstractPrimitiveControllersList controllers_;
    TErrorManager messages_;
    TFormView* view_ = nullptr;
    double scale_ = 1.0;
    std::int32_t contentWidth_ = 0;
    std::int32_t contentHeight_ = 0;
    bool modified_ = true;
    bool pictureClosed_ = false;
};

}  // namespace zt
