/*
 * Builds each content manager's fixed editor profile and forwards editor requests to the installed
 * TContentEditors. When none is installed, each request does nothing. Every manager is a
 * function-local static, built on first use with its profile. Keyboard managers normalize
 * sequences for keyboards, and the ASCII manager normalizes for ASCII. The display editors also
 * need the HasDisplayEditors flag, which of the profiles here only AsciiProfile sets.
 */
#include "model/ContentManagement.h"

#include "model/SequenceNormalizers.h"

namespace zt {
namespace {

using Profile = TContentEditorProfile;

// Keyboard managers differ only in the two flags. OffersSet1Codes keeps its default of true, and
// the sequence edits are switched into key mode.
constexpr Profile KeyboardProfile(bool showsCapsNum, bool showsAccessLevel) {
    Profile profile;
    profile.KeyEditorKind = Profile::KeyEditor::PsUsb;
    profile.KeySequenceEditsInKeyMode = true;
    profile.ShowsCapsNumLock = showsCapsNum;
    profile.ShowsAccessLevel = showsAccessLevel;
    profile.TrackEditorKind = Profile::TrackEditor::PsKeyMode;
    return profile;
}

// USB devices send no set-1 codes, so those are hidden, and the sequence edits keep whatever mode
// they are in.
constexpr Profile UsbProfile() {
    Profile profile;
    profile.KeyEditorKind = Profile::KeyEditor::PsUsb;
    profile.KeySequenceEditsInKeyMode = false;
    profile.OffersSet1Codes = false;
    profile.TrackEditorKind = Profile::TrackEditor::PsUsbMode;
    return profile;
}

// The only profile here with the customer display's editors.
constexpr Profile AsciiProfile() {
    Profile profile;
    profile.KeyEditorKind = Profile::KeyEditor::Ascii;
    profile.TrackEditorKind = Profile::TrackEditor::Ascii;
    profile.HasDisplayEditors = true;
    return profile;
}

}  // namespace

void TAbstractContentManager::EditKey() const {
    if (TContentEditors* editors = InstalledContentEditors()) {
        editors->EditKey(*this);
    }
}

void TAbstractContentManager::EditMSR(TMSRData& reader,
                                      const std::function<void()>& markModified) const {
    if (TContentEditors* editors = InstalledContentEditors()) {
        editors->EditMSR(*this, reader, markModified);
    }
}

void TAbstractContentManager::EditVFDProperties(
    TVFDData& display, const std::function<void()>& markModified) const {
    TContentEditors* editors = InstalledContentEditors();
    // Both checks are needed: a manager without display editors ignores the request even when
    // editors are installed.
    if (editors != nullptr && profile_.HasDisplayEditors) {
        editors->EditVFDProperties(*this, display, markModified);
    }
}

void TAbstractContentManager::EditVFDInterface(TVFDData& display,
                                               const std::function<void()>& markModified) const {
    TContentEditors* editors = InstalledContentEditors();
    if (editors != nullptr && profile_.HasDisplayEditors) {
        editors->EditVFDInterface(*this, display, markModified);
    }
}

void TKeysContentManager::NormalizeSequence(TKeySequence& sequence) const {
    NormalizeForKeyboard(sequence);
}

// Neither Caps/Num Lock nor access level; the ZEPT manager below shows Caps/Num Lock, and the
// touch manager shows both.
TVANTKeysContentManager::TVANTKeysContentManager()
    : TKeysContentManager(KeyboardProfile(false, false)) {}

TZEPTKeysContentManager::TZEPTKeysContentManager()
    : TKeysContentManager(KeyboardProfile(true, false)) {}

TZEPTTouchKeysContentManager::TZEPTTouchKeysContentManager()
    : TKeysContentManager(KeyboardProfile(true, true)) {}

TUSBKeysContentManager::TUSBKeysContentManager() : TKeysContentManager(UsbProfile()) {}

TAsciiContentManager::TAsciiContentManager() : TAbstractContentManager(AsciiProfile()) {}

void TAsciiContentManager::NormalizeSequence(TKeySequence& sequence) const {
    NormalizeForAscii(sequence);
}

const TVANTKeysContentManager& VANTKeysContentManager() {
    // Built on the first call; every later call returns the same object.
    static const TVANTKeysContentManager manager;
    return manager;
}

const TZEPTKeysContentManager& ZEPTKeysContentManager() {
    static const TZEPTKeysContentManager manager;
    return manager;
}

const TZEPTTouchKeysContentManager& ZEPTTouchKeysContentManager() {
    static const TZEPTTouchKeysContentManager manager;
    return manager;
}

const TUSBKeysContentManager& USBKeysContentManager() {
    static const TUSBKeysContentManager manager;
    return manager;
}

const TAsciiContentManager& AsciiContentManager() {
    static const TAsciiContentManager manager;
    return manager;
}

void UpdateContentEditor(const TAbstractContentManager& manager) {
    if (TContentEditors* editors = InstalledContentEditors()) {
        editors->UpdateContentEditor(manager);
    }
}

// Nothing to close when no editors are installed.
void CloseContentEditor() {
    if (TContentEditors* editors = InstalledContentEditors()) {
        editors->CloseEditorToolWindow();
    }
}

}  // namespace zt
