#pragma once

#include <memory>
#include <vector>

#include "familyProject.h"
#include "model/projectData.h"

namespace zt {

// The second-generation (VANT-II) keyboards. Each shows its interface module, its key matrix,
// its reader (none on RS485) and the end piece, left to right; the keyboards with a
// fingerprint or touch-memory reader show it on the interface module.

class TVANT2_PS_Project : public TFamilyProjectOf<TVANT2ProjectData> {
  public:
    TVANT2_PS_Project(TProjectEnvironment& environment, TProjectInfo& row,
                      std::unique_ptr<TAbstractRootDataList> data, TVANT2ProjectData& typed);
    // The root menu opens the first-generation PS/2 dialog, which also offers the Caps/Num
    // correction; the interface module itself opens the second-generation one.
    std::vector<TRootMenuItem> RootMenuItems() override;
};

class TVANT2_KYN_PS_Project final : public TVANT2_PS_Project {
  public:
    TVANT2_KYN_PS_Project(TProjectEnvironment& environment, TProjectInfo& row,
                          std::unique_ptr<TAbstractRootDataList> data, TVANT2ProjectData& typed);
    // The fingerprint reader's parameters come before the label editor.
    std::vector<TRootMenuItem> RootMenuItems() override;
};

class TVANT2_TOUCH_PS_Project final : public TVANT2_PS_Project {
  public:
    TVANT2_TOUCH_PS_Project(TProjectEnvironment& environment, TProjectInfo& row,
                            std::unique_ptr<TAbstractRootDataList> data, TVANT2ProjectData& typed);
    // The touch module's parameters come before the label editor.
    std::vector<TRootMenuItem> RootMenuItems() override;
};

class TVANT2_USB_Project : public TFamilyProjectOf<TVANT2ProjectData> {
  public:
    TVANT2_USB_Project(TProjectEnvironment& environment, TProjectInfo& row,
                       std::unique_ptr<TAbstractRootDataList> data, TVANT2ProjectData& typed);
    std::vector<TRootMenuItem> RootMenuItems() override;
};

// The USB keyboard's fingerprint reader works transparently: it has a glyph but no
// parameters, so the menu is that of the USB keyboard.
class TVANT2_USB_KYN_Project final : public TVANT2_USB_Project {
  public:
    TVANT2_USB_KYN_Project(TProjectEnvironment& environment, TProjectInfo& row,
                           std::unique_ptr<TAbstractRootDataList> data, TVANT2ProjectData& typed);
};

class TVANT2_RS232_Project final : public TFamilyProjectOf<TVANT2ProjectData> {
  public:
    TVANT2_RS232_Project(TProjectEnvironment& environment, TProjectInfo& row,
                         std::unique_ptr<TAbstractRootDataList> data, TVANT2ProjectData& typed);
    std::vector<TRootMenuItem> RootMenuItems() override;
};

// The RS485 keyboards have a light under every key and no reader.
class TVANT2_RS485_Project final : public TFamilyProjectOf<TVANT2ProjectData> {
  public:
    TVANT2_RS485_Project(TProjectEnvironment& environment, TProjectInfo& row,
                         std::unique_ptr<TAbstractRootDataList> data, TVANT2ProjectData& typed);
    std::vector<TRootMenuItem> RootMenuItems() override;
};

// Adds the VANT-II project classes under their class names.
void AddVant2ProjectClasses(TProjectClassList& classes, TProjectEnvironment& environment);

}  // namespace zt
