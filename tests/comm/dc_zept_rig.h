#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "comm/zept/dc_zept.h"
#include "keyboard_machine.h"
#include "model/projectDataSets.h"
#include "model/zeptModules.h"
#include "model/zeptProjectData.h"
#include "sim/zept_device.h"

namespace zt::testing {

// The commands of a modular keyboard that the tests look for among its requests.
inline constexpr std::uint8_t kWriteSettingsPacket = 0x07;
inline constexpr std::uint8_t kModuleCommand = 0x30;

// The texts the ZEPT layers show, and the module kinds they look codes up in.
inline void RegisterZeptTestTexts() {
    RegisterVant2TestTexts();
    RegisterZEPTModules();
}

inline Interface InterfaceOf(sim::ZeptModel model) {
    switch (model) {
        case sim::ZeptModel::Ps2:
        case sim::ZeptModel::Ps2Fingerprint:
            return Interface::Ps2;
        case sim::ZeptModel::Usb:
            return Interface::Usb;
        case sim::ZeptModel::Rs232:
        case sim::ZeptModel::Rs232Power:
            break;
    }
    return Interface::Rs232;
}

inline const char* ModelName(sim::ZeptModel model) {
    switch (model) {
        case sim::ZeptModel::Ps2:
            return "Ps2";
        case sim::ZeptModel::Ps2Fingerprint:
            return "Ps2Fingerprint";
        case sim::ZeptModel::Usb:
            return "Usb";
        case sim::ZeptModel::Rs232:
            return "Rs232";
        case sim::ZeptModel::Rs232Power:
            break;
    }
    return "Rs232Power";
}

// The empty data set of a model, as its catalogue row creates it.
inline DataSetRow::Create ZeptDataClass(sim::ZeptModel model) {
    switch (model) {
        case sim::ZeptModel::Ps2:
            return &MakeData<TZEPT_PS2_ProjectData>;
        case sim::ZeptModel::Ps2Fingerprint:
            return &MakeData<TZEPT_PS2KYN_ProjectData>;
        case sim::ZeptModel::Usb:
            return &MakeData<TZEPT_USB_ProjectData>;
        case sim::ZeptModel::Rs232:
            return &MakeData<TZEPT_RS232_ProjectData>;
        case sim::ZeptModel::Rs232Power:
            break;
    }
    return &MakeData<TZEPT_RS232_PWR_ProjectData>;
}

// A simulated machine with one modular keyboard of a model on its interface, and the ZEPT
// communication layers on top. The fingerprint users that an upload hands over are recorded.
class ZeptRig : public KeyboardMachine<sim::ZeptDevice> {
  public:
    ZeptRig(sim::ZeptModel model, const std::vector<std::uint8_t>& moduleCodes)
        : KeyboardMachine(InterfaceOf(model), model, std::span<const std::uint8_t>(moduleCodes)),
          model_(model) {
        services.uploadFingerprintUsers = [this](const TKYNData& users) {
            fingerprintUploads.push_back(users.Users.Count());
            return fingerprintResult;
        };
        RegisterZeptCommunicationTexts();
        layers = CreateZeptCommunicationLayers(manager.ProtocolLayers, services);
    }

    sim::ZeptModel model() const { return model_; }

    TZEPTAbstract_CommunicationLayer& Layer() {
        switch (model_) {
            case sim::ZeptModel::Ps2:
                return *layers->PS2;
            case sim::ZeptModel::Ps2Fingerprint:
                return *layers->PS2_KYN;
            case sim::ZeptModel::Usb:
                return *layers->USB;
            case sim::ZeptModel::Rs232:
                return *layers->RS232;
            case sim::ZeptModel::Rs232Power:
                break;
        }
        return *layers->RS232_PWR;
    }

    // A row of the model's data class whose progress goes to the fake user.
    DataSetRow& Row() { return KeyboardMachine::Row(ZeptDataClass(model_), Layer(), 3); }

    int Upload(TDeviceInfo& target, DataSetRow& row, TAbstractRootDataList& data) {
        TErrorManager messages;
        return Layer().Upload(target, row, row.BoundProgress(), data, messages);
    }

    std::unique_ptr<TZeptCommunicationLayers> layers;
    // The number of users of every fingerprint upload, and what the provider answers.
    std::vector<std::size_t> fingerprintUploads;
    int fingerprintResult = rc::kOk;

  private:
    sim::ZeptModel model_;
};

}  // namespace zt::testing

namespace zt::sim {

// Test names and failures show the model by its name.
inline void PrintTo(ZeptModel model, std::ostream* out) {
    *out << testing::ModelName(model);
}

}  // namespace zt::sim
