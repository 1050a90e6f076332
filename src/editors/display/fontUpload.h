#pragma once

#include <string>

namespace zt {

class Clock;
class ProjectDialogs;
class Pump;
class TCommManager;
class TProjectRegistry;
class UiServices;

// What the font upload works with: the device search, the catalogue rows that tell a display,
// the device choice, the user and time.
struct TFontUploadServices {
    TCommManager& comm;
    const TProjectRegistry& rows;
    ProjectDialogs& dialogs;
    UiServices& ui;
    Clock& clock;
    Pump& pump;
};

// The interface whose displays a font upload window serves.
enum class TFontUploadLink { Rs232, Usb };

// Loads the Katakana and Slavonic character tables of a font text file into a display: reads
// and checks the whole file first ("Load file error", and nothing sent, when it is not a font
// text file), finds the display over the link (the RS232 display, or a USB one, HID or
// virtual COM port; the user chooses when several answer), asks it where its tables are,
// writes the file's bytes there and reads them back. Every outcome is shown to the user: a
// file that cannot be read, "Device not found!", a failure of the display with its code, a
// table that did not take the bytes (9), or "All done." once everything succeeded. Returns
// the result (rc::kFileFormat for a file that is not one).
int LoadFontTables(const TFontUploadServices& services, TFontUploadLink link,
                   const std::string& path);

}  // namespace zt
