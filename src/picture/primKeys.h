#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/clipTemplate.h"
#include "model/datacontainer.h"
#include "model/keyshapes.h"
#include "picture/keyEditTables.h"
#include "picture/primTemplate.h"
#include "picture/textSource.h"

namespace zt {

class TContainerAbstractKey;

// Size of a key cell in logical units.
inline constexpr std::int32_t kKeyCellSide = 66;

// One cell of a key matrix, a child of the matrix body. Its data item is the key of that cell
// and says whether a key is present (Used). A cell is an anchor (visible, Used: it holds the
// key's content and shape), absorbed (hidden, Used: covered by a neighbouring anchor) or an
// empty position (visible, not Used). An anchor grows over the cells its shape covers; a
// selected key is merged and split by clicks on its edges.
class TAbstractKeyPrimitive : public TAbstractGraphicalPrimitive {
  public:
    explicit TAbstractKeyPrimitive(TAbstractGraphicalPrimitive& body);

    // The key data of the cell; none when the data item is no key.
    TContainerAbstractKey* Key() const;
    bool Used() const;
    void SetUsed(bool used);

    std::int32_t CellLeft() const { return cellLeft_; }
    std::int32_t CellTop() const { return cellTop_; }
    std::int32_t CellWidth() const { return cellWidth_; }
    std::int32_t CellHeight() const { return cellHeight_; }
    // The cell's place in the body; the key's bounds move with it.
    void SetCellLeft(std::int32_t value);
    void SetCellTop(std::int32_t value);
    void SetCellWidth(std::int32_t value);
    void SetCellHeight(std::int32_t value);
    TRect GetCellRect() const;

    std::uint8_t NeighbourBits() const { return neighbourBits_; }
    std::uint8_t Shape() const { return shape_; }
    bool EdgeHot() const { return edgeHot_; }
    // The shapes this cell may take as an anchor (the matrix model decides).
    TKeyShapeSet AllowedShapes = TKeyShapeSet{1u << goCenter};

    QString GetCaption() const;
    // The caption, converted only as far as it is read; it reads the key data, so it is read
    // while the key is drawn and not kept.
    TCp1251Text CaptionText() const;

    // Whether (column, row) is one of the further cells the current shape covers.
    bool CoversCell(std::int32_t column, std::int32_t row) const;
    // Whether the key anchored at the matrix cell (column, row) may take the shape: the cell
    // allows it and every further cell exists and is free or covered by this key already.
    bool CanApplyShape(std::int32_t column, std::int32_t row, int shape) const;
    // Takes the shape: cells given up become empty positions, cells taken are hidden and
    // Used, and the key grows over its cells. A value that is no shape counts as a single key.
    void SetShape(int shape);

    TRect GetHitRect() const override;
    bool CanSelect() const override { return Used(); }
    bool CanDrag() const override { return !edgeHot_; }
    void MouseMove(TShiftState shift, std::int32_t x, std::int32_t y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    bool MouseDown(TMouseButton button, TShiftState shift, std::int32_t x, std::int32_t y) override;
    void MouseUp(TMouseButton button, TShiftState shift, std::int32_t x, std::int32_t y) override;
    void Click(std::int32_t x, std::int32_t y) override;
    void DblClick(std::int32_t x, std::int32_t y) override;
    void DoSelect() override;
    void DoDeselect() override;

    // Whether a caption stands centred on one line rather than broken at its words. The room
    // (the key's width less its insets) is in logical units, while the caption is measured in
    // the zoomed font: zoomed in, captions break sooner. A general key takes a caption as wide
    // as its room on one line (`RoomOrLess`); LED and protected keys need it narrower.
    enum class TCaptionRoom { RoomOrLess, LessThanRoom };
    static bool CaptionOnOneLine(std::int32_t captionWidth, std::int32_t room, TCaptionRoom rule);

  protected:
    // How a key class looks: its face, its caption's font (empty: the canvas's current one),
    // inset and room rule, and what an empty position shows.
    struct TKeyLook {
        bool squareCorners;
        QString fontName;
        int captionInset;
        TCaptionRoom captionRoom;
        void (*drawEmpty)(TAbstractKeyPrimitive& key);
    };
    void DrawKey(const TKeyLook& look);
    // Drawing shared by the key classes: the background, the key face and its caption.
    void DrawBackground();
    void DrawFace(bool squareCorners);
    void DrawCaption(const TKeyLook& look);
    void FillHot();

  private:
    // The edge zone under a point in pixels of the key's bounds and its action, when one
    // applies.
    const TEdgeAction* ApplicableEdgeAction(std::int32_t x, std::int32_t y) const;
    TAbstractKeyPrimitive* KeyAtCell(std::int32_t column, std::int32_t row) const;
    void SetEdgeHot(bool hot);
    // After an edge click: the pointer shape follows the key now under the pointer.
    void HoverAfterEdgeClick(TPoint contentPoint, TAbstractKeyPrimitive& anchor);

    std::int32_t cellLeft_ = 0;
    std::int32_t cellTop_ = 0;
    std::int32_t cellWidth_ = kKeyCellSide;
    std::int32_t cellHeight_ = kKeyCellSide;
    std::uint8_t neighbourBits_ = 0;
    std::uint8_t shape_ = goCenter;
    bool edgeHot_ = false;
};

// A keyboard key: rounded, its caption in a fixed-pitch font.
class TGeneralKeyPrimitive : public TAbstractKeyPrimitive {
  public:
    using TAbstractKeyPrimitive::TAbstractKeyPrimitive;
    void Draw() override;
};

// A sealed key under a protective plate: square, an empty position shows the plate's screws.
class TProtectedKeyPrimitive : public TAbstractKeyPrimitive {
  public:
    using TAbstractKeyPrimitive::TAbstractKeyPrimitive;
    void Draw() override;
};

// A key with an LED: an empty position shows the LED under the socket.
class TGeneralLedKeyPrimitive : public TAbstractKeyPrimitive {
  public:
    using TAbstractKeyPrimitive::TAbstractKeyPrimitive;
    void Draw() override;
};

// The key primitives of a matrix, in the key data's list order; it owns them.
class TAbstractKeyList {
  public:
    TAbstractKeyPrimitive& Add(std::unique_ptr<TAbstractKeyPrimitive> key);
    void Clear() { items_.clear(); }
    std::size_t Count() const { return items_.size(); }
    TAbstractKeyPrimitive* GetItem(std::size_t index) const;
    // The first key whose data has that column and row; none when there is none.
    TAbstractKeyPrimitive* FindByCell(std::int32_t column, std::int32_t row) const;

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    std::vector<std::unique_ptr<TAbstractKeyPrimitive>> items_;
};

// Copied or cut keys on the program's own clipboard, with cells relative to the key the copy
// was made from.
class TClipKeyContainerList final : public TAbstractClipboardData {
  public:
    TCustomDataContainerList Keys;
};

}  // namespace zt
