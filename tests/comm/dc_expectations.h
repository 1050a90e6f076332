#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "base/errorbox.h"
#include "support/fake_ui.h"

namespace zt::testing {

// What the user saw of a communication layer's operation.

// The progress window was shown and is closed again.
inline void ExpectProgressClosed(const FakeUi& ui) {
    EXPECT_FALSE(ui.progressVisible);
    EXPECT_NE(std::find(ui.calls.begin(), ui.calls.end(), "ShowProgressForm"), ui.calls.end());
}

// The one message box shown is the error box of the code.
inline void ExpectErrorBoxOnce(const FakeUi& ui, int code) {
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, ErrorCodeToText(code));
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
}

}  // namespace zt::testing
