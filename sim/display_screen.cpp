/*
 * A byte-driven state machine that turns the display's raw sequences into screen cells. Take
 * routes each byte by state_. In Idle a byte is printed, clears the screen, or starts an escape.
 * In Escape the command byte sets how many parameters follow. In Parameters they are collected,
 * then applied by FinishSequence, except that ESC Q switches to LineText, which buffers into line_
 * until a carriage return. Changes to the cells or cursor end in Changed, which calls onChange
 * when it is set. WriteAtCursor and ShowText write the cells directly and leave a half-taken
 * sequence as it is.
 */
#include "sim/display_screen.h"

#include <algorithm>

namespace zt::sim {
namespace {

constexpr std::uint8_t kBlank = ' ';
constexpr std::uint8_t kFirstPrintable = 0x20;

// The commands that follow ESC.
constexpr std::uint8_t kCharacterSet = '%';
constexpr std::uint8_t kLine = 'Q';
constexpr std::uint8_t kCursorTo = 'l';
constexpr std::uint8_t kCursorMove = '[';
constexpr std::uint8_t kCursorShown = '_';

}  // namespace

DisplayScreen::DisplayScreen() {
    for (auto& row : cells_) {
        row.fill(kBlank);
    }
}

void DisplayScreen::Take(std::uint8_t byte) {
    switch (state_) {
        case State::Idle:
            TakeOutsideSequence(byte);
            return;
        case State::Escape:
            StartSequence(byte);
            return;
        case State::Parameters:
            TakeParameter(byte);
            return;
        case State::LineText:
            if (byte == kCarriageReturn) {
                // On the carriage return the rest of the line is blanked and the whole row
                // replaced, with the cursor left where it was; "ESC Q A HI CR" makes row 0 "HI"
                // followed by 18 blanks.
                std::fill(line_.begin() + static_cast<std::ptrdiff_t>(lineLength_), line_.end(),
                          kBlank);
                cells_[static_cast<std::size_t>(lineRow_)] = line_;
                state_ = State::Idle;
                Changed();
            } else if (lineLength_ < line_.size()) {
                // What does not fit the line is dropped until the carriage return.
                line_[lineLength_++] = byte;
            }
            return;
    }
}

void DisplayScreen::TakeOutsideSequence(std::uint8_t byte) {
    if (byte == kEscape) {
        state_ = State::Escape;
    } else if (byte == kClear) {
        // Clear also sends the cursor back to the first cell.
        Clear();
        Changed();
    } else if (byte >= kFirstPrintable) {
        PutAtCursor(byte);
        Changed();
    }
    // Other control bytes, and the NUL padding of USB reports, show nothing.
}

void DisplayScreen::StartSequence(std::uint8_t command) {
    command_ = command;
    parameterCount_ = 0;
    switch (command) {
        case kCharacterSet:
        case kCursorMove:
        case kCursorShown:
        case kLine:
            // At most two parameters are wanted, which is the size of parameters_, so
            // TakeParameter never writes past index 1.
            parametersWanted_ = 1;
            state_ = State::Parameters;
            return;
        case kCursorTo:
            parametersWanted_ = 2;
            state_ = State::Parameters;
            return;
        default:
            // A sequence this display does not know is dropped with its command byte.
            state_ = State::Idle;
            return;
    }
}

void DisplayScreen::TakeParameter(std::uint8_t byte) {
    // parameterCount_ was reset by StartSequence for this sequence.
    parameters_[parameterCount_++] = byte;
    if (parameterCount_ == parametersWanted_) {
        FinishSequence();
    }
}

void DisplayScreen::FinishSequence() {
    // Idle is set first so that every early return leaves the screen outside a sequence; only ESC
    // Q sets another state afterwards.
    state_ = State::Idle;
    const std::uint8_t first = parameters_[0];
    switch (command_) {
        case kCharacterSet:
            // This display selects its user-defined characters with 0 and its standard ones
            // with 1.
            userCharacters_ = first == 0;
            break;
        case kCursorShown:
            cursorShown_ = first != 0;
            break;
        case kLine:
            // For a letter other than A or B the sequence is dropped without a change, and the
            // text after it is printed at the cursor.
            if (first != 'A' && first != 'B') {
                return;
            }
            lineRow_ = first == 'A' ? 0 : 1;
            lineLength_ = 0;
            state_ = State::LineText;
            return;
        case kCursorTo: {
            const int column = first;
            const int row = parameters_[1];
            // ESC l 20 2 puts the cursor at column index 19 of row index 1; a 0 or a 21 is ignored
            // with no change notification.
            if (column < 1 || column > kColumns || row < 1 || row > kRows) {
                return;
            }
            column_ = column - 1;
            row_ = row - 1;
            break;
        }
        case kCursorMove:
            switch (first) {
                case 'A':
                    // Up and down stop at the first and last rows, while right and left wrap
                    // through Advance and Retreat.
                    row_ = std::max(0, row_ - 1);
                    break;
                case 'B':
                    row_ = std::min(kRows - 1, row_ + 1);
                    break;
                case 'C':
                    Advance();
                    break;
                case 'D':
                    Retreat();
                    break;
                default:
                    return;
            }
            break;
        default:
            return;
    }
    Changed();
}

void DisplayScreen::WriteAtCursor(std::span<const std::uint8_t> text) {
    // Bytes after the carriage return are ignored, and Changed fires even for empty text.
    const auto end = std::find(text.begin(), text.end(), kCarriageReturn);
    for (auto byte = text.begin(); byte != end; ++byte) {
        PutAtCursor(*byte);
    }
    Changed();
}

void DisplayScreen::ShowText(std::span<const std::uint8_t> text) {
    Clear();
    const std::size_t cells = static_cast<std::size_t>(kColumns * kRows);
    // Text fills the cells row by row: byte 20 starts the lower line, bytes past 40 are dropped,
    // and the cursor stays home after Clear.
    for (std::size_t i = 0; i < std::min(text.size(), cells); ++i) {
        cells_[i / kColumns][i % kColumns] = text[i];
    }
    Changed();
}

std::string DisplayScreen::Line(int row) const {
    // at() throws std::out_of_range for any row other than 0 or 1.
    const auto& cells = cells_.at(static_cast<std::size_t>(row));
    return std::string(cells.begin(), cells.end());
}

void DisplayScreen::Clear() {
    for (auto& row : cells_) {
        row.fill(kBlank);
    }
    column_ = 0;
    row_ = 0;
}

void DisplayScreen::PutAtCursor(std::uint8_t byte) {
    cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)] = byte;
    Advance();
}

void DisplayScreen::Advance() {
    // From column 19 of row 1 the cursor moves to column 0 of row 0.
    if (++column_ < kColumns) {
        return;
    }
    column_ = 0;
    row_ = (row_ + 1) % kRows;
}

void DisplayScreen::Retreat() {
    // From column 0 of row 0 the cursor moves to column 19 of row 1.
    if (--column_ >= 0) {
        return;
    }
    column_ = kColumns - 1;
    row_ = (row_ + kRows - 1) % kRows;
}

void DisplayScreen::Changed() {
    if (onChange) {
        onChange();
    }
}

}  // namespace zt::sim
