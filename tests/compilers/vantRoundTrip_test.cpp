// Compiling a first-generation project and reading the image back gives the project again,
// for everything the image carries. What it cannot carry is listed in one table, and the
// comparison skips exactly the fields listed there.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/errorcodes.h"
#include "compilers/compile_test_support.h"
#include "compilers/vantCompiler.h"
#include "compilers/vantDeCompiler.h"
#include "compilers/vant_test_projects.h"
#include "model/keyshapes.h"
#include "model/projectDataSets.h"
#include "support/hex_fixture.h"

namespace zt {
namespace {

using testing::Bytes;
using testing::kKeyA;
using testing::kKeyB;
using VantRoundTripTest = testing::CompilerTextsTest;
using Elements = testing::ElementList;

// Each value groups project fields that the comparison checks together. Key sequences and
// autorepeat are split by macro versus other key type, and track flags and sequences by enabled
// versus disabled, so one half can be skipped while the other must still come back.
enum class Field {
    KeyType,
    Caption,
    Label,
    Shape,
    Used,
    LabelGeometry,
    MacroSequences,
    OtherKeySequences,
    Click,
    MacroAutoRepeat,
    OtherKeyAutoRepeat,
    CapsNumActions,
    AccessLevel,
    LayersAboveCount,
    MatrixSettings,
    TrackEnabled,
    EnabledTrackFlags,
    EnabledTrackSequences,
    DisabledTrackFlags,
    DisabledTrackSequences,
    OnFailRecord,
    LayerCount,
    Ps2Settings,
    Rs232Settings,
};

// The ps2 and rs232 flags say on which interface the field is lost; why records the reason in
// text.
struct NotCarried {
    Field field;
    bool ps2;
    bool rs232;
    const char* why;
};

// Element values that come back in another form are in the lossy tables further down.
constexpr NotCarried kNotCarried[] = {
    {Field::Caption, true, true, "made again from the key's content"},
    {Field::Label, true, true, "labels are project data only"},
    {Field::Shape, true, true, "a merged key comes back as a key in each cell it covers"},
    {Field::Used, true, true, "project data only"},
    {Field::LabelGeometry, true, true, "project data only"},
    {Field::MatrixSettings, true, true, "protected keys and their labels are project data"},
    {Field::OtherKeySequences, true, true, "keys of other types send only their command"},
    {Field::OtherKeyAutoRepeat, false, true, "read back for macros only"},
    {Field::CapsNumActions, true, true, "the key record has no room for them"},
    {Field::AccessLevel, true, true, "the key record has no room for it"},
    {Field::LayersAboveCount, true, true, "only layers below the layer count are compiled"},
    {Field::DisabledTrackFlags, true, true, "kept as the data set that reads the image had them"},
    {Field::DisabledTrackSequences, true, true, "a disabled track stores the empty record"},
    {Field::OnFailRecord, true, true, "the image holds three tracks"},
    {Field::Ps2Settings, true, false, "the descriptor carries them, not the image"},
    {Field::Rs232Settings, false, true, "the baud rate is sent as a command, the rest nowhere"},
};

// Reads the rs232 or the ps2 column of the table. For PS/2 this gives 14 of the 16 entries, all
// but OtherKeyAutoRepeat and Rs232Settings; for RS232 it gives 15, all but Ps2Settings.
std::set<Field> NotCarriedBy(bool rs232) {
    std::set<Field> fields;
    for (const NotCarried& entry : kNotCarried) {
        if (rs232 ? entry.rs232 : entry.ps2) {
            fields.insert(entry.field);
        }
    }
    return fields;
}

// Collects the differences between two data sets in the fields not skipped.
class Comparison {
public:
    explicit Comparison(std::set<Field> skipped) : skipped_(std::move(skipped)) {}

