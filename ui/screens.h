#pragma once

// The six screens, each with its controls and one handler per handled event,
// each in a file of its own. Values travel forward only through the public
// fields of the receiving screen; a screen moves on to another through its
// ScreenFlow.

#include "ui/input_screen.h"
#include "ui/opening_screen.h"
#include "ui/result_screen.h"
#include "ui/series_screen.h"
#include "ui/type_screen.h"
