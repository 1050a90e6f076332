// What the RS485 LED keyboard test says to the keyboard, without a window: every LED's mode
// read and written in chunks against a simulated LED keyboard of each model, answers that stop
// a read, the key poll's sequence byte, and the automatic pattern's steps.

#include "diagnostics/rs485Leds.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/errorcodes.h"
#include "sim/led_keyboard.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The keyboard's frames handed straight to the device model, as the frame protocol carries
// them; answerFilter may spoil an answer on the way back.
LedExchange Direct(sim::LedKeyboard& keyboard,
                   std::function<void(std::uint8_t command, sim::FrameAnswer&)> spoil = {}) {
    // The exchange gives the keyboard only the first length bytes of the buffer and lets spoil
    // change the answer before the program sees it. A missing answer is reported as rc::kNoAnswer.
    // The keyboard is captured by reference, so it must outlive the returned exchange.
    return [&keyboard, spoil](std::uint8_t& command, TransportBuffer& buffer,
                              std::size_t& length) {
        std::optional<sim::FrameAnswer> answer =
            keyboard.Handle(command, std::span<const std::uint8_t>(buffer).first(length));
        if (!answer) {
            return rc::kNoAnswer;
        }
        if (spoil) {
            spoil(command, *answer);
        }
        // The answer's status comes back in command, and its data overwrites the buffer from the
        // start; length says how many of those bytes are valid.
        command = answer->status;
        length = answer->data.size();
        std::copy(answer->data.begin(), answer->data.end(), buffer.begin());
        return rc::kOk;
    };
}

// Each mode is (led * 7 + 3) % 16, so LED 0 gets 3, LED 1 gets 10 and LED 2 gets 1. Because 7 and
// 16 share no factor, neighbouring LEDs always differ, so a chunk landing at the wrong offset
// would show.
LedModes Numbered() {
    LedModes modes{};
    for (std::size_t led = 0; led < kLedCount; ++led) {
        modes[led] = static_cast<std::uint8_t>((led * 7 + 3) % 16);
    }
    return modes;
}

TEST(LedModesTest, EveryLedOfBothModelsIsWrittenAndReadBackInChunksOf32) {
    for (const std::uint16_t model : {0x650, 0x651}) {
        sim::LedKeyboard keyboard(model);
        const LedModes modes = Numbered();
        ASSERT_TRUE(WriteLedModes(Direct(keyboard), modes)) << model;
        EXPECT_TRUE(std::equal(modes.begin(), modes.end(), keyboard.Modes().begin())) << model;

        LedModes back{};
        ASSERT_TRUE(ReadLedModes(Direct(keyboard), back)) << model;
        EXPECT_EQ(back, modes) << model;

        // Five writes and five reads: LEDs 0, 32, 64, 96 in 32s and LED 128 alone.
        std::vector<std::pair<std::uint8_t, std::uint8_t>> chunks;
        // The first two data bytes of every request are the chunk's first LED and its count. All
        // the writes come before all the reads, so the expected list appears twice in a row.
        for (const sim::FrameRequest& request : keyboard.Requests()) {
            chunks.emplace_back(request.data[0], request.data[1]);
        }
        const std::vector<std::pair<std::uint8_t, std::uint8_t>> expected{
            {0, 32}, {32, 32}, {64, 32}, {96, 32}, {128, 1}};
        std::vector<std::pair<std::uint8_t, std::uint8_t>> both = expected;
        both.insert(both.end(), expected.begin(), expected.end());
        EXPECT_EQ(chunks, both) << model;
        EXPECT_EQ(keyboard.Requests().back().command, led_command::kReadModes);
        // Request 4 is the last write: the start byte, the count byte and a single mode byte.
        EXPECT_EQ(keyboard.Requests()[4].data.size(), 3u);  // LED 128 in one packed byte
    }
    // Both models transfer every LED, yet the highest index reported differs by model.
    EXPECT_EQ(HighestLedIndex(0x650), 128);
    EXPECT_EQ(HighestLedIndex(0x651), 64);
}

