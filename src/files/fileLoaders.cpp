/*
 * Adds the project file loaders to the loader manager: KDF, ZKJ and ZPJ, both given the import
 * model, and XML, whose texts are registered before its loader is made.
 */
#include "files/fileLoaders.h"

#include <memory>

#include "files/loaderKDFabstract.h"
#include "files/loaderZPJZKJ.h"
#include "files/loadmanager.h"

namespace zt {

void RegisterProjectFileLoaders(TLoaderManager& loaders, const TProjectFileServices& services) {
    loaders.Add(std::make_unique<TKDFSaveLoadObject>());
    loaders.Add(std::make_unique<TZKJ_Loader>(services.importModel));
    loaders.Add(std::make_unique<TZPJ_Loader>(services.importModel));
    TXMLSaveLoadObject::RegisterTexts();
    loaders.Add(std::make_unique<TXMLSaveLoadObject>(services.modelCaption));
}

}  // namespace zt
