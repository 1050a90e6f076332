/*
 * Holds the label printing texts in both languages and registers them with the shared text table.
 * LabelPrintTextOf then looks up a text by the id that registration returned, using the enum's
 * value as the index.
 */
#include "labels/labelPrintTexts.h"

#include <array>
#include <cstddef>

#include "base/languages.h"

namespace zt {
namespace {

// The entries follow the order of LabelPrintText, and Count sizes the array, so a new text must be
// added at the same position in both.
constexpr std::array<TextTwin, static_cast<std::size_t>(LabelPrintText::Count)> kTexts{{
    {"Previous page", "Предыдущая страница"},
    {"Next page", "Следующая страница"},
    {"25%", "25%"},
    {"50%", "50%"},
    {"100%", "100%"},
    {"By Width", "По ширине"},
    {"Entire Page", "Страница целиком"},
    {"Sorry, there is not any page for printing/previewing!",
     "Извините, нет ни одной страницы для печати/просмотра!"},
    {"The printable area of the page is too small for the labels.\r\n"
     "Check the paper size and the margins in \"Print setup\".",
     "Область печати страницы слишком мала для наклеек.\r\n"
     "Проверьте размер бумаги и поля в окне \"Настройка печати\"."},
    {"The labels could not be printed: the printer or the output file refused the job.",
     "Не удалось напечатать наклейки: принтер или файл вывода не принял задание."},
    {"Bevel radius", "Радиус скругления"},
    {"Key's scale", "Размер наклейки"},
    {"Thickness of border", "Толщина рамки"},
    {"Preview", "Образец"},
    {" mm", " мм"},
}};

std::array<int, kTexts.size()> textIds{};
bool registered = false;

}  // namespace

void RegisterLabelPrintTexts() {
    // The flag means a second call registers nothing. Until the first call, textIds holds only
    // zeros.
    if (!registered) {
        textIds = RegisterTexts(kTexts);
        registered = true;
    }
}

QString LabelPrintTextOf(LabelPrintText text) {
    return QString::fromStdString(Text(textIds[static_cast<std::size_t>(text)]));
}

}  // namespace zt
