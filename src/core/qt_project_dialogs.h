#pragma once

#include "core/project/project_dialogs.h"

namespace zt {

class QtUiServices;
class TProjectRegistry;

// The real windows behind ProjectDialogs, owned by the main window. Each is created when it
// opens and destroyed when it closes, so nothing of one use survives into the next.
class QtProjectDialogs final : public ProjectDialogs {
  public:
    QtProjectDialogs(const TProjectRegistry& registry, QtUiServices& ui)
        : registry_(registry), ui_(ui) {}

    TProjectInfo* SelectProjectInfo(int keyCount, const ContentManagerFilter& filter) override;
    TDeviceInfo* ChooseDevice(const TDeviceInfoList& devices) override;
    void ShowDeviceInfo(const TValueStringList& lines) override;

  private:
    const TProjectRegistry& registry_;
    QtUiServices& ui_;
};

}  // namespace zt
