/*
 * Holds the label windows' texts as English and Russian pairs, registers them once with the shared
 * text registry, and returns the current language's text for a LabelText. kTexts must stay in the
 * order of the LabelText enum, because LabelTextOf indexes the registered ids by the enum's value.
 */
#include "labels/labelTexts.h"

#include <array>
#include <cstddef>

#include "base/languages.h"

namespace zt {
namespace {

constexpr std::array<TextTwin, static_cast<std::size_t>(LabelText::Count)> kTexts{{
    {"Font name", "Шрифт"},
    {"Font size", "Размер шрифта"},
    {"Bold", "Жирный"},
    {"Italic", "Курсив"},
    {"Underline", "Подчёркнутый"},
    {"Left alligment", "Выравнивание влево"},
    {"Right alligment", "Выравнивание вправо"},
    {"Center alligment", "Выравнивание по центру"},
    {"Undo", "Отменить"},
    {"Text color", "Цвет текста"},
    {"Backround color", "Цвет фона"},
    {"Other color...", "Другой цвет..."},
    {"Zoom", "Масштаб"},
    {"Ok", "Ok"},
    {"Label's params", "Параметры наклеек"},
    {"This dialog is not available yet.", "Этот диалог пока недоступен."},
    {"A key's label holds at most %1 bytes of text and formatting: this change would make it "
     "longer and is not made.",
     "Наклейка клавиши вмещает не более %1 байт текста и форматирования: это изменение сделало "
     "бы её длиннее и не выполнено."},
}};

// The ids RegisterTexts returned for kTexts; all zero until RegisterLabelTexts runs.
std::array<int, kTexts.size()> textIds{};
bool registered = false;

}  // namespace

void RegisterLabelTexts() {
    // Later calls do nothing, so the texts are registered only once.
    if (!registered) {
        textIds = RegisterTexts(kTexts);
        registered = true;
    }
}

QString LabelTextOf(LabelText text) {
    return QString::fromStdString(Text(textIds[static_cast<std::size_t>(text)]));
}

}  // namespace zt
