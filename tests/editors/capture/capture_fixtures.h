#pragma once

// What the tests of the capture edits share: the texts the edits show, and their macros as
// element lists.

#include <QApplication>
#include <QKeyEvent>
#include <vector>

#include "base/sharedstrings.h"
#include "editors/capture/captureTexts.h"
#include "editors/capture/editCapture.h"
#include "support/key_sequences.h"

namespace zt::capture_test {

// The shared texts and the capture edits' own, registered once for the whole test program.
inline void RegisterTexts() {
    static const bool registered = [] {
        RegisterSharedStrings();
        RegisterCaptureTexts();
        return true;
    }();
    (void)registered;
}

inline testing::ElementList Elements(const TKeySequence& sequence) {
    return {sequence.begin(), sequence.end()};
}

// The macro an edit holds, read-only items included.
inline testing::ElementList MacroOf(const TCaptureEdit& edit) {
    TKeySequence sequence;
    edit.GetSequence(sequence);
    return Elements(sequence);
}

inline TKeySequence Sequence(const testing::ElementList& elements) {
    TKeySequence sequence;
    testing::Fill(sequence, elements);
    return sequence;
}

// Sends a key event as the window system delivers it: to the focused widget, through the
// application's event filters.
inline void SendKey(QWidget& target, QEvent::Type type, int qtKey, std::uint32_t nativeScanCode,
                    Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false,
                    const QString& text = {}, std::uint32_t nativeVirtualKey = 0) {
    QKeyEvent event(type, qtKey, modifiers, nativeScanCode, nativeVirtualKey, 0, text, autoRepeat);
    QApplication::sendEvent(&target, &event);
}

}  // namespace zt::capture_test
