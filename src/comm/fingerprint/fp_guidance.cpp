/*
 * Maps the module's guidance codes to a picture name and a registered text, and shows them in the
 * progress window. RegisterTexts fills one file-level table of text ids, which GuidanceFor and the
 * constructor read afterwards, so both depend on registration having run first. GuidanceFor checks
 * the code's range before it indexes the picture table and the id table, and ShowOwn acts only on
 * the guidance notification.
 */
#include "comm/fingerprint/fp_guidance.h"

#include <array>

#include "base/languages.h"
#include "comm/fingerprint/fp_notify.h"

namespace zt {
namespace {

// Must equal the number of rows in kGuidance: with fewer initializers std::array would
// value-initialize the remaining rows, leaving null text pointers.
constexpr int kGuidanceCodes = 20;

struct GuidanceText {
    const char* picture;  // empty: no picture
    const char* english;
    const char* russian;
};

// The module's guidance, by code.
constexpr std::array<GuidanceText, kGuidanceCodes> kGuidance{{
    {"spr0_jpg", "Good fingerprint's image (remove finger)", "Хороше изображение (уберите палец)"},
    {"spr1_jpg", "No finger", "Палец не обнаружен на сканере"},
    {"spr2_jpg", "Press harder", "Надавите немного сильнее"},
    {"", "Opps!", "Opps!"},
    {"", "Opps!", "Opps!"},
    {"spr5_jpg", "Move finger down", "Переместите палец немного ниже"},
    {"spr6_jpg", "Move finger up", "Переместите палец немного выше"},
    {"spr7_jpg", "Move finger right", "Переместите палец немного правее"},
    {"spr8_jpg", "Move finger left", "Переместите палец немного левее"},
    {"", "Opps!", "Opps!"},
    {"", "Opps!", "Opps!"},
    {"spr11_jpg", "Bad quality", "Отпечаток плохого качеста"},
    {"spr12_jpg", "Put finger", "Приложите палец"},
    {"spr12_jpg", "Put finger", "Приложите палец"},
    {"spr12_jpg", "Put finger", "Приложите палец"},
    {"spr15_jpg", "Remove finger", "Уберите палец"},
    {"spr16_jpg", "Bad. Scanning has failed", "Неудачное сканирование"},
    {"spr0_jpg", "Ok. Finger print has scanned", "Отпечаток успешно отсканирован"},
    {"spr18_jpg", "Clean sensor", "Очистите поверхность сканера"},
    {"spr19_jpg", "Keep finger", "Не убирайте палец!"},
}};

// The ids RegisterText hands back, one per guidance row, plus the fallback text and the window's
// three comments; they hold zeros and -1 until RegisterTexts runs.
struct TextIds {
    std::array<int, kGuidanceCodes> guidance{};
    int unknownGuidance = -1;
    ModuleProgressNotifier::TextIds window;
};

// The single table shared by RegisterTexts, GuidanceFor and the constructor.
TextIds ids;

}  // namespace

void TFPProgressNotifier::RegisterTexts() {
    // Walks every row, 0 to 19, so ids.guidance[code] always lines up with kGuidance[code].
    for (std::size_t code = 0; code < kGuidance.size(); ++code) {
        ids.guidance[code] = RegisterText(kGuidance[code].english, kGuidance[code].russian);
    }
    // The fallback for out-of-range codes gets an id of its own, separate from the rows that carry
    // the same words.
    ids.unknownGuidance = RegisterText("Opps!", "Opps!");
    ids.window.settingUp = RegisterText("Setting-up of parameters", "Установка параметров");
    ids.window.finding = RegisterText("Finding Kovra KYN device", "Поиск KYN считывателя");
    ids.window.dataTransfer = RegisterText("Data transfer", "Передача данных");
}

Guidance GuidanceFor(int code) {
    // Example: code 20 or -1 lands here and gives an empty picture, clearing the area, with the
    // fallback text; code 3 is in range and uses its own row, whose picture is also empty.
    if (code < 0 || code >= kGuidanceCodes) {
        return {"", Text(ids.unknownGuidance)};
    }
    // Converted only after the range check, so the index is always 0..19.
    const auto index = static_cast<std::size_t>(code);
    return {kGuidance[index].picture, Text(ids.guidance[index])};
}

// The base gets the finding and setting-up notification codes together with the window's text ids
// from the shared table.
TFPProgressNotifier::TFPProgressNotifier(ModuleWindow& window, Pump& pump)
    : ModuleProgressNotifier(window, pump, Codes{kNotifyFinding, kNotifySettingUp}, ids.window) {}

void TFPProgressNotifier::ShowOwn(int code, int value) {
    // Any other code is ignored here; value is the module's raw guidance code, and GuidanceFor
    // handles values outside the table.
    if (code == kNotifyGuidance) {
        const Guidance guidance = GuidanceFor(value);
        Window().SetPicture(guidance.picture);
        Window().SetComment(guidance.text);
    }
}

}  // namespace zt
