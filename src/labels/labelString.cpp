/*
 * Reads key-label byte strings into paragraphs of formatted characters, and writes such labels
 * back in their shortest form. LabelReader walks the bytes once. It keeps the format in force in
 * typing_, appends each character to the last paragraph, and lets escapes change typing_, the
 * paragraph's alignment or the label's background. LabelWriter walks paragraphs and characters,
 * remembering in written_ and alignment_ what the output already states, so it emits a command
 * only when something differs. Both start from the LabelFormat defaults and centre alignment, so a
 * label in the defaults needs no commands at all. CanonicalKeyLabel chains the two.
 */
#include "labels/labelString.h"

#include <algorithm>
#include <cstddef>

namespace zt {
namespace {

// Checked before the character test in Read: 0x0D lies below 0x20, so otherwise it would be taken
// as an escape.
constexpr std::uint8_t kParagraphEnd = 0x0D;
constexpr std::uint8_t kFirstCharacter = 0x20;
// The reader takes any byte below 0x20 other than 0x0D as an escape; the writer emits only this
// one.
constexpr std::uint8_t kEscape = 0x00;

enum Command : std::uint8_t {
    kLegacySize = 0x01,
    kAlignment = 0x02,
    kTextColor = 0x03,
    kFontName = 0x04,
    kBackground = 0x05,
    kBold = 0x06,
    kItalic = 0x07,
    kUnderline = 0x08,
    kSkipped = 0x09,
    kSize = 0x0A,
};

// The name's length travels in a single operand byte, so this is the longest name one command
// holds.
constexpr std::size_t kMaxFontNameBytes = 255;
constexpr std::int32_t kMaxSizeByte = 255;

// Reads one string: the escape at p has its command at p + 1 and its operand from p + 2.
class LabelReader {
  public:
    explicit LabelReader(std::string_view bytes) : bytes_(bytes) {}

    // Paragraphs is never empty: KeyLabel starts with one paragraph and EndParagraph only appends,
    // so Current() always has a target.
    KeyLabel Read() {
        ReserveParagraph(0);
        while (position_ < bytes_.size()) {
            const auto byte = At(position_);
            if (byte == kParagraphEnd) {
                EndParagraph();
                ++position_;
            } else if (byte >= kFirstCharacter) {
                Current().Characters.push_back({byte, typing_});
                ++position_;
            } else if (!ReadEscape()) {
                break;  // the string ends inside the command
            }
        }
        // The last paragraph's end is never in the string, so it takes the format in force where
        // the string stops.
        Current().BreakFormat = typing_;
        return std::move(label_);
    }

  private:
    std::uint8_t At(std::size_t index) const { return static_cast<std::uint8_t>(bytes_[index]); }
    // position_ never passes the size, because every advance is checked with Has first, so the
    // subtraction cannot wrap.
    bool Has(std::size_t count) const { return bytes_.size() - position_ >= count; }
    LabelParagraph& Current() { return label_.Paragraphs.back(); }

    void EndParagraph() {
        Current().BreakFormat = typing_;
        const std::uint8_t alignment = Current().Alignment;
        // The new paragraph copies the alignment of the one it follows; its BreakFormat is set
        // when it ends.
        label_.Paragraphs.push_back(LabelParagraph{alignment, {}, {}});
        // position_ still points at the 0x0D, which Read steps past after this returns, so the new
        // paragraph starts one byte on.
        ReserveParagraph(position_ + 1);
    }

    // Room for the bytes up to the next paragraph end byte, which a paragraph starting at from
    // holds at most as characters unless an escape's operand holds that byte: a long label is
    // read without its characters being moved again and again as they grow.
    void ReserveParagraph(std::size_t from) {
        // find gives npos when no paragraph end follows; min turns that into the string's end.
        const std::size_t end =
            std::min(bytes_.find(static_cast<char>(kParagraphEnd), from), bytes_.size());
        // min guards a start at or past the end. For example, with 0x0D as the last byte, from
        // equals the size and nothing is reserved.
        Current().Characters.reserve(end - std::min(from, end));
    }

