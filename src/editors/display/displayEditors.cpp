#include "editors/display/displayEditors.h"

#include "core/program.h"
#include "editors/display/cust_display_VFD_properties_editor.h"
#include "editors/display/displayEditorTexts.h"
#include "editors/display/font_edit_VFD.h"
#include "editors/display/font_load.h"
#include "editors/display/grid_edit_VFD.h"
#include "model/dataVFD.h"
#include "picture/editorContext.h"
#include "picture/moduleDialogs.h"

namespace zt {
namespace {

// An entry of the table for a dialog on a part of class Part; a part of another class (a
// project put together wrongly) opens nothing.
template <typename Part, typename Edit>
TModuleDialogEntry EntryOn(Edit edit) {
    return [edit](TAbstractRootData& data, TAbstractFormController* project) {
        if (auto* part = dynamic_cast<Part*>(&data)) {
            edit(*part, project);
        }
    };
}

}  // namespace

void RegisterDisplayEditors(Program& program) {
    RegisterDisplayEditorTexts();
    UiServices& ui = program.Ui();
    const TFontUploadServices upload{program.CommManager(), program.Projects(),
                                     program.Dialogs(),     ui,
                                     program.GetClock(),    program.GetPump()};
    TModuleDialogs& dialogs = program.Editor().Dialogs();
    dialogs.Register(TModuleDialog::EditCustomerDisplayProperties,
                     EntryOn<TVFDData>([](TVFDData& part, TAbstractFormController* project) {
                         EditCustomerDisplayProperties(part, project);
                     }));
    dialogs.Register(
        TModuleDialog::EditFontMatrix,
        EntryOn<TFontMatrix>([&ui](TFontMatrix& part, TAbstractFormController* project) {
            EditFontMatrix(part, project, ui);
        }));
    dialogs.Register(
        TModuleDialog::EditGridMatrix,
        EntryOn<TGridMatrix>([&ui](TGridMatrix& part, TAbstractFormController* project) {
            EditGridMatrix(part, project, ui);
        }));
    // The font upload changes no project: it sends a file to a display.
    dialogs.Register(
        TModuleDialog::ShowFontLoadUSB,
        [upload](TAbstractRootData&, TAbstractFormController*) { ShowFontLoadUSB(upload); });
    dialogs.Register(
        TModuleDialog::ShowFontLoad,
        [upload](TAbstractRootData&, TAbstractFormController*) { ShowFontLoad(upload); });
}

}  // namespace zt
