#pragma once

#include <memory>
#include <vector>

#include "familyProject.h"
#include "model/projectData.h"

namespace zt {

// The first-generation keyboards (VANT, QEL) and the stand-alone readers (PYX, PYX2).

// Interface module, key matrix of the row's keys, reader, end piece.
class TVANT_PS_Project final : public TFamilyProjectOf<TVANTProjectData> {
  public:
    TVANT_PS_Project(TProjectEnvironment& environment, TProjectInfo& row,
                     std::unique_ptr<TAbstractRootDataList> data, TVANTProjectData& typed);
    std::vector<TRootMenuItem> RootMenuItems() override;
};

class TVANT_RS_Project final : public TFamilyProjectOf<TVANTProjectData> {
  public:
    TVANT_RS_Project(TProjectEnvironment& environment, TProjectInfo& row,
                     std::unique_ptr<TAbstractRootDataList> data, TVANTProjectData& typed);
    std::vector<TRootMenuItem> RootMenuItems() override;
};

// The QEL keyboard shows its key matrix only, but its menu reaches the interface and reader
// parameters of its data set as the VANT PS/2 keyboard's does.
class TQEL_PS_Project final : public TFamilyProjectOf<TVANTProjectData> {
  public:
    TQEL_PS_Project(TProjectEnvironment& environment, TProjectInfo& row,
                    std::unique_ptr<TAbstractRootDataList> data, TVANTProjectData& typed);
    std::vector<TRootMenuItem> RootMenuItems() override;
};

// A stand-alone reader: the reader alone; the menu offers the parameters of its interface
// and of its tracks (a reader has no keys, so no label editor).
class TPyxProject : public TFamilyProject {
  public:
    std::vector<TRootMenuItem> RootMenuItems() override;

  protected:
    struct Interface {
        Shared caption;
        TModuleDialog dialog;
        TAbstractRootData* part;
    };
    TPyxProject(TProjectEnvironment& environment, TProjectInfo& row,
                std::unique_ptr<TAbstractRootDataList> data, TMSRData* reader, Interface interface);

  private:
    TMSRData* reader_;
    Interface interface_;
};

class TPYX_PS_Project final : public TPyxProject {
  public:
    using DataSet = TVANTProjectData;

    TPYX_PS_Project(TProjectEnvironment& environment, TProjectInfo& row,
                    std::unique_ptr<TAbstractRootDataList> data, TVANTProjectData& typed);
};

class TPYX2_PS_Project final : public TPyxProject {
  public:
    using DataSet = TVANT2ProjectData;

    TPYX2_PS_Project(TProjectEnvironment& environment, TProjectInfo& row,
                     std::unique_ptr<TAbstractRootDataList> data, TVANT2ProjectData& typed);
};

class TPYX2_RS232_Project final : public TPyxProject {
  public:
    using DataSet = TVANT2ProjectData;

    TPYX2_RS232_Project(TProjectEnvironment& environment, TProjectInfo& row,
                        std::unique_ptr<TAbstractRootDataList> data, TVANT2ProjectData& typed);
};

class TPYX2_USB_Project final : public TPyxProject {
  public:
    using DataSet = TVANT2ProjectData;

    TPYX2_USB_Project(TProjectEnvironment& environment, TProjectInfo& row,
                      std::unique_ptr<TAbstractRootDataList> data, TVANT2ProjectData& typed);
};

// Adds the VANT, QEL, PYX and PYX2 project classes under their class names.
void AddVantProjectClasses(TProjectClassList& classes, TProjectEnvironment& environment);

}  // namespace zt
