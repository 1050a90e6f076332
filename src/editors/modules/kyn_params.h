#pragma once

#include "model/dataKYN.h"
#include "userModuleParamsForm.h"

class QComboBox;

namespace zt {

class TAbstractFormController;
struct TUserModuleServices;

// The fingerprint module's parameters: its mode (transparent or secure), and in secure mode the
// security level, the macro sent for an unrecognised finger and the users, each edited in the
// user dialog. The form works on a copy of the module's data; OK copies it back and marks the
// project modified, Cancel leaves both as they were.
class TfrmKYNParam final : public TUserModuleParamsFormOf<TKYNData, TKYNUser> {
  public:
    TfrmKYNParam(TKYNData& part, TAbstractFormController* project,
                 const TUserModuleServices& services, QWidget* parent = nullptr);

    QComboBox& LevelBox() const { return *cbLevel_; }

    void accept() override;

  private:
    QComboBox* cbLevel_ = nullptr;
};

// Edits a project's fingerprint module modally in a form made for this opening; on OK the
// project is marked modified.
void EditKYNParams(TKYNData& data, TAbstractFormController* project,
                   const TUserModuleServices& services);

}  // namespace zt
