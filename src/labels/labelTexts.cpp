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
}};

std::array<int, kTexts.size()> textIds{};
bool registered = false;

}  // namespace

void RegisterLabelTexts() {
    if (!registered) {
        textIds = RegisterTexts(kTexts);
        registered = true;
    }
}

QString LabelTextOf(LabelText text) {
    return QString::fromStdString(Text(textIds[static_cast<std::size_t>(text)]));
}

}  // namespace zt
