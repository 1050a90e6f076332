/*
 * Thin parameters dialog for the touch-memory reader on TUserModuleParamsFormOf. The constructor
 * passes the caption, the Disconnected mode text and the macro edit height, and names
 * EditTouchUser as the editor for each user.
 */
#include "touch_params.h"

#include <QApplication>

#include "touch_user_params.h"
#include "userModuleTexts.h"

namespace zt {
namespace {

constexpr int kMacroEditHeight = 140;

}  // namespace

TfrmTouchParam::TfrmTouchParam(TTouchData& part, TAbstractFormController* project,
                               const TUserModuleServices& services, QWidget* parent)
    : TUserModuleParamsFormOf({UserModuleTextOf(UserModuleText::TouchCaption),
                               UserModuleTextOf(UserModuleText::Disconnected), kMacroEditHeight},
                              part, project, services, &EditTouchUser, parent) {}

void TfrmTouchParam::accept() {
    ConfirmWorking(TTouchData::kModeOff);
}

void EditTouchParams(TTouchData& data, TAbstractFormController* project,
                     const TUserModuleServices& services) {
    // A new form is built on the stack for each call, with the active window as its parent.
    TfrmTouchParam form(data, project, services, QApplication::activeWindow());
    form.exec();
}

}  // namespace zt
