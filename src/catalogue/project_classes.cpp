/*
 * Stores project classes as name and factory pairs in the order they were added, plus one optional
 * device-project operation.
 */
#include "catalogue/project_classes.h"

namespace zt {

void TProjectClassList::Add(std::string className, ProjectClass create) {
    classes_.emplace_back(std::move(className), std::move(create));
}

// A linear scan in insertion order, so a later Add under an existing name is never returned. The
// returned pointer can dangle once a further Add reallocates the vector.
const TProjectClassList::ProjectClass* TProjectClassList::Find(std::string_view className) const {
    for (const auto& [name, create] : classes_) {
        if (name == className) {
            return &create;
        }
    }
    return nullptr;
}

void TProjectClassList::SetDeviceProject(DeviceProject newProjectFromDevice) {
    newProjectFromDevice_ = std::move(newProjectFromDevice);
}

void TProjectClassList::NewProjectFromDevice(TAbstractLinkLayer& link) const {
    if (newProjectFromDevice_) {
        newProjectFromDevice_(link);
    }
}

}  // namespace zt
