/*
 * Checks the key tables against a reference text file in the folder named by ZEPTOOL_TEST_DATA,
 * and checks the lookups built on those tables. LoadReference reads the file line by line, passing
 * key rows to ParseKeyLine and the set-1 line to ParseSet1Line, whose small cell parsers turn hex
 * and paired columns into bytes. The other tests need no file: they cross-check the set-1, set-2,
 * USB and Linux columns against one another. They also compare FindKeyBySet2Code and
 * FindSet1CodeBySet2Sequence with plain walks over the tables, run over the buffers that
 * SearchBuffers builds.
 */
#include "model/KeyConsts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#if __has_include(<linux/input-event-codes.h>)
#include <linux/input-event-codes.h>
// Set only when the kernel header exists, so the test against its KEY_ constants is compiled only
// then.
#define ZT_HAVE_LINUX_KEY_CODES 1
#endif

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(std::span<const std::uint8_t> bytes) {
    return Bytes(bytes.begin(), bytes.end());
}

// Strips only blanks at both ends, not tabs, so "  4F " gives "4F"; an empty or all-blank cell
// gives an empty string.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "a / b" -> {"a", "b"}, split at the first " / ".
std::pair<std::string, std::string> SplitPair(const std::string& cell) {
    // The split is at the first separator, so "a / b / c" gives "a" and "b / c"; a cell with no
    // separator adds a failure and yields two empty strings, which ParseCode turns into no bytes.
    const auto at = cell.find(" / ");
    if (at == std::string::npos) {
        ADD_FAILURE() << "no pair in '" << cell << "'";
        return {};
    }
    return {cell.substr(0, at), cell.substr(at + 3)};
}

// Hexadecimal bytes separated by blanks; "-" is the one byte 00.
Bytes ParseCode(const std::string& cell) {
    if (cell == "-") {
        return {0x00};
    }
    Bytes bytes;
    std::istringstream in(cell);
    std::string byte;
    while (in >> byte) {
        // Each blank-separated token is read in base 16, so "E0 F0 7D" gives three bytes;
        // std::stoul throws on a token with no hex digits, which fails the test, and the cast
        // keeps only the low byte of a larger value.
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(byte, nullptr, 16)));
    }
    return bytes;
}

// A character cell: empty, a literal character or 0xNN.
std::string ParseChar(const std::string& cell) {
    // Only a cell of exactly four characters starting with 0x is a byte value, so "0x09" becomes
    // one tab character; anything else, including a single literal character, is kept as written.
    if (cell.size() == 4 && cell.starts_with("0x")) {
        return std::string(1, static_cast<char>(std::stoul(cell.substr(2), nullptr, 16)));
    }
    return cell;
}

// One row of the reference file: the values a key must have, namely its number, name, virtual key,
// scan code, set-1 and set-2 make and break bytes, USB usage, and plain and shifted characters.
struct ReferenceKey {
    int number = 0;
    std::string name;
    std::uint32_t virtualKey = 0;
    std::uint32_t scanCode = 0;
    Bytes set1Make, set1Break, set2Make, set2Break;
    std::uint8_t hid = 0;
    std::string character, shifted;
};

// One item of the reference set-1 line: a record number and the one-byte set-1 and set-2 make
// codes it pairs.
struct ReferenceSet1 {
    int record = 0;
    std::uint8_t set1 = 0;
    std::uint8_t set2 = 0;
};

struct Reference {
    std::vector<ReferenceKey> keys;
    std::vector<ReferenceSet1> set1Makes;
};

