/*
 * Builds the two first-generation projects whose compiled images are the hex fixtures: a 32-key
 * PS/2 project and a 32-key RS232 project. Each starts as an empty data set of its model and is
 * filled one element at a time through Add, so nothing is merged or rewritten before compiling.
 * The round-trip tests compile these projects, read the images back and compare the result field
 * by field.
 */
#include "compilers/vant_test_projects.h"

#include "compilers/sequenceHelpers.h"
#include "model/KeyConsts.h"

namespace zt::testing {
namespace {

// Changes are written through the pointer GetKey returns, so a const reference to the matrix is
// enough to edit its keys.
TContainerAbstractKey& KeyOf(const TKeyMatrixData& matrix, std::size_t index) {
    return *matrix.GetKey(index);
}

}  // namespace

// Uses two layers, which puts layer 3 above the layer count that the round-trip data adds to.
std::unique_ptr<TVANTKBD32ProjectData> MakePs2FixtureProject() {
    auto project = std::make_unique<TVANTKBD32ProjectData>();
    project->PS2()->LayerCount = 2;
    project->PS2()->CapsNumCorrection = true;
    const TKeyMatrixData& matrix = *project->KeyMatrix();

    TKeyLayer& clickA = KeyOf(matrix, 0).Layers[0];
    clickA.Down.Add(ElementKind::Click, kKeyA);
    clickA.AutoRepeat = true;
    clickA.Click = KeyClick::Short;
    TKeyLayer& clickB = KeyOf(matrix, 0).Layers[1];
    clickB.Down.Add(ElementKind::Click, kKeyB);
    clickB.Click = KeyClick::Middle;

    // A type offset from kKeyTypeShiftLayer0 picks the layer, so this key shifts to layer 1 and is
    // a non-macro key that AddWhatIsNotCarried can use as its other key.
    KeyOf(matrix, 1).KeyType = kKeyTypeShiftLayer0 + 1;

    TKeyLayer& shifted = KeyOf(matrix, 2).Layers[0];
    shifted.Down.Add(ElementKind::KeyDown, kKeyLeftShift);
    shifted.Down.Add(ElementKind::Click, kKeyA);
    shifted.Down.Add(ElementKind::Pause, 3);
    shifted.Up.Add(ElementKind::KeyUp, kKeyLeftShift);
    shifted.Click = KeyClick::Long;

    // Key 8 gets a copy of key 0's first layer, so two keys carry the same click, autorepeat and
    // sequence.
    KeyOf(matrix, 8).Layers[0].Assign(clickA);
    KeyOf(matrix, 9).KeyType = kKeyTypeLockLayer0;
    KeyOf(matrix, 31).KeyType = kKeyTypeStepUp;

    auto& tracks = project->MSR()->Tracks;
    tracks[0].Header.Add(ElementKind::Click, kKeyA);
    // Track 2 sends its terminator without LRC, while track 3 is disabled and serves as the
    // disabled track in the round-trip data.
    tracks[1].LRC = false;
    tracks[1].Terminator.Add(ElementKind::Click, kKeyEnter);
    tracks[2].Enabled = false;
    return project;
}

// The layer count is left at the model's default, and every macro element is a character, a raw
// byte or a pause, which are kinds an RS232 image keeps.
std::unique_ptr<TVANT_RS232_KBD32ProjectData> MakeRs232FixtureProject() {
    auto project = std::make_unique<TVANT_RS232_KBD32ProjectData>();
    const TKeyMatrixData& matrix = *project->KeyMatrix();

    TKeyLayer& hello = KeyOf(matrix, 0).Layers[0];
    hello.Down.Add(ElementKind::Character, 'H');
    hello.Down.Add(ElementKind::Character, 'i');
    hello.Down.Add(ElementKind::RawByte, 0x0D);
    hello.AutoRepeat = true;

    TKeyLayer& paused = KeyOf(matrix, 1).Layers[0];
    paused.Down.Add(ElementKind::Character, 'A');
    paused.Down.Add(ElementKind::Pause, 2);
    paused.Down.Add(ElementKind::Character, 'B');
    paused.Up.Add(ElementKind::Character, 'b');
    paused.Click = KeyClick::Middle;

    // Key 2 is a shift key and key 3 a free-access key with a click of its own, so keys of other
    // types appear next to the macros.
    KeyOf(matrix, 2).KeyType = kKeyTypeShiftLayer0;
    KeyOf(matrix, 3).KeyType = kKeyTypeFreeAccess;
    KeyOf(matrix, 3).Layers[0].Click = KeyClick::Short;
    KeyOf(matrix, 4).KeyType = kKeyTypeStepDown;
    KeyOf(matrix, 5).Layers[0].Down.Add(ElementKind::RawByte, 0x0F);
    KeyOf(matrix, 6).Layers[0].Down.Add(ElementKind::Character, 0xC0);
    KeyOf(matrix, 6).Layers[0].Down.Add(ElementKind::Character, '~');
    KeyOf(matrix, 31).KeyType = kKeyTypeLockLayer0;

    auto& tracks = project->MSR()->Tracks;
    tracks[0].Header.Add(ElementKind::Character, ';');
    tracks[0].Terminator.Add(ElementKind::RawByte, 0x0D);
    tracks[0].Terminator.Add(ElementKind::RawByte, 0x0A);
    // Track 2 is disabled, matching the index the round-trip data passes for the disabled track,
    // and track 3 keeps neither sentinels nor LRC.
    tracks[1].Enabled = false;
    tracks[2].Sentinels = false;
    tracks[2].LRC = false;
    return project;
}

}  // namespace zt::testing
