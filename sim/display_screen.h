#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "sim/frame_device.h"

namespace zt::sim {

// What a customer display shows: two lines of 20 cells holding display-code-page bytes, the
// cursor with whether it is shown, and which character set the codes show (the user-defined
// characters or the standard ones). It takes the raw sequences the program sends outside
// frames, byte by byte:
//   0x0C                  clear the screen, cursor to the first cell
//   ESC % n               n = 0: the user-defined characters, n = 1: the standard ones
//   ESC Q A|B text CR     the text becomes the upper | lower line (cut to 20 cells)
//   ESC l x y             cursor to column x (1..20) of row y (1..2); other values ignored
//   ESC [ A|B|C|D         cursor up | down | right | left
//   ESC _ n               cursor shown (1) or hidden (0)
// and a printable byte outside a sequence is written at the cursor. A NUL outside a sequence
// is the padding of a USB report and changes nothing.
class DisplayScreen final : public LooseByteSink {
  public:
    static constexpr int kColumns = 20;
    static constexpr int kRows = 2;
    static constexpr std::uint8_t kClear = 0x0C;
    static constexpr std::uint8_t kEscape = 0x1B;
    static constexpr std::uint8_t kCarriageReturn = 0x0D;

    DisplayScreen();

    bool MidSequence() const override { return state_ != State::Idle; }
    void Take(std::uint8_t byte) override;

    // The text of the write-at-cursor command (up to its carriage return), from the cursor
    // on; the cursor follows, from the end of the lower line back to the start of the upper.
    void WriteAtCursor(std::span<const std::uint8_t> text);
    // What the display shows when it is switched on: the text over both lines.
    void ShowText(std::span<const std::uint8_t> text);

    // A line as the display shows it, 20 bytes.
    std::string Line(int row) const;
    int CursorColumn() const { return column_; }
    int CursorRow() const { return row_; }
    bool CursorShown() const { return cursorShown_; }
    bool UserCharacters() const { return userCharacters_; }

    // Called after every change of what the display shows.
    std::function<void()> onChange;

  private:
    enum class State { Idle, Escape, Parameters, LineText };

    void TakeOutsideSequence(std::uint8_t byte);
    void StartSequence(std::uint8_t command);
    void TakeParameter(std::uint8_t byte);
    void FinishSequence();
    void Clear();
    void PutAtCursor(std::uint8_t byte);
    void Advance();
    void Retreat();
    void Changed();

    std::array<std::array<std::uint8_t, kColumns>, kRows> cells_{};
    int column_ = 0;
    int row_ = 0;
    bool cursorShown_ = false;
    bool userCharacters_ = false;

    State state_ = State::Idle;
    std::uint8_t command_ = 0;
    std::array<std::uint8_t, 2> parameters_{};
    std::size_t parameterCount_ = 0;
    std::size_t parametersWanted_ = 0;
    int lineRow_ = 0;
    std::size_t lineLength_ = 0;
    std::array<std::uint8_t, kColumns> line_{};
};

}  // namespace zt::sim
