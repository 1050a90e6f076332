// zeptool-picture-shots FAMILY [LANGUAGE]: a window with the device picture of one family, its
// keys filled with a few captions and merged keys, for looking at the pictures as a user does
// (hover, select, merge by the edges, the key pop-up menu). FAMILY: vant, protected, led, qel105,
// qel128, pyx, power, display. LANGUAGE: 0 English, 1 Russian.

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "base/languages.h"
#include "base/sharedstrings.h"
#include "base/virtual_clock.h"
#include "core/project/picture_viewport.h"
#include "core/qt_key_menu.h"
#include "core/qt_picture_services.h"
#include "core/qt_ui_services.h"
#include "core/window/img_manager.h"
#include "model/clipTemplate.h"
#include "model/dataAbstractKey.h"
#include "model/dataInterfaces.h"
#include "model/dataKYN.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/dataPWR.h"
#include "model/dataTouch.h"
#include "model/dataVFD.h"
#include "picture/contrKeyMatrixes.h"
#include "picture/contrModules.h"
#include "picture/editorContext.h"
#include "picture/formController.h"

namespace {

using namespace zt;

// Holds the data objects that every added controller points to. The destructor closes the picture
// in its own body, so this happens before these members are destroyed and while the controllers
// can still reach them.
class ShotProject final : public TAbstractFormController {
  public:
    using TAbstractFormController::TAbstractFormController;
    ~ShotProject() override { ClosePicture(); }

    // Families share these: the three master controllers all use ps2, and both the MSR and PYX
    // controllers use reader.
    TKeyMatrixData matrix;
    TPS2_Interface_Data ps2;
    TMSRData reader;
    TKYNData fingerprint;
    TTouchData touch;
    TVFDData display;
    TPWREmptyData power;
};

// Sets the grid size and key count from the model, then gives seven fixed cells a caption, a
// step-up key type and a shape. If the model's LedColumn is not negative, an 8×8 model gets
// (8−1)·8+1 = 57 keys instead of 64.
void Fill(TKeyMatrixData& matrix, const TKeyMatrixModel& model) {
    const std::vector<std::pair<std::string, std::uint8_t>> keys = {
        {"Esc", goCenter}, {"Enter", goBottom}, {"Total", goRight}, {"0", goCenter},
        {"Пуск", goCenter}, {"Cash", goBottomRight}, {"Void item", goCenter}};
    const std::int32_t count = model.LedColumn >= 0 ? (model.Columns - 1) * model.Rows + 1
                                                    : model.Columns * model.Rows;
    matrix.SetSizeCount(model.Columns, model.Rows, count);
    // These cells pair with keys by index, and the loop runs over keys.size(), so the two lists
    // must stay the same length.
    const TCell cells[] = {{0, 0}, {1, 1}, {0, 4}, {2, 0}, {3, 3}, {1, 5}, {3, 7}};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        TContainerAbstractKey* key = matrix.KeyAt(cells[i].Col, cells[i].Row);
        if (key == nullptr) {
            continue;  // a smaller grid
        }
        // Captions are stored in CP1251, so the UTF-8 "Пуск" here is converted before it is kept.
        key->Caption = Utf8ToCp1251(keys[i].first);
        key->KeyType = kKeyTypeStepUp;
        key->Shape = keys[i].second;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::string family = argc > 1 ? argv[1] : "vant";
    // atoi turns a non-numeric argument into 0, which selects English. The language is set before
    // any texts are registered below.
    Strings().SetLanguage(argc > 2 ? std::atoi(argv[2]) : 0);
    RegisterSharedStrings();
    TKeyPrimitivePopup::RegisterTexts();
    TModuleDialogs::RegisterTexts();
    TKYN_Empty_Controller::RegisterTexts();

    TImageManager images;
    QtUiServices ui(images);
    VirtualClock clock;
    QtPictureServices pictureServices;
    RegisterEdgeCursors(pictureServices);
    TEditorContext context(TEditorServices{clock, pictureServices.activeProject,
                                           pictureServices.selectionNotifier,
                                           pictureServices.cursors, ui, ClipboardData(), 32});
    context.KeyPopup().SetPresenter(&pictureServices.keyMenu);

    ShotProject project(context);
    // Each matrix is filled before its controller is added, so the controller is created over keys
    // that already have captions.
    const auto addMatrix = [&](const char* name) {
        const TKeyMatrixModel& model = *FindKeyMatrixModel(name);
        Fill(project.matrix, model);
        AddKeyMatrixController(project, nullptr, &project.matrix, model);
    };
    if (family == "vant" || family == "protected") {
        auto& master = project.AddController<TMasterVant2_ps2_Controller>(nullptr, &project.ps2);
        addMatrix(family == "vant" ? "TVZEPT64_KeyMatrix" : "TVZEPT64_KeyMatrix_Protected");
        project.AddController<TMSRController>(nullptr, &project.reader);
        project.AddController<TStubController>(nullptr, nullptr);
        // The vant family gets the fingerprint controller and protected gets the touch one. The
        // static_cast gives both branches the common TPlacedGlyphController& type, so the chosen
        // reader can then be placed relative to the master's primitive.
        auto& reader = family == "vant"
                           ? static_cast<TPlacedGlyphController&>(
                                 project.AddController<TKYNController>(nullptr, &project.fingerprint))
                           : project.AddController<TTouchController>(nullptr, &project.touch);
        reader.PlaceGlyph(*master.Primitive(), TPlacedGlyphController::kReaderLeft,
                          TPlacedGlyphController::kReaderTop);
    } else if (family == "led") {
        project.AddController<TMasterVant2_rs485_Controller>(nullptr, &project.ps2);
        addMatrix("TVANT_LED_064_KeyMatrix");
    } else if (family == "qel105" || family == "qel128") {
        addMatrix(family == "qel105" ? "TQEL105_KeyMatrix" : "TQEL128_KeyMatrix");
    } else if (family == "pyx") {
        project.AddController<TMasterVant2_rs232_pwr_Controller>(nullptr, &project.ps2);
        project.AddController<TPYXController>(nullptr, &project.reader);
    } else if (family == "power") {
        project.AddController<TPWRController>(nullptr, &project.power);
    } else if (family == "display") {
        project.AddController<TCustomer_Display_Controller>(nullptr, &project.display);
    } else {
        // Exits with code 2 before any window is created.
        std::fprintf(stderr, "unknown family %s\n", family.c_str());
        return 2;
    }
    // All controllers are updated first, and then only the primitives flagged as modules are
    // repainted, so they show the updated state.
    project.Controllers().UpdateAll();
    for (const auto& controller : project.Controllers()) {
        if (controller->Primitive() != nullptr && controller->Primitive()->IsModule) {
            controller->Primitive()->Repaint();
        }
    }

    QMainWindow window;
    auto* viewport = new TPictureViewport(project, &pictureServices, &window);
    // The provider captures project by reference; project lives in main until app.exec() returns,
    // so the pointer it hands out stays valid while the window runs.
    pictureServices.activeProject.SetProvider([&project] { return &project; });
    window.setCentralWidget(viewport);
    // Layout runs after the viewport has become the central widget and before the window is sized
    // and shown.
    project.Relayout();
    window.resize(1300, 720);
    window.setWindowTitle(QString::fromStdString(family));
    window.show();
    return app.exec();
}
