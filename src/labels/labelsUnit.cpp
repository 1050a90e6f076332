#include "labels/labelsUnit.h"

#include "labels/LabelsKeyView.h"
#include "labels/labelTexts.h"
#include "model/dataKeyMatrix.h"
#include "picture/editorContext.h"
#include "picture/formController.h"
#include "picture/moduleDialogs.h"

namespace zt {

void RegisterLabelDialogs(TModuleDialogs& dialogs) {
    RegisterLabelTexts();
    dialogs.Register(TModuleDialog::ShowLabelsKeyView, [](TAbstractRootData& data,
                                                          TAbstractFormController* project) {
        auto* matrix = dynamic_cast<TKeyMatrixData*>(&data);
        if (matrix == nullptr || project == nullptr) {
            return;  // a project put together wrongly: nothing opens
        }
        ShowLabelsKeyView(*matrix, *project,
                          ProgramLabelSheetCommands(project->Context().Services().ui));
    });
}

}  // namespace zt