ReferenceKey ParseKeyLine(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    // Splitting at '|' leaves cells[0] as the empty text before the leading bar, so the columns
    // start at index 1; a final bar adds no cell after it.
    while (std::getline(in, cell, '|')) {
        cells.push_back(Trim(cell));
    }
    // The line starts with '|' (an empty first cell) and the character cell may be empty.
    cells.resize(9);
    ReferenceKey key;
    key.number = std::stoi(cells[1]);
    key.name = cells[2];
    // Columns 3, 4 and 7 are hex without a prefix; std::stoul skips leading blanks and stops at
    // the first character that is not a hex digit.
    key.virtualKey = static_cast<std::uint32_t>(std::stoul(cells[3], nullptr, 16));
    key.scanCode = static_cast<std::uint32_t>(std::stoul(cells[4], nullptr, 16));
    // Columns 5 and 6 each hold a make code and a break code, written as "make / break".
    const auto [make1, break1] = SplitPair(cells[5]);
    key.set1Make = ParseCode(make1);
    key.set1Break = ParseCode(break1);
    const auto [make2, break2] = SplitPair(cells[6]);
    key.set2Make = ParseCode(make2);
    key.set2Break = ParseCode(break2);
    key.hid = static_cast<std::uint8_t>(std::stoul(cells[7], nullptr, 16));
    // When the character column is empty, Char and ShiftChar are both expected to be empty.
    if (!cells[8].empty()) {
        const auto [plain, shifted] = SplitPair(cells[8]);
        key.character = ParseChar(plain);
        key.shifted = ParseChar(shifted);
    }
    return key;
}

// "1: 01→76; 2: 02→16; ..."
std::vector<ReferenceSet1> ParseSet1Line(const std::string& line) {
    // Marks the end of the set-1 byte in each item. It is more than one byte long, so the set-2
    // text starts arrow.size() past the place where the arrow was found.
    const std::string arrow = "\xE2\x86\x92";
    std::vector<ReferenceSet1> records;
    std::stringstream in(line);
    std::string item;
    while (std::getline(in, item, ';')) {
        const auto colon = item.find(':');
        const auto to = item.find(arrow);
        ReferenceSet1 record;
        // Each item is cut at its colon and its arrow: "2: 02→16" gives record 2, set1 0x02 and
        // set2 0x16; std::stoi skips the blank that follows the previous ';'.
        record.record = std::stoi(item.substr(0, colon));
        record.set1 = static_cast<std::uint8_t>(
            std::stoul(Trim(item.substr(colon + 1, to - colon - 1)), nullptr, 16));
        record.set2 =
            static_cast<std::uint8_t>(std::stoul(item.substr(to + arrow.size()), nullptr, 16));
        records.push_back(record);
    }
    return records;
}

Reference LoadReference() {
    Reference reference;
    // The folder comes from the environment, so the test run must set it; without it, or without
    // the file, the reference comes back empty and the tests' size checks fail.
    const char* folder = std::getenv("ZEPTOOL_TEST_DATA");
    if (folder == nullptr) {
        ADD_FAILURE() << "ZEPTOOL_TEST_DATA does not name the test data folder";
        return reference;
    }
    std::ifstream file(std::string(folder) + "/key_table_reference.txt");
    if (!file) {
        ADD_FAILURE() << "key_table_reference.txt not found";
        return reference;
    }
    std::string line;
    while (std::getline(file, line)) {
        // Key rows start with a bar and a blank; a line starting "set-1 " replaces any earlier
        // set-1 list, and every other line is ignored.
        if (line.starts_with("| ")) {
            reference.keys.push_back(ParseKeyLine(line));
        } else if (line.starts_with("set-1 ")) {
            reference.set1Makes = ParseSet1Line(line.substr(6));
        }
    }
    return reference;
}

TEST(KeyTablesTest, EveryKeyEqualsItsReferenceRow) {
    const Reference reference = LoadReference();
    ASSERT_EQ(reference.keys.size(), static_cast<std::size_t>(kKeyCount));
    for (std::size_t i = 0; i < reference.keys.size(); ++i) {
        const ReferenceKey& want = reference.keys[i];
        SCOPED_TRACE("key " + std::to_string(want.number) + " " + want.name);
        // Rows must be numbered 1, 2, 3 and so on in file order, so a missing or reordered row
        // stops the test at that row.
        ASSERT_EQ(want.number, static_cast<int>(i + 1));
        const TKeyRecord* key = KeyRecordOf(want.number);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->Name, want.name);
        EXPECT_EQ(key->VirtualKey, want.virtualKey);
        EXPECT_EQ(key->ScanCode, want.scanCode);
        EXPECT_EQ(ToBytes(key->Set1Make.View()), want.set1Make);
        EXPECT_EQ(ToBytes(key->Set1Break.View()), want.set1Break);
        EXPECT_EQ(ToBytes(Set2Make(want.number)), want.set2Make);
        EXPECT_EQ(ToBytes(Set2Break(want.number)), want.set2Break);
        EXPECT_EQ(HidUsage(want.number), want.hid);
        EXPECT_EQ(key->Char, want.character);
        EXPECT_EQ(key->ShiftChar, want.shifted);
    }
}

