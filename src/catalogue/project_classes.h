#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zt {

class TAbstractLinkLayer;
class TAbstractProject;
class TAbstractRootDataList;
class TProjectInfo;

// Where the family project classes plug into the catalogue. A row asks here, by the class
// name of its family's project ("TVANT2_PS_Project"), for the project it creates; a family
// whose class has not been added creates none. The project classes and the project manager's
// operations sit above the catalogue, so they add themselves at start-up.
class TProjectClassList {
  public:
    // Builds the project of a row, shows its window (which then owns the project) and returns
    // it; with data, the project copies the data into the model's own data set (the caller
    // keeps data), without, it starts from the model's empty data set. None when the project
    // cannot be built.
    using ProjectClass =
        std::function<TAbstractProject*(TProjectInfo& row, const TAbstractRootDataList* data)>;
    // The project manager's "new project for the connected device" over a link, which the
    // "Detect connected device" rows start.
    using DeviceProject = std::function<void(TAbstractLinkLayer& link)>;

    TProjectClassList() = default;
    TProjectClassList(const TProjectClassList&) = delete;
    TProjectClassList& operator=(const TProjectClassList&) = delete;

    // Adds a project class under its class name; the first added under a name is used.
    void Add(std::string className, ProjectClass create);
    // The project class added under that name, or none.
    const ProjectClass* Find(std::string_view className) const;

    void SetDeviceProject(DeviceProject newProjectFromDevice);
    // Runs the operation when it has been set; nothing otherwise.
    void NewProjectFromDevice(TAbstractLinkLayer& link) const;

  private:
    std::vector<std::pair<std::string, ProjectClass>> classes_;
    DeviceProject newProjectFromDevice_;
};

}  // namespace zt
