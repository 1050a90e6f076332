#pragma once

namespace zt {

class TModuleDialogs;

// The start-up of the labels: their texts, and the label sheet as the dialog that the
// projects' "Key's label editor" commands open on a key matrix, printing on one label printer
// for the run.
void RegisterLabelDialogs(TModuleDialogs& dialogs);

}  // namespace zt
