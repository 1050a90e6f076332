// Download of the ZEPT communication layer: the device's modules, its image, its settings
// and its reader modules' track flags, turned into a project.

#include <array>

#include "base/errorcodes.h"
#include "comm/dc_hold.h"
#include "comm/deviceinfo.h"
#include "comm/zept/dc_zept.h"
#include "comm/zept/dc_zept_commands.h"
#include "comm/zept/dc_zept_modules.h"
#include "compilers/vant2DeCompiler.h"
#include "model/zeptProjectData.h"

namespace zt {

int TZEPTAbstract_CommunicationLayer::Download(TDeviceInfo& device, TAbstractRootDataList& data,
                                               const ProgressCallback& progress) {
    // Only a modular ZEPT data set can be downloaded into. The result -1 is kept apart from the
    // result codes so that the caller has nothing to report.
    auto* modular = dynamic_cast<TZEPTAbstractProjectData*>(&data);
    if (modular == nullptr) {
        // A caller's mistake: nothing is sent, and the user has nothing to be told.
        constexpr int kOtherFamily = -1;
        return kOtherFamily;
    }
    return HoldForDownload(services_, true,
                           [&] { return DownloadHeld(device, *modular, progress); });
}

int TZEPTAbstract_CommunicationLayer::DownloadHeld(TDeviceInfo& device,
                                                   TZEPTAbstractProjectData& data,
                                                   const ProgressCallback& progress) {
    CloseProtocol();
    AppendDeviceModules(data, device.ModuleCodes);
    std::vector<std::uint8_t> image;
    std::vector<std::pair<TMSRData*, TReaderFlags>> flags;
    {
        Session session(*this, progress);
        session.Begin(false);
        int result = session.Open(device, true);
        // Each step runs only when all earlier steps succeeded, so the first failure is the result
        // that gets returned.
        if (result == rc::kOk) {
            result = ReadStoredImage(device, image, session);
        }
        if (result == rc::kOk) {
            result = ReadSettings(data);
        }
        if (result == rc::kOk) {
            result = ReadReaderSettings(data, device, flags);
        }
        // Nothing was changed, so leaving programming mode cannot fail the download.
        session.Abandon();
        if (result != rc::kOk) {
            return result;
        }
    }
    const int decompiled =
        ResultCodeOf(DecompileZeptImage(GetDecompiler(), image, data, device.ModuleCodes));
    if (decompiled != rc::kOk) {
        return decompiled;
    }
    for (auto& [reader, readerFlags] : flags) {
        ApplyReaderFlags(*reader, readerFlags);
    }
    return rc::kOk;
}

int TZEPTAbstract_CommunicationLayer::ReadReaderSettings(
    const TZEPTAbstractProjectData& data, const TDeviceInfo& device,
    std::vector<std::pair<TMSRData*, TReaderFlags>>& flags) {
    std::size_t next = 0;
    // Here next counts data-set modules. Unknown device kinds were never appended, so they are
    // skipped without using up an index. Example: device codes for a known kind, an unknown kind
    // and a reader give data modules 0 and 1. The reader is data index 1, device position 3, and
    // command position 2.
    for (const TZeptDeviceModule& module : ReportedModules(device.ModuleCodes)) {
        if (!module.Known) {
            continue;
        }
        TAbstractRootData* part = data.GetModule(next++);
        // At the first data module that is missing or of another kind, the data set stops matching
        // the device. The remaining modules are left unread, and this is not an error.
        if (part == nullptr || part->ModuleType != module.Code) {
            break;
        }
        auto* reader = dynamic_cast<TMSRData*>(part);
        if (reader == nullptr) {
            continue;
        }
        TReaderFlags answer{};
        const std::array<std::uint8_t, 2> request{ModuleCommandPosition(module),
                                                  zept_command::kReadReaderFlags};
        // If any reader module's read fails, the whole download ends with that module's result,
        // and no flags are applied.
        const int read = ReadZeptAnswer(*ProtocolLayer, zept_command::kModule, request, answer);
        if (read != rc::kOk) {
            return read;
        }
        flags.emplace_back(reader, answer);
    }
    return rc::kOk;
}

}  // namespace zt
