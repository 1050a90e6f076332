/*
 * Implements the shared upload of the second-generation frame layers, plus helpers the families
 * use. The upload holds the device and prepares the family's working data and image. It then opens
 * the protocol in programming mode, writes the image and the family's configuration, pauses so the
 * keyboard can store it, and leaves. Any failure abandons the session and is shown to the user
 * before it is returned. Image confirmation, the stored-image read, the fingerprint-user check and
 * write, and the information listing serve the families' own steps.
 */
#include "comm/vant2/dc_frame_layer.h"

#include <algorithm>

#include "base/clock.h"
#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/options.h"
#include "comm/dc_hold.h"
#include "comm/deviceinfo.h"
#include "comm/pl_template.h"
#include "comm/proj_info.h"
#include "comm/stepped_write.h"
#include "comm/vant2/dc_vant2_image_header.h"
#include "comm/vant2/dc_vant2_info.h"
#include "compilers/compile_checks_confirm.h"
#include "compilers/imageLimits.h"
#include "compilers/zeptImageReader.h"
#include "model/ErrorManager.h"
#include "model/dataKYN.h"

namespace zt {
namespace {

// Gives the keyboard time to store its configuration before it leaves programming mode.
constexpr int kStoreSettingsMs = 80;

// What a damaged image header is reported as: the device's answer made no sense.
int Damaged() {
    // The kind is converted through ResultCodeOf, so callers get an ordinary result code.
    return ResultCodeOf(TImageResult::Damaged);
}

bool FingerprintUsersToWrite(const TKYNData* part) {
    // A null part has nothing to write, and a transparent part's users are not written; every
    // other mode counts as users to write.
    return part != nullptr && part->Mode != TKYNData::kModeTransparent;
}

}  // namespace

TFrameCommunicationLayer::TFrameCommunicationLayer(TAbstractProtocolLayer* protocol,
                                                   const CommunicationServices& services)
    : TProtocolCommunicationLayer(protocol), services_(services) {}

int TFrameCommunicationLayer::Upload(TDeviceInfo& device, TProjectInfo& row,
                                     const ProgressCallback& progress, TAbstractRootDataList& data,
                                     TErrorManager& messages) {
    // The whole upload, from preparation to closing the protocol, runs inside the hold.
    return HoldForUpload(services_, device, row,
                         [&] { return UploadHeld(device, row, progress, data, messages); });
}

int TFrameCommunicationLayer::UploadHeld(TDeviceInfo& device, TProjectInfo& row,
                                         const ProgressCallback& progress,
                                         TAbstractRootDataList& data, TErrorManager& messages) {
    Session session(*this, progress);
    session.Begin(true);
    std::unique_ptr<TAbstractRootDataList> working;
    std::vector<std::uint8_t> image;
    // Without a protocol layer nothing is prepared or sent, and the upload answers with not
    // supported.
    int result = ProtocolLayer == nullptr
                     ? rc::kNotSupported
                     : PrepareUpload(device, row, progress, data, messages, working, image);
    if (result == rc::kOk) {
        // The protocol is opened only after preparation succeeded, so compile errors or a No to
        // the warnings never reach the device.
        result = session.Open(device, true);
    }
    if (result == rc::kOk) {
        result = WriteImage(image, progress);
    }
    if (result == rc::kOk) {
        result = WriteConfiguration(*working, device, session);
    }
    if (result == rc::kOk) {
        session.End();
        // The session ends first and the pause comes before Leave, giving the keyboard
        // kStoreSettingsMs to store the configuration while still in programming mode.
        services_.clock.SleepMs(kStoreSettingsMs);
        result = session.Leave();
    }
    if (result != rc::kOk) {
        // Every failure, from preparation through Leave, abandons the session instead of closing
        // it and is shown here, so callers get a result that has already been reported.
        session.Abandon();
        ShowErrorMessage(services_.ui, result);
        return result;
    }
    session.Close();
    if (services_.options.ShowTestWindow) {
        // This runs only on success and after Close, so the placement takes the settings the
        // keyboard has just stored.
        PrepareTest(device, *working);
    }
    return rc::kOk;
}

int TFrameCommunicationLayer::ConfirmImage(const TDeviceInfo& device,
                                           const ProgressCallback& progress,
                                           TErrorManager& messages, std::size_t imageSize) {
    // A negative MemorySize is taken as 0 before the unsigned conversion, so it cannot wrap to a
    // huge value.
    const auto memorySize =
        static_cast<std::uint32_t>(std::max(device.MemorySize, std::int32_t{0}));
    // The size check is skipped when there are compile errors, so those reach the user through
    // ConfirmCompileResult rather than as a bare 12.
    if (messages.ErrorCount() == 0 && CheckImageFitsMemory(imageSize, memorySize) != rc::kOk) {
        return rc::kImageTooLarge;
    }
    // Without a progress callback the message list is not shown, but the result still goes through
    // confirmation.
    if (progress) {
        messages.ShowMessages();
    }
    return ConfirmCompileResult(messages, services_.ui);
}

int TFrameCommunicationLayer::WriteImage(std::span<const std::uint8_t> image,
                                         const ProgressCallback& progress) {
    std::size_t written = 0;
    // Whether each step is read back follows the VerifyData option at the time of the call.
    return WriteMemoryInSteps(*ProtocolLayer, 0, image, services_.options.VerifyData, 0,
                              static_cast<int>(image.size()), progress, written);
}

int TFrameCommunicationLayer::ReadStoredImage(TDeviceInfo& device, std::vector<std::uint8_t>& image,
                                              Session& session) {
    // The image is cleared first, so each early return, including a blank or foreign memory,
    // leaves it empty.
    image.clear();
    TImageHeader header{};
    const int result = ProtocolLayer->ReadMemory(0, header);
    if (result != rc::kOk) {
        return result;
    }
    // Blank memory and other headers, such as a firmware header, are not errors: the result is 0
    // with an empty image.
    switch (ClassifyImageHeader(header)) {
        case TImageHeaderKind::Blank:
        case TImageHeaderKind::Other:
            return rc::kOk;
        case TImageHeaderKind::Damaged:
            return Damaged();
        case TImageHeaderKind::Image:
            break;
    }
    device.DataSize = static_cast<std::int32_t>(ImageSizeOf(header));
    // A size of 0 or less, or above the device's memory, is reported as damaged; DataSize still
    // holds the rejected value.
    if (device.DataSize <= 0 || device.DataSize > device.MemorySize) {
        return Damaged();
    }
    // The buffer is sized to the header's length, so ReadInSteps reads exactly that many bytes
    // from address 0.
    image.assign(static_cast<std::size_t>(device.DataSize), 0);
    return session.ReadInSteps(0, image);
}

int TFrameCommunicationLayer::CheckFingerprintUsersCanBeWritten(const TKYNData* part) const {
    // Only the presence of a provider is checked, before anything is sent; a transparent part or
    // none always passes.
    return FingerprintUsersToWrite(part) && !services_.uploadFingerprintUsers ? rc::kNotSupported
                                                                              : rc::kOk;
}

int TFrameCommunicationLayer::WriteFingerprintUsers(const TKYNData* part) {
    if (!FingerprintUsersToWrite(part)) {
        return rc::kOk;
    }
    // The provider is checked again, so a call without one answers not supported instead of
    // invoking an empty function.
    return services_.uploadFingerprintUsers ? services_.uploadFingerprintUsers(*part)
                                            : rc::kNotSupported;
}

int TFrameCommunicationLayer::GetInfo(TDeviceInfo& device, TProjectInfo& row,
                                      TValueStringList& lines) {
    // The family's lines come through the callback, so the shared listing decides when
    // AddFamilyInfo is asked.
    return ListSecondGenerationInfo(
        *this, services_, device, row, lines,
        [&](TValueStringList& familyLines) { return AddFamilyInfo(device, familyLines); });
}

// By default the family adds no lines and reports success.
int TFrameCommunicationLayer::AddFamilyInfo(TDeviceInfo& /*device*/, TValueStringList& /*lines*/) {
    return rc::kOk;
}

}  // namespace zt