TEST(KeyTablesTest, Set2RecordsAreFourteenBytesWithZerosPastEachLength) {
    for (int key = 1; key <= kKeyCount; ++key) {
        const TSet2Record& record = *Set2RecordOf(key);
        const Bytes make = ToBytes(Set2Make(key));
        const Bytes brk = ToBytes(Set2Break(key));
        // The expected record has the make length at byte 0, the make code from byte 1, the break
        // length at byte 7, the break code from byte 8 and zeros elsewhere. For example, F15's
        // make 3F and break F0 3F give 01 3F 00 00 00 00 00 02 F0 3F 00 00 00 00.
        Bytes expected(14, 0);
        expected[0] = static_cast<std::uint8_t>(make.size());
        std::copy(make.begin(), make.end(), expected.begin() + 1);
        expected[7] = static_cast<std::uint8_t>(brk.size());
        std::copy(brk.begin(), brk.end(), expected.begin() + 8);
        EXPECT_EQ(Bytes(record.begin(), record.end()), expected) << "key " << key;
    }
}

TEST(KeyTablesTest, Set1RecordsEqualTheReferenceAndBreaksFollowTheirMakes) {
    const Reference reference = LoadReference();
    // The make records are numbered 1 to kSet1MakeRecordCount, and each one's break record sits at
    // its number plus kSet1MakeRecordCount.
    ASSERT_EQ(reference.set1Makes.size(), static_cast<std::size_t>(kSet1MakeRecordCount));
    for (std::size_t i = 0; i < reference.set1Makes.size(); ++i) {
        const ReferenceSet1& want = reference.set1Makes[i];
        ASSERT_EQ(want.record, static_cast<int>(i + 1));
        const TSet1Record& make = *Set1RecordOf(want.record);
        EXPECT_EQ(make.Set1, want.set1) << "record " << want.record;
        EXPECT_EQ(ToBytes(make.Set2.View()), Bytes{want.set2}) << "record " << want.record;
        const TSet1Record& brk = *Set1RecordOf(want.record + kSet1MakeRecordCount);
        // A break's set-1 byte is its make byte plus 0x80, and its set-2 code is F0 followed by
        // the make's byte, so the make 01→76 pairs with the break 81 and F0 76.
        EXPECT_EQ(brk.Set1, static_cast<std::uint8_t>(want.set1 + 0x80))
            << "record " << want.record;
        EXPECT_EQ(ToBytes(brk.Set2.View()), (Bytes{0xF0, want.set2})) << "record " << want.record;
    }
    // Record numbers start at 1, so 0 and the number one past the last record both give nullptr.
    EXPECT_EQ(Set1RecordOf(0), nullptr);
    EXPECT_EQ(Set1RecordOf(kSet1RecordCount + 1), nullptr);
}

