#pragma once

#include <QIcon>

namespace zt {

// The pictures of the user dialogs' buttons: taking a fingerprint from the module, reading a
// touch-memory key, and the menus' own pictures for opening and saving a file.
QIcon ScanFingerPicture();
QIcon ReadKeyPicture();
QIcon OpenFilePicture();
QIcon SaveFilePicture();

}  // namespace zt
