/*
 * Registers the capture edits' texts with the string table and builds the strings their items and
 * messages show. RegisterCaptureTexts must run before CaptureTextOf, which reads the registered
 * ids by the enum's position, so kTexts has to stay in CaptureText's order. The other functions
 * format pauses, hexadecimal bytes, set-1 code records and characters. ReadOnlyElementText chooses
 * among them by the element's kind and value, and falls back to an "unknown element" text.
 */
#include "captureTexts.h"

#include <array>
#include <string>

#include "base/cp1251.h"
#include "base/languages.h"
#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "model/KeyConsts.h"

namespace zt {
namespace {

// In the order of CaptureText.
constexpr std::array<TextTwin, 10> kTexts = {{
    {"Advanced edit mode", "Расширенный режим"},
    {"Insert", "Вставить"},
    {"DOWN code", "Код нажатия клавиши"},
    {"UP code", "Код отпускания клавиши"},
    {"CLICK code", "Клик клавишей"},
    {"Select item", "Выбирете элемент"},
    {"Too much data: the capture has stopped. What was captured so far is kept.",
     "Слишком много данных: захват остановлен. Уже полученные данные сохранены."},
    {"The port can no longer be read: the capture has stopped. What was captured so far is "
     "kept.",
     "Порт больше не читается: захват остановлен. Уже полученные данные сохранены."},
    {"Command ", "Команда "},
    {"Unknown element ", "Неизвестный элемент "},
}};

// The ids RegisterTexts returned, indexed like kTexts; all zero until RegisterCaptureTexts runs.
std::array<int, kTexts.size()> textIds{};
// Makes a second RegisterCaptureTexts return at once, so the texts are registered only once.
bool registered = false;

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

constexpr std::uint8_t kBackSpace = 0x08;
constexpr std::uint8_t kEnter = 0x0D;
constexpr std::uint8_t kSpace = 0x20;

}  // namespace

void RegisterCaptureTexts() {
    if (registered) {
        return;
    }
    textIds = RegisterTexts(kTexts);
    registered = true;
}

QString CaptureTextOf(CaptureText text) {
    // The enum's underlying value is the index, so CaptureText and kTexts must list their texts in
    // the same order.
    return FromUtf8(Text(textIds[static_cast<std::size_t>(text)]));
}

void ShowCaptureFull(UiServices& ui) {
    ui.ShowMessage(SharedText(Shared::ErrorTitle),
                   CaptureTextOf(CaptureText::CaptureFull).toStdString(), MessageIcon::Error,
                   MessageButtons::Ok);
}

QString SharedCaption(Shared text) {
    return FromUtf8(SharedText(text));
}

QString PauseText(std::int32_t tenths) {
    // Integer division and remainder split the tenths: 25 gives the prefix followed by "2,5 s.".
    return FromUtf8(SharedText(Shared::PausePrefix)) +
           QStringLiteral("%1,%2 s.").arg(tenths / 10).arg(tenths % 10);
}

QString Set1CodeText(int record) {
    const TSet1Record* code = Set1RecordOf(record);
    if (code == nullptr) {
        return {};
    }
    // The code is zero-padded to two hexadecimal digits and the whole string is upper-cased, so
    // 0x81 gives "81 (".
    QString text = QStringLiteral("%1 (").arg(code->Set1, 2, 16, QLatin1Char('0')).toUpper();
    // Each set-2 byte adds a space and two upper-case digits; the closing " )" completes "81 ( F0
    // 76 )".
    for (const std::uint8_t byte : code->Set2.View()) {
        text += QStringLiteral(" %1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    }
    return text + QStringLiteral(" )");
}

QString HexByteText(std::uint8_t byte) {
    // Only the digits are upper-cased, so the prefix stays "0x": 10 gives "0x0A".
    return QStringLiteral("0x") + QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

QString CharacterText(std::uint8_t byte) {
    switch (byte) {
        case kBackSpace:
            return QStringLiteral("BackSpace");
        case kEnter:
            return QStringLiteral("Enter");
        case kSpace:
            return QStringLiteral("Space");
        default: {
            const char character = static_cast<char>(byte);
            // Any other byte is decoded as one Windows-1251 character through UTF-8.
            return FromUtf8(Cp1251ToUtf8(std::string_view(&character, 1)));
        }
    }
}

QString ReadOnlyElementText(const TKeySeqElement& element) {
    // The byte forms are used only for 0 to 255, because the cast on the next line would wrap a
    // value such as 300 to 44.
    const bool isByte = element.Value >= 0 && element.Value <= 0xFF;
    const auto byte = static_cast<std::uint8_t>(element.Value);
    if (element.Kind == ElementKind::DeviceCommand && isByte) {
        return CaptureTextOf(CaptureText::DeviceCommand) + HexByteText(byte);
    }
    if (element.Kind == ElementKind::Character && isByte) {
        return CharacterText(byte);
    }
    if (element.Kind == ElementKind::RawByte && isByte) {
        return HexByteText(byte);
    }
    const bool keyEvent = element.Kind == ElementKind::KeyDown ||
                          element.Kind == ElementKind::KeyUp || element.Kind == ElementKind::Click;
    // A key event whose value is not a key number falls through to the unknown-element text.
    if (keyEvent && IsKeyNumber(element.Value)) {
        return QString::fromUtf8(KeyName(element.Value));
    }
    if (element.Kind == ElementKind::Set1Code && IsSet1Record(element.Value)) {
        return Set1CodeText(element.Value);
    }
    // The fallback shows the kind's underlying number and the value, separated by a colon.
    return CaptureTextOf(CaptureText::InvalidElement) +
           QStringLiteral("%1:%2").arg(static_cast<int>(element.Kind)).arg(element.Value);
}

}  // namespace zt
