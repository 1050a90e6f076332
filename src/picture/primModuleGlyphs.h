#pragma once

#include <cstdint>

#include "picture/primTemplate.h"

namespace zt {

// The glyphs of the modules of a device picture, each a fixed-size line drawing whose frame
// shows the module's focus. A double click opens the dialog of the module's data through its
// controller.
class TModuleGlyph : public TAbstractGraphicalPrimitive {
  public:
    void DblClick(std::int32_t x, std::int32_t y) override;
    void DoSelect() override;
    void DoDeselect() override;

  protected:
    TModuleGlyph(TEditorContext& context, std::int32_t width, std::int32_t height);
    TModuleGlyph(TAbstractGraphicalPrimitive& parent, std::int32_t width, std::int32_t height);
    // The frame pen: the selection colour while focused, else black.
    void UseFramePen();
};

// The interface module at the left end of a keyboard; reader glyphs sit on it.
class TMasterPrimitive final : public TModuleGlyph {
  public:
    explicit TMasterPrimitive(TEditorContext& context) : TModuleGlyph(context, 85, 590) {}
    void Draw() override;
};

// The magnetic stripe reader module.
class TMSRPrimitive final : public TModuleGlyph {
  public:
    explicit TMSRPrimitive(TEditorContext& context) : TModuleGlyph(context, 150, 590) {}
    void Draw() override;
};

// The end piece at the right end of a keyboard: nothing to edit.
class TStubPrimitive final : public TModuleGlyph {
  public:
    explicit TStubPrimitive(TEditorContext& context);
    void Draw() override;
    void DblClick(std::int32_t /*x*/, std::int32_t /*y*/) override {}
};

// The stand-alone magnetic stripe reader.
class TPYXPrimitive final : public TModuleGlyph {
  public:
    explicit TPYXPrimitive(TEditorContext& context) : TModuleGlyph(context, 150, 400) {}
    void Draw() override;
};

// The eight-channel power module.
class TPWRPrimitive final : public TModuleGlyph {
  public:
    explicit TPWRPrimitive(TEditorContext& context) : TModuleGlyph(context, 300, 590) {}
    void Draw() override;
};

// The customer display on its stand.
class TCustomer_Display_Primitive final : public TModuleGlyph {
  public:
    explicit TCustomer_Display_Primitive(TEditorContext& context)
        : TModuleGlyph(context, 509, 650) {}
    void Draw() override;
};

// A reader placed on the interface module; it can be selected and shows the hover.
class TPlacedReaderGlyph : public TModuleGlyph {
  public:
    bool CanSelect() const override { return true; }
    void MouseEnter() override;
    void MouseLeave() override;

  protected:
    using TModuleGlyph::TModuleGlyph;
};

// The fingerprint reader: its print shows while the pointer is over it.
class TKYNPrimitive final : public TPlacedReaderGlyph {
  public:
    explicit TKYNPrimitive(TAbstractGraphicalPrimitive& parent)
        : TPlacedReaderGlyph(parent, 50, 70) {}
    void Draw() override;
};

// The touch-memory reader.
class TTouchPrimitive final : public TPlacedReaderGlyph {
  public:
    explicit TTouchPrimitive(TAbstractGraphicalPrimitive& parent)
        : TPlacedReaderGlyph(parent, 50, 50) {}
    void Draw() override;
};

}  // namespace zt
