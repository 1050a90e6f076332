/*
 * Lists a second-generation device's information while holding the device quietly: the identity
 * lines, then the image size when the 16 bytes at address 0 form an intact image header, the
 * firmware version and any family lines. The header is read through a session without progress,
 * and the protocol is closed on every path.
 */
#include "comm/vant2/dc_vant2_info.h"

#include <string>

#include "base/errorcodes.h"
#include "base/sharedstrings.h"
#include "comm/dc_hold.h"
#include "comm/dc_info_lines.h"
#include "comm/dc_protocol.h"
#include "comm/deviceinfo.h"
#include "comm/pl_template.h"
#include "comm/vant2/dc_vant2_image_header.h"

namespace zt {
namespace {

int ReadImageHeader(TProtocolCommunicationLayer::Session& session, const TDeviceInfo& device,
                    TImageHeader& header) {
    // false: the header is read without entering programming mode.
    const int opened = session.Open(device, false);
    return opened == rc::kOk ? session.Protocol().ReadMemory(0, header) : opened;
}

}  // namespace

int ListSecondGenerationInfo(TProtocolCommunicationLayer& layer,
                             const CommunicationServices& services, TDeviceInfo& device,
                             const TProjectInfo& row, TValueStringList& lines,
                             const FamilyInfoLines& familyLines) {
    return HoldQuietly(services, [&] {
        AddDeviceIdentityLines(device, row, lines);
        const ProgressCallback noProgress;
        TProtocolCommunicationLayer::Session session(layer, noProgress);
        TImageHeader header{};
        int result = ReadImageHeader(session, device, header);
        // A blank, damaged or firmware header adds no memory line and leaves DataSize as it was.
        if (result == rc::kOk && ClassifyImageHeader(header) == TImageHeaderKind::Image) {
            device.DataSize = static_cast<std::int32_t>(ImageSizeOf(header));
            lines.Add(SharedText(Shared::InfoMemoryUsed), std::to_string(device.DataSize));
        }
        lines.Add(SharedText(Shared::InfoFirmwareVersion),
                  FirmwareVersionText(device.FirmwareMajor, device.FirmwareMinor));
        // After a failed read the family lines are skipped and the read's code is returned.
        if (result == rc::kOk && familyLines) {
            result = familyLines(lines);
        }
        session.Close();
        return result;
    });
}

}  // namespace zt
