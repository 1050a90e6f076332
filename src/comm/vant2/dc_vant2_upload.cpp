// Upload of the VANT2 communication layer: compile, check, write, verify, configure.

#include <algorithm>

#include "base/clock.h"
#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/options.h"
#include "comm/vant2/dc_vant2.h"
#include "comm/dc_hold.h"
#include "comm/deviceinfo.h"
#include "comm/pl_template.h"
#include "comm/frames/pl_zept.h"
#include "comm/placement.h"
#include "comm/proj_info.h"
#include "comm/stepped_write.h"
#include "compilers/compile_checks_confirm.h"
#include "compilers/imageLimits.h"
#include "model/ErrorManager.h"
#include "model/projectData.h"

namespace zt {
namespace {

// Gives the keyboard time to store its configuration before it leaves programming mode.
constexpr int kStoreSettingsMs = 80;

bool FingerprintUsersToWrite(const TVANT2ProjectData& data) {
    const TKYNData* fingerprint = data.KYN();
    return fingerprint != nullptr && fingerprint->Mode != TKYNData::kModeTransparent;
}

}  // namespace

int TVant2Abstract_CommunicationLayer::Upload(TDeviceInfo& device, TProjectInfo& row,
                                              const ProgressCallback& progress,
                                              TAbstractRootDataList& data,
                                              TErrorManager& messages) {
    return HoldForUpload(services_, device, row,
                         [&] { return UploadHeld(device, row, progress, data, messages); });
}

int TVant2Abstract_CommunicationLayer::UploadHeld(TDeviceInfo& device, TProjectInfo& row,
                                                  const ProgressCallback& progress,
                                                  TAbstractRootDataList& data,
                                                  TErrorManager& messages) {
    Session session(*this, progress);
    session.Begin(true);
    std::unique_ptr<TAbstractRootDataList> working;
    std::vector<std::uint8_t> image;
    int result = CompileForUpload(device, row, progress, data, messages, working, image);
    auto* workingData = dynamic_cast<TVANT2ProjectData*>(working.get());
    if (result == rc::kOk) {
        result = session.Open(device, true);
    }
    if (result == rc::kOk) {
        result = WriteImage(image, progress);
    }
    if (result == rc::kOk) {
        result = WriteConfiguration(*workingData);
    }
    if (result == rc::kOk) {
        // The progress window goes before the fingerprint module shows its own.
        session.End();
        if (FingerprintUsersToWrite(*workingData)) {
            result = services_.uploadFingerprintUsers(*workingData->KYN());
        }
    }
    if (result == rc::kOk) {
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

int TVant2Abstract_CommunicationLayer::CompileForUpload(
    TDeviceInfo& device, TProjectInfo& row, const ProgressCallback& progress,
    TAbstractRootDataList& data, TErrorManager& messages,
    std::unique_ptr<TAbstractRootDataList>& working, std::vector<std::uint8_t>& image) {
    if (ProtocolLayer == nullptr) {
        return rc::kNotSupported;
    }
    working = row.CreateProjectData();
    auto* workingData = dynamic_cast<TVANT2ProjectData*>(working.get());
    if (workingData == nullptr) {
        return rc::kNotSupported;
    }
    workingData->AssignFrom(data);
    messages.Clear();
    image = CompileImage(*workingData, messages);
    if (messages.ErrorCount() == 0 &&
        CheckImageFitsMemory(image.size(), static_cast<std::uint32_t>(std::max(
                                               device.MemorySize, std::int32_t{0}))) != rc::kOk) {
        return rc::kImageTooLarge;
    }
    if (progress) {
        messages.ShowMessages();
    }
    const int confirmed = ConfirmCompileResult(messages, services_.ui);
    if (confirmed != rc::kOk) {
        return confirmed;
    }
    // Without a fingerprint provider the users would silently stay behind.
    if (FingerprintUsersToWrite(*workingData) && !services_.uploadFingerprintUsers) {
        return rc::kNotSupported;
    }
    return rc::kOk;
}

int TVant2Abstract_CommunicationLayer::WriteImage(std::span<const std::uint8_t> image,
                                                  const ProgressCallback& progress) {
    std::size_t written = 0;
    return WriteMemoryInSteps(*ProtocolLayer, 0, image, services_.options.VerifyData, 0,
                              static_cast<int>(image.size()), progress, written);
}

int TVant2Abstract_CommunicationLayer::WriteConfiguration(TVANT2ProjectData& data) {
    TVant2SettingsBlock block = NewSettingsBlock();
    const int written = WriteSettings(data, block);
    if (written != rc::kOk) {
        return written;
    }
    WriteModuleSettings(data, block);
    SealSettingsBlock(block);
    return ProtocolLayer->Control(TZEPT_ProtocolLayer::kWriteSettings, block);
}

void TVant2Abstract_CommunicationLayer::PrepareTest(TDeviceInfo& device,
                                                    const TVANT2ProjectData& data) const {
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