// The three columns of codes describe one key each: the keyboard controller translates a
// one-byte set-2 make code into the set-1 code (the set-1 record table), and no two keys
// share a USB usage. CLEAR is the NUM 5 key again and shares all its codes.
TEST(KeyTablesTest, SetOneSetTwoAndUsbCodesOfEachKeyAgree) {
    std::vector<int> usageOwner(256, 0);
    for (int key = 1; key <= kKeyCount; ++key) {
        SCOPED_TRACE("key " + std::to_string(key) + " " + std::string(KeyName(key)));
        const Bytes set1 = ToBytes(KeyRecordOf(key)->Set1Make.View());
        const Bytes set2 = ToBytes(Set2Make(key));
        // Only one-byte, nonzero set-1 codes are translated; the single zero byte and longer codes
        // are skipped.
        if (set1.size() == 1 && set1[0] != 0x00) {
            const TSet1Match translated = FindSet1CodeBySet2Sequence(set2);
            ASSERT_EQ(translated.Result, CodeSearch::Found);
            EXPECT_EQ(Set1RecordOf(translated.Record)->Set1, set1[0]);
        }
        const std::uint8_t usage = HidUsage(key);
        // Usage 0 is shared by every key that has none, and key 68 is let through so that it alone
        // may repeat a usage already taken. Because usage is a uint8_t, the 256 slots of
        // usageOwner cover every value.
        if (usage != 0 && key != 68) {
            EXPECT_EQ(usageOwner[usage], 0) << "usage shared with key " << usageOwner[usage];
            usageOwner[usage] = key;
        }
    }
    // The two rows that the earlier program's table had wrong.
    EXPECT_EQ(HidUsage(FindKeyByName("HELP")), 0x75);
    EXPECT_EQ(ToBytes(Set2Make(FindKeyByName("F15"))), Bytes{0x3F});
    EXPECT_EQ(ToBytes(Set2Break(FindKeyByName("F15"))), (Bytes{0xF0, 0x3F}));
}

TEST(KeyTablesTest, LookupsOutsideTheTablesGiveNothing) {
    // Zero, negative and one-past-the-end numbers all fall outside the key numbers, which start at
    // 1.
    for (const int key : {0, -1, kKeyCount + 1}) {
        EXPECT_EQ(KeyRecordOf(key), nullptr);
        EXPECT_EQ(Set2RecordOf(key), nullptr);
        EXPECT_TRUE(KeyName(key).empty());
        EXPECT_TRUE(Set2Make(key).empty());
        EXPECT_TRUE(Set2Break(key).empty());
        EXPECT_EQ(HidUsage(key), 0);
    }
}

struct Set2Case {
    Bytes buffer;
    CodeSearch result;
    int key;
    std::size_t length;
    bool isMake;
};

TEST(KeyTablesTest, FindKeyBySet2CodeTriesKeysInOrderMakeBeforeBreak) {
    // Traced through WalkKeysForSet2Code: {F0 1C} matches key 33's break in two bytes, and {1C 1C}
    // matches only key 33's one-byte make, leaving the rest. {E0} is only the start of longer
    // codes, so it is Incomplete; the empty buffer starts every code, so it is Incomplete too.
    // Keys without a code share the make 00, so the first of them, key 4, matches {00 1C}.
    const Set2Case cases[] = {
        {{0xF0, 0x1C}, CodeSearch::Found, 33, 2, false},
        {{0xE0, 0xF0, 0x7D}, CodeSearch::Found, 11, 3, false},
        {{0xE0}, CodeSearch::Incomplete, 0, 0, false},
        {{0xFF}, CodeSearch::NotFound, 0, 0, false},
        {{0x00, 0x1C}, CodeSearch::Found, 4, 1, true},  // the code of keys without one
        {{0x1C, 0x1C}, CodeSearch::Found, 33, 1, true},
        {{0xE0, 0x5A}, CodeSearch::Found, 79, 2, true},
        {{0x73}, CodeSearch::Found, 67, 1, true},  // CLEAR shares the code of NUM 5
        {{0xE0, 0x12, 0xE0, 0x7C}, CodeSearch::Found, 19, 4, true},
        {{0xE0, 0x12, 0xE0}, CodeSearch::Incomplete, 0, 0, false},
        {{0xE1, 0x14, 0x77, 0xE1, 0xF0, 0x14, 0xF0, 0x77}, CodeSearch::Found, 7, 6, true},
        {{}, CodeSearch::Incomplete, 0, 0, false},
    };
    for (const Set2Case& c : cases) {
        const TSet2Match match = FindKeyBySet2Code(c.buffer);
        SCOPED_TRACE(::testing::PrintToString(c.buffer));
        EXPECT_EQ(match.Result, c.result);
        // Key, CodeLength and IsMake are compared only for rows that expect Found.
        if (c.result == CodeSearch::Found) {
            EXPECT_EQ(match.Key, c.key);
            EXPECT_EQ(match.CodeLength, c.length);
            EXPECT_EQ(match.IsMake, c.isMake);
        }
    }
}

