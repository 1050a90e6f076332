#pragma once

#include "model/dataTouch.h"
#include "userModuleParamsForm.h"

namespace zt {

class TAbstractFormController;
struct TUserModuleServices;

// The touch-memory reader's parameters: its mode (disconnected or secure), and in secure mode
// the macro sent for an unknown key and the users, each edited in the user dialog. The form
// works on a copy of the reader's data; OK copies it back and marks the project modified,
// Cancel leaves both as they were.
class TfrmTouchParam final : public TUserModuleParamsFormOf<TTouchData, TTouchUser> {
  public:
    TfrmTouchParam(TTouchData& part, TAbstractFormController* project,
                   const TUserModuleServices& services, QWidget* parent = nullptr);

    void accept() override;
};

// Edits a project's touch-memory reader modally in a form made for this opening; on OK the
// project is marked modified.
void EditTouchParams(TTouchData& data, TAbstractFormController* project,
                     const TUserModuleServices& services);

}  // namespace zt
