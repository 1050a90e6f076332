#pragma once

// The largest ZEPT keyboard: eight 128-key matrices, four layers, every key holding a macro on
// every layer. The compilers' benchmark times it; the compilers' tests keep its images from
// changing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "model/dataAbstractKey.h"
#include "model/dataKeyMatrix.h"
#include "model/zeptProjectData.h"

namespace zt::testing {

enum class LargestZeptInterface { PS2, USB, RS232 };

inline constexpr std::array<std::uint8_t, 8> kLargestZeptModules = {11, 11, 11, 11, 11, 11, 11, 11};

template <typename DataSet>
std::unique_ptr<TZEPTAbstractProjectData> EmptyLargestZeptKeyboard() {
    constexpr std::int32_t kMatrix128 = 11;
    auto data = std::make_unique<DataSet>();
    for (std::size_t i = 0; i < TZEPTAbstractProjectData::kMaxModules; ++i) {
        auto matrix = std::make_unique<TKeyMatrixData>(&data->ContentManager());
        matrix->SetSize(16, 8);
        matrix->ModuleType = kMatrix128;
        data->AddModule(std::move(matrix));
    }
    return data;
}

// The keyboard with its eight modules and nothing programmed, as a download gets it.
inline std::unique_ptr<TZEPTAbstractProjectData> EmptyLargestZeptKeyboard(
    LargestZeptInterface interface) {
    switch (interface) {
        case LargestZeptInterface::PS2:
            return EmptyLargestZeptKeyboard<TZEPT_PS2_ProjectData>();
        case LargestZeptInterface::USB:
            return EmptyLargestZeptKeyboard<TZEPT_USB_ProjectData>();
        case LargestZeptInterface::RS232:
            return EmptyLargestZeptKeyboard<TZEPT_RS232_ProjectData>();
    }
    return nullptr;
}

// A macro of eleven elements on the way down and two on the way up, different for every key
// and layer: what a point-of-sale keyboard programmed with article codes holds.
inline void FillLargestZeptLayer(TKeyLayer& layer, LargestZeptInterface interface,
                                 std::size_t seed) {
    constexpr int kLeftShift = 106;
    constexpr int kFirstLetter = 33;  // A .. Z are keys 33 .. 58
    const auto letter = [seed](std::size_t step) {
        return static_cast<std::int32_t>(kFirstLetter + (seed + step) % 26);
    };
    layer.AutoRepeat = seed % 2 == 0;
    layer.Click = static_cast<KeyClick>(seed % 4);
    if (interface == LargestZeptInterface::RS232) {
        for (std::size_t step = 0; step < 10; ++step) {
            layer.Down.Add(ElementKind::Character,
                           'A' + static_cast<std::int32_t>((seed + step) % 26));
        }
        layer.Down.Add(ElementKind::Pause, 3);
        layer.Up.Add(ElementKind::RawByte, 0x0D);
        layer.Up.Add(ElementKind::RawByte, 0x0A);
        return;
    }
    layer.CapsAction = LockAction::ForceOff;
    layer.Down.Add(ElementKind::KeyDown, kLeftShift);
    for (std::size_t step = 0; step < 4; ++step) {
        layer.Down.Add(ElementKind::Click, letter(step));
    }
    layer.Down.Add(ElementKind::KeyUp, kLeftShift);
    layer.Down.Add(ElementKind::Pause, 2);
    for (std::size_t step = 4; step < 8; ++step) {
        layer.Down.Add(ElementKind::Click, letter(step));
    }
    layer.Up.Add(ElementKind::Click, letter(8));
    layer.Up.Add(ElementKind::Pause, 1);
}

// The keyboard's settings are not part of its image: a project read back from one gets them
// from the device.
inline void UseEveryLayer(TZEPTAbstractProjectData& data) {
    if (auto* ps2 = data.PS2()) {
        ps2->LayerCount = kLayerCount;
    }
    if (auto* usb = data.USB()) {
        usb->LayerCount = kLayerCount;
    }
    if (auto* rs232 = data.RS232()) {
        rs232->LayerCount = kLayerCount;
    }
}

inline std::unique_ptr<TZEPTAbstractProjectData> LargestZeptKeyboard(
    LargestZeptInterface interface) {
    auto data = EmptyLargestZeptKeyboard(interface);
    UseEveryLayer(*data);
    for (std::size_t m = 0; m < data->ModuleCount(); ++m) {
        auto& matrix = dynamic_cast<TKeyMatrixData&>(*data->GetModule(m));
        for (std::size_t k = 0; k < matrix.KeyCount(); ++k) {
            for (std::size_t layer = 0; layer < kLayerCount; ++layer) {
                FillLargestZeptLayer(matrix.GetKey(k)->Layers[layer], interface,
                                     m * 1000 + k * 4 + layer);
            }
        }
    }
    return data;
}

}  // namespace zt::testing