    // Little-endian: bytes 11 22 33 44 give 0x44332211. Callers have checked Has(6), so at + 3 is
    // in range.
    std::uint32_t Word(std::size_t at) const {
        return static_cast<std::uint32_t>(At(at)) | static_cast<std::uint32_t>(At(at + 1)) << 8 |
               static_cast<std::uint32_t>(At(at + 2)) << 16 |
               static_cast<std::uint32_t>(At(at + 3)) << 24;
    }

    void SetStyleBit(std::uint8_t bit, std::uint8_t operand) {
        // A nonzero operand sets the bit and zero clears it; the other style bits are kept.
        typing_.Style = operand != 0 ? static_cast<std::uint8_t>(typing_.Style | bit)
                                     : static_cast<std::uint8_t>(typing_.Style & ~bit);
    }

    // Carries out the escape at the position and moves past it; false when the string ends
    // before the command is complete.
    bool ReadEscape() {
        // At least the escape byte and its command byte must be there.
        if (!Has(2)) {
            return false;
        }
        const std::uint8_t command = At(position_ + 1);
        // For example, 00 00 41: the first 00 is skipped, the second 00 escapes with command 0x41,
        // which is also unknown and skipped, and 0x41 is then read as the character A.
        if (command == kEscape || command > kSize) {
            ++position_;  // the command byte is read again
            return true;
        }
        // Colour and background carry four operand bytes, so the escape takes 6 bytes. All other
        // commands take 3: escape, command and one operand byte.
        const bool wordOperand = command == kTextColor || command == kBackground;
        if (!Has(wordOperand ? 6 : 3)) {
            return false;
        }
        const std::size_t operandAt = position_ + 2;
        const std::uint8_t operand = At(operandAt);
        std::size_t length = 3;
        switch (command) {
            case kLegacySize:
                // n * 96 / 333 is never half-way between two integers.
                typing_.FontSize = (operand * 96 * 2 + 333) / (2 * 333);
                break;
            case kAlignment:
                // An alignment above centre leaves the paragraph's alignment unchanged.
                if (operand <= kLabelAlignCentre) {
                    Current().Alignment = operand;
                }
                break;
            case kTextColor:
                typing_.Color = Word(operandAt);
                length = 6;
                break;
            case kFontName:
                // The name's bytes follow the length byte. With n = 3, the escape, command, length
                // and three bytes make 6.
                if (!Has(3 + std::size_t{operand})) {
                    return false;
                }
                typing_.FontName = std::string(bytes_.substr(operandAt + 1, operand));
                length = 3 + std::size_t{operand};
                break;
            case kBackground:
                // The background belongs to the whole label, so a later background command
                // overrides an earlier one.
                label_.Background = Word(operandAt);
                length = 6;
                break;
            case kBold:
                SetStyleBit(kLabelBold, operand);
                break;
            case kItalic:
                SetStyleBit(kLabelItalic, operand);
                break;
            case kUnderline:
                SetStyleBit(kLabelUnderline, operand);
                break;
            // Consumes its operand and changes nothing.
            case kSkipped:
                break;
            case kSize:
                typing_.FontSize = operand;
                break;
            // Unreachable: commands outside 0x01..0x0A were handled above.
            default:
                break;
        }
        position_ += length;
        return true;
    }

