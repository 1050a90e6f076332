#pragma once

#include <string>

namespace zt {

class UiServices;

// Registers the error box's texts; start-up calls it once, after the main window's texts.
void RegisterErrorTexts();

// The message of a result code in the current language: empty for 0, 1 and 13 (nothing is
// shown) and for 1002 and 1003 (the driver question is asked instead), "Sorry. Unknown
// error.(<code>)" for a code without a message of its own.
std::string ErrorCodeToText(int code);

// Shows the message of a result code in a modal error box. Codes 1002 and 1003 ask whether
// to install the PS/2 driver and start the installer on Yes. This is the one way in which
// layers, providers, tests and project operations report a failure to the user.
void ShowErrorMessage(UiServices& ui, int code);

}  // namespace zt
