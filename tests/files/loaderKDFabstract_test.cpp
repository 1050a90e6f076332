/*
 * Tests TKDFSaveLoadObject on whole files in both formats. Two hex fixtures are read and compared
 * with projects built field by field, and the version-2 writer must reproduce its fixture byte for
 * byte. Envelope tests show that size, signature and checksum decide before any tree is read, and
 * bad-input tests show that damaged version-2 trees leave the target list untouched while
 * out-of-range values are clamped. KDFFileTest saves and opens real files in a temporary directory
 * and checks that a refused, failing or killed save leaves the earlier file intact; the failing
 * and killed saves run in child processes under a file size limit.
 */
#include "files/loaderKDFabstract.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/errorcodes.h"
#include "support/hex_fixture.h"
#include "files/loaderKDF2.h"
#include "kdf_bytes.h"
#include "kdf_projects.h"
#include "model/KeyConsts.h"
#include "model/keyshapes.h"
#include "model/projectDataSets.h"
#include "model/zeptProjectData.h"
#include "support/key_sequences.h"

namespace zt {
namespace {

using testing::Bytes;
using testing::Node2;

// The project of tests/data/kdf/vant2_kyn32.hex, as its comments describe it.
std::unique_ptr<TVANT2_PS2_KYNKBD32ProjectData> Version2FixtureProject() {
    using namespace testing;
    // The expected project starts from a fresh data set and changes only what the fixture holds,
    // so every field not set here must load at its default value.
    auto data = std::make_unique<TVANT2_PS2_KYNKBD32ProjectData>();
    data->Family = 6;
    data->Model = 0x600;
    TKeyMatrixData& matrix = *data->KeyMatrix();
    TContainerAbstractKey& first = *matrix.GetKey(0);
    first.Used = true;
    // The literal is split because a \x escape takes every hex digit after it, and 'A' is one;
    // written as one literal, \xC0A would be a single character.
    first.Caption =
        "\xC0"
        "A";
    // The explicit length keeps the bytes after the first zero, which a plain C string would cut
    // off; the split again stops \x01 from taking the 'A'.
    first.Label = std::string(
        "\x00\x01"
        "A",
        3);
    first.Layers[0].Click = KeyClick::Short;
    first.Layers[0].AutoRepeat = true;
    first.Layers[0].CapsAction = LockAction::ForceOn;
    Fill(first.Layers[0].Down, {Down(kKeyLeftShift), Click(kKeyA), Up(kKeyLeftShift)});
    first.Layers[1].AccessLevel = 2;
    TContainerAbstractKey& shift = *matrix.GetKey(9);
    shift.Used = true;
    shift.KeyType = 2;
    shift.Shape = goBottom;
    TContainerAbstractKey& enter = *matrix.GetKey(31);
    enter.Used = true;
    enter.Caption = "Enter";
    Fill(enter.Layers[3].Down, {Click(kKeyEnter)});
    Fill(enter.Layers[3].Up, {Pause(5)});

    TMSRData& reader = *data->MSR();
    Fill(reader.Tracks[0].Header, {Pause(3)});
    Fill(reader.Tracks[0].Terminator, {Click(kKeyEnter)});
    reader.Tracks[1].Enabled = false;
    reader.Tracks[2].Sentinels = false;
    reader.Tracks[2].LRC = false;

    TPS2_Interface_Data& ps2 = *data->PS2();
    ps2.InterCharDelay = 32;
    ps2.LayerCount = 2;

    TKYNData& fingerprint = *data->KYN();
    fingerprint.Mode = TKYNData::kModeSecure;
    Fill(fingerprint.UnrecognisedUserMacro, {Click(kKeyEnter)});
    TKYNUser& ivan = fingerprint.Users.AddNew();
    ivan.UserName = "Ivan";
    // The explicit length 3 keeps the zero byte and the byte after it in the template.
    ivan.Template = std::string("T\x00\x01", 3);
    Fill(ivan.Password, {Click(kKeyA), Click(kKeyB)});
    // A second user left entirely at defaults, so the fixture also holds a user record with no
    // name, password or template.
    fingerprint.Users.AddNew();
    return data;
}

// The project of tests/data/kdf/vant_ps2_kbd32_old.hex: what a first-generation 32-key PS/2
// keyboard's data set holds once it has taken the file's parts.
std::unique_ptr<TVANTKBD32ProjectData> OldFixtureProject() {
    using namespace testing;
    // As with the version-2 fixture, only the fields the old file sets are changed, and the rest
    // are expected at their defaults after AssignFrom.
    auto data = std::make_unique<TVANTKBD32ProjectData>();
    data->Family = 0;
    data->Model = 46;
    TPS2_Interface_Data& ps2 = *data->PS2();
    ps2.LayerCount = 2;
    ps2.InterCharDelay = 32;
    ps2.CapsNumCorrection = true;
    ps2.Reserved1 = 5;
    TMSRData& reader = *data->MSR();
    reader.Tracks[1].Enabled = false;
    reader.Tracks[2].Sentinels = false;
    reader.Tracks[0].LRC = false;
    Fill(reader.Tracks[0].Header, {Pause(2)});
    Fill(reader.Tracks[1].Terminator, {Click(kKeyEnter)});
    TKeyMatrixData& matrix = *data->KeyMatrix();
    TContainerAbstractKey& lock = *matrix.GetKey(0);
    lock.Used = true;
    lock.KeyType = 5;
    lock.Caption = "F1";
    lock.Label = "L1";
    lock.Layers[0].Click = KeyClick::Middle;
    lock.Layers[0].CapsAction = LockAction::ForceOn;
    lock.Layers[0].NumAction = LockAction::ForceOff;
    lock.Layers[0].AutoRepeat = true;
    Fill(lock.Layers[0].Down, {Click(kKeyA), Pause(10)});
    TContainerAbstractKey& pair = *matrix.GetKey(9);
    pair.Used = true;
    pair.Shape = goRight;
    Fill(pair.Layers[1].Up, {Up(kKeyLeftShift)});
    return data;
}

// Takes the file's bytes as they are, so these tests control the signature, header and checksum
// themselves.
int Load(const Bytes& file, TAbstractRootDataList& data) {
    return TKDFSaveLoadObject::LoadFromBytes(file, data);
}

// Reading and writing the same fixture checks that reader and writer agree on the format in both
// directions, not just that a project survives a round trip.
TEST(KDFFixtureTest, TheVersion2FixtureReadsToItsProjectAndTheWriterWritesItByteForByte) {
    const Bytes fixture = testing::ReadHexFixture("kdf/vant2_kyn32.hex");
    TAbstractRootDataList loaded;
    ASSERT_EQ(Load(fixture, loaded), rc::kOk);
    auto opened = std::make_unique<TVANT2_PS2_KYNKBD32ProjectData>();
    // Family and Model are set from the loaded list by hand after AssignFrom, so the comparison
    // covers the values read from the file.
    opened->AssignFrom(loaded);
    opened->Family = loaded.Family;
    opened->Model = loaded.Model;
    const auto expected = Version2FixtureProject();
    testing::ExpectSameProject(*expected, *opened);

    Bytes written;
    ASSERT_EQ(TKDFSaveLoadObject::SaveToBytes(*expected, written), rc::kOk);
    EXPECT_EQ(written, fixture);
}

TEST(KDFFixtureTest, TheOldFixtureReadsToItsProject) {
    const Bytes fixture = testing::ReadHexFixture("kdf/vant_ps2_kbd32_old.hex");
    TAbstractRootDataList loaded;
    ASSERT_EQ(Load(fixture, loaded), rc::kOk);
    // The parts come in the order the old format names them: interface, reader, matrix.
    ASSERT_EQ(loaded.Count(), 3u);
    EXPECT_NE(dynamic_cast<const TPS2_Interface_Data*>(&loaded.GetItem(0)), nullptr);
    EXPECT_NE(dynamic_cast<const TMSRData*>(&loaded.GetItem(1)), nullptr);
    EXPECT_NE(dynamic_cast<const TKeyMatrixData*>(&loaded.GetItem(2)), nullptr);
    TVANTKBD32ProjectData opened;
    opened.AssignFrom(loaded);
    opened.Family = loaded.Family;
    opened.Model = loaded.Model;
    testing::ExpectSameProject(*OldFixtureProject(), opened);
}

// A small valid version-2 file: a PS/2 keyboard with a caption on one key.
Bytes SmallFile() {
    TVANT2_PS2_KBD32ProjectData data;
    data.Family = 6;
    data.Model = 0x612;
    data.KeyMatrix()->GetKey(1)->Used = true;
    data.KeyMatrix()->GetKey(1)->Caption = "x";
    Bytes file;
    EXPECT_EQ(TKDFSaveLoadObject::SaveToBytes(data, file), rc::kOk);
    return file;
}

// A version-2 file begins with a 15-byte signature followed by a two-byte header length at offsets
// 15 and 16. Seal recomputes the checksum after a change, so the sealed cases fail on their
// content alone. Each failing case must leave Family at the 0 set before the load, Model at 0 and
// no parts.
TEST(KDFEnvelopeTest, SizeSignatureAndChecksumDecideBeforeTheContentIsRead) {
    // The smallest files the two formats have, each holding no part.
    const Bytes emptyVersion2 = testing::ParseHexText(
        "4b 4f 56 52 41 5f 44 41 54 41 5f 46 49 4c 45 09 00 02 00 00 06 00 12 06"
        " 0c 00 00 00 00 00 00 00 00 00 00 00 a5 32 57 98");
    const Bytes emptyOld =
        testing::ParseHexText("51 57 5f 42 49 4e 44 45 52 5f 46 49 4c 45 64 b0 04 00 7b d9 b4 a3");
    Bytes longerHeader =
        testing::Version2File(6, 0x612, Node2{0, {}, {{kdf2::kPS2, Bytes(11, 1)}}}.Serialise(), 11);
    Bytes version2 = SmallFile();
    Bytes lowerCase = version2;
    lowerCase[0] = 'k';
    Bytes tooLarge = version2;
    tooLarge.resize(kdf::kMaxFileSize + 1);
    Bytes largest = version2;
    // Exactly kMaxFileSize bytes passes the size check and then fails on the checksum, so the
    // limit is inclusive, while one byte more gives kFileTooBig before anything else is looked at.
    largest.resize(kdf::kMaxFileSize);

    struct Case {
        const char* what;
        Bytes file;
        int result;
        std::int32_t family;
        std::int32_t model;
        std::size_t parts;
    };
    const std::vector<Case> cases = {
        {"the empty version-2 file", emptyVersion2, rc::kOk, 6, 0x612, 0},
        {"the empty old file, whose root is a first-generation keyboard", emptyOld, rc::kOk, 0, 41,
         0},
        {"a header two bytes longer, skipped", longerHeader, rc::kOk, 6, 0x612, 1},
        {"a small file", version2, rc::kOk, 6, 0x612, 3},
        {"15 bytes, even with the signature", Bytes(version2.begin(), version2.begin() + 15),
         rc::kFileCorrupt, 0, 0, 0},
        {"one byte above 4 MiB", tooLarge, rc::kFileTooBig, 0, 0, 0},
        {"4 MiB whose checksum does not match", largest, rc::kFileCorrupt, 0, 0, 0},
        {"a signature in lower case", lowerCase, rc::kFileFormat, 0, 0, 0},
        {"no signature, 16 bytes", Bytes(16, 'Q'), rc::kFileFormat, 0, 0, 0},
        {"the signature and one byte, checksum right",
         [&] {
             Bytes file(version2.begin(), version2.begin() + 16);
             file.resize(20);
             testing::Seal(file, 15);
             return file;
         }(),
         rc::kFileCorrupt, 0, 0, 0},
        {"the header without a root, checksum right",
         [&] {
             Bytes file(emptyVersion2.begin(), emptyVersion2.begin() + 24);
             file.resize(28);
             testing::Seal(file, 15);
             return file;
         }(),
         rc::kFileCorrupt, 0, 0, 0},
        {"a header length that points past the checksum",
         [&] {
             Bytes file = emptyVersion2;
             file[15] = 0xFF;
             file[16] = 0xFF;
             testing::Seal(file, 15);
             return file;
         }(),
         rc::kFileCorrupt, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TAbstractRootDataList loaded;
        loaded.Family = 0;
        EXPECT_EQ(Load(c.file, loaded), c.result);
        EXPECT_EQ(loaded.Family, c.family);
        EXPECT_EQ(loaded.Model, c.model);
        EXPECT_EQ(loaded.Count(), c.parts);
    }
}

// Flipping bit 0x10 at each offset: offsets 0 to 14 fall in the signature and give kFileFormat,
// and every later offset gives kFileCorrupt.
TEST(KDFEnvelopeTest, AnyChangedByteBreaksTheFile) {
    const Bytes file = SmallFile();
    for (std::size_t offset = 0; offset < file.size(); ++offset) {
        Bytes changed = file;
        changed[offset] ^= 0x10;
        TAbstractRootDataList loaded;
        // The signature is outside the checksum: a changed signature is another format.
        EXPECT_EQ(Load(changed, loaded), offset < 15 ? rc::kFileFormat : rc::kFileCorrupt)
            << offset;
        EXPECT_EQ(loaded.Count(), 0u) << offset;
    }
    // Every shorter prefix, even the empty one and prefixes shorter than the signature, gives
    // kFileCorrupt rather than kFileFormat.
    for (std::size_t size = 0; size < file.size(); ++size) {
        TAbstractRootDataList loaded;
        EXPECT_EQ(
            Load(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size)), loaded),
            rc::kFileCorrupt)
            << size;
        EXPECT_EQ(loaded.Count(), 0u) << size;
    }
}

// Depth counts wrappers, so Nested(17) is 18 levels of a node tag the reader does not know.
Node2 Nested(int depth) {
    Node2 node{0x7777};
    for (int i = 0; i < depth; ++i) {
        node = Node2{0x7777, {}, {node}};
    }
    return node;
}

// A key matrix node of 2 x 2 keys, with the children given.
Node2 Matrix(std::vector<Node2> children) {
    return Node2{kdf2::kKeyMatrix, {4, 0, 2, 2, 0}, std::move(children)};
}

// Each case puts one damaged part under an otherwise valid version-2 root, and every one must give
// kFileCorrupt, no parts and Family still at the -5 set before the load.
TEST(KDFBadInputTest, ADamagedTreeIsRefusedAsCorruptAndNothingIsLoaded) {
    Node2 childTooLong = Matrix({{kdf2::kLabelSettings, Bytes(7)}});
    childTooLong.children[0].size = 40;
    // The parent's size is recomputed from its true contents after the child is changed, so only
    // the child's size of 40 is wrong.
    childTooLong.size = childTooLong.TrueSize();
    Node2 dataTooLong{kdf2::kPS2, Bytes(11)};
    dataTooLong.dataLength = 12;
    Node2 tooManyChildren = Matrix({{0x2100}});
    tooManyChildren.childCount = 2;
    Node2 sizeBelowHeader{kdf2::kPS2};
    sizeBelowHeader.size = 8;
    std::vector<Node2> manyParts(kMaxFileParts + 1, Node2{kdf2::kPS2, Bytes(11)});
    Bytes touchUser = {1, 0, 'A', 0, 0, 2, 0, 1, 2};  // name "A", no key code, two levels

    struct Case {
        const char* what;
        std::vector<Node2> parts;
    };
    // The last key matrix case is 17 by 16, which is 272 keys.
    const std::vector<Case> cases = {
        {"a child whose size reaches past its parent", {childTooLong}},
        {"a data length past the node's end", {dataTooLong}},
        {"more children than the node holds", {tooManyChildren}},
        {"a node size below the header's", {sizeBelowHeader}},
        {"a data length above 16 bits", {Node2{0x7777, Bytes(0x10000)}}},
        {"unknown nodes nested deeper than any file", {Nested(17)}},
        {"a PS/2 node shorter than its fields", {Node2{kdf2::kPS2, Bytes(10)}}},
        {"label settings shorter than their fields", {Matrix({{kdf2::kLabelSettings, Bytes(6)}})}},
        {"a caption running past its node",
         {Matrix({{0x2100, {}, {{kdf2::kCaption, {5, 0, 'a'}}}}})}},
        {"a shape of one byte", {Matrix({{0x2100, {}, {{kdf2::kShape, {1}}}}})}},
        {"a touch user with two access levels",
         {Node2{kdf2::kTouch, {0, 0}, {{kdf2::kTouchUser, touchUser}}}}},
        {"a fingerprint user without its template",
         {Node2{kdf2::kFingerprint, {0, 0}, {{kdf2::kFingerprintUser, {1, 0, 'A'}}}}}},
        {"a key matrix of more keys than a file can number",
         {Node2{kdf2::kKeyMatrix, {0, 1, 17, 16, 0}}}},
        {"more parts than any project has", manyParts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes file = testing::Version2File(6, 0x612, Node2{0, {}, c.parts}.Serialise());
        TAbstractRootDataList loaded;
        loaded.Family = -5;
        EXPECT_EQ(Load(file, loaded), rc::kFileCorrupt);
        EXPECT_EQ(loaded.Count(), 0u);
        EXPECT_EQ(loaded.Family, -5);
    }
    // The root itself reaching past the checksum.
    Node2 root;
    root.size = 100;
    TAbstractRootDataList loaded;
    EXPECT_EQ(Load(testing::Version2File(6, 1, root.Serialise()), loaded), rc::kFileCorrupt);
}

// A key type of 200 opens as a macro key, and layer actions out of range open as a disabled click
// with both lock actions unchanged. Of the five sequence records only the click of A and the pause
// of 3 survive. The PS/2 node's layer count opens as 4, the USB node as one keyboard layer, and
// the touch mode and user access level as off and 0.
TEST(KDFBadInputTest, ValuesOutOfRangeAreBroughtIntoRangeAfterTheLoad) {
    const Bytes sequence =
        testing::SequenceData({{9, 1}, {3, 200}, {3, testing::kKeyA}, {7, 249}, {4, 3}});
    Node2 key{0x2100,
              {},
              {{kdf2::kKeyType, {200}},
               {kdf2::kShape, {0x80, 0x7F}},  // clamped: left, below
               {0x2500, {7, 1}, {{kdf2::kDown, sequence}, {kdf2::kLayerActions, {3, 9, 4}}}}}};
    Node2 root{0,
               {},
               {Matrix({key}),
                {kdf2::kPS2, {30, 0, 0, 0, 1, 9, 0, 24, 0, 250, 0}},
                {kdf2::kUSB, {0, 7, 50, 0, 250, 0}},
                {kdf2::kTouch, {5, 0}, {{kdf2::kTouchUser, {0, 0, 0, 0, 1, 0, 9}}}}}};
    TAbstractRootDataList loaded;
    ASSERT_EQ(Load(testing::Version2File(6, 0x612, root.Serialise()), loaded), rc::kOk);
    const auto& matrix = dynamic_cast<const TKeyMatrixData&>(loaded.GetItem(0));
    const TContainerAbstractKey& read = *matrix.GetKey(0);
    EXPECT_EQ(read.KeyType, kKeyTypeMacro);
    // The key at column 0 has no cell to its left: it stays a single key.
    EXPECT_EQ(read.Shape, goCenter);
    EXPECT_EQ(read.Layers[0].Click, KeyClick::Disabled);
    EXPECT_EQ(read.Layers[0].CapsAction, LockAction::DontChange);
    EXPECT_EQ(read.Layers[0].NumAction, LockAction::DontChange);
    EXPECT_EQ(read.Layers[0].AccessLevel, 0);
    EXPECT_EQ(testing::ElementsOf(read.Layers[0].Down),
              (testing::ElementList{testing::Click(testing::kKeyA), testing::Pause(3)}));
    EXPECT_EQ(dynamic_cast<const TPS2_Interface_Data&>(loaded.GetItem(1)).LayerCount, 4);
    const auto& usb = dynamic_cast<const TUSB_Interface_Data&>(loaded.GetItem(2));
    EXPECT_EQ(usb.LayerCount, 1);
    EXPECT_EQ(usb.Mode, TUSB_Interface_Data::kModeKeyboard);
    const auto& touch = dynamic_cast<const TTouchData&>(loaded.GetItem(3));
    EXPECT_EQ(touch.Mode, TTouchData::kModeOff);
    EXPECT_EQ(touch.Users.GetUser(0).AccessLevel, 0);
}

// QTemporaryDir removes its directory when the fixture is destroyed, so each test starts with an
// empty folder, which the directory listings below rely on.
class KDFFileTest : public ::testing::Test {
  protected:
    std::string Path(const char* name) const { return dir_.filePath(name).toStdString(); }

    // A path that cannot be opened gives an empty result rather than an error.
    static Bytes Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    QTemporaryDir dir_;
    TKDFSaveLoadObject loader_;
};

// The first save must equal the fixture file exactly. Listing the folder after the second save
// shows that replacing the file leaves no other file behind. Opening a missing path or a directory
// gives kFileOpen, and saving into a missing folder gives kFileCreate. A file of only the 15
// signature bytes gives kFileCorrupt.
TEST_F(KDFFileTest, ProjectsAreSavedToAndOpenedFromFiles) {
    const auto project = Version2FixtureProject();
    const std::string path = Path("project.kdf");
    ASSERT_EQ(loader_.Save(path, *project), rc::kOk);
    EXPECT_EQ(Contents(path), testing::ReadHexFixture("kdf/vant2_kyn32.hex"));
    // Saving again replaces the file.
    TVANT2_PS2_KYNKBD32ProjectData other;
    other.Family = 6;
    other.Model = 0x601;
    ASSERT_EQ(loader_.Save(path, other), rc::kOk);
    TAbstractRootDataList loaded;
    ASSERT_EQ(loader_.Load(path, loaded), rc::kOk);
    EXPECT_EQ(loaded.Model, 0x601);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("project.kdf")});