    // A difference in a skipped field is not recorded at all, so Differs is false for it even when
    // the values differ; where is the text a failing expectation prints.
    void Check(Field field, bool equal, const std::string& where) {
        if (!skipped_.contains(field) && !equal) {
            differences_.push_back(where);
            differing_.insert(field);
        }
    }
    const std::vector<std::string>& Differences() const { return differences_; }
    bool Differs(Field field) const { return differing_.contains(field); }

private:
    std::set<Field> skipped_;
    std::vector<std::string> differences_;
    std::set<Field> differing_;
};

// A layer at or above the layer count is compared as a whole under LayersAboveCount and nothing
// else of it is checked. Example: with layer count 2, layer 3 only reaches the first Check.
// Sequences and autorepeat are filed by the wanted key's type, so a macro must come back exactly
// while other key types may lose them.
void CompareLayer(Comparison& c, const TContainerAbstractKey& want,
                  const TContainerAbstractKey& got, std::size_t layer, int layerCount,
                  const std::string& where) {
    const TKeyLayer& w = want.Layers[layer];
    const TKeyLayer& g = got.Layers[layer];
    if (static_cast<int>(layer) >= layerCount) {
        c.Check(Field::LayersAboveCount, w.HasSameContent(g), where);
        return;
    }
    const bool macro = want.KeyType == kKeyTypeMacro;
    c.Check(macro ? Field::MacroSequences : Field::OtherKeySequences, w.HasSameSequences(g),
            where + " sequences");
    c.Check(macro ? Field::MacroAutoRepeat : Field::OtherKeyAutoRepeat,
            w.AutoRepeat == g.AutoRepeat, where + " autorepeat");
    c.Check(Field::Click, w.Click == g.Click, where + " click");
    c.Check(Field::CapsNumActions, w.CapsAction == g.CapsAction && w.NumAction == g.NumAction,
            where + " Caps/Num");
    c.Check(Field::AccessLevel, w.AccessLevel == g.AccessLevel, where + " access level");
}

// Walks the wanted matrix's keys and takes the key at the same index in the read-back matrix, so
// both must hold at least want.KeyCount() keys.
void CompareKeys(Comparison& c, const TKeyMatrixData& want, const TKeyMatrixData& got,
                 int layerCount) {
    c.Check(Field::MatrixSettings,
            want.Protected == got.Protected && want.LabelRadius == got.LabelRadius &&
                want.LabelScale == got.LabelScale && want.LabelThickness == got.LabelThickness,
            "matrix settings");
    for (std::size_t index = 0; index < want.KeyCount(); ++index) {
        const TContainerAbstractKey& w = *want.GetKey(index);
        const TContainerAbstractKey& g = *got.GetKey(index);
        const std::string where = "key " + std::to_string(index);
        c.Check(Field::KeyType, w.KeyType == g.KeyType, where + " type");
        c.Check(Field::Caption, w.Caption == g.Caption, where + " caption");
        c.Check(Field::Label, w.Label == g.Label, where + " label");
        c.Check(Field::Shape, w.Shape == g.Shape, where + " shape");
        c.Check(Field::Used, w.Used == g.Used, where + " used");
        c.Check(Field::LabelGeometry,
                w.LabelWidth == g.LabelWidth && w.LabelHeight == g.LabelHeight &&
                    w.LabelWidthWide == g.LabelWidthWide &&
                    w.LabelHeightTall == g.LabelHeightTall && w.LabelLeft == g.LabelLeft &&
                    w.LabelTop == g.LabelTop,
                where + " label geometry");
        // Compares every layer the wanted key has; CompareLayer decides whether a layer counts as
        // above the layer count.
        for (std::size_t layer = 0; layer < w.Layers.size(); ++layer) {
            CompareLayer(c, w, g, layer, layerCount, where + " layer " + std::to_string(layer));
        }
    }
}

// Indices 0 to 2 are the three tracks, and their flags and sequences are filed by whether the
// wanted track is enabled; index 3 is the on-fail record, checked as one value.
void CompareTracks(Comparison& c, const TMSRData& want, const TMSRData& got) {
    for (std::size_t track = 0; track < 3; ++track) {
        const TMSR_TrackData& w = want.Tracks[track];
        const TMSR_TrackData& g = got.Tracks[track];
        const std::string where = "track " + std::to_string(track + 1);
        c.Check(Field::TrackEnabled, w.Enabled == g.Enabled, where + " enabled");
        const bool flags = w.Sentinels == g.Sentinels && w.LRC == g.LRC;
        const bool sequences =
            w.Header.HasSameElements(g.Header) && w.Terminator.HasSameElements(g.Terminator);
        c.Check(w.Enabled ? Field::EnabledTrackFlags : Field::DisabledTrackFlags, flags,
                where + " flags");
        c.Check(w.Enabled ? Field::EnabledTrackSequences : Field::DisabledTrackSequences, sequences,
                where + " sequences");
    }
    const TMSR_TrackData& w = want.Tracks[3];
    const TMSR_TrackData& g = got.Tracks[3];
    c.Check(Field::OnFailRecord,
            w.Enabled == g.Enabled && w.Sentinels == g.Sentinels && w.LRC == g.LRC &&
                w.Header.HasSameElements(g.Header) && w.Terminator.HasSameElements(g.Terminator),
            "on-fail record");
}

// Checks the key matrix, PS/2 settings and RS232 settings only when the wanted project has them,
// and then takes the read-back project's counterpart without checking it for null.
Comparison Compare(const TVANTProjectData& want, const TVANTProjectData& got,
                   std::set<Field> skipped) {
    Comparison c(std::move(skipped));
    c.Check(Field::LayerCount, want.LayerCount() == got.LayerCount(), "layer count");
    if (want.KeyMatrix() != nullptr) {
        CompareKeys(c, *want.KeyMatrix(), *got.KeyMatrix(), want.LayerCount());
    }
    CompareTracks(c, *want.MSR(), *got.MSR());
    if (const TPS2_Interface_Data* w = want.PS2()) {
        const TPS2_Interface_Data& g = *got.PS2();
        c.Check(Field::Ps2Settings,
                w->InterCharDelay == g.InterCharDelay && w->Reserved1 == g.Reserved1 &&
                    w->Reserved2 == g.Reserved2 && w->Reserved3 == g.Reserved3 &&
                    w->CapsNumCorrection == g.CapsNumCorrection,
                "PS/2 settings");
    }
    if (const TRS232_Interface_Data* w = want.RS232()) {
        const TRS232_Interface_Data& g = *got.RS232();
        c.Check(Field::Rs232Settings,
                w->RepeatRate == g.RepeatRate && w->RepeatDelay == g.RepeatDelay &&
                    w->BaudRate == g.BaudRate && w->Parity == g.Parity,
                "RS232 settings");
    }
    return c;
}

// One project and the way its model compiles and reads it.
struct RoundTrip {
    const char* what;
    bool rs232;
    // Builds the project that is compiled.
    std::function<std::unique_ptr<TVANTProjectData>()> project;
    // Builds an empty data set of the model the image is read into.
    std::function<std::unique_ptr<TVANTProjectData>()> fresh;
};

TAbstractVantCompiler& CompilerFor(bool rs232) {
    if (rs232) {
        return VANT_RS232_Compiler();
    }
    return VANT_PS_Compiler();
}

const TAbstractVantDeCompiler& DecompilerFor(bool rs232) {
    if (rs232) {
        return VANT_RS232_DeCompiler();
    }
    return VANT_PS_DeCompiler();
}

// Compiler errors go into a local manager that is dropped; only the image bytes are returned.
Bytes Compile(bool rs232, const TVANTProjectData& data) {
    TErrorManager errors;
    return CompileVantImage(CompilerFor(rs232), data, errors);
}

// Reads the image into a new data set from trip.fresh, using that data set's own key index table.
// A failed read is reported but the data set is still returned, so the comparison that follows
// still runs.
std::unique_ptr<TVANTProjectData> Decompile(const RoundTrip& trip, const Bytes& image) {
    std::unique_ptr<TVANTProjectData> data = trip.fresh();
    EXPECT_EQ(DecompileVantImage(DecompilerFor(trip.rs232), image, data->KeyIndexTable(), *data),
              rc::kOk);
    return data;
}

// Everything the image does not carry, set to something a new data set does not hold.
void AddWhatIsNotCarried(TVANTProjectData& data, std::size_t otherKey, std::size_t disabledTrack) {
    // otherKey must be a non-macro key and disabledTrack a disabled track in the fixture: PS/2 key
    // 1 and RS232 key 2 are shift keys, and PS/2 track 3 and RS232 track 2 are disabled. Each
    // change lands in exactly one field the table lists, so the third test can see each one lost.
    TKeyMatrixData& matrix = *data.KeyMatrix();
    matrix.Protected = true;
    TContainerAbstractKey& key = *matrix.GetKey(0);
    key.Caption = "Mine";
    key.Label = "label";
    key.Used = true;
    key.LabelWidth = 1.5;
    key.Layers[0].CapsAction = LockAction::ForceOn;
    key.Layers[0].AccessLevel = 2;
    // Layer 3 lies above the PS/2 fixture's layer count of 2.
    key.Layers[3].Down.Add(ElementKind::Pause, 1);
    // An empty merged key is not compiled at all.
    matrix.GetKey(20)->Shape = goRight;
    // A sequence and autorepeat on a shift key fall under the other-key fields.
    TContainerAbstractKey& other = *matrix.GetKey(otherKey);
    other.Layers[0].Down.Add(ElementKind::Pause, 4);
    other.Layers[0].AutoRepeat = true;
    TMSR_TrackData& disabled = data.MSR()->Tracks[disabledTrack];
    disabled.Sentinels = false;
    disabled.Header.Add(ElementKind::Pause, 2);
    // Index 3 is the on-fail record.
    data.MSR()->Tracks[3].Header.Add(ElementKind::Pause, 3);
    // Only the interface the data set has gets a change.
    if (TPS2_Interface_Data* ps2 = data.PS2()) {
        ps2->InterCharDelay = 50;
    }
    if (TRS232_Interface_Data* rs232 = data.RS232()) {
        rs232->BaudRate = 19200;
    }
}

// A 105-key project using four layers, so layer 3 lies below the layer count and must come back.
// Key 0 is a step-down key with autorepeat on layer 2, which PS/2 must keep because
// OtherKeyAutoRepeat is not skipped there.
std::unique_ptr<TVANTProjectData> QelProject() {
    auto data = std::make_unique<TVANTKBD105ProjectData>();
    data->PS2()->LayerCount = 4;
    TKeyMatrixData& matrix = *data->KeyMatrix();
    matrix.GetKey(91)->Layers[3].Down.Add(ElementKind::Click, kKeyA);
    matrix.GetKey(104)->KeyType = kKeyTypeLockLayer0 + 3;
    matrix.GetKey(0)->KeyType = kKeyTypeStepDown;
    matrix.GetKey(0)->Layers[2].AutoRepeat = true;
    return data;
}

// Built once. Tests take index 0 for PS/2, 1 for RS232 and 2 for the 105-key project, so the order
// must stay.
const std::vector<RoundTrip>& RoundTrips() {
    static const std::vector<RoundTrip> trips = {
        {"PS/2 keyboard", false,
         [] {
             std::unique_ptr<TVANTProjectData> data = testing::MakePs2FixtureProject();
             AddWhatIsNotCarried(*data, 1, 2);
             return data;
         },
         [] { return std::make_unique<TVANTKBD32ProjectData>(); }},
        {"RS232 keyboard", true,
         [] {
             std::unique_ptr<TVANTProjectData> data = testing::MakeRs232FixtureProject();
             AddWhatIsNotCarried(*data, 2, 1);
             return data;
         },
         [] { return std::make_unique<TVANT_RS232_KBD32ProjectData>(); }},
        {"QEL keyboard with four layers", false, QelProject,
         [] { return std::make_unique<TVANTKBD105ProjectData>(); }},
    };
    return trips;
}

TEST_F(VantRoundTripTest, GivesBackEverythingTheImageCarries) {
    for (const RoundTrip& trip : RoundTrips()) {
        SCOPED_TRACE(trip.what);
        const std::unique_ptr<TVANTProjectData> original = trip.project();
        // The image is compiled with the interface's compiler and read back into a data set that
        // trip.fresh builds.
        const Bytes image = Compile(trip.rs232, *original);
        const std::unique_ptr<TVANTProjectData> decoded = Decompile(trip, image);
        EXPECT_EQ(Compare(*original, *decoded, NotCarriedBy(trip.rs232)).Differences(),
                  std::vector<std::string>{});
    }
}

// A fixture image read back and compiled again must give the same bytes, so reading loses nothing
// the compiler writes.
TEST_F(VantRoundTripTest, AnImageReadBackCompilesToTheSameBytes) {
    const std::pair<const char*, bool> fixtures[] = {{"vant_ps2_kbd32.hex", false},
                                                     {"vant_rs232_kbd32.hex", true}};
    for (const auto& [file, rs232] : fixtures) {
        SCOPED_TRACE(file);
        const Bytes image = testing::ReadHexFixture(file);
        const std::unique_ptr<TVANTProjectData> decoded =
            Decompile(RoundTrips()[rs232 ? 1 : 0], image);
        if (!rs232) {
            // The Caps/Num correction travels in the descriptor.
            decoded->PS2()->CapsNumCorrection = true;
        }
        EXPECT_EQ(Compile(rs232, *decoded), image);
    }
    // The 105-key project has no fixture file, so its own compiled image serves as the reference.
    const RoundTrip& qel = RoundTrips()[2];
    const Bytes image = Compile(false, *qel.project());
    EXPECT_EQ(Compile(false, *Decompile(qel, image)), image);
}

TEST_F(VantRoundTripTest, EveryFieldListedAsNotCarriedIsLostInTheRoundTrip) {
    // The list must not hide anything that does come back: each entry is lost on its own.
    for (const RoundTrip& trip : RoundTrips()) {
        // The 105-key project does not get AddWhatIsNotCarried, so most listed fields would hold
        // the same default values on both sides and show no difference.
        if (std::string(trip.what).starts_with("QEL")) {
            continue;
        }
        SCOPED_TRACE(trip.what);
        const std::unique_ptr<TVANTProjectData> original = trip.project();
        const std::unique_ptr<TVANTProjectData> decoded =
            Decompile(trip, Compile(trip.rs232, *original));
        // An empty skip set records every difference, so Differs can be asked about each listed
        // field.
        const Comparison all = Compare(*original, *decoded, {});
        for (const Field field : NotCarriedBy(trip.rs232)) {
            EXPECT_TRUE(all.Differs(field)) << "field " << static_cast<int>(field);
        }
    }
}

// A macro on layer 0 of key 0 and the form it comes back in.
struct LossyCase {
    const char* what;
    bool rs232;
    // Elements added to key 0's layer 0 down sequence, in order.
    Elements down;
    // The down sequence expected after reading back. The split pauses imply a pause unit of a
    // tenth of a second: 20 becomes 15 and 5, and 31 becomes 15, 15 and 1.
    Elements expected;
};

TEST_F(VantRoundTripTest, ElementsTheImageCannotHoldAsTheyAreComeBackChanged) {
    using enum ElementKind;
    const LossyCase cases[] = {
        {"a key down directly followed by its up comes back as a click",
         false,
         {{KeyDown, kKeyA}, {KeyUp, kKeyA}},
         {{Click, kKeyA}}},
        {"a pause longer than 1.5 s comes back split",
         false,
         {{Pause, 20}},
         {{Pause, 15}, {Pause, 5}}},
        {"a set-1 code that is a key's set-2 code comes back as that key",
         false,
         {{Set1Code, 14}},
         {{KeyDown, 1}}},
        {"a key without a set-2 code is left out",
         false,
         {{Click, 5}, {Click, kKeyA}},
         {{Click, kKeyA}}},
        {"a key with another key's codes comes back as the first of them",
         false,
         {{Click, 68}},
         {{Click, 67}}},
        {"characters, bytes and device commands are left out on PS/2",
         false,
         {{Character, 'a'}, {RawByte, 1}, {DeviceCommand, 0x60}, {Click, kKeyB}},
         {{Click, kKeyB}}},
        {"printable bytes come back as characters, others as raw bytes",
         true,
         {{RawByte, 'A'}, {Character, 0x0D}},
         {{Character, 'A'}, {RawByte, 0x0D}}},
        {"the character 0xFF is left out",
         true,
         {{Character, 'A'}, {Character, 0xFF}},
         {{Character, 'A'}}},
        {"keys and device commands are left out on RS232",
         true,
         {{Click, kKeyA}, {DeviceCommand, 0x60}, {Character, 'x'}},
         {{Character, 'x'}}},
        {"a pause longer than 1.5 s comes back split on RS232",
         true,
         {{Pause, 31}},
         {{Pause, 15}, {Pause, 15}, {Pause, 1}}},
    };
    for (const LossyCase& c : cases) {
        SCOPED_TRACE(c.what);
        const RoundTrip& trip = RoundTrips()[c.rs232 ? 1 : 0];
        // Each case starts from an empty data set, so only its own elements are compiled.
        std::unique_ptr<TVANTProjectData> data = trip.fresh();
        for (const TKeySeqElement& element : c.down) {
            data->KeyMatrix()->GetKey(0)->Layers[0].Down.Add(element);
        }
        const std::unique_ptr<TVANTProjectData> decoded = Decompile(trip, Compile(c.rs232, *data));
        const TKeySequence& down = decoded->KeyMatrix()->GetKey(0)->Layers[0].Down;
        EXPECT_EQ(Elements(down.begin(), down.end()), c.expected);
    }
}

// A change to a new data set and what reading its image back shows of it.
struct LossyKeyCase {
    const char* what;
    bool rs232;
    // Applied to an empty data set before compiling.
    std::function<void(TVANTProjectData&)> change;
    // Runs its expectations on the data set read back.
    std::function<void(const TVANTProjectData&)> check;
};

TEST_F(VantRoundTripTest, KeysAndTracksTheImageCannotHoldAsTheyAreComeBackChanged) {
    const LossyKeyCase cases[] = {
        {"a free-access key on PS/2 sends nothing and comes back as an empty macro", false,
         [](TVANTProjectData& d) { d.KeyMatrix()->GetKey(0)->KeyType = kKeyTypeFreeAccess; },
         [](const TVANTProjectData& d) { EXPECT_TRUE(d.KeyMatrix()->GetKey(0)->IsEmpty()); }},
        {"a free-access key on RS232 comes back as one", true,
         [](TVANTProjectData& d) { d.KeyMatrix()->GetKey(0)->KeyType = kKeyTypeFreeAccess; },
         [](const TVANTProjectData& d) {
             EXPECT_EQ(d.KeyMatrix()->GetKey(0)->KeyType, kKeyTypeFreeAccess);
         }},
        {"a layer holding nothing but autorepeat is not compiled", false,
         [](TVANTProjectData& d) { d.KeyMatrix()->GetKey(0)->Layers[0].AutoRepeat = true; },
         [](const TVANTProjectData& d) {
             EXPECT_FALSE(d.KeyMatrix()->GetKey(0)->Layers[0].AutoRepeat);
         }},
        {"LRC without the sentinels is not sent and comes back off", false,
         [](TVANTProjectData& d) { d.MSR()->Tracks[0].Sentinels = false; },
         [](const TVANTProjectData& d) {
             EXPECT_FALSE(d.MSR()->Tracks[0].Sentinels);
             EXPECT_FALSE(d.MSR()->Tracks[0].LRC);
         }},
        {"a merged key comes back as single keys with its content", false,
         [](TVANTProjectData& d) {
             // Set to goBottomRight, the key at column 1, row 1 covers the cells at columns 1 and
             // 2, rows 1 and 2, which the check expects back as four single keys.
             TContainerAbstractKey& key = *d.KeyMatrix()->KeyAt(1, 1);
             key.Shape = goBottomRight;
             key.Layers[0].Down.Add(ElementKind::Click, kKeyA);
         },
         [](const TVANTProjectData& d) {
             const std::pair<int, int> cells[] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};
             for (const auto& [col, row] : cells) {
                 const TContainerAbstractKey& key = *d.KeyMatrix()->KeyAt(col, row);
                 EXPECT_EQ(key.Shape, goCenter);
                 // Each caption is made again from the key's content, so every cell shows the
                 // click on key A.
                 EXPECT_EQ(key.Caption, "A") << col << "," << row;
             }
         }},
    };
    for (const LossyKeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        const RoundTrip& trip = RoundTrips()[c.rs232 ? 1 : 0];
        std::unique_ptr<TVANTProjectData> data = trip.fresh();
        c.change(*data);
        c.check(*Decompile(trip, Compile(c.rs232, *data)));
    }
}

}  // namespace
}  // namespace zt
