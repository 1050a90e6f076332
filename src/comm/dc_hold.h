#pragma once

#include <functional>

#include "comm/dc_services.h"

namespace zt {

class TAbstractRootDataList;
class TDeviceInfo;
class TProjectInfo;

// How the operations of the communication layers hold the device: one operation at a time
// (a second one is refused with 4), and which of them show their failures themselves.

// Runs an upload holding the device; refused with 4 and its error box while another operation
// holds it. After a success, with the option ShowTestWindow, the row's test runs with the
// device once the device is free again, since the test talks to the device itself.
int HoldForUpload(const CommunicationServices& services, TDeviceInfo& device, TProjectInfo& row,
                  const std::function<int()>& upload);

// Runs a download into the data set holding the device, when the data set is of the family's
// class (else -1, a caller's mistake that must not pass for a download); refused with 4 while
// another operation holds it. Every failure is shown in the error box.
int HoldForDownload(const CommunicationServices& services, bool familyData,
                    const std::function<int()>& download);

// Runs an operation that shows nothing (information) holding the device; 4 while another
// operation holds it.
int HoldQuietly(const CommunicationServices& services, const std::function<int()>& operation);

}  // namespace zt
