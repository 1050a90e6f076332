#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "compilers/zeptImageAssembly.h"
#include "dc_zept_rig.h"
#include "model/ErrorManager.h"
#include "model/zeptProjectData.h"
#include "support/key_sequences.h"

namespace zt::testing {

// Module codes of the tests.
inline constexpr std::uint8_t kMatrix32 = 16;
inline constexpr std::uint8_t kMatrix64 = 10;
inline constexpr std::uint8_t kMatrix128 = 11;
inline constexpr std::uint8_t kMatrix84 = 28;
inline constexpr std::uint8_t kReader = 20;
inline constexpr std::uint8_t kPower = 41;

inline bool SendsCharacters(sim::ZeptModel model) {
    return model == sim::ZeptModel::Rs232 || model == sim::ZeptModel::Rs232Power;
}

// A sequence that tells modules apart: a click of a letter on a keyboard interface, the
// letter itself on a serial one.
inline ElementList Letter(sim::ZeptModel model, int index) {
    return SendsCharacters(model) ? ElementList{Char('a' + index % 26)}
                                  : ElementList{Click(kKeyA + index % 26)};
}

// Interface settings away from their defaults, as the device keeps them.
inline void SetInterface(TZEPTAbstractProjectData& data) {
    if (TPS2_Interface_Data* ps2 = data.PS2()) {
        ps2->LayerCount = 2;
        ps2->InterCharDelay = 160;
    }
    if (TUSB_Interface_Data* usb = data.USB()) {
        usb->LayerCount = 3;
        usb->RepeatRate = 60;
        usb->RepeatDelay = 500;
    }
    if (TRS232_Interface_Data* serial = data.RS232()) {
        // The power-module model keeps no layer count: it has no settings block.
        serial->LayerCount = data.PWR() != nullptr ? 1 : 2;
        serial->RepeatRate = 100;
        serial->RepeatDelay = 750;
        serial->BaudRate = 19200;
        serial->Parity = kParityOdd;
    }
    if (TKYNData* fingerprint = data.KYN()) {
        fingerprint->SecurityLevel = 3;
        fingerprint->Mode = TKYNData::kModeSecure;
        fingerprint->Users.AddNew().UserName = "cashier";
    }
    if (TPWRData* power = data.PWR()) {
        power->LocalControl = false;
        power->KeyClick = true;
        power->SoftSwitching = true;
        power->RestoreOnPowerFail = true;
        power->SoftSwitchDelay = 120;
        power->AccessCode = "4172";
    }
}

// Something in every module: keys on two layers of every matrix (one when the data set has
// one layer), headers and track flags on every reader, each module's content its own.
inline void FillModules(TZEPTAbstractProjectData& data, sim::ZeptModel model) {
    for (std::size_t m = 0; m < data.ModuleCount(); ++m) {
        const int index = static_cast<int>(m);
        if (auto* matrix = dynamic_cast<TKeyMatrixData*>(data.GetModule(m))) {
            Fill(matrix->GetKey(0)->Layers[0].Down, Letter(model, index));
            if (data.LayerCount() > 1) {
                Fill(matrix->GetKey(2 + m)->Layers[1].Down, Letter(model, index + 1));
                matrix->GetKey(1)->KeyType = kKeyTypeShiftLayer0 + 1;
            }
        } else if (auto* reader = dynamic_cast<TMSRData*>(data.GetModule(m))) {
            Fill(reader->Tracks[0].Header, Letter(model, index));
            Fill(reader->Tracks[2].Terminator, Letter(model, index + 2));
            reader->Tracks[1].Enabled = m % 2 == 0;
            reader->Tracks[2].LRC = false;
        }
    }
}

// A project of the model with a module of each code, in this order (the kinds must be
// known), filled as above.
inline std::unique_ptr<TZEPTAbstractProjectData> ZeptProject(
    sim::ZeptModel model, const std::vector<std::uint8_t>& codes) {
    std::unique_ptr<TAbstractRootDataList> made = ZeptDataClass(model)();
    std::unique_ptr<TZEPTAbstractProjectData> data(
        dynamic_cast<TZEPTAbstractProjectData*>(made.release()));
    for (const std::uint8_t code : codes) {
        const TAbstractZEPTModule* kind = ZEPTModules().FindByType(code);
        EXPECT_NE(kind, nullptr) << "module kind " << int{code};
        if (kind != nullptr) {
            data->AddNewModule(*kind);
        }
    }
    SetInterface(*data);
    FillModules(*data, model);
    return data;
}

// The image a layer writes of a data set whose modules stand in the device's order, each at
// its position from 1 on.
inline std::vector<std::uint8_t> ImageOf(TZEPTAbstract_CommunicationLayer& layer,
                                         const TZEPTAbstractProjectData& data) {
    TErrorManager messages;
    return CompileZeptImage(layer.GetCompiler(), data, messages, layer.InterfaceModuleType());
}

}  // namespace zt::testing
