/*
 * Implements the shared machinery of family projects. Construction installs the given data set,
 * and ShowLoadedData copies loaded data in and refreshes every controller. Root-menu items are a
 * caption, an image and a callback bound to this project. Dialog items open a module dialog on a
 * part through the context's dialog table. Content-editor items run an edit through the row's
 * content manager with a marker that sets the project modified and refreshes all controllers.
 */
#include "familyProject.h"

#include "model/ContentManagement.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "picture/contrKeyMatrixes.h"
#include "picture/editorContext.h"

namespace zt {

TFamilyProject::TFamilyProject(TProjectEnvironment& environment, TProjectInfo& row,
                               std::unique_ptr<TAbstractRootDataList> data)
    : TAbstractProject(environment, row) {
    SetData(std::move(data));
}

void TFamilyProject::ShowLoadedData(const TAbstractRootDataList& loaded) {
    // The data is copied before UpdateAll so the controllers show the loaded values.
    Data().AssignFrom(loaded);
    Controllers().UpdateAll();
}

TKeyMatrixModelController& TFamilyProject::AddKeyMatrix(const TKeyMatrixModel& model,
                                                        TKeyMatrixData* keys) {
    return AddKeyMatrixController(*this, RowManager(), keys, model);
}

TRootMenuItem TFamilyProject::DialogItem(Shared caption, int image, TModuleDialog dialog,
                                         TAbstractRootData* part) {
    // The callback holds this and part as raw pointers, so it can only be called while both still
    // exist.
    return {SharedText(caption), image, [this, dialog, part] { OpenDialog(dialog, part); }};
}

TRootMenuItem TFamilyProject::LabelEditorItem(TKeyMatrixData* keys) {
    return DialogItem(Shared::KeyLabelEditor, kLabelEditorImage, TModuleDialog::ShowLabelsKeyView,
                      keys);
}

TRootMenuItem TFamilyProject::ContentEditorItem(Shared caption, int image, ContentEdit edit) {
    return {SharedText(caption), image, [this, edit = std::move(edit)] { RunContentEditor(edit); }};
}

TRootMenuItem TFamilyProject::ReaderItem(TMSRData* reader) {
    // Unlike content-editor items, this marker sets the project modified without refreshing the
    // controllers.
    return {SharedText(Shared::MsrParameters), -1, [this, reader] {
                const TAbstractContentManager* manager = RowManager();
                if (reader != nullptr && manager != nullptr) {
                    manager->EditMSR(*reader, [this] { SetModified(); });
                }
            }};
}

std::vector<TRootMenuItem> TFamilyProject::KeyboardMenu(Shared interfaceCaption,
                                                        TModuleDialog interfaceDialog,
                                                        TAbstractRootData* interfacePart,
                                                        TMSRData* reader, TKeyMatrixData* keys) {
    return {DialogItem(interfaceCaption, kInterfaceImage, interfaceDialog, interfacePart),
            ReaderItem(reader), LabelEditorItem(keys)};
}

void TFamilyProject::OpenDialog(TModuleDialog dialog, TAbstractRootData* part) {
    // A null part opens nothing, so menus can be built for parts the data set lacks.
    if (part != nullptr) {
        Context().Dialogs().Open(dialog, *part, this, Environment().ui);
    }
}

void TFamilyProject::RunContentEditor(const ContentEdit& edit) {
    const TAbstractContentManager* manager = RowManager();
    // Without a content manager on the row, the command does nothing.
    if (manager == nullptr) {
        return;
    }
    // The marker is handed to the edit, and only the edit decides whether to call it.
    edit(*manager, [this] {
        SetModified();
        Controllers().UpdateAll();
    });
}

}  // namespace zt
