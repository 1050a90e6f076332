// Upload of the ZEPT communication layer: match the modules, compile, write, verify,
// configure the keyboard and its reader modules.

#include <array>

#include "base/clock.h"
#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/options.h"
#include "comm/deviceinfo.h"
#include "comm/placement.h"
#include "comm/proj_info.h"
#include "comm/zept/dc_zept.h"
#include "comm/zept/dc_zept_commands.h"
#include "comm/zept/dc_zept_modules.h"
#include "compilers/zeptImageAssembly.h"
#include "model/ErrorManager.h"
#include "model/zeptProjectData.h"

namespace zt {
namespace {

// Gives the keyboard time to store its configuration before it leaves programming mode.
constexpr int kStoreSettingsMs = 80;

// The image number of each module once the modules stand in the device's order: its device
// position.
std::vector<std::uint8_t> ModuleNumbers(const TDeviceInfo& device) {
    std::vector<std::uint8_t> numbers;
    for (const TZeptDeviceModule& module : ZeptDeviceModules(device.ModuleCodes)) {
        numbers.push_back(module.Position);
    }
    return numbers;
}

}  // namespace

int TZEPTAbstract_CommunicationLayer::UploadHeld(TDeviceInfo& device, TProjectInfo& row,
                                                 const ProgressCallback& progress,
                                                 TAbstractRootDataList& data,
                                                 TErrorManager& messages) {
    Session session(*this, progress);
    session.Begin(true);
    std::unique_ptr<TAbstractRootDataList> working;
    std::vector<std::uint8_t> image;
    int result = CompileForUpload(device, row, progress, data, messages, working, image);
    auto* workingData = dynamic_cast<TZEPTAbstractProjectData*>(working.get());
    if (result == rc::kOk) {
        result = session.Open(device, true);
    }
    if (result == rc::kOk) {
        result = WriteImage(image, progress);
    }
    if (result == rc::kOk) {
        result = WriteSettings(*workingData);
    }
    if (result == rc::kOk) {
        result = WriteReaderSettings(*workingData, device);
    }
    if (result == rc::kOk) {
        session.End();
        services_.clock.SleepMs(kStoreSettingsMs);
        result = session.Leave();
    }
    if (result != rc::kOk) {
        session.Abandon();
        ShowErrorMessage(services_.ui, result);
        return result;
    }
    session.Close();
    if (services_.options.ShowTestWindow) {
        PrepareTest(device, *workingData);
    }
    return rc::kOk;
}

int TZEPTAbstract_CommunicationLayer::CompileForUpload(
    TDeviceInfo& device, TProjectInfo& row, const ProgressCallback& progress,
    TAbstractRootDataList& data, TErrorManager& messages,
    std::unique_ptr<TAbstractRootDataList>& working, std::vector<std::uint8_t>& image) {
    if (ProtocolLayer == nullptr) {
        return rc::kNotSupported;
    }
    working = row.CreateProjectData();
    auto* workingData = dynamic_cast<TZEPTAbstractProjectData*>(working.get());
    if (workingData == nullptr) {
        return rc::kNotSupported;
    }
    workingData->AssignFrom(data);
    const int matched = MatchModules(*workingData, device.ModuleCodes);
    if (matched != rc::kOk) {
        return matched;
    }
    messages.Clear();
    image = CompileZeptImage(GetCompiler(), *workingData, messages, InterfaceModuleType(),
                             ModuleNumbers(device));
    const int confirmed = ConfirmImage(device, progress, messages, image.size());
    if (confirmed != rc::kOk) {
        return confirmed;
    }
    return CheckFingerprintUsersCanBeWritten(workingData->KYN());
}

int TZEPTAbstract_CommunicationLayer::WriteReaderSettings(const TZEPTAbstractProjectData& data,
                                                          const TDeviceInfo& device) {
    const std::vector<TZeptDeviceModule> positions = ZeptDeviceModules(device.ModuleCodes);
    for (std::size_t i = 0; i < data.ModuleCount() && i < positions.size(); ++i) {
        const auto* reader = dynamic_cast<const TMSRData*>(data.GetModule(i));
        if (reader == nullptr) {
            continue;
        }
        const TReaderFlags flags = ReaderFlagsOf(*reader);
        const std::array<std::uint8_t, 4> request{ModuleCommandPosition(positions[i]),
                                                  zept_command::kWriteReaderFlags, flags[0],
                                                  flags[1]};
        const int written = SendZeptCommand(*ProtocolLayer, zept_command::kModule, request);
        if (written != rc::kOk) {
            return written;
        }
    }
    return rc::kOk;
}

void TZEPTAbstract_CommunicationLayer::PrepareTest(TDeviceInfo& device,
                                                   const TZEPTAbstractProjectData& data) const {
    // The keyboard has just taken the project's line settings; the test must use them.
    auto* serial = dynamic_cast<TRS232DevicePlacement*>(device.Placement.get());
    const TRS232_Interface_Data* part = data.RS232();
    if (serial != nullptr && part != nullptr) {
        serial->BaudRate = part->BaudRate;
        serial->Parity = static_cast<SerialParity>(part->Parity);
    }
}

}  // namespace zt
