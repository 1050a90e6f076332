/*
 * Decides whether a firmware file fits a detected device and, when it does, asks the user to
 * confirm, showing the file's description, then hands the update to the row's communication layer.
 * The message texts are registered once into a shared set of ids and read back when a check fails.
 * CheckFirmwareFit applies its tests in a fixed order, and the first that fails decides the
 * result. ConfirmAndUpdateFirmware shows a box for each refusal and returns kCancelled, but
 * returns a code without a box when the device takes no updates.
 */
#include "comm/vant2/dc_vant2_firmware_checks.h"

#include <cstdio>

#include "base/cp1251.h"
#include "base/errorcodes.h"
#include "base/languages.h"
#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "comm/dc_template.h"
#include "comm/deviceinfo.h"
#include "comm/proj_info.h"
#include "files/frm_update.h"

namespace zt {
namespace {

// The description comes from the file: at most this much of it is shown.
constexpr std::size_t kMaxDescription = 2000;

// The ids RegisterFirmwareCheckTexts stores; each is -1 until it runs.
struct CheckTexts {
    int confirm = -1;
    int notNewer = -1;
    int otherDevice = -1;
};
CheckTexts texts;

// Example: version 2.5 is 517, and 1.255 (511) is below 2.0 (512).
std::int32_t VersionNumber(std::int32_t major, std::int32_t minor) {
    return major * 256 + minor;
}

// The description as plain text: Windows-1251 to UTF-8, cut to a sensible length, control
// characters other than line breaks and tabs dropped.
std::string ShownDescription(const std::string& description) {
    std::string shown;
    // The cut counts bytes before conversion, which matches characters because Windows-1251 uses
    // one byte each; the UTF-8 result can be longer.
    for (const char c : description.substr(0, kMaxDescription)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 || c == '\r' || c == '\n' || c == '\t') {
            shown.push_back(c);
        }
    }
    return Cp1251ToUtf8(shown);
}

// Fills the version message: its four numbers stand at "%d" and "%2.2d" in this order.
std::string VersionMessage(const std::string& format, const TDeviceInfo& device,
                           const TFRMFileLoader& file) {
    // The order matches the format: the device's current version first, then the file's.
    const std::int32_t numbers[] = {device.FirmwareMajor, device.FirmwareMinor, file.Major,
                                    file.Minor};
    std::string text;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // compare clamps at the end of the string, so a marker cut short near the end is copied as
        // plain text.
        const bool twoDigits = format.compare(i, 5, "%2.2d") == 0;
        const bool plain = format.compare(i, 2, "%d") == 0;
        if ((twoDigits || plain) && next < std::size(numbers)) {
            char number[16];
            std::snprintf(number, sizeof number, twoDigits ? "%02d" : "%d", numbers[next++]);
            text += number;
            // Skips the marker's remaining characters, since the loop adds one more; e.g.
            // "%d.%2.2d" with 1 and 5 gives "1.05". Markers after the fourth number are copied
            // unchanged.
            i += twoDigits ? 4 : 1;
        } else {
            text.push_back(format[i]);
        }
    }
    return text;
}

}  // namespace

TFirmwareFit CheckFirmwareFit(const TDeviceInfo& device, std::int32_t family,
                              const TFRMFileLoader& file) {
    if (!device.FirmwareUpdateSupported) {
        return TFirmwareFit::NotSupported;
    }
    // A file hardware id of 0 accepts any hardware; any other value must equal the device's.
    if (device.DeviceTypeId != file.Model || family != file.Family ||
        (file.HardwareId != 0 && file.HardwareId != device.HardwareId)) {
        return TFirmwareFit::OtherDevice;
    }
    // Equal versions also count as not newer, so the version already installed cannot be sent
    // again.
    if (VersionNumber(device.FirmwareMajor, device.FirmwareMinor) >=
        VersionNumber(file.Major, file.Minor)) {
        return TFirmwareFit::NotNewer;
    }
    return TFirmwareFit::Fits;
}

void RegisterFirmwareCheckTexts() {
    texts.confirm =
        RegisterText("Please confirm a upload of following fimrware update",
                     "Пожалуйста подтвердите загрузку следующего программного обеспечения");
    texts.notNewer = RegisterText(
        "Device's firmware's verison is newer or same as selected\r\nCurrent: "
        "%d.%2.2d\r\nSelected: %d.%2.2d",
        "Версия програмного обеспечения устройства новее\r\nили такая же как и у выбранного "
        "обновления\r\nТекущая: %d.%2.2d\r\nЗагружаемая: %d.%2.2d");
    texts.otherDevice =
        RegisterText("This update is not designed for connected device!",
                     "Данное обновление не предназначенно для подключенного устройства!");
}

int ConfirmAndUpdateFirmware(UiServices& ui, TDeviceInfo& device, TProjectInfo& row,
                             const TFRMFileLoader& file) {
    switch (CheckFirmwareFit(device, row.Family, file)) {
        case TFirmwareFit::NotSupported:
            // No box here: the caller shows the error for this code.
            return rc::kNoFirmwareUpdate;
        case TFirmwareFit::OtherDevice:
            ui.ShowMessage(SharedText(Shared::ErrorTitle), Text(texts.otherDevice),
                           MessageIcon::Error, MessageButtons::Ok);
            return rc::kCancelled;
        case TFirmwareFit::NotNewer:
            ui.ShowMessage(SharedText(Shared::ErrorTitle),
                           VersionMessage(Text(texts.notNewer), device, file), MessageIcon::Error,
                           MessageButtons::Ok);
            return rc::kCancelled;
        case TFirmwareFit::Fits:
            break;
    }
    // The confirmation text, the cleaned description and the continue question, separated by blank
    // lines.
    const std::string question = Text(texts.confirm) + "\r\n\r\n" +
                                 ShownDescription(file.Description) + "\r\n\r\n" +
                                 SharedText(Shared::ContinueQuestion);
    if (ui.ShowMessage(SharedText(Shared::WarningTitle), question, MessageIcon::Question,
                       MessageButtons::YesNo) != MessageAnswer::Yes) {
        return rc::kCancelled;
    }
    // Checked only after the user answered Yes.
    if (row.CommunicationLayer == nullptr) {
        return rc::kNotSupported;
    }
    // The layer reports its own failure, so the result here is kOk whatever the update did.
    row.CommunicationLayer->UpdateFirmware(device, file, row.BoundProgress());
    return rc::kOk;
}

}  // namespace zt
