#pragma once

#include <QString>
#include <vector>

#include "base/ui_services.h"

class QComboBox;
class QDialog;
class QDialogButtonBox;

namespace zt {

// The Ok and Cancel buttons of the program's dialogs, wired to accept and reject; the caller
// places them in its layout (which then owns them).
QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog);

// "name: description", as both port dialogs list a port.
QString PortItemText(const PortListEntry& port);

// Lists the ports and selects portIndex (out of range: the first).
void FillPortBox(QComboBox& box, const std::vector<PortListEntry>& ports, int portIndex);

}  // namespace zt