TEST(LedModesTest, AReadStopsAtTheFirstChunkThatComesBackWrongAndTheRestStayUnlit) {
    struct Case {
        const char* name;
        std::function<void(std::uint8_t, sim::FrameAnswer&)> spoil;
    };
    // Both spoil lambdas share this counter by reference, and it is reset for each case.
    int reads = 0;
    const Case cases[] = {
        {"short answer", [&reads](std::uint8_t, sim::FrameAnswer& answer) {
             // Only the second answer is spoiled, so the first chunk, LEDs 0..31, arrives whole.
             if (++reads == 2) {
                 answer.data.pop_back();
             }
         }},
        {"a refusal that carries data", [&reads](std::uint8_t, sim::FrameAnswer& answer) {
             if (++reads == 2) {
                 answer.status = 1;
             }
         }},
    };
    for (const Case& c : cases) {
        reads = 0;
        sim::LedKeyboard keyboard;
        // Three distinct values tell the outcomes apart: 9 marks LEDs read from the keyboard, 0
        // marks LEDs the failed read cleared, and the preset 4 would mark entries left untouched.
        keyboard.Modes().fill(9);
        LedModes modes{};
        modes.fill(4);
        EXPECT_FALSE(ReadLedModes(Direct(keyboard, c.spoil), modes)) << c.name;
        EXPECT_TRUE(std::all_of(modes.begin(), modes.begin() + 32,
                                [](std::uint8_t mode) { return mode == 9; }))
            << c.name;
        EXPECT_TRUE(std::all_of(modes.begin() + 32, modes.end(),
                                [](std::uint8_t mode) { return mode == 0; }))
            << c.name;
        // Exactly two reads show that no chunk was asked for after the spoiled one.
        EXPECT_EQ(reads, 2) << c.name;
    }
}

TEST(LedModesTest, TheKeyPollSendsBackTheSequenceByteSoNoCharacterIsLostOrRepeated) {
    sim::LedKeyboard keyboard;
    // The text is longer than one batch, so it arrives over several of the six polls. It must come
    // out whole and unrepeated even though one poll is lost.
    keyboard.Type("HELLO WORLD, 0123456789\r");  // more than one batch
    std::uint8_t pollByte = 0;
    std::string typed;
    bool lose = false;
    const LedExchange lossy = Direct(keyboard, [&lose](std::uint8_t, sim::FrameAnswer& answer) {
        if (lose) {
            answer.status = 0xFF;  // spoiled on the way: the program takes nothing from it
        }
    });
    for (int poll = 0; poll < 6; ++poll) {
        // Only the second poll is spoiled. Its sequence byte must stay unchanged so that the next
        // poll asks for the same batch again.
        lose = poll == 1;
        const std::uint8_t before = pollByte;
        const auto characters = PollLedKeyboard(lossy, pollByte);
        if (lose) {
            EXPECT_FALSE(characters.has_value());
            EXPECT_EQ(pollByte, before);
            continue;
        }
        ASSERT_TRUE(characters.has_value());
        typed.append(characters->begin(), characters->end());
    }
    EXPECT_EQ(typed, "HELLO WORLD, 0123456789\r");
    // The keyboard was sent the last sequence byte it answered with.
    EXPECT_EQ(keyboard.Requests().back().data, Bytes{pollByte});
}

TEST(LedPatternTest, ColumnsThenRowsThenAllLightUpInTurnsOfThreeColours) {
    TLedPattern pattern;
    LedModes modes{};
    // lit lists the indices of the LEDs whose mode is not 0.
    const auto lit = [&modes] {
        std::vector<int> leds;
        for (std::size_t led = 0; led < kLedCount; ++led) {
            if (modes[led] != 0) {
                leds.push_back(static_cast<int>(led));
            }
        }
        return leds;
    };
    // The colours go 3, 5, 1 and then back to 3, a cycle of three.
    for (const std::uint8_t colour : {3, 5, 1, 3}) {
        // Every LED is set to 7 so the first step can be seen leaving the modes alone.
        modes.fill(7);
        pattern.Step(modes);  // the next colour; the LEDs as they were
        EXPECT_EQ(modes[0], 7);
        // Each column step lights eight LEDs, column * 8 to column * 8 + 7, and clears the rest;
        // column 2, for example, lights 16..23.
        for (int column = 0; column < 16; ++column) {
            pattern.Step(modes);
            std::vector<int> expected;
            for (int row = 0; row < 8; ++row) {
                expected.push_back(column * 8 + row);
            }
            ASSERT_EQ(lit(), expected) << column;
            EXPECT_EQ(modes[static_cast<std::size_t>(column * 8)], colour);
        }
        // Row r lights r, r + 8, and so on up to r + 120.
        for (int row = 0; row < 8; ++row) {
            pattern.Step(modes);
            std::vector<int> expected;
            for (int column = 0; column < 16; ++column) {
                expected.push_back(column * 8 + row);
            }
            ASSERT_EQ(lit(), expected) << row;
        }
        // The last step lights every LED and brings the state back to 0, so each round takes 1 +
        // 16 + 8 + 1 = 26 steps.
        pattern.Step(modes);
        EXPECT_TRUE(std::all_of(modes.begin(), modes.end(),
                                [colour](std::uint8_t mode) { return mode == colour; }));
        EXPECT_EQ(pattern.State(), 0);
    }
}

}  // namespace
}  // namespace zt
