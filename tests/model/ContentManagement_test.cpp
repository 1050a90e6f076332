/*
 * Tests the sequence normalisers and the content managers of each device kind. Keyboard managers
 * turn characters into key clicks, adding or releasing shift as the held shift keys require, and
 * the ASCII manager turns keys back into the characters they type. CheckNormaliser runs each table
 * case a second time to show that a normalised sequence comes out unchanged. Further tests check
 * three more things: assigning a key between kinds rewrites its macros, each manager's profile
 * picks its editors, and editor requests reach only editors installed through
 * InstallContentEditors, with nothing done while none are installed.
 */
#include "model/ContentManagement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/KeyConsts.h"
#include "model/SequenceNormalizers.h"
#include "model/dataAbstractKey.h"
#include "support/key_sequences.h"

namespace zt {
namespace {

using namespace zt::testing;
using Elements = ElementList;

// Per the cases below, key 24 types '1', or '!' with shift, and key 80 types no character.
constexpr int k1 = 24;
constexpr int kF1 = 80;

// One table row: a label for failure messages, the elements given, and the elements expected after
// normalising.
struct NormaliseCase {
    const char* what;
    Elements input;
    Elements output;
};

// Fills a fresh sequence with the elements, runs the normaliser in place, and reads the elements
// back.
Elements Normalised(void (*normalise)(TKeySequence&), const Elements& input) {
    TKeySequence sequence;
    Fill(sequence, input);
    normalise(sequence);
    return ElementsOf(sequence);
}

// Append normalises the whole sequence again each time, so a normalised sequence must come
// through unchanged.
void CheckNormaliser(void (*normalise)(TKeySequence&), const std::vector<NormaliseCase>& cases) {
    for (const NormaliseCase& c : cases) {
        const Elements once = Normalised(normalise, c.input);
        EXPECT_EQ(once, c.output) << c.what;
        EXPECT_EQ(Normalised(normalise, once), once) << c.what << ", normalised again";
    }
}

TEST(KeyboardNormaliserTest, TurnsCharactersIntoClicksWithShiftAsNeeded) {
    // A character that needs shift gets a left-shift press around its click, unless a shift key is
    // already held. A character that must not be shifted releases every held shift key first and
    // presses them again afterwards, in the reverse of the release order. Characters that no key
    // types, such as ESC, 0xC0 or values beyond a byte, are dropped.
    CheckNormaliser(
        NormalizeForKeyboard,
        {
            {"a A 1 !",
             {Char('a'), Char('A'), Char('1'), Char('!')},
             {Click(kKeyA), Down(kKeyLeftShift), Click(kKeyA), Up(kKeyLeftShift), Click(k1),
              Down(kKeyLeftShift), Click(k1), Up(kKeyLeftShift)}},
            {"raw bytes like characters", {Raw('a'), Raw('\t')}, {Click(kKeyA), Click(kKeyTab)}},
            {"no key types ESC or Cyrillic", {Char(0x1B), Char(0xC0), Raw(0x1B)}, {}},
            {"values beyond a byte", {Char(0x161), Char(-1)}, {}},
            {"other elements pass",
             {Pause(5), Command(0x30), Set1(12), Down(kF1), Up(kF1), Click(kKeyEnter)},
             {Pause(5), Command(0x30), Set1(12), Down(kF1), Up(kF1), Click(kKeyEnter)}},
            {"shifted character under left shift",
             {Down(kKeyLeftShift), Char('A'), Up(kKeyLeftShift)},
             {Down(kKeyLeftShift), Click(kKeyA), Up(kKeyLeftShift)}},
            {"unshifted character under left shift",
             {Down(kKeyLeftShift), Char('a'), Up(kKeyLeftShift)},
             {Down(kKeyLeftShift), Up(kKeyLeftShift), Click(kKeyA), Down(kKeyLeftShift),
              Up(kKeyLeftShift)}},
            // Releasing the key that is really held leaves no key pressed and types 'a'.
            {"unshifted character under right shift",
             {Down(kKeyRightShift), Char('a')},
             {Down(kKeyRightShift), Up(kKeyRightShift), Click(kKeyA), Down(kKeyRightShift)}},
            {"shifted character under right shift",
             {Down(kKeyRightShift), Char('!')},
             {Down(kKeyRightShift), Click(k1)}},
            {"both shift keys held",
             {Down(kKeyLeftShift), Down(kKeyRightShift), Char('a'), Up(kKeyRightShift), Char('A')},
             {Down(kKeyLeftShift), Down(kKeyRightShift), Up(kKeyLeftShift), Up(kKeyRightShift),
              Click(kKeyA), Down(kKeyRightShift), Down(kKeyLeftShift), Up(kKeyRightShift),
              Click(kKeyA)}},
            {"released shift",
             {Down(kKeyRightShift), Up(kKeyRightShift), Char('a')},
             {Down(kKeyRightShift), Up(kKeyRightShift), Click(kKeyA)}},
            {"a click of shift holds nothing",
             {Click(kKeyLeftShift), Char('a')},
             {Click(kKeyLeftShift), Click(kKeyA)}},
        });
}

TEST(AsciiNormaliserTest, TurnsKeysIntoTheCharactersTheyType) {
    // One character comes out per key press, for a down or a click but never an up, shifted while
    // either shift key stays down. Enter and Tab become raw bytes, key 10 types a space, and keys
    // 0 and 144 lie outside the table and vanish.
    CheckNormaliser(
        NormalizeForAscii,
        {
            {"down, up, click", {Down(kKeyA), Up(kKeyA), Click(k1)}, {Char('a'), Char('1')}},
            {"keys without characters", {Click(kF1), Down(kKeyLeftShift), Up(kKeyLeftShift)}, {}},
            {"control characters as raw bytes",
             {Click(kKeyEnter), Click(kKeyTab), Click(10)},
             {Raw(0x0D), Raw(0x09), Char(' ')}},
            {"shifted while a shift key is held",
             {Down(kKeyRightShift), Click(kKeyA), Up(kKeyRightShift), Click(kKeyA)},
             {Char('A'), Char('a')}},
            {"one of two shift keys released",
             {Down(kKeyLeftShift), Down(kKeyRightShift), Up(kKeyRightShift), Click(k1)},
             {Char('!')}},
            {"key numbers outside the table", {Click(0), Down(144)}, {}},
            {"other elements pass",
             {Pause(3), Command(0x35), Char(0xC0), Raw(0x1B), Set1(7)},
             {Pause(3), Command(0x35), Char(0xC0), Raw(0x1B), Set1(7)}},
        });
}

// Every keyboard manager must put left shift around a capital A, and the ASCII manager must turn a
// click of A into 'a', matching the normaliser tables.
TEST(ContentManagerTest, EachManagerNormalisesAsItsDeviceKind) {
    const TAbstractContentManager* keyboards[] = {
        &VANTKeysContentManager(), &ZEPTKeysContentManager(), &ZEPTTouchKeysContentManager(),
        &USBKeysContentManager()};
    for (const TAbstractContentManager* manager : keyboards) {
        TKeySequence sequence;
        sequence.Add(Char('A'));
        manager->NormalizeSequence(sequence);
        EXPECT_EQ(Elements(sequence.begin(), sequence.end()),
                  (Elements{Down(kKeyLeftShift), Click(kKeyA), Up(kKeyLeftShift)}));
    }
    TKeySequence sequence;
    sequence.Add(Click(kKeyA));
    AsciiContentManager().NormalizeSequence(sequence);
    EXPECT_EQ(Elements(sequence.begin(), sequence.end()), (Elements{Char('a')}));
}

TEST(ContentManagerTest, AssigningKeysBetweenDeviceKindsRewritesTheirMacros) {
    TContainerAbstractKey keyboardKey(&ZEPTKeysContentManager());
    keyboardKey.Layers[0].Down.Add(Click(kKeyA));
    keyboardKey.Layers[0].Down.Add(Down(kKeyLeftShift));
    keyboardKey.Layers[0].Down.Add(Click(k1));
    keyboardKey.Layers[0].Down.Add(Up(kKeyLeftShift));
    TContainerAbstractKey asciiKey(&AsciiContentManager());
    // Assign converts the keyboard key's layer-0 macro by the ASCII manager's rules: the plain
    // click gives 'a', and the click of key 24 under left shift gives '!'.
    asciiKey.Assign(keyboardKey);
    const TKeySequence& down = asciiKey.Layers[0].Down;
    EXPECT_EQ(Elements(down.begin(), down.end()), (Elements{Char('a'), Char('!')}));
}

TEST(ContentManagerTest, ProfilesChooseTheEditorsOfEachManager) {
    using P = TContentEditorProfile;
    struct Case {
        const char* name;
        const TAbstractContentManager& manager;
        P::KeyEditor keyEditor;
        bool keyMode, set1Codes, capsNum, access;
        P::TrackEditor track;
        bool display;
    };
    // Only the touch manager shows the access level, and only ASCII has display editors. USB alone
    // leaves Set1 codes off and edits tracks in its own mode.
    const Case cases[] = {
        {"VANT", VANTKeysContentManager(), P::KeyEditor::PsUsb, true, true, false, false,
         P::TrackEditor::PsKeyMode, false},
        {"ZEPT", ZEPTKeysContentManager(), P::KeyEditor::PsUsb, true, true, true, false,
         P::TrackEditor::PsKeyMode, false},
        {"ZEPT touch", ZEPTTouchKeysContentManager(), P::KeyEditor::PsUsb, true, true, true, true,
         P::TrackEditor::PsKeyMode, false},
        {"USB", USBKeysContentManager(), P::KeyEditor::PsUsb, false, false, false, false,
         P::TrackEditor::PsUsbMode, false},
        {"ASCII", AsciiContentManager(), P::KeyEditor::Ascii, false, true, false, false,
         P::TrackEditor::Ascii, true},
    };
    for (const Case& c : cases) {
        const P& profile = c.manager.EditorProfile();
        EXPECT_EQ(profile.KeyEditorKind, c.keyEditor) << c.name;
        EXPECT_EQ(profile.KeySequenceEditsInKeyMode, c.keyMode) << c.name;
        EXPECT_EQ(profile.OffersSet1Codes, c.set1Codes) << c.name;
        EXPECT_EQ(profile.ShowsCapsNumLock, c.capsNum) << c.name;
        EXPECT_EQ(profile.ShowsAccessLevel, c.access) << c.name;
        EXPECT_EQ(profile.TrackEditorKind, c.track) << c.name;
        EXPECT_EQ(profile.HasDisplayEditors, c.display) << c.name;
    }
}

// Records each call's name and the manager it came with, so tests can check which requests
// arrived. CloseEditorToolWindow takes no manager and leaves lastManager as it was.
class RecordingEditors final : public TContentEditors {
  public:
    std::vector<std::string> calls;
    const TAbstractContentManager* lastManager = nullptr;

