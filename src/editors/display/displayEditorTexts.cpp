/*
 * English and Russian pairs for the display editors, listed in DisplayEditorText order. They are
 * registered once with the shared text store, which returns one id per pair. DisplayEditorTextOf
 * turns the enum value into a position and returns what Text gives for the id at that position.
 * The table and the enum must keep the same order and count, 27 each, or every later text shifts.
 */
#include "editors/display/displayEditorTexts.h"

#include <array>

#include "base/languages.h"

namespace zt {
namespace {

// In the order of DisplayEditorText.
constexpr std::array<TextTwin, 27> kTexts = {{
    {"Font settings", "Настройки шрифта"},
    {"International font set (00h..7Fh)", "Национальный набор символов (00h..7Fh)"},
    {"Code page (80h..FFh) :", "Кодовая страница (80h..FFh) :"},
    {"Title string", "Строка приветствия"},
    {"Screensaver", "Заставка"},
    {"Time :", "Время :"},
    {"min.", "мин."},
    {"text with scroll", "текст с прокруткой"},
    {"animation1", "анимация1"},
    {"animation2", "анимация2"},
    {"The display cannot show the character typed: it was not taken.",
     "Дисплей не может показать введенный символ: он не принят."},
    {"Load standart char matrix", "Стандартный символ"},
    {"Select char", "Отметить символ"},
    {"Unselect char", "Разотметить символ"},
    {"Char code :", "Код символа :"},
    {"Space", "Пробел"},
    {"Write data to text file", "Запись данных в файл"},
    {"All done.", "Данные записаны."},
    {"Text file", "Текстовый файл"},
    {"Output parametr:", "Параметр вывода:"},
    {"From top to bottom", "сверху-вниз"},
    {"From center to top and bottom", "из центра вверх и вниз"},
    {"Action with grid:", "Действие с заставкой:"},
    {"Transfer grid data to device", "Загрузить данные в устройство"},
    {"Don't transfer grid data to device", "Не загружать данные в устройство"},
    {"Clear user-defined grid in device", "Очистить пользовательскую заставку в устройстве"},
    {"OK", "OK"},
}};

// Filled in by RegisterDisplayEditorTexts: position i holds the id of kTexts[i].
std::array<int, kTexts.size()> textIds{};
bool registered = false;

}  // namespace

void RegisterDisplayEditorTexts() {
    // This guard stops a second call from registering the whole table again.
    if (registered) {
        return;
    }
    textIds = RegisterTexts(kTexts);
    registered = true;
}

QString DisplayEditorTextOf(DisplayEditorText text) {
    // at() throws for a position past the table instead of reading outside it.
    return QString::fromStdString(Text(textIds.at(static_cast<std::size_t>(text))));
}

}  // namespace zt
