/*
 * Copies and range-checks the settings of the four interface kinds. Each Assign copies all of its
 * fields only when AssignableFrom gives a source of this kind; otherwise the part stays as it is.
 * Each Validate brings the layer count into range and, for RS-232 and USB, also resets a parity or
 * mode outside its range to its default. It returns the sum of what those checks report.
 */
#include "model/dataInterfaces.h"

#include "model/dataValidation.h"

namespace zt {

void TPS2_Interface_Data::Assign(const TAbstractRootData& source) {
    if (const auto* from = AssignableFrom(source, *this)) {
        InterCharDelay = from->InterCharDelay;
        Reserved1 = from->Reserved1;
        LayerCount = from->LayerCount;
        CapsNumCorrection = from->CapsNumCorrection;
        Reserved2 = from->Reserved2;
        Reserved3 = from->Reserved3;
    }
}

std::size_t TPS2_Interface_Data::Validate() {
    return ValidateLayerCount(LayerCount);
}

void TRS232_Interface_Data::Assign(const TAbstractRootData& source) {
    if (const auto* from = AssignableFrom(source, *this)) {
        LayerCount = from->LayerCount;
        RepeatRate = from->RepeatRate;
        RepeatDelay = from->RepeatDelay;
        BaudRate = from->BaudRate;
        Parity = from->Parity;
    }
}

std::size_t TRS232_Interface_Data::Validate() {
    // A parity outside kParityNone..kParitySpace (0..4) goes back to none: 7 becomes 0. The baud
    // rate and repeat timings are left as they are.
    return ValidateLayerCount(LayerCount) +
           ResetIfOutside(Parity, kParityNone, kParitySpace, kParityNone);
}

void TUSB_Interface_Data::Assign(const TAbstractRootData& source) {
    if (const auto* from = AssignableFrom(source, *this)) {
        LayerCount = from->LayerCount;
        RepeatRate = from->RepeatRate;
        RepeatDelay = from->RepeatDelay;
        Mode = from->Mode;
    }
}

std::size_t TUSB_Interface_Data::Validate() {
    // The explicit uint8_t makes the bounds and the fallback the same type as Mode, so a Mode of 2
    // becomes keyboard (0).
    return ValidateLayerCount(LayerCount) +
           ResetIfOutside<std::uint8_t>(Mode, kModeKeyboard, kModeHid, kModeKeyboard);
}

void TRS485_Interface_Data::Assign(const TAbstractRootData& source) {
    if (const auto* from = AssignableFrom(source, *this)) {
        LayerCount = from->LayerCount;
        Address = from->Address;
        DefaultAddress = from->DefaultAddress;
        LedBlinkPeriod = from->LedBlinkPeriod;
        RepeatRate = from->RepeatRate;
        RepeatDelay = from->RepeatDelay;
    }
}

std::size_t TRS485_Interface_Data::Validate() {
    return ValidateLayerCount(LayerCount);
}

}  // namespace zt
