// The opcode stream into parts. Keys are built one at a time (the current key) and stored
// when they end; the matrix is sized from the cells the keys were placed on, and each stored
// key goes to its cell at the end.
//
// The store is kept by cell. Of the keys stored on one cell only the first and the last can
// ever matter: the last is the one the matrix gets, the first is the anchor a merge looks
// for, and a merge over the cell removes all the others. Keys copied from another share its
// content. So however long the stream, the store holds at most two keys a cell and copies
// cost no more than their cell.

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "base/errorcodes.h"
#include "compilers/vantDeCompiler.h"
#include "files/loaderZPJZKJ.h"
#include "model/dataInterfaces.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/keyshapes.h"

namespace zt {
namespace {

using zpj::kNoCell;

// The reader's pseudo-key carries the tracks' header and terminator on its layers 0..2.
constexpr std::size_t kTracksOfPseudoKey = 3;
// Key types of the stream (index) in the program's numbering.
constexpr std::array<std::int32_t, 11> kKeyTypes = {0, 9, 10, 5, 6, 7, 8, 1, 2, 3, 4};

std::uint16_t CellKey(std::uint8_t col, std::uint8_t row) {
    return static_cast<std::uint16_t>(col << 8 | row);
}

KeyClick ClickOf(std::uint8_t value) {
    switch (value & 0x0F) {
        case 0:
            return KeyClick::Disabled;
        case 1:
        case 2:
            return KeyClick::Short;
        case 3:
        case 4:
        case 5:
            return KeyClick::Middle;
        default:
            return KeyClick::Long;
    }
}

// A stored key: its content, shared with the keys copied from it, and its own shape, which a
// merge sets.
struct TStoredKey {
    std::uint64_t order = 0;
    std::shared_ptr<const TContainerAbstractKey> content;
    std::uint8_t shape = goCenter;
};

struct TCellSlot {
    std::optional<TStoredKey> first;
    std::optional<TStoredKey> last;
};

class TKeyStore {
  public:
    void Store(std::uint8_t col, std::uint8_t row,
               std::shared_ptr<const TContainerAbstractKey> content, std::uint8_t shape);
    // The key stored last of those still stored; nothing when there is none.
    const TStoredKey* Last() const;
    // The first key stored on the cell that is still stored.
    TStoredKey* First(std::uint8_t col, std::uint8_t row);
    // Removes every key stored on the cell but keep (none: every key).
    void RemoveAllBut(std::uint8_t col, std::uint8_t row, const TStoredKey* keep);
    // Per cell with keys, the key the cell ends with.
    template <typename Visit>
    void ForEachWinner(Visit visit) const {
        for (const auto& [cell, slot] : slots_) {
            const TStoredKey& winner = slot.last ? *slot.last : *slot.first;
            visit(static_cast<std::uint8_t>(cell >> 8), static_cast<std::uint8_t>(cell & 0xFF),
                  winner);
        }
    }

  private:
    std::unordered_map<std::uint16_t, TCellSlot> slots_;
    // The keys still stored, in store order, by cell.
    std::map<std::uint64_t, std::uint16_t> order_;
    std::uint64_t next_ = 0;
};

void TKeyStore::Store(std::uint8_t col, std::uint8_t row,
                      std::shared_ptr<const TContainerAbstractKey> content, std::uint8_t shape) {
    const std::uint16_t cell = CellKey(col, row);
    TCellSlot& slot = slots_[cell];
    TStoredKey key{next_++, std::move(content), shape};
    order_.emplace(key.order, cell);
    if (!slot.first) {
        slot.first = std::move(key);
        return;
    }
    // The key between the first and this one can no longer matter.
    if (slot.last) {
        order_.erase(slot.last->order);
    }
    slot.last = std::move(key);
}

const TStoredKey* TKeyStore::Last() const {
    if (order_.empty()) {
        return nullptr;
    }
    const auto& [order, cell] = *order_.rbegin();
    const TCellSlot& slot = slots_.at(cell);
    return slot.last && slot.last->order == order ? &*slot.last : &*slot.first;
}

TStoredKey* TKeyStore::First(std::uint8_t col, std::uint8_t row) {
    const auto found = slots_.find(CellKey(col, row));
    return found == slots_.end() ? nullptr : &*found->second.first;
}

void TKeyStore::RemoveAllBut(std::uint8_t col, std::uint8_t row, const TStoredKey* keep) {
    const auto found = slots_.find(CellKey(col, row));
    if (found == slots_.end()) {
        return;
    }
    TCellSlot& slot = found->second;
    if (slot.last) {
        order_.erase(slot.last->order);
        slot.last.reset();
    }
    if (&*slot.first != keep) {
        order_.erase(slot.first->order);
        slots_.erase(found);
    }
}

// The column or row range of the keys placed so far.
struct TRange {
    std::uint8_t min = kNoCell;
    std::uint8_t max = 0;
    void Include(std::uint8_t value) {
        min = std::min(min, value);
        max = std::max(max, value);
    }
};

class TZPJParser {
  public:
    TZPJParser(std::span<const std::uint8_t> file, const TAbstractVantDeCompiler& decompiler)
        : in_(file), decompiler_(decompiler) {}

