// Writes the seed corpora of the XML and Tivorex fuzz targets: the hand-written files of the
// test data, small projects of each family saved as XML, and a few damaged files.
//   zeptool-xml-zpj-seeds <folder>   writes <folder>/xml_file/, xml_document/, zpj_file/ and
//                                    zpj_stream/ (the corpora live in fuzz/corpus/)

#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/loaderXML.h"
#include "kdf_projects.h"
#include "model/projectDataSets.h"
#include "support/hex_fixture.h"
#include "support/seed_writer.h"

namespace {

using zt::testing::HexBytes;
using zt::testing::SeedFolder;

HexBytes DataFile(const std::string& name) {
    std::ifstream file(std::string(ZEPTOOL_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    return HexBytes(std::istreambuf_iterator<char>(file), {});
}

HexBytes HexFixture(const std::string& name) {
    return zt::testing::ParseHexText(
        std::string(reinterpret_cast<const char*>(DataFile(name).data()), DataFile(name).size()));
}

HexBytes Text(std::string_view text) {
    return HexBytes(text.begin(), text.end());
}

// A data set filled in every part, its key matrix cut down to its first column so that the
// file stays small.
template <typename DataSet>
HexBytes FilledFile(int seed, std::int32_t model) {
    DataSet data;
    zt::testing::FillWithNonDefaultData(data, seed);
    for (std::size_t i = 0; i < data.Count(); ++i) {
        if (auto* matrix = dynamic_cast<zt::TKeyMatrixData*>(&data.GetItem(i))) {
            for (std::size_t key = static_cast<std::size_t>(matrix->Rows);
                 key < matrix->KeyCount(); ++key) {
                matrix->GetKey(key)->Clear();
                matrix->GetKey(key)->Used = false;
            }
        }
    }
    data.Family = 6;
    data.Model = model;
    HexBytes file;
    zt::TXMLSaveLoadObject().SaveToBytes(data, file);
    return file;
}

void WriteXMLFileSeeds(const SeedFolder& seeds) {
    for (const char* name : {"keyboard_vant2_ps2_64.xml", "reader_pyx2_usb.xml", "display_rs232.xml"}) {
        seeds.Write(std::string("good_fixture_") + name, DataFile(std::string("xml/") + name));
    }
    seeds.Write("good_rs232_kbd32", FilledFile<zt::TVANT2_RS232_KBD32ProjectData>(2, 0x640));
    seeds.Write("good_usb_reader", FilledFile<zt::TVANT2_USB_PYXProjectData>(4, 0x630));
    const HexBytes keyboard = DataFile("xml/keyboard_vant2_ps2_64.xml");
    seeds.Write("bad_truncated", HexBytes(keyboard.begin(), keyboard.begin() + 400));
    seeds.Write("bad_entity", Text(R"(<!DOCTYPE K [<!ENTITY e "6">]><KOVRA_DATAOBJECT PROJ_CLASS="&e;" PROJ_MODEL="612"/>)"));
    seeds.Write("bad_no_model", Text(R"(<KOVRA_DATAOBJECT PROJ_CLASS="6"><PS2/></KOVRA_DATAOBJECT>)"));
}

// The grammar targets read their inputs as choices: any bytes are seeds.
void WriteChoiceSeeds(const SeedFolder& seeds) {
    for (int seed = 0; seed < 4; ++seed) {
        HexBytes bytes;
        for (int i = 0; i < 256; ++i) {
            bytes.push_back(static_cast<std::uint8_t>((i * (seed * 2 + 3) + seed * 17) & 0xFF));
        }
        seeds.Write("choices_" + std::to_string(seed), bytes);
    }
}

void WriteTivorexSeeds(const SeedFolder& seeds) {
    const HexBytes keys = HexFixture("zpj/keys.zpj.hex");
    seeds.Write("good_fixture_keys_zpj", 0, keys);
    seeds.Write("good_fixture_keys_as_zkj", 1, keys);
    seeds.Write("good_fixture_characters_zkj", 1, HexFixture("zpj/characters.zkj.hex"));
    HexBytes scrambled = keys;
    scrambled.insert(scrambled.end(), {0x95, 0x02, 0x12, 0x34, 0x01});
    seeds.Write("bad_scrambled", 0, scrambled);
    seeds.Write("bad_truncated", 0, HexBytes(keys.begin(), keys.begin() + 40));
}

}  // namespace

int main(int argc, char** argv) {
    return zt::testing::RunSeedWriter(argc, argv, [argv](const SeedFolder&) {
        const std::filesystem::path corpora(argv[1]);
        WriteXMLFileSeeds(SeedFolder(corpora / "xml_file"));
        WriteChoiceSeeds(SeedFolder(corpora / "xml_document"));
        WriteTivorexSeeds(SeedFolder(corpora / "zpj_file"));
        WriteChoiceSeeds(SeedFolder(corpora / "zpj_stream"));
    });
}
