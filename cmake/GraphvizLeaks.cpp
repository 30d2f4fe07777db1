// Compiled into every program of the sanitizer build that uses Graphviz (libgvc 2.42 of
// Debian 12), for the leaks inside Graphviz itself, not in the way the automatic layout uses
// it: every context it makes is freed with gvFreeContext and every layout with gvFreeLayout.
//   gvconfig          gvContext reads the plugin configuration, part of which
//                     gvFreeContext never frees.
//   new_virtual_edge  dot's cycle breaking makes virtual edges that gvFreeLayout never
//                     frees; every net with a cycle leaks some.
// Graphviz keeps no frame pointers, so these programs record full stacks: only a full stack
// names the Graphviz function that made the allocation. The test programs that lay nothing
// out go back to frame pointers (WITHOUT_GRAPHVIZ in tests/CMakeLists.txt).

extern "C" const char* __lsan_default_suppressions() { return "leak:gvconfig\nleak:new_virtual_edge\n"; }

extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