    int Run(TRootDataParts& parts, int& keyCount);

  private:
    int Execute(std::uint8_t opcode);
    bool IsPseudoKey() const { return current_->Col == kNoCell && current_->Row == kNoCell; }
    TKeyLayer& CurrentLayer() { return current_->Layers[layer_]; }
    void NewCurrentKey() { current_ = std::make_unique<TContainerAbstractKey>(); }
    void EndKey();
    void LayersAndTracks(std::uint8_t value);
    void Click(std::uint8_t value);
    void Place(std::uint8_t col, std::uint8_t row);
    void CopyTo(std::uint8_t col, std::uint8_t row);
    int Sequence(TKeySequence& sequence);
    int SkipBlock();
    int ScrambleKey();
    int Merge();
    int Finish(int& keyCount);

    ByteReader in_;
    const TAbstractVantDeCompiler& decompiler_;
    std::unique_ptr<TKeyMatrixData> matrix_ = std::make_unique<TKeyMatrixData>();
    std::unique_ptr<TPS2_Interface_Data> ps2_ = std::make_unique<TPS2_Interface_Data>();
    std::unique_ptr<TRS232_Interface_Data> rs232_ = std::make_unique<TRS232_Interface_Data>();
    std::unique_ptr<TMSRData> reader_ = std::make_unique<TMSRData>();
    std::unique_ptr<TContainerAbstractKey> current_ = std::make_unique<TContainerAbstractKey>();
    std::size_t layer_ = 0;
    TKeyStore store_;
    TRange cols_;
    TRange rows_;
};

int TZPJParser::Run(TRootDataParts& parts, int& keyCount) {
    // The header is not interpreted.
    if (!in_.Skip(2)) {
        return rc::kFileCorrupt;
    }
    while (!in_.AtEnd()) {
        if (const int result = Execute(*in_.U8()); result != rc::kOk) {
            return result;
        }
    }
    if (const int result = Finish(keyCount); result != rc::kOk) {
        return result;
    }
    parts.push_back(std::move(matrix_));
    parts.push_back(std::move(ps2_));
    parts.push_back(std::move(rs232_));
    parts.push_back(std::move(reader_));
    return rc::kOk;
}

// An opcode and its operands; 101 when an operand is missing.
int TZPJParser::Execute(std::uint8_t opcode) {
    const auto byte = [this]() { return in_.U8(); };
    switch (opcode) {
        case zpj::kEndKey:
            EndKey();
            return rc::kOk;
        case zpj::kNothing:
            return rc::kOk;
        case zpj::kLayersAndTracks:
            if (const auto value = byte()) {
                LayersAndTracks(*value);
                return rc::kOk;
            }
            break;
        case zpj::kCapsNum:
            if (const auto value = byte()) {
                ps2_->CapsNumCorrection = (*value & 0x80) != 0;
                return rc::kOk;
            }
            break;
        case zpj::kInterCharDelay:
            if (const auto value = byte()) {
                ps2_->InterCharDelay = *value < 15 ? *value : 0;
                return rc::kOk;
            }
            break;
        case zpj::kLayer:
            if (const auto value = byte(); value && *value < kLayerCount) {
                layer_ = *value;
                return rc::kOk;
            }
            break;
        case zpj::kAutoRepeat:
            if (const auto value = byte()) {
                CurrentLayer().AutoRepeat = *value != 0;
                return rc::kOk;
            }
            break;
        case zpj::kClick:
            if (const auto value = byte()) {
                Click(*value);
                return rc::kOk;
            }
            break;
        case zpj::kKeyType:
            if (const auto value = byte()) {
                if (*value < kKeyTypes.size()) {
                    current_->KeyType = kKeyTypes[*value];
                }
                return rc::kOk;
            }
            break;
        case zpj::kIgnoredByte:
            return in_.Skip(1) ? rc::kOk : rc::kFileCorrupt;
        case zpj::kPlace:
        case zpj::kCopyTo: {
            const auto col = byte();
            const auto row = byte();
            if (!col || !row) {
                break;
            }
            if (opcode == zpj::kPlace) {
                Place(*col, *row);
            } else {
                CopyTo(*col, *row);
            }
            return rc::kOk;
        }
        case zpj::kIgnoredPair1:
        case zpj::kIgnoredPair2:
            return in_.Skip(2) ? rc::kOk : rc::kFileCorrupt;
        case zpj::kDown:
            return Sequence(CurrentLayer().Down);
        case zpj::kUp:
            return Sequence(CurrentLayer().Up);
        case zpj::kScrambleKey:
            return ScrambleKey();
        case zpj::kMerge:
            return Merge();
        default:
            if (opcode >= zpj::kIgnoredBlockFirst && opcode <= zpj::kIgnoredBlockLast) {
                return SkipBlock();
            }
            break;
    }
    return rc::kFileCorrupt;
}

// The pseudo-key hands its macros to the tracks and is dropped; any other key gets its
// caption and is stored.
void TZPJParser::EndKey() {
    if (IsPseudoKey()) {
        for (std::size_t track = 0; track < kTracksOfPseudoKey; ++track) {
            reader_->Tracks[track].Header.Append(current_->Layers[track].Down);
            reader_->Tracks[track].Terminator.Append(current_->Layers[track].Up);
        }
    } else {
        current_->Caption = current_->MakeCaption();
        const std::uint8_t shape = current_->Shape;
        const auto col = static_cast<std::uint8_t>(current_->Col);
        const auto row = static_cast<std::uint8_t>(current_->Row);
        store_.Store(col, row, std::move(current_), shape);
    }
    NewCurrentKey();
}

// The layer count (0..3 as stored; the validator makes 0 one layer) and which tracks send.
void TZPJParser::LayersAndTracks(std::uint8_t value) {
    ps2_->LayerCount = value & 3;
    rs232_->LayerCount = value & 3;
    for (std::size_t track = 0; track < kTracksOfPseudoKey; ++track) {
        reader_->Tracks[track].Enabled = (value & (0x04 << track)) != 0;
    }
}

// On the pseudo-key the value is track 1's sentinels and check character; the stream has no
// such value for the other tracks.
void TZPJParser::Click(std::uint8_t value) {
    if (IsPseudoKey()) {
        reader_->Tracks[0].Sentinels = (value & 0x01) != 0;
        reader_->Tracks[0].LRC = (value & 0x02) != 0;
        return;
    }
    CurrentLayer().Click = ClickOf(value);
}

void TZPJParser::Place(std::uint8_t col, std::uint8_t row) {
    current_->Col = col;
    current_->Row = row;
    if (col != kNoCell && row != kNoCell) {
        cols_.Include(col);
        rows_.Include(row);
    }
}

// A copy of the last stored key (of the current key while none is stored) stored on another
// cell; the ranges stay.
void TZPJParser::CopyTo(std::uint8_t col, std::uint8_t row) {
    if (const TStoredKey* last = store_.Last()) {
        store_.Store(col, row, last->content, last->shape);
        return;
    }
    auto copy = std::make_shared<TContainerAbstractKey>();
    copy->Assign(*current_);
    store_.Store(col, row, std::move(copy), current_->Shape);
}

// A macro in the device encoding: the decoder reads exactly the block's bytes.
int TZPJParser::Sequence(TKeySequence& sequence) {
    const auto length = in_.U8();
    const auto bytes = length ? in_.Bytes(*length) : std::nullopt;
    if (!bytes) {
        return rc::kFileCorrupt;
    }
    decompiler_.DecodeSequence(sequence, *bytes);
    return rc::kOk;
}

int TZPJParser::SkipBlock() {
    const auto length = in_.U8();
    return length && in_.Skip(*length) ? rc::kOk : rc::kFileCorrupt;
}

// A key of length 0 ends scrambling, which never began here; any other key can only be
// unmasked with the earlier program's own table.
int TZPJParser::ScrambleKey() {
    const auto length = in_.U8();
    if (!length || !in_.Skip(*length)) {
        return rc::kFileCorrupt;
    }
    return *length == 0 ? rc::kOk : rc::kFileScrambled;
}

// A key merged with its neighbours inside the rectangle x1..x2, y1..y2: the first key stored
// on (x, y) (else the current key when it stands there) takes the shape that covers the
// rectangle from its corner, and the other keys stored in the rectangle go. A key covers at
// most two cells each way, and a rectangle that does not hold its anchor or cannot be one
// key's cells changes nothing.
int TZPJParser::Merge() {
    if (!in_.Skip(1)) {
        return rc::kFileCorrupt;
    }
    const auto operands = in_.Bytes(6);
    if (!operands) {
        return rc::kFileCorrupt;
    }
    const std::uint8_t x = (*operands)[0], y = (*operands)[1];
    const std::uint8_t x1 = (*operands)[2], y1 = (*operands)[3];
    const std::uint8_t x2 = (*operands)[4], y2 = (*operands)[5];
    if (x < x1 || x > x2 || y < y1 || y > y2 || x2 - x1 > 1 || y2 - y1 > 1) {
        return rc::kOk;
    }
    TStoredKey* anchor = store_.First(x, y);
    const bool currentIsAnchor = anchor == nullptr && current_->Col == x && current_->Row == y;
    if (anchor == nullptr && !currentIsAnchor) {
        return rc::kOk;
    }
    // The shape points from the anchor into the rectangle, whichever corner it holds.
    const std::int32_t dx = x1 == x2 ? 0 : (x == x1 ? 1 : -1);
    const std::int32_t dy = y1 == y2 ? 0 : (y == y1 ? 1 : -1);
    const TKeyShape shape = DirectionToShape(dx, dy);
    for (std::uint32_t col = x1; col <= x2; ++col) {
        for (std::uint32_t row = y1; row <= y2; ++row) {
            store_.RemoveAllBut(static_cast<std::uint8_t>(col), static_cast<std::uint8_t>(row),
                                anchor);
        }
    }
    if (anchor != nullptr) {
        anchor->shape = shape;
    } else {
        current_->Shape = shape;
    }
    return rc::kOk;
}

// The matrix spans the placed keys; a range never begun gives no cells. Keys stored outside it
// have no cell and are left out.
int TZPJParser::Finish(int& keyCount) {
    const std::int32_t colMin = cols_.min == kNoCell ? 1 : cols_.min;
    const std::int32_t rowMin = rows_.min == kNoCell ? 1 : rows_.min;
    const std::int32_t cols = cols_.max - colMin + 1;
    const std::int32_t rows = rows_.max - rowMin + 1;
    if (cols > zpj::kMaxSide || rows > zpj::kMaxSide) {
        return rc::kFileCorrupt;
    }
    matrix_->SetSize(cols, rows);
    store_.ForEachWinner([&](std::uint8_t col, std::uint8_t row, const TStoredKey& stored) {
        TContainerAbstractKey* key = matrix_->KeyAt(col - colMin, row - rowMin);
        if (key != nullptr) {
            key->Assign(*stored.content);
            key->Shape = stored.shape;
            key->Source = {};
        }
    });
    const int cells = cols * rows;
    keyCount = zpj::kKeyCountBeyondTable;
    for (const int count : zpj::kKeyCounts) {
        if (count >= cells) {
            keyCount = count;
            break;
        }
    }
    return rc::kOk;
}

}  // namespace

TZPJZKJ_SaveLoadObject::TZPJZKJ_SaveLoadObject(std::span<const std::uint8_t> file, bool isZKJ)
    : file_(file),
      decompiler_(isZKJ ? static_cast<const TAbstractVantDeCompiler&>(VANT_RS232_DeCompiler())
                        : VANT_PS_DeCompiler()) {}

int TZPJZKJ_SaveLoadObject::Parse(TRootDataParts& parts, int& keyCount) {
    return TZPJParser(file_, decompiler_).Run(parts, keyCount);
}

}  // namespace zt
