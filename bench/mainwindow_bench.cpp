// The time from start-up to the main window shown, and from "New" to the picture of the largest
// project shown (the 128-key VANT-II keyboard), on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <memory>

#include "catalogue/catalogue.h"
#include "comm/comm_manager.h"
#include "comm/proj_registry.h"
#include "core/program.h"
#include "core/project/ProjectForm.h"
#include "core/project/abstractProject.h"
#include "core/project/picture_viewport.h"
#include "core/window/mainwindow.h"
#include "core/window/mdi_logo_area.h"
#include "projects/projectClassesUnit.h"

namespace zt {
namespace {

// The largest keyboard whose project class the program has: VANT-II USB, 128 keys.
constexpr std::int32_t kLargestKeyboard = 0x676;

void RunPendingEvents() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Start-up as the entry point runs it, up to the main window painted on the screen.
void BM_StartToMainWindowShown(benchmark::State& state) {
    QTemporaryDir dir;
    const Program::Config config{dir.filePath(QStringLiteral("zeptool.ini"))};
    for (auto _ : state) {
        auto program = std::make_unique<Program>(config);
        RegisterProjectClasses(program->Catalogue().ProjectClasses(), program->ProjectEnvironment());
        auto window = std::make_unique<TfrmMainWindow>(*program);
        window->show();
        window->repaint();
        RunPendingEvents();
        state.PauseTiming();
        window.reset();
        program.reset();
        RunPendingEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToMainWindowShown)->Unit(benchmark::kMillisecond);

// "New" on the largest keyboard: the project, its window in the MDI area and the picture
// painted.
void BM_NewToLargestPictureShown(benchmark::State& state) {
    QTemporaryDir dir;
    Program program(Program::Config{dir.filePath(QStringLiteral("zeptool.ini"))});
    RegisterProjectClasses(program.Catalogue().ProjectClasses(), program.ProjectEnvironment());
    TfrmMainWindow window(program);
    window.show();
    RunPendingEvents();
    TProjectInfo* row = program.Projects().FindByProtocol(
        program.CommManager().ProtocolLayers.FindByName("[PR]ZEPT USB"), kLargestKeyboard);
    if (row == nullptr) {
        state.SkipWithError("no row of the largest keyboard");
        return;
    }
    for (auto _ : state) {
        TAbstractProject* project = row->CreateNewProject();
        if (project == nullptr || project->Form() == nullptr) {
            state.SkipWithError("the row built no project");
            return;
        }
        project->Form()->Picture().viewport()->repaint();
        RunPendingEvents();
        state.PauseTiming();
        project->SetModifiedFlag(false);
        window.Mdi()->closeAllSubWindows();
        RunPendingEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NewToLargestPictureShown)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt
