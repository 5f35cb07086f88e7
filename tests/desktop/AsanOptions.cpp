// The window tests load Mesa and SDL drivers with dlopen and unload them
// again; what those drivers leave allocated shows up as leaks in modules that
// no longer exist, which no suppression can name. Leak checking stays on for
// every other suite. (The environment's ASAN_OPTIONS adds to these.)
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
