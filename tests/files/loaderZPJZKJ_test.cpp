/*
 * Checks the Tivorex project import, both through ImportTivorexProject on raw bytes and through
 * the ZPJ and ZKJ loaders on files. Small helpers build opcode streams: Stream adds the header and
 * padding, while KeyAt and Layout place keys and Join concatenates pieces. Import runs the import
 * with a ScriptedChooser and keeps the result code, the data list and the chooser together, so a
 * test can check both what was loaded and what the user was asked. Refused files must leave the
 * data list empty, its Family untouched and the chooser never asked, which shows the whole file is
 * checked before any model is chosen.
 */
#include "files/loaderZPJZKJ.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "model/dataInterfaces.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/keyshapes.h"
#include "support/hex_fixture.h"
#include "support/key_sequences.h"

namespace zt::testing {
namespace {

// Expected wherever a case stores the bytes 0x76, 0xF0, 0x76 as a key's down sequence.
constexpr int kKeyEsc = 9;

// Answers the model choice from a script and remembers what it was asked.
class ScriptedChooser final : public TImportModelChooser {
  public:
    // The model returned to every question; std::nullopt plays a user who cancels the choice.
    std::optional<TCatalogueIdentity> answer = TCatalogueIdentity{6, 0x612};
    // Counts calls, so the refusal cases can show the chooser was never reached.
    int asked = 0;
    // Stays -1 until asked; after that it holds the key count the import offered for the layout,
    // 32 to 128 in the cases below.
    int keyCount = -1;
    // Overwritten by each call, so its start value means nothing once asked is above 0.
    TImportContent content = TImportContent::KeyCodes;

    // Records the request first, then returns the scripted answer unchanged.
    std::optional<TCatalogueIdentity> ChooseModel(int count, TImportContent kind) override {
        ++asked;
        keyCount = count;
        content = kind;
        return answer;
    }
};

// A stream of the format: the two header bytes, then the given opcodes and operands, padded
// with opcodes that do nothing to the format's smallest size.
HexBytes Stream(const HexBytes& body) {
    // The padding goes after the body, so every opcode of the body is read before the opcodes that
    // do nothing.
    HexBytes stream = {0x5A, 0x50};
    stream.insert(stream.end(), body.begin(), body.end());
    // A body that already reaches kMinFileSize gets no padding; an empty body yields the header
    // followed by kMinFileSize - 2 padding bytes.
    while (stream.size() < zpj::kMinFileSize) {
        stream.push_back(zpj::kNothing);
    }
    return stream;
}

// A key placed on a cell and ended.
HexBytes KeyAt(std::uint8_t col, std::uint8_t row) {
    // Four bytes per key. The file counts columns and rows from 1, and the tests read the key
    // placed at file cell (1, 1) back as Key(0, 0).
    return {zpj::kPlace, col, row, zpj::kEndKey};
}

// Keys on every cell of cols x rows, starting at column and row 1.
HexBytes Layout(int cols, int rows) {
    // Column-major order: Layout(2, 2) places (1,1), (1,2), (2,1), (2,2), which is 16 bytes in
    // all. Values up to 32 fit the byte casts.
    HexBytes body;
    for (int col = 1; col <= cols; ++col) {
        for (int row = 1; row <= rows; ++row) {
            const HexBytes key =
                KeyAt(static_cast<std::uint8_t>(col), static_cast<std::uint8_t>(row));
            body.insert(body.end(), key.begin(), key.end());
        }
    }
    return body;
}

// Concatenates in the given order; an empty list gives an empty body.
HexBytes Join(std::initializer_list<HexBytes> pieces) {
    HexBytes joined;
    for (const HexBytes& piece : pieces) {
        joined.insert(joined.end(), piece.begin(), piece.end());
    }
    return joined;
}

struct Imported {
    // -1 marks an import that has not run; the rc code of the import replaces it.
    int result = -1;
    TAbstractRootDataList data;
    ScriptedChooser chooser;

