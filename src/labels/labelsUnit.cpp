#include "labels/labelsUnit.h"

#include <memory>

#include "labels/LabelsKeyView.h"
#include "labels/labelPrintTexts.h"
#include "labels/labelPrinter.h"
#include "labels/labelTexts.h"
#include "model/dataKeyMatrix.h"
#include "picture/editorContext.h"
#include "picture/formController.h"
#include "picture/moduleDialogs.h"

namespace zt {

void RegisterLabelDialogs(TModuleDialogs& dialogs) {
    RegisterLabelTexts();
    RegisterLabelPrintTexts();
    // One printer for every sheet of the run, so that the printer, paper and margins chosen
    // stay.
    auto printer = std::make_shared<TProgramLabelPrinter>();
    dialogs.Register(TModuleDialog::ShowLabelsKeyView, [printer](TAbstractRootData& data,
                                                                 TAbstractFormController* project) {
        auto* matrix = dynamic_cast<TKeyMatrixData*>(&data);
        if (matrix == nullptr || project == nullptr) {
            return;  // a project put together wrongly: nothing opens
        }
        ShowLabelsKeyView(*matrix, *project,
                          ProgramLabelSheetCommands(project->Context().Services().ui, printer));
    });
}

}  // namespace zt
