#pragma once

// Result codes returned up through every layer: 0 success, 1 cancelled by the user (neither
// shows a message); the other groups belong to the files (100s), link layers (1000s),
// transport layers (2000s), protocol layers (3000s), fingerprint (5000s) and touch-memory
// (6000s) modules. The error box turns each into its message.
namespace zt::rc {

inline constexpr int kOk = 0;
inline constexpr int kCancelled = 1;
inline constexpr int kGeneric = 2;  // a base operation that a class does not override
inline constexpr int kInterfaceInUse = 4;
inline constexpr int kWrongPlacement = 5;
inline constexpr int kNotSupported = 6;
inline constexpr int kModulesDiffer = 7;
inline constexpr int kVerifyFailed = 9;
inline constexpr int kDeviceNotSupported = 10;
inline constexpr int kNoFirmwareUpdate = 11;
inline constexpr int kImageTooLarge = 12;
// The compile found errors: the upload stops after its own box told the user, so the code
// itself shows nothing.
inline constexpr int kCompileErrors = 13;

inline constexpr int kFileOpen = 100;
inline constexpr int kFileCorrupt = 101;
inline constexpr int kFileFormat = 102;
inline constexpr int kFileTooBig = 103;
inline constexpr int kFileRead = 104;
inline constexpr int kFileWrite = 105;
inline constexpr int kFileCreate = 106;
// A part of the file is scrambled with a table this program does not have (Tivorex imports):
// the file is refused rather than read as garbage.
inline constexpr int kFileScrambled = 107;

inline constexpr int kLinkNotSupported = 1000;
inline constexpr int kSystemNotSupported = 1001;
inline constexpr int kDriverMissing = 1002;
inline constexpr int kDriverNotOpen = 1003;
inline constexpr int kDriverRequestFailed = 1004;
inline constexpr int kLinkInternal = 1005;
inline constexpr int kTransferFailed = 1006;
inline constexpr int kNoHidSupport = 1007;
// The serial port can switch an RS485 converter neither by the kernel's RS485 mode nor by
// its RTS line.
inline constexpr int kNoDirectionControl = 1008;

inline constexpr int kTransactNotSupported = 2000;
inline constexpr int kNoLinkLayer = 2001;
inline constexpr int kCommandNotHandled = 2002;
inline constexpr int kBadAnswer = 2003;
inline constexpr int kForeignByte = 2004;
inline constexpr int kNoAnswer = 2005;
inline constexpr int kAnswerIncomplete = 2006;
inline constexpr int kAnswerTooShort = 2007;
inline constexpr int kAnswerChecksum = 2008;

inline constexpr int kControlNotSupported = 3001;
inline constexpr int kNoTransport = 3002;
inline constexpr int kDeviceError = 3003;
inline constexpr int kDeviceNotFound = 3004;

inline constexpr int kDeviceNotFoundAlt = 4002;

inline constexpr int kFingerprintFailed = 5001;
inline constexpr int kFingerprintFailed2 = 5002;
inline constexpr int kNoFingerprintReader = 5003;

inline constexpr int kTouchFailed = 6001;
inline constexpr int kTouchFailed2 = 6002;
inline constexpr int kNoTouchReader = 6003;

}  // namespace zt::rc
