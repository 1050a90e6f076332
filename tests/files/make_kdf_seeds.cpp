// Writes the seed corpora of the KDF fuzz targets: files of each data set family and of each
// kind of old project, small enough to fuzz quickly, and a few damaged ones.
//   zeptool-kdf-seeds <folder>     writes <folder>/kdf2/ and <folder>/kdf_old/
//                                  (the corpora live in fuzz/corpus/)

#include <filesystem>

#include "base/errorcodes.h"
#include "support/hex_fixture.h"
#include "files/loaderKDFOLD.h"
#include "files/loaderKDFabstract.h"
#include "kdf_bytes.h"
#include "kdf_projects.h"
#include "model/projectDataSets.h"
#include "model/zeptModules.h"
#include "model/zeptProjectData.h"
#include "support/seed_writer.h"

namespace {

using zt::testing::Bytes;
using zt::testing::Node1;
using zt::testing::SeedFolder;

// Saves the whole data list into a byte buffer through TKDFSaveLoadObject.
Bytes Saved(const zt::TAbstractRootDataList& data) {
    Bytes file;
    zt::TKDFSaveLoadObject::SaveToBytes(data, file);
    return file;
}

// A data set filled in every part, its key matrix cut down to its first column of keys so
// that the file stays small.
template <typename DataSet>
Bytes FilledFile(int seed) {
    // FillWithNonDefaultData varies the contents by seed, so each call gives a different file.
    DataSet data;
    zt::testing::FillWithNonDefaultData(data, seed);
    for (std::size_t i = 0; i < data.Count(); ++i) {
        if (auto* matrix = dynamic_cast<zt::TKeyMatrixData*>(&data.GetItem(i))) {
            // Keys 0 to Rows - 1 form the first column and are kept. With Rows 8, for example,
            // keys 8 onward are cleared and marked unused.
            for (std::size_t key = static_cast<std::size_t>(matrix->Rows);
                 key < matrix->KeyCount(); ++key) {
                matrix->GetKey(key)->Clear();
                matrix->GetKey(key)->Used = false;
            }
        }
    }
    data.Family = 6;
    // Gives each file its own model number, 0x601 to 0x605 for the seeds used below.
    data.Model = 0x600 + seed;
    return Saved(data);
}

// Builds an RS232 project out of modules: a key matrix sized by SetSize(4, 8) with one used key, a
// reader and a power module. Each module is moved into the project.
Bytes ModularFile() {
    zt::TZEPT_RS232_PWR_ProjectData data;
    auto matrix = std::make_unique<zt::TKeyMatrixData>(&data.ContentManager());
    matrix->SetSize(4, 8);
    matrix->ModuleType = 16;
    // Key 3 is the only key set used, and its first layer sends the character 'a'.
    matrix->GetKey(3)->Used = true;
    matrix->GetKey(3)->Layers[0].Down.Add(zt::ElementKind::Character, 'a');
    data.AddModule(std::move(matrix));
    auto reader = std::make_unique<zt::TMSRData>(&data.ContentManager());
    reader->ModuleType = zt::kModuleTypeReader;
    data.AddModule(std::move(reader));
    auto power = std::make_unique<zt::TPWREmptyData>(&data.ContentManager());
    power->ModuleType = zt::kModuleTypePower;
    data.AddModule(std::move(power));
    data.Family = 3;
    data.Model = 0x221;
    return Saved(data);
}

// The fixture is written unchanged first, then altered copies of it serve as damaged seeds.
void WriteVersion2Seeds(const SeedFolder& seeds, const Bytes& fixture) {
    seeds.Write("good_fixture_kyn32", fixture);
    seeds.Write("good_touch32", FilledFile<zt::TVANT2_PS2_TouchKBD32ProjectData>(1));
    seeds.Write("good_rs232_kbd32", FilledFile<zt::TVANT2_RS232_KBD32ProjectData>(2));
    seeds.Write("good_rs485_65", FilledFile<zt::TVANT2_RS485_KBD065ProjectData>(3));
    seeds.Write("good_usb_reader", FilledFile<zt::TVANT2_USB_PYXProjectData>(4));
    seeds.Write("good_display", FilledFile<zt::TVANT2_RS232_Customer_Display_ProjectData>(5));
    seeds.Write("good_modular_power", ModularFile());
    Bytes badChecksum = fixture;
    // Flips the lowest bit of the last byte and leaves the length as it is.
    badChecksum.back() ^= 1;
    seeds.Write("bad_checksum", badChecksum);
    // Needs a fixture of at least 100 bytes.
    seeds.Write("bad_truncated", Bytes(fixture.begin(), fixture.begin() + 100));
    zt::testing::Node2 deep{0x7777};
    // Each pass wraps the previous node as the only child of a new one. After 20 passes the chain
    // is 21 nodes deep, plus the root that wraps it below.
    for (int i = 0; i < 20; ++i) {
        deep = zt::testing::Node2{0x7777, {}, {deep}};
    }
    seeds.Write("bad_too_deep",
                zt::testing::Version2File(6, 0x600, zt::testing::Node2{{deep}}.Serialise()));
}

// An old-format key node whose id combines kKeyHigh with the index. Its children give type and
// shape, caption, label, and a first layer holding its settings and its down and up sequences.
Node1 Key(std::uint8_t index) {
    using zt::testing::OldSequenceData;
    return Node1{static_cast<std::uint16_t>(zt::kdf1::kKeyHigh | index),
                 {},
                 {{zt::kdf1::kKeyTypeAndShape, {1, 0, 1, 0}},
                  {zt::kdf1::kCaption, {'K', 0}},
                  {zt::kdf1::kLabel, {'L', 0}},
                  {zt::kdf1::kFirstLayer,
                   {},
                   {{zt::kdf1::kLayerSettings, {1, 1, 2, 1}},
                    {zt::kdf1::kDown, OldSequenceData({{3, 33}})},
                    {zt::kdf1::kUp, OldSequenceData({{4, 2}})}}}}};
}

// The nodes are built once and reused as children of several projects, so each project file mixes
// interfaces, reader and matrix differently.
void WriteOldSeeds(const SeedFolder& seeds, const Bytes& fixture) {
    using namespace zt::kdf1;
    seeds.Write("good_fixture_vant_ps2", fixture);
    Bytes trackSettings(19, 1);
    const Node1 matrix{0x8010, {}, {Key(0), Key(9)}};
    const Node1 reader{kReader, {}, {{kTrackSettings, trackSettings}, Key(0)}};
    const Node1 fingerprint{kFingerprint,
                            {},
                            {{kUser, {1, 0, 'A', 1, 0, '1', 1, 0, 'T'}},
                             {kMacroCharacters, {'m', 0}},
                             {kModuleSettings, {2, 0, 0, 1}},
                             {kMacro, zt::testing::OldSequenceData({{3, 3}})},
                             {kPasswordKeys, {}, {Key(0)}}}};
    const Node1 ps2{kPS2Interface, {}, {{kPS2Settings, {2, 30, 1, 1}}, fingerprint}};
    const Node1 rs232{
        kRS232Interface, {}, {{kPS2Settings, {2, 1}}, {kModularRS232Settings, Bytes(16, 2)}}};
    const Node1 usb{kUSBInterface, {}, {{kUSBSettings, {2}}}};
    const Node1 qel{kPS2Interface,
                    {},
                    {{kPS2Settings, {2, 30, 1, 1}}, {kQelReader, {}, {Key(1)}}, {0xA069}, Key(3)}};
    const Node1 pyx{kPS2Interface, {}, {{kPS2Settings, {9}}, {kPyxReader, {}, {Key(2)}}}};
    const auto write = [&seeds](const char* name, const Node1& root) {
        seeds.Write(name, zt::testing::OldFile(root.Serialise()));
    };
    write("good_zept_ps2_fingerprint", {kZeptPS2Fingerprint, {}, {matrix, reader, ps2}});
    write("good_zept_rs232", {kZeptRS232, {}, {rs232, matrix}});
    write("good_zept_usb", {kZeptUSB, {}, {usb, reader}});
    write("good_fingerprint_keyboard", {kFingerprintKeyboard, {}, {ps2, reader, matrix}});
    write("good_vant_rs232", {kVantRS232, {}, {rs232, reader, matrix}});
    write("good_qel", {kQel, {}, {qel}});
    write("good_pyx", {kPyx, {}, {pyx}});
    Bytes badChecksum = fixture;
    // Flips one bit of byte 20, inside the fixture's content.
    badChecksum[20] ^= 1;
    seeds.Write("bad_checksum", badChecksum);
    Node1 pastContainer = matrix;
    // Declares the matrix's first child 300 bytes long, for the bad_child_past_container seed.
    pastContainer.children[0].length = 300;
    write("bad_child_past_container", {kVantPS2, {}, {pastContainer}});
}

}  // namespace

int main(int argc, char** argv) {
    // The lambda ignores the folder it is handed and writes into the kdf2 and kdf_old subfolders
    // of argv[1].
    return zt::testing::RunSeedWriter(argc, argv, [argv](const SeedFolder&) {
        // The fixtures come from the test data folder.
        setenv("ZEPTOOL_TEST_DATA", ZEPTOOL_TEST_DATA_DIR, 0);
        const std::filesystem::path corpora(argv[1]);
        WriteVersion2Seeds(SeedFolder(corpora / "kdf2"),
                           zt::testing::ReadHexFixture("kdf/vant2_kyn32.hex"));
        WriteOldSeeds(SeedFolder(corpora / "kdf_old"),
                      zt::testing::ReadHexFixture("kdf/vant_ps2_kbd32_old.hex"));
    });
}
