/*
 * Holds the English and Russian pair of each of the interface dialogs' own texts. Registering them
 * once stores the ids the language table hands back, and InterfaceTextOf turns an InterfaceText
 * into its string through Text and that id.
 */
#include "interfaceDialogTexts.h"

#include <array>
#include <cstddef>

#include "base/languages.h"

namespace zt {
namespace {

// In the order of InterfaceText.
constexpr std::array<TextTwin, 11> kTexts = {{
    {"RS485 interface's param", "Параметры RS485 интерфейса"},
    {"RS485 device's address", "Адрес RS485 устройства"},
    {"Default", "По умолчанию"},
    {"Custom", "Задать"},
    {"Led's blink period", "Период мигания светодиодов"},
    {"MSR Mode", "Режим считывателя"},
    {"HID", "HID"},
    {"Keyboard emulation", "Эмуляция клавиатуры"},
    {"Virtual COM", "Эмуляция COM"},
    {"USB MSR options", "USB MSR options"},
    {"The address must be a whole number from 1 to 254.",
     "Адрес должен быть целым числом от 1 до 254."},
}};

// Registered ids, indexed by InterfaceText's underlying value; they stay zero-filled until
// RegisterInterfaceDialogTexts runs.
std::array<int, kTexts.size()> textIds{};

}  // namespace

void RegisterInterfaceDialogTexts() {
    textIds = RegisterTexts(kTexts);
}

QString InterfaceTextOf(InterfaceText text) {
    // The enum value is used directly as the index, so kTexts must keep the enum's order and have
    // one pair per member.
    return QString::fromStdString(Text(textIds[static_cast<std::size_t>(text)]));
}

}  // namespace zt
