/*
 * Builds the label sheet's four commands for the program. Each lambda keeps a copy of the shared
 * printer pointer, so the printer lives as long as the commands. UI services are captured by
 * reference and must outlive the commands. Printing, preview and the parameters dialog all take
 * the sheet window's screen resolution, since labels are measured at screen pixels and scaled up
 * to the printer.
 */
#include "labels/labelSheetCommands.h"

#include "labels/LabelParams.h"
#include "labels/LabelPrintPreview.h"
#include "labels/LabelsKeyView.h"
#include "labels/labelPrinter.h"
#include "labels/labelPrinting.h"

namespace zt {

TLabelSheetCommands ProgramLabelSheetCommands(UiServices& ui,
                                              std::shared_ptr<TProgramLabelPrinter> printer) {
    TLabelSheetCommands commands;
    commands.print = [&ui, printer](TKeyMatrixData& matrix, TAbstractFormController&,
                                    QWidget* sheet) {
        // The printer is fetched when the command runs, not when the commands are built.
        TLabelPrinter& labels = printer->Get();
        if (labels.RunPrintDialog(sheet)) {
            // Each print makes a new renderer, measuring glyphs at the sheet's screen resolution.
            TLabelRenderer renderer(LabelScreenDotsPerInch(sheet));
            PrintKeyLabels(matrix, labels, ui, renderer);
        }
    };
    commands.printSetup = [printer](TKeyMatrixData&, TAbstractFormController&, QWidget* sheet) {
        printer->Get().RunSetupDialog(sheet);
    };
    commands.preview = [&ui, printer](TKeyMatrixData& matrix, TAbstractFormController&,
                                      QWidget* sheet) {
        PreviewKeyLabels(matrix, printer->Get(), ui, LabelScreenDotsPerInch(sheet), sheet);
    };
    commands.labelParams = [](TKeyMatrixData& matrix, TAbstractFormController&, QWidget* sheet) {
        return EditLabelParams(matrix, LabelScreenDotsPerInch(sheet), sheet);
    };
    return commands;
}

}  // namespace zt
