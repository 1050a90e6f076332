#pragma once

#include <functional>

namespace zt {

class TAbstractContentManager;
class TMSRData;
class TVFDData;

// Which editors a content manager opens and how it sets them up. The managers differ only in
// these choices, so the editors read them here instead of asking which manager they serve.
struct TContentEditorProfile {
    enum class KeyEditor { PsUsb, Ascii };
    enum class TrackEditor { PsKeyMode, PsUsbMode, Ascii };

    KeyEditor KeyEditorKind = KeyEditor::PsUsb;
    // Put both sequence edits of the key editor into key mode (their menus then offer set-1
    // scan codes) before showing it; otherwise their mode is left as it is.
    bool KeySequenceEditsInKeyMode = false;
    // The key macro edits offer set-1 scan codes; USB devices send none, so USB edits hide
    // them.
    bool OffersSet1Codes = true;
    bool ShowsCapsNumLock = false;
    bool ShowsAccessLevel = false;
    TrackEditor TrackEditorKind = TrackEditor::PsKeyMode;
    // Only the manager of devices with a customer display has its settings editors.
    bool HasDisplayEditors = false;
};

// The editor-opening half of the content managers, which the user interface provides. The
// model knows only this interface; the managers hand every request on to the one instance
// installed at start-up, together with themselves, so that it can read their profile.
class TContentEditors {
public:
    virtual ~TContentEditors() = default;

    // Shows the key editor tool window for the current selection.
    virtual void EditKey(const TAbstractContentManager& manager) = 0;
    // Runs the track editor on a reader part (modal, on a working copy); markModified is
    // called when the user's changes were written into the part.
    virtual void EditMSR(const TAbstractContentManager& manager, TMSRData& reader,
                         const std::function<void()>& markModified) = 0;
    // The customer display's settings editor and interface dialog (modal, on a working copy);
    // markModified is called when the user confirmed and the copy went into the part.
    virtual void EditVFDProperties(const TAbstractContentManager& manager, TVFDData& display,
                                   const std::function<void()>& markModified) = 0;
    virtual void EditVFDInterface(const TAbstractContentManager& manager, TVFDData& display,
                                  const std::function<void()>& markModified) = 0;
    // Lets a visible editor tool window follow a new selection.
    virtual void UpdateContentEditor(const TAbstractContentManager& manager) = 0;
    // Closes the editor tool window when it is shown, so that nothing edits a project while
    // a device operation reads or writes it.
    virtual void CloseEditorToolWindow() = 0;
};

// Installs the editors (nothing: the requests are ignored, as in tests and tools). The
// installer keeps the object alive until it installs nothing again.
void InstallContentEditors(TContentEditors* editors);
TContentEditors* InstalledContentEditors();

}  // namespace zt
