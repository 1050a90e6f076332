#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "editCapture.h"
#include "editors/editorsUnit.h"
#include "selectionForm.h"

class QMenu;

namespace zt {

class TKeyCaptureEditItem;
class TPS2_Capture;

// An edit of a key macro: one box per key event, pause or set-1 code, in one paragraph.
// Items are added by KeyCaptured, which the key capture calls for every key that goes down or
// up: in simple mode a key press gives a click and its release nothing; in advanced mode, and
// always for the six modifier keys, a press gives a key down and the release a key up, or
// turns the key down just before the caret into a click. The base of the key edits and of the
// keyboard test's edits.
class TCustomKeyCaptureEdit : public TCaptureEdit {
    Q_OBJECT
  public:
    explicit TCustomKeyCaptureEdit(QWidget* parent = nullptr);

    bool AdvancedMode() const { return advancedMode_; }
    void SetAdvancedMode(bool advanced) { advancedMode_ = advanced; }
    // The pop-up menu offers "Advanced edit mode" only where the form can toggle it.
    bool AdvancedModeAllowed() const { return advancedModeAllowed_; }
    void SetAdvancedModeAllowed(bool allowed) { advancedModeAllowed_ = allowed; }
    // Set-1 codes are neither offered nor shown as items (USB devices send none); those a
    // macro holds are kept read-only.
    bool HideSet1Code() const { return hideSet1Code_; }
    void SetHideSet1Code(bool hide) { hideSet1Code_ = hide; }
    // AddCodeItem shows "0x" and hexadecimal digits instead of decimal ones.
    bool HexCodes() const { return hexCodes_; }
    void SetHexCodes(bool hex) { hexCodes_ = hex; }

    // Inserts at the caret an item showing the number (the keyboard test's raw bytes).
    void AddCodeItem(std::uint8_t number);
    // A key (1..143) went down or up: adds or merges an item and reports the change. False,
    // with nothing added, when the edit already holds kCaptureLimit items.
    bool KeyCaptured(int key, bool down);

    // The item at an index; none for the paragraph break and outside the edit.
    TKeyCaptureEditItem* GetItem(int index) const;

    // Key events, pauses and (unless hidden) set-1 codes as items; anything else read-only.
    SequenceElementFactory Factory() const override;

  protected:
    // The item for a key event of kind KeyDown, KeyUp or Click.
    void InsertKeyItem(ElementKind kind, int key);

  private:
    bool advancedMode_ = false;
    bool advancedModeAllowed_ = false;
    bool hideSet1Code_ = false;
    bool hexCodes_ = false;
};

// The key macro edit of the key editors and the reader and module dialogs. While it has the
// focus every key goes into it through the key capture (typing never edits it otherwise); the
// mouse selects, and the pop-up menu of the right button copies, cuts, pastes, deletes,
// selects all, toggles the advanced mode and inserts key events, set-1 codes and pauses.
// Its background is white while it captures and the button colour otherwise.
class TKeyCaptureEdit : public TCustomKeyCaptureEdit {
    Q_OBJECT
  public:
    // capture: the key capture it binds while it has the focus; none: it captures nothing.
    explicit TKeyCaptureEdit(QWidget* parent = nullptr, TPS2_Capture* capture = PS2Capture());
    ~TKeyCaptureEdit() override;

    // Fired by the menu's "Advanced edit mode"; the form decides what toggling means.
    void SetOnToggleAdvancedMode(std::function<void()> onToggle) {
        onToggleAdvancedMode_ = std::move(onToggle);
    }
    // How the Insert menu's pick lists ask the user (the pick-list dialog unless set).
    void SetPicker(SelectionPicker picker) { picker_ = std::move(picker); }

    // Binds the capture's keys to this edit and starts it; unbinds and stops it.
    void StartCapture();
    void StopCapture();
    bool Capturing() const { return capturing_; }

    // The content as a down and an up macro: clicks merged, and a lone click split into its
    // key down and, as the up macro, its key up.
    void GetDownUpSequences(TKeySequence& down, TKeySequence& up) const;

    // The pop-up menu's own commands (the editing ones are the base's); the inserts report a
    // change. At the edit's limit they insert nothing and the capture tells the user, as it
    // does when typing reaches the limit.
    void ToggleAdvancedMode();
    // kind: KeyDown, KeyUp or Click; the key is chosen from the key table's names.
    void InsertKeyFromList(ElementKind kind);
    void InsertSet1CodeFromList();

    // The editing commands, "Advanced edit mode" and the Insert submenu.
    std::unique_ptr<QMenu> CreateMenu() override;

  protected:
    void DoKeyPress(std::uint8_t& key) override;
    void DoKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void DoMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void BeforeChange() override;
    void DoEnter() override;
    void DoExit() override;

  private:
    int Pick(const std::vector<PickLine>& lines);

    TPS2_Capture* capture_;
    bool capturing_ = false;
    std::function<void()> onToggleAdvancedMode_;
    SelectionPicker picker_;
};

}  // namespace zt
