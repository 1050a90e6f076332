// Download of the first-generation communication layers: read the descriptor and the image
// it names back and turn them into a project.

#include <algorithm>

#include "base/errorcodes.h"
#include "comm/dc_hold.h"
#include "comm/deviceinfo.h"
#include "comm/gen1/dc_vantpyxqel.h"
#include "comm/pl_template.h"
#include "compilers/vantDeCompiler.h"
#include "model/checksums.h"
#include "model/projectData.h"

namespace zt {
namespace {

constexpr std::uint8_t kCheckByteStart = 0x00;

}  // namespace

int TAbstractVant_CommunicationLayer::Download(TDeviceInfo& device, TAbstractRootDataList& data,
                                               const ProgressCallback& progress) {
    auto* vant = dynamic_cast<TVANTProjectData*>(&data);
    return HoldForDownload(services_, vant != nullptr,
                           [&] { return DownloadHeld(device, *vant, progress); });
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
    return session.ReadInSteps(0, image);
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
