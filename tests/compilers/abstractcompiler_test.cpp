/*
 * Tests the checks the abstract compiler makes during a run and the texts of the messages it
 * writes. RunChecks replays the order of a compile: start the layer check, scan layer references,
 * check every non-empty key on every layer, then report on the layers. A table of cases builds a 4
 * by 8 key matrix for each case and compares the message lines it yields in English and Russian.
 * Further tests cover a whole data set, flags gathered over several matrices, message data taken
 * from an assigned copy, out-of-range key numbers, and size-limit messages.
 */
#include "compilers/abstractcompiler.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/languages.h"
#include "base/sharedstrings.h"
#include "compilers/compile_test_support.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/dataTouch.h"

namespace zt {
namespace {

using testing::CompilerTextsTest;
using testing::Expected;
using testing::kKeyA;
using testing::kKeyB;
using testing::Lines;
using testing::Macro;

// Runs the checks as a compiler run does: every key on every compiled layer where it is not
// empty, then the layer report.
void RunChecks(TAbstractCompiler& compiler, const TKeyMatrixData& matrix, int layerCount,
               TErrorManager& errors) {
    // InitLayerCheck must come first: it binds the error sink and, as a later test shows, clears
    // the layer flags of any earlier run.
    compiler.InitLayerCheck(errors, layerCount);
    // References are scanned before any key check, so the layer report below sees every matrix's
    // keys.
    compiler.ScanLayerReferences(matrix);
    for (int layer = 0; layer < layerCount; ++layer) {
        for (std::size_t index = 0; index < matrix.KeyCount(); ++index) {
            const TContainerAbstractKey& key = *matrix.GetKey(index);
            // Layers on which a key is empty are skipped, so an empty key yields no key messages
            // there.
            if (!key.IsLayerEmpty(layer)) {
                compiler.CheckKey(key, KeyPrefix(key, layer), layer);
            }
        }
    }
    compiler.ReportLayerChecks();
}

// Content on every layer below the count, so that no "is empty" hint gets in the way.
void FillLayers(TKeyMatrixData& matrix, int layerCount) {
    for (int layer = 0; layer < layerCount; ++layer) {
        // Key (3,7) carries a click on each layer; no case adds another macro to that key.
        Macro(*matrix.KeyAt(3, 7), layer, {{ElementKind::Click, kKeyA}});
    }
}

// Each case's name goes into SCOPED_TRACE, its setUp runs on a fresh 4 by 8 matrix, and expected
// lists the messages in the order the run must write them.
struct CheckCase {
    const char* name;
    int layerCount;
    std::function<void(TKeyMatrixData&)> setUp;
    std::vector<Expected> expected;
};

const std::vector<CheckCase>& CheckCases() {
    // The static local is built once, on the first call, and shared by every later call.
    static const std::vector<CheckCase> cases = {
        {"a lock key leads into layer 1 and nothing leads out",
         2,
         [](TKeyMatrixData& m) {
             FillLayers(m, 2);
             // Lock key type plus 1 locks into layer 1; with no key on layer 1 leading out, only
             // the leave warning is expected.
             m.KeyAt(0, 0)->KeyType = kKeyTypeLockLayer0 + 1;
         },
         {{MessageKind::Warning, "Layer1 hasn't any key to leave layer",
           "Слой1 не содержит ни одной клавиши, с помощью которой можно покинуть слой"}}},
        {"a shift key to layer 1 needs no way back",
         2,
         [](TKeyMatrixData& m) {
             FillLayers(m, 2);
             m.KeyAt(0, 0)->KeyType = kKeyTypeShiftLayer0 + 1;
         },
         {}},
        {"content on a layer no key leads to, an empty layer between",
         3,
         [](TKeyMatrixData& m) {
             // Layers 0 and 2 have content and layer 1 has none; the unreachable-layer warning is
             // expected before the empty-layer hint.
             Macro(*m.KeyAt(1, 1), 0, {{ElementKind::Click, kKeyA}});
             Macro(*m.KeyAt(1, 1), 2, {{ElementKind::Click, kKeyB}});
         },
         {{MessageKind::Warning, "Layer2 is not referenced from any other layer and not avaliable",
           "Слой2 не доступен(на него нельзя перейти)"},
          {MessageKind::Hint, "Layer1 is empty", "Слой1 не содержит данных"}}},
        {"a step key reaches and leaves every layer",
         4,
         [](TKeyMatrixData& m) {
             FillLayers(m, 4);
             // A lock into layer 2 plus a step-up key yields no message at all on four layers.
             m.KeyAt(0, 0)->KeyType = kKeyTypeLockLayer0 + 2;
             m.KeyAt(0, 1)->KeyType = kKeyTypeStepUp;
         },
         {}},
        {"an empty configuration",
         1,
         [](TKeyMatrixData&) {},
         {{MessageKind::Hint, "Layer0 is empty", "Слой0 не содержит данных"}}},
        {"a shift key past the layer count is reported once",
         2,
         [](TKeyMatrixData& m) {
             FillLayers(m, 2);
             m.KeyAt(3, 0)->KeyType = kKeyTypeShiftLayer0 + 1;
             // Only key (2,5) points past the count of 2; the run covers two layers, yet its
             // message names layer 0 and comes once.
             m.KeyAt(2, 5)->KeyType = kKeyTypeShiftLayer0 + 3;
         },
         {{MessageKind::Error, "KEY[2,5].LAYER 0: Refering to not existing layer",
           "KEY[2,5].LAYER 0: Ссылка на неуществующий слой", "2,5"}}},
        {"a lock key past the layer count",
         2,
         [](TKeyMatrixData& m) {
             FillLayers(m, 2);
             m.KeyAt(3, 0)->KeyType = kKeyTypeShiftLayer0 + 1;
             // With two layers, valid targets are 0 and 1, so a lock to layer 2 is an error while
             // the shift to layer 1 stays silent.
             m.KeyAt(1, 0)->KeyType = kKeyTypeLockLayer0 + 2;
         },
         {{MessageKind::Error, "KEY[1,0].LAYER 0: Refering to not existing layer",
           "KEY[1,0].LAYER 0: Ссылка на неуществующий слой", "1,0"}}},
        {"a key held at the end of the macro",
         1,
         [](TKeyMatrixData& m) {
             FillLayers(m, 1);
             // A press with no release of that key on layer 0 gives the held-key warning, naming
             // key A.
             Macro(*m.KeyAt(2, 5), 0, {{ElementKind::KeyDown, kKeyA}});
         },
         {{MessageKind::Warning,
           "KEY[2,5].LAYER 0: Some keys aren't released after executing macro(A)",
           "KEY[2,5].LAYER 0: Некоторые клавиши остаются удерживаемыми после выполнения "
           "макроса(A)",
           "2,5"}}},
        {"a key pressed twice is the only finding of its layer",
         1,
         [](TKeyMatrixData& m) {
             FillLayers(m, 1);
             // The second press of A is reported, and neither the release of B nor the still-held
             // A adds a message, so one warning is the layer's only finding.
             Macro(*m.KeyAt(0, 2), 0,
                   {{ElementKind::KeyDown, kKeyA},
                    {ElementKind::KeyDown, kKeyA},
                    {ElementKind::KeyUp, kKeyB}});
         },
         {{MessageKind::Warning, "KEY[0,2].LAYER 0: KeyUp expected but KeyDown found(A)",
           "KEY[0,2].LAYER 0: Ожидалось отпускание клавиши, но обнаруженно повторное "
           "нажатие(A)",
           "0,2"}}},
        {"a release without a press",
         1,
         [](TKeyMatrixData& m) {
             FillLayers(m, 1);
             // The down sequence is empty and the up sequence releases B, which was never pressed.
             Macro(*m.KeyAt(0, 2), 0, {}, {{ElementKind::KeyUp, kKeyB}});
         },
         {{MessageKind::Warning, "KEY[0,2].LAYER 0: KeyUp without prior KeyDown(B)",
           "KEY[0,2].LAYER 0: Отпускание клавиши без предыдущего нажатия(B)", "0,2"}}},
        {"a click of a held key",
         1,
         [](TKeyMatrixData& m) {
             FillLayers(m, 1);
             // A click of a held key gives the same English text as a repeated press, but its
             // Russian text names the click.
             Macro(*m.KeyAt(0, 2), 0, {{ElementKind::KeyDown, kKeyB}, {ElementKind::Click, kKeyB}});
         },
         {{MessageKind::Warning, "KEY[0,2].LAYER 0: KeyUp expected but KeyDown found(B)",
           "KEY[0,2].LAYER 0: Ожидалось отпускание клавиши, но обнаружен Click клавишей(B)",
           "0,2"}}},
        {"a press on key down released on key up is sound",
         1,
         [](TKeyMatrixData& m) {
             // No FillLayers here: this key alone gives layer 0 content, and with one layer no
             // empty hint is expected; a release in the up sequence balances the press, and the
             // pause does not disturb that.
             Macro(*m.KeyAt(0, 2), 0, {{ElementKind::KeyDown, kKeyA}, {ElementKind::Pause, 3}},
                   {{ElementKind::KeyUp, kKeyA}});
         },
         {}},
        {"the first key still held in key-number order is named",
         2,
         [](TKeyMatrixData& m) {
             FillLayers(m, 2);
             m.KeyAt(0, 0)->KeyType = kKeyTypeShiftLayer0 + 1;
             // Both B and A stay held, yet the message names A, which the case name gives as first
             // in key-number order rather than press order.
             Macro(*m.KeyAt(1, 3), 1,
                   {{ElementKind::KeyDown, kKeyB}, {ElementKind::KeyDown, kKeyA}});
         },
         {{MessageKind::Warning,
           "KEY[1,3].LAYER 1: Some keys aren't released after executing macro(A)",
           "KEY[1,3].LAYER 1: Некоторые клавиши остаются удерживаемыми после выполнения "
           "макроса(A)",
           "1,3"}}},
    };
    return cases;
}

class CompileChecksTest : public CompilerTextsTest {};

TEST_F(CompileChecksTest, EachCheckFindsExactlyItsMessagesInBothLanguages) {
    for (const CheckCase& c : CheckCases()) {
        SCOPED_TRACE(c.name);
        TKeyMatrixData matrix;
        matrix.SetSize(4, 8);
        c.setUp(matrix);
        // Each language gets a new compiler and error manager, and the language is set before
        // either is built, so no message carries over between languages.
        for (const int language : {StringTable::kEnglish, StringTable::kRussian}) {
            Strings().SetLanguage(language);
            TAbstractCompiler compiler;
            TErrorManager errors;
            RunChecks(compiler, matrix, c.layerCount, errors);
            // ExpectedLines renders the expected messages in the language in force, in the same
            // form as Lines.
            EXPECT_EQ(Lines(errors, matrix), testing::ExpectedLines(c.expected, language));
        }
    }
}

// On three layers: key (0,0) holds A, key (0,1) releases B unpressed on layer 0, layer 2 has
// content but no key leads to it, and the only lock goes to layer 1, which has no content and no
// way out. The shift to layer 3 is past the count.
TEST_F(CompileChecksTest, ARunReportsEveryFaultOfADataSet) {
    TKeyMatrixData matrix;
    matrix.SetSize(4, 8);
    Macro(*matrix.KeyAt(0, 0), 0, {{ElementKind::KeyDown, kKeyA}});
    Macro(*matrix.KeyAt(0, 1), 0, {}, {{ElementKind::KeyUp, kKeyB}});
    Macro(*matrix.KeyAt(0, 1), 2, {{ElementKind::Click, kKeyA}});
    matrix.KeyAt(1, 0)->KeyType = kKeyTypeLockLayer0 + 1;
    matrix.KeyAt(2, 0)->KeyType = kKeyTypeShiftLayer0 + 3;

    TAbstractCompiler compiler;
    TErrorManager errors;
    RunChecks(compiler, matrix, 3, errors);
    // Key messages come first in key order, then layer warnings, then layer hints.
    EXPECT_EQ(Lines(errors, matrix),
              (std::vector<std::string>{
                  "W KEY[0,0].LAYER 0: Some keys aren't released after executing macro(A) @0,0",
                  "W KEY[0,1].LAYER 0: KeyUp without prior KeyDown(B) @0,1",
                  "E KEY[2,0].LAYER 0: Refering to not existing layer @2,0",
                  "W Layer1 hasn't any key to leave layer",
                  "W Layer2 is not referenced from any other layer and not avaliable",
                  "H Layer1 is empty",
              }));
    // The hint is counted as neither error nor warning, so one error and four warnings make up the
    // six lines.
    EXPECT_EQ(errors.ErrorCount(), 1);
    EXPECT_EQ(errors.WarningCount(), 4);
}

// The first matrix locks into layer 1, and the second locks back to layer 0 and gives content to
// layers 0 and 1; only the flags gathered over both scans together leave nothing to report.
TEST_F(CompileChecksTest, LayerFlagsAccumulateOverSeveralMatrices) {
    TKeyMatrixData first;
    first.SetSize(2, 2);
    first.KeyAt(0, 0)->KeyType = kKeyTypeLockLayer0 + 1;
    TKeyMatrixData second;
    second.SetSize(2, 2);
    second.KeyAt(1, 1)->KeyType = kKeyTypeLockLayer0;
    Macro(*second.KeyAt(0, 0), 0, {{ElementKind::Click, kKeyA}});
    Macro(*second.KeyAt(0, 0), 1, {{ElementKind::Click, kKeyA}});

    TAbstractCompiler compiler;
    TErrorManager errors;
    compiler.InitLayerCheck(errors, 2);
    compiler.ScanLayerReferences(first);
    compiler.ScanLayerReferences(second);
    // No CheckKey runs here, so the content that avoids the empty hints is recorded by the scans
    // alone.
    compiler.ReportLayerChecks();
    EXPECT_EQ(errors.Count(), 0u);

    // A new run starts from clear flags.
    compiler.InitLayerCheck(errors, 2);
    compiler.ReportLayerChecks();
    EXPECT_EQ(Lines(errors), (std::vector<std::string>{"H Layer0 is empty", "H Layer1 is empty"}));
}

TEST_F(CompileChecksTest, AWorkingCopyNamesTheProjectKeyItWasAssignedFrom) {
    TKeyMatrixData project;
    project.SetSize(4, 8);
    project.KeyAt(2, 5)->KeyType = kKeyTypeShiftLayer0 + 3;
    TKeyMatrixData copy;
    copy.SetSize(4, 8);
    // Assign copies the keys of the project matrix into copy, and the run checks only the copy.
    copy.Assign(project);

    TAbstractCompiler compiler;
    TErrorManager errors;
    RunChecks(compiler, copy, 1, errors);
    ASSERT_GE(errors.Count(), 1u);
    // The message's data is the project key's Id, not that of the copy's key.
    EXPECT_EQ(errors.GetItem(0).Data, project.KeyAt(2, 5)->Id());
}

TEST_F(CompileChecksTest, KeyNumbersOutsideTheKeyTableAreIgnored) {
    TKeySequence down;
    down.Add(ElementKind::KeyDown, 0);
    down.Add(ElementKind::KeyDown, 144);
    down.Add(ElementKind::KeyUp, -5);
    down.Add(ElementKind::Click, 100000);
    TAbstractCompiler compiler;
    TErrorManager errors;
    // CheckSequences only needs the error sink, so Errors is set directly rather than through
    // InitLayerCheck.
    compiler.Errors = &errors;
    // Each key number in down is, per the test's name, outside the key table; such numbers are
    // passed over, the sequences check as sound, and no message is written.
    EXPECT_TRUE(compiler.CheckSequences({}, down, "", TKeySequence()));
    EXPECT_EQ(errors.Count(), 0u);
}

// Each report function must write exactly one message, of the given kind, with its text in the
// language in force and the Id of the object concerned as data.
TEST_F(CompileChecksTest, SizeLimitMessagesNameWhatTheyConcern) {
    TKeyMatrixData matrix;
    matrix.SetSize(4, 8);
    const TContainerAbstractKey& key = *matrix.KeyAt(2, 5);
    TMSRData reader;
    TTouchData touch;
    struct Case {
        std::function<void(TAbstractCompiler&)> report;
        MessageKind kind;
        std::string english;
        std::string russian;
        DataId data;
    };
    const std::vector<Case> cases = {
        {[&](TAbstractCompiler& c) { c.ReportKeyDownTooLong(key, KeyPrefix(key, 1)); },
         MessageKind::Error, "KEY[2,5].LAYER 1: KeyDown sequence is too long!",
         "KEY[2,5].LAYER 1: Последовательность нажатия превышает допустимый размер", key.Id()},
        {[&](TAbstractCompiler& c) { c.ReportKeyUpTooLong(key, KeyPrefix(key, 0)); },
         MessageKind::Error, "KEY[2,5].LAYER 0: KeyUp sequence is too long!",
         "KEY[2,5].LAYER 0: Последовательность отпускания клавиши превышает допустимый размер",
         key.Id()},
        {[&](TAbstractCompiler& c) { c.ReportTrackHeaderTooLong(reader, 2); }, MessageKind::Error,
         "Track  2:HEADER sequence is too long!",
         "Дорожка  2:Последовательность ЗАГОЛОВКА превышает допустимый размер", reader.Id()},
        {[&](TAbstractCompiler& c) { c.ReportTrackTerminatorTooLong(reader, 4); },
         MessageKind::Error, "Track  4:TERMINATOR sequence is too long!",
         "Дорожка  4:Последовательность ОКОНЧАНИЯ превышает допустимый размер", reader.Id()},
        {[&](TAbstractCompiler& c) { c.ReportKynPasswordTooLong(touch, "\xC8\xE2\xE0\xED"); },
         MessageKind::Error,
         "KYN fingerprint reader: User's(Иван) password's lenght exceed max "
         "value",
         "KYN считыватель отпечатков: Пароль пользователя(Иван) слишком длинный", touch.Id()},
        {[&](TAbstractCompiler& c) { c.ReportTouchPasswordTooLong(touch, kDefaultUserName); },
         MessageKind::Error, "Touch reader: User's(--DEFAULT--) password's lenght exceed max value",
         "Touch модуль: Пароль пользователя(--DEFAULT--) слишком длинный", touch.Id()},
        {[&](TAbstractCompiler& c) { c.ReportBlockTooBig(kKeyMatrixBlock); },
         MessageKind::Error,
         "KEYMATRIX: Compiled data's size exceeds maximum allowed",
         "KEYMATRIX: Размер скомпилированных данных превышает максимально допустимый",
         {}},
        {[&](TAbstractCompiler& c) { c.ReportLinkedImageTooBig(); },
         MessageKind::Error,
         "Error while linking(Result is too big)",
         "Error while linking(Result is too big)",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        for (const int language : {StringTable::kEnglish, StringTable::kRussian}) {
            Strings().SetLanguage(language);
            TAbstractCompiler compiler;
            TErrorManager errors;
            // Errors must be set before any report: without it the compiler throws, as the last
            // test shows.
            compiler.Errors = &errors;
            c.report(compiler);
            ASSERT_EQ(errors.Count(), 1u);
            EXPECT_EQ(errors.GetItem(0).Kind, c.kind);
            EXPECT_EQ(errors.GetItem(0).Text,
                      language == StringTable::kEnglish ? c.english : c.russian);
            EXPECT_EQ(errors.GetItem(0).Data, c.data);
        }
    }
}

// With no run started, Errors is unset, and a report throws std::logic_error instead of dropping
// its message.
TEST_F(CompileChecksTest, AMessageWithoutARunIsAFaultNotASilentLoss) {
    TAbstractCompiler compiler;
    EXPECT_THROW(compiler.ReportLinkedImageTooBig(), std::logic_error);
}

}  // namespace
}  // namespace zt
