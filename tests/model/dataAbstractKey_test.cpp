/*
 * Checks the key model: how a TKeySequence merges, appends, assigns and deletes elements, when a
 * TKeyLayer counts as empty, and how a TContainerAbstractKey copies, clones, clears and describes
 * itself. It also checks how sequences shared by a set of keys are found. Sequences are built with
 * Fill and the element makers from the support header, and are read back with ElementsOf so they
 * can be compared as plain element lists. Table tests run each case on a fresh object and stream
 * the case's name or size into the failure message.
 */
#include "model/dataAbstractKey.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/ContentManagement.h"
#include "support/key_sequences.h"

namespace zt {
namespace {

using namespace zt::testing;
using Elements = ElementList;

// MergeClicks turns a Down that is directly followed by an Up of the same key into one Click. An
// Up of another key, a pause between the two, or a second Up is left as it is. For example, Down
// A, Down B, Up B, Up A merges only the inner pair and gives Down A, Click B, Up A.
TEST(KeySequenceTest, MergeClicksJoinsEachDownWithItsDirectlyFollowingUp) {
    const std::pair<Elements, Elements> cases[] = {
        {{Down(kKeyA), Up(kKeyA), Up(kKeyA)}, {Click(kKeyA), Up(kKeyA)}},
        {{Down(kKeyA), Down(kKeyB), Up(kKeyB), Up(kKeyA)}, {Down(kKeyA), Click(kKeyB), Up(kKeyA)}},
        {{Down(kKeyA), Up(kKeyA), Down(kKeyA), Up(kKeyA)}, {Click(kKeyA), Click(kKeyA)}},
        {{Down(kKeyA), Up(kKeyB)}, {Down(kKeyA), Up(kKeyB)}},
        {{Down(kKeyA), Pause(3), Up(kKeyA)}, {Down(kKeyA), Pause(3), Up(kKeyA)}},
        {{}, {}},
    };
    // The input size goes into the failure message because it is the only thing that tells the
    // cases apart.
    for (const auto& [input, merged] : cases) {
        TKeySequence sequence;
        Fill(sequence, input);
        sequence.MergeClicks();
        EXPECT_EQ(ElementsOf(sequence), merged) << ::testing::PrintToString(input.size());
    }
}

// A target built without a content manager adds the source's elements after its own, unchanged,
// whatever their kind.
TEST(KeySequenceTest, AppendWithoutManagerCopiesElementsUnchanged) {
    TKeySequence source;
    Fill(source, {Char('a'), Raw(0x1B), Down(kKeyA)});
    TKeySequence target;
    target.Add(Pause(1));
    target.Append(source);
    EXPECT_EQ(ElementsOf(target), (Elements{Pause(1), Char('a'), Raw(0x1B), Down(kKeyA)}));
}

// With the ZEPT keys manager, Append converts what it takes: the character 'a' arrives as a click
// of key A. Add goes around that conversion, so the raw character becomes a second element and the
// count is 2.
TEST(KeySequenceTest, AppendNormalisesThroughTheManager) {
    TKeySequence source;
    Fill(source, {Char('a')});
    TKeySequence target(&ZEPTKeysContentManager());
    target.Append(source);
    EXPECT_EQ(ElementsOf(target), (Elements{Click(kKeyA)}));
    // Add stores what it is given.
    target.Add(Char('a'));
    EXPECT_EQ(target.Count(), 2u);
}

// The same object is both source and target. The expected lists show that Assign keeps the
// sequence as it was, and that Append doubles it exactly once.
TEST(KeySequenceTest, AssigningOrAppendingASequenceToItselfIsSafe) {
    TKeySequence sequence;
    Fill(sequence, {Click(kKeyA), Pause(2)});
    sequence.Assign(sequence);
    EXPECT_EQ(ElementsOf(sequence), (Elements{Click(kKeyA), Pause(2)}));
    sequence.Append(sequence);
    EXPECT_EQ(ElementsOf(sequence), (Elements{Click(kKeyA), Pause(2), Click(kKeyA), Pause(2)}));
}

// Index 2 is past the end of a two-element sequence and is ignored. Index 0 then removes A, which
// leaves B.
TEST(KeySequenceTest, DeleteOutsideTheSequenceChangesNothing) {
    TKeySequence sequence;
    Fill(sequence, {Click(kKeyA), Click(kKeyB)});
    sequence.Delete(2);
    sequence.Delete(0);
    EXPECT_EQ(ElementsOf(sequence), (Elements{Click(kKeyB)}));
}

// Each case changes one field of a new layer. Only AutoRepeat leaves the layer empty. Clear must
// then make every case empty again, and it must also reset AutoRepeat to false.
TEST(KeyLayerTest, EmptinessIgnoresAutoRepeatOnly) {
    struct Case {
        const char* what;
        void (*change)(TKeyLayer&);
        bool empty;
    };
    const Case cases[] = {
        {"new layer", [](TKeyLayer&) {}, true},
        {"autorepeat", [](TKeyLayer& l) { l.AutoRepeat = true; }, true},
        {"click", [](TKeyLayer& l) { l.Click = KeyClick::Short; }, false},
        {"caps", [](TKeyLayer& l) { l.CapsAction = LockAction::ForceOn; }, false},
        {"num", [](TKeyLayer& l) { l.NumAction = LockAction::ForceOff; }, false},
        {"access", [](TKeyLayer& l) { l.AccessLevel = 2; }, false},
        {"down", [](TKeyLayer& l) { l.Down.Add(Pause(0)); }, false},
        {"up", [](TKeyLayer& l) { l.Up.Add(Click(kKeyA)); }, false},
    };
    for (const Case& c : cases) {
        TKeyLayer layer(nullptr);
        c.change(layer);
        EXPECT_EQ(layer.IsEmpty(), c.empty) << c.what;
        layer.Clear();
        EXPECT_TRUE(layer.IsEmpty()) << c.what << " after Clear";
        EXPECT_FALSE(layer.AutoRepeat) << c.what;
    }
}

// A key with something in every field that Assign copies and in those it leaves alone.
void FillKey(TContainerAbstractKey& key) {
    key.Used = true;
    key.Caption = "Total";
    key.Label = "\x01label";
    key.Shape = 3;
    key.KeyType = kKeyTypeMacro;
    key.Position = 17;
    key.Col = 2;
    key.Row = 1;
    key.LabelWidth = 1.3;
    // Every layer gets values taken from its own index, so a copy that mixes up layers shows up as
    // a difference. AutoRepeat alternates between even and odd layers.
    for (int i = 0; i < kLayerCount; ++i) {
        TKeyLayer& layer = key.Layers[static_cast<std::size_t>(i)];
        layer.Down.Add(Click(kKeyA + i));
        layer.Up.Add(Pause(i));
        layer.AutoRepeat = i % 2 == 0;
        layer.Click = KeyClick::Long;
        layer.CapsAction = LockAction::ForceOn;
        layer.NumAction = LockAction::ForceOff;
        layer.AccessLevel = i;
    }
}

// A container of another class, used to show that a key refuses content from it. Clone only makes
// a new, empty one.
class OtherContainer final : public TAbstractDataContainer {
public:
    std::unique_ptr<TAbstractDataContainer> Clone() const override {
        return std::make_unique<OtherContainer>();
    }
};

// Assign copies the content and sets Source to the source's Id. The target keeps its own cell and
// Position (5, 6, 46). LabelWidth is not copied either, so it stays at 0.0 instead of becoming
// 1.3.
TEST(KeyTest, AssignCopiesContentAndSourceButNotPlaceOrGeometry) {
    TContainerAbstractKey source;
    FillKey(source);
    TContainerAbstractKey target;
    target.Col = 5;
    target.Row = 6;
    target.Position = 46;
    ASSERT_TRUE(target.CanAssign(source));
    target.Assign(source);
    EXPECT_TRUE(target.HasSameContent(source));
    EXPECT_EQ(target.Source, source.Id());
    EXPECT_EQ(target.Col, 5);
    EXPECT_EQ(target.Row, 6);
    EXPECT_EQ(target.Position, 46);
    EXPECT_EQ(target.LabelWidth, 0.0);
}

// before is a snapshot taken through Assign. Because CanAssign rejects the other class, Assign
// changes no content and leaves Source as none.
TEST(KeyTest, AssignFromAnotherContainerClassChangesNothing) {
    TContainerAbstractKey key;
    FillKey(key);
    TContainerAbstractKey before;
    before.Assign(key);
    const OtherContainer other;
    EXPECT_FALSE(key.CanAssign(other));
    key.Assign(other);
    EXPECT_TRUE(key.HasSameContent(before));
    EXPECT_TRUE(key.Source.IsNone());
}

// The clone gets a new Id, its Source points at the original, and it keeps the same cell and
// content manager; its layer sequences hold that manager too. Clearing one of its layers leaves
// the original's single element in place, so the sequences are not shared.
TEST(KeyTest, CloneIsAnIndependentCopyInTheSameCell) {
    TContainerAbstractKey key(&ZEPTKeysContentManager());
    FillKey(key);
    const auto clone = key.Clone();
    auto& copy = dynamic_cast<TContainerAbstractKey&>(*clone);
    EXPECT_TRUE(copy.HasSameContent(key));
    EXPECT_EQ(copy.Col, key.Col);
    EXPECT_EQ(copy.Row, key.Row);
    EXPECT_EQ(copy.Source, key.Id());
    EXPECT_NE(copy.Id(), key.Id());
    EXPECT_EQ(copy.ContentManager(), key.ContentManager());
    EXPECT_EQ(copy.Layers[1].Down.ContentManager, &ZEPTKeysContentManager());
    copy.Layers[0].Down.Clear();
    EXPECT_EQ(key.Layers[0].Down.Count(), 1u);
}

// Caption and Shape are reset, while Label and Used survive. The key is given a step type first,
// so IsEmpty afterwards covers the type as well as the layers.
TEST(KeyTest, ClearEmptiesTheKeyButKeepsLabelAndUse) {
    TContainerAbstractKey key;
    FillKey(key);
    key.KeyType = kKeyTypeStepUp;
    key.Clear();
    EXPECT_TRUE(key.IsEmpty());
    EXPECT_TRUE(key.Caption.empty());
    EXPECT_EQ(key.Shape, 0);
    EXPECT_EQ(key.Label, "\x01label");
    EXPECT_TRUE(key.Used);
}

// AutoRepeat alone leaves layer 2 empty, and a Down click makes layer 1 non-empty. Once the key
// has a lock-layer type, neither the key nor layer 0 counts as empty, even though no layer holds
// anything.
TEST(KeyTest, OnlyMacroKeysCanHaveEmptyLayers) {
    TContainerAbstractKey key;
    key.Layers[2].AutoRepeat = true;
    EXPECT_TRUE(key.IsEmpty());
    EXPECT_TRUE(key.IsLayerEmpty(2));
    key.Layers[1].Down.Add(Click(kKeyA));
    EXPECT_FALSE(key.IsLayerEmpty(1));
    key.Layers[1].Down.Clear();
    key.KeyType = kKeyTypeLockLayer0 + 1;
    EXPECT_FALSE(key.IsEmpty());
    EXPECT_FALSE(key.IsLayerEmpty(0));
}

// MakeCaption reads only the Down sequence of layer 0 and joins element names with spaces. A
// printable character shows as itself. A space, a control character or any raw byte shows as two
// hex digits and H: Char('\t') gives "09H" and Raw('A') gives "41H". Pauses, device commands and
// set-1 codes add nothing. Shift and lock types name their layer, counted from the type's base,
// whatever the content: kKeyTypeShiftLayer0 + 3 gives "Sh. Lv 3".
TEST(KeyTest, MakeCaptionDescribesTheKey) {
    struct Case {
        std::int32_t keyType;
        Elements down;
        const char* caption;
    };
    const Case cases[] = {
        {kKeyTypeMacro, {Char('a'), Char('\t'), Raw(0x1B)}, "a 09H 1BH"},
        {kKeyTypeMacro, {Char(' '), Char('!'), Raw('A')}, "20H ! 41H"},
        {kKeyTypeMacro,
         {Down(kKeyA), Pause(2), Up(kKeyA), Click(3), Click(79)},
         "A Enter NUM Enter"},
        {kKeyTypeMacro,
         {Pause(1), {ElementKind::DeviceCommand, 5}, {ElementKind::Set1Code, 1}},
         ""},
        {kKeyTypeMacro, {Click(0), Click(144), Char(0xC0)}, "\xC0"},
        {kKeyTypeShiftLayer0, {Char('a')}, "Sh. Lv 0"},
        {kKeyTypeShiftLayer0 + 3, {}, "Sh. Lv 3"},
        {kKeyTypeLockLayer0, {}, "Lv 0"},
        {kKeyTypeLockLayer0 + 3, {}, "Lv 3"},
        {kKeyTypeStepUp, {}, "Lv UP"},
        {kKeyTypeStepDown, {}, "Lv DN"},
        {kKeyTypeFreeAccess, {}, "FREE ACCESS Mode"},
    };
    for (const Case& c : cases) {
        TContainerAbstractKey key;
        key.KeyType = c.keyType;
        Fill(key.Layers[0].Down, c.down);
        key.Layers[1].Down.Add(Char('z'));  // only layer 0 counts
        EXPECT_EQ(key.MakeCaption(), c.caption) << "key type " << c.keyType;
    }
}

// GetCommonLayerSequences fills down and up with the given layer's sequences when every key holds
// equal ones there. AutoRepeat is not compared.
TEST(KeyTest, CommonLayerSequencesNeedEqualSequencesInEveryKey) {
    TContainerAbstractKey a;
    TContainerAbstractKey b;
    TContainerAbstractKey c;
    for (TContainerAbstractKey* key : {&a, &b, &c}) {
        key->Layers[1].Down.Add(Click(kKeyA));
        key->Layers[1].Up.Add(Pause(1));
    }
    c.Layers[1].AutoRepeat = true;  // not compared
    TKeySequence down;
    TKeySequence up;
    std::vector<const TContainerAbstractKey*> keys = {&a, &b, &c};
    GetCommonLayerSequences(keys, 1, down, up);
    EXPECT_EQ(ElementsOf(down), (Elements{Click(kKeyA)}));
    EXPECT_EQ(ElementsOf(up), (Elements{Pause(1)}));

    // Now only b's Up differs. Both outputs come back empty, including down, even though every
    // Down still matches.
    b.Layers[1].Up.Add(Pause(1));
    GetCommonLayerSequences(keys, 1, down, up);
    EXPECT_TRUE(down.IsEmpty());
    EXPECT_TRUE(up.IsEmpty());

    // With no keys at all, the output stays empty.
    GetCommonLayerSequences({}, 1, down, up);
    EXPECT_TRUE(down.IsEmpty());
}

}  // namespace
}  // namespace zt