    void EditKey(const TAbstractContentManager& manager) override { Record("key", manager); }
    void EditMSR(const TAbstractContentManager& manager, TMSRData&,
                 const std::function<void()>&) override {
        Record("msr", manager);
    }
    void EditVFDProperties(const TAbstractContentManager& manager, TVFDData&,
                           const std::function<void()>&) override {
        Record("display", manager);
    }
    void EditVFDInterface(const TAbstractContentManager& manager, TVFDData&,
                          const std::function<void()>&) override {
        Record("display interface", manager);
    }
    void UpdateContentEditor(const TAbstractContentManager& manager) override {
        Record("update", manager);
    }
    void CloseEditorToolWindow() override { calls.emplace_back("close"); }

  private:
    void Record(const char* call, const TAbstractContentManager& manager) {
        calls.emplace_back(call);
        lastManager = &manager;
    }
};

// Installs editors for one test and removes them again.
class InstalledEditors {
  public:
    // Installing in the constructor and clearing to null in the destructor ties the installation
    // to a scope, and deleted copying keeps a second object from clearing it.
    explicit InstalledEditors(TContentEditors& editors) { InstallContentEditors(&editors); }
    ~InstalledEditors() { InstallContentEditors(nullptr); }
    InstalledEditors(const InstalledEditors&) = delete;
    InstalledEditors& operator=(const InstalledEditors&) = delete;
};

TEST(ContentManagerTest, HandsEditorRequestsToTheInstalledEditorsOnly) {
    ZEPTKeysContentManager().EditKey();  // nothing installed: nothing happens
    RecordingEditors editors;
    {
        const InstalledEditors installed(editors);
        // The request comes through the manager, and lastManager shows which manager reached the
        // editors.
        ZEPTTouchKeysContentManager().EditKey();
        EXPECT_EQ(editors.lastManager, &ZEPTTouchKeysContentManager());
        UpdateContentEditor(AsciiContentManager());
        EXPECT_EQ(editors.lastManager, &AsciiContentManager());
        CloseContentEditor();
    }
    // The scope has ended, so these calls reach no editors, and calls keeps only the three made
    // while the editors were installed.
    USBKeysContentManager().EditKey();
    CloseContentEditor();
    EXPECT_EQ(editors.calls, (std::vector<std::string>{"key", "update", "close"}));
}

}  // namespace
}  // namespace zt
