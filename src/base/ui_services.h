#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

enum class MessageIcon { None, Information, Warning, Error, Question };
// YesNoDefaultNo: a question whose safe answer is No, which Enter and Escape give.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// A serial port as the port dialogs list it: "name: description".
struct PortListEntry {
    std::string name;
    std::string description;
};

// What the serial port dialog shows and returns. Parity in the serial placements' codes
// (0 none, 1 odd, 2 even, 3 mark, 4 space); a baud rate of 0 stands for "Autodetection".
struct SerialPortChoice {
    int portIndex = 0;
    std::int32_t baudRate = 9600;
    int parity = 0;
    bool powered = false;  // the device takes its power from the RTS and DTR lines
};

// The files a file dialog offers: "Text file" and "txt" offer *.txt in both letter cases.
struct FileDialogFilter {
    std::string description;
    std::string extension;  // without the dot
};

// Everything below the user interface that needs to show something to the user or ask a
// question goes through this interface: the Qt implementation shows real windows owned by
// the main window, tests use a scripted fake. No caller ever depends on a window existing.
class UiServices {
public:
    virtual ~UiServices() = default;

    // A modal message box; texts are UTF-8 and shown as plain text ("\r\n" breaks a line).
    // It stands above any progress window that is up, which stays up behind it.
    virtual MessageAnswer ShowMessage(const std::string& title, const std::string& text,
                                      MessageIcon icon, MessageButtons buttons) = 0;

    // Installs the PS/2 keyboard-port driver; the installer reports its own outcome.
    virtual void RunDriverInstaller() = 0;

    // The progress window of project operations: a bar of 0..100 and a Cancel button.
    // Showing it clears the Cancel flag and disables the main window; hiding it enables it.
    virtual void ShowProgressForm() = 0;
    virtual void HideProgressForm() = 0;
    virtual void SetProgressPercent(int percent) = 0;
    virtual bool ProgressCancelled() = 0;

    // The small search progress window with a picture, a comment, a bar and a Cancel
    // button, used while devices are searched or waited for.
    virtual void ShowSearchProgress() = 0;
    virtual void HideSearchProgress() = 0;
    virtual bool SearchProgressVisible() = 0;
    // Draws a picture of the picture cache by name; an empty name clears the picture area.
    virtual void SetSearchPicture(const std::string& pictureName) = 0;
    virtual void SetSearchComment(const std::string& comment) = 0;
    virtual void SetSearchProgress(int position, int maximum) = 0;
    virtual bool SearchCancelled() = 0;
    virtual void SetSearchCaption(const std::string& caption) = 0;

    // The touch-memory reader's progress window: the search window's twin, with its own
    // Cancel flag, shown while the reader waits for a key.
    virtual void ShowTouchProgress() = 0;
    virtual void HideTouchProgress() = 0;
    // As the search window's: a picture of the picture cache, or none for an empty name.
    virtual void SetTouchPicture(const std::string& pictureName) = 0;
    virtual void SetTouchComment(const std::string& comment) = 0;
    virtual void SetTouchProgress(int position, int maximum) = 0;
    virtual bool TouchCancelled() = 0;

    // The serial port dialog, modal: true on Ok with the choice updated, false on Cancel
    // with the choice as it was. "Autodetection" is offered only when allowed.
    virtual bool SelectCommPort(SerialPortChoice& choice, bool allowAutodetection,
                                const std::vector<PortListEntry>& ports) = 0;
    // The RS485 port dialog: as above, for the port alone.
    virtual bool SelectCommPort485(int& portIndex, const std::vector<PortListEntry>& ports) = 0;

    // The wait cursor over the whole program while a device is waited for without a window
    // that shows it; shown and hidden in pairs.
    virtual void ShowWaitCursor() {}
    virtual void HideWaitCursor() {}

    // The system's file dialogs, modal: the path chosen (UTF-8), or empty on Cancel. The
    // open dialog takes an existing file only; the save dialog adds the filter's extension to
    // a name without one and asks before it lets an existing file be replaced.
    virtual std::string AskOpenFileName(const std::string& /*title*/,
                                        const FileDialogFilter& /*filter*/) {
        return {};
    }
    virtual std::string AskSaveFileName(const std::string& /*title*/,
                                        const FileDialogFilter& /*filter*/) {
        return {};
    }
};

}  // namespace zt
