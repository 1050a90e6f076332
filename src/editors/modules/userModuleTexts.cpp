/*
 * Holds the English and Russian pair of each user dialog text and registers them with the language
 * texts once. UserModuleTextOf turns an enumerator into its registered id and fetches that text
 * through Text. The enumerators and the entries of kTexts match by position, so a new text goes
 * into both at the same place, and the array's size must count it.
 */
#include "userModuleTexts.h"

#include <array>
#include <cstddef>

#include "base/languages.h"

namespace zt {
namespace {

// In the order of UserModuleText.
constexpr std::array<TextTwin, 33> kTexts = {{
    {"KYN module parameters", "Параметры KYN модуля"},
    {"Touch module parameters", "Параметры Touch модуля"},
    {"Mode", "Режим работы"},
    {"Transparent", "Прозрачный"},
    {"Disconnected", "Не задействовать"},
    {"Secure", "Охранный"},
    {"[Secure] Parameters", "[Охранный] Параметры"},
    {"[Secure] Users", "[Охранный] Пользователи"},
    {"Security level:", "Степерь безопасности:"},
    {"minimal", "минимальная"},
    {"lower", "низкая"},
    {"normal", "обычная"},
    {"higher", "высокая"},
    {"maximal", "максимальная"},
    {"Unrecognized user's message", "Строка нераспознанного пользователя"},
    {"User details", "Парметры пользователя"},
    {"User Name:", "Имя пользователя:"},
    {"Fingerprint:", "Шаблон отпечатка:"},
    {"Key data:", "Данные ключа:"},
    {"(none)", "(нет)"},
    {"size=", "размер="},
    {"User secured password:", "Пароль пользователя:"},
    {"Sorry. File is corrupted or invalid file format!",
     "Файл поврежден или имеет неверный формат!"},
    {"File opening error!", "Ошибка открытия файла!"},
    {"Saving of file failed!", "Сохранение завершилось неудачно!"},
    {"Fingerprint template", "Шаблон отпечатка"},
    {"Saving of file failed! The template is %1 bytes long, and a template file holds a "
     "template of %2 to %3 bytes.",
     "Сохранение завершилось неудачно! Шаблон имеет длину %1 байт, а файл шаблона вмещает "
     "шаблон от %2 до %3 байт."},
    {"A user's name can hold only Latin and Cyrillic letters, digits and the usual signs: the "
     "character typed was not taken.",
     "Имя пользователя может содержать только латинские и русские буквы, цифры и обычные "
     "знаки: введенный символ не принят."},
    {"The key data need all 8 bytes (16 hexadecimal digits).",
     "Данные ключа должны содержать все 8 байт (16 шестнадцатеричных цифр)."},
    {"Take a fingerprint with the module", "Считать отпечаток модулем"},
    {"Open a template file", "Открыть файл шаблона"},
    {"Save to a template file", "Сохранить в файл шаблона"},
    {"Read a key with the reader", "Считать ключ считывателем"},
}};

// One id per entry of kTexts, at the same index; filled only by RegisterUserModuleTexts.
std::array<int, kTexts.size()> textIds{};
bool registered = false;

}  // namespace

void RegisterUserModuleTexts() {
    // A second call returns here, so the texts are never registered twice.
    if (registered) {
        return;
    }
    textIds = RegisterTexts(kTexts);
    registered = true;
}

QString UserModuleTextOf(UserModuleText text) {
    // The enumerator's position is the index: Secure is 5 and reads textIds[5], the id of kTexts
    // entry 5. at() throws std::out_of_range for an index of 33 or more.
    return QString::fromStdString(Text(textIds.at(static_cast<std::size_t>(text))));
}

}  // namespace zt
