#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace zt {

class TAbstractFormController;
class TKeyMatrixData;
class TProgramLabelPrinter;
class UiServices;

// What the label sheet's toolbar does besides showing labels: printing the matrix's labels,
// the printer set-up, the print preview and the parameters of protected labels. Each gets the
// matrix, the project it belongs to and the sheet's window.
struct TLabelSheetCommands {
    using Command = std::function<void(TKeyMatrixData&, TAbstractFormController&, QWidget*)>;

    Command print;
    Command printSetup;
    Command preview;
    // True when the user changed the label parameters: the sheet then marks the project
    // modified and draws every label again.
    std::function<bool(TKeyMatrixData&, TAbstractFormController&, QWidget*)> labelParams;
};

// The commands of the program's sheet: printing (after the print dialog), the page set-up
// and the print preview on the program's label printer, and the label parameters dialog.
TLabelSheetCommands ProgramLabelSheetCommands(UiServices& ui,
                                              std::shared_ptr<TProgramLabelPrinter> printer);

}  // namespace zt
