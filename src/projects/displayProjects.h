#pragma once

#include <memory>
#include <vector>

#include "familyProject.h"
#include "model/projectData.h"

namespace zt {

// The customer displays: the display alone. The menus reach its settings, its character
// images, the screen saver's picture and the upload of the extra character tables.
class TCustomerDisplayProject : public TFamilyProjectOf<TVANT2VFDProjectData> {
  public:
    // Public, so that the display projects inherit it as their own.
    TCustomerDisplayProject(TProjectEnvironment& environment, TProjectInfo& row,
                            std::unique_ptr<TAbstractRootDataList> data,
                            TVANT2VFDProjectData& typed);

  protected:
    // Settings, character images, screen saver and the font upload, which the interface
    // decides.
    std::vector<TRootMenuItem> DisplayItems(TModuleDialog fontUpload);
};

class TCustomer_Display_VFD_USB_Project final : public TCustomerDisplayProject {
  public:
    using TCustomerDisplayProject::TCustomerDisplayProject;
    std::vector<TRootMenuItem> RootMenuItems() override;
};

class TCustomer_Display_VFD_USB_VCOM_Project final : public TCustomerDisplayProject {
  public:
    using TCustomerDisplayProject::TCustomerDisplayProject;
    std::vector<TRootMenuItem> RootMenuItems() override;
};

class TCustomer_Display_VFD_RS232_Project final : public TCustomerDisplayProject {
  public:
    using TCustomerDisplayProject::TCustomerDisplayProject;
    std::vector<TRootMenuItem> RootMenuItems() override;
};

// The maker's test device: the display without a root menu.
class TCustomer_Display_VFD_Zaltex_RS232_Project final : public TCustomerDisplayProject {
  public:
    using TCustomerDisplayProject::TCustomerDisplayProject;
};

// Adds the customer display project classes under their class names.
void AddDisplayProjectClasses(TProjectClassList& classes, TProjectEnvironment& environment);

}  // namespace zt
