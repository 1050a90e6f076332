/*
 * Registers the key editors' English and Russian texts once with the shared language table, and
 * maps each KeyEditorText to the id that RegisterText returned for it. RegisterKeyEditorTexts must
 * run before KeyEditorTextOf, which otherwise looks up the zero ids the array starts with.
 */
#include "keyEditorTexts.h"

#include <array>

#include "base/languages.h"

namespace zt {
namespace {

struct Twin {
    const char* english;
    const char* russian;
};

// In the order of KeyEditorText.
constexpr std::array<Twin, 8> kTexts = {{
    {"Caps Lock:", "Caps Lock:"},
    {"Num Lock:", "Num Lock:"},
    {"Start/Stop sentinel", "Старт/стоп символы"},
    {"LRC", "LRC"},
    {"Start", "Старт"},
    {"Stop", "Стоп"},
    {"Ok", "Ok"},
    {"A key caption can hold only Latin and Cyrillic letters, digits and the usual signs: the "
     "character typed was not taken.",
     "Название клавиши может содержать только латинские и русские буквы, цифры и обычные "
     "знаки: введенный символ не принят."},
}};

// Indexed by KeyEditorText's value, so kTexts must list one entry per enumerator in the enum's
// order.
std::array<int, kTexts.size()> textIds{};
bool registered = false;

}  // namespace

void RegisterKeyEditorTexts() {
    if (registered) {
        return;
    }
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        textIds[i] = RegisterText(kTexts[i].english, kTexts[i].russian);
    }
    registered = true;
}

// at throws for a value past the end of the array.
QString KeyEditorTextOf(KeyEditorText text) {
    return QString::fromStdString(Text(textIds.at(static_cast<std::size_t>(text))));
}

}  // namespace zt
