#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "sim/display_screen.h"
#include "sim/vant2_device.h"

namespace zt::sim {

// How a customer display spoils what it gives back, besides the faults of every frame device.
struct DisplayFaults {
    // The greeting answer carries this many blanks more than the display may send (two full
    // lines and the carriage return).
    std::size_t greetingOverrun = 0;
    // The configuration block comes back with a wrong CRC byte.
    bool damagedSettings = false;
};

// A two-line customer display (20 cells of 5 x 7 dots per line) on RS232 or USB. Besides the
// frame device's identify, module list, firmware, memory (its data flash) and settings block,
// which it takes at any time (it has no programming mode for them; leaving programming mode
// takes the settings over all the same), it keeps:
// - user characters for the codes 0x20..0xFF, each replacing the standard character of its
//   code, and the association map that tells them (bit code % 8 of byte code / 8 clear: the
//   code holds a user character);
// - the greeting, at most two lines of 20 characters, in its own code page;
// - the screen saver's kind and minutes;
// - the user screen-saver picture, 322 bytes in its data flash at the picture address that it
//   tells, and its Katakana and Slavonic tables at another;
// - the last text written at the cursor;
// - what it shows (DisplayScreen): the greeting from power-up on, then what the program
//   writes, by the write-at-cursor command and by the raw sequences its framings hand to the
//   screen (give Screen() to them as the taker of the bytes outside frames).
class DisplayDevice final : public Vant2Device {
  public:
    enum Command : std::uint8_t {
        kWriteText = 0x60,
        kReadMap = 0x61,
        kReadGlyph = 0x62,
        kWriteGlyph = 0x63,
        kDropGlyph = 0x64,
        kWriteGreeting = 0x65,
        kReadGreeting = 0x66,
        kWriteSaver = 0x67,
        kReadSaver = 0x68,
        kPictureAddress = 0x69,
        kTablesAddress = 0x6A,
        kClearPicture = 0x6B,
    };
    static constexpr std::uint8_t kCarriageReturn = 0x0D;
    static constexpr std::size_t kGlyphRows = 7;
    static constexpr std::size_t kGreetingSize = 40;
    static constexpr std::size_t kPictureSize = 322;
    static constexpr std::uint16_t kDefaultPictureAddress = 0x1000;
    static constexpr std::uint16_t kDefaultTablesAddress = 0x2000;
    // The type ids of the models: RS232, USB, USB with a virtual COM port.
    static constexpr std::uint16_t kRs232Model = 0x680;
    static constexpr std::uint16_t kUsbModel = 0x681;
    static constexpr std::uint16_t kUsbComModel = 0x682;

    using Glyph = std::array<std::uint8_t, kGlyphRows>;

    // A display of the model as it leaves the factory: no user characters, a greeting, the
    // scrolling-text saver after 5 minutes, no user picture, 9600 baud without parity, HID,
    // the Russian character set and code page.
    explicit DisplayDevice(std::uint16_t model = kRs232Model);
    // The identity a display of the model reports.
    static FrameIdentity IdentityOf(std::uint16_t model);

    std::optional<FrameAnswer> Handle(std::uint8_t command,
                                      std::span<const std::uint8_t> data) override;

    // What the display shows for a code: its user character, else its standard one.
    Glyph CharacterOf(int code) const;
    bool HoldsUserCharacter(int code) const;
    // The standard character of a code, as the display's character generator has it.
    static Glyph StandardCharacter(int code);
    const std::array<std::uint8_t, 32>& Map() const { return map_; }
    const std::vector<std::uint8_t>& Greeting() const { return greeting_; }
    std::uint8_t SaverKind() const { return saverKind_; }
    std::uint8_t SaverMinutes() const { return saverMinutes_; }
    // The picture area of the data flash.
    std::span<const std::uint8_t> Picture() const;
    const std::vector<std::uint8_t>& LastText() const { return lastText_; }
    DisplayScreen& Screen() { return screen_; }
    const DisplayScreen& Screen() const { return screen_; }

    // Gives the display a user character or a greeting (display code page bytes), as a
    // display that was set up before.
    void SetUserCharacter(int code, const Glyph& rows);
    void SetGreeting(std::span<const std::uint8_t> text);

    // Where the display keeps its picture (any address the data flash holds 322 bytes at).
    std::uint16_t pictureAddress = kDefaultPictureAddress;
    DisplayFaults displayFaults;

  protected:
    std::optional<FrameAnswer> AnswerModelCommand(std::uint8_t command,
                                                  std::span<const std::uint8_t> data) override;
    // The display takes its memory and settings without programming mode.
    bool TakesWrites() const override { return true; }

  private:
    FrameAnswer ReadGlyph(std::span<const std::uint8_t> data) const;
    FrameAnswer WriteGlyph(std::span<const std::uint8_t> data);
    FrameAnswer DropGlyph(std::span<const std::uint8_t> data);
    FrameAnswer ReadGreeting() const;
    FrameAnswer WriteSaver(std::span<const std::uint8_t> data);
    void ClearPicture();

    std::array<std::uint8_t, 32> map_{};
    std::array<Glyph, 256> userGlyphs_{};
    std::vector<std::uint8_t> greeting_;
    std::uint8_t saverKind_ = 0;
    std::uint8_t saverMinutes_ = 5;
    std::vector<std::uint8_t> lastText_;
    DisplayScreen screen_;
};

}  // namespace zt::sim