TEST(KeyTablesTest, FindSet1CodeBySet2SequenceTakesTheFirstOfDoubledCodes) {
    struct Case {
        Bytes buffer;
        CodeSearch result;
        int record;
        std::size_t length;
    };
    // Record 1 matches {76 00} in one byte and leaves the zero. {E0 5A} is neither a record's code
    // nor the start of one, so it is NotFound. Record and CodeLength are compared on every row
    // here, so a failed search must give 0 for both.
    const Case cases[] = {
        {{0xF0, 0x5D}, CodeSearch::Found, 167, 2}, {{0x5D}, CodeSearch::Found, 43, 1},
        {{0x76, 0x00}, CodeSearch::Found, 1, 1},   {{0xF0, 0x6D}, CodeSearch::Found, 248, 2},
        {{0xF0}, CodeSearch::Incomplete, 0, 0},    {{0xE0, 0x5A}, CodeSearch::NotFound, 0, 0},
        {{}, CodeSearch::Incomplete, 0, 0},
    };
    for (const Case& c : cases) {
        const TSet1Match match = FindSet1CodeBySet2Sequence(c.buffer);
        SCOPED_TRACE(::testing::PrintToString(c.buffer));
        EXPECT_EQ(match.Result, c.result);
        EXPECT_EQ(match.Record, c.record);
        EXPECT_EQ(match.CodeLength, c.length);
    }
}

// The searches walk the tables in their order; these are those walks, written out.
bool Begins(std::span<const std::uint8_t> buffer, std::span<const std::uint8_t> code) {
    // True when the buffer holds the whole code at its start, whatever bytes follow it.
    return buffer.size() >= code.size() && std::equal(code.begin(), code.end(), buffer.begin());
}

bool IsCutShort(std::span<const std::uint8_t> buffer, std::span<const std::uint8_t> code) {
    // True when the buffer is shorter than the code and equals its start, so more bytes could
    // still complete it; an empty buffer is cut short against every nonempty code.
    return buffer.size() < code.size() && std::equal(buffer.begin(), buffer.end(), code.begin());
}

// The first key whose code begins the buffer wins, make before break, even if an earlier code was
// only cut short; Incomplete is returned only when nothing matched and at least one code could
// still be completed.
Set2Case WalkKeysForSet2Code(const Bytes& buffer) {
    bool incomplete = false;
    for (int key = 1; key <= kKeyCount; ++key) {
        for (const bool isMake : {true, false}) {
            const auto code = isMake ? Set2Make(key) : Set2Break(key);
            if (Begins(buffer, code)) {
                return {buffer, CodeSearch::Found, key, code.size(), isMake};
            }
            incomplete = incomplete || IsCutShort(buffer, code);
        }
    }
    return {buffer, incomplete ? CodeSearch::Incomplete : CodeSearch::NotFound, 0, 0, false};
}

// The same walk over the set-1 records in number order; the record number goes in the key field
// and isMake stays false.
Set2Case WalkSet1RecordsForSet2Code(const Bytes& buffer) {
    bool incomplete = false;
    for (int record = 1; record <= kSet1RecordCount; ++record) {
        const auto code = Set1RecordOf(record)->Set2.View();
        if (Begins(buffer, code)) {
            return {buffer, CodeSearch::Found, record, code.size(), false};
        }
        incomplete = incomplete || IsCutShort(buffer, code);
    }
    return {buffer, incomplete ? CodeSearch::Incomplete : CodeSearch::NotFound, 0, 0, false};
}

