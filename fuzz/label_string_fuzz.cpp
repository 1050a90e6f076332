// Key-label strings as keys and project files carry them: any bytes at all. Reading never
// fails and never reads past the end; what is written back means what was read, and writing
// it again changes nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "labels/labelString.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// What a written label keeps: all but the last paragraph's end and, when the last paragraph
// has no characters, its alignment.
zt::KeyLabel Meaning(zt::KeyLabel label) {
    zt::LabelParagraph& last = label.Paragraphs.back();
    last.BreakFormat = {};
    if (last.Characters.empty()) {
        last.Alignment = zt::kLabelAlignCentre;
    }
    return label;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const zt::KeyLabel read = zt::ReadKeyLabel(bytes);
    Require(!read.Paragraphs.empty());
    std::size_t characters = 0;
    for (const zt::LabelParagraph& paragraph : read.Paragraphs) {
        characters += paragraph.Characters.size();
        Require(paragraph.Alignment <= zt::kLabelAlignCentre);
        for (const zt::LabelCharacter& character : paragraph.Characters) {
            Require(character.Char >= 0x20);
            Require(character.Format.FontName.size() <= 255);
        }
    }
    // Every character and paragraph end is a byte of the input.
    Require(characters + read.Paragraphs.size() - 1 <= size);

    const std::string written = zt::WriteKeyLabel(read);
    const zt::KeyLabel reread = zt::ReadKeyLabel(written);
    Require(Meaning(reread) == Meaning(read));
    Require(zt::WriteKeyLabel(reread) == written);
    return 0;
}
