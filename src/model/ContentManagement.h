#pragma once

#include "model/ContentEditors.h"

namespace zt {

class TKeySequence;

// The per-device-kind policy behind every data part and key sequence: how a sequence is
// rewritten when elements are appended to it, and which editors open for keys, reader
// tracks and display settings. Every part of a data set and every sequence in it is created
// with its data set's manager. The five managers are process-wide and stateless.
class TAbstractContentManager {
public:
    virtual ~TAbstractContentManager() = default;
    TAbstractContentManager(const TAbstractContentManager&) = delete;
    TAbstractContentManager& operator=(const TAbstractContentManager&) = delete;

    // Rewrites a sequence in place into what this kind of device can send.
    virtual void NormalizeSequence(TKeySequence& sequence) const = 0;

    const TContentEditorProfile& EditorProfile() const { return profile_; }

    // Requests to the installed editors; without editors nothing happens. The display slots
    // reach the editors only from a manager that has display editors.
    void EditKey() const;
    // markModified marks the project the reader belongs to when the editor changed it.
    void EditMSR(TMSRData& reader, const std::function<void()>& markModified) const;
    // markModified marks the project the display belongs to when the user confirmed.
    void EditVFDProperties(TVFDData& display, const std::function<void()>& markModified) const;
    void EditVFDInterface(TVFDData& display, const std::function<void()>& markModified) const;

protected:
    explicit TAbstractContentManager(const TContentEditorProfile& profile) : profile_(profile) {}

private:
    const TContentEditorProfile profile_;
};

// Keyboards and readers whose keys send key codes: characters become clicks.
class TKeysContentManager : public TAbstractContentManager {
public:
    void NormalizeSequence(TKeySequence& sequence) const override;

protected:
    using TAbstractContentManager::TAbstractContentManager;
};

class TVANTKeysContentManager final : public TKeysContentManager {
public:
    TVANTKeysContentManager();
};

class TZEPTKeysContentManager final : public TKeysContentManager {
public:
    TZEPTKeysContentManager();
};

class TZEPTTouchKeysContentManager final : public TKeysContentManager {
public:
    TZEPTTouchKeysContentManager();
};

// USB keyboards and readers: the track editor runs in USB mode.
class TUSBKeysContentManager final : public TKeysContentManager {
public:
    TUSBKeysContentManager();
};

// Devices that send characters (RS232, RS485, customer displays): keys become characters.
class TAsciiContentManager final : public TAbstractContentManager {
public:
    TAsciiContentManager();
    void NormalizeSequence(TKeySequence& sequence) const override;
};

// The five managers of the process.
const TVANTKeysContentManager& VANTKeysContentManager();
const TZEPTKeysContentManager& ZEPTKeysContentManager();
const TZEPTTouchKeysContentManager& ZEPTTouchKeysContentManager();
const TUSBKeysContentManager& USBKeysContentManager();
const TAsciiContentManager& AsciiContentManager();

// Lets a visible editor tool window follow a new selection in a project of this manager.
void UpdateContentEditor(const TAbstractContentManager& manager);

// Closes the editor tool window that is shown, if any; every project operation does this
// first.
void CloseContentEditor();

}  // namespace zt