    TAbstractRootDataList none;
    EXPECT_EQ(loader_.Load(Path("missing.kdf"), none), rc::kFileOpen);
    EXPECT_EQ(loader_.Load(dir_.path().toStdString(), none), rc::kFileOpen);
    EXPECT_EQ(loader_.Save(Path("no folder/project.kdf"), other), rc::kFileCreate);
    {
        std::ofstream tiny(Path("tiny.kdf"), std::ios::binary);
        tiny << "KOVRA_DATA_FILE";
    }
    EXPECT_EQ(loader_.Load(Path("tiny.kdf"), none), rc::kFileCorrupt);
    // A file above 4 MiB is refused by its size (this one is sparse: its content would be
    // zeros, which have no signature).
    { std::ofstream huge(Path("huge.kdf"), std::ios::binary); }
    std::filesystem::resize_file(Path("huge.kdf"), kdf::kMaxFileSize + 1);
    EXPECT_EQ(loader_.Load(Path("huge.kdf"), none), rc::kFileTooBig);
    EXPECT_EQ(none.Count(), 0u);
}

// A caption of 0x10000 bytes does not fit the 16-bit lengths the format uses, so the save reports
// kFileWrite and the earlier file stays byte for byte.
TEST_F(KDFFileTest, DataTheFormatCannotCarryIsNotSavedAndTheOldFileStays) {
    const std::string path = Path("project.kdf");
    const auto project = Version2FixtureProject();
    ASSERT_EQ(loader_.Save(path, *project), rc::kOk);
    const Bytes before = Contents(path);
    TVANT2_PS2_KBD32ProjectData tooLong;
    tooLong.KeyMatrix()->GetKey(0)->Used = true;
    tooLong.KeyMatrix()->GetKey(0)->Caption.assign(0x10000, 'x');
    EXPECT_EQ(loader_.Save(path, tooLong), rc::kFileWrite);
    EXPECT_EQ(Contents(path), before);
}

