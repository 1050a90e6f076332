/*
 * Registers the texts that many forms share and maps each Shared enumerator to the string-table id
 * it was given. kSharedTexts holds one English and Russian pair per enumerator, at the
 * enumerator's own position. RegisterSharedStrings hands them to the string table in that order
 * and keeps the ids in sharedIds. SharedId and SharedText only read that array, so they give real
 * ids only after registration has run once at start-up.
 */
#include "base/sharedstrings.h"

#include <array>
#include <cstddef>

#include "base/languages.h"

namespace zt {
namespace {

// One entry of the table: the same two texts a RegisterText call takes, as compile-time pointers
// to string literals.
struct Pair {
    const char* english;
    const char* russian;
};

// Russian texts that more than one English text uses, so the repeated translations stay identical:
// "Remove" and "Delete" share this one.
constexpr const char* kRemoveRu = "Удалить";
// Used by both "Clear" entries (Shared::Clear and Shared::Clear2), which are still registered
// separately and so get two different ids.
constexpr const char* kClearRu = "Очистить";
// Shared by "Magnetic Stripe Reader parameters" (MsrParameters) and "Magnetic Stripe Reader's
// params" (MsrParams).
constexpr const char* kMsrParamsRu = "Параметры считывателя магнитных карт";

// In registration order; the order is part of the program's behaviour (ids are handed out
// in it), so new texts never go in between.
constexpr std::array<Pair, static_cast<std::size_t>(Shared::Count)> kSharedTexts = {{
    {"Customer Displays", "Дисплеи покупателя"},
    {"[RS232] Zaltex Test Device", "Устройство Zaltex RS232"},
    {"File ", "Файл "},
    {" not found", " не найден."},
    {"Load file error", "Ошибка загрузки файла"},
    {"Load file", "Загрузить файл"},
    {"All done.", "Данные загружены в устройство."},
    {"VANT-II-VFD 3108 RS232 is not deteted! Please check communication parameters!",
     "VANT-II-VFD 3108 RS232 не обнаружен! Проверьте параметры подключения!"},
    {"Load Katakana and Slavonic fonts", "Загрузка таблиц символов Katakana и Slavonic"},
    {"help_eng.chm", "help_ru.chm"},
    {"Edit chars matrix", "Редактирование изображений символов"},
    {"Edit grid of screensaver", "Редактирование изображения заставки"},
    {"Select all", "Выделить все"},
    {"Unselect all", "Снять выделение"},
    {"Clear", kClearRu},
    {"Apply", "Применить"},
    {"Changes will be lost. Continue ?", "Внесенные изменения будут потеряны. Продолжить ?"},
    {"Modular Devices", "Модульные устройства"},
    {"Keyboards", "Клавиатуры"},
    {"Project has critical errors. Upload imposible!",
     "Проект содержит критические ошибки. Загрузка невозможна!"},
    {"Warnings were found while compiling. Continue anyway?",
     "Во время компиляции были обнаружены предупреждения о потенциальных ошибках.\r\n"
     "Продолжить загрузку?"},
    {"Warning!", "Внимание!"},
    {"Error!", "Ошибка!"},
    {"Continue?", "Продолжить?"},
    {"Unrecognized device!", "Неопознанное устройство!"},
    {"Device:", "Устройство:"},
    {"Model no:", "Модель:"},
    {"Device class:", "Класс устройства:"},
    {"Firmware ver.:", "Версия ПО:"},
    {"Memory size:", "Объем памяти:"},
    {"Memory used:", "Использовано памяти:"},
    {"Serial NO:", "Серийный номер:"},
    {"Interface", "Интерфейс:"},
    {"Key's label editor", "Редактор наклеек клавиш"},
    {"PS/2 interface parameters", "Параметры PS/2 интерфейса"},
    {"USB interface parameters", "Параметры USB интерфейса"},
    {"RS232 interface parameters", "Параметры RS232 интерфейса"},
    {"RS485 interface parameters", "Параметры RS485 интерфейса"},
    {"Magnetic Stripe Reader parameters", kMsrParamsRu},
    {"Fingerprint Reader parameters", "Параметры считывателя отпечатков пальцев"},
    {"Touch module parameters", "Параметры Touch модуля"},
    {"Customer display parameters", "Параметры дисплея покупателя"},
    {"Interface parameters", "Параметры интерфейса"},
    {"Cancel", "Отмена"},
    {"Common", "Общие"},
    {"Layer count", "Количество слоев"},
    {"Interchar", "Межсимвольная"},
    {"delay", "задержка"},
    {"Baudrate", "Скорость"},
    {"Parity", "Четность"},
    {"COM port", "COM порт"},
    {"Caps/Num correction", "Коррекция Caps/Num"},
    {"PS/2 Interface params", "Параметры PS/2 интерфейса"},
    {"RS232 Interface params", "Параметры RS232 интерфейса"},
    {"RS485 Interface params", "Параметры RS485 интерфейса"},
    {"USB Interface params", "Параметры USB интерфейса"},
    {"Notepad", "Блокнот"},
    {"Clear", kClearRu},
    {"Track ", "Дорожка "},
    {"Header", "Заголовок"},
    {"Terminator", "Окончание"},
    {"Data", "Данные"},
    {"Enable track", "Дорожка активна"},
    {"Magnetic Stripe Reader's params", kMsrParamsRu},
    {"On fail", "При ошибке"},
    {"Key editor", "Параметры клавиши"},
    {"Key caption", "Название клавиши"},
    {"Key type", "Тип клавиши"},
    {"Layer", "Слой"},
    {"On key down...", "При нажатии..."},
    {"On key up...", "При отпускании..."},
    {"Click", "Щелчок"},
    {"Autorepeat", "Автоповтор"},
    {"Don't change", "Не менять"},
    {"Force ON", "Включить"},
    {"Force OFF", "Выключить"},
    {"Macro key", "Макро клавиша"},
    {"Shift to layer ", "Временный переход на уровень "},
    {"Lock to layer ", "Постоянный переход на уровень "},
    {"Step layer down", "Переход на предыдущий уровень"},
    {"Step layer up", "Переход на следующий уровень"},
    {"None", "Нет"},
    {"Short", "Короткий"},
    {"Medium", "Средний"},
    {"Long", "Длинный"},
    {"Data from COM port", "Данные из COM порта"},
    {"Add", "Добавить"},
    {"Remove", kRemoveRu},
    {"Edit", "Изменить"},
    {"Pause ", "Пауза "},
    {"Cut", "Вырезать"},
    {"Copy", "Копировать"},
    {"Paste", "Вставить"},
    {"Delete", kRemoveRu},
    {"Select All", "Выделить все"},
    {"Pause", "Пауза"},
    {"Preview before printing", "Предварительный просмотр"},
    {"Print", "Печать"},
    {"Print setup", "Настройка печати"},
    {"There is not any printer installed in system !",
     "В системе не установлен ни один принтер. Продолженние невозможно"},
    {"Macros repeat params", "Параметры повтора макросов"},
    {"Delay", "Задержка"},
    {"Rate", "Частота"},
    {"Free access", "Для всех пользователей"},
    {"User group", "Группа пользователей"},
    {"Admin", "Администратор"},
    {"Supervisor", "Суперадминистратор"},
    {"Access level:", "Уровень доступа:"},
    {"Shift to \"Free access\" mode", "Доступ \"Для всех пользователей\""},
}};

// Ids of the shared texts, filled once by RegisterSharedStrings.
std::array<int, kSharedTexts.size()> sharedIds{};

}  // namespace

// Walks the table in index order, so entry i is registered i-th and its id lands in sharedIds[i],
// the slot of the enumerator with value i. A second call would register every text again under new
// ids and point sharedIds at them. The earlier entries stay in the table, because entries are
// never removed.
void RegisterSharedStrings() {
    for (std::size_t i = 0; i < kSharedTexts.size(); ++i) {
        // Both texts go in under one id, so the language chosen later only decides which of the
        // two GetString returns.
        sharedIds[i] = RegisterText(kSharedTexts[i].english, kSharedTexts[i].russian);
    }
}

// The enumerator's value is the array index, so text must be below Shared::Count. Count itself is
// the table's size, not a text.
int SharedId(Shared text) { return sharedIds[static_cast<std::size_t>(text)]; }

// Looks the text up in the language the string table holds at the moment of the call, not at
// registration.
std::string SharedText(Shared text) { return Text(SharedId(text)); }

}  // namespace zt
