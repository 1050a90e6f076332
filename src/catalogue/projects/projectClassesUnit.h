#pragma once

namespace zt {

class TProjectClassList;
struct TProjectEnvironment;

// The start-up of the project classes: the project class of every family of the catalogue
// under its class name, each building its projects in the environment given (which outlives
// them). Start-up calls it once, after the core.
void RegisterProjectClasses(TProjectClassList& classes, TProjectEnvironment& environment);

}  // namespace zt
