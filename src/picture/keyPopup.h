#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zt {

class TAbstractGraphicalPrimitive;
class TAbstractKeyPrimitive;
class TEditorContext;

// The items of the key pop-up menu in menu order; the submenus follow their parent item.
enum class TKeyMenuItem : std::uint8_t {
    Copy,
    Cut,
    Paste,
    Delete,
    Make,
    MakeSingle,
    MakeQuad,
    QuadTopLeft,
    QuadTopRight,
    QuadBottomLeft,
    QuadBottomRight,
    MakeVertical,
    VerticalTop,
    VerticalBottom,
    MakeHorizontal,
    HorizontalLeft,
    HorizontalRight,
    SelectAll,
    KeyProperties,
};
inline constexpr std::size_t kKeyMenuItemCount = 19;

// Which items the menu offers now.
struct TKeyMenuState {
    std::array<bool, kKeyMenuItemCount> Enabled{};

    bool IsEnabled(TKeyMenuItem item) const { return Enabled[static_cast<std::size_t>(item)]; }
    void Set(TKeyMenuItem item, bool enabled) {
        Enabled[static_cast<std::size_t>(item)] = enabled;
    }
};

// Shows the menu at the pointer and answers the item the user chose, none when the menu was
// closed without a choice. The user interface provides it; tests script one.
class TKeyMenuPresenter {
  public:
    virtual ~TKeyMenuPresenter() = default;
    virtual std::optional<TKeyMenuItem> Choose(const TKeyMenuState& state) = 0;
};

// The pop-up menu of key cells: copy, cut, paste and delete of keys through the program's own
// clipboard, making keys of every shape, selecting all keys and opening the key editor. Every
// change marks the project of the key it was opened on.
class TKeyPrimitivePopup {
  public:
    explicit TKeyPrimitivePopup(TEditorContext& context) : context_(context) {}

    // Registers the menu's own texts; start-up calls it once.
    static void RegisterTexts();
    // An item's text in the current language (after RegisterTexts).
    static std::string Text(TKeyMenuItem item);

    void SetPresenter(TKeyMenuPresenter* presenter) { presenter_ = presenter; }
    // The key the menu is open on; none while it is closed or once the key is gone.
    TAbstractKeyPrimitive* Target() const { return target_; }

    // Opens the menu on the key and carries out the item chosen.
    void Open(TAbstractKeyPrimitive& target);
    // What the menu offers for the key, computed afresh at each opening.
    TKeyMenuState StateFor(const TAbstractKeyPrimitive& target) const;
    // Carries out an item for the key; nothing when the item is not offered.
    void Execute(TAbstractKeyPrimitive& target, TKeyMenuItem item);

    void PrimitiveDestroyed(const TAbstractGraphicalPrimitive& primitive);

  private:
    void Copy(TAbstractKeyPrimitive& target, bool cut);
    void Paste(TAbstractKeyPrimitive& target);
    void Make(TAbstractKeyPrimitive& target, int shape);
    void SelectAll(TAbstractKeyPrimitive& target);
    void EditKey(TAbstractKeyPrimitive& target);
    bool SelectionHoldsOnlyKeys() const;

    TEditorContext& context_;
    TKeyMenuPresenter* presenter_ = nullptr;
    TAbstractKeyPrimitive* target_ = nullptr;
};

}  // namespace zt
