/// The graphics driver keeps its tables until the program ends, but is unloaded with the window. By the time leaks are
/// counted, what it allocated belongs to no known module.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:<unknown module>\n";
}
