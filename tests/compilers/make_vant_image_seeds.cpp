// Writes the seed corpus of the first-generation image fuzz target: the images of a few
// projects of every first-generation kind and one of each kind of damage, all small, so that
// the fuzzer starts from every branch of the reader.
//   zeptool-vant-image-seeds <folder>      (the corpus lives in fuzz/corpus/vant_image/)

#include "compilers/vantCompiler.h"
#include "compilers/vant_test_projects.h"
#include "model/projectDataSets.h"
#include "support/seed_writer.h"

namespace {

using zt::testing::Bytes;
using zt::testing::SeedFolder;

Bytes Compile(zt::TAbstractVantCompiler& compiler, const zt::TVANTProjectData& data) {
    zt::TErrorManager errors;
    return zt::CompileVantImage(compiler, data, errors);
}

void WriteSeeds(const SeedFolder& seeds) {
    const Bytes ps2 = Compile(zt::VANT_PS_Compiler(), *zt::testing::MakePs2FixtureProject());
    seeds.Write("good_ps2_keyboard", ps2);
    seeds.Write("good_rs232_keyboard",
                Compile(zt::VANT_RS232_Compiler(), *zt::testing::MakeRs232FixtureProject()));
    zt::TVANTKBD105ProjectData qel;
    qel.PS2()->LayerCount = 4;
    qel.KeyMatrix()->GetKey(91)->Layers[3].Down.Add(zt::ElementKind::Click, 33);
    qel.KeyMatrix()->GetKey(104)->KeyType = zt::kKeyTypeLockLayer0 + 3;
    seeds.Write("good_qel_four_layers", Compile(zt::VANT_PS_Compiler(), qel));
    zt::TVANTPYXProjectData pyx;
    pyx.MSR()->Tracks[1].Header.Add(zt::ElementKind::Pause, 20);
    seeds.Write("good_pyx_reader", Compile(zt::VANT_PS_Compiler(), pyx));

    // The PS/2 image has 2 layers of 32 slots: its offset tables end at 138.
    Bytes truncated = ps2;
    truncated.resize(150);
    seeds.Write("bad_truncated", truncated);
    Bytes pastEnd = ps2;
    pastEnd[4] = 0xFF;
    pastEnd[5] = 0x7F;
    seeds.Write("bad_offset_past_end", pastEnd);
    Bytes lyingLength = ps2;
    lyingLength[138] = 0xC0;
    seeds.Write("bad_length_lies", lyingLength);
}

}  // namespace

int main(int argc, char** argv) {
    return zt::testing::RunSeedWriter(argc, argv, WriteSeeds);
}
