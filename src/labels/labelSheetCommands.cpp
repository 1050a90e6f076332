#include "labels/labelSheetCommands.h"

#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "labels/labelTexts.h"

namespace zt {
namespace {

void SayNotAvailable(UiServices& ui) {
    ui.ShowMessage(SharedText(Shared::WarningTitle),
                   LabelTextOf(LabelText::NotAvailable).toStdString(), MessageIcon::Information,
                   MessageButtons::Ok);
}

}  // namespace

TLabelSheetCommands ProgramLabelSheetCommands(UiServices& ui) {
    const auto notAvailable = [&ui](TKeyMatrixData&, TAbstractFormController&, QWidget*) {
        SayNotAvailable(ui);
    };
    return {notAvailable, notAvailable, notAvailable,
            [&ui](TKeyMatrixData&, TAbstractFormController&, QWidget*) {
                SayNotAvailable(ui);
                return false;
            }};
}

}  // namespace zt
