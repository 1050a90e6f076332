// Download of the VANT2 communication layer: read the image and the configuration block
// back and turn them into a project.

#include "base/errorcodes.h"
#include "comm/dc_hold.h"
#include "comm/deviceinfo.h"
#include "comm/frames/pl_zept.h"
#include "comm/pl_template.h"
#include "comm/vant2/dc_vant2.h"
#include "compilers/vant2DeCompiler.h"
#include "compilers/zeptImageReader.h"
#include "model/projectData.h"

namespace zt {
namespace {

// What a damaged image or block is reported as: the device's answer made no sense.
int Damaged() {
    return ResultCodeOf(TImageResult::Damaged);
}

}  // namespace

int TVant2Abstract_CommunicationLayer::Download(TDeviceInfo& device, TAbstractRootDataList& data,
                                                const ProgressCallback& progress) {
    auto* vant2 = dynamic_cast<TVANT2ProjectData*>(&data);
    return HoldForDownload(services_, vant2 != nullptr,
                           [&] { return DownloadHeld(device, *vant2, progress); });
}

int TVant2Abstract_CommunicationLayer::DownloadHeld(TDeviceInfo& device, TVANT2ProjectData& data,
                                                    const ProgressCallback& progress) {
    CloseProtocol();
    std::vector<std::uint8_t> image;
    TVant2SettingsBlock block{};
    {
        Session session(*this, progress);
        session.Begin(false);
        int result = session.Open(device, true);
        if (result == rc::kOk) {
            result = ReadStoredImage(device, image, session);
        }
        if (result == rc::kOk) {
            result = ProtocolLayer->Control(TZEPT_ProtocolLayer::kReadSettings, block);
        }
        // Nothing was changed, so leaving programming mode cannot fail the download.
        session.Abandon();
        if (result != rc::kOk) {
            return result;
        }
    }
    return ApplyDownload(image, block, data);
}

int TVant2Abstract_CommunicationLayer::ApplyDownload(std::span<const std::uint8_t> image,
                                                     const TVant2SettingsBlock& block,
                                                     TVANT2ProjectData& data) {
    if (!image.empty()) {
        const int decompiled = ResultCodeOf(DecompileVant2Image(GetDecompiler(), image, data));
        if (decompiled != rc::kOk) {
            return decompiled;
        }
    }
    if (SettingsBlockBlank(block)) {
        return rc::kOk;
    }
    if (!SettingsBlockIntact(block)) {
        return Damaged();
    }
    const int read = ReadSettings(data, block);
    if (read != rc::kOk) {
        return read;
    }
    ReadModuleSettings(data, block);
    return rc::kOk;
}

}  // namespace zt
