/*
 * Keeps one entry point per module dialog in an array indexed by the enum value. Register stores
 * or replaces an entry. Open calls the entry, or shows the not-available message for a dialog that
 * has none.
 */
#include "picture/moduleDialogs.h"

#include "base/languages.h"
#include "base/sharedstrings.h"
#include "base/ui_services.h"

namespace zt {
namespace {

// Stays -1 until RegisterTexts runs.
int notAvailableText = -1;

std::size_t Index(TModuleDialog dialog) {
    return static_cast<std::size_t>(dialog);
}

}  // namespace

void TModuleDialogs::RegisterTexts() {
    notAvailableText = RegisterText("This dialog is not available yet.",
                                    "Этот диалог пока недоступен.");
}

void TModuleDialogs::Register(TModuleDialog dialog, TModuleDialogEntry entry) {
    // Out-of-range values are ignored. Registering an empty function leaves the dialog
    // unregistered, because IsRegistered tests the stored function against null.
    if (Index(dialog) < entries_.size()) {
        entries_[Index(dialog)] = std::move(entry);
    }
}

bool TModuleDialogs::IsRegistered(TModuleDialog dialog) const {
    return Index(dialog) < entries_.size() && entries_[Index(dialog)] != nullptr;
}

void TModuleDialogs::Open(TModuleDialog dialog, TAbstractRootData& data,
                          TAbstractFormController* project, UiServices& ui) const {
    if (IsRegistered(dialog)) {
        entries_[Index(dialog)](data, project);
        return;
    }
    ui.ShowMessage(SharedText(Shared::WarningTitle), Text(notAvailableText),
                   MessageIcon::Information, MessageButtons::Ok);
}

}  // namespace zt
