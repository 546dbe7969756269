/*
 * Describes the program's screens as constant tables, one row per control with its name, kind,
 * caption, place, font and tab index. Each table is joined with a window frame and the names of
 * its descriptive labels into a layout. buildScreenWindow turns a layout into widgets, and each
 * screen's bind then finds its controls again by the same names. A further table pairs each type
 * screen with the option button that leads to it, and the layout's name is the key to the series
 * in the catalogue.
 */
#include "ui/screen_layout.h"

#include "core/nozzle_catalogue.h"

#include <QtGlobal>

#include <array>
#include <cstring>

namespace ui {
namespace {

using enum ControlKind;
using namespace controlName;

// The unit label beside each temperature box is read where it stands; the box
// itself says it once more in words a speech synthesiser pronounces.
constexpr const char* celsius = "in degrees Celsius";

// clang-format off

constexpr std::array calculateToolInfoControls{
    //          name        kind           text                    left  top   width height font      tab  spoken name, description, buddy
    ControlRow{"Label1",   Label,         "Thanks for choosing",  840,  360,  3015, 375,  {14.25},  0},
    ControlRow{"Label2",   Label,         "DRQ MORNVale",         1320, 960,  1935, 375,  {14.25},  1},
    ControlRow{"Label3",   Label,         makerWebAddress,        960,  2520, 2895, 375,  {12},     2},
    ControlRow{ok,         CommandButton, "OK",                   1680, 1680, 1335, 495,  {9},      3},
};

// The option rows must carry the names used in the series table below, because
// CalculateToolSel::bind looks up each series' button by that name.
constexpr std::array calculateToolSelControls{
    ControlRow{"Label1",   Label,         "Please choose the",    960,  240,  2775, 375,  {14.25},  0},
    ControlRow{"Label2",   Label,         "Nozzle Series",        1200, 840,  2175, 495,  {14.25},  1},
    ControlRow{q8vxOption, OptionButton,  "Q8 VX",                1320, 1800, 1575, 375,  {12},     2, "Q8 VX series"},
    ControlRow{q8vzOption, OptionButton,  "Q8 VZ",                1320, 2400, 1575, 375,  {12},     3, "Q8 VZ series"},
    ControlRow{ok,         CommandButton, "OK",                   3120, 2040, 1335, 495,  {12},     4},
};

// Label2 names the box as its buddy although the box has the higher tab index; that works because
// setBuddies runs after every control exists. The box must start with typePrompt: TypeScreen
// compares the box's text with it to tell an untouched prompt from a wrong entry.
constexpr std::array q8vxControls{
    ControlRow{"Label1",   Label,         "Q8 VX",                1800, 480,  975,  375,  {15},     0},
    ControlRow{"Label2",   Label,         "Nozzle Type：",        480,  1440, 1575, 375,  {12},     1, nullptr, nullptr, typeBox},
    ControlRow{typeBox,    ComboBox,      typePrompt,             2400, 1440, 1815, 300,  {9},      2, "Nozzle type"},
    ControlRow{ok,         CommandButton, "OK",                   1560, 2400, 1455, 495,  {12},     3},
};

// TypeScreen::bind serves this table and the Q8 VX one, so the box and the button keep the same
// names in both. Only the heading and some positions differ.
constexpr std::array q8vzControls{
    ControlRow{"Label1",   Label,         "Q8 VZ",                1800, 600,  975,  375,  {15},     0},
    ControlRow{"Label2",   Label,         "Nozzle Type：",        600,  1560, 1575, 375,  {12},     1, nullptr, nullptr, typeBox},
    ControlRow{typeBox,    ComboBox,      typePrompt,             2400, 1560, 1815, 300,  {9},      2, "Nozzle type"},
    ControlRow{ok,         CommandButton, "OK",                   1680, 2400, 1455, 495,  {12},     3},
};

// The tab indexes interleave label, box and unit, which puts the boxes at 2, 5 and 8 and the
// button at 10. Focus therefore runs from room to nozzle to mould temperature and then to OK.
constexpr std::array inputFormControls{
    ControlRow{"Label1",          Label,         "PLEASE INPUT：",      240,  240,  2535, 375,  {15.75, true}, 0},
    ControlRow{"Label2(0)",       Label,         "ROOM TEP",            600,  840,  1335, 375,  {14.25, true}, 1,  nullptr, nullptr, roomTemperature},
    ControlRow{roomTemperature,   TextBox,       "",                    2040, 840,  1815, 375,  {9},           2,  "Room temperature", celsius},
    ControlRow{"Label3",          Label,         "℃",                   3960, 840,  615,  375,  {15, true},    3},
    ControlRow{"Label2(1)",       Label,         "NOZZLE TEP",          240,  1440, 1695, 375,  {14.25, true}, 4,  nullptr, nullptr, nozzleTemperature},
    ControlRow{nozzleTemperature, TextBox,       "",                    2040, 1440, 1815, 375,  {9},           5,  "Nozzle temperature", celsius},
    ControlRow{"Label4",          Label,         "℃",                   3960, 1440, 615,  375,  {15, true},    6},
    ControlRow{"Label2(2)",       Label,         "   MOLD TEP",         120,  2040, 1815, 375,  {14.25, true}, 7,  nullptr, nullptr, mouldTemperature},
    ControlRow{mouldTemperature,  TextBox,       "",                    2040, 2040, 1815, 375,  {9},           8,  "Mould temperature", celsius},
    ControlRow{"Label5",          Label,         "℃",                   3960, 2040, 615,  375,  {15, true},    9},
    ControlRow{ok,                CommandButton, "OK",                  1680, 2640, 1215, 375,  {9},           10},
};

// The depth starts empty and is filled by ResultForm::showDepth. Its width and font also decide
// the answer of ResultForm::showsWhole, so changing either changes which depths count as fitting.
constexpr std::array resultFormControls{
    ControlRow{"Label1",   Label,         "THE DEPTH OF THE BORE",          1320, 240,  2895, 255, {12, true},   0},
    ControlRow{"Label2",   Label,         "IN ROOM TEMPERATURE SHOULD BE",  840,  720,  3975, 375, {12, true},   1},
    ControlRow{ok,         CommandButton, "Return",                         360,  2040, 1695, 495, {10.5},       2},
    ControlRow{depth,      SelectableLabel, "",                             1560, 1320, 1815, 375, {12},         3, nullptr, "Bore depth in mm"},
    ControlRow{depthUnit,  Label,         "mm",                             3600, 1320, 375,  375, {15, true},   4},
    ControlRow{"Label5",   Label,         "IF YOU HAVE ANY QUESTION, PLEASE CONTACT US OR OUR DISTRIBUTORS.",
                                                                             2280, 2040, 3135, 615, {9},          5},
    ControlRow{"Label6",   Label,         makerWebAddress,                  1680, 3240, 2655, 375, {10.5},       6},
};

// The size is written out, so it must follow the list: a size larger than the number of names
// would leave null pointers at the end.
constexpr std::array<const char*, 3> calculateToolInfoDescription{"Label1", "Label2", "Label3"};
constexpr std::array<const char*, 2> calculateToolSelDescription{"Label1", "Label2"};
constexpr std::array<const char*, 2> typeScreenDescription{"Label1", "Label2"};
constexpr std::array<const char*, 1> inputFormDescription{"Label1"};
// The depth and its unit end the sentence the two headings begin. The Return
// button carries it, the one Tab stop, so that it is said again on asking
// where one is.
constexpr std::array<const char*, 4> resultFormDescription{"Label1", "Label2", depth, depthUnit};

// clang-format on

} // namespace

// clang-format off
//                                         name                  left  top   width height maximise
const ScreenLayout calculateToolInfoLayout{"CalculateToolInfo", {5310, 4380, 4680, 3195, true},  calculateToolInfoControls, calculateToolInfoDescription};
const ScreenLayout calculateToolSelLayout{"CalculateToolSel",   {5310, 4380, 4680, 3195, false}, calculateToolSelControls,  calculateToolSelDescription};
// The name is the series tag, not a caption: it is what the catalogue is searched for, so it can't
// be changed here alone.
const ScreenLayout q8vxLayout{"Q8VX",                           {5310, 4380, 4680, 3195, false}, q8vxControls,              typeScreenDescription};
const ScreenLayout q8vzLayout{"Q8VZ",                           {5310, 4380, 4680, 3195, false}, q8vzControls,              typeScreenDescription};
const ScreenLayout inputFormLayout{"InputForm",                 {5370, 4305, 4680, 3195, false}, inputFormControls,         inputFormDescription};
// This frame is larger because its controls reach further: Label5 ends at 2280 + 3135 = 5415
// across and Label6 at 3240 + 375 = 3615 down, beyond the 4680 by 3195 of the other screens.
const ScreenLayout resultFormLayout{"ResultForm",               {5370, 4305, 5880, 3780, false}, resultFormControls,        resultFormDescription, ok};

namespace {
//                                            type screen  option
constexpr std::array<SeriesScreen, 2> series{{{q8vxLayout, controlName::q8vxOption},
                                              {q8vzLayout, controlName::q8vzOption}}};
} // namespace
// clang-format on

const ControlRow* ScreenLayout::row(const char* controlName) const {
    for (const ControlRow& control : controls) {
        // Compares the characters, not the pointers, since equal names may be stored at different
        // addresses.
        if (std::strcmp(control.name, controlName) == 0)
            return &control;
    }
    // A missing name is left to the caller; ResultForm::showsWhole takes it as a depth that does
    // not fit.
    return nullptr;
}

// The order matters: CalculateToolSel collects its option buttons in this order and later matches
// button i to entry i. The entries live as long as the program, so TypeScreen can keep a reference
// to one.
std::span<const SeriesScreen> seriesScreens() {
    return series;
}

const core::Series& SeriesScreen::series() const {
    const core::Series* found = core::NozzleCatalogue::findSeries(layout.name);
    // qFatal ends the program, so the dereference below is reached only with a series found.
    if (!found)
        qFatal("The type screen %s names no series of the catalogue", layout.name);
    return *found;
}

// When this is false, TypeScreen hands over no tip group at all (std::nullopt) rather than an
// empty one.
bool SeriesScreen::handsOverTipGroup() const {
    // A series without tip groups leaves the input screen's tip group as the
    // last pass of a series with them set it.
    return series().hasTipGroups();
}

} // namespace ui
