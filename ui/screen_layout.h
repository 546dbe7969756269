#pragma once

// A screen's look as data: the window and every control in twips, the way the
// screens were drawn. buildScreenWindow() turns a layout into widgets.

#include <span>

namespace core {
struct Series;
}

namespace ui {

// SelectableLabel: a label whose text the mouse can select, to be copied.
enum class ControlKind { Label, SelectableLabel, TextBox, ComboBox, OptionButton, CommandButton };

struct FontStyle {
    double points;
    bool bold = false;
};

// The names of the controls the screens' code finds, by their role. The
// layout rows name them by these too.
namespace controlName {
inline constexpr const char* ok = "Command1"; // every screen's button that moves on
inline constexpr const char* q8vxOption = "Option1";
inline constexpr const char* q8vzOption = "Option2";
inline constexpr const char* typeBox = "Combo1";
inline constexpr const char* roomTemperature = "Text1";
inline constexpr const char* nozzleTemperature = "Text2";
inline constexpr const char* mouldTemperature = "Text3";
inline constexpr const char* depth = "Label3"; // on the result screen
inline constexpr const char* depthUnit = "Label4"; // on the result screen
} // namespace controlName

struct ControlRow {
    const char* name; // also the widget's object name
    ControlKind kind;
    const char* text;             // UTF-8
    int left, top, width, height; // twips, relative to the client area
    FontStyle font;
    int tabIndex;
    const char* accessibleName = nullptr;        // what a screen reader says, if not the text
    const char* accessibleDescription = nullptr; // what it says after the name and role
    // A label's: the control it names, which a screen reader then calls by
    // the label's text.
    const char* buddy = nullptr;
};

struct WindowFrame {
    int left, top, width, height; // twips: the client area on the screen
    bool maximizeButton;
};

struct ScreenLayout {
    const char* name; // the screen's name, also its window's object name
    WindowFrame window;
    std::span<const ControlRow> controls;
    // The labels whose texts, in this order, tell a screen reader which
    // screen this is when its window comes up.
    std::span<const char* const> describedBy = {};
    // The control that carries that description instead of the window. A
    // screen reader tells a focused control's description again when asked
    // where the user is, never the window's.
    const char* describes = nullptr;

    // The row of the named control; nothing if the layout has none.
    const ControlRow* row(const char* controlName) const;
};

// One row per nozzle series: what the screens need to offer it besides what
// the catalogue says of it.
struct SeriesScreen {
    const ScreenLayout& layout; // of its type screen, whose name is the series tag
    const char* optionButton;   // the control that marks it on the series screen

    // The catalogue's row of the series; a layout named for no series stops
    // the program.
    const core::Series& series() const;
    // Whether its type screen sets InputForm.userSltType.
    bool handsOverTipGroup() const;
};

inline constexpr int twipsPerPixel = 15; // at 96 dots per inch

constexpr int pixels(int twips) {
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

// Character height in pixels at 96 dots per inch.
constexpr int pixelHeight(double points) {
    return static_cast<int>(points * 96 / 72 + 0.5);
}

// The most characters a text box holds. No temperature needs more than a few
// dozen, and Qt lays out the whole line at every repaint: full at this length,
// a box still handles a key press in about 20 ms (bench/text_box_bench), with
// room to spare on a machine half as fast.
inline constexpr int textBoxLengthLimit = 20000;

inline constexpr const char* windowCaption = "calculation program";
inline constexpr const char* typePrompt = "--Please Select--";
inline constexpr const char* makerWebAddress = "www.drq-mornvale.example";

extern const ScreenLayout calculateToolInfoLayout;
extern const ScreenLayout calculateToolSelLayout;
extern const ScreenLayout q8vxLayout;
extern const ScreenLayout q8vzLayout;
extern const ScreenLayout inputFormLayout;
extern const ScreenLayout resultFormLayout;

// In the catalogue's order of the series, which is the order of the series
// screen's option buttons.
std::span<const SeriesScreen> seriesScreens();

} // namespace ui
