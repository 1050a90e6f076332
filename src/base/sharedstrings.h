#pragma once

#include <string>

namespace zt {

// The texts that many forms share, in their registration order. Other units refer to a
// shared text by this name; SharedText() gives it in the current language.
enum class Shared : int {
    CustomerDisplays,
    ZaltexTestDevice,
    FilePrefix,         // "File " + name + " not found"
    NotFoundSuffix,
    LoadFileError,
    LoadFile,
    AllDone,
    Vfd3108NotDetected,
    LoadKatakanaSlavonic,
    HelpFile,
    EditCharsMatrix,
    EditScreensaverGrid,
    SelectAll,
    UnselectAll,
    Clear,
    Apply,
    ChangesWillBeLost,
    ModularDevices,
    Keyboards,
    CriticalErrors,
    WarningsFound,
    WarningTitle,
    ErrorTitle,
    ContinueQuestion,
    UnrecognizedDevice,
    InfoDevice,
    InfoModelNo,
    InfoDeviceClass,
    InfoFirmwareVersion,
    InfoMemorySize,
    InfoMemoryUsed,
    InfoSerialNo,
    Interface,
    KeyLabelEditor,
    Ps2InterfaceParameters,
    UsbInterfaceParameters,
    Rs232InterfaceParameters,
    Rs485InterfaceParameters,
    MsrParameters,
    FingerprintParameters,
    TouchParameters,
    CustomerDisplayParameters,
    InterfaceParameters,
    Cancel,
    Common,
    LayerCount,
    Interchar,
    Delay,
    Baudrate,
    Parity,
    ComPort,
    CapsNumCorrection,
    Ps2InterfaceParams,
    Rs232InterfaceParams,
    Rs485InterfaceParams,
    UsbInterfaceParams,
    Notepad,
    Clear2,
    TrackPrefix,        // followed by a track number
    Header,
    Terminator,
    Data,
    EnableTrack,
    MsrParams,
    OnFail,
    KeyEditor,
    KeyCaption,
    KeyType,
    Layer,
    OnKeyDown,
    OnKeyUp,
    Click,
    Autorepeat,
    DontChange,
    ForceOn,
    ForceOff,
    MacroKey,
    ShiftToLayer,       // followed by a layer number
    LockToLayer,        // followed by a layer number
    StepLayerDown,
    StepLayerUp,
    ClickNone,
    ClickShort,
    ClickMedium,
    ClickLong,
    DataFromComPort,
    Add,
    Remove,
    Edit,
    PausePrefix,
    Cut,
    Copy,
    Paste,
    Delete,
    SelectAllItems,
    Pause,
    PreviewBeforePrinting,
    Print,
    PrintSetup,
    NoPrinter,
    MacrosRepeatParams,
    DelayValue,
    Rate,
    FreeAccess,
    UserGroup,
    Admin,
    Supervisor,
    AccessLevel,
    ShiftToFreeAccess,
    Count
};

// Registers the shared texts in their fixed order; start-up calls it once, right after
// the string table exists.
void RegisterSharedStrings();

// The string-table id of a shared text (valid after RegisterSharedStrings).
int SharedId(Shared text);

// A shared text in the current language.
std::string SharedText(Shared text);

}  // namespace zt
