#include "files/fileLoaders.h"

#include <memory>

#include "files/loaderKDFabstract.h"
#include "files/loadmanager.h"

namespace zt {

void RegisterProjectFileLoaders(TLoaderManager& loaders) {
    loaders.Add(std::make_unique<TKDFSaveLoadObject>());
}

}  // namespace zt
