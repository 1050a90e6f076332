// Download of the first-generation communication layers: read the descriptor and the image
// it names back and turn them into a project.

#include <algorithm>

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "comm/device_busy.h"
#include "comm/deviceinfo.h"
#include "comm/gen1/dc_vantpyxqel.h"
#include "comm/pl_template.h"
#include "compilers/vantDeCompiler.h"
#include "model/checksums.h"
#include "model/projectData.h"

namespace zt {
namespace {

constexpr std::size_t kStep = 16;
constexpr std::uint8_t kCheckByteStart = 0x00;

}  // namespace

int TAbstractVant_CommunicationLayer::Download(TDeviceInfo& device, TAbstractRootDataList& data,
                                               const ProgressCallback& progress) {
    const BusyGuard guard(services_.busy);
    if (!guard.Acquired()) {
        ShowErrorMessage(services_.ui, rc::kInterfaceInUse);
        return rc::kInterfaceInUse;
    }
    auto* vant = dynamic_cast<TVANTProjectData*>(&data);
    if (vant == nullptr) {
        // A caller's mistake, but it must not pass for a download.
        constexpr int kOtherFamily = -1;
        ShowErrorMessage(services_.ui, kOtherFamily);
        return kOtherFamily;
    }
    const int result = DownloadHeld(device, *vant, progress);
    if (result != rc::kOk) {
        ShowErrorMessage(services_.ui, result);
    }
    return result;
}

int TAbstractVant_CommunicationLayer::DownloadHeld(TDeviceInfo& device, TVANTProjectData& data,
                                                   const ProgressCallback& progress) {
    CloseProtocol();
    std::vector<std::uint8_t> image;
    {
        Session session(*this, progress);
        session.Begin(false);
        int result = session.Open(device, true);
        if (result == rc::kOk) {
            result = ReadStoredImage(device, data, image, session);
        }
        // Nothing was changed, so leaving programming mode cannot fail the download.
        session.Abandon();
        if (result != rc::kOk) {
            return result;
        }
    }
    return ApplyDownload(image, data);
}

int TAbstractVant_CommunicationLayer::ReadStoredImage(TDeviceInfo& device, TVANTProjectData& data,
                                                      std::vector<std::uint8_t>& image,
                                                      Session& session) {
    vant::TVantDescriptor descriptor{};
    const int described = ReadDescriptor(device, descriptor);
    if (described != rc::kOk) {
        return described;
    }
    const int settings = ReadSettings(data, descriptor);
    if (settings != rc::kOk) {
        return settings;
    }
    const std::size_t size = vant::StoredLengthOf(descriptor);
    device.DataSize = static_cast<std::int32_t>(size);
    // A length of 0 or of the memory size and more names no image (a device never
    // configured reads FF FF).
    if (size == 0 || device.DataSize >= device.MemorySize) {
        return rc::kOk;
    }
    image.assign(size, 0);
    for (std::size_t offset = 0; offset < size; offset += kStep) {
        const std::size_t count = std::min(kStep, size - offset);
        const int read = ProtocolLayer->ReadMemory(static_cast<std::uint32_t>(offset),
                                                   std::span(image).subspan(offset, count));
        if (read != rc::kOk) {
            return read;
        }
        if (!session.Step(offset + count, size)) {
            return rc::kCancelled;
        }
    }
    return rc::kOk;
}

int TAbstractVant_CommunicationLayer::ApplyDownload(std::span<const std::uint8_t> image,
                                                    TVANTProjectData& data) const {
    if (image.empty()) {
        return rc::kOk;
    }
    // A stored image closes with a check byte that makes its Crc8 from 0 come out 0; one that
    // does not is damaged, and decompiling it would make a project of garbage.
    if (Crc8(kCheckByteStart, image) != 0) {
        return rc::kBadAnswer;
    }
    return DecompileVantImage(GetDecompiler(), image, data.KeyIndexTable(), data);
}

}  // namespace zt
