#pragma once

#include <memory>

namespace zt {

class Program;
class TContentEditorWindows;

// The start-up of the key and track editors, after the editors' unit (whose captures they
// use): their texts, and the editor windows installed as the content managers' editors,
// following the selection of every project window. They are uninstalled when the unit ends,
// before the program's core.
class TContentEditorsUnit {
  public:
    explicit TContentEditorsUnit(Program& program);
    ~TContentEditorsUnit();
    TContentEditorsUnit(const TContentEditorsUnit&) = delete;
    TContentEditorsUnit& operator=(const TContentEditorsUnit&) = delete;

  private:
    std::unique_ptr<TContentEditorWindows> windows_;
};

}  // namespace zt
