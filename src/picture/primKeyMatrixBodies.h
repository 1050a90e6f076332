#pragma once

#include <cstdint>

#include "picture/primTemplate.h"

namespace zt {

// The body of a VANT, VANT2 or ZEPT key matrix: a white board with a frame and two rules, the
// frame in the selection colour while the module has the focus.
class TCustomVANTKeyMatrixPrimitive : public TAbstractGraphicalPrimitive {
  public:
    TCustomVANTKeyMatrixPrimitive(TEditorContext& context, std::int32_t width);
    void Draw() override;
    // Only the frame changes with the focus.
    void DoSelect() override;
    void DoDeselect() override;

  private:
    void DrawFrame();
};

// The outline of a QEL keyboard: the key field, the case and its LEDs. The keys are painted
// over it as children.
class TQELKeyboardPrimitive : public TAbstractGraphicalPrimitive {
  public:
    enum class Kind : std::uint8_t { Keys105, Keys128 };
    TQELKeyboardPrimitive(TEditorContext& context, Kind kind);
    void Draw() override;
    void DoSelect() override;
    void DoDeselect() override;

  private:
    Kind kind_;
};

}  // namespace zt
