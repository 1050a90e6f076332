/*
 * Turns result codes into error texts in the user's language and shows them in modal boxes.
 * RegisterErrorTexts stores, in one file-local set of ids, the id that RegisterText hands out for
 * each English and Russian pair. ErrorCodeToText maps each code through a switch to one of those
 * ids, and ShowErrorMessage either asks the driver question or shows that text. The texts must be
 * registered before any lookup, since until then every id still holds -1.
 */
#include "base/errorbox.h"

#include "base/errorcodes.h"
#include "base/languages.h"
#include "base/ui_services.h"

namespace zt {
namespace {

// Ids of the error box's texts, registered once at start-up in this order.
struct ErrorTextIds {
    // Each id stays -1 until RegisterErrorTexts assigns it.
    int title = -1;
    int driverQuestion = -1;
    int windowsNotSupported = -1;
    int internalError = -1;
    int interfaceBusy = -1;
    int modulesDiffer = -1;
    int verifyFailed = -1;
    int deviceNotSupported = -1;
    int noFirmwareUpdate = -1;
    int fileOpen = -1;
    int fileCorrupt = -1;
    int fileFormat = -1;
    int fileTooBig = -1;
    int fileRead = -1;
    int fileWrite = -1;
    int fileCreate = -1;
    int noHidSupport = -1;
    int noDirectionControl = -1;
    int fileScrambled = -1;
    int communicationFailed = -1;
    int deviceNotFound = -1;
    int fingerprintFailed = -1;
    int noFingerprintReader = -1;
    int touchFailed = -1;
    int noTouchReader = -1;
    int unknownError = -1;
    int noSpace = -1;
};

// The one instance shared by the registration and the lookups; registering a second time adds
// fresh entries and points the ids at them.
ErrorTextIds ids;

// Internal failures show the generic text plus the code on a new line: code 1005 gives that text,
// CRLF, then "Code 1005".
std::string InternalError(int code) {
    return Text(ids.internalError) + "\r\nCode " + std::to_string(code);
}

}  // namespace

// Each call takes a new id and stores both languages under it; lookups go through the fields, so
// the order of calls only decides which numbers the fields hold.
void RegisterErrorTexts() {
    ids.title = RegisterText("Error!", "Ошибка!");
    // The CRLF separates the statement from the question that the Yes/No box asks.
    ids.driverQuestion =
        RegisterText("Kovra PS/2 driver is not installed!\r\nWould you like to install now?",
                     "Kovra PS/2 драйвер отсутствует в системе!\r\nЖелаете установить сейчас?");
    ids.windowsNotSupported = RegisterText("Sorry, this version of Windows is not supported!",
                                           "Данная версия Windows не поддерживается!");
    ids.internalError = RegisterText("Internal error. Please contact Kovra.",
                                     "Внутренняя ошибка. Обратитесь разработчику.");
    ids.interfaceBusy =
        RegisterText("Unable to access interface. Potentially it is used by another program!",
                     "Ошибка доступа к интерфейсу. Возможно он используется другой программой!");
    ids.modulesDiffer =
        RegisterText("Configurations of ZEPT project and connected device are not same!",
                     "Конфигурации ZEPT проекта и подключенного устройства отличаются !");
    ids.verifyFailed = RegisterText(
        "Verification fail!",
        "Во время верификации обнаруженно несоотвествие данных в устройве проекту!");
    ids.deviceNotSupported =
        RegisterText("Connected device is not supported by this version of program",
                     "Подключенное устройство не поддерживается данной версией программы!");
    ids.noFirmwareUpdate = RegisterText("Connected device does not support firmware update !",
                                        "Подключенное устройство не поддерживает обновление ПО!");
    ids.fileOpen = RegisterText("Couldn't open file.", "Ошбика открытия файла.");
    ids.fileCorrupt = RegisterText("File corrupted or has invalid format!",
                                   "Файл поврежден или имеет неверный формат!");
    ids.fileFormat =
        RegisterText("Format of file is not supported!",
                     "Файл сохранен в формате, не поддерживаемом данной программой!");
    ids.fileTooBig = RegisterText("File size is too big!", "Размер файла недопустимо большой !");
    ids.fileRead = RegisterText("File reading error!", "Ошибка чтения из файла!");
    ids.fileWrite = RegisterText("File writing error!", "Ошибка записи в файла!");
    ids.fileCreate = RegisterText("Couldn't create file!", "Ошбика создания файла!");
    ids.noHidSupport = RegisterText("Current version of Windows does not support USB HID devices!",
                                    "Данная версия Windows не поддерживает USB HID устройства!");
    ids.communicationFailed =
        RegisterText("Communication failed(Device error)", "Ошибка обмена с устройством");
    ids.deviceNotFound = RegisterText("Device not found!", "Устройство не обнаружено");
    ids.fingerprintFailed = RegisterText("KYN module communication failed(Device error)!",
                                         "Ошибка обмена с KYN модулем (ошибка устройства)!");
    ids.noFingerprintReader =
        RegisterText("Connected device does not include firngerprint reader!",
                     "Подключенное устрйоство не содержит считывателя отпечатков!");
    ids.touchFailed = RegisterText("Touch module communication failed(Device error)!",
                                   "Ошибка обмена с Touch модулем (ошибка устройства)!");
    ids.noTouchReader =
        RegisterText("Connected device does not include Touch reader!",
                     "Подключенное устрйоство не содержит модуля чтения Touch ключа!");
    ids.unknownError = RegisterText("Sorry. Unknown error.", "Неизвестная ошибка");
    ids.noSpace =
        RegisterText("Not enought space in device for configuration uploading!!",
                     "В устройстве не достаточно памяти для загрузки данной конфигурации!");
    // The RS485 and scrambled-file texts are registered last although their fields sit earlier in
    // the struct, which the lookups do not mind.
    ids.noDirectionControl = RegisterText(
        "This port cannot switch the RS485 converter to sending: it has no RTS line and no "
        "RS485 mode.",
        "Этот порт не может переключить преобразователь RS485 на передачу: у него нет линии RTS "
        "и режима RS485.");
    ids.fileScrambled = RegisterText(
        "Part of this file is scrambled with a key table that this program does not have, so "
        "that part cannot be read. Nothing was imported.",
        "Часть этого файла зашифрована по таблице, которой в программе нет, и не может быть "
        "прочитана. Ничего не импортировано.");
}

std::string ErrorCodeToText(int code) {
    // An empty result means nothing is to be shown; every other result is a complete message.
    switch (code) {
        // Success, cancel and compile errors need no box (the compile reports its own), and the
        // two driver codes are answered by ShowErrorMessage's question instead.
        case rc::kOk:
        case rc::kCancelled:
        case rc::kCompileErrors:
        case rc::kDriverMissing:
        case rc::kDriverNotOpen:
            return {};
        case rc::kInterfaceInUse:
            return Text(ids.interfaceBusy);
        // These codes share the internal-error text, with the code attached so that the cases can
        // be told apart.
        case rc::kNotSupported:
        case rc::kLinkNotSupported:
        case rc::kDriverRequestFailed:
        case rc::kLinkInternal:
        case rc::kTransactNotSupported:
        case rc::kNoLinkLayer:
        case rc::kCommandNotHandled:
        case rc::kControlNotSupported:
        case rc::kNoTransport:
            return InternalError(code);
        case rc::kModulesDiffer:
            return Text(ids.modulesDiffer);
        case rc::kVerifyFailed:
            return Text(ids.verifyFailed);
        case rc::kDeviceNotSupported:
            return Text(ids.deviceNotSupported);
        case rc::kNoFirmwareUpdate:
            return Text(ids.noFirmwareUpdate);
        // An image too large for the device is reported with the no-space text.
        case rc::kImageTooLarge:
            return Text(ids.noSpace);
        case rc::kFileOpen:
            return Text(ids.fileOpen);
        case rc::kFileCorrupt:
            return Text(ids.fileCorrupt);
        case rc::kFileFormat:
            return Text(ids.fileFormat);
        case rc::kFileTooBig:
            return Text(ids.fileTooBig);
        case rc::kFileRead:
            return Text(ids.fileRead);
        case rc::kFileWrite:
            return Text(ids.fileWrite);
        case rc::kFileCreate:
            return Text(ids.fileCreate);
        case rc::kFileScrambled:
            return Text(ids.fileScrambled);
        case rc::kSystemNotSupported:
            return Text(ids.windowsNotSupported);
        case rc::kNoHidSupport:
            return Text(ids.noHidSupport);
        case rc::kNoDirectionControl:
            return Text(ids.noDirectionControl);
        // Every failed answer or device error, whatever its layer, collapses into one
        // communication text.
        case rc::kBadAnswer:
        case rc::kForeignByte:
        case rc::kNoAnswer:
        case rc::kAnswerIncomplete:
        case rc::kAnswerTooShort:
        case rc::kAnswerChecksum:
        case rc::kDeviceError:
            return Text(ids.communicationFailed);
        // Both not-found codes, 3004 and 4002, read the same.
        case rc::kDeviceNotFound:
        case rc::kDeviceNotFoundAlt:
            return Text(ids.deviceNotFound);
        // Fingerprint codes 5001 and 5002 share one text, as do touch codes 6001 and 6002 below.
        case rc::kFingerprintFailed:
        case rc::kFingerprintFailed2:
            return Text(ids.fingerprintFailed);
        case rc::kNoFingerprintReader:
            return Text(ids.noFingerprintReader);
        case rc::kTouchFailed:
        case rc::kTouchFailed2:
            return Text(ids.touchFailed);
        case rc::kNoTouchReader:
            return Text(ids.noTouchReader);
        // Any code without a case lands here, including 2, 5 and 1006: in English, 1006 gives
        // "Sorry. Unknown error.(1006)".
        default:
            return Text(ids.unknownError) + "(" + std::to_string(code) + ")";
    }
}

void ShowErrorMessage(UiServices& ui, int code) {
    // The driver codes are tested first because ErrorCodeToText gives them no text; No closes the
    // box with nothing more shown.
    if (code == rc::kDriverMissing || code == rc::kDriverNotOpen) {
        const MessageAnswer answer = ui.ShowMessage(Text(ids.title), Text(ids.driverQuestion),
                                                    MessageIcon::Error, MessageButtons::YesNo);
        if (answer == MessageAnswer::Yes) {
            ui.RunDriverInstaller();
        }
        return;
    }
    // An empty text (codes 0, 1 and 13) shows no box at all.
    const std::string text = ErrorCodeToText(code);
    if (!text.empty()) {
        ui.ShowMessage(Text(ids.title), text, MessageIcon::Error, MessageButtons::Ok);
    }
}

}  // namespace zt
