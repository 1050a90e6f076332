#pragma once

#include <array>
#include <cstddef>

#include "model/dataAbstractKey.h"
#include "model/datatemplate.h"

namespace zt {

// One track of a magnetic stripe reader: whether it is sent, with what around it.
class TMSR_TrackData {
public:
    explicit TMSR_TrackData(const TAbstractContentManager* contentManager)
        : Header(contentManager), Terminator(contentManager) {}

    bool Enabled = true;
    bool Sentinels = true;    // send the start and end sentinels
    bool LRC = true;          // send the check character
    TKeySequence Header;      // sent before the track's characters
    TKeySequence Terminator;  // sent after them

    void Assign(const TMSR_TrackData& source);
};

// The reader part: tracks 1, 2 and 3 and, fourth, the record sent when a card cannot be read.
class TMSRData : public TAbstractRootData {
public:
    static constexpr std::size_t kTrackCount = 4;
    static constexpr std::size_t kOnFailRecord = 3;  // index of the fourth record

    explicit TMSRData(const TAbstractContentManager* contentManager = nullptr);

    std::array<TMSR_TrackData, kTrackCount> Tracks;

    // From any reader part: remembers the source and copies the four records.
    void Assign(const TAbstractRootData& source) override;
    // No track is enabled. An advanced reader, whose fourth record is compiled, is never
    // empty.
    virtual bool IsEmpty() const;
    std::size_t Validate() override;
};

// A reader whose fourth record is compiled (second-generation keyboards and PYX2 readers).
class TAdvancedMSRData : public TMSRData {
public:
    using TMSRData::TMSRData;
    bool IsEmpty() const override { return false; }
};

}  // namespace zt
