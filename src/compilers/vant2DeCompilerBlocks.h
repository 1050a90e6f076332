#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "compilers/zeptImageReader.h"
#include "model/dataAbstractKey.h"
#include "model/dataTouch.h"
#include "model/keyshapes.h"

namespace zt {

class TAbstractVANT2Decompiler;
class TKeyMatrixData;
class TMSRData;

// The blocks of a second-generation image are read in two steps: Read* checks a block against
// its own bytes and decodes it into a plan that holds everything the block says, Apply* writes
// a plan into the project's part. Reading never touches a part and applying cannot fail, so an
// image is either taken whole or not at all.

// One key record of a layer block.
struct TKeyRecordPlan {
    std::size_t Slot = 0;
    // The record carries a cell number: it belongs to a merged key, whose further cells lead
    // to the same record. The direction they lie in from this slot's cell (0 where the key
    // spans no further column or row).
    bool Merged = false;
    TCellOffset Reach;
    std::uint8_t Flags = 0;
    std::int32_t KeyType = kKeyTypeMacro;
    bool HasDown = false;
    bool HasUp = false;
    LockAction CapsAction = LockAction::DontChange;
    LockAction NumAction = LockAction::DontChange;
    TKeySequence Down;
    TKeySequence Up;
};

struct TLayerBlockPlan {
    int Layer = 0;
    std::vector<TKeyRecordPlan> Records;
};
using TLayerBlockPlans = std::vector<TLayerBlockPlan>;

TImageResult ReadLayerBlock(const TAbstractVANT2Decompiler& decoder,
                            std::span<const std::uint8_t> block, int layer,
                            const TKeyMatrixData& matrix, TLayerBlockPlan& plan);
// Writes the layer blocks of one key matrix into it. A key takes its type, and a single key its
// caption, from the lowest layer on which it has a record of its own.
void ApplyLayerBlocks(TLayerBlockPlans& plans, TKeyMatrixData& matrix);

// Headers and terminators of tracks 1..4, where the block gives them.
struct TReaderPlan {
    std::array<std::optional<TKeySequence>, 4> Headers;
    std::array<std::optional<TKeySequence>, 4> Terminators;
};

// The reader block of a VANT2 keyboard or PYX2 reader.
TImageResult ReadVant2ReaderBlock(const TAbstractVANT2Decompiler& decoder,
                                  std::span<const std::uint8_t> block, TReaderPlan& plan);
// The block of a ZEPT reader module (its character table and commands are not read back).
TImageResult ReadZeptReaderBlock(const TAbstractVANT2Decompiler& decoder,
                                 std::span<const std::uint8_t> block, const TMSRData& reader,
                                 TReaderPlan& plan);
void ApplyReader(TReaderPlan& plan, TMSRData& reader);

struct TTouchPlan {
    std::optional<TKeySequence> UnrecognisedUserMacro;
    std::vector<std::unique_ptr<TTouchUser>> Users;
};

TImageResult ReadTouchBlock(const TAbstractVANT2Decompiler& decoder,
                            std::span<const std::uint8_t> block, TTouchPlan& plan);
void ApplyTouch(TTouchPlan& plan, TTouchData& touch);

}  // namespace zt
