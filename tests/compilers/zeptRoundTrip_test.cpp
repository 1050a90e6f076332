// Compiling a project and reading the image back gives the project again, for everything the
// image carries. The table below lists what it does not carry; the comparison skips exactly
// those fields and compares all others.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "compilers/abstractcompiler.h"
#include "imageHelpers.h"
#include "model/dataPWR.h"
#include "model/keyshapes.h"
#include "model/projectDataSets.h"
#include "sequenceHelpers.h"

namespace zt {
namespace {

using namespace zt::testing;

// What the round-trip comparison can look at; each compared value is filed under one of these, and
// kNotCarried decides which are skipped.
enum class Field {
    // Carried by the image.
    KeyType,
    KeyShape,
    KeyCaption,  // of a single key: rebuilt from the key's content, as the project shows it
    LayerSequences,
    LayerFlags,  // autorepeat, click, access level
    LayerCapsNum,
    TrackSequences,
    TouchUsers,
    TouchUnrecognisedUserMacro,
    // Not carried.
    MergedKeyCaption,
    KeyLabel,
    KeyUsed,
    KeyLabelGeometry,
    MatrixLabelSettings,
    MatrixProtected,
    LayersPastLayerCount,
    UnsentTrackSequences,
    TrackFlags,
    InterfaceSettings,
    TouchMode,
    FingerprintModule,
    PowerModuleSettings,
};

// One skipped field with the reason the image does not hold it; why is not read by any check.
struct NotCarried {
    Field field;
    const char* why;
};

// What a second-generation image does not carry.
constexpr NotCarried kNotCarried[] = {
    {Field::MergedKeyCaption, "a merged key's record gives no caption: the key keeps its own"},
    {Field::KeyLabel, "key-cap labels live in the project file"},
    {Field::KeyUsed, "the project window marks the cells that hold keys"},
    {Field::KeyLabelGeometry, "the key-matrix view computes it"},
    {Field::MatrixLabelSettings, "label settings live in the project file"},
    {Field::MatrixProtected, "the model or module kind says it"},
    {Field::LayersPastLayerCount, "only the layers below the layer count are compiled"},
    {Field::UnsentTrackSequences,
     "a disabled track is not compiled, nor a ZEPT reader's fourth record"},
    {Field::TrackFlags, "enabled, sentinels and LRC travel in the configuration block (VANT2) "
                        "or the reader module's settings (ZEPT)"},
    {Field::InterfaceSettings, "layer count, delays, rates and serial settings travel in the "
                               "configuration block"},
    {Field::TouchMode, "travels in the configuration block"},
    {Field::FingerprintModule, "the users live in the module itself; mode and security level "
                               "travel in the configuration block"},
    {Field::PowerModuleSettings, "travel in the power module's own commands"},
};

// A field is carried unless kNotCarried lists it, so listing a field there is all it takes to stop
// comparing it.
bool Carried(Field field) {
    return std::none_of(std::begin(kNotCarried), std::end(kNotCarried),
                        [field](const NotCarried& entry) { return entry.field == field; });
}

template <typename T>
void Same(Field field, const T& original, const T& decoded, const std::string& where) {
    // Fields that are not carried are still visited but never checked, so the call sites name
    // every field whether or not it is compared.
    if (Carried(field)) {
        EXPECT_EQ(original, decoded) << where;
    }
}

// A pause longer than one pause command holds is carried as several pauses.
ElementList AsTheDeviceHoldsIt(const TKeySequence& sequence) {
    ElementList elements;
    for (const TKeySeqElement& element : sequence) {
        if (element.Kind != ElementKind::Pause) {
            elements.push_back(element);
            continue;
        }
        // A pause of 40 becomes 15, 15 and 10; a pause of 0 still gives one Pause(0), since the
        // loop body runs before the test.
        std::int32_t rest = element.Value;
        do {
            elements.push_back(Pause(std::min(rest, 15)));
            rest -= std::min(rest, 15);
        } while (rest > 0);
    }
    return elements;
}

void CompareSequences(Field field, const TKeySequence& original, const TKeySequence& decoded,
                      const std::string& where) {
    // The original is brought to the device's form and the decoded sequence taken as a plain list
    // before the two are compared.
    Same(field, AsTheDeviceHoldsIt(original), ElementsOf(decoded), where);
}

void CompareMatrices(const TKeyMatrixData& original, const TKeyMatrixData& decoded,
                     int layerCount, const std::string& where) {
    Same(Field::MatrixProtected, original.Protected, decoded.Protected, where);
    Same(Field::MatrixLabelSettings, original.LabelRadius, decoded.LabelRadius, where);
    // ASSERT stops the comparison when the key counts differ, since GetKey(i) below indexes both
    // matrices.
    ASSERT_EQ(original.KeyCount(), decoded.KeyCount()) << where;
    for (std::size_t i = 0; i < original.KeyCount(); ++i) {
        const TContainerAbstractKey& a = *original.GetKey(i);
        const TContainerAbstractKey& b = *decoded.GetKey(i);
        const std::string key = where + " key " + std::to_string(i);
        Same(Field::KeyType, a.KeyType, b.KeyType, key);
        Same(Field::KeyShape, a.Shape, b.Shape, key);
        // Only single keys (goCenter) have their caption compared; a merged key's caption falls
        // under MergedKeyCaption and is skipped.
        Same(a.Shape == goCenter ? Field::KeyCaption : Field::MergedKeyCaption, a.Caption,
             b.Caption, key);
        Same(Field::KeyLabel, a.Label, b.Label, key);
        Same(Field::KeyUsed, a.Used, b.Used, key);
        Same(Field::KeyLabelGeometry, a.LabelWidth, b.LabelWidth, key);
        for (int layer = 0; layer < kLayerCount; ++layer) {
            const std::string at = key + " layer " + std::to_string(layer);
            // Layers at or above the project's layer count are skipped while LayersPastLayerCount
            // stays in kNotCarried.
            if (layer >= layerCount && !Carried(Field::LayersPastLayerCount)) {
                continue;
            }
            const TKeyLayer& la = a.Layers[static_cast<std::size_t>(layer)];
            const TKeyLayer& lb = b.Layers[static_cast<std::size_t>(layer)];
            CompareSequences(Field::LayerSequences, la.Down, lb.Down, at + " down");
            CompareSequences(Field::LayerSequences, la.Up, lb.Up, at + " up");
            Same(Field::LayerFlags, la.AutoRepeat, lb.AutoRepeat, at);
            Same(Field::LayerFlags, la.Click, lb.Click, at);
            Same(Field::LayerFlags, la.AccessLevel, lb.AccessLevel, at);
            Same(Field::LayerCapsNum, la.CapsAction, lb.CapsAction, at);
            Same(Field::LayerCapsNum, la.NumAction, lb.NumAction, at);
        }
    }
}

void CompareReaders(const TMSRData& original, const TMSRData& decoded, bool zeptModule,
                    const std::string& where) {
    // An advanced reader is told apart by its dynamic type.
    const bool advanced = dynamic_cast<const TAdvancedMSRData*>(&original) != nullptr;
    for (std::size_t t = 0; t < TMSRData::kTrackCount; ++t) {
        const TMSR_TrackData& a = original.Tracks[t];
        const TMSR_TrackData& b = decoded.Tracks[t];
        const std::string track = where + " track " + std::to_string(t + 1);
        Same(Field::TrackFlags, a.Enabled, b.Enabled, track);
        Same(Field::TrackFlags, a.Sentinels, b.Sentinels, track);
        Same(Field::TrackFlags, a.LRC, b.LRC, track);
        // A ZEPT reader module sends every record below kOnFailRecord; a VANT2 reader sends its
        // enabled tracks and, when advanced, also the on-fail record. Sequences of unsent tracks
        // are skipped.
        const bool sent = zeptModule ? t < TMSRData::kOnFailRecord
                                     : a.Enabled || (advanced && t == TMSRData::kOnFailRecord);
        const Field field = sent ? Field::TrackSequences : Field::UnsentTrackSequences;
        CompareSequences(field, a.Header, b.Header, track + " header");
        CompareSequences(field, a.Terminator, b.Terminator, track + " terminator");
    }
}

void CompareTouch(const TTouchData& original, const TTouchData& decoded) {
    Same(Field::TouchMode, original.Mode, decoded.Mode, "touch");
    CompareSequences(Field::TouchUnrecognisedUserMacro, original.UnrecognisedUserMacro,
                     decoded.UnrecognisedUserMacro, "touch macro");
    // The counts are compared first; the loop then walks only the shorter list, so it never
    // indexes past either.
    Same(Field::TouchUsers, original.Users.Count(), decoded.Users.Count(), "touch users");
    for (std::size_t i = 0; i < std::min(original.Users.Count(), decoded.Users.Count()); ++i) {
        const TTouchUser& a = original.Users.GetUser(i);
        const TTouchUser& b = decoded.Users.GetUser(i);
        const std::string user = "touch user " + std::to_string(i);
        CompareSequences(Field::TouchUsers, a.Password, b.Password, user);
        Same(Field::TouchUsers, a.UserName, b.UserName, user);
        Same(Field::TouchUsers, a.KeyCode, b.KeyCode, user);
        Same(Field::TouchUsers, a.AccessLevel, b.AccessLevel, user);
    }
}

void CompareVant2(const TVANT2ProjectData& original, const TVANT2ProjectData& decoded) {
    Same(Field::InterfaceSettings, original.LayerCount(), decoded.LayerCount(), "layer count");
    // Each part is compared only when the original has it; the decoded project must then have it
    // too, as it is dereferenced.
    if (original.KeyMatrix() != nullptr) {
        CompareMatrices(*original.KeyMatrix(), *decoded.KeyMatrix(), original.LayerCount(),
                        "matrix");
    }
    if (original.MSR() != nullptr) {
        CompareReaders(*original.MSR(), *decoded.MSR(), false, "reader");
    }
    if (original.Touch() != nullptr) {
        CompareTouch(*original.Touch(), *decoded.Touch());
    }
    // The user count is filed under FingerprintModule and so is not compared.
    if (original.KYN() != nullptr) {
        Same(Field::FingerprintModule, original.KYN()->Users.Count(),
             decoded.KYN()->Users.Count(), "fingerprint users");
    }
}

void CompareZept(const TZEPTAbstractProjectData& original,
                 const TZEPTAbstractProjectData& decoded) {
    Same(Field::InterfaceSettings, original.LayerCount(), decoded.LayerCount(), "layer count");
    // Modules pair up by index, so the decoded project must list them in the original order.
    ASSERT_EQ(original.ModuleCount(), decoded.ModuleCount());
    for (std::size_t i = 0; i < original.ModuleCount(); ++i) {
        const std::string where = "module " + std::to_string(i);
        if (const auto* matrix = dynamic_cast<const TKeyMatrixData*>(original.GetModule(i))) {
            // The reference dynamic_cast throws std::bad_cast when the decoded module at i has
            // another type, which fails the test.
            CompareMatrices(*matrix, dynamic_cast<const TKeyMatrixData&>(*decoded.GetModule(i)),
                            original.LayerCount(), where);
        } else if (const auto* reader = dynamic_cast<const TMSRData*>(original.GetModule(i))) {
            CompareReaders(*reader, dynamic_cast<const TMSRData&>(*decoded.GetModule(i)), true,
                           where);
        }
    }
    if (original.PWR() != nullptr) {
        Same(Field::PowerModuleSettings, original.PWR()->AccessCode, decoded.PWR()->AccessCode,
             "power module");
    }
}

// What the communication layer reads from the device besides the image: the settings that
// the image does not carry. Applied before the decoded project is compiled again.
void CarryConfiguration(const TAbstractRootDataList& original, TAbstractRootDataList& decoded) {
    // Every original part with ModuleType 0 is assigned onto every decoded part, whatever that
    // part's own type.
    for (std::size_t i = 0; i < original.Count(); ++i) {
        const TAbstractRootData& part = original.GetItem(i);
        if (part.ModuleType != 0) {
            continue;
        }
        for (std::size_t j = 0; j < decoded.Count(); ++j) {
            decoded.GetItem(j).Assign(part);
        }
    }
    // Only each track's Enabled flag is copied, as it decides which tracks get compiled.
    const auto flagsFrom = [](const TMSRData& from, TMSRData& to) {
        for (std::size_t t = 0; t < TMSRData::kTrackCount; ++t) {
            to.Tracks[t].Enabled = from.Tracks[t].Enabled;
        }
    };
    // Reader flags and touch mode are carried only for VANT2 projects.
    if (const auto* vant2 = dynamic_cast<const TVANT2ProjectData*>(&original)) {
        auto& target = dynamic_cast<TVANT2ProjectData&>(decoded);
        if (vant2->MSR() != nullptr) {
            flagsFrom(*vant2->MSR(), *target.MSR());
        }
        if (vant2->Touch() != nullptr) {
            target.Touch()->Mode = vant2->Touch()->Mode;
        }
    }
}

TEST(ZeptRoundTripTest, DecompilingACompiledImageGivesBackWhatTheImageCarries) {
    RegisterCompilerTexts();
    for (const FixtureProject& project : FixtureProjects()) {
        SCOPED_TRACE(project.file);
        const auto original = project.build();
        TErrorManager errors;
        const TBytes image = CompileImage(project.encoding, *original, errors);
        // An empty image would leave nothing to decode or compare.
        ASSERT_FALSE(image.empty());

        // The decoded project starts from create() rather than build(), so everything compared
        // comes from the image.
        const auto decoded = project.create();
        ASSERT_EQ(DecompileImage(project.encoding, image, *decoded, project.deviceModuleCodes),
                  TImageResult::Decompiled);
        if (project.zept) {
            CompareZept(dynamic_cast<const TZEPTAbstractProjectData&>(*original),
                        dynamic_cast<const TZEPTAbstractProjectData&>(*decoded));
        } else {
            CompareVant2(dynamic_cast<const TVANT2ProjectData&>(*original),
                         dynamic_cast<const TVANT2ProjectData&>(*decoded));
        }

        // With the configuration that travels apart, the decoded project compiles to the
        // very same image.
        CarryConfiguration(*original, *decoded);
        TErrorManager again;
        // Compared as hex so that a mismatch prints the bytes.
        EXPECT_EQ(Hex(CompileImage(project.encoding, *decoded, again)), Hex(image));
    }
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

using namespace zt::testing;

// Returns nullptr for a value outside the three encodings; every case here uses one of them.
std::unique_ptr<TVANT2ProjectData> KeyboardFor(Encoding encoding) {
    switch (encoding) {
        case Encoding::PS2:
            return std::make_unique<TVANT2_PS2_KBD32ProjectData>();
        case Encoding::USB:
            return std::make_unique<TVANT2_USB_KBD32ProjectData>();
        case Encoding::RS232:
            return std::make_unique<TVANT2_RS232_KBD32ProjectData>();
    }
    return nullptr;
}

// build sets up the original matrix; expect checks the decoded one.
struct LossyCase {
    const char* name;
    Encoding encoding;
    std::function<void(TKeyMatrixData&)> build;
    std::function<void(const TKeyMatrixData&)> expect;
};

TEST(ZeptRoundTripTest, KnownLossyCasesComeBackAsTheDeviceHoldsThem) {
    RegisterCompilerTexts();
    const std::vector<LossyCase> cases = {
        {"a key reaching left comes back anchored at its left cell", Encoding::PS2,
         [](TKeyMatrixData& m) {
             // Key 8 is column 1, row 0; reaching left it also covers cell 0, and the decoder puts
             // the anchor there with goRight.
             m.GetKey(8)->Shape = goLeft;
             Fill(m.GetKey(8)->Layers[0].Down, {Click(kKeyA)});
         },
         [](const TKeyMatrixData& m) {
             EXPECT_EQ(m.GetKey(0)->Shape, goRight);
             EXPECT_EQ(ElementsOf(m.GetKey(0)->Layers[0].Down), (ElementList{Click(kKeyA)}));
             EXPECT_TRUE(m.GetKey(8)->IsEmpty());
         }},
        {"a key reaching up comes back anchored at its upper cell", Encoding::USB,
         [](TKeyMatrixData& m) {
             // Key 1 reaching up covers cell 0, which becomes the anchor with goBottom.
             m.GetKey(1)->Shape = goTop;
             Fill(m.GetKey(1)->Layers[0].Down, {Click(kKeyA)});
         },
         [](const TKeyMatrixData& m) {
             EXPECT_EQ(m.GetKey(0)->Shape, goBottom);
             EXPECT_EQ(m.GetKey(0)->Caption, "") << "a merged key's record gives no caption";
             EXPECT_TRUE(m.GetKey(1)->IsEmpty());
         }},
        {"bytes that show as characters come back as characters, others as raw bytes",
         Encoding::RS232,
         [](TKeyMatrixData& m) {
             // The form that comes back follows the byte, not how it was written: Char(0x0D)
             // returns as Raw, while Raw('a') and Raw(0xC0) return as Char.
             Fill(m.GetKey(0)->Layers[0].Down, {Char(0x0D), Raw('a'), Raw(0xC0)});
         },
         [](const TKeyMatrixData& m) {
             EXPECT_EQ(ElementsOf(m.GetKey(0)->Layers[0].Down),
                       (ElementList{Raw(0x0D), Char('a'), Char(0xC0)}));
         }},
        {"free access mode has no USB command", Encoding::USB,
         [](TKeyMatrixData& m) { m.GetKey(0)->KeyType = kKeyTypeFreeAccess; },
         [](const TKeyMatrixData& m) {
             EXPECT_EQ(m.GetKey(0)->KeyType, kKeyTypeMacro);
             EXPECT_TRUE(m.GetKey(0)->IsEmpty());
         }},
        {"a set-1 code that is a key's make code comes back as that key", Encoding::PS2,
         [](TKeyMatrixData& m) { Fill(m.GetKey(0)->Layers[0].Down, {Set1(14)}); },
         [](const TKeyMatrixData& m) {
             EXPECT_EQ(ElementsOf(m.GetKey(0)->Layers[0].Down), (ElementList{Down(1)}));
         }},
        {"CLEAR shares the codes of NUM 5", Encoding::PS2,
         [](TKeyMatrixData& m) { Fill(m.GetKey(0)->Layers[0].Down, {Click(68)}); },
         [](const TKeyMatrixData& m) {
             // Click(68) comes back as Click(67), the key with the same codes.
             EXPECT_EQ(ElementsOf(m.GetKey(0)->Layers[0].Down), (ElementList{Click(67)}));
         }},
        {"a key down right before its key up comes back as a click", Encoding::PS2,
         [](TKeyMatrixData& m) {
             // A down and an up of the same key, next to each other, are read back as one click.
             Fill(m.GetKey(0)->Layers[0].Down, {Down(kKeyA), Up(kKeyA)});
         },
         [](const TKeyMatrixData& m) {
             EXPECT_EQ(ElementsOf(m.GetKey(0)->Layers[0].Down), (ElementList{Click(kKeyA)}));
         }},
        {"a device command is not read back", Encoding::PS2,
         [](TKeyMatrixData& m) {
             // The command is dropped on reading and only the click remains.
             Fill(m.GetKey(0)->Layers[0].Down, {Click(kKeyA), Command(0xA4)});
         },
         [](const TKeyMatrixData& m) {
             EXPECT_EQ(ElementsOf(m.GetKey(0)->Layers[0].Down), (ElementList{Click(kKeyA)}));
         }},
        {"a device command that is a layer command turns the key into that key type",
         Encoding::PS2,
         [](TKeyMatrixData& m) {
             // Command(0x21) at the start of the down part is read back as key type
             // kKeyTypeShiftLayer0 + 1, and none of layer 0's down part is kept, the click
             // included.
             Fill(m.GetKey(0)->Layers[0].Down, {Command(0x21), Click(kKeyA)});
         },
         [](const TKeyMatrixData& m) {
             EXPECT_EQ(m.GetKey(0)->KeyType, kKeyTypeShiftLayer0 + 1);
             EXPECT_TRUE(m.GetKey(0)->Layers[0].Down.IsEmpty());
         }},
        {"Caps and Num actions of other key types come back", Encoding::PS2,
         [](TKeyMatrixData& m) {
             // A step-up key, not a shift-layer key; its caps and num actions must still survive.
             m.GetKey(0)->KeyType = kKeyTypeStepUp;
             m.GetKey(0)->Layers[0].CapsAction = LockAction::ForceOn;
             m.GetKey(0)->Layers[0].NumAction = LockAction::ForceOff;
         },
         [](const TKeyMatrixData& m) {
             EXPECT_EQ(m.GetKey(0)->KeyType, kKeyTypeStepUp);
             EXPECT_EQ(m.GetKey(0)->Layers[0].CapsAction, LockAction::ForceOn);
             EXPECT_EQ(m.GetKey(0)->Layers[0].NumAction, LockAction::ForceOff);
         }},
    };
    for (const LossyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Original and decoded come from the same factory, so both have the same parts.
        const auto original = KeyboardFor(c.encoding);
        c.build(*original->KeyMatrix());
        TErrorManager errors;
        const TBytes image = CompileImage(c.encoding, *original, errors);
        const auto decoded = KeyboardFor(c.encoding);
        ASSERT_EQ(DecompileImage(c.encoding, image, *decoded, {}), TImageResult::Decompiled);
        c.expect(*decoded->KeyMatrix());
    }
}

}  // namespace
}  // namespace zt
