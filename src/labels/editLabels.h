#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "editors/elements/editTemplate.h"
#include "labels/labelContent.h"
#include "labels/labelFonts.h"

namespace zt {

class TLabelEditorItem;

// The element edit that shows a key-cap label for editing: every character with its own font,
// size, style and colour, paragraphs with their alignment, one background. Typing inserts
// characters in the typing format; the keys move, select, delete, style and align as a small
// word processor does (Ctrl+B, I, U style; Ctrl+L, R, E align; Ctrl+Z and Alt+Backspace ask
// for an undo).
class TLabelEdit : public TAbstractEdit {
  public:
    // Glyphs are measured at this resolution (the screen's, for labels at true size).
    explicit TLabelEdit(double dotsPerInch, QWidget* parent = nullptr);

    // Replaces the content by the label (in one update of its own unless one is open).
    void LoadLabel(std::string_view label);
    std::string SaveLabel() const;

    LabelFormat GetAttributes() const { return content_.GetAttributes(); }
    std::string GetFontName() const { return GetAttributes().FontName; }
    std::int32_t GetFontSize() const { return GetAttributes().FontSize; }
    std::uint8_t GetStyle() const { return GetAttributes().Style; }
    std::uint32_t GetTextColor() const { return GetAttributes().Color; }
    void ApplyAttributes(unsigned mask, const LabelFormat& values);
    void SetFontName(const std::string& name);
    void SetFontSize(std::int32_t size);
    void SetStyle(std::uint8_t style);
    void SetTextColor(std::uint32_t color);
    // Switches one style bit of the selection (or of what is typed next) to the opposite of
    // the current text's, leaving the other bits of every character as they are.
    void ToggleStyle(std::uint8_t bit);

    std::uint32_t LabelBackground() const { return content_.Background; }
    void SetLabelBackground(std::uint32_t color);

    // Measures every item at another scale and lays the label out on a page of that size.
    void SetZoom(double scale, std::int32_t pageWidth, std::int32_t pageHeight);

    TLabelEditorItem* GetItem(int index) const { return content_.GetItem(index); }
    const TLabelContent& Content() const { return content_; }

    std::function<void()> OnSelectionChange;
    std::function<void()> OnContentChange;
    std::function<void()> OnUndo;

  protected:
    std::unique_ptr<TAbstractEditElement> CreateParagraphBreak() override;
    void DoKeyPress(std::uint8_t& key) override;
    void DoKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void AfterChange() override;
    void SelectionChanged() override;

  private:
    bool Navigate(int key, bool extend, bool control);
    bool Command(int key);
    void FireUndo();

    TLabelFonts fonts_;
    TLabelContent content_;
};

}  // namespace zt
