// Upload of the VANT2 communication layer: compile, check, write, verify, configure.

#include "base/errorcodes.h"
#include "comm/deviceinfo.h"
#include "comm/frames/pl_zept.h"
#include "comm/pl_template.h"
#include "comm/placement.h"
#include "comm/proj_info.h"
#include "comm/vant2/dc_vant2.h"
#include "model/ErrorManager.h"
#include "model/projectData.h"

namespace zt {

// Works on a fresh data object made for the row with the caller's data copied in, so compiling
// does not work on the caller's object. Returns kNotSupported when the row's data is not VANT2.
// Messages are cleared first so they hold only this compile. A non-OK answer from ConfirmImage on
// the image size is returned as is, and only then are the fingerprint users checked.
int TVant2Abstract_CommunicationLayer::PrepareUpload(
    TDeviceInfo& device, TProjectInfo& row, const ProgressCallback& progress,
    TAbstractRootDataList& data, TErrorManager& messages,
    std::unique_ptr<TAbstractRootDataList>& working, std::vector<std::uint8_t>& image) {
    working = row.CreateProjectData();
    auto* workingData = dynamic_cast<TVANT2ProjectData*>(working.get());
    if (workingData == nullptr) {
        return rc::kNotSupported;
    }
    workingData->AssignFrom(data);
    messages.Clear();
    image = CompileImage(*workingData, messages);
    const int confirmed = ConfirmImage(device, progress, messages, image.size());
    if (confirmed != rc::kOk) {
        return confirmed;
    }
    return CheckFingerprintUsersCanBeWritten(workingData->KYN());
}

// The steps run in this order: a fresh block, the interface settings, the module bytes, the seal,
// then the send. Sealing after every byte is written is what keeps the CRC valid. An interface
// failure returns before anything is sent.
int TVant2Abstract_CommunicationLayer::WriteConfiguration(TAbstractRootDataList& working,
                                                          const TDeviceInfo& /*device*/,
                                                          Session& session) {
    auto& data = dynamic_cast<TVANT2ProjectData&>(working);
    TVant2SettingsBlock block = NewSettingsBlock();
    int result = WriteSettings(data, block);
    if (result != rc::kOk) {
        return result;
    }
    WriteModuleSettings(data, block);
    SealSettingsBlock(block);
    result = ProtocolLayer->Control(TZEPT_ProtocolLayer::kWriteSettings, block);
    if (result != rc::kOk) {
        return result;
    }
    // The progress window goes before the fingerprint module shows its own.
    session.End();
    return WriteFingerprintUsers(data.KYN());
}

// Copies the project's line settings into the placement. For RS485 with the default address, the
// device code is truncated to a byte and then validated, so a code of 0 addresses 1.
void TVant2Abstract_CommunicationLayer::PrepareTest(TDeviceInfo& device,
                                                    const TAbstractRootDataList& working) const {
    const auto& data = dynamic_cast<const TVANT2ProjectData&>(working);
    // The device has just taken the project's line settings; the test must use them.
    if (auto* serial = dynamic_cast<TRS232DevicePlacement*>(device.Placement.get())) {
        if (const TRS232_Interface_Data* part = data.RS232()) {
            serial->BaudRate = part->BaudRate;
            serial->Parity = static_cast<SerialParity>(part->Parity);
        }
    } else if (auto* bus = dynamic_cast<TRS485DevicePlacement*>(device.Placement.get())) {
        if (const TRS485_Interface_Data* part = data.RS485()) {
            const std::uint8_t address =
                part->DefaultAddress ? static_cast<std::uint8_t>(device.DeviceCode) : part->Address;
            bus->Address = ValidBusAddress(address);
        }
    }
}

}  // namespace zt
