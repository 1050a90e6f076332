#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "picture/geometry.h"

namespace zt {

class TAbstractContentManager;
class TAbstractDataContainer;
class TAbstractFormController;
class TAbstractGraphicalPrimitive;
class TAbstractRootData;

// Binds one module of a device picture (or a glyph placed on another module) to the
// project: owns the module's primitive, holds the project data part the module shows (not
// owned: the project's data set owns it) and the content manager that edits it, and answers
// the selection, clipboard and drag code in cells. A module covers Columns x Rows cells of
// the project's one grid of cells, from OriginX (set by the layout).
class TAbstractPrimitiveConroller {
  public:
    // A module of the project (the usual owner); the project keeps it in its controller list.
    TAbstractPrimitiveConroller(TAbstractFormController& project,
                                const TAbstractContentManager* editor, TAbstractRootData* data);
    // A controller inside another controller; it has no project of its own.
    TAbstractPrimitiveConroller(TAbstractPrimitiveConroller& owner,
                                const TAbstractContentManager* editor, TAbstractRootData* data);
    // Frees the primitive; the data stay with the project.
    virtual ~TAbstractPrimitiveConroller();
    TAbstractPrimitiveConroller(const TAbstractPrimitiveConroller&) = delete;
    TAbstractPrimitiveConroller& operator=(const TAbstractPrimitiveConroller&) = delete;

    std::int32_t Columns = 0;
    std::int32_t Rows = 0;
    std::int32_t OriginX = 0;
    std::int32_t OriginY = 0;
    // Whether the last layout placed the module (a hidden module takes no cells).
    bool LaidOut = false;

    TAbstractFormController* Project() const { return project_; }
    TAbstractPrimitiveConroller* OwnerController() const { return ownerController_; }
    const TAbstractContentManager* Editor() const { return editor_; }
    TAbstractRootData* Data() const { return data_; }
    // The module's top-level primitive or the placed glyph; none until made.
    TAbstractGraphicalPrimitive* Primitive() const { return primitive_.get(); }
    // Makes the primitive (freeing the one held before) and becomes its controller.
    template <typename Primitive, typename... Args>
    Primitive& MakePrimitive(Args&&... args) {
        auto primitive = std::make_unique<Primitive>(std::forward<Args>(args)...);
        Primitive& made = *primitive;
        AdoptPrimitive(std::move(primitive));
        return made;
    }
    // Takes the primitive over (freeing the one held before; none leaves none).
    void AdoptPrimitive(std::unique_ptr<TAbstractGraphicalPrimitive> primitive);

    // The fields of the outermost controller (the controller itself when its owner is the
    // project).
    std::int32_t GetOriginX() const { return Outermost().OriginX; }
    std::int32_t GetOriginY() const { return Outermost().OriginY; }
    std::int32_t GetColumns() const { return Outermost().Columns; }
    std::int32_t GetRows() const { return Outermost().Rows; }

    // Asks the project window to refresh a rectangle of content pixels.
    virtual void InvalidateRect(const TRect& rect);
    // Opens the editor of the primitive's data (a double click).
    virtual void Edit(TAbstractGraphicalPrimitive& primitive);
    virtual void ClearData(TAbstractGraphicalPrimitive& primitive);
    virtual bool DataCanAccept(TAbstractGraphicalPrimitive& primitive,
                               const TAbstractDataContainer& source);
    virtual void AssignData(TAbstractGraphicalPrimitive& primitive,
                            const TAbstractDataContainer& source);
    virtual bool IsDataEmpty(TAbstractGraphicalPrimitive& primitive);
    virtual std::unique_ptr<TAbstractDataContainer> CloneData(
        TAbstractGraphicalPrimitive& primitive);
    // Cells below are this controller's own (project cell minus the origin); data is one item
    // (a key). Whether the item may be dropped at the cell.
    virtual bool CanDrop(std::int32_t column, std::int32_t row, const TAbstractDataContainer& data);
    // Places the item at the cell without asking (selecting what it places when select is
    // set); callers ask CanDrop first, except when data go back to where they came from.
    virtual void DropData(bool select, std::int32_t column, std::int32_t row,
                          const TAbstractDataContainer& data);
    virtual TAbstractGraphicalPrimitive* FindPrimitiveAtCell(std::int32_t column, std::int32_t row);
    virtual bool CanPlaceAt(std::int32_t column, std::int32_t row,
                            const TAbstractDataContainer& data);
    // Re-anchors a multi-cell item to another of its own cells (dx, dy: -1, 0 or 1).
    virtual void ShiftData(TAbstractDataContainer& data, std::int32_t dx, std::int32_t dy);
    // Brings the primitives in line with the data (after creation and after a load).
    virtual void UpdateFromData() {}

  private:
    const TAbstractPrimitiveConroller& Outermost() const;

    TAbstractFormController* project_ = nullptr;
    TAbstractPrimitiveConroller* ownerController_ = nullptr;
    const TAbstractContentManager* editor_;
    TAbstractRootData* data_;
    std::unique_ptr<TAbstractGraphicalPrimitive> primitive_;
};

// The controllers of a project, in layout order; the list owns them.
class TAbstractPrimitiveControllersList {
  public:
    ~TAbstractPrimitiveControllersList() { Clear(); }

    TAbstractPrimitiveConroller& Add(std::unique_ptr<TAbstractPrimitiveConroller> controller);
    // Frees every controller, the last first, so that a glyph placed on a module goes before
    // the module that holds it.
    void Clear();
    // Frees the controller and takes it out; nothing when it is not in the list.
    void Remove(const TAbstractPrimitiveConroller& controller);
    std::size_t Count() const { return items_.size(); }
    // The controller at an index, none outside the list.
    TAbstractPrimitiveConroller* GetItem(std::size_t index) const;
    // The index of a controller; Count() when it is not in the list.
    std::size_t IndexOf(const TAbstractPrimitiveConroller& controller) const;
    // Moves a controller to an index, the others keeping their order (an index past the end
    // moves it last); nothing when it is not in the list.
    void Move(const TAbstractPrimitiveConroller& controller, std::size_t index);
    // Exchanges the places of two controllers of the list.
    void Exchange(std::size_t first, std::size_t second);
    // UpdateFromData on every controller, in list order.
    void UpdateAll();

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    std::vector<std::unique_ptr<TAbstractPrimitiveConroller>> items_;
};

}  // namespace zt