// The largest project fits the format's 4 MiB many times over; a save of a project that does
// not is refused, so that no file is written that could not be opened again.
TEST_F(KDFFileTest, AProjectThatWouldMakeAFileAbove4MiBIsNotSaved) {
    // 80 templates of 60000 bytes are 4,800,000 bytes, above the 4,194,304 bytes of 4 MiB, so the
    // save is refused and no file is created at that path.
    TVANT2_PS2_KYNKBD128ProjectData data;
    for (int user = 0; user < 80; ++user) {
        data.KYN()->Users.AddNew().Template.assign(60000, 't');
    }
    EXPECT_EQ(loader_.Save(Path("big.kdf"), data), rc::kFileWrite);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("big.kdf"))));
}

// A project large enough that writing it crosses the file size limit the child process sets.
std::unique_ptr<TAbstractRootDataList> LargeProject() {
    auto data = std::make_unique<TZEPT_PS2_ProjectData>();
    testing::FillWithNonDefaultData(*data, 1);
    return data;
}

// In a child process: limits the size of files it writes to 4 KiB, then saves.
[[noreturn]] void SaveUnderAFileSizeLimit(const std::string& path, bool ignoreTheSignal) {
    // Core dumps are turned off so a kill by SIGXFSZ leaves no core file. Under RLIMIT_FSIZE a
    // write past 4096 bytes raises SIGXFSZ, which ends the process by default; when the signal is
    // ignored the write fails instead. std::_Exit passes Save's result out as the exit status
    // without running destructors or atexit handlers.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    if (ignoreTheSignal) {
        std::signal(SIGXFSZ, SIG_IGN);
    }
    std::_Exit(TKDFSaveLoadObject().Save(path, *LargeProject()));
}

