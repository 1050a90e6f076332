/*
 * Turns the error and warning counts of a compile into the result of an upload, and asks the user
 * only when there are warnings and no errors.
 */
#include "compilers/compile_checks_confirm.h"

#include "base/errorcodes.h"
#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "model/ErrorManager.h"

namespace zt {

int ConfirmCompileResult(const TErrorManager& errors, UiServices& ui) {
    if (errors.ErrorCount() > 0) {
        ui.ShowMessage(SharedText(Shared::ErrorTitle), SharedText(Shared::CriticalErrors),
                       MessageIcon::Error, MessageButtons::Ok);
        return rc::kCompileErrors;
    }
    if (errors.WarningCount() > 0) {
        const MessageAnswer answer =
            ui.ShowMessage(SharedText(Shared::WarningTitle), SharedText(Shared::WarningsFound),
                           MessageIcon::Warning, MessageButtons::YesNo);
        // Anything but an explicit Yes stops the upload, so warnings pass only with the user's
        // consent.
        if (answer != MessageAnswer::Yes) {
            return rc::kCancelled;
        }
    }
    return rc::kOk;
}

}  // namespace zt
