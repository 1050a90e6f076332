#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/languages.h"
#include "base/sharedstrings.h"
#include "compilers/abstractcompiler.h"
#include "compilers/sequenceHelpers.h"
#include "model/ErrorManager.h"
#include "model/dataAbstractKey.h"
#include "model/dataKeyMatrix.h"

namespace zt::testing {

// Registers the texts the compile messages are built from, once per test program, and
// leaves every test in English.
class CompilerTextsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static const bool registered = [] {
            RegisterSharedStrings();
            RegisterCompilerTexts();
            return true;
        }();
        (void)registered;
    }
    void TearDown() override { Strings().SetLanguage(StringTable::kEnglish); }
};

// Puts a macro on one layer of a key (stored as given: no content manager rewrites it).
inline void Macro(TContainerAbstractKey& key, int layer, std::initializer_list<TKeySeqElement> down,
                  std::initializer_list<TKeySeqElement> up = {}) {
    TKeyLayer& keyLayer = key.Layers.at(static_cast<std::size_t>(layer));
    for (const TKeySeqElement& element : down) {
        keyLayer.Down.Add(element);
    }
    for (const TKeySeqElement& element : up) {
        keyLayer.Up.Add(element);
    }
}

inline char KindLetter(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning:
            return 'W';
        case MessageKind::Error:
            return 'E';
        case MessageKind::Hint:
            return 'H';
        case MessageKind::Plain:
            break;
    }
    return 'P';
}

// Names for the data items that messages may name.
using ItemNames = std::vector<std::pair<DataId, std::string>>;

// Every key of a matrix, named "col,row".
inline ItemNames KeyNames(const TKeyMatrixData& matrix) {
    ItemNames names;
    for (std::size_t k = 0; k < matrix.KeyCount(); ++k) {
        const TContainerAbstractKey& key = *matrix.GetKey(k);
        names.emplace_back(key.Id(), std::to_string(key.Col) + "," + std::to_string(key.Row));
    }
    return names;
}

// Each message as "<kind letter> <text>", followed by " @<name>" when it names an item
// ("?" for an item without a name).
inline std::vector<std::string> Lines(const TErrorManager& errors, const ItemNames& names = {}) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < errors.Count(); ++i) {
        const TErrorManagerItem& item = errors.GetItem(i);
        std::string line = std::string(1, KindLetter(item.Kind)) + " " + item.Text;
        if (!item.Data.IsNone()) {
            std::string name = "?";
            for (const auto& [id, itemName] : names) {
                if (id == item.Data) {
                    name = itemName;
                }
            }
            line += " @" + name;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

inline std::vector<std::string> Lines(const TErrorManager& errors, const TKeyMatrixData& matrix) {
    return Lines(errors, KeyNames(matrix));
}
inline std::vector<std::string> Lines(const TErrorManager& errors, const TKeyMatrixData* matrix) {
    return matrix != nullptr ? Lines(errors, *matrix) : Lines(errors);
}

// An expected message in both languages and the name of the item it names (empty: none).
// A key is named by its cell: "col,row", or given as col and row.
struct Expected {
    Expected(MessageKind kind_, std::string english_, std::string russian_, std::string item_ = {})
        : kind(kind_),
          english(std::move(english_)),
          russian(std::move(russian_)),
          item(std::move(item_)) {}
    Expected(MessageKind kind_, std::string english_, std::string russian_, int col, int row)
        : Expected(kind_, std::move(english_), std::move(russian_),
                   std::to_string(col) + "," + std::to_string(row)) {}

    MessageKind kind;
    std::string english;
    std::string russian;
    std::string item;
};

inline std::vector<std::string> ExpectedLines(const std::vector<Expected>& expected, int language) {
    std::vector<std::string> lines;
    for (const Expected& e : expected) {
        std::string line = std::string(1, KindLetter(e.kind)) + " " +
                           (language == StringTable::kEnglish ? e.english : e.russian);
        if (!e.item.empty()) {
            line += " @" + e.item;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace zt::testing
