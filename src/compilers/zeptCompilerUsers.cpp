// The fingerprint and touch-memory blocks of the second-generation compiler.

#include <algorithm>

#include "compilers/blockWriter.h"
#include "compilers/zeptCompiler.h"
#include "model/dataKYN.h"
#include "model/dataTouch.h"

namespace zt {
namespace {

// True only in secure mode with at least one user or a non-empty unrecognised-user macro; secure
// mode with no users and an empty macro gives false, and so does any other mode.
bool HasSomethingToSend(std::uint8_t mode, std::uint8_t secureMode, std::size_t users,
                        const TKeySequence& unrecognisedUserMacro) {
    return mode == secureMode && (users > 0 || !unrecognisedUserMacro.IsEmpty());
}

}  // namespace

// Where a fingerprint table keeps its count and its entries.
struct TZEPT_Abstract_Compiler::TUserTableLayout {
    // Users past this count are not compiled.
    std::size_t MaxUsers;
    std::size_t TableSize;  // given the users that are compiled
    // Written as the single byte at offset 0 of the table.
    std::uint8_t CountByte;
    // Byte offset of the entry for the unrecognised user's record.
    std::size_t DefaultEntryAt;
    // Byte offset of the first user's entry; user i's entry is at this plus 2i.
    std::size_t FirstUserEntryAt;
};

// A password too long for its record is reported under the user's name and replaced by an empty
// record, so the user's entry is still written.
TBytes TZEPT_Abstract_Compiler::PasswordRecord(const TKYNData& part, const TKeySequence& password,
                                               std::string_view userName) {
    const TBytes encoded = CompileSequence(true, kKeyTypeMacro, password);
    if (encoded.size() > kMaxEncodedLength) {
        ReportKynPasswordTooLong(part, userName);
        return SequenceRecordOf({});
    }
    return SequenceRecordOf(encoded);
}

TBytes TZEPT_Abstract_Compiler::CompileKYNBlock(const TKYNData& part,
                                                const TUserTableLayout& layout) {
    // Users past the table's end are left out; the encoding checks report them.
    const std::size_t users = std::min(part.Users.Count(), layout.MaxUsers);
    TBlockWriter block(layout.TableSize);
    block.SetU8(0, layout.CountByte);
    const auto append = [&block](std::size_t at, const TBytes& record) {
        if (const auto offset = block.Append(record)) {
            block.SetU16(at, *offset);
        }
    };
    // The unrecognised user's record is appended first, so it sits right after the table, ahead of
    // every user's record.
    append(layout.DefaultEntryAt,
           PasswordRecord(part, part.UnrecognisedUserMacro, kDefaultUserName));
    for (std::size_t i = 0; i < users; ++i) {
        const TKYNUser& user = part.Users.GetUser(i);
        append(layout.FirstUserEntryAt + 2 * i, PasswordRecord(part, user.Password, user.UserName));
    }
    if (block.TooBig()) {
        ReportBlockTooBig(kKynBlock);
        return {};
    }
    return block.Take();
}

TBytes TZEPT_Abstract_Compiler::CompileKYNUsers(const TKYNData& part) {
    if (!HasSomethingToSend(part.Mode, TKYNData::kModeSecure, part.Users.Count(),
                            part.UnrecognisedUserMacro)) {
        return {};
    }
    // Vant2 tables grow with the users: one count byte set to users + 1, the unrecognised user's
    // entry at byte 2 and users from byte 4. Three users give a 10-byte table and a count of 4.
    const std::size_t users = std::min(part.Users.Count(), kVant2MaxUsers);
    const TUserTableLayout layout{kVant2MaxUsers, 4 + 2 * users,
                                  static_cast<std::uint8_t>(users + 1), 2, 4};
    TBytes block = CompileKYNBlock(part, layout);
    // No user and an empty record for the unrecognised user: nothing to send.
    constexpr std::size_t kNothingToSend = 8;
    if (block.size() == kNothingToSend) {
        return {};
    }
    return block;
}

TBytes TZEPT_Abstract_Compiler::CompileZeptKYNUsers(const TKYNData& part) {
    if (!HasSomethingToSend(part.Mode, TKYNData::kModeSecure, part.Users.Count(),
                            part.UnrecognisedUserMacro)) {
        return {};
    }
    // ZEPT tables have a fixed number of entries whatever the user count; users fill entries from
    // 0 (byte 2) on, and the unrecognised user has its own fixed entry. The count byte holds the
    // entry count, not the user count.
    const TUserTableLayout layout{kZeptMaxKynUsers, 2 + 2 * zept::kZeptKynEntries,
                                  zept::kZeptKynEntries, 2 + 2 * zept::kZeptKynDefaultEntry, 2};
    return CompileKYNBlock(part, layout);
}

// Unlike the fingerprint tables, the unrecognised-user macro gets an entry only when it is
// non-empty and fits. Each user's record carries the password, name, key code and access level,
// each after its own length byte.
TBytes TZEPT_Abstract_Compiler::CompileTouchUsers(const TTouchData& part) {
    if (!HasSomethingToSend(part.Mode, TTouchData::kModeSecure, part.Users.Count(),
                            part.UnrecognisedUserMacro)) {
        return {};
    }
    const std::size_t users = std::min(part.Users.Count(), kVant2MaxUsers);
    TBlockWriter block(4 + 2 * users);
    block.SetU8(0, static_cast<std::uint8_t>(users + 1));
    const TBytes macro = CompileSequence(true, kKeyTypeMacro, part.UnrecognisedUserMacro);
    if (macro.size() > kMaxEncodedLength) {
        ReportTouchPasswordTooLong(part, kDefaultUserName);
    } else if (!macro.empty()) {
        if (const auto offset = block.Append(SequenceRecordOf(macro))) {
            block.SetU16(2, *offset);
        }
    }
    for (std::size_t i = 0; i < users; ++i) {
        const TTouchUser& user = part.Users.GetUser(i);
        const TBytes password = CompileSequence(true, kKeyTypeMacro, user.Password);
        // Layout: two zero bytes, then length and bytes of the password, the name and the key
        // code, then the access level's length and value.
        TBytes record{0, 0, static_cast<std::uint8_t>(password.size())};
        record.insert(record.end(), password.begin(), password.end());
        record.push_back(static_cast<std::uint8_t>(user.UserName.size()));
        record.insert(record.end(), user.UserName.begin(), user.UserName.end());
        record.push_back(static_cast<std::uint8_t>(user.KeyCode.size()));
        record.insert(record.end(), user.KeyCode.begin(), user.KeyCode.end());
        record.push_back(zept::kTouchAccessLevelLength);
        record.push_back(static_cast<std::uint8_t>(user.AccessLevel));
        // Every length in a record of fewer than 256 bytes fits its length byte.
        if (record.size() > kMaxEncodedLength) {
            ReportTouchPasswordTooLong(part, user.UserName);
            continue;
        }
        if (const auto offset = block.Append(record)) {
            // User i's entry follows the unrecognised user's entry at byte 2, so the first user is
            // at byte 4.
            block.SetU16(4 + 2 * i, *offset);
        }
    }
    if (block.TooBig()) {
        ReportBlockTooBig(kTouchBlock);
        return {};
    }
    return block.Take();
}

}  // namespace zt
