#pragma once

#include "files/importModelChooser.h"

namespace zt {

class ProjectDialogs;

// The model an imported project becomes, chosen in the new-project dialog: the models of the
// layout's key count whose content manager sends what the project's keys send (key codes: the
// keys content managers but the USB one; characters: the ASCII one).
class TImportModelChoice final : public TImportModelChooser {
  public:
    explicit TImportModelChoice(ProjectDialogs& dialogs) : dialogs_(dialogs) {}

    std::optional<TCatalogueIdentity> ChooseModel(int keyCount, TImportContent content) override;

  private:
    ProjectDialogs& dialogs_;
};

}  // namespace zt
