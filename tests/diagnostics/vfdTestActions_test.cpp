// What each button of the customer display test sends: the raw sequences and the framed
// write-at-cursor command, byte for byte, with texts in the display's code page; and how the
// window reads its character code and position fields.

#include "diagnostics/vfdTestActions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zt {
namespace {

using display::raw::CursorMove;
using Bytes = std::vector<std::uint8_t>;

// Escape byte that opens every raw sequence expected below.
constexpr std::uint8_t kEsc = 0x1B;

// A write whose first field is false, the form in which every raw sequence of the expected actions
// is given.
TVFDTestWrite Raw(Bytes bytes) {
    return {false, std::move(bytes)};
}

// A write whose first field is true, used below for the write-at-cursor command, whose bytes end
// in 0x0D.
TVFDTestWrite Framed(Bytes bytes) {
    return {true, std::move(bytes)};
}

// Each action is compared as a whole, ordered list of writes, so an extra, missing or reordered
// write fails its case. The cases show the character set switch ESC '%' coming first, with 0x00
// when user characters are on and 0x01 when off. A line then goes as ESC 'Q', 'A' for the upper
// line or 'B' for the lower, the text and 0x0D. The position is one-based, so column 4 and row 1
// become ESC 'l' 5 2.
TEST(VFDTestActionsTest, EachButtonSendsItsSequencesInOrder) {
    struct Case {
        const char* name;
        TVFDTestAction action;
        TVFDTestAction expected;
    };
    // "Ъэ" in Windows-1251 (0xDA 0xFD) is 0x9C 0xED on the display, whose hard and soft signs
    // stand the other way round from the DOS code page's.
    const std::vector<Case> cases = {
        {"clear", vfd_test::ClearDisplay(), {Raw({0x0C})}},
        {"upper line, user characters on",
         vfd_test::SendLine("Hi", 0, true),
         {Raw({kEsc, '%', 0x00}), Raw({kEsc, 'Q', 'A', 'H', 'i', 0x0D})}},
        {"lower line in Russian",
         vfd_test::SendLine("\xDA\xFD", 1, false),
         {Raw({kEsc, '%', 0x01}), Raw({kEsc, 'Q', 'B', 0x9C, 0xED, 0x0D})}},
        {"from column 4 of the lower line",
         vfd_test::SendFromPosition("ok", 4, 1, false),
         {Raw({kEsc, '%', 0x01}), Raw({kEsc, 'l', 5, 2}), Framed({'o', 'k', 0x0D})}},
        {"character 0x7F as it stands",
         vfd_test::SendCharacter(0x7F, true),
         {Raw({kEsc, '%', 0x00}), Framed({0x7F, 0x0D})}},
        {"character 0xDA is not mapped",
         vfd_test::SendCharacter(0xDA, false),
         {Raw({kEsc, '%', 0x01}), Framed({0xDA, 0x0D})}},
        {"cursor up", vfd_test::MoveCursor(CursorMove::Up), {Raw({kEsc, '[', 'A'})}},
        {"cursor down", vfd_test::MoveCursor(CursorMove::Down), {Raw({kEsc, '[', 'B'})}},
        {"cursor right", vfd_test::MoveCursor(CursorMove::Right), {Raw({kEsc, '[', 'C'})}},
        {"cursor left", vfd_test::MoveCursor(CursorMove::Left), {Raw({kEsc, '[', 'D'})}},
        {"cursor on", vfd_test::ShowCursor(true), {Raw({kEsc, '_', 0x01})}},
        {"cursor off", vfd_test::ShowCursor(false), {Raw({kEsc, '_', 0x00})}},
    };
    // The case name is printed with a failure, because the expected actions alone do not say which
    // button failed.
    for (const Case& c : cases) {
        EXPECT_EQ(c.action, c.expected) << c.name;
    }
}

// The text has 45 characters. The line write keeps 20 of them, plus ESC, 'Q' and the line letter
// before and 0x0D after: 24 bytes. The positioned write keeps 40 plus 0x0D: 41 bytes. The index
// picks the write after the character set switch.
TEST(VFDTestActionsTest, TextsAreCutToWhatTheirFieldsHold) {
    const std::string long40(45, 'x');
    const TVFDTestAction line = vfd_test::SendLine(long40, 0, false);
    EXPECT_EQ(line[1].bytes.size(), 3u + 20u + 1u);
    const TVFDTestAction position = vfd_test::SendFromPosition(long40, 0, 0, false);
    EXPECT_EQ(position[2].bytes.size(), 40u + 1u);
}

// A code takes one or two upper-case hex digits: "7f" and "100" give nothing. The column takes 0
// to 19 and the row 0 to 1, so "2" is a column but not a row, and signs, letters and empty text
// are rejected.
TEST(VFDTestActionsTest, ReadsTheCodeAndThePositionAsTheFieldsAllow) {
    struct Code {
        const char* text;
        std::optional<std::uint8_t> code;
    };
    for (const Code& c : std::vector<Code>{{"7", 0x07},
                                           {"7F", 0x7F},
                                           {"A0", 0xA0},
                                           {"", std::nullopt},
                                           {"7f", std::nullopt},
                                           {"G", std::nullopt},
                                           {"100", std::nullopt}}) {
        EXPECT_EQ(vfd_test::CharacterCode(c.text), c.code) << c.text;
    }
    struct Position {
        const char* text;
        std::optional<int> column;
        std::optional<int> row;
    };
    for (const Position& p : std::vector<Position>{{"0", 0, 0},
                                                   {"1", 1, 1},
                                                   {"19", 19, std::nullopt},
                                                   {"20", std::nullopt, std::nullopt},
                                                   {"2", 2, std::nullopt},
                                                   {"", std::nullopt, std::nullopt},
                                                   {"a", std::nullopt, std::nullopt},
                                                   {"-1", std::nullopt, std::nullopt}}) {
        EXPECT_EQ(vfd_test::Column(p.text), p.column) << p.text;
        EXPECT_EQ(vfd_test::Row(p.text), p.row) << p.text;
    }
}

}  // namespace
}  // namespace zt
