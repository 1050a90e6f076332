#pragma once

#include <functional>

namespace zt {

class TAbstractContentManager;
class TDeviceInfo;
class TDeviceInfoList;
class TProjectInfo;
class TValueStringList;

// Which content managers the new-project tree offers; empty: every one.
using ContentManagerFilter = std::function<bool(const TAbstractContentManager& manager)>;

// The three dialogs of the project operations. The Qt implementation shows real windows;
// tests answer from a script. None of them ever runs without the user's eyes on it: a test
// that reaches one must have said what it answers.
class ProjectDialogs {
  public:
    virtual ~ProjectDialogs() = default;

    // The new-project tree of the catalogue with its filters (key count 0: every model):
    // the chosen row, or none on Cancel.
    virtual TProjectInfo* SelectProjectInfo(int keyCount, const ContentManagerFilter& filter) = 0;
    // The device list when a search found several devices: the chosen one (owned by the
    // list), or none on Cancel.
    virtual TDeviceInfo* ChooseDevice(const TDeviceInfoList& devices) = 0;
    // The device information window, modal.
    virtual void ShowDeviceInfo(const TValueStringList& lines) = 0;
};

// The device of a search: the only one without asking, the user's choice among several,
// none for an empty list or Cancel.
TDeviceInfo* SelectDevice(ProjectDialogs& dialogs, const TDeviceInfoList& devices);

}  // namespace zt
