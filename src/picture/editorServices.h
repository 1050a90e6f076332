#pragma once

namespace zt {

class ClipboardHolder;
class Clock;
class TAbstractFormController;
class UiServices;

// Which project the user works in: the project of the main window's active child window
// when that is a project window, else none.
class TActiveProjectSource {
  public:
    virtual ~TActiveProjectSource() = default;
    virtual TAbstractFormController* ActiveProject() = 0;
};

// Told whenever the selection of primitives has changed, and whenever the project window whose
// selection the key editors show changes (another one becomes active, one closes). The user
// interface passes the news on to every window after the current input event has been
// handled, so the key editors refresh once the mouse event is over.
class TSelectionObserver {
  public:
    virtual ~TSelectionObserver() = default;
    virtual void SelectionChanged() = 0;
};

// The pointer's shape over the picture.
inline constexpr int kDefaultCursor = 0;

class TCursorSink {
  public:
    virtual ~TCursorSink() = default;
    // kDefaultCursor, or the id of a cursor the user interface knows (the key edge cursors).
    virtual void SetCursor(int cursorId) = 0;
};

// What the pictures of all project windows use from the rest of the program.
struct TEditorServices {
    Clock& clock;  // its milliseconds are the tick count of presses and clicks
    TActiveProjectSource& activeProject;
    TSelectionObserver& selectionObserver;
    TCursorSink& cursors;
    UiServices& ui;
    ClipboardHolder& clipboard;  // the program's own clipboard (copied keys)
    int colourDepth = 32;        // bits per pixel of the screen
};

}  // namespace zt
