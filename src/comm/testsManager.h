#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "comm/owning_list.h"

namespace zt {

class TDeviceInfo;

// A device test, offered in the main window's "Tests and diagnostic" menu and opened by a
// communication layer after an upload.
class TAbstractTestDialog {
  public:
    // caption: the menu entry's text, in the language of the run.
    explicit TAbstractTestDialog(std::string caption);
    virtual ~TAbstractTestDialog();
    TAbstractTestDialog(const TAbstractTestDialog&) = delete;
    TAbstractTestDialog& operator=(const TAbstractTestDialog&) = delete;

    const std::string Caption;

    // Runs the test modally with that device, or with none: the test then searches for a
    // device itself.
    virtual void Execute(const TDeviceInfo* device) = 0;
};

// The device tests in registration order (the order of the test menu); owns them. A test
// registered under its class name ("TKeyTestDialog") is found by it: the catalogue rows name
// the test of their model that way.
class TTestDialogsManager final : public OwningList<TAbstractTestDialog> {
  public:
    using OwningList::Add;

    // Takes ownership and returns the test.
    template <typename Test>
    Test& Add(std::string className, std::unique_ptr<Test> test) {
        Test& added = Add(std::move(test));
        classNames_.emplace_back(std::move(className), &added);
        return added;
    }
    // The first test registered under that class name, or none.
    TAbstractTestDialog* Find(std::string_view className) const;

  private:
    std::vector<std::pair<std::string, TAbstractTestDialog*>> classNames_;
};

}  // namespace zt