// Every byte alone and followed by a few others, every two bytes that begin with the first
// byte of a longer code, and every code of both tables cut short, whole and followed by more.
std::vector<Bytes> SearchBuffers() {
    std::vector<Bytes> codes;
    for (int key = 1; key <= kKeyCount; ++key) {
        codes.push_back(ToBytes(Set2Make(key)));
        codes.push_back(ToBytes(Set2Break(key)));
    }
    for (int record = 1; record <= kSet1RecordCount; ++record) {
        codes.push_back(ToBytes(Set1RecordOf(record)->Set2.View()));
    }
    // beginsLonger marks every byte that starts a code of two or more bytes; other first bytes are
    // paired only with 00, F0 and themselves, which keeps the list of two-byte buffers short.
    std::array<bool, 256> beginsLonger{};
    for (const Bytes& code : codes) {
        // code.front() needs every code to have at least one byte; keys without a code still have
        // the single byte 00.
        beginsLonger[code.front()] = beginsLonger[code.front()] || code.size() > 1;
    }
    // The list starts with the empty buffer, which both searches report as Incomplete.
    std::vector<Bytes> buffers{{}};
    for (int first = 0; first < 256; ++first) {
        const auto byte = static_cast<std::uint8_t>(first);
        buffers.push_back({byte});
        for (int second = 0; second < 256; ++second) {
            if (beginsLonger[byte] || second == 0x00 || second == 0xF0 || second == first) {
                buffers.push_back({byte, static_cast<std::uint8_t>(second)});
            }
        }
    }
    for (const Bytes& code : codes) {
        // Prefixes of one and two bytes are already among the buffers built above, so cutting
        // starts at three bytes and goes up to the whole code.
        for (std::size_t length = 3; length <= code.size(); ++length) {
            buffers.emplace_back(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(length));
        }
        // Each code followed by one more byte checks that a match ignores whatever follows it.
        for (const std::uint8_t more : {0x00, 0xE0, 0xF0, 0x1C}) {
            Bytes longer = code;
            longer.push_back(more);
            buffers.push_back(longer);
        }
    }
    return buffers;
}

// ASSERT stops at the first buffer that differs, and the trace prints its bytes.
TEST(KeyTablesTest, CodeSearchesFindWhatAWalkOverTheTablesFinds) {
    for (const Bytes& buffer : SearchBuffers()) {
        SCOPED_TRACE(::testing::PrintToString(buffer));
        const Set2Case key = WalkKeysForSet2Code(buffer);
        const TSet2Match keyMatch = FindKeyBySet2Code(buffer);
        ASSERT_EQ(keyMatch.Result, key.result);
        ASSERT_EQ(keyMatch.Key, key.key);
        ASSERT_EQ(keyMatch.CodeLength, key.length);
        ASSERT_EQ(keyMatch.IsMake, key.isMake);
        const Set2Case record = WalkSet1RecordsForSet2Code(buffer);
        const TSet1Match recordMatch = FindSet1CodeBySet2Sequence(buffer);
        ASSERT_EQ(recordMatch.Result, record.result);
        ASSERT_EQ(recordMatch.Record, record.key);
        ASSERT_EQ(recordMatch.CodeLength, record.length);
    }
}

TEST(KeyTablesTest, FindKeyByHidUsageTakesTheFirstKeyWithTheUsage) {
    for (int key = 1; key <= kKeyCount; ++key) {
        // The key found must not come after this key and must have the same usage, so it is the
        // first key with that usage; a usage that no key has gives 0, not -1.
        const int found = FindKeyByHidUsage(HidUsage(key));
        EXPECT_LE(found, key) << key;
        EXPECT_EQ(HidUsage(found), HidUsage(key)) << key;
    }
    EXPECT_EQ(FindKeyByHidUsage(0x5D), 67);  // CLEAR shares the usage of NUM 5
    EXPECT_EQ(FindKeyByHidUsage(0x00), 4);   // the usage of keys without one
    EXPECT_EQ(FindKeyByHidUsage(0x04), 33);
    EXPECT_EQ(FindKeyByHidUsage(0xFF), 0);
}

TEST(KeyTablesTest, FindKeyByNameIgnoresCaseAndTakesTheFirstKey) {
    // Case is ignored, so "num enter" finds key 79; an unknown or empty name gives -1.
    EXPECT_EQ(FindKeyByName("num enter"), 79);
    EXPECT_EQ(FindKeyByName("Page Dn"), 12);
    EXPECT_EQ(FindKeyByName("."), 77);
    EXPECT_EQ(FindKeyByName("no such key"), -1);
    EXPECT_EQ(FindKeyByName(""), -1);
}

