#include "compilers/set2CodeTable.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/KeyConsts.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// What the key search, and after it the search over the set-1 records, find.
TSet2Decoded SearchBothTables(std::span<const std::uint8_t> bytes) {
    if (const TSet2Match key = FindKeyBySet2Code(bytes); key.Result == CodeSearch::Found) {
        const ElementKind kind = key.IsMake ? ElementKind::KeyDown : ElementKind::KeyUp;
        return {{kind, key.Key}, static_cast<std::uint8_t>(key.CodeLength)};
    }
    if (const TSet1Match record = FindSet1CodeBySet2Sequence(bytes);
        record.Result == CodeSearch::Found) {
        return {{ElementKind::Set1Code, record.Record},
                static_cast<std::uint8_t>(record.CodeLength)};
    }
    return {};
}

// Every byte alone, every two bytes, and every code of both tables cut short after its second
// byte, whole, and followed by a byte that begins other codes. Codes shared by two keys or two
// records, and key codes that are also set-1 strings, are among them.
std::vector<Bytes> Runs() {
    std::vector<Bytes> codes;
    for (int key = 1; key <= kKeyCount; ++key) {
        codes.emplace_back(Set2Make(key).begin(), Set2Make(key).end());
        codes.emplace_back(Set2Break(key).begin(), Set2Break(key).end());
    }
    for (int record = 1; record <= kSet1RecordCount; ++record) {
        const auto code = Set1RecordOf(record)->Set2.View();
        codes.emplace_back(code.begin(), code.end());
    }
    std::vector<Bytes> runs{{}};
    for (int first = 0; first < 256; ++first) {
        runs.push_back({static_cast<std::uint8_t>(first)});
        for (int second = 0; second < 256; ++second) {
            runs.push_back({static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second)});
        }
    }
    for (const Bytes& code : codes) {
        for (std::size_t length = 3; length <= code.size(); ++length) {
            runs.emplace_back(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(length));
        }
        for (const std::uint8_t more : {0x00, 0x12, 0x1C, 0xE0, 0xE1, 0xF0}) {
            runs.push_back(code);
            runs.back().push_back(more);
        }
    }
    return runs;
}

TEST(Set2CodeTableTest, FindsWhatTheKeySearchAndThenTheSet1SearchFind) {
    const TSet2CodeTable& table = Set2CodeTable();
    for (const Bytes& run : Runs()) {
        SCOPED_TRACE(::testing::PrintToString(run));
        const TSet2Decoded expected = SearchBothTables(run);
        const TSet2Decoded found = table.Find(run);
        ASSERT_EQ(found.Length, expected.Length);
        if (expected.Length != 0) {
            ASSERT_EQ(found.Element, expected.Element);
        }
    }
}

}  // namespace
}  // namespace zt
