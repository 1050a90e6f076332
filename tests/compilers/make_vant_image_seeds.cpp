// Writes the seed corpus of the first-generation image fuzz target: the images of a few
// projects of every first-generation kind and one of each kind of damage, all small, so that
// the fuzzer starts from every branch of the reader. Each seed starts with the byte that
// chooses the data set the target reads it into: a good image into every kind, a damaged one
// into the 32-key PS/2 keyboard.
//   zeptool-vant-image-seeds <folder>      (the corpus lives in fuzz/corpus/vant_image/)

#include <string>

#include "compilers/vantCompiler.h"
#include "compilers/vant_test_projects.h"
#include "fuzz/vant_image_choice.h"
#include "model/projectDataSets.h"
#include "support/seed_writer.h"

namespace {

using zt::fuzz::VantImageKind;
using zt::testing::Bytes;
using zt::testing::SeedFolder;

struct KindName {
    VantImageKind kind;
    const char* name;
};

constexpr KindName kKinds[] = {{VantImageKind::KBD32, "kbd32"},
                               {VantImageKind::KBD105, "kbd105"},
                               {VantImageKind::PYX, "pyx"},
                               {VantImageKind::RS232_KBD32, "rs232_kbd32"}};

// One seed: the image as the target reads it into the given kind of data set.
void WriteRead(const SeedFolder& seeds, const std::string& name, const KindName& kind,
               const Bytes& image) {
    seeds.Write(name + "-" + kind.name, static_cast<std::uint8_t>(kind.kind), image);
}

void WriteGood(const SeedFolder& seeds, const std::string& name, const Bytes& image) {
    for (const KindName& kind : kKinds) {
        WriteRead(seeds, name, kind, image);
    }
}

void WriteDamaged(const SeedFolder& seeds, const std::string& name, const Bytes& image) {
    WriteRead(seeds, name, kKinds[0], image);
}

Bytes Compile(zt::TAbstractVantCompiler& compiler, const zt::TVANTProjectData& data) {
    zt::TErrorManager errors;
    return zt::CompileVantImage(compiler, data, errors);
}

void WriteSeeds(const SeedFolder& seeds) {
    const Bytes ps2 = Compile(zt::VANT_PS_Compiler(), *zt::testing::MakePs2FixtureProject());
    WriteGood(seeds, "good_ps2_keyboard", ps2);
    WriteGood(seeds, "good_rs232_keyboard",
              Compile(zt::VANT_RS232_Compiler(), *zt::testing::MakeRs232FixtureProject()));
    zt::TVANTKBD105ProjectData qel;
    qel.PS2()->LayerCount = 4;
    qel.KeyMatrix()->GetKey(91)->Layers[3].Down.Add(zt::ElementKind::Click, 33);
    qel.KeyMatrix()->GetKey(104)->KeyType = zt::kKeyTypeLockLayer0 + 3;
    WriteGood(seeds, "good_qel_four_layers", Compile(zt::VANT_PS_Compiler(), qel));
    zt::TVANTPYXProjectData pyx;
    pyx.MSR()->Tracks[1].Header.Add(zt::ElementKind::Pause, 20);
    WriteGood(seeds, "good_pyx_reader", Compile(zt::VANT_PS_Compiler(), pyx));

    // The PS/2 image has 2 layers of 32 slots: its offset tables end at 138.
    Bytes truncated = ps2;
    truncated.resize(150);
    WriteDamaged(seeds, "bad_truncated", truncated);
    Bytes pastEnd = ps2;
    pastEnd[4] = 0xFF;
    pastEnd[5] = 0x7F;
    WriteDamaged(seeds, "bad_offset_past_end", pastEnd);
    Bytes lyingLength = ps2;
    lyingLength[138] = 0xC0;
    WriteDamaged(seeds, "bad_length_lies", lyingLength);
}

}  // namespace

int main(int argc, char** argv) {
    return zt::testing::RunSeedWriter(argc, argv, WriteSeeds);
}
