#include "abstractProject.h"

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/languages.h"
#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "comm/proj_info.h"
#include "ProjectForm.h"
#include "files/keyBounds.h"
#include "files/loadmanager.h"
#include "model/datatemplate.h"

namespace zt {
namespace {

struct ProjectTexts {
    int untitled = -1;
    int unsupportedFileType = -1;
    int savingLoses = -1;
    int saveAnyway = -1;
};
ProjectTexts texts;

// The question before a file of a format that cannot keep everything is written: what would
// be lost, one line each.
std::string LossQuestion(const std::vector<std::string>& losses) {
    std::string text = Text(texts.savingLoses) + "\r\n";
    for (const std::string& loss : losses) {
        text += "\r\n  - " + loss;
    }
    return text + "\r\n\r\n" + Text(texts.saveAnyway);
}

}  // namespace

void TAbstractProject::RegisterTexts() {
    texts.untitled = RegisterText(" \"untitled\"", " \"без имени\"");
    texts.unsupportedFileType =
        RegisterText("Unsupported file type!", "неподдерживаемый тип файла");
    texts.savingLoses = RegisterText(
        "This file type cannot hold everything in this project. Saved in it, the project loses:",
        "Этот тип файла не может хранить весь проект. При сохранении в нем будет потеряно:");
    texts.saveAnyway = RegisterText("Save anyway?", "Все равно сохранить?");
}

std::string UnsupportedFileTypeText() {
    return Text(texts.unsupportedFileType);
}

std::string FileExtension(const std::string& fileName) {
    const std::size_t dot = fileName.find_last_of('.');
    const std::size_t slash = fileName.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    return fileName.substr(dot);
}

TAbstractProject::TAbstractProject(TProjectEnvironment& environment, TProjectInfo& row)
    : TAbstractFormController(environment.editor), environment_(environment), row_(row) {}

TAbstractProject::~TAbstractProject() {
    ClosePicture();
    data_.reset();
}

void TAbstractProject::SetData(std::unique_ptr<TAbstractRootDataList> data) {
    data_ = std::move(data);
}

const TAbstractContentManager* TAbstractProject::ContentManager() const {
    return row_.ContentManager;
}

std::string TAbstractProject::Caption() const {
    std::string caption = row_.ModelCaption;
    if (fileName_.empty()) {
        caption += Text(texts.untitled);
    } else {
        caption += " \"" + fileName_ + "\"";
    }
    if (Modified()) {
        caption += " *";
    }
    return caption;
}

void TAbstractProject::UpdateCaption() {
    if (form_ != nullptr) {
        form_->SetCaption(Caption());
    }
}

void TAbstractProject::SetModified() {
    TAbstractFormController::SetModified();
    UpdateCaption();
}

bool TAbstractProject::SaveToFile(const std::string& fileName) {
    if (fileName.empty()) {
        return SaveAs();
    }
    data_->Family = row_.Family;
    data_->Model = row_.Model;
    TAbstractLoader* loader = environment_.loaders.FindByExtension(FileExtension(fileName));
    // A format that is only imported cannot be written.
    if (loader == nullptr || !loader->HasFlag(TAbstractLoader::kSave)) {
        environment_.ui.ShowMessage(SharedText(Shared::ErrorTitle), UnsupportedFileTypeText(),
                                    MessageIcon::Error, MessageButtons::Ok);
        return false;
    }
    // The program's own loaders refuse a file whose keys hold more than a KDF file can: such a
    // project is written in no format, and the file on disk stays as it was.
    if (!KeysFitVersion2File(*data_)) {
        ShowErrorMessage(environment_.ui, rc::kFileWrite);
        return false;
    }
    // A file that would not keep everything is written only when the user agrees; No, the
    // default answer, saves nothing.
    const std::vector<std::string> losses = loader->WhatSavingLoses(*data_);
    if (!losses.empty() &&
        environment_.ui.ShowMessage(SharedText(Shared::WarningTitle), LossQuestion(losses),
                                    MessageIcon::Warning,
                                    MessageButtons::YesNoDefaultNo) != MessageAnswer::Yes) {
        return false;
    }
    const int result = loader->Save(fileName, *data_);
    if (result != 0) {
        ShowErrorMessage(environment_.ui, result);
        return false;
    }
    fileName_ = fileName;
    SetModifiedFlag(false);
    UpdateCaption();
    return true;
}

bool TAbstractProject::Save() {
    return SaveToFile(fileName_);
}

bool TAbstractProject::SaveAs() {
    if (!environment_.askSaveFileName) {
        return false;
    }
    const std::string chosen = environment_.askSaveFileName(fileName_);
    return !chosen.empty() && SaveToFile(chosen);
}

}  // namespace zt
