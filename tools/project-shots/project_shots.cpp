// zeptool-project-shots SCENE: the program's main window with project windows opened as a user
// opens them, for looking at them and taking screenshots. Settings (and so the language) come
// from ZEPTOOL_SETTINGS. SCENE:
//   vant2    a new VANT-II PS/2 V4 64-key keyboard
//   zept     a ZEPT PS/2 modular keyboard with a key matrix, a reader and a 32-key matrix
//   display  a new RS232 customer display
//   pick     the module pick dialog of a modular keyboard

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <cstdio>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_row.h"
#include "comm/proj_registry.h"
#include "core/program.h"
#include "core/project/ProjectForm.h"
#include "core/window/mainwindow.h"
#include "model/zeptModules.h"
#include "projects/SelectModule.h"
#include "projects/projectClassesUnit.h"
#include "projects/zeptCustomProject.h"

namespace {

using namespace zt;

TProjectInfo* FindRow(Program& program, std::string_view className) {
    for (std::size_t i = 0; i < program.Projects().Count(); ++i) {
        auto* row = dynamic_cast<TCatalogueRow*>(&program.Projects().GetItem(i));
        if (row != nullptr && row->ClassName() == className) {
            return row;
        }
    }
    return nullptr;
}

TAbstractProject* OpenRow(Program& program, std::string_view className) {
    TProjectInfo* row = FindRow(program, className);
    return row != nullptr ? row->CreateNewProject() : nullptr;
}

// Prints where the project's root menu sits in the menu bar and where its last item will be
// once it is open, so that a script can click them as a user does (xdotool).
void PrintMenuPlaces(QMainWindow& window, TAbstractProject& project) {
    QMenu* menu = project.Form()->RootMenu();
    const QRect entry = window.menuBar()->actionGeometry(menu->menuAction());
    const QPoint title = window.menuBar()->mapToGlobal(entry.center());
    menu->ensurePolished();
    const QRect last = menu->actionGeometry(menu->actions().back());
    const QPoint below = window.menuBar()->mapToGlobal(entry.bottomLeft());
    std::printf("menu %d %d\nlast %d %d\n", title.x(), title.y(), below.x() + last.center().x(),
                below.y() + last.center().y());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kovra"));
    QApplication::setApplicationName(QStringLiteral("ZEPTOOL2"));
    const std::string scene = argc > 1 ? argv[1] : "vant2";

    Program program(Program::Config{qEnvironmentVariable("ZEPTOOL_SETTINGS")});
    RegisterProjectClasses(program.Catalogue().ProjectClasses(), program.ProjectEnvironment());
    TfrmMainWindow window(program);
    window.resize(1280, 760);
    window.show();
    // Project windows go into the main window's MDI area and their root menus into its menu
    // bar, as the project operations place them.
    program.ProjectEnvironment().showWindow = [&window](TProjectForm& form) {
        auto* area = window.findChild<QMdiArea*>();
        if (area == nullptr) {
            form.show();
            return;
        }
        QMdiSubWindow* frame = area->addSubWindow(&form);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->showMaximized();
        window.menuBar()->addMenu(form.RootMenu());
    };

    TAbstractProject* project = nullptr;
    if (scene == "vant2") {
        project = OpenRow(program, "TVANT2_PS_064_V4_ProjectInfo");
    } else if (scene == "zept" || scene == "pick") {
        project = OpenRow(program, "TZEPT_PS_ProjectInfo");
        if (auto* modular = dynamic_cast<TZEPT_Custom_Project*>(project);
            modular && scene == "zept") {
            for (std::int32_t type : {10, 20, 16}) {
                modular->InsertModule(*ZEPTModules().FindByType(type));
            }
        }
    } else if (scene == "display") {
        project = OpenRow(program, "TCustomer_Display_VFD_RS232_ProjectInfo");
    }
    if (project == nullptr) {
        std::fprintf(stderr, "unknown scene or row: %s\n", scene.c_str());
        return 1;
    }
    QTimer::singleShot(1500, &window, [&window, project, scene] {
        if (scene == "pick") {
            auto* dialog = new TfrmSelectModule(ModulesOfFamily(ZEPTModules(), "ZEPT"), &window);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->show();
            return;
        }
        PrintMenuPlaces(window, *project);
    });
    return QApplication::exec();
}
