/*
 * Tests the XML project format by building documents as strings, loading them with LoadFromBytes
 * through Load, and then checking the root list that comes back or saving it again with Save and
 * comparing bytes. The suite registers the format's texts once, before its first test. The tests
 * cover how each attribute value is read, clamped or passed over, and which damaged, oversized or
 * oddly shaped documents are refused with nothing loaded. They also cover the writer's exact
 * output, round trips of every part, the encodings and byte-order marks a file may use,
 * hand-written fixture files, and the list of what saving cannot keep.
 */
#include "files/loaderXML.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "base/errorcodes.h"
#include "base/languages.h"
#include "files/xmlShape.h"
#include "files/xmlText.h"
#include "model/dataInterfaces.h"
#include "model/dataKYN.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/dataPWR.h"
#include "model/dataTouch.h"
#include "model/dataVFD.h"
#include "model/keyshapes.h"
#include "model/projectDataSets.h"
#include "support/key_sequences.h"

namespace zt::testing {
namespace {

// Key codes the checks compare loaded macro elements against; each must equal the code the loader
// gives the key name it is paired with in a document.
constexpr int kKeyEsc = 9;
constexpr int kKey5 = 28;
constexpr int kKeyE = 37;
constexpr int kKeyM = 45;
constexpr int kKeyR = 50;
constexpr int kKeyS = 51;
constexpr int kKeyU = 53;
constexpr int kKeyF1 = 80;
constexpr int kKeyLeftShift = 106;
// Two keys of the table are named "."; the name means the period key, the one with a code.
constexpr int kKeyPadPoint = 77;
// The key a macro element named "." loads as; the pauses case reads `<C V="."/>` as a click of
// this code.
constexpr int kKeyPoint = 134;

// Copies each character as one unsigned byte. The string_view carries its own length, so embedded
// NUL bytes, as in the UTF-16 case, are kept.
std::vector<std::uint8_t> BytesOf(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The reverse of BytesOf, used to search saved files for text and to compare them whole.
std::string TextOf(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A file of the test data folder's xml/ (the folder named by ZEPTOOL_TEST_DATA).
std::vector<std::uint8_t> ReadFixture(const std::string& name) {
    // When the variable is unset, the expectation records a failure, and the path falls back to
    // the current folder so the test goes on and reports the file it could not open.
    const char* folder = std::getenv("ZEPTOOL_TEST_DATA");
    EXPECT_NE(folder, nullptr);
    std::ifstream file(std::string(folder != nullptr ? folder : ".") + "/xml/" + name,
                       std::ios::binary);
    // A stream that failed to open yields an empty vector below, which the loader refuses with
    // kFileRead, so the later ASSERT on kOk fails instead of the test crashing.
    EXPECT_TRUE(file) << name;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// A project element of the keyboard VANT-II PS/2 64 around the given parts.
std::string Project(const std::string& parts) {
    // PROJ_MODEL is read as hexadecimal, so "612" loads as 0x612. Parts are placed directly inside
    // the project element.
    return R"(<KOVRA_DATAOBJECT PROJ_CLASS="6" PROJ_MODEL="612">)" + parts + "</KOVRA_DATAOBJECT>";
}

// A key matrix of 4 x 2 around the given keys.
std::string Matrix(const std::string& keys,
                   const std::string& size = R"(MTX_WIDTH="4" MTX_HEIGHT="2")") {
    // The default size gives four columns by two rows. Cases pass other attribute text, including
    // sides out of range or a side left out.
    return "<KEYMATRIX " + size + ">" + keys + "</KEYMATRIX>";
}

// One key at (0, 0) whose layer 0 presses the given elements.
std::string KeyPressing(const std::string& elements) {
    // The key has no merge attributes, so it stays one cell, and its macro is what FirstKeyDown
    // returns.
    return Matrix(R"(<KEY POSX="0" POSY="0"><LAYER0><ONDOWN>)" + elements +
                  "</ONDOWN></LAYER0></KEY>");
}

// The result code and root list of one load. result holds -1 until LoadFromBytes replaces it, and
// both live on the heap behind the pointer Load returns.
struct Loaded {
    int result = -1;
    TAbstractRootDataList data;
};

std::unique_ptr<Loaded> Load(std::string_view document) {
    auto loaded = std::make_unique<Loaded>();
    // Family and Model start at a value no document can give, so refusal tests can check the
    // loader left them untouched.
    loaded->data.Family = -7;
    loaded->data.Model = -7;
    // LoadFromBytes is static; the loaded parts, family and model go into data, and the result
    // code comes back.
    loaded->result = TXMLSaveLoadObject::LoadFromBytes(BytesOf(document), loaded->data);
    return loaded;
}

// The caption callback maps a family and model to the project description the writer puts in
// PROJ_DESC. The default is empty, and the writer test passes a lambda.
std::vector<std::uint8_t> Save(const TAbstractRootDataList& data,
                               TXMLSaveLoadObject::ModelCaption caption = {}) {
    std::vector<std::uint8_t> file;
    // A failed save records a failure but still returns whatever bytes were written, so the
    // calling test goes on.
    EXPECT_EQ(TXMLSaveLoadObject(std::move(caption)).SaveToBytes(data, file), rc::kOk);
    return file;
}

// Returns the first key matrix part of the list.
const TKeyMatrixData& MatrixOf(const TAbstractRootDataList& data) {
    const auto* matrix = data.FindPart<TKeyMatrixData>();
    if (matrix == nullptr) {
        // Without a matrix, the failure is recorded and a static empty matrix is returned, so the
        // checks that follow read an empty matrix instead of following a null pointer.
        ADD_FAILURE() << "no key matrix";
        static const TKeyMatrixData none;
        return none;
    }
    return *matrix;
}

const TContainerAbstractKey& FirstKey(const TAbstractRootDataList& data) {
    // The key of column 0, row 0; the matrix must have that cell.
    return *MatrixOf(data).KeyAt(0, 0);
}

ElementList FirstKeyDown(const TAbstractRootDataList& data) {
    // The press macro of layer 0, as a plain element list that compares with ElementList values.
    return ElementsOf(FirstKey(data).Layers[0].Down);
}

TContainerAbstractKey& FirstUsedKey(TAbstractRootDataList& data) {
    // The key at list index 0. This has no null check, so the list must hold a key matrix; in the
    // saving test that key is the one marked Used.
    return *data.FindPart<TKeyMatrixData>()->GetKey(0);
}

class XMLFileTest : public ::testing::Test {
  protected:
    // Runs once before the suite's first test, so every test and every case sees the format's
    // texts registered.
    static void SetUpTestSuite() { TXMLSaveLoadObject::RegisterTexts(); }
};

// Each case's document is wrapped in a project element unless it brings its own root. It must load
// with kOk, and then its check lambda inspects the loaded list.
TEST_F(XMLFileTest, ValuesAreReadAsTheFormatsRulesSay) {
    // A case is named for SCOPED_TRACE, so a failed check names the rule it tests.
    struct Case {
        const char* name;
        std::string document;
        std::function<void(const TAbstractRootDataList&)> check;
    };
    const std::vector<Case> cases = {
        {"the project element inside another root", "<FILE><OTHER/>" + Project("") + "</FILE>",
         [](const auto& data) {
             // The project element is found one level below another root, after an unrelated
             // sibling.
             EXPECT_EQ(data.Family, 6);
             EXPECT_EQ(data.Model, 0x612);
         }},
        {"family and model in hexadecimal, blanks and zeros around",
         R"(<KOVRA_DATAOBJECT PROJ_CLASS=" 0000000a " PROJ_MODEL="041"/>)",
         [](const auto& data) {
             // Blanks are trimmed, leading zeros are accepted, and the family is read as
             // hexadecimal, so " 0000000a " gives 10. The model "041" gives 0x41. A nine-digit
             // family is refused in the damaged-documents test.
             EXPECT_EQ(data.Family, 10);
             EXPECT_EQ(data.Model, 0x41);
         }},
        {"labels: pairs of digits; lower case and other characters count as 0",
         Matrix(R"(<KEY POSX="0" POSY="0" LABEL="410D42"/><KEY POSX="1" POSY="0" LABEL="410d42"/>)"
                R"(<KEY POSX="2" POSY="0" LABEL="41D"/><KEY POSX="3" POSY="0" LABEL="0AG1"/>)"),
         [](const auto& data) {
             const TKeyMatrixData& matrix = MatrixOf(data);
             // "410D42" reads as pairs 41, 0D, 42, which give 'A', '\r', 'B'. In "410d42" the
             // lower-case pair counts as 0, so the middle byte is NUL. "41D" drops its odd last
             // digit. In "0AG1", 'G' counts as 0, so the bytes are 0x0A and 0x01.
             EXPECT_EQ(matrix.KeyAt(0, 0)->Label, std::string("A\rB"));
             EXPECT_EQ(matrix.KeyAt(1, 0)->Label, std::string("A\0B", 3));
             EXPECT_EQ(matrix.KeyAt(2, 0)->Label, "A");
             EXPECT_EQ(matrix.KeyAt(3, 0)->Label, std::string("\x0A\x01"));
         }},
        {"merge directions are held to one cell each way",
         Matrix(R"(<KEY POSX="0" POSY="0" WIDTH="5" HEIGHT="0"/>)"
                R"(<KEY POSX="3" POSY="0" WIDTH="-7" HEIGHT="9"/>)"
                R"(<KEY POSX="4" POSY="1" WIDTH="x" HEIGHT="-1"/>)",
                R"(MTX_WIDTH="5" MTX_HEIGHT="2")"),
         [](const auto& data) {
             const TKeyMatrixData& matrix = MatrixOf(data);
             // WIDTH 5 is held to 1 and HEIGHT 0 stays 0, which gives goRight. At (3, 0), -7
             // becomes -1 and 9 becomes 1, which gives goBottomLeft. At (4, 1), "x" reads as 0 and
             // -1 stays -1, which gives goTop.
             EXPECT_EQ(matrix.KeyAt(0, 0)->Shape, goRight);
             EXPECT_EQ(matrix.KeyAt(3, 0)->Shape, goBottomLeft);
             EXPECT_EQ(matrix.KeyAt(4, 1)->Shape, goTop);
         }},
        {"a merged key on a cell another merged key covers goes back to one cell, and the cell "
         "it covered holds its key again",
         Matrix(R"(<KEY POSX="0" POSY="0" WIDTH="1" HEIGHT="0">)"
                R"(<LAYER0><ONDOWN><C V="B"/></ONDOWN></LAYER0></KEY>)"
                R"(<KEY POSX="1" POSY="0" CAPTION="under" WIDTH="1" HEIGHT="0">)"
                R"(<LAYER0><ONDOWN><C V="A"/></ONDOWN></LAYER0>)"
                R"(<LAYER1><ONDOWN><C V="A"/></ONDOWN></LAYER1></KEY>)"
                R"(<KEY POSX="2" POSY="0" CAPTION="freed">)"
                R"(<LAYER0><ONDOWN><C V="E"/></ONDOWN></LAYER0></KEY>)"),
         [](const auto& data) {
             const TKeyMatrixData& matrix = MatrixOf(data);
             // The key at (0, 0) merges right over (1, 0). The key written at (1, 0) would merge
             // over (2, 0), but it sits on a covered cell, so it falls back to goCenter, and (2,
             // 0) keeps its own key.
             EXPECT_EQ(matrix.KeyAt(0, 0)->Shape, goRight);
             const TContainerAbstractKey& under = *matrix.KeyAt(1, 0);
             EXPECT_EQ(under.Shape, goCenter);
             EXPECT_EQ(under.Caption, "under");
             // Layer 0 of the covered key is emptied because the pair's layer 0 macro is what that
             // cell sends. Its layer 1, where the pair holds nothing, survives.
             EXPECT_TRUE(under.Layers[0].Down.IsEmpty()) << "the pair is sent there";
             EXPECT_EQ(ElementsOf(under.Layers[1].Down), ElementList{Click(kKeyA)});
             const TContainerAbstractKey& freed = *matrix.KeyAt(2, 0);
             EXPECT_EQ(freed.Shape, goCenter);
             EXPECT_EQ(freed.Caption, "freed");
             EXPECT_EQ(ElementsOf(freed.Layers[0].Down), ElementList{Click(kKeyE)});
         }},
        {"keys without a cell of the matrix are dropped",
         Matrix(R"(<KEY POSX="4" POSY="0" CAPTION="x"/><KEY POSX="1" POSY="-1" CAPTION="x"/>)"
                R"(<KEY POSY="1" CAPTION="x"/><KEY POSX="3" POSY="1" CAPTION="kept"/>)"),
         [](const auto& data) {
             // POSX 4 lies past a width of 4 (columns 0..3), POSY -1 lies above the matrix, and
             // the third key has no POSX. All three are dropped, so only "kept" is marked Used.
             const TKeyMatrixData& matrix = MatrixOf(data);
             std::vector<std::string> captions;
             for (std::size_t i = 0; i < matrix.KeyCount(); ++i) {
                 if (matrix.GetKey(i)->Used) {
                     captions.push_back(matrix.GetKey(i)->Caption);
                 }
             }
             EXPECT_EQ(captions, std::vector<std::string>{"kept"});
         }},
        {"a matrix side outside 1..32 leaves the matrix without keys",
         Matrix(R"(<KEY POSX="0" POSY="0"/>)", R"(MTX_WIDTH="33" MTX_HEIGHT="2")") +
             Matrix(R"(<KEY POSX="0" POSY="0"/>)", R"(MTX_WIDTH="0" MTX_HEIGHT="2")") +
             Matrix(R"(<KEY POSX="0" POSY="0"/>)", R"(MTX_WIDTH="-4" MTX_HEIGHT="-2")") +
             Matrix(R"(<KEY POSX="0" POSY="0"/>)", R"(MTX_WIDTH="3")") +
             Matrix("", R"(MTX_WIDTH="32" MTX_HEIGHT="32" MTX_PROT="TRUE")"),
         [](const auto& data) {
             // Widths of 33, 0 and -4, and a matrix with no MTX_HEIGHT, each give a matrix with no
             // keys but still count as parts. The fifth has sides of 32 and holds 32 x 32 = 1024
             // keys.
             ASSERT_EQ(data.Count(), 5u);
             for (std::size_t i = 0; i < 4; ++i) {
                 EXPECT_EQ(dynamic_cast<const TKeyMatrixData&>(data.GetItem(i)).KeyCount(), 0u);
             }
             const auto& largest = dynamic_cast<const TKeyMatrixData&>(data.GetItem(4));
             EXPECT_EQ(largest.KeyCount(), 32u * 32u);
             // MTX_PROT is matched without regard to case here: "TRUE" reads as true.
             EXPECT_TRUE(largest.Protected);
         }},
        {"pauses of 1..16 and bytes of 0..255; key names in any case",
         KeyPressing(R"(<P V="0"/><P V="1"/><P V="16"/><P V="17"/><A V="-1"/><A V="0"/>)"
                     R"(<A V="255"/><A V="256"/><D V="l. SHIFT"/><U V="No such key"/><C/>)"
                     R"(<c V="A"/><C V="."/><C V=" 12 "/>)"),
         [](const auto& data) {
             // Pauses 0 and 17 and bytes -1 and 256 are dropped. "l. SHIFT" matches its key name
             // in any case, while the unknown name, the C without V, the lower-case element "c"
             // and the value " 12 " are dropped. That leaves six elements.
             EXPECT_EQ(FirstKeyDown(data), (ElementList{Pause(1), Pause(16), Char(0), Char(255),
                                                        Down(kKeyLeftShift), Click(kKeyPoint)}));
         }},
        {"layer and key values in range are taken, others ignored or made neutral",
         Matrix(
             R"(<KEY POSX="0" POSY="0" TYPE="11"><LAYER0 CLICK="3" CAPS="3" NUM="2"/>)"
             R"(<LAYER1 CLICK="4" CAPS="-1" AUTOREP="-1"/><LAYER2 CLICK="-1" AUTOREP="yes"/></KEY>)"
             R"(<KEY POSX="1" POSY="0" TYPE="12"/>)"),
         [](const auto& data) {
             const TContainerAbstractKey& key = FirstKey(data);
             // TYPE 11 is in range and gives kKeyTypeFreeAccess, while 12 falls back to
             // kKeyTypeMacro. CLICK 3 gives Long, while 4 and -1 give Disabled. CAPS 3 gives
             // DontChange, NUM 2 gives ForceOff, AUTOREP "-1" gives true, and "yes" gives false.
             EXPECT_EQ(key.KeyType, kKeyTypeFreeAccess);
             EXPECT_EQ(key.Layers[0].Click, KeyClick::Long);
             EXPECT_EQ(key.Layers[0].CapsAction, LockAction::DontChange);
             EXPECT_EQ(key.Layers[0].NumAction, LockAction::ForceOff);
             EXPECT_EQ(key.Layers[1].Click, KeyClick::Disabled);
             EXPECT_TRUE(key.Layers[1].AutoRepeat);
             EXPECT_EQ(key.Layers[2].Click, KeyClick::Disabled);
             EXPECT_FALSE(key.Layers[2].AutoRepeat);
             EXPECT_EQ(MatrixOf(data).KeyAt(1, 0)->KeyType, kKeyTypeMacro);
         }},
        {"interfaces: layer counts outside 1..4 are 1, parities by name",
         R"(<PS2 LAYER_COUNT="5" PS_IBD=" +120 " PS_VANT_CAPSNUM="-1"/>)"
         R"(<RS232 LAYER_COUNT="4" RS232_BAUD="99999999999" RS232_PARITY="SPACE"/>)"
         R"(<RS232 LAYER_COUNT="x" RS232_PARITY="even"/><USB LAYER_COUNT="0"/>)",
         [](const auto& data) {
             // LAYER_COUNT 5, "x" and 0 each become 1; 4 is kept. PS_IBD accepts blanks and a plus
             // sign, and PS_VANT_CAPSNUM "-1" reads as true.
             ASSERT_EQ(data.Count(), 4u);
             const auto& ps2 = dynamic_cast<const TPS2_Interface_Data&>(data.GetItem(0));
             EXPECT_EQ(ps2.LayerCount, 1);
             EXPECT_EQ(ps2.InterCharDelay, 120);
             EXPECT_TRUE(ps2.CapsNumCorrection);
             const auto& rs232 = dynamic_cast<const TRS232_Interface_Data&>(data.GetItem(1));
             EXPECT_EQ(rs232.LayerCount, 4);
             // The baud value overflows, so the default 9600 is kept. "SPACE" names a parity, and
             // the lower-case "even" of the next RS232 does not, so that one keeps kParityNone.
             EXPECT_EQ(rs232.BaudRate, 9600);
             EXPECT_EQ(rs232.Parity, kParitySpace);
             const auto& unnamed = dynamic_cast<const TRS232_Interface_Data&>(data.GetItem(2));
             EXPECT_EQ(unnamed.LayerCount, 1);
             EXPECT_EQ(unnamed.Parity, kParityNone);
             EXPECT_EQ(dynamic_cast<const TUSB_Interface_Data&>(data.GetItem(3)).LayerCount, 1);
         }},
        {"display lines are cut to 20 characters",
         R"(<VFD TITLESTRING1=")" + std::string(10000, 'x') +
             R"(" TITLESTRING2="twenty one characters" FONT="3"/>)",
         [](const auto& data) {
             const auto& display = dynamic_cast<const TVFDData&>(data.GetItem(0));
             // A 10000-character title keeps its first 20 characters, and the 21-character title
             // loses its last one. FONT is taken as given.
             EXPECT_EQ(display.Line1, std::string(20, 'x'));
             EXPECT_EQ(display.Line2, "twenty one character");
             EXPECT_EQ(display.FontSet, 3);
         }},
        {"glyphs by their number in decimal; others passed over",
         R"(<FONTMATRIX><FONTMATRIXELEMENT007 FONTMATRIXSUBELEMENT2="257" FONTMATRIXSELECT="1"/>)"
         R"(<FONTMATRIXELEMENT224 FONTMATRIXSUBELEMENT1="1" FONTMATRIXSELECT="1"/>)"
         R"(<FONTMATRIXELEMENT-1 FONTMATRIXSELECT="1"/><FONTMATRIXELEMENT FONTMATRIXSELECT="1"/>)"
         R"(</FONTMATRIX>)",
         [](const auto& data) {
             const auto& font = dynamic_cast<const TFontMatrix&>(data.GetItem(0));
             // "007" gives glyph 7. Sub-element 2 lands in row index 1 and holds the low eight
             // bits of 257, which is 1. Elements 224 and -1, and one with no number, are passed
             // over, so glyph 7 is the only glyph defined.
             EXPECT_EQ(font.Glyphs[7][1], 1);
             EXPECT_EQ(std::count(font.Defined.begin(), font.Defined.end(), true), 1);
             EXPECT_TRUE(font.Defined[7]);
         }},
        {"the picture's attributes fill its arrays in document order, extras passed over",
         [] {
             // The attribute with the extra leading "x" matches no name and is passed over. The
             // 1401 draw attributes follow, each set to "1".
             std::string grid = R"(<GRIDMATRIX GRIDMATRIXACTION="2" xGRIDMATRIXDRAWELEMENT9="1")";
             for (int i = 1; i < 1402; ++i) {
                 grid += " GRIDMATRIXDRAWELEMENT" + std::to_string(i) + "=\"1\"";
             }
             // The two ADD2 attributes fill the first two Add2 slots in document order; the "_9"
             // suffix does not pick a slot. OUTPUT is trimmed.
             grid += R"( GRIDMATRIXADD2="5" GRIDMATRIXADD2_9="6" GRIDMATRIXOUTPUT=" 7 "/>)";
             return grid;
         }(),
         [](const auto& data) {
             const auto& grid = dynamic_cast<const TGridMatrix&>(data.GetItem(0));
             // The last dot reached is set, Add1, which no attribute names, stays 0, and action 2
             // reads as kActionClear.
             EXPECT_TRUE(grid.Dots[19][1][4][6]);
             EXPECT_EQ(grid.Add2[0][0], 5);
             EXPECT_EQ(grid.Add2[0][1], 6);
             EXPECT_EQ(grid.Add1[0][0], 0);
             EXPECT_EQ(grid.Output, 7);
             EXPECT_EQ(grid.Action, TGridMatrix::kActionClear);
         }},
        {"elements the format does not name are passed over, down to the deepest a document nests",
         std::string(1, '\0'),
         [](const auto& data) {
             // Only the PS2 at the project's own level loads: the one nested inside unknown X
             // elements is passed over with them, even though it lies at the deepest level
             // allowed.
             ASSERT_EQ(data.Count(), 1u);
             EXPECT_EQ(dynamic_cast<const TPS2_Interface_Data&>(data.GetItem(0)).LayerCount, 3);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A copy, because the cases are const and the document may be replaced or wrapped below.
        std::string document = test.document;
        // A document of a single NUL byte marks the deep-nesting case, which is built here because
        // it depends on xml::kDeepest.
        if (!document.empty() && document.front() == '\0') {
            // Nested unknown elements around a part, which lies as deep as any element may.
            const std::size_t around = xml::kDeepest - 2;
            document.clear();
            // The X elements, the project element added by Project and the PS2 itself make
            // kDeepest levels. For example, if kDeepest were 10, eight X elements, one project
            // element and one PS2 would make ten.
            for (std::size_t i = 0; i < around; ++i) {
                document += "<X>";
            }
            document += R"(<PS2 LAYER_COUNT="1"/>)";
            for (std::size_t i = 0; i < around; ++i) {
                document += "</X>";
            }
            // This PS2, written after the nest closes, is the one the check expects to load, with
            // LAYER_COUNT 3.
            document += R"(<PS2 LAYER_COUNT="3"/>)";
        }
        // Cases that bring their own root (the project element or a FILE around it) are loaded as
        // written; all others are wrapped in Project.
        if (!document.starts_with("<KOVRA") && !document.starts_with("<FILE")) {
            document = Project(document);
        }
        const auto loaded = Load(document);
        // ASSERT stops this test at the first case that fails to load, before its check reads a
        // list that may be empty.
        ASSERT_EQ(loaded->result, rc::kOk);
        test.check(loaded->data);
    }
}

// Every damaged document is refused with its own result code, with no parts kept and Family and
// Model still at the value Load set.
TEST_F(XMLFileTest, DamagedDocumentsAreRefusedWithNothingLoaded) {
    struct Case {
        const char* name;
        std::string document;
        int result;
    };
    // The project element two levels below the root is refused with kFileCorrupt, while one level
    // below, under FILE, loads in the earlier test.
    const std::string nested = "<A><B>" + Project("") + "</B></A>";
    // Parse failures, including entities, outside document types, control characters, unknown
    // encodings and invalid UTF-8, give kFileRead. Well-formed XML without a usable project
    // element, family or model, or with too many parts, gives kFileCorrupt. A model is refused
    // beyond four hexadecimal digits.
    const std::vector<Case> cases = {
        {"empty", "", rc::kFileRead},
        {"not XML", "KOVRA_DATA_FILE\x02\x00", rc::kFileRead},
        {"cut short", Project(R"(<PS2 LAYER_COUNT="2"/>)").substr(0, 60), rc::kFileRead},
        {"a second root", Project("") + "<X/>", rc::kFileRead},
        {"an entity declared",
         R"(<!DOCTYPE K [<!ENTITY e "6">]><KOVRA_DATAOBJECT PROJ_CLASS="&e;" PROJ_MODEL="612"/>)",
         rc::kFileRead},
        {"a document type naming an outside file",
         R"(<!DOCTYPE K SYSTEM "http://example.com/k.dtd">)" + Project(""), rc::kFileRead},
        {"an entity never declared", Project(R"(<VFD TITLESTRING1="&e;"/>)"), rc::kFileRead},
        {"a control character", Project(R"(<VFD TITLESTRING1="&#1;"/>)"), rc::kFileRead},
        {"another declared encoding",
         R"(<?xml version="1.0" encoding="ISO-8859-5"?>)" + Project(""), rc::kFileRead},
        {"UTF-16 without its mark", std::string("<\0K\0/\0>\0", 8), rc::kFileRead},
        {"invalid UTF-8", Project("<VFD TITLESTRING1=\"\xC0\x80\"/>"), rc::kFileRead},
        {"no project element", "<FILE/>", rc::kFileCorrupt},
        {"the project element too deep", nested, rc::kFileCorrupt},
        {"no family", R"(<KOVRA_DATAOBJECT PROJ_MODEL="612"><PS2/></KOVRA_DATAOBJECT>)",
         rc::kFileCorrupt},
        {"a model that is not hexadecimal",
         R"(<KOVRA_DATAOBJECT PROJ_CLASS="6" PROJ_MODEL="6x2"/>)", rc::kFileCorrupt},
        {"a model over 16 bits", R"(<KOVRA_DATAOBJECT PROJ_CLASS="6" PROJ_MODEL="10000"/>)",
         rc::kFileCorrupt},
        {"a family of nine digits",
         R"(<KOVRA_DATAOBJECT PROJ_CLASS="000000006" PROJ_MODEL="612"/>)", rc::kFileCorrupt},
        {"more parts than any project has",
         [] {
             std::string parts;
             for (int i = 0; i < 65; ++i) {
                 // Sixty-five full-size matrices make a well-formed document with more parts than
                 // the loader accepts.
                 parts += Matrix("", R"(MTX_WIDTH="32" MTX_HEIGHT="32")");
             }
             return Project(parts);
         }(),
         rc::kFileCorrupt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto loaded = Load(test.document);
        EXPECT_EQ(loaded->result, test.result);
        // Nothing is kept even where the error comes after parts were already read, as with the
        // cut-short document or the 65 matrices.
        EXPECT_EQ(loaded->data.Count(), 0u);
        EXPECT_EQ(loaded->data.Family, -7);
        EXPECT_EQ(loaded->data.Model, -7);
    }

    // A file too large for a project is not read at all; a missing one cannot be loaded.
    TAbstractRootDataList data;
    std::vector<std::uint8_t> huge = BytesOf(Project(""));
    // Padding with spaces keeps the project valid while the size goes one byte past kMaxFileSize,
    // so the size alone is what refuses it, with kFileTooBig.
    huge.resize(xmlfile::kMaxFileSize + 1, ' ');
    EXPECT_EQ(TXMLSaveLoadObject::LoadFromBytes(huge, data), rc::kFileTooBig);
    QTemporaryDir dir;
    // A path in a new empty temporary folder names no file, so Load by path fails with kFileRead.
    EXPECT_EQ(TXMLSaveLoadObject().Load(dir.filePath("missing.xml").toStdString(), data),
              rc::kFileRead);
    // Neither the oversized bytes nor the absent file put anything in the list.
    EXPECT_EQ(data.Count(), 0u);
}

TEST_F(XMLFileTest, WhatAKeyInsideAnotherKeysMergedCellsNeverSendsIsDroppedAndNotSavedAgain) {
    // A matrix of 4 x 2: a pair from (0, 0) to the right and a quad from (3, 1) up and to the
    // left, both with a macro on layer 0, with keys on cells they cover, written before and
    // after the merged keys. What those keys hold on layer 0 is never sent; what one of them
    // holds on layer 1, where the merged keys have nothing, is.
    const auto keyWithAll = [](int col, int row, const std::string& caption, int layer) {
        // A key with a caption, label "41" and a macro that clicks A on the given layer, so it
        // counts as holding something.
        const std::string element = "LAYER" + std::to_string(layer);
        return "<KEY POSX=\"" + std::to_string(col) + "\" POSY=\"" + std::to_string(row) +
               "\" CAPTION=\"" + caption + "\" LABEL=\"41\"><" + element +
               R"(><ONDOWN><C V="A"/></ONDOWN></)" + element + "></KEY>";
    };
    // A merged key clicking B on layer 0, merged by the given width and height directions; -1, -1
    // covers the cells above and to the left.
    const auto merged = [](int col, int row, const std::string& caption, int width, int height) {
        return "<KEY POSX=\"" + std::to_string(col) + "\" POSY=\"" + std::to_string(row) +
               "\" CAPTION=\"" + caption + "\" WIDTH=\"" + std::to_string(width) +
               "\" HEIGHT=\"" + std::to_string(height) +
               R"("><LAYER0><ONDOWN><C V="B"/></ONDOWN></LAYER0></KEY>)";
    };
    // The pair at (0, 0) covers (1, 0), and the quad at (3, 1) covers (2, 0), (3, 0) and (2, 1).
    // The hidden keys come both before and after the merged keys in the document, so the result
    // does not depend on order. (0, 1) is covered by neither merged key.
    const std::string document = Project(
        Matrix(keyWithAll(1, 0, "hidden under the pair", 0) + merged(0, 0, "pair", 1, 0) +
               keyWithAll(2, 0, "hidden under the quad", 0) + merged(3, 1, "quad", -1, -1) +
               keyWithAll(3, 0, "hidden under the quad", 0) +
               keyWithAll(2, 1, "sent under the quad", 1) + keyWithAll(0, 1, "beside", 0)));
    // Per cell in list order (column by column), the caption and whether the key holds more.
    const auto cells = [](const TAbstractRootDataList& data) {
        std::vector<std::string> captions;
        const TKeyMatrixData& matrix = MatrixOf(data);
        for (std::size_t index = 0; index < matrix.KeyCount(); ++index) {
            const TContainerAbstractKey& key = *matrix.GetKey(index);
            // A '+' marks a key with a label or a macro, so a key cleared of everything shows as
            // its bare caption, and a dropped key shows as "".
            captions.push_back(key.Caption + (key.IsEmpty() && key.Label.empty() ? "" : "+"));
        }
        return captions;
    };
    // Index 0 is (0, 0), 1 is (0, 1), 2 is (1, 0), and so on down each column. The hidden keys at
    // indices 2, 4 and 6 lose caption, label and macros. Index 5 keeps its caption and layer 1
    // macro, because the quad sends nothing on layer 1.
    const std::vector<std::string> expected = {
        "pair+", "beside+", "", "", "", "sent under the quad+", "", "quad+"};

    const auto loaded = Load(document);
    ASSERT_EQ(loaded->result, rc::kOk);
    EXPECT_EQ(cells(loaded->data), expected);
    EXPECT_EQ(MatrixOf(loaded->data).KeyAt(0, 0)->Shape, goRight);
    // Width and height of -1 load as goTopLeft.
    EXPECT_EQ(MatrixOf(loaded->data).KeyAt(3, 1)->Shape, goTopLeft);

    const std::vector<std::uint8_t> saved = Save(loaded->data);
    // No caption containing "hidden" is written, so dropped keys are not saved, and the reload
    // gives the same cells.
    EXPECT_EQ(TextOf(saved).find("hidden"), std::string::npos);
    const auto reloaded = Load(TextOf(saved));
    ASSERT_EQ(reloaded->result, rc::kOk);
    EXPECT_EQ(cells(reloaded->data), expected);
}

// Attributes named prefix, "a" and a number, counted from 0, each of the value "1".
std::string Attributes(std::size_t count, const std::string& prefix = {}) {
    // Names run a0, a1 and on with the prefix before them, so a prefix of 100 letters makes each
    // name 102 bytes or more.
    std::string attributes;
    for (std::size_t i = 0; i < count; ++i) {
        attributes += " " + prefix + "a" + std::to_string(i) + "=\"1\"";
    }
    return attributes;
}

// Unknown elements nested levels deep around inner.
std::string Nested(std::size_t levels, const std::string& inner) {
    // Each level opens an X before inner and closes one after it, so the nesting is balanced.
    std::string nested;
    for (std::size_t i = 0; i < levels; ++i) {
        nested += "<X>";
    }
    nested += inner;
    for (std::size_t i = 0; i < levels; ++i) {
        nested += "</X>";
    }
    return nested;
}

// The parser compares a tag's attributes pairwise and keeps every open element, so these
// documents are judged before it reads them; no tag may escape that count, whatever markup
// comes before it.
TEST_F(XMLFileTest, DocumentsOfAShapeNoWriterMakesAreRefusedBeforeTheyAreRead) {
    struct Case {
        const char* name;
        std::string document;
        int result;
    };
    // Exactly xml::kMostAttributes attributes loads; one more is refused on any element.
    const std::string atTheLimit = "<X" + Attributes(xml::kMostAttributes) + "/>";
    const std::string tooMany = "<X" + Attributes(xml::kMostAttributes + 1) + "/>";
    // At the attribute limit with long names, so the bytes of name compared grow while the pair
    // count stays the same.
    const std::string longNames =
        "<X" + Attributes(xml::kMostAttributes, std::string(100, 'n')) + "/>";
    // Repeats element count times, side by side at the same level.
    const auto times = [](std::size_t count, const std::string& element) {
        std::string elements;
        for (std::size_t i = 0; i < count; ++i) {
            elements += element;
        }
        return elements;
    };
    // The project element already carries PROJ_CLASS and PROJ_MODEL, so kMostAttributes - 1 more
    // makes it one over. Eight elements at the limit fit within the document-wide allowance and
    // nine do not; with long names the allowance runs out at three. Markup the parser reads as a
    // tag is counted, and so is anything after markup it does not.
    const std::vector<Case> cases = {
        {"as many attributes as an element may have", Project(atTheLimit), rc::kOk},
        {"one more on an element that is skipped", Project(tooMany), rc::kFileCorrupt},
        {"one more on the saver picture",
         Project("<GRIDMATRIX" + Attributes(xml::kMostAttributes + 1, "GRIDMATRIXDRAWELEMENT") +
                 "/>"),
         rc::kFileCorrupt},
        {"one more on the project element",
         R"(<KOVRA_DATAOBJECT PROJ_CLASS="6" PROJ_MODEL="612")" +
             Attributes(xml::kMostAttributes - 1) + "/>",
         rc::kFileCorrupt},
        {"one more on an element around the project element",
         "<FILE" + Attributes(xml::kMostAttributes + 1) + ">" + Project("") + "</FILE>",
         rc::kFileCorrupt},
        {"elements as deep as they may lie", Project(Nested(xml::kDeepest - 2, "<X/>")), rc::kOk},
        {"an empty element one deeper", Project(Nested(xml::kDeepest - 1, "<X/>")),
         rc::kFileCorrupt},
        {"nesting one deeper that never ends",
         R"(<KOVRA_DATAOBJECT PROJ_CLASS="6" PROJ_MODEL="612">)" + times(xml::kDeepest, "<X>"),
         rc::kFileCorrupt},
        {"eight elements at the attribute limit", Project(times(8, atTheLimit)), rc::kOk},
        {"nine: more pairs than sixteen saver pictures", Project(times(9, atTheLimit)),
         rc::kFileCorrupt},
        {"two elements at the limit with long names", Project(times(2, longNames)), rc::kOk},
        {"three: more name bytes compared than sixteen saver pictures",
         Project(times(3, longNames)), rc::kFileCorrupt},
        // What the parser reads as no tag is not counted, what it reads as one is.
        {"a tag in a comment", Project("<!-- " + tooMany + " -->"), rc::kOk},
        {"a tag in a character data section", Project("<![CDATA[" + tooMany + "]]>"), rc::kOk},
        {"a tag in a processing instruction", Project("<?note " + tooMany + "?>"), rc::kOk},
        {"after a comment holding a quote and '>'", Project("<!-- <Y a='> -->" + tooMany),
         rc::kFileCorrupt},
        {"after a comment that seems to end at once", Project("<!---> ' -->" + tooMany),
         rc::kFileCorrupt},
        {"after a character data section holding a quote and '>'",
         Project("<![CDATA[ <Y a=\"> ]]>" + tooMany), rc::kFileCorrupt},
        {"after a processing instruction holding a quote and '>'",
         Project("<?note a='> ?>" + tooMany), rc::kFileCorrupt},
        {"after values holding '>' and the other quote",
         Project(R"(<Y a='>' b="'" c='"'/>)" + tooMany), rc::kFileCorrupt},
        {"after an end tag", Project("<Y></Y >" + tooMany), rc::kFileCorrupt},
        // The parser reads a document type inside an element too, and expands its entities.
        {"a document type inside the project element",
         Project(R"(<!DOCTYPE K [<!ENTITY e "<X a='1' b='2'/>">]>&e;)"), rc::kFileRead},
        {"a comment that does not end", Project("<!-- " + tooMany), rc::kFileRead},
        {"a value holding '<'", Project("<Y a='<'/>"), rc::kFileRead},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto loaded = Load(test.document);
        // Each case gives exactly its result code, including the kFileRead cases that the parser
        // refuses while reading.
        EXPECT_EQ(loaded->result, test.result);
        if (test.result != rc::kOk) {
            // A refused document keeps no parts and leaves Family at the value Load set.
            EXPECT_EQ(loaded->data.Count(), 0u);
            EXPECT_EQ(loaded->data.Family, -7);
        }
    }
}

// A project of every part the format carries, at its largest: the saver picture's 1522
// attributes, every key of a 32 x 32 matrix with macros on all four layers, nested deepest.
// It opens to what it was, also inside another element.
TEST_F(XMLFileTest, TheLargestProjectsTheProgramWritesOpen) {
    TAbstractRootDataList data;
    data.Family = 6;
    data.Model = 0x612;
    data.Add(std::make_unique<TPS2_Interface_Data>());
    // A plain reader, as the document reads one back.
    auto& reader = static_cast<TMSRData&>(*data.Add(std::make_unique<TMSRData>()));
    // Each track of the plain reader gets a header and terminator, so its element is written with
    // content.
    for (TMSR_TrackData& track : reader.Tracks) {
        Fill(track.Header, {Char('%'), Click(kKeyF1)});
        Fill(track.Terminator, {Pause(2)});
    }
    auto& matrix = static_cast<TKeyMatrixData&>(*data.Add(std::make_unique<TKeyMatrixData>()));
    // The largest matrix side, so all 1024 cells are written.
    matrix.SetSize(32, 32);
    // Every key is used, with all four layers filled, so each cell carries the most elements a key
    // has.
    for (std::size_t index = 0; index < matrix.KeyCount(); ++index) {
        TContainerAbstractKey& key = *matrix.GetKey(index);
        key.Used = true;
        key.Caption = "key " + std::to_string(index);
        key.Label = key.Caption;
        key.KeyType = kKeyTypeStepUp;
        for (TKeyLayer& layer : key.Layers) {
            layer.Click = KeyClick::Middle;
            layer.AutoRepeat = true;
            layer.CapsAction = LockAction::ForceOn;
            layer.NumAction = LockAction::ForceOn;
            Fill(layer.Down, {Down(kKeyLeftShift), Click(kKeyS), Up(kKeyLeftShift)});
            Fill(layer.Up, {Char('a'), Pause(16)});
        }
    }
    data.Add(std::make_unique<TVFDData>());
    data.Add(std::make_unique<TFontMatrix>());
    auto& grid = static_cast<TGridMatrix&>(*data.Add(std::make_unique<TGridMatrix>()));
    // One set dot gives the picture content; its draw attributes are written for every dot either
    // way.
    grid.Dots[19][1][4][6] = true;
    const std::string file = TextOf(Save(data));
    const std::string declaration(xml::kDeclaration);
    // The declaration must come first, so the second form can insert FILE after it and close it at
    // the end.
    ASSERT_TRUE(file.starts_with(declaration));
    const std::vector<std::pair<const char*, std::string>> documents = {
        {"as written", file},
        {"inside another element",
         declaration + "<FILE>" + file.substr(declaration.size()) + "</FILE>"},
    };
    for (const auto& [name, document] : documents) {
        SCOPED_TRACE(name);
        const auto loaded = Load(document);
        ASSERT_EQ(loaded->result, rc::kOk);
        // Compared whole, not shown: the file is some megabytes.
        EXPECT_TRUE(TextOf(Save(loaded->data)) == file);
    }
}

// A small project of every kind of part, written exactly in the order the maker's tools write
// and read: the declaration, the attributes in their order, values left out when empty.
TEST_F(XMLFileTest, TheWriterWritesEveryElementAndAttributeInItsOrder) {
    // The expected text below fixes the element order, attribute order, indentation, escaping and
    // declaration the writer produces.
    TAbstractRootDataList data;
    data.Family = 6;
    data.Model = 0x41;
    auto& ps2 =
        static_cast<TPS2_Interface_Data&>(*data.Add(std::make_unique<TPS2_Interface_Data>()));
    ps2.LayerCount = 2;
    ps2.CapsNumCorrection = true;
    auto& rs232 =
        static_cast<TRS232_Interface_Data&>(*data.Add(std::make_unique<TRS232_Interface_Data>()));
    rs232.Parity = 7;  // no name: written as none
    data.Add(std::make_unique<TUSB_Interface_Data>());
    data.Add(std::make_unique<TRS485_Interface_Data>());  // no element
    auto& reader = static_cast<TMSRData&>(*data.Add(std::make_unique<TMSRData>()));
    reader.Tracks[1].LRC = false;
    // The device command has no element, so only the byte 192 and the pause of 3 are written in
    // TRACK1's header.
    Fill(reader.Tracks[0].Header, {Char(0xC0), Command(0x41), Pause(3)});
    Fill(reader.Tracks[3].Header, {Char('x')});  // a plain reader's fourth record: not written
    auto& matrix = static_cast<TKeyMatrixData&>(*data.Add(std::make_unique<TKeyMatrixData>()));
    matrix.SetSize(2, 1);
    // Key (0, 0) merges right over (1, 0), written as WIDTH 1 and HEIGHT 0.
    TContainerAbstractKey& key = *matrix.KeyAt(0, 0);
    key.Used = true;
    key.Shape = goRight;
    key.Caption = "\xD1\xF3\xEC\x01\x22&";  // a control character is left out
    // Label bytes are written as pairs of upper-case hexadecimal digits, so these three bytes
    // become "0000FF".
    key.Label = std::string("\0\0\xFF", 3);
    // kKeyTypeStepUp is written as TYPE 9 in the expected text.
    key.KeyType = kKeyTypeStepUp;
    key.Layers[1].Click = KeyClick::Middle;
    key.Layers[1].AutoRepeat = true;
    // CapsAction is left at its default and is absent from LAYER1, while each value set is
    // written.
    key.Layers[1].NumAction = LockAction::ForceOn;
    Fill(key.Layers[1].Down, {Down(kKeyLeftShift), Click(kKeyS), Up(kKeyLeftShift)});
    // The raw byte is written as an A element with its value; the set 1 scan code has no element
    // and is left out of ONUP.
    Fill(key.Layers[1].Up, {Raw(7), Set1(3)});
    // Layers 0 and 2 hold nothing and are not written; layer 3 holds only its access level, which
    // has no attribute, so it is written as an empty LAYER3.
    key.Layers[3].AccessLevel = 2;  // a layer of nothing but an access level
    // A key that is not Used is not written, whatever it holds.
    matrix.KeyAt(1, 0)->Caption = "not shown: not used";
    auto& display = static_cast<TVFDData&>(*data.Add(std::make_unique<TVFDData>()));
    // '<', the quotes, '>' and the tab are escaped as &lt;, &quot;, &gt; and &#9;; the empty Line2
    // is still written, as an empty attribute.
    display.Line1 = "A<\"B\">\tC";
    display.Line2 = "";

    // The VFD's other attributes and PS_IBD are the values of freshly made parts, since the test
    // never sets them.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
        "<KOVRA_DATAOBJECT PROJ_CLASS=\"6\" PROJ_MODEL=\"041\" "
        "PROJ_DESC=\"\xCF\xF0\xEE\xE1\xE0\">\n"
        "    <PS2 LAYER_COUNT=\"2\" PS_IBD=\"30\" PS_VANT_CAPSNUM=\"true\"/>\n"
        "    <RS232 LAYER_COUNT=\"1\" RS232_BAUD=\"9600\" RS232_PARITY=\"NONE\"/>\n"
        "    <USB LAYER_COUNT=\"1\"/>\n"
        "    <MSR>\n"
        "        <TRACK1 ENABLE=\"true\" LRC=\"true\" SENTINELS=\"true\">\n"
        "            <HEADER>\n"
        "                <A V=\"192\"/>\n"
        "                <P V=\"3\"/>\n"
        "            </HEADER>\n"
        "        </TRACK1>\n"
        "        <TRACK2 ENABLE=\"true\" LRC=\"false\" SENTINELS=\"true\"/>\n"
        "        <TRACK3 ENABLE=\"true\" LRC=\"true\" SENTINELS=\"true\"/>\n"
        "    </MSR>\n"
        "    <KEYMATRIX MTX_WIDTH=\"2\" MTX_HEIGHT=\"1\" MTX_PROT=\"false\">\n"
        "        <KEY POSX=\"0\" POSY=\"0\" WIDTH=\"1\" HEIGHT=\"0\" "
        "CAPTION=\"\xD1\xF3\xEC&quot;&amp;\" "
        "LABEL=\"0000FF\" TYPE=\"9\">\n"
        "            <LAYER1 CLICK=\"2\" AUTOREP=\"true\" NUM=\"1\">\n"
        "                <ONDOWN>\n"
        "                    <D V=\"L. Shift\"/>\n"
        "                    <C V=\"S\"/>\n"
        "                    <U V=\"L. Shift\"/>\n"
        "                </ONDOWN>\n"
        "                <ONUP>\n"
        "                    <A V=\"7\"/>\n"
        "                </ONUP>\n"
        "            </LAYER1>\n"
        "            <LAYER3/>\n"
        "        </KEY>\n"
        "    </KEYMATRIX>\n"
        "    <VFD FONT=\"12\" CODEPAGE=\"6\" INTERFACEMODE=\"1\" SCREENSAVERTYPE=\"0\" "
        "SCREENSAVERTIME=\"5\" TITLESTRING1=\"A&lt;&quot;B&quot;&gt;&#9;C\" TITLESTRING2=\"\"/>\n"
        "</KOVRA_DATAOBJECT>\n";
    // The caption callback gives a description only for family 6 and model 0x41, and it is written
    // as PROJ_DESC in Windows-1251 bytes, matching the declaration.
    EXPECT_EQ(TextOf(Save(data,
                          [](std::int32_t family, std::int32_t model) {
                              return family == 6 && model == 0x41 ? std::string("Проба")
                                                                  : std::string();
                          })),
              expected);
}

// Everything the document carries comes back as it was: every byte of a label, Windows-1251
// text with the one byte that has no letter, macros of every kind the format writes.
TEST_F(XMLFileTest, WhatTheFormatCarriesComesBackAsItWas) {
    // 0xFFFF is the largest model that fits 16 bits; one more digit is refused in the
    // damaged-documents test.
    TAbstractRootDataList data;
    data.Family = 3;
    data.Model = 0xFFFF;
    auto& matrix = static_cast<TKeyMatrixData&>(*data.Add(std::make_unique<TKeyMatrixData>()));
    matrix.SetSize(32, 8);
    matrix.Protected = true;
    // Every third key is used, so used and unused keys alternate through the list, and the unused
    // ones must come back unused.
    for (std::size_t index = 0; index < matrix.KeyCount(); index += 3) {
        TContainerAbstractKey& key = *matrix.GetKey(index);
        const int n = static_cast<int>(index);
        key.Used = true;
        // Each used key takes every fifth byte from n % 7 up to 255. Key 3, for example, takes 3,
        // 8, 13 and on to 253, so together the keys carry all 256 byte values.
        for (int byte = n % 7; byte < 256; byte += 5) {
            key.Label.push_back(static_cast<char>(byte));
        }
        // The caption holds tab, CR and LF, which the format keeps, along with the key's index so
        // each caption is unique.
        key.Caption = std::string("\xC0\xE0\x98\xFF\xA8 \t\r\n") + std::to_string(n);
        // KeyType cycles through 0..11, the range TYPE accepts.
        key.KeyType = n % 12;
        // Shapes whose cells all lie in the matrix; the validator makes the others single keys.
        const int shape = n % kShapeCount;
        const TShapeCells cells = CellsOfShape(shape, key.Col, key.Row);
        const bool fits = std::all_of(cells.begin(), cells.end(), [&matrix](const TCell& cell) {
            return matrix.KeyAt(cell.Col, cell.Row) != nullptr;
        });
        // A shape whose cells fall outside the matrix would load as a single key, so it is set to
        // goCenter here to keep the comparison exact.
        key.Shape = static_cast<std::uint8_t>(fits ? shape : goCenter);
        // The filled layer, click, repeat and lock actions all cycle with n, so over the keys
        // every value of each appears.
        TKeyLayer& layer = key.Layers[static_cast<std::size_t>(n % kLayerCount)];
        layer.Click = static_cast<KeyClick>(n % 4);
        layer.AutoRepeat = n % 2 == 0;
        layer.CapsAction = static_cast<LockAction>(n % 3);
        layer.NumAction = static_cast<LockAction>((n + 1) % 3);
        // The pressed key cycles through codes 1..143, except kKeyPadPoint. That key shares the
        // name "." with kKeyPoint and would load as kKeyPoint, so code 1 is used in its place.
        Fill(layer.Down, {Down(1 + n % 143 == kKeyPadPoint ? 1 : 1 + n % 143), Pause(1 + n % 16),
                          Char(n % 256), Click(kKeyPoint)});
        // The raw byte comes back as a character, which the comparison below allows for.
        Fill(layer.Up, {Up(kKeyEsc), Raw(255 - n % 256)});
    }
    // A plain reader, as the document reads one: its three tracks (an advanced reader's fourth
    // record comes back through the project's own reader, in the catalogue's test).
    auto& reader = static_cast<TMSRData&>(*data.Add(std::make_unique<TMSRData>()));
    // Only the first kOnFailRecord tracks, the ones a plain reader writes, are filled and
    // compared.
    for (std::size_t record = 0; record < TMSRData::kOnFailRecord; ++record) {
        TMSR_TrackData& track = reader.Tracks[record];
        // The three flags differ in pattern across records, so each track's flags must come back
        // on its own.
        track.Enabled = record != 1;
        track.LRC = record == 2;
        track.Sentinels = record != 3;
        Fill(track.Header, {Char(static_cast<int>(record)), Click(kKeyF1)});
        Fill(track.Terminator, {Pause(16), Down(kKeyE)});
    }
    // An advanced display is added, and below it is found back as a TVFDData; SaverDelay 100000
    // must survive.
    auto& display = static_cast<TVFDData&>(*data.Add(std::make_unique<TAdvanced_VFD_Data>()));
    display.Line1 = "\xC4\xEE\xE1\xF0\xEE \x98\xB9 2";
    // Twenty 0xFF bytes fill the line to exactly the length the loader keeps.
    display.Line2 = std::string(20, '\xFF');
    display.SaverDelay = 100000;
    auto& font = static_cast<TFontMatrix&>(*data.Add(std::make_unique<TFontMatrix>()));
    for (std::size_t glyph = 0; glyph < TFontMatrix::kGlyphCount; ++glyph) {
        // Each glyph's first row holds its own index, and the other rows include 0xFF and 0; only
        // odd glyphs are marked defined.
        font.Glyphs[glyph] = {static_cast<std::uint8_t>(glyph), 0xFF, 0, 31, 1, 2, 3};
        font.Defined[glyph] = glyph % 2 == 1;
    }
    auto& grid = static_cast<TGridMatrix&>(*data.Add(std::make_unique<TGridMatrix>()));
    // n counts every dot in array order, so every third dot is set, across cells, lines and
    // columns.
    int n = 0;
    for (auto& cell : grid.Dots) {
        for (auto& line : cell) {
            for (auto& column : line) {
                for (bool& dot : column) {
                    dot = ++n % 3 == 0;
                }
            }
        }
    }
    // The largest byte value in the last Add3 slot.
    grid.Add3[19][1] = 255;
    grid.Action = TGridMatrix::kActionLoad;

    const std::vector<std::uint8_t> file = Save(data);
    const auto loaded = Load(TextOf(file));
    ASSERT_EQ(loaded->result, rc::kOk);
    const TAbstractRootDataList& back = loaded->data;
    EXPECT_EQ(back.Family, 3);
    EXPECT_EQ(back.Model, 0xFFFF);
    // Every part added above must come back, with none dropped or split.
    ASSERT_EQ(back.Count(), data.Count());
    const TKeyMatrixData& matrixBack = MatrixOf(back);
    EXPECT_TRUE(matrixBack.Protected);
    ASSERT_EQ(matrixBack.KeyCount(), matrix.KeyCount());
    // Key by key in list order, so a failure names the index through SCOPED_TRACE.
    for (std::size_t index = 0; index < matrix.KeyCount(); ++index) {
        const TContainerAbstractKey& key = *matrix.GetKey(index);
        const TContainerAbstractKey& other = *matrixBack.GetKey(index);
        SCOPED_TRACE(index);
        EXPECT_EQ(other.Used, key.Used);
        EXPECT_EQ(other.Label, key.Label);
        EXPECT_EQ(other.Caption, key.Caption);
        EXPECT_EQ(other.KeyType, key.KeyType);
        EXPECT_EQ(other.Shape, key.Shape);
        for (std::size_t layer = 0; layer < key.Layers.size(); ++layer) {
            const TKeyLayer& a = key.Layers[layer];
            const TKeyLayer& b = other.Layers[layer];
            EXPECT_EQ(b.Click, a.Click);
            EXPECT_EQ(b.AutoRepeat, a.AutoRepeat);
            EXPECT_EQ(b.CapsAction, a.CapsAction);
            EXPECT_EQ(b.NumAction, a.NumAction);
            EXPECT_EQ(ElementsOf(b.Down), ElementsOf(a.Down));
            // A raw byte comes back as the character of that byte.
            ElementList up = ElementsOf(a.Up);
            // The one allowed difference: a raw byte reads back as the character of that byte.
            for (TKeySeqElement& element : up) {
                if (element.Kind == ElementKind::RawByte) {
                    element.Kind = ElementKind::Character;
                }
            }
            EXPECT_EQ(ElementsOf(b.Up), up);
        }
    }
    const auto& readerBack = *back.FindPart<TMSRData>();
    for (std::size_t record = 0; record < TMSRData::kOnFailRecord; ++record) {
        const TMSR_TrackData& a = reader.Tracks[record];
        const TMSR_TrackData& b = readerBack.Tracks[record];
        EXPECT_EQ(std::tie(b.Enabled, b.LRC, b.Sentinels), std::tie(a.Enabled, a.LRC, a.Sentinels));
        EXPECT_EQ(ElementsOf(b.Header), ElementsOf(a.Header));
        EXPECT_EQ(ElementsOf(b.Terminator), ElementsOf(a.Terminator));
    }
    const auto& displayBack = *back.FindPart<TVFDData>();
    EXPECT_EQ(displayBack.Line1, display.Line1);
    EXPECT_EQ(displayBack.Line2, display.Line2);
    EXPECT_EQ(displayBack.SaverDelay, display.SaverDelay);
    EXPECT_EQ(back.FindPart<TFontMatrix>()->Glyphs, font.Glyphs);
    EXPECT_EQ(back.FindPart<TFontMatrix>()->Defined, font.Defined);
    const auto& gridBack = *back.FindPart<TGridMatrix>();
    EXPECT_EQ(gridBack.Dots, grid.Dots);
    EXPECT_EQ(gridBack.Add3, grid.Add3);
    EXPECT_EQ(gridBack.Action, grid.Action);

    // Saved again, the file is the same to the byte; its text is Windows-1251.
    EXPECT_EQ(TextOf(Save(back)), TextOf(file));
    // Display text is written as its Windows-1251 bytes, not as character references.
    EXPECT_NE(TextOf(file).find("\xC4\xEE\xE1\xF0\xEE \x98\xB9 2"), std::string::npos);
}

// The same project is given in six encodings, each of which must load to the same title bytes.
TEST_F(XMLFileTest, DocumentsInEveryEncodingTheFormatKnowsReadAlike) {
    const std::string body = R"(<KOVRA_DATAOBJECT PROJ_CLASS="6" PROJ_MODEL="680">)"
                             R"(<VFD TITLESTRING1="Касса № 2"/></KOVRA_DATAOBJECT>)";
    const QString text = QString::fromUtf8(body);
    // ASCII characters stay as they are, № becomes 0xB9, and each other character is shifted from
    // U+0410 to 0xC0. For example, U+0410 becomes 0xC0 and U+0411 becomes 0xC1.
    const QByteArray cp1251 = [&text] {
        std::vector<std::uint8_t> bytes;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            bytes.push_back(
                static_cast<std::uint8_t>(u < 0x80 ? u : (u == u'№' ? 0xB9 : u - 0x410 + 0xC0)));
        }
        return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));
    }();
    // A byte-order mark, then each 16-bit unit in the chosen byte order.
    const auto utf16 = [&text](bool littleEndian) {
        QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
        for (const QChar c : text) {
            const char high = static_cast<char>(c.unicode() >> 8);
            const char low = static_cast<char>(c.unicode() & 0xFF);
            bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
        }
        return bytes;
    };
    // Single quotes, blanks around '=' and the upper-case name CP1251 are accepted; with no
    // declaration the text is read as UTF-8, with or without its mark.
    const std::vector<std::pair<const char*, QByteArray>> files = {
        {"windows-1251", QByteArray(R"(<?xml version="1.0" encoding="windows-1251"?>)") + cp1251},
        {"cp1251 in single quotes",
         QByteArray("<?xml version='1.0' encoding = 'CP1251' ?>") + cp1251},
        {"UTF-8 by default", body.c_str()},
        {"UTF-8 declared with its mark",
         QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>") +
             QByteArray(body.c_str())},
        {"UTF-16, little-endian", utf16(true)},
        {"UTF-16, big-endian", utf16(false)},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const auto loaded =
            Load(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        ASSERT_EQ(loaded->result, rc::kOk);
        // Whatever the file's encoding, Line1 is held in Windows-1251 bytes.
        EXPECT_EQ(loaded->data.FindPart<TVFDData>()->Line1, "\xCA\xE0\xF1\xF1\xE0 \xB9 2");
    }
}

// The declaration names the encoding of what follows; a byte-order mark is in the bytes
// themselves and wins. Text is never read in the wrong encoding: what is not valid in the one
// the document is in is refused.
TEST_F(XMLFileTest, AByteOrderMarkWinsOverTheDeclaredEncoding) {
    // The document with its one letter, Ж, given in the bytes of some encoding.
    const auto document = [](const char* encoding, const QByteArray& letter) {
        // The declared encoding names only the document's text; the letter's bytes are passed in
        // as given, so a case can declare one encoding and carry another.
        return QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>" +
               R"(<KOVRA_DATAOBJECT PROJ_CLASS="6" PROJ_MODEL="680"><VFD TITLESTRING1=")" + letter +
               R"("/></KOVRA_DATAOBJECT>)";
    };
    const QByteArray zheUtf8("\xD0\x96");
    const QByteArray zheCp1251("\xC6");
    // Each character in units of the given width, least significant byte first.
    const auto wide = [](const QByteArray& utf8, int width) {
        // Width 4 adds two zero bytes after each little-endian unit, which gives UTF-32
        // little-endian for these characters.
        QByteArray bytes;
        for (const QChar c : QString::fromUtf8(utf8)) {
            bytes.append(static_cast<char>(c.unicode() & 0xFF))
                .append(static_cast<char>(c.unicode() >> 8))
                .append(width - 2, '\0');
        }
        return bytes;
    };
    const auto swapped = [](QByteArray bytes) {
        // Swaps each pair of bytes, turning little-endian UTF-16 into big-endian.
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
            std::swap(bytes[i], bytes[i + 1]);
        }
        return bytes;
    };
    const QByteArray utf8Mark("\xEF\xBB\xBF");
    const QByteArray utf16LEMark("\xFF\xFE");
    const QByteArray utf16BEMark("\xFE\xFF");
    // The UTF-32 little-endian mark starts with the same two bytes as the UTF-16 little-endian
    // mark.
    const QByteArray utf32LEMark("\xFF\xFE\0\0", 4);
    // Declares windows-1251 but carries the letter in UTF-8, so it reads correctly only where a
    // mark overrides the declaration.
    const QByteArray windows1251 = document("windows-1251", zheUtf8);
    struct Case {
        const char* name;
        QByteArray bytes;
        int result;
    };
    // Under a mark, the mark's encoding is used whatever is declared. The single byte 0xC6 after a
    // UTF-8 mark is not valid UTF-8, single bytes after a UTF-16 mark are not valid UTF-16, and a
    // UTF-32 mark is refused, so each of these gives kFileRead.
    const std::vector<Case> cases = {
        {"a UTF-8 mark, windows-1251 declared", utf8Mark + windows1251, rc::kOk},
        {"no mark, windows-1251 declared", document("windows-1251", zheCp1251), rc::kOk},
        {"no mark, UTF-8 declared", document("UTF-8", zheUtf8), rc::kOk},
        {"a UTF-8 mark, UTF-16 declared", utf8Mark + document("UTF-16", zheUtf8), rc::kOk},
        {"a UTF-16 little-endian mark, windows-1251 declared", utf16LEMark + wide(windows1251, 2),
         rc::kOk},
        {"a UTF-16 big-endian mark, windows-1251 declared",
         utf16BEMark + swapped(wide(windows1251, 2)), rc::kOk},
        {"a UTF-8 mark before Windows-1251 bytes", utf8Mark + document("windows-1251", zheCp1251),
         rc::kFileRead},
        {"a UTF-16 mark before single bytes", utf16LEMark + document("windows-1251", zheCp1251),
         rc::kFileRead},
        {"a UTF-32 mark", utf32LEMark + wide(windows1251, 4), rc::kFileRead},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto loaded = Load(
            std::string_view(test.bytes.constData(), static_cast<std::size_t>(test.bytes.size())));
        ASSERT_EQ(loaded->result, test.result);
        if (test.result == rc::kOk) {
            // Every accepted case yields the letter as the one byte 0xC6.
            EXPECT_EQ(loaded->data.FindPart<TVFDData>()->Line1, "\xC6");
        }
    }
}

// Each fixture is loaded and then assigned to the project type of its family, so the checks go
// through that project's own parts.
TEST_F(XMLFileTest, HandWrittenFilesOfEachFamilyOpenToTheirData) {
    {
        SCOPED_TRACE("keyboard");
        TAbstractRootDataList loaded;
        ASSERT_EQ(
            TXMLSaveLoadObject::LoadFromBytes(ReadFixture("keyboard_vant2_ps2_64.xml"), loaded),
            rc::kOk);
        EXPECT_EQ(loaded.Family, 6);
        EXPECT_EQ(loaded.Model, 0x612);
        TVANT2_PS2_KBD64ProjectData project;
        // AssignFrom takes the loaded parts into the project, and its accessors below return them.
        project.AssignFrom(loaded);
        const TPS2_Interface_Data& ps2 = *project.PS2();
        EXPECT_EQ(std::tie(ps2.LayerCount, ps2.InterCharDelay, ps2.CapsNumCorrection),
                  std::make_tuple(2, 60, true));
        const TMSRData& reader = *project.MSR();
        EXPECT_EQ(ElementsOf(reader.Tracks[0].Header), ElementList{Click(kKeyF1)});
        EXPECT_EQ(ElementsOf(reader.Tracks[0].Terminator), ElementList{Click(kKeyEnter)});
        EXPECT_FALSE(reader.Tracks[0].LRC);
        EXPECT_EQ(std::make_tuple(reader.Tracks[1].Enabled, reader.Tracks[1].LRC,
                                  reader.Tracks[1].Sentinels),
                  std::make_tuple(false, true, true));
        // The project's reader keeps a fourth record, loaded from the file.
        EXPECT_EQ(ElementsOf(reader.Tracks[3].Header), ElementList{Click(kKeyEsc)});
        const TKeyMatrixData& matrix = *project.KeyMatrix();
        const TContainerAbstractKey& bread = *matrix.KeyAt(0, 0);
        EXPECT_EQ(bread.Caption, "\xD5\xEB\xE5\xE1");
        EXPECT_EQ(bread.Label, "\xC5\x8B\xE5\xE1");
        EXPECT_EQ(bread.Layers[0].Click, KeyClick::Middle);
        EXPECT_TRUE(bread.Layers[0].AutoRepeat);
        EXPECT_EQ(ElementsOf(bread.Layers[0].Down),
                  (ElementList{Down(kKeyLeftShift), Click(kKeyA), Up(kKeyLeftShift), Pause(5),
                               Click(kKeyEnter)}));
        EXPECT_EQ(ElementsOf(bread.Layers[0].Up), ElementList{Click(kKeyEsc)});
        EXPECT_EQ(bread.Layers[2].CapsAction, LockAction::ForceOn);
        EXPECT_EQ(bread.Layers[2].NumAction, LockAction::ForceOff);
        const TContainerAbstractKey& sum = *matrix.KeyAt(1, 0);
        EXPECT_EQ(sum.Shape, goRight);
        EXPECT_EQ(ElementsOf(sum.Layers[0].Down),
                  (ElementList{Click(kKeyS), Click(kKeyU), Click(kKeyM), Pause(16)}));
        EXPECT_EQ(matrix.KeyAt(3, 2)->KeyType, kKeyTypeLockLayer0);
        EXPECT_EQ(matrix.KeyAt(4, 7)->KeyType, kKeyTypeFreeAccess);
        EXPECT_EQ(matrix.KeyAt(4, 7)->Shape, goTop);
        // Only four keys are used, counting merged keys once.
        EXPECT_FALSE(matrix.KeyAt(7, 7)->Used);  // inside an element the format does not name
        std::size_t used = 0;
        for (std::size_t i = 0; i < matrix.KeyCount(); ++i) {
            used += matrix.GetKey(i)->Used ? 1 : 0;
        }
        EXPECT_EQ(used, 4u);
    }
    {
        SCOPED_TRACE("reader");
        TAbstractRootDataList loaded;
        ASSERT_EQ(TXMLSaveLoadObject::LoadFromBytes(ReadFixture("reader_pyx2_usb.xml"), loaded),
                  rc::kOk);
        // The loaded model must match the project type the fixture is assigned to.
        EXPECT_EQ(loaded.Model, 0x630);
        TVANT2_USB_PYXProjectData project;
        project.AssignFrom(loaded);
        const TMSRData& reader = *project.MSR();
        EXPECT_EQ(std::make_tuple(reader.Tracks[0].LRC, reader.Tracks[0].Sentinels),
                  std::make_tuple(true, false));
        // The USB reader's content manager turns characters into the keys that type them.
        // The USB reader's content manager types the characters with the keys: "%" and "B".
        EXPECT_EQ(ElementsOf(reader.Tracks[0].Header),
                  (ElementList{Down(kKeyLeftShift), Click(kKey5), Up(kKeyLeftShift),
                               Down(kKeyLeftShift), Click(kKeyB), Up(kKeyLeftShift)}));
        // The terminator's tab and pause come through unchanged.
        EXPECT_EQ(ElementsOf(reader.Tracks[1].Terminator), (ElementList{Click(kKeyTab), Pause(3)}));
        EXPECT_FALSE(reader.Tracks[2].Enabled);
        EXPECT_EQ(ElementsOf(reader.Tracks[3].Header),
                  (ElementList{Click(kKeyE), Click(kKeyR), Click(kKeyR)}));
        EXPECT_EQ(project.USB()->LayerCount, 1);
    }
    {
        SCOPED_TRACE("display");
        TAbstractRootDataList loaded;
        ASSERT_EQ(TXMLSaveLoadObject::LoadFromBytes(ReadFixture("display_rs232.xml"), loaded),
                  rc::kOk);
        // The display fixture also carries RS232 settings, a font and a saver picture.
        EXPECT_EQ(loaded.Model, 0x680);
        TVANT2_RS232_Customer_Display_ProjectData project;
        project.AssignFrom(loaded);
        const TVFDData& display = *project.VFD();
        EXPECT_EQ(display.Line1, "\xC4\xEE\xE1\xF0\xEE \xEF\xEE\xE6\xE0\xEB\xEE\xE2\xE0\xF2\xFC!");
        EXPECT_EQ(display.Line2, "\xCA\xE0\xF1\xF1\xE0 \xB9 2 - \xEE\xF2\xEA\xF0\xFB\xF2\xE0 ");
        EXPECT_EQ(std::make_tuple(display.InterfaceMode, display.SaverType, display.SaverDelay),
                  std::make_tuple(TVFDData::kInterfaceComPort, 1, 10));
        EXPECT_EQ(std::make_tuple(project.RS232()->BaudRate, project.RS232()->Parity),
                  std::make_tuple(19200, kParityEven));
        const TFontMatrix& font = *project.Font();
        EXPECT_TRUE(font.Defined[0]);
        EXPECT_TRUE(font.Defined[33]);
        EXPECT_FALSE(font.Defined[223]);
        // Only glyphs 0 and 33 are defined; glyph 223 has rows but is not marked defined.
        EXPECT_EQ(std::count(font.Defined.begin(), font.Defined.end(), true), 2);
        EXPECT_EQ(font.Glyphs[33], (std::array<std::uint8_t, 7>{14, 17, 17, 31, 17, 17, 17}));
        EXPECT_EQ(font.Glyphs[223][6], 31);  // the low eight bits
        const TGridMatrix& grid = *project.Grid();
        // The arrow of the first cell: its middle row and the two dots on each side of the tip.
        std::string arrow;
        // The row y is the outer loop and the column x the inner one, so each '/' closes one row
        // of the first cell's top-left 5 x 5 dots.
        for (std::size_t y = 0; y < 5; ++y) {
            for (std::size_t x = 0; x < 5; ++x) {
                arrow += grid.Dots[0][0][x][y] ? '#' : '.';
            }
            arrow += '/';
        }
        // The middle row, row 2, is fully set, and the tip's dots sit in column 2 on rows 0 and 4
        // and column 3 on rows 1 and 3.
        EXPECT_EQ(arrow, "..#../...#./#####/...#./..#../");
        EXPECT_EQ(std::make_tuple(grid.Add1[0][0], grid.Add2[0][0], grid.Add3[0][0], grid.Output,
                                  grid.Action),
                  std::make_tuple(3, 200, 7, 1, TGridMatrix::kActionLoad));
    }
}

// WhatSavingLoses lists, in a fixed order, a text for each kind of data the format cannot keep;
// each case changes a fresh project and expects that list exactly.
TEST_F(XMLFileTest, SavingNamesWhatTheFormatCannotKeep) {
    // A project holding every kind of part at its initial values, with a 2 x 2 matrix whose key 0
    // is used, so the changes have somewhere to go.
    const auto project = [] {
        auto data = std::make_unique<TAbstractRootDataList>();
        data->Add(std::make_unique<TPS2_Interface_Data>());
        data->Add(std::make_unique<TRS232_Interface_Data>());
        data->Add(std::make_unique<TUSB_Interface_Data>());
        data->Add(std::make_unique<TRS485_Interface_Data>());
        data->Add(std::make_unique<TAdvancedMSRData>());
        auto matrix = std::make_unique<TKeyMatrixData>();
        matrix->SetSize(2, 2);
        matrix->GetKey(0)->Used = true;
        data->Add(std::move(matrix));
        data->Add(std::make_unique<TVFDData>());
        data->Add(std::make_unique<TKYNData>());
        data->Add(std::make_unique<TTouchData>());
        data->Add(std::make_unique<TPWRData>());
        return data;
    };
    struct Case {
        const char* name;
        std::function<void(TAbstractRootDataList&)> change;
        std::vector<std::string> losses;
    };
    const std::vector<Case> cases = {
        {"nothing but what the format keeps",
         [](TAbstractRootDataList& data) {
             // A tab in a caption, pauses of 1 and 16, and a control byte or raw byte in a macro
             // are all kept, so they add no text.
             FirstUsedKey(data).Caption = "Tab\t";
             Fill(FirstUsedKey(data).Layers[0].Down, {Pause(1), Pause(16), Char(1), Raw(0)});
             data.FindPart<TVFDData>()->Line1 = "\xC0\xE1\xE2";
         },
         {}},
        {"the RS485 address",
         [](TAbstractRootDataList& data) { data.FindPart<TRS485_Interface_Data>()->Address = 9; },
         {"RS485 interface settings (bus address, LED blinking, autorepeat)"}},
        {"fingerprint users",
         [](TAbstractRootDataList& data) { data.FindPart<TKYNData>()->Users.AddNew(); },
         {"the fingerprint module's settings and users"}},
        {"the touch-memory reader's mode",
         [](TAbstractRootDataList& data) {
             data.FindPart<TTouchData>()->Mode = TTouchData::kModeSecure;
         },
         {"the Touch memory reader's settings and users"}},
        {"the power module's code",
         [](TAbstractRootDataList& data) { data.FindPart<TPWRData>()->AccessCode = "1"; },
         {"the power module and its settings"}},
        {"the power module of a modular keyboard",
         [](TAbstractRootDataList& data) { data.Add(std::make_unique<TPWREmptyData>()); },
         {"the power module and its settings"}},
        {"an access level and a label setting",
         [](TAbstractRootDataList& data) {
             // Two changes to the matrix give two texts, access levels first and label settings
             // second.
             FirstUsedKey(data).Layers[3].AccessLevel = 1;
             data.FindPart<TKeyMatrixData>()->LabelScale = 10;
         },
         {"access levels of key layers", "label settings of protected keys"}},
        {"the USB reader's mode",
         [](TAbstractRootDataList& data) {
             data.FindPart<TUSB_Interface_Data>()->Mode = TUSB_Interface_Data::kModeHid;
         },
         {"USB autorepeat settings and the reader's mode"}},
        {"RS232 and PS/2 values",
         [](TAbstractRootDataList& data) {
             data.FindPart<TRS232_Interface_Data>()->RepeatDelay = 1;
             data.FindPart<TPS2_Interface_Data>()->Reserved3 = 1;
         },
         {"RS232 autorepeat settings", "further PS/2 interface values kept for the device"}},
        {"macro elements without an element of their own",
         [](TAbstractRootDataList& data) {
             // A command, kKeyPadPoint (which shares its name with kKeyPoint) and a pause of 0
             // each add a text.
             Fill(FirstUsedKey(data).Layers[2].Up, {Command(0x41), Click(kKeyPadPoint), Pause(0)});
             // The pause of 17 on the reader adds no second text, because each kind is named once
             // however many places hold it.
             Fill(data.FindPart<TMSRData>()->Tracks[3].Terminator, {Set1(4), Pause(17)});
         },
         {"device commands and set 1 scan codes in macros",
          "keys in macros that share their name with another key",
          "pauses shorter than 0.1 s or longer than 1.6 s"}},
        {"control characters",
         [](TAbstractRootDataList& data) {
             // A NUL in a caption and ESC in a display line share one text.
             FirstUsedKey(data).Caption = std::string("A\0", 2);
             data.FindPart<TVFDData>()->Line2 = "\x1B";
         },
         {"control characters in key captions and display lines"}},
        {"what unused keys and a plain reader's fourth record hold is not asked about",
         [](TAbstractRootDataList& data) {
             // The reader is replaced with a plain one whose fourth record holds a command. That
             // record is not written, so it is not reported, and neither is the unused key's
             // access level or control character.
             data.Remove(*data.FindPart<TMSRData>());
             auto reader = std::make_unique<TMSRData>();
             Fill(reader->Tracks[3].Header, {Command(1)});
             data.Add(std::move(reader));
             TContainerAbstractKey& unused = *data.FindPart<TKeyMatrixData>()->GetKey(1);
             unused.Layers[0].AccessLevel = 3;
             unused.Caption = "\x01";
         },
         {}},
    };
    const TXMLSaveLoadObject format;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case starts from a new project, so changes from earlier cases do not carry over.
        const auto data = project();
        test.change(*data);
        EXPECT_EQ(format.WhatSavingLoses(*data), test.losses);
    }
}

}  // namespace
}  // namespace zt::testing
