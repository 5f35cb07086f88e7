#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "engine/backend/headless/TestDriver.h"

namespace engine {

// Runs test-driver commands, one a line, `#` starting a comment:
//   wait S | wait-real S | frames N | click PATH | tap-screen X Y |
//   tap-world X Y Z | focus lost|gained | load SCENE | print-texts |
//   print-prefs | expect-scene NAME | quit
// Printed lines go to `out`. Throws DriverError naming the line on failure.
// Returns false when the script ended with quit.
bool RunDriverScript(TestDriver& driver, std::istream& script, std::ostream& out);

}  // namespace engine
