/*
 * Builds the content editor windows from the program's editor context, UI and the editors'
 * captures, links the picture services' selection notifier to their SelectionChanged, and installs
 * them as the content managers' editors. The texts are registered first, before any form can ask
 * for them.
 */
#include "contentEditorsUnit.h"

#include "core/program.h"
#include "core/qt_picture_services.h"
#include "contentEditorWindows.h"
#include "editors/editorsUnit.h"
#include "keyEditorTexts.h"

namespace zt {

TContentEditorsUnit::TContentEditorsUnit(Program& program) {
    RegisterKeyEditorTexts();
    windows_ = std::make_unique<TContentEditorWindows>(TContentEditorServices{
        program.Editor(), program.Ui(), PS2Capture(), RS232Capture(), RS232CaptureLink()});
    QObject::connect(&program.PictureServices().selectionNotifier,
                     &QtSelectionNotifier::selectionChanged, windows_.get(),
                     &TContentEditorWindows::SelectionChanged);
    InstallContentEditors(windows_.get());
}

TContentEditorsUnit::~TContentEditorsUnit() = default;

}  // namespace zt
