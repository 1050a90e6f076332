#pragma once

namespace zt {

class TFingerPrintManager;
class TTemplateFileDialogs;
class TTouchManager;
class UiServices;

// What the fingerprint and touch-memory dialogs reach outside themselves: the user (error
// box and messages), the modules' providers and the template files' dialogs. Everything
// here lives for the run.
struct TUserModuleServices {
    UiServices& ui;
    TFingerPrintManager& fingerPrints;
    TTouchManager& touches;
    TTemplateFileDialogs& templateFiles;
};

}  // namespace zt
