// zeptool-key-editor-shots KIND [OPEN [PNG]]: a project window with a key matrix and a reader,
// whose keys open the program's key editor (double click, or the key pop-up menu) and whose reader
// opens its track editor, started as the program starts its editors (settings from
// ZEPTOOL_SETTINGS, so its Language counts).
//   KIND: touch (ZEPT keyboard with access levels), usb, rs (characters).
//   OPEN: keys (two keys selected and the key editor open), one (one key in simple mode),
//         advanced (one key whose macro
//         needs the advanced mode), track (the track editor open), none (default).
//   PNG: where the open editor saves its own rendering once it is shown (a modal dialog under
//        an X server without a window manager is not drawn on the screen itself).

#include <QApplication>
#include <QMainWindow>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <string>

#include "base/cp1251.h"
#include "core/program.h"
#include "core/project/picture_viewport.h"
#include "core/qt_picture_services.h"
#include "editors/editorsUnit.h"
#include "editors/keys/contentEditorsUnit.h"
#include "model/ContentManagement.h"
#include "model/KeyConsts.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "picture/contrKeyMatrixes.h"
#include "picture/contrModules.h"
#include "picture/editorContext.h"
#include "picture/formController.h"
#include "picture/keyMatrixModels.h"
#include "picture/primKeys.h"

namespace {

using namespace zt;

class ShotProject final : public TAbstractFormController {
  public:
    ShotProject(TEditorContext& context, const TAbstractContentManager& manager)
        : TAbstractFormController(context), manager_(manager), matrix(&manager), reader(&manager) {}
    ~ShotProject() override { ClosePicture(); }
    const TAbstractContentManager* ContentManager() const override { return &manager_; }

  private:
    const TAbstractContentManager& manager_;

  public:
    TKeyMatrixData matrix;
    TAdvancedMSRData reader;
};

void FillKeys(TKeyMatrixData& matrix, bool characters) {
    const struct {
        int column, row;
        const char* caption;
    } keys[] = {{0, 0, "Total"}, {1, 0, "Cash"}, {2, 0, "Void"}, {0, 1, "Итог"}};
    for (const auto& k : keys) {
        TContainerAbstractKey* key = matrix.KeyAt(k.column, k.row);
        key->Used = true;
        key->Caption = Utf8ToCp1251(k.caption);
        TKeyLayer& layer = key->Layers[0];
        if (characters) {
            for (const char c : std::string(k.caption).substr(0, 4)) {
                layer.Down.Add(ElementKind::Character, static_cast<unsigned char>(c));
            }
            layer.Down.Add(ElementKind::RawByte, 0x0D);
        } else {
            layer.Down.Add(ElementKind::KeyDown, kKeyLeftShift);
            layer.Down.Add(ElementKind::Click, 33 + k.column);
            layer.Down.Add(ElementKind::KeyUp, kKeyLeftShift);
            layer.Down.Add(ElementKind::Pause, 3);
            layer.Down.Add(ElementKind::Click, 40);
        }
        layer.AutoRepeat = k.column == 0;
    }
    // A key that holds one key while it is held: down and up macros of their own.
    TKeyLayer& held = matrix.KeyAt(3, 0)->Layers[0];
    matrix.KeyAt(3, 0)->Used = true;
    matrix.KeyAt(3, 0)->Caption = "Ctrl";
    held.Down.Add(ElementKind::KeyDown, 108);
    held.Up.Add(ElementKind::KeyUp, 108);
    held.Up.Add(ElementKind::Click, 35);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const std::string kind = argc > 1 ? argv[1] : "touch";
    const std::string open = argc > 2 ? argv[2] : "none";
    const QString png = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    const TAbstractContentManager* chosen = &ZEPTTouchKeysContentManager();
    if (kind == "usb") {
        chosen = &USBKeysContentManager();
    } else if (kind == "rs") {
        chosen = &AsciiContentManager();
    }
    const TAbstractContentManager& manager = *chosen;

    zt::Program program(zt::Program::Config{qEnvironmentVariable("ZEPTOOL_SETTINGS")});
    const TEditorsUnit editors(program.Ui(), program.CommManager());
    const TContentEditorsUnit contentEditors(program);

    ShotProject project(program.Editor(), manager);
    const TKeyMatrixModel& model = *FindKeyMatrixModel("TVZEPT32_KeyMatrix");
    project.matrix.SetSize(model.Columns, model.Rows);
    FillKeys(project.matrix, kind == "rs");
    project.reader.Tracks[0].Header.Add(ElementKind::Click, 33);
    AddKeyMatrixController(project, &manager, &project.matrix, model);
    project.AddController<TMSRController>(&manager, &project.reader);
    project.Controllers().UpdateAll();
    for (const auto& controller : project.Controllers()) {
        if (controller->Primitive() != nullptr && controller->Primitive()->IsModule) {
            controller->Primitive()->Repaint();
        }
    }

    QMainWindow window;
    auto* viewport = new TPictureViewport(project, &program.PictureServices(), &window);
    program.PictureServices().activeProject.SetProvider([&project] { return &project; });
    window.setCentralWidget(viewport);
    project.Relayout();
    window.resize(900, 560);
    window.setWindowTitle(QStringLiteral("zeptool"));
    window.show();

    if (!png.isEmpty()) {
        QTimer::singleShot(1500, [&window, png] {
            QWidget* editor = QApplication::activeModalWidget();
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (editor == nullptr && top != &window && top->isVisible()) {
                    editor = top;
                }
            }
            if (editor != nullptr) {
                editor->grab().save(png);
            }
        });
    }
    QTimer::singleShot(300, [&] {
        auto& matrixController =
            dynamic_cast<TKeyMatrixModelController&>(*project.Controllers().GetItem(0));
        TSelectedPrimitivesList& selection = program.Editor().Selection();
        const auto select = [&](int column, int row) {
            selection.Add(*matrixController.FindPrimitiveAtCell(column, row));
        };
        if (open == "keys") {
            select(0, 0);
            select(1, 0);
        } else if (open == "one") {
            select(0, 0);
        } else if (open == "advanced") {
            select(3, 0);
        } else if (open == "track") {
            project.reader.ContentManager()->EditMSR(project.reader,
                                                     [&project] { project.SetModified(); });
            return;
        } else {
            return;
        }
        selection.NotifySelectionChanged();
        manager.EditKey();
    });
    return QApplication::exec();
}
