/*
 * Copies and checks the customer-display parts: the settings, the user font and the screen-saver
 * picture. Each Assign acts only once AssignableFrom accepts the source, records the source's
 * identity in Source, and copies all content.
 */
#include "model/dataVFD.h"

#include "model/dataValidation.h"

namespace zt {

void TVFDData::Assign(const TAbstractRootData& source) {
    const auto* display = AssignableFrom(source, *this);
    if (display == nullptr) {
        return;
    }
    Source = display->Id();
    InterfaceMode = display->InterfaceMode;
    FontSet = display->FontSet;
    CodePage = display->CodePage;
    SaverType = display->SaverType;
    SaverDelay = display->SaverDelay;
    Line1 = display->Line1;
    Line2 = display->Line2;
}

// Each choice out of range takes a fixed default. For example, FontSet 13 becomes 12 and CodePage
// 9 becomes 6, both Russia, while a bad interface mode becomes HID.
std::size_t TVFDData::Validate() {
    std::size_t changed = 0;
    changed += ResetIfOutside(InterfaceMode, kInterfaceComPort, kInterfaceHid, kInterfaceHid);
    changed += ResetIfOutside(FontSet, 0, kFontSetCount - 1, kFontSetRussia);
    changed += ResetIfOutside(CodePage, 0, kCodePageCount - 1, kCodePageRussia);
    changed += ResetIfOutside(SaverType, 0, kSaverTypeCount - 1, 0);
    return changed;
}

// Copies all 224 glyphs and their defined flags as whole arrays.
void TFontMatrix::Assign(const TAbstractRootData& source) {
    const auto* font = AssignableFrom(source, *this);
    if (font == nullptr) {
        return;
    }
    Source = font->Id();
    Glyphs = font->Glyphs;
    Defined = font->Defined;
}

void TGridMatrix::Assign(const TAbstractRootData& source) {
    const auto* grid = AssignableFrom(source, *this);
    if (grid == nullptr) {
        return;
    }
    Source = grid->Id();
    Dots = grid->Dots;
    Add1 = grid->Add1;
    Add2 = grid->Add2;
    Add3 = grid->Add3;
    Output = grid->Output;
    Action = grid->Action;
}

// Only Action is checked, and an unknown action becomes Keep. The Add arrays and Output are taken
// as they are.
std::size_t TGridMatrix::Validate() {
    return ResetIfOutside<std::uint8_t>(Action, kActionLoad, kActionClear, kActionKeep);
}

}  // namespace zt
