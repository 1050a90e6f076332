/*
 * Tests Rs485Direction, which switches an RS485 converter between sending and listening through a
 * port's serial lines. RecordingLines logs every line call and fails calls on demand, so each test
 * checks an exact call sequence. Enable picks the mode: the port's own RS485 mode if the port
 * accepts it, otherwise RTS raised around each write, otherwise no direction control. BeforeWrite
 * and AfterWrite then bracket every write, and Disable ends the mode.
 */
#include "comm/links/rs485_direction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errorcodes.h"

namespace zt {
namespace {

using Calls = std::vector<std::string>;

// A serial port's lines as a port of some kind has them, recording every call.
class RecordingLines final : public SerialLineControl {
  public:
    // This is the return value of EnterRs485Mode; false makes Enable fall back to driving RTS
    // itself.
    bool hasRs485Mode = false;
    // This is the return value of both line setters; false makes the port act as one without modem
    // lines.
    bool hasModemLines = true;
    Calls calls;

    bool SetDtr(bool high) override { return Line(high ? "DTR high" : "DTR low"); }
    bool SetRts(bool high) override { return Line(high ? "RTS high" : "RTS low"); }
    bool EnterRs485Mode() override {
        calls.push_back("enter RS485 mode");
        return hasRs485Mode;
    }
    void LeaveRs485Mode() override { calls.push_back("leave RS485 mode"); }
    bool DrainOutput() override {
        calls.push_back("drain");
        return true;
    }

  private:
    bool Line(const std::string& call) {
        calls.push_back(call);
        return hasModemLines;
    }
};

TEST(Rs485DirectionTest, ThePortsOwnRs485ModeSwitchesTheConverterAndIsGivenBackAtTheEnd) {
    RecordingLines lines;
    lines.hasRs485Mode = true;
    Rs485Direction direction;
    ASSERT_EQ(direction.Enable(lines), rc::kOk);
    EXPECT_EQ(direction.CurrentMode(), Rs485Direction::Mode::Kernel);
    EXPECT_TRUE(direction.BeforeWrite(lines));
    EXPECT_TRUE(direction.AfterWrite(lines));
    direction.Disable(lines);
    // The driver raises RTS itself: the program touches no line around the writes.
    EXPECT_EQ(lines.calls, (Calls{"enter RS485 mode", "leave RS485 mode"}));
    EXPECT_EQ(direction.CurrentMode(), Rs485Direction::Mode::Off);
}

TEST(Rs485DirectionTest, WithoutThatModeRtsIsRaisedForEachWriteAndDroppedOnceItHasLeftThePort) {
    RecordingLines lines;
    Rs485Direction direction;
    ASSERT_EQ(direction.Enable(lines), rc::kOk);
    EXPECT_EQ(direction.CurrentMode(), Rs485Direction::Mode::AroundWrites);
    for (int write = 0; write < 2; ++write) {
        EXPECT_TRUE(direction.BeforeWrite(lines));
        EXPECT_TRUE(direction.AfterWrite(lines));
    }
    direction.Disable(lines);
    // Enable first tries the port's RS485 mode and, when that is refused, drops RTS to listen.
    // Each write then raises RTS, drains the output, and drops RTS again.
    EXPECT_EQ(lines.calls, (Calls{"enter RS485 mode", "RTS low",      // listening
                                  "RTS high", "drain", "RTS low",     // first write
                                  "RTS high", "drain", "RTS low"}));  // second write
}

TEST(Rs485DirectionTest, APortWithoutModemLinesSaysSoAtOnceAndWritesNeverWaitForALine) {
    RecordingLines lines;
    lines.hasModemLines = false;
    Rs485Direction direction;
    // RTS low fails during Enable, which ends in kNoDirectionControl with the mode Off. After that
    // the write brackets touch no line and report success.
    EXPECT_EQ(direction.Enable(lines), rc::kNoDirectionControl);
    EXPECT_EQ(direction.CurrentMode(), Rs485Direction::Mode::Off);
    EXPECT_TRUE(direction.BeforeWrite(lines));
    EXPECT_TRUE(direction.AfterWrite(lines));
    EXPECT_EQ(lines.calls, (Calls{"enter RS485 mode", "RTS low"}));
}

TEST(Rs485DirectionTest, ALineThatFailsMidWayFailsTheWriteButStillDropsRts) {
    RecordingLines lines;
    Rs485Direction direction;
    ASSERT_EQ(direction.Enable(lines), rc::kOk);
    lines.hasModemLines = false;  // the adapter was pulled
    // Both calls report failure, yet AfterWrite still tries to drop RTS.
    EXPECT_FALSE(direction.BeforeWrite(lines));
    EXPECT_FALSE(direction.AfterWrite(lines));
    EXPECT_EQ(lines.calls.back(), "RTS low");
}

}  // namespace
}  // namespace zt
