/*
 * Builds the KYN module's parameter dialog on the shared user-module form. It adds a
 * security-level combo above the form's parameters and stores the chosen level before the common
 * confirm. EditKYNParams shows the dialog modally over the active window.
 */
#include "kyn_params.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "kyn_user_params.h"
#include "userModuleTexts.h"

namespace zt {
namespace {

constexpr int kMacroEditHeight = 105;

}  // namespace

TfrmKYNParam::TfrmKYNParam(TKYNData& part, TAbstractFormController* project,
                           const TUserModuleServices& services, QWidget* parent)
    : TUserModuleParamsFormOf({UserModuleTextOf(UserModuleText::KynCaption),
                               UserModuleTextOf(UserModuleText::Transparent), kMacroEditHeight},
                              part, project, services, &EditKYNUser, parent),
      cbLevel_(new QComboBox) {
    auto* levelRow = new QHBoxLayout;
    auto* levelLabel = new QLabel(UserModuleTextOf(UserModuleText::SecurityLevel));
    levelLabel->setBuddy(cbLevel_);
    levelRow->addWidget(levelLabel);
    levelRow->addWidget(cbLevel_);
    levelRow->addStretch();
    // Inserted at index 0, so the level row comes before the parameters the base form lays out.
    ParametersLayout().insertLayout(0, levelRow);
    // Items are added in level order, so an item's index is the stored SecurityLevel: 0 is minimal
    // and 4 is maximal.
    for (const UserModuleText level :
         {UserModuleText::LevelMinimal, UserModuleText::LevelLower, UserModuleText::LevelNormal,
          UserModuleText::LevelHigher, UserModuleText::LevelMaximal}) {
        cbLevel_->addItem(UserModuleTextOf(level));
    }
    // A stored level with no matching item leaves the combo at index -1, which accept then leaves
    // unchanged.
    cbLevel_->setCurrentIndex(Working().SecurityLevel);
}

void TfrmKYNParam::accept() {
    // A level no line stands for (none chosen) stays as it was.
    if (cbLevel_->currentIndex() >= 0) {
        WorkingCopy().SecurityLevel = cbLevel_->currentIndex();
    }
    // Called after the level is stored, so the working copy it confirms already holds the chosen
    // level.
    ConfirmWorking(TKYNData::kModeTransparent);
}

void EditKYNParams(TKYNData& data, TAbstractFormController* project,
                   const TUserModuleServices& services) {
    TfrmKYNParam form(data, project, services, QApplication::activeWindow());
    // The result of exec is not used here.
    form.exec();
}

}  // namespace zt