    // Dereferences without a check, so call it only after a successful import, when a key matrix
    // part exists.
    const TKeyMatrixData& Matrix() const { return *data.FindPart<TKeyMatrixData>(); }
    // Zero-based, column first, as the matrix indexes its keys.
    const TContainerAbstractKey& Key(int col, int row) const { return *Matrix().KeyAt(col, row); }
};

// The default answer matches ScriptedChooser's, so most cases import a PS/2 project and are
// offered family 6, model 0x612.
std::unique_ptr<Imported> Import(const HexBytes& file, bool isZKJ = false,
                                 std::optional<TCatalogueIdentity> answer = TCatalogueIdentity{
                                     6, 0x612}) {
    auto imported = std::make_unique<Imported>();
    imported->chooser.answer = answer;
    // No import sets this value, so the refused cases can prove that Family was left untouched.
    imported->data.Family = -7;
    // On success, Family and Model come from the chooser's answer.
    imported->result = ImportTivorexProject(file, isZKJ, imported->chooser, imported->data);
    return imported;
}

HexBytes Fixture(const std::string& name) {
    bool ok = false;
    // Fixtures are hex text under the zpj/ folder of the test data.
    HexBytes bytes = ReadHexFixture("zpj/" + name, ok);
    // Non-fatal, so a missing fixture still returns its bytes, possibly none, and the later ASSERT
    // on the result stops the test.
    EXPECT_TRUE(ok) << name;
    return bytes;
}

TEST(TivorexImportTest, AHandWrittenPS2ProjectImportsItsKeysLayersAndTracks) {
    const auto imported = Import(Fixture("keys.zpj.hex"));
    ASSERT_EQ(imported->result, rc::kOk);
    // 3 x 2 = 6 keys, so the smallest key count of the layout table below, 32, holds them.
    EXPECT_EQ(imported->chooser.keyCount, 32);  // a layout of 3 x 2
    EXPECT_EQ(imported->chooser.content, TImportContent::KeyCodes);
    // Both come from the chooser's default answer {6, 0x612}.
    EXPECT_EQ(imported->data.Family, 6);
    EXPECT_EQ(imported->data.Model, 0x612);
    // The matrix, the PS/2 and RS232 interfaces and the reader make up the four parts checked
    // below.
    ASSERT_EQ(imported->data.Count(), 4u);

    const TKeyMatrixData& matrix = imported->Matrix();
    EXPECT_EQ(std::make_pair(matrix.Cols, matrix.Rows), std::make_pair(3, 2));
    const TContainerAbstractKey& a = imported->Key(0, 0);
    EXPECT_EQ(ElementsOf(a.Layers[0].Down), ElementList{Click(kKeyA)});
    EXPECT_EQ(a.Layers[0].Click, KeyClick::Short);
    EXPECT_TRUE(a.Layers[0].AutoRepeat);
    // A pause is kept as an element before the click rather than dropped.
    EXPECT_EQ(ElementsOf(a.Layers[1].Down), (ElementList{Pause(3), Click(kKeyB)}));
    EXPECT_EQ(a.Caption, "A");
    // A layer-lock key keeps its own key type and gets a caption naming its layer.
    EXPECT_EQ(imported->Key(1, 0).KeyType, kKeyTypeLockLayer0);
    EXPECT_EQ(imported->Key(1, 0).Caption, "Lv 0");
    EXPECT_EQ(ElementsOf(imported->Key(2, 0).Layers[0].Down), ElementList{Click(kKeyB)});
    // The merged key covers the cell whose key the merge removed.
    const TContainerAbstractKey& enter = imported->Key(0, 1);
    EXPECT_EQ(ElementsOf(enter.Layers[0].Down), ElementList{Click(kKeyEnter)});
    EXPECT_EQ(enter.Shape, goRight);
    EXPECT_TRUE(imported->Key(1, 1).IsEmpty());
    // The copy stands on the last column, where a key merged to the right has no second
    // cell: the validator made it a single key.
    const TContainerAbstractKey& copy = imported->Key(2, 1);
    EXPECT_EQ(ElementsOf(copy.Layers[0].Down), ElementList{Click(kKeyEnter)});
    EXPECT_EQ(copy.Shape, goCenter);

    // PS/2 settings read from the fixture: two layers, the Caps/Num correction flag and an
    // inter-character delay of 5.
    const auto& ps2 = *imported->data.FindPart<TPS2_Interface_Data>();
    EXPECT_EQ(std::make_tuple(ps2.LayerCount, ps2.CapsNumCorrection, ps2.InterCharDelay),
              std::make_tuple(2, true, 5));
    // The RS232 part gets the same layer count as the PS/2 part.
    EXPECT_EQ(imported->data.FindPart<TRS232_Interface_Data>()->LayerCount, 2);
    const auto& reader = *imported->data.FindPart<TMSRData>();
    // Track index 1 is off while its neighbours are on, so each track has its own flag.
    EXPECT_EQ(std::make_tuple(reader.Tracks[0].Enabled, reader.Tracks[1].Enabled,
                              reader.Tracks[2].Enabled),
              std::make_tuple(true, false, true));
    EXPECT_EQ(ElementsOf(reader.Tracks[0].Header), ElementList{Pause(2)});
    EXPECT_EQ(ElementsOf(reader.Tracks[0].Terminator), ElementList{Click(kKeyEnter)});
    EXPECT_TRUE(reader.Tracks[0].Sentinels && reader.Tracks[0].LRC);
    EXPECT_EQ(ElementsOf(reader.Tracks[2].Header), ElementList{Click(kKeyTab)});
}

TEST(TivorexImportTest, RS232ProjectsAreReadAsCharactersAndOfferCharacterModels) {
    // true selects the ZKJ reading, in which bytes become characters.
    const auto imported = Import(Fixture("characters.zkj.hex"), true);
    ASSERT_EQ(imported->result, rc::kOk);
    EXPECT_EQ(imported->chooser.content, TImportContent::Characters);
    EXPECT_EQ(imported->chooser.keyCount, 32);
    // Printable bytes become characters, while 0x0D and 0x0A stay raw bytes.
    EXPECT_EQ(ElementsOf(imported->Key(0, 0).Layers[0].Down),
              (ElementList{Char('1'), Char('2'), Raw(0x0D), Raw(0x0A)}));
    EXPECT_EQ(ElementsOf(imported->Key(1, 0).Layers[0].Down),
              (ElementList{Char(0xC8), Char(0xF2), Char(0xEE), Char(0xE3), Char(0xEE)}));
    EXPECT_EQ(imported->Key(1, 0).Layers[0].Click, KeyClick::Middle);
    EXPECT_EQ(imported->data.FindPart<TRS232_Interface_Data>()->LayerCount, 1);

    // The PS/2 project's bytes read the RS232 way: the set-2 codes of A become bytes.
    const auto asZKJ = Import(Fixture("keys.zpj.hex"), true);
    ASSERT_EQ(asZKJ->result, rc::kOk);
    EXPECT_EQ(asZKJ->chooser.content, TImportContent::Characters);
    // The three bytes that read as Click(kKeyA) in a ZPJ come out here as a raw byte, a character
    // and a raw byte.
    EXPECT_EQ(ElementsOf(asZKJ->Key(0, 0).Layers[0].Down),
              (ElementList{Raw(0x1C), Char(0xF0), Raw(0x1C)}));

    // The loaders tell the formats apart by the file's own extension, in any letter case.
    QTemporaryDir dir;
    // The extension is in mixed case, so it is matched without regard to letter case.
    const std::string path = dir.filePath("OLD.ZkJ").toStdString();
    const HexBytes bytes = Fixture("characters.zkj.hex");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    ScriptedChooser chooser;
    TAbstractRootDataList data;
    // A ZPJ loader given a .ZkJ file still reads characters, so the file's extension picks the
    // reading, not the loader.
    EXPECT_EQ(TZPJ_Loader(chooser).Load(path, data), rc::kOk);
    EXPECT_EQ(chooser.content, TImportContent::Characters);
    // A missing file fails at opening, before anything is read.
    EXPECT_EQ(TZKJ_Loader(chooser).Load(dir.filePath("missing.zkj").toStdString(), data),
              rc::kFileOpen);
}

TEST(TivorexImportTest, TheLayoutAsksForTheFirstKeyCountThatHoldsIt) {
    struct Case {
        const char* name;
        HexBytes body;
        int cols;
        int rows;
        int keyCount;
    };
    // Worked from the cases: 8 x 8 = 64 asks for 64, 9 x 8 = 72 for 96 and 15 x 7 = 105 for
    // exactly 105. 17 x 8 = 136 and 32 x 32 = 1024, which no count reaches, ask for 128. An empty
    // layout still asks for 32. A column or row of 0xFF does not count toward the layout.
    const std::vector<Case> cases = {
        {"no key placed", {zpj::kEndKey}, 0, 0, 32},
        {"only the reader", {zpj::kPlace, 0xFF, 0xFF, zpj::kEndKey}, 0, 0, 32},
        {"8 x 8", Layout(8, 8), 8, 8, 64},
        {"9 x 8", Layout(9, 8), 9, 8, 96},
        {"15 x 7", Layout(15, 7), 15, 7, 105},
        {"17 x 8: no key count reaches 136", Layout(17, 8), 17, 8, 128},
        {"the largest layout", Layout(32, 32), 32, 32, 128},
        {"a key on one axis only does not widen the layout",
         Join({Layout(2, 1), KeyAt(0xFF, 9), KeyAt(9, 0xFF)}), 2, 1, 32},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Stream pads every body to kMinFileSize, so the cases differ only in their opcodes.
        const auto imported = Import(Stream(test.body));
        ASSERT_EQ(imported->result, rc::kOk);
        EXPECT_EQ(imported->Matrix().Cols, test.cols);
        EXPECT_EQ(imported->Matrix().Rows, test.rows);
        EXPECT_EQ(imported->chooser.keyCount, test.keyCount);
    }
}

TEST(TivorexImportTest, DamagedOrScrambledFilesAreRefusedWithNothingLoaded) {
    struct Case {
        const char* name;
        HexBytes file;
        int result;
    };
    // The layout limits count the span from the lowest to the highest cell: columns 0 to 32 make
    // 33, and rows 200 to 232 make 33, both over 32.
    std::vector<Case> cases = {
        {"shorter than a project", HexBytes(15, zpj::kNothing), rc::kFileCorrupt},
        {"longer than a project", HexBytes(zpj::kMaxFileSize + 1, zpj::kNothing), rc::kFileTooBig},
        {"an unknown opcode", Stream({zpj::kPlace, 1, 1, 0x30, zpj::kEndKey}), rc::kFileCorrupt},
        {"layer 4", Stream({zpj::kLayer, 4}), rc::kFileCorrupt},
        {"a macro longer than the file", Stream({zpj::kDown, 0x20, 0x1C, 0xF0, 0x1C}),
         rc::kFileCorrupt},
        {"a layout wider than 32 keys", Stream(Join({KeyAt(0, 0), KeyAt(32, 0)})),
         rc::kFileCorrupt},
        {"a layout higher than 32 keys", Stream(Join({KeyAt(7, 200), KeyAt(7, 232)})),
         rc::kFileCorrupt},
        {"a scramble key", Stream({zpj::kScrambleKey, 3, 0x11, 0x22, 0x33, zpj::kEndKey}),
         rc::kFileScrambled},
    };
    // Every opcode with operands, cut short at the end of the file.
    for (const HexBytes& cut : std::vector<HexBytes>{{0x21},
                                                     {0x22},
                                                     {0x23},
                                                     {0x24},
                                                     {0x25},
                                                     {0x26},
                                                     {0x27},
                                                     {0x28},
                                                     {0x40, 1},
                                                     {0x41},
                                                     {0x42, 0},
                                                     {0x43},
                                                     {0x90, 2, 0x1C},
                                                     {0x91},
                                                     {0x92, 1},
                                                     {0x93, 5, 0, 0, 0, 0},
                                                     {0x94},
                                                     {0x95, 1},
                                                     {0x96, 0, 1, 1, 1, 1, 1}}) {
        // Stream pads before the cut opcode is appended, so the opcode's operands run into the end
        // of the file rather than into padding.
        HexBytes file = Stream(Layout(3, 4));
        file.insert(file.end(), cut.begin(), cut.end());
        cases.push_back({"an operand cut short", file, rc::kFileCorrupt});
    }
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto imported = Import(test.file);
        EXPECT_EQ(imported->result, test.result);
        // Every refusal must load nothing, keep Family at -7 and ask no question.
        EXPECT_EQ(imported->data.Count(), 0u);
        EXPECT_EQ(imported->data.Family, -7);
        EXPECT_EQ(imported->chooser.asked, 0);
    }

