// Keys of a ZEPT keyboard programmed through the key editor, compiled into the device's image
// and read back into a new data set, come back as they were made.

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "compilers/abstractcompiler.h"
#include "compilers/vant2DeCompiler.h"
#include "compilers/zeptCompiler.h"
#include "compilers/zeptImageAssembly.h"
#include "editor_windows_fixture.h"
#include "editors/keys/PSUSB_KeyEditor.h"
#include "editors/capture/editKeyCapture.h"
#include "model/ContentManagement.h"
#include "model/ErrorManager.h"
#include "model/KeyConsts.h"
#include "model/zeptProjectData.h"

namespace zt {
namespace {

using namespace zt::editor_test;

constexpr std::int32_t kMatrix128 = 11;
// No fingerprint module here: only where its block would go.
constexpr std::uint8_t kFingerprintBlockType = 1;

// Builds a PS/2 ZEPT data set whose only module is one key matrix of 16 columns by 8 rows, with
// all kLayerCount layers in use. It is called once for the data the editor writes into and once
// for the read-back target, so both start with the same shape.
std::unique_ptr<TZEPT_PS2_ProjectData> KeyboardOfOneMatrix() {
    auto data = std::make_unique<TZEPT_PS2_ProjectData>();
    auto matrix = std::make_unique<TKeyMatrixData>(&data->ContentManager());
    matrix->SetSize(16, 8);
    matrix->ModuleType = kMatrix128;
    data->AddModule(std::move(matrix));
    data->PS2()->LayerCount = kLayerCount;
    return data;
}

// Module 0 is the matrix that KeyboardOfOneMatrix adds. The cast on a reference throws
// std::bad_cast if that module is anything else.
TKeyMatrixData& MatrixOf(const TZEPTAbstractProjectData& data) {
    return dynamic_cast<TKeyMatrixData&>(*data.GetModule(0));
}

class KeyEditorRoundTrip : public EditorWindowsTest {
  protected:
    // Chains to the base suite so the editor texts are registered first, then adds the compiler
    // texts that CompileZeptImage reports through.
    static void SetUpTestSuite() {
        EditorWindowsTest::SetUpTestSuite();
        RegisterCompilerTexts();
    }

    // Works like the base fixture's Select, but on this fixture's keyboard controller rather than
    // the base matrix. It notifies both the selection and the editor windows, as a click would.
    void SelectKey(int column, int row) {
        TSelectedPrimitivesList& selection = services.context.Selection();
        selection.Clear();
        selection.Add(*keyboard.KeyAt(column, row));
        selection.NotifySelectionChanged();
        windows.SelectionChanged();
    }

    // Declared before keyboard because members initialise in declaration order, and keyboard's
    // initialiser dereferences data.
    std::unique_ptr<TZEPT_PS2_ProjectData> data = KeyboardOfOneMatrix();
    TestMatrixController& keyboard =
        project.AddController<TestMatrixController>(MatrixOf(*data), project.log);
};

TEST_F(KeyEditorRoundTrip, KeysMadeInTheEditorComeBackFromTheImage) {
    // The base constructor laid out the project before this fixture's controller was added, so the
    // new controller is laid out here before keys are placed on it.
    project.Relayout();
    for (const int column : {0, 1, 2}) {
        keyboard.PlaceKey(column, 0, "").Key().KeyType = kKeyTypeMacro;
    }
    SelectKey(0, 0);
    // The editor opens on the key at column 0, row 0, which the line above selected.
    windows.EditKey(ZEPTKeysContentManager());
    TfrmPSUSB_KeyEditor& form = windows.PsUsbKeyEditor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // A key that sends A while held: simple mode, a click split into down and up.
    Stroke(form.DownEdit(), Qt::Key_A, kLinuxA);
    ChooseEntry(form.ClickBox(), 2);
    QTest::mouseClick(&form.AutorepeatBox(), Qt::LeftButton);
    // The editor writes into the layer it shows. After this click, the choices and the pause below
    // go into layer 1, while the stroke above stays in layer 0.
    QTest::mouseClick(&form.LayerButton(1), Qt::LeftButton);
    ChooseEntry(form.CapsBox(), 1);
    ChooseEntry(form.NumBox(), 2);
    form.DownEdit().InsertPause(5);

    // A macro on the way down and another on the way up: advanced mode.
    SelectKey(1, 0);
    QTest::mouseClick(&form.LayerButton(0), Qt::LeftButton);
    // Advanced mode shows the up edit, so the stroke into UpEdit is stored in the key's up macro.
    form.ToggleAdvancedMode();
    Stroke(form.DownEdit(), Qt::Key_B, kLinuxB);
    Stroke(form.UpEdit(), Qt::Key_A, kLinuxA);

    // A key that locks layer 1.
    SelectKey(2, 0);
    ChooseEntry(form.KeyTypeBox(), kKeyTypeLockLayer0 + 1);

    const TKeyMatrixData& made = MatrixOf(*data);
    // Matrix keys are indexed column * 8 + row over the 8 rows, so (0,0) is key 0, (1,0) is key 8
    // and (2,0) is key 16.
    ASSERT_EQ(Elements(made.GetKey(0)->Layers[0].Down), ElementList{Down(kKeyA)});
    ASSERT_EQ(Elements(made.GetKey(0)->Layers[1].Down), ElementList{Pause(5)});
    // The single stroke typed into the up edit in advanced mode is stored as one Click, not split
    // into down and up.
    ASSERT_EQ(Elements(made.GetKey(8)->Layers[0].Up), ElementList{Click(kKeyA)});
    ASSERT_EQ(made.GetKey(16)->KeyType, kKeyTypeLockLayer0 + 1);

    TZEPT_PS2_Compiler compiler;
    TErrorManager errors;
    const TBytes image = CompileZeptImage(compiler, *data, errors, kFingerprintBlockType);
    EXPECT_EQ(errors.ErrorCount(), 0);
    const auto readBack = KeyboardOfOneMatrix();
    const std::uint8_t modules[] = {kMatrix128};
    ASSERT_EQ(DecompileZeptImage(VANT2_PS_DeCompiler(), image, *readBack, modules),
              TImageResult::Decompiled);

    const TKeyMatrixData& decoded = MatrixOf(*readBack);
    ASSERT_EQ(decoded.KeyCount(), made.KeyCount());
    for (std::size_t i = 0; i < made.KeyCount(); ++i) {
        const TContainerAbstractKey& a = *made.GetKey(i);
        const TContainerAbstractKey& b = *decoded.GetKey(i);
        EXPECT_EQ(a.KeyType, b.KeyType) << "key " << i;
        for (std::size_t layer = 0; layer < kLayerCount; ++layer) {
            // HasSameContent compares a whole layer, so lock, click and pause settings are checked
            // as well as the macros.
            EXPECT_TRUE(a.Layers[layer].HasSameContent(b.Layers[layer]))
                << "key " << i << " layer " << layer;
        }
    }
}

}  // namespace
}  // namespace zt
