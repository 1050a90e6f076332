#pragma once

#include "files/loaderXML.h"

namespace zt {

class TImportModelChooser;
class TLoaderManager;

// What the project-file formats need of the program: the user's choice of the model an
// import becomes, and the catalogue's caption of a model, which XML files carry.
struct TProjectFileServices {
    TImportModelChooser& importModel;
    TXMLSaveLoadObject::ModelCaption modelCaption;
};

// Registers the project-file formats in the order of the file dialogs' filters: the program's
// own KDF files first, then the earlier loader's imports, then XML files. Called once at
// start-up; the services outlive the formats.
void RegisterProjectFileLoaders(TLoaderManager& loaders, const TProjectFileServices& services);

}  // namespace zt