    // The user cancelling the model choice loads nothing and shows nothing.
    const auto cancelled = Import(Fixture("keys.zpj.hex"), false, std::nullopt);
    EXPECT_EQ(cancelled->result, rc::kCancelled);
    EXPECT_EQ(cancelled->data.Count(), 0u);
    EXPECT_EQ(ErrorCodeToText(rc::kCancelled), "");
}

TEST(TivorexImportTest, AFileTooShortIsDamagedAndOnlyOneOver4MiBTooBigInBothFormats) {
    struct Case {
        std::size_t size;
        int result;
    };
    // Both limits are inclusive: kMinFileSize and kMaxFileSize bytes load, while one byte less or
    // one byte more fails.
    const std::vector<Case> cases = {
        {0, rc::kFileCorrupt},
        {zpj::kMinFileSize - 1, rc::kFileCorrupt},
        {zpj::kMinFileSize, rc::kOk},
        {zpj::kMaxFileSize, rc::kOk},
        {zpj::kMaxFileSize + 1, rc::kFileTooBig},
    };
    QTemporaryDir dir;
    for (const char* name : {"size.zpj", "size.zkj"}) {
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(name) + " of " + std::to_string(test.size) + " bytes");
            // The header and opcodes that do nothing, as far as the size reaches.
            HexBytes bytes = Stream({});
            // resize either cuts the stream, down to no header at all at size 0, or pads it with
            // kNothing up to kMaxFileSize.
            bytes.resize(test.size, zpj::kNothing);
            const std::string path = dir.filePath(name).toStdString();
            // trunc makes each case overwrite the file written by the previous case of that name.
            std::ofstream(path, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            ScriptedChooser chooser;
            TAbstractRootDataList data;
            // Picks the loader from the name, so each format's loader checks the same sizes.
            const int result = std::string(name).ends_with(".zkj")
                                   ? TZKJ_Loader(chooser).Load(path, data)
                                   : TZPJ_Loader(chooser).Load(path, data);
            EXPECT_EQ(result, test.result);
            // Four parts on success, as in the fixture test.
            EXPECT_EQ(data.Count(), test.result == rc::kOk ? 4u : 0u);
        }
    }
}

