#pragma once

#include <functional>

#include "picture/contrTemplate.h"
#include "picture/primTemplate.h"

namespace zt {

class TContainerAbstractKey;
class TLabelSheet;

// The whole label sheet: one bitmap that the labels are drawn into. It draws nothing itself.
class TLabelSheetRoot final : public TAbstractGraphicalPrimitive {
  public:
    using TAbstractGraphicalPrimitive::TAbstractGraphicalPrimitive;
    void Draw() override {}
};

// One label on the sheet: selectable, with a frame that shows the pointer over it (lime) and
// the selection (blue); a double click edits the label of its key.
class TKeyLabelPrimitive final : public TAbstractGraphicalPrimitive {
  public:
    TKeyLabelPrimitive(TChildOf parent, TLabelSheet& sheet, TContainerAbstractKey& key);

    TContainerAbstractKey& Key() const { return *key_; }

    bool CanSelect() const override { return true; }
    void MouseEnter() override { ShowFrame(); }
    void MouseLeave() override { ShowFrame(); }
    void DoSelect() override { ShowFrame(); }
    void DoDeselect() override { ShowFrame(); }
    void DblClick(std::int32_t x, std::int32_t y) override;
    // The frame only; the label itself is the sheet's drawing.
    void Draw() override;

  private:
    void ShowFrame();

    TLabelSheet* sheet_;
    TContainerAbstractKey* key_;
};

// The controller of the labels: what they ask to show again goes to the sheet's window.
class TLabelController final : public TAbstractPrimitiveConroller {
  public:
    explicit TLabelController(TAbstractFormController& project);

    // Content pixels of the sheet to show again; the window sets it.
    std::function<void(const TRect&)> OnInvalidate;

    void InvalidateRect(const TRect& rect) override;
};

}  // namespace zt
