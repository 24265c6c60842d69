#pragma once
// The C++20 coroutine names (std::coroutine_handle, std::suspend_always, ...) for every standard library the
// runtime is built with. libstdc++ and newer libc++ have <coroutine>; the libc++ of Debian's Emscripten has
// the same types only in <experimental/coroutine>, so they are brought into std under their standard names
// (the same entities, so clang finds one set of coroutine traits whichever namespace it looks in). Code
// includes this header instead of <coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
