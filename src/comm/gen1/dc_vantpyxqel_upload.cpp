// Upload of the first-generation communication layers: compile, check, write, verify, then
// the settings and the descriptor.

#include <optional>

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/options.h"
#include "comm/dc_hold.h"
#include "comm/deviceinfo.h"
#include "comm/gen1/dc_vantpyxqel.h"
#include "comm/pl_template.h"
#include "comm/proj_info.h"
#include "comm/stepped_write.h"
#include "compilers/compile_checks_confirm.h"
#include "compilers/vantCompiler.h"
#include "compilers/vantImage.h"
#include "model/ErrorManager.h"
#include "model/checksums.h"
#include "model/projectData.h"

namespace zt {
namespace {

// Seed for Crc8 when the check byte is made; changing it changes the check byte of every stored
// image.
constexpr std::uint8_t kCheckByteStart = 0x00;

// The image as the device stores it: the device code in its first two bytes (low byte
// first) and a check byte after it, so that Crc8 from 0 over the whole is 0.
std::vector<std::uint8_t> StoredImage(std::vector<std::uint8_t> image, std::int32_t deviceCode) {
    // The compiled image must already hold at least two bytes, which are overwritten here rather
    // than inserted; device code 0x1234, for example, gives image[0] = 0x34 and image[1] = 0x12.
    image[0] = static_cast<std::uint8_t>(deviceCode);
    image[1] = static_cast<std::uint8_t>(deviceCode >> 8);
    // The check byte is computed after the device code is in place, so it covers it, and the
    // stored image is one byte longer than the compiled one.
    image.push_back(Crc8(kCheckByteStart, image));
    return image;
}

}  // namespace

// The work is done by UploadHeld, run as the callable given to HoldForUpload with the shared
// services.
int TAbstractVant_CommunicationLayer::Upload(TDeviceInfo& device, TProjectInfo& row,
                                             const ProgressCallback& progress,
                                             TAbstractRootDataList& data, TErrorManager& messages) {
    return HoldForUpload(services_, device, row,
                         [&] { return UploadHeld(device, row, progress, data, messages); });
}

// Each step runs only while every earlier one gave kOk: compile, open the session, write the image
// from address 0, write the descriptor, leave programming mode; the first failure abandons the
// session, shows the error and is returned.
int TAbstractVant_CommunicationLayer::UploadHeld(TDeviceInfo& device, TProjectInfo& row,
                                                 const ProgressCallback& progress,
                                                 TAbstractRootDataList& data,
                                                 TErrorManager& messages) {
    Session session(*this, progress);
    session.Begin(true);
    std::unique_ptr<TAbstractRootDataList> working;
    std::vector<std::uint8_t> stored;
    int result = CompileForUpload(device, row, progress, data, messages, working, stored);
    // Null when CompileForUpload failed early, but it is dereferenced only after that call gave
    // kOk, which it does only once the cast has succeeded.
    auto* workingData = dynamic_cast<TVANTProjectData*>(working.get());
    if (result == rc::kOk) {
        result = session.Open(device, true);
    }
    if (result == rc::kOk) {
        std::size_t written = 0;
        // The whole stored image, check byte included, goes from device address 0; whether each
        // step is read back follows the VerifyData option.
        result = WriteMemoryInSteps(*ProtocolLayer, 0, stored, services_.options.VerifyData, 0,
                                    static_cast<int>(stored.size()), progress, written);
    }
    if (result == rc::kOk) {
        // The descriptor follows the image so that the length it records is that of an image
        // already on the device.
        result = WriteDescriptor(*workingData, stored.size(), device);
    }
    if (result == rc::kOk) {
        result = session.Leave();
    }
    if (result != rc::kOk) {
        // Leaves programming mode only when it was entered: on PS/2 leaving resets the keyboard.
        session.Abandon();
        ShowErrorMessage(services_.ui, result);
        return result;
    }
    session.Close();
    session.End();
    // Recorded only on success, and as the stored length: a compiled image of 100 bytes gives 101.
    device.DataSize = static_cast<std::int32_t>(stored.size());
    if (services_.options.ShowTestWindow) {
        PrepareTest(device, *workingData);
    }
    return rc::kOk;
}

// Compiles into a fresh project object from the row, filled from data by AssignFrom, and hands it
// back in working; stored is set only when kOk is returned.
int TAbstractVant_CommunicationLayer::CompileForUpload(
    const TDeviceInfo& device, TProjectInfo& row, const ProgressCallback& progress,
    TAbstractRootDataList& data, TErrorManager& messages,
    std::unique_ptr<TAbstractRootDataList>& working, std::vector<std::uint8_t>& stored) {
    if (ProtocolLayer == nullptr) {
        return rc::kNotSupported;
    }
    working = row.CreateProjectData();
    auto* workingData = dynamic_cast<TVANTProjectData*>(working.get());
    if (workingData == nullptr) {
        return rc::kNotSupported;
    }
    workingData->AssignFrom(data);
    // Cleared first so that ErrorCount and the confirmation see only this compile's messages.
    messages.Clear();
    std::vector<std::uint8_t> image = CompileImage(*workingData, messages);
    // With its check byte, written in whole 16-byte steps, the image must end below the
    // descriptor, or the two would overwrite each other.
    if (messages.ErrorCount() == 0 &&
        vant::CheckVantImageFit(image.size(), device.MemorySize) != rc::kOk) {
        // The size check applies only to an error-free compile and returns before any message is
        // shown or confirmed.
        return rc::kImageTooLarge;
    }
    // Messages are shown only when a progress callback is given.
    if (progress) {
        messages.ShowMessages();
    }
    // Any answer but kOk ends the upload before the stored image is built.
    const int confirmed = ConfirmCompileResult(messages, services_.ui);
    if (confirmed != rc::kOk) {
        return confirmed;
    }
    stored = StoredImage(std::move(image), device.DeviceCode);
    return rc::kOk;
}

int TAbstractVant_CommunicationLayer::WriteDescriptor(TVANTProjectData& data,
                                                      std::size_t storedLength,
                                                      const TDeviceInfo& device) {
    // A memory too small to hold the descriptor is reported as kImageTooLarge, though the image
    // has already been written by then.
    const std::optional<std::uint32_t> address = vant::DescriptorAddress(device.MemorySize);
    if (!address) {
        return rc::kImageTooLarge;
    }
    // Zero-initialised so that every byte that neither PutStoredLength nor WriteSettings sets goes
    // to the device as 0; when WriteSettings fails, nothing is written.
    vant::TVantDescriptor descriptor{};
    vant::PutStoredLength(descriptor, storedLength);
    const int settings = WriteSettings(data, descriptor);
    if (settings != rc::kOk) {
        return settings;
    }
    // A single write of the eight descriptor bytes; the protocol layers split it into blocks and
    // pad the last one with zeros.
    return ProtocolLayer->WriteMemory(*address, descriptor);
}

}  // namespace zt
