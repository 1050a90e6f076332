// The key editor over every key of the largest keyboard selected (1,024 keys, as "Select all"
// in a ZEPT keyboard of eight 128-key modules gives them): loading them when the selection
// changes, and a caption character typed and taken back, each written into every key and each
// key repainted. The editor answers the user at once, so each should stay well under 100 ms.
// Then the editor opened on one key with the longest macro a project file gives a key.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "base/sharedstrings.h"
#include "comm/device_busy.h"
#include "editors/capture/captureTexts.h"
#include "editors/capture/ps2Capture.h"
#include "editors/keys/PSUSB_KeyEditor.h"
#include "editors/keys/keyEditorTexts.h"
#include "model/KeyConsts.h"
#include "model/dataAbstractKey.h"
#include "picture/picture_fixture.h"

namespace zt {
namespace {

using namespace zt::testing;

constexpr int kColumns = 16;
constexpr int kRows = 64;

// The texts the key editor shows, registered by the first fixture made.
void RegisterEditorTextsOnce() {
    static const bool registered = [] {
        RegisterSharedStrings();
        RegisterCaptureTexts();
        RegisterKeyEditorTexts();
        return true;
    }();
    (void)registered;
}

// Every key a macro of its own (so the editor shows the mixed state), all selected, and the
// editor shown on them.
struct AllKeysSelected {
    AllKeysSelected() {
        RegisterEditorTextsOnce();
        services.active.active = &project;
        project.SetView(&view);
        project.Relayout();
        TSelectedPrimitivesList& selection = services.context.Selection();
        for (int column = 0; column < kColumns; ++column) {
            for (int row = 0; row < kRows; ++row) {
                TContainerAbstractKey& key = matrix.PlaceKey(column, row, "PLU").Key();
                key.KeyType = kKeyTypeMacro;
                key.Layers[0].Down.Add(ElementKind::Click, 33 + (column + row) % 26);
                key.Layers[0].Down.Add(ElementKind::Click, 33 + row % 26);
                selection.Add(*matrix.KeyAt(column, row));
            }
        }
        form.show();
        QApplication::processEvents();
    }

    PictureServices services;
    TestProject project{services.context};
    TestMatrixController& matrix = project.AddMatrix(kColumns, kRows);
    RecordingView view;
    DeviceBusy busy;
    TPS2_Capture capture{nullptr, busy, services.ui};
    TfrmPSUSB_KeyEditor form{services.context, &capture};
};

// The most elements a project file gives a key's macro.
constexpr int kLongestMacro = 21844;

// Words typed with Shift held for their first letter, a pause after each and a set-1 code now
// and then: key downs and ups, clicks, pauses and set-1 codes, the modifier marks spanning
// many items.
void FillLongMacro(TKeySequence& macro) {
    for (int word = 0; macro.Count() < kLongestMacro; ++word) {
        macro.Add(ElementKind::KeyDown, kKeyLeftShift);
        macro.Add(ElementKind::Click, 31 + word % 26);
        macro.Add(ElementKind::KeyUp, kKeyLeftShift);
        for (int letter = 0; letter < 4; ++letter) {
            macro.Add(ElementKind::Click, 31 + (word + letter) % 26);
        }
        macro.Add(ElementKind::Pause, word % 16);
        if (word % 4 == 0) {
            macro.Add(ElementKind::Set1Code, 1 + word % kSet1RecordCount);
        }
    }
    while (macro.Count() > kLongestMacro) {
        macro.Delete(macro.Count() - 1);
    }
}

// One key with the longest macro, selected; the editor is made on it in each run.
struct LongMacroSelected {
    LongMacroSelected() {
        RegisterEditorTextsOnce();
        services.active.active = &project;
        project.SetView(&view);
        project.Relayout();
        TContainerAbstractKey& key = matrix.PlaceKey(0, 0, "PLU").Key();
        key.KeyType = kKeyTypeMacro;
        FillLongMacro(key.Layers[0].Down);
        services.context.Selection().Add(*matrix.KeyAt(0, 0));
    }

    PictureServices services;
    TestProject project{services.context};
    TestMatrixController& matrix = project.AddMatrix(1, 1);
    RecordingView view;
    DeviceBusy busy;
    TPS2_Capture capture{nullptr, busy, services.ui};
};

void Type(QWidget& widget, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
}

void BM_ReloadOnSelectionChange(benchmark::State& state) {
    AllKeysSelected keys;
    for (auto _ : state) {
        keys.form.SelectionChanged();
    }
    state.counters["keys"] = kColumns * kRows;
}
BENCHMARK(BM_ReloadOnSelectionChange)->Unit(benchmark::kMillisecond);

void BM_CaptionTypedIntoEveryKey(benchmark::State& state) {
    AllKeysSelected keys;
    QLineEdit& caption = keys.form.CaptionEdit();
    caption.setFocus();
    for (auto _ : state) {
        Type(caption, Qt::Key_X, QStringLiteral("x"));
        Type(caption, Qt::Key_Backspace, QString());
    }
    state.counters["keys"] = kColumns * kRows;
    state.counters["writes_per_iteration"] = 2;
}
BENCHMARK(BM_CaptionTypedIntoEveryKey)->Unit(benchmark::kMillisecond);

// The key editor made, shown (which loads the macro into its edits) and painted.
void BM_OpenOnLongestMacro(benchmark::State& state) {
    LongMacroSelected key;
    for (auto _ : state) {
        TfrmPSUSB_KeyEditor form(key.services.context, &key.capture);
        form.show();
        form.repaint();
    }
    state.counters["elements"] = kLongestMacro;
    state.counters["goal_ms"] = 200;
}
BENCHMARK(BM_OpenOnLongestMacro)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt
