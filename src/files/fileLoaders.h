#pragma once

namespace zt {

class TLoaderManager;

// Registers the project-file formats in the order of the file dialogs' filters: the program's
// own KDF files first. Called once at start-up.
void RegisterProjectFileLoaders(TLoaderManager& loaders);

}  // namespace zt