    std::string_view bytes_;
    std::size_t position_ = 0;
    LabelFormat typing_;
    KeyLabel label_;
};

class LabelWriter {
  public:
    std::string Write(const KeyLabel& label) {
        // Written before any character, and only when it differs from the white the reader
        // assumes.
        if (label.Background != kLabelWhite) {
            Command(kBackground);
            Word(label.Background);
        }
        // WriteKeyLabel guarantees at least one paragraph, so this does not wrap. The last
        // paragraph's end is never written.
        const std::size_t last = label.Paragraphs.size() - 1;
        for (std::size_t i = 0; i < label.Paragraphs.size(); ++i) {
            const LabelParagraph& paragraph = label.Paragraphs[i];
            bool first = true;
            for (const LabelCharacter& character : paragraph.Characters) {
                Element(paragraph, first, character.Format, character.Char);
                first = false;
            }
            if (i != last) {
                // Written with BreakFormat, so commands before the 0x0D restore the format that
                // sets an empty line's height.
                Element(paragraph, first, paragraph.BreakFormat, kParagraphEnd);
            }
        }
        return std::move(out_);
    }

  private:
    void Byte(std::uint8_t byte) { out_.push_back(static_cast<char>(byte)); }
    void Command(std::uint8_t command) {
        Byte(kEscape);
        Byte(command);
    }
    // Little-endian, the inverse of the reader's Word.
    void Word(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            Byte(static_cast<std::uint8_t>(value >> shift));
        }
    }

    void Element(const LabelParagraph& paragraph, bool firstOfParagraph, const LabelFormat& format,
                 std::uint8_t byte) {
        // Justified text is nothing the string can hold: such a paragraph is written centred.
        const std::uint8_t alignment =
            paragraph.Alignment <= kLabelAlignCentre ? paragraph.Alignment : kLabelAlignCentre;
        // Alignment goes only before a paragraph's first element, which may be its 0x0D, since the
        // reader applies it to the current paragraph. It is not repeated while unchanged, since
        // the reader carries it into the next paragraph. Two left paragraphs write 00 02 00 once.
        if (firstOfParagraph && alignment != alignment_) {
            Command(kAlignment);
            Byte(alignment);
            alignment_ = alignment;
        }
        if (format.Color != written_.Color) {
            Command(kTextColor);
            Word(format.Color);
            written_.Color = format.Color;
        }
        // The size operand is one byte. A size of 300 is written as 255, and written_ remembers
        // 255, so the command is not repeated.
        const std::int32_t size = std::clamp(format.FontSize, 0, kMaxSizeByte);
        if (size != written_.FontSize) {
            Command(kSize);
            Byte(static_cast<std::uint8_t>(size));
            written_.FontSize = size;
        }
        const std::string_view name =
            std::string_view(format.FontName).substr(0, kMaxFontNameBytes);
        if (name != written_.FontName) {
            Command(kFontName);
            Byte(static_cast<std::uint8_t>(name.size()));
            out_.append(name);
            written_.FontName = name;
        }
        static constexpr std::uint8_t kStyleCommands[][2] = {
            {kLabelBold, kBold}, {kLabelItalic, kItalic}, {kLabelUnderline, kUnderline}};
        for (const auto& [bit, command] : kStyleCommands) {
            // Only the style bits that changed get a command, with operand 1 for on and 0 for off.
            if ((format.Style & bit) != (written_.Style & bit)) {
                Command(command);
                Byte((format.Style & bit) != 0 ? 1 : 0);
            }
        }
        written_.Style = format.Style;
        Byte(byte);
    }

    std::string out_;
    // Starts at the defaults the reader starts from, so default formatting produces no commands.
    LabelFormat written_;
    std::uint8_t alignment_ = kLabelAlignCentre;
};

}  // namespace

KeyLabel ReadKeyLabel(std::string_view bytes) {
    return LabelReader(bytes).Read();
}

std::string WriteKeyLabel(const KeyLabel& label) {
    if (label.Paragraphs.empty()) {
        // An empty label is written as one empty paragraph with the same background: just the
        // background command, or nothing when it is white.
        return WriteKeyLabel(KeyLabel{label.Background, {LabelParagraph{}}});
    }
    return LabelWriter().Write(label);
}

std::string CanonicalKeyLabel(std::string_view bytes) {
    // Reading and rewriting drops unknown and cut-off commands and redundant ones, so equal labels
    // give equal strings.
    return WriteKeyLabel(ReadKeyLabel(bytes));
}

}  // namespace zt
