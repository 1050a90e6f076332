#include "diagnostics/vfdTestTexts.h"

#include <array>

#include "base/languages.h"

namespace zt {
namespace {

// In the order of VFDTestText.
constexpr std::array<TextTwin, 21> kTexts = {{
    {"Customer Display VANT-II-VFD 4417K RS232 Testing",
     "Тестирование дисплея покупателя VANT-II-VFD 4417K RS232"},
    {"Customer Display VANT-II-VFD 4417K USB Testing",
     "Тестирование дисплея покупателя VANT-II-VFD 4417K USB"},
    {"Customer Display VANT-II-VFD 4417K USB vCOM Testing",
     "Тестирование дисплея покупателя VANT-II-VFD 4417K USB vCOM"},
    {"Customer Display VANT-II-VFD 4417K RS232 Auto Testing",
     "Автоматическое тестирование дисплея покупателя VANT-II-VFD 4417K RS232"},
    {"Send string (up to 20 chars)", "Вывод строки (до 20 символов)"},
    {"Row number:", "Номер строки:"},
    {"Send", "Вывести"},
    {"Send string from position (up to 40 chars)", "Вывод строки с позиции (до 40 символов)"},
    {"X[0..19]", "X[0..19]"},
    {"Y[0..1]", "Y[0..1]"},
    {"Send char", "Вывод символа"},
    {"HEX:", "HEX:"},
    {"Define user defined chars", "Символы пользователя"},
    {"Cursor movement", "Перемещение курсора"},
    {"Set cursor on/off", "Включить курсор"},
    {"Clear display", "Очистить дисплей"},
    {"OK", "OK"},
    {"Cursor up", "Курсор вверх"},
    {"Cursor down", "Курсор вниз"},
    {"Cursor right", "Курсор вправо"},
    {"Cursor left", "Курсор влево"},
}};

std::array<int, kTexts.size()> textIds{};
bool registered = false;

}  // namespace

void RegisterVFDTestTexts() {
    if (registered) {
        return;
    }
    textIds = RegisterTexts(kTexts);
    registered = true;
}

QString VFDTestTextOf(VFDTestText text) {
    return QString::fromStdString(Text(textIds.at(static_cast<std::size_t>(text))));
}

}  // namespace zt