TEST(TivorexImportTest, MergesAndCopiesFollowTheirAnchorAndStayInsideTheLayout) {
    // Keys on columns 1..2 of rows 1..2; each case adds opcodes after them.
    const HexBytes grid = Join({{zpj::kPlace, 1, 1, zpj::kDown, 3, 0x1C, 0xF0, 0x1C, zpj::kEndKey},
                                {zpj::kPlace, 2, 1, zpj::kDown, 3, 0x32, 0xF0, 0x32, zpj::kEndKey},
                                KeyAt(1, 2),
                                KeyAt(2, 2)});
    // The opcode, a 0 byte, the anchor cell, then two opposite corners of the rectangle, all given
    // in 1-based file cells.
    const auto merge = [](std::uint8_t x, std::uint8_t y, std::uint8_t x1, std::uint8_t y1,
                          std::uint8_t x2, std::uint8_t y2) {
        return HexBytes{zpj::kMerge, 0, x, y, x1, y1, x2, y2};
    };
    struct Case {
        const char* name;
        HexBytes body;
        std::function<void(const Imported&)> check;
    };
    // The shape names the direction from the anchor into the rest of its rectangle, and the
    // covered cells end up empty.
    const std::vector<Case> cases = {
        {"an anchor on the right points left, into its rectangle",
         Join({grid, merge(2, 1, 1, 1, 2, 1)}),
         [](const Imported& i) {
             EXPECT_EQ(i.Key(1, 0).Shape, goLeft);
             EXPECT_TRUE(i.Key(0, 0).IsEmpty());
         }},
        {"a quad from its lower right corner", Join({grid, merge(2, 2, 1, 1, 2, 2)}),
         [](const Imported& i) {
             EXPECT_EQ(i.Key(1, 1).Shape, goTopLeft);
             EXPECT_TRUE(i.Key(0, 0).IsEmpty() && i.Key(1, 0).IsEmpty());
         }},
        {"a rectangle that does not hold its anchor changes nothing",
         Join({grid, merge(1, 1, 2, 1, 1, 1), merge(1, 2, 2, 1, 2, 2)}),
         [](const Imported& i) {
             EXPECT_EQ(i.Key(0, 0).Shape, goCenter);
             EXPECT_FALSE(i.Key(1, 0).IsEmpty());
         }},
        {"a rectangle wider than a key changes nothing", Join({grid, merge(1, 1, 1, 1, 3, 1)}),
         [](const Imported& i) {
             // A span of three columns is refused, so the key keeps its single cell and its
             // neighbour keeps its key.
             EXPECT_EQ(i.Key(0, 0).Shape, goCenter);
             EXPECT_FALSE(i.Key(1, 0).IsEmpty());
         }},
        {"an anchor cell without a key changes nothing", Join({grid, merge(3, 1, 2, 1, 3, 1)}),
         [](const Imported& i) { EXPECT_FALSE(i.Key(1, 0).IsEmpty()); }},
        {"the current key is the anchor while no stored key stands there",
         Join({grid,
               {zpj::kPlace, 3, 1},
               merge(3, 1, 3, 1, 3, 2),
               {zpj::kDown, 3, 0x5A, 0xF0, 0x5A, zpj::kEndKey}}),
         [](const Imported& i) {
             // The merge comes between kPlace and kEndKey, so it applies to the key still being
             // built, which is then stored on (3,1) spanning two rows.
             EXPECT_EQ(i.Key(2, 0).Shape, goBottom);
             EXPECT_EQ(ElementsOf(i.Key(2, 0).Layers[0].Down), ElementList{Click(kKeyEnter)});
         }},
        {"a copy before any key is stored copies the current key, which is never stored itself",
         {zpj::kPlace, 1, 1, zpj::kDown, 3, 0x76, 0xF0, 0x76, zpj::kCopyTo, 2, 2, zpj::kPlace, 2,
          2},
         [](const Imported& i) {
             // kCopyTo copies the key as built so far. Neither kPlace is closed by kEndKey, so
             // nothing is stored on (1,1) and the copy on (2,2) is not overwritten.
             EXPECT_EQ(ElementsOf(i.Key(1, 1).Layers[0].Down), ElementList{Click(kKeyEsc)});
             EXPECT_TRUE(i.Key(0, 0).IsEmpty());
         }},
        {"a cell gets the last key stored on it; a merge takes the first as its anchor",
         Join({grid,
               {zpj::kPlace, 1, 1, zpj::kDown, 3, 0x76, 0xF0, 0x76, zpj::kEndKey},
               {zpj::kPlace, 1, 2, zpj::kDown, 3, 0x76, 0xF0, 0x76, zpj::kEndKey},
               merge(1, 1, 1, 1, 2, 1)}),
         [](const Imported& i) {
             // (1,2) shows the Esc stored after its empty grid key; (1,1), which anchors the
             // merge, shows the A stored first rather than the later Esc.
             EXPECT_EQ(ElementsOf(i.Key(0, 1).Layers[0].Down), ElementList{Click(kKeyEsc)});
             EXPECT_EQ(ElementsOf(i.Key(0, 0).Layers[0].Down), ElementList{Click(kKeyA)});
             EXPECT_EQ(i.Key(0, 0).Shape, goRight);
             EXPECT_TRUE(i.Key(1, 0).IsEmpty());
         }},
        // The merged key wins over a key stored later on a cell it covers, on the layers where
        // it has content, as it does over one stored earlier.
        {"a key stored after the merge on a covered cell is dropped",
         Join({grid,
               merge(1, 1, 1, 1, 2, 1),
               {zpj::kPlace, 2, 1, zpj::kDown, 3, 0x76, 0xF0, 0x76, zpj::kEndKey}}),
         [](const Imported& i) {
             EXPECT_EQ(i.Key(0, 0).Shape, goRight);
             EXPECT_EQ(ElementsOf(i.Key(0, 0).Layers[0].Down), ElementList{Click(kKeyA)});
             EXPECT_TRUE(i.Key(1, 0).IsEmpty());
             EXPECT_TRUE(i.Key(1, 0).Caption.empty());
         }},
        {"keys copied after the merge onto the cells of a quad are dropped",
         Join({grid,
               merge(1, 1, 1, 1, 2, 2),
               {zpj::kPlace, 2, 2, zpj::kDown, 3, 0x76, 0xF0, 0x76, zpj::kEndKey},
               {zpj::kCopyTo, 2, 1, zpj::kCopyTo, 1, 2}}),
         [](const Imported& i) {
             // An anchor on the top-left corner of a 2 x 2 rectangle points to the bottom right.
             EXPECT_EQ(i.Key(0, 0).Shape, goBottomRight);
             EXPECT_EQ(ElementsOf(i.Key(0, 0).Layers[0].Down), ElementList{Click(kKeyA)});
             EXPECT_TRUE(i.Key(1, 0).IsEmpty() && i.Key(0, 1).IsEmpty() && i.Key(1, 1).IsEmpty());
         }},
        {"a key stored on the cell that the current key's merge covers is dropped",
         Join({grid,
               {zpj::kPlace, 3, 1},
               merge(3, 1, 3, 1, 3, 2),
               {zpj::kDown, 3, 0x5A, 0xF0, 0x5A, zpj::kEndKey},
               {zpj::kPlace, 3, 2, zpj::kDown, 3, 0x76, 0xF0, 0x76, zpj::kEndKey}}),
         [](const Imported& i) {
             // The later key on (3,2) falls under the current key's merge and is dropped.
             EXPECT_EQ(i.Key(2, 0).Shape, goBottom);
             EXPECT_TRUE(i.Key(2, 1).IsEmpty());
         }},
        // A merge whose anchor an earlier merge covers hides the cell it covers itself, which
        // the keyboard still sends: it goes back to one cell, and that cell keeps its key.
        {"a merge on a cell that another merge covers goes back to one cell",
         Join({grid,
               merge(1, 1, 1, 1, 2, 1),
               {zpj::kPlace, 2, 1, zpj::kDown, 3, 0x76, 0xF0, 0x76, zpj::kEndKey},
               merge(2, 1, 2, 1, 3, 1),
               {zpj::kPlace, 3, 1, zpj::kDown, 3, 0x5A, 0xF0, 0x5A, zpj::kEndKey}}),
         [](const Imported& i) {
             EXPECT_EQ(i.Key(0, 0).Shape, goRight);
             EXPECT_EQ(i.Key(1, 0).Shape, goCenter);
             EXPECT_TRUE(i.Key(1, 0).IsEmpty()) << "its Esc is under the pair's A";
             EXPECT_EQ(i.Key(2, 0).Shape, goCenter);
             EXPECT_EQ(ElementsOf(i.Key(2, 0).Layers[0].Down), ElementList{Click(kKeyEnter)});
         }},
        {"copies go to cells of the layout only; the layer count is at least one",
         Join({grid,
               {zpj::kPlace, 2, 1, zpj::kDown, 3, 0x32, 0xF0, 0x32, zpj::kEndKey},
               {zpj::kCopyTo, 2, 2, zpj::kCopyTo, 9, 9, zpj::kCopyTo, 0, 1, zpj::kLayersAndTracks,
                0}}),
         [](const Imported& i) {
             // The copy to (2,2) lands. (9,9) and (0,1) lie outside the 2 x 2 layout and are
             // ignored, which leaves four keys.
             EXPECT_EQ(ElementsOf(i.Key(1, 1).Layers[0].Down), ElementList{Click(kKeyB)});
             EXPECT_EQ(i.Matrix().KeyCount(), 4u);
             // A layer count of 0 in kLayersAndTracks is raised to one.
             EXPECT_EQ(i.data.FindPart<TPS2_Interface_Data>()->LayerCount, 1);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto imported = Import(Stream(test.body));
        ASSERT_EQ(imported->result, rc::kOk);
        // Each check runs only after the import succeeded, so Matrix and Key have a part to read.
        test.check(*imported);
    }
}

TEST(TivorexImportTest, ScrambledFilesSayWhyTheyCannotBeRead) {
    // The texts must be registered before ErrorCodeToText returns the message for this code.
    RegisterErrorTexts();
    const std::string message = ErrorCodeToText(rc::kFileScrambled);
    EXPECT_NE(message.find("cannot be read"), std::string::npos);
    EXPECT_NE(message.find("Nothing was imported"), std::string::npos);
}

}  // namespace
}  // namespace zt::testing
