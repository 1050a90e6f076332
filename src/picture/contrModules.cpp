/*
 * Implements the controllers of modules drawn by a single glyph. A module controller scales its
 * glyph, marks it as a module, adopts it and then allocates its bitmap. A double click (Edit)
 * hands the module's data part, narrowed to the class the dialog expects, to OpenModuleDialog.
 * Reader tracks go to the content manager's reader editor instead, which marks the project
 * modified. Readers placed on an interface module get a child glyph through PlaceGlyph. The
 * transparent fingerprint reader shows a registered message rather than a dialog.
 */
#include "picture/contrModules.h"

#include "base/languages.h"
#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "model/ContentManagement.h"
#include "model/dataKYN.h"
#include "model/dataPWR.h"
#include "model/dataTouch.h"
#include "picture/editorContext.h"
#include "picture/formController.h"

namespace zt {
namespace {

// This holds -1 until RegisterTexts stores the handle returned by RegisterText. Edit reads it.
int transparentReaderText = -1;

}  // namespace

TModuleController::TModuleController(TAbstractFormController& project,
                                     const TAbstractContentManager* editor,
                                     TAbstractRootData* data,
                                     std::unique_ptr<TAbstractGraphicalPrimitive> glyph)
    : TAbstractPrimitiveConroller(project, editor, data) {
    glyph->SetScale(project.GetScale());
    glyph->IsModule = true;
    // The reference is kept because the pointer is empty after the move. The bitmap is allocated
    // only once the glyph has its scale and controller.
    TAbstractGraphicalPrimitive& made = *glyph;
    AdoptPrimitive(std::move(glyph));
    made.AllocateBitmap();
}

void OpenModuleDialog(const TAbstractPrimitiveConroller& controller, TModuleDialog dialog,
                      TAbstractRootData* data) {
    TAbstractFormController* project = controller.Project();
    // A controller built inside another controller has no project, so it opens nothing. A failed
    // cast that left the data null also opens nothing.
    if (data == nullptr || project == nullptr) {
        return;
    }
    TEditorContext& context = project->Context();
    context.Dialogs().Open(dialog, *data, project, context.Services().ui);
}

template <typename Glyph>
void TReaderController<Glyph>::Edit(TAbstractGraphicalPrimitive& /*primitive*/) {
    // This does nothing when the data part is not reader data or there is no content manager. The
    // project pointer is copied into the callback, which checks it for null before marking the
    // project modified.
    if (reader_ != nullptr && Editor() != nullptr) {
        TAbstractFormController* project = Project();
        Editor()->EditMSR(*reader_, [project] {
            if (project != nullptr) {
                project->SetModified();
            }
        });
    }
}

// Edit is defined in this file, so the class is instantiated here for the two glyphs used by the
// reader controllers.
template class TReaderController<TMSRPrimitive>;
template class TReaderController<TPYXPrimitive>;

TStubController::TStubController(TAbstractFormController& project,
                                 const TAbstractContentManager* editor, TAbstractRootData* data)
    : TModuleController(project, editor, data, std::make_unique<TStubPrimitive>(project.Context())) {
}

namespace {

// Only the empty power placeholder leads to settings. Any other data class, or null, yields null,
// and Edit then opens no dialog.
TPWRData* PowerSettingsOf(TAbstractRootData* data) {
    const auto* placeholder = dynamic_cast<const TPWREmptyData*>(data);
    return placeholder != nullptr ? placeholder->Settings() : nullptr;
}

}  // namespace

TPWRController::TPWRController(TAbstractFormController& project,
                               const TAbstractContentManager* editor, TAbstractRootData* data)
    : TModuleController(project, editor, data, std::make_unique<TPWRPrimitive>(project.Context())),
      settings_(PowerSettingsOf(data)) {}

void TPWRController::Edit(TAbstractGraphicalPrimitive& /*primitive*/) {
    OpenModuleDialog(*this, TModuleDialog::EditPowerModuleParams, settings_);
}

void TPlacedGlyphController::PlaceGlyph(TAbstractGraphicalPrimitive& parent, std::int32_t x,
                                        std::int32_t y) {
    // The glyph is made as a child of parent and placed at x, y. Unlike a module glyph, it is
    // neither scaled nor given a bitmap here. Adopting it frees any glyph placed earlier.
    std::unique_ptr<TAbstractGraphicalPrimitive> glyph = MakeGlyph(parent);
    glyph->SetLeft(x);
    glyph->SetTop(y);
    // This marks the glyph as not being a module.
    glyph->IsModule = false;
    AdoptPrimitive(std::move(glyph));
}

TKYNController::TKYNController(TAbstractFormController& project,
                               const TAbstractContentManager* editor, TAbstractRootData* data)
    : TPlacedGlyphController(project, editor, data), users_(dynamic_cast<TKYNData*>(data)) {}

std::unique_ptr<TAbstractGraphicalPrimitive> TKYNController::MakeGlyph(
    TAbstractGraphicalPrimitive& parent) {
    return std::make_unique<TKYNPrimitive>(parent);
}

void TKYNController::Edit(TAbstractGraphicalPrimitive& /*primitive*/) {
    OpenModuleDialog(*this, TModuleDialog::EditKYNParams, users_);
}

TKYN_Empty_Controller::TKYN_Empty_Controller(TAbstractFormController& project,
                                             const TAbstractContentManager* editor,
                                             TAbstractRootData* data)
    : TPlacedGlyphController(project, editor, data) {}

void TKYN_Empty_Controller::RegisterTexts() {
    // The message is registered in both languages, and its handle is kept for Edit.
    transparentReaderText = RegisterText(
        "This fingerprint reader has not any adjustable\r\nparameter and works in transparent "
        "mode only",
        "Этот считыватель отпечатков не имеет настраиваемых\r\nпараметров и работает только в "
        "прозрачном режиме");
}

std::unique_ptr<TAbstractGraphicalPrimitive> TKYN_Empty_Controller::MakeGlyph(
    TAbstractGraphicalPrimitive& parent) {
    return std::make_unique<TKYNPrimitive>(parent);
}

void TKYN_Empty_Controller::Edit(TAbstractGraphicalPrimitive& /*primitive*/) {
    // This shows an information message with only an OK button. Without a project, it does
    // nothing.
    if (Project() != nullptr) {
        Project()->Context().Services().ui.ShowMessage(
            SharedText(Shared::WarningTitle), Text(transparentReaderText),
            MessageIcon::Information, MessageButtons::Ok);
    }
}

TTouchController::TTouchController(TAbstractFormController& project,
                                   const TAbstractContentManager* editor,
                                   TAbstractRootData* data)
    : TPlacedGlyphController(project, editor, data), users_(dynamic_cast<TTouchData*>(data)) {}

std::unique_ptr<TAbstractGraphicalPrimitive> TTouchController::MakeGlyph(
    TAbstractGraphicalPrimitive& parent) {
    return std::make_unique<TTouchPrimitive>(parent);
}

void TTouchController::Edit(TAbstractGraphicalPrimitive& /*primitive*/) {
    OpenModuleDialog(*this, TModuleDialog::EditTouchParams, users_);
}

}  // namespace zt