// A disk that fills up: the write fails and the save reports it.
TEST_F(KDFFileTest, ASaveThatFailsLeavesTheOldFileAsItWas) {
    const std::string path = Path("project.kdf");
    ASSERT_EQ(loader_.Save(path, *Version2FixtureProject()), rc::kOk);
    const Bytes before = Contents(path);
    // EXPECT_EXIT runs the save in a child process, so the limit and the ignored signal never
    // touch the test process; the parent then checks that the file and the folder are as they
    // were.
    EXPECT_EXIT(SaveUnderAFileSizeLimit(path, true), ::testing::ExitedWithCode(rc::kFileWrite), "");
    EXPECT_EQ(Contents(path), before);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("project.kdf")});
}

// The process is killed half way through writing the new file (the file size limit's
// signal ends it inside the write).
TEST_F(KDFFileTest, ASaveKilledHalfWayLeavesTheOldFileWhole) {
    const std::string path = Path("project.kdf");
    ASSERT_EQ(loader_.Save(path, *Version2FixtureProject()), rc::kOk);
    const Bytes before = Contents(path);
    // The default action of SIGXFSZ kills the child inside its write, and the earlier file must
    // still read back both byte for byte and through Load.
    EXPECT_EXIT(SaveUnderAFileSizeLimit(path, false), ::testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(Contents(path), before);
    TAbstractRootDataList loaded;
    EXPECT_EQ(loader_.Load(path, loaded), rc::kOk);
}

}  // namespace
}  // namespace zt
