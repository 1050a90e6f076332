#pragma once

#include "SelectModule.h"

namespace zt {

class TProjectClassList;
struct TProjectEnvironment;

// The start-up of the project classes: their texts, and the project class of every family of
// the catalogue under its class name, each building its projects in the environment given
// (which outlives them). A modular keyboard asks the chooser which of several module kinds to
// add (by default the module pick dialog). Start-up calls it once, after the core.
void RegisterProjectClasses(TProjectClassList& classes, TProjectEnvironment& environment,
                            TModuleChooser chooser = &TfrmSelectModule::Choose);

}  // namespace zt