TEST(KeyTablesTest, FindKeyByCharTestsBothColumnsOfEachKeyBeforeTheNext) {
    struct Case {
        char byte;
        int key;
        bool shifted;
    };
    // Both columns of a key are tested before the next key, so '*' is found shifted on key 31 and
    // '.' unshifted on key 134; Escape and byte C0 belong to no key and give -1.
    const Case cases[] = {
        {'a', 33, false}, {'A', 33, true},     {'1', 24, false},    {'!', 24, true},
        {'\t', 2, false}, {'*', 31, true},     {'.', 134, false},   {'|', 139, true},
        {' ', 10, false}, {'\x1B', -1, false}, {'\xC0', -1, false},
    };
    for (const Case& c : cases) {
        const TCharKey found = FindKeyByChar(static_cast<std::uint8_t>(c.byte));
        EXPECT_EQ(found.Key, c.key) << int(static_cast<std::uint8_t>(c.byte));
        // Shifted is compared only when a key was found.
        if (c.key > 0) {
            EXPECT_EQ(found.Shifted, c.shifted) << c.byte;
        }
    }
}

TEST(KeyTablesTest, LinuxKeyCodesNameEachKeyOnceAndMatchTheMainBlockScanCodes) {
    // Each code is checked to be below 1024 before it indexes owner; each nonzero code must belong
    // to one key only, and FindKeyByLinuxKeyCode must return that key.
    std::vector<int> owner(1024, 0);
    for (int key = 1; key <= kKeyCount; ++key) {
        const int code = KeyRecordOf(key)->LinuxKeyCode;
        if (code == 0) {
            continue;
        }
        ASSERT_LT(code, 1024);
        EXPECT_EQ(owner[static_cast<std::size_t>(code)], 0)
            << "keys " << owner[static_cast<std::size_t>(code)] << " and " << key;
        owner[static_cast<std::size_t>(code)] = key;
        EXPECT_EQ(FindKeyByLinuxKeyCode(code), key);
    }
    // In the main block of a PC keyboard the Linux code is the set-1 make code; only Pause
    // (whose Windows scan code is a quirk) and CLEAR (the NUM 5 key again) differ.
    for (int key = 1; key <= kKeyCount; ++key) {
        const TKeyRecord& record = *KeyRecordOf(key);
        // Skips keys without a scan code, keys above 0x58, which lie outside the main block, and
        // keys 7 and 68.
        if (record.ScanCode == 0 || record.ScanCode > 0x58 || key == 7 || key == 68) {
            continue;
        }
        EXPECT_EQ(record.LinuxKeyCode, record.ScanCode) << "key " << key;
    }
    // Zero, negative and unused codes give -1.
    EXPECT_EQ(FindKeyByLinuxKeyCode(0), -1);
    EXPECT_EQ(FindKeyByLinuxKeyCode(-5), -1);
    EXPECT_EQ(FindKeyByLinuxKeyCode(999), -1);
}

#ifdef ZT_HAVE_LINUX_KEY_CODES
TEST(KeyTablesTest, ExtendedAndModifierKeysHaveTheirLinuxKeyCodes) {
    // Each pair is a kernel key constant and the key number it must find.
    const std::pair<int, int> cases[] = {
        {KEY_KPENTER, 79},    {KEY_ENTER, 3},        {KEY_RIGHTCTRL, 109}, {KEY_RIGHTALT, 111},
        {KEY_LEFTSHIFT, 106}, {KEY_RIGHTSHIFT, 107}, {KEY_PAUSE, 7},       {KEY_NUMLOCK, 104},
        {KEY_SYSRQ, 19},      {KEY_HOME, 14},        {KEY_DELETE, 21},     {KEY_KPSLASH, 78},
        {KEY_LEFTMETA, 59},   {KEY_COMPOSE, 61},     {KEY_F13, 92},        {KEY_F24, 103},
        {KEY_MUTE, 119},      {KEY_PLAYPAUSE, 125},  {KEY_CALC, 128},      {KEY_WAKEUP, 143},
    };
    for (const auto& [code, key] : cases) {
        EXPECT_EQ(FindKeyByLinuxKeyCode(code), key) << "code " << code;
    }
}
#endif

}  // namespace
}  // namespace zt
