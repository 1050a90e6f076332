#pragma once

#include "userModuleServices.h"

namespace zt {

class TModuleDialogs;

// Registers the texts of the fingerprint and touch-memory dialogs and puts their entries into
// the table of dialogs, where the modules' glyphs and the projects' root menus open them. The
// services must live as long as the table; the program's entry point calls this once the core
// (which owns the table) has started.
void RegisterUserModuleDialogs(TModuleDialogs& dialogs, const TUserModuleServices& services);

}  // namespace zt
