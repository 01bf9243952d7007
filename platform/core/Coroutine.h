#pragma once

// The C++20 coroutine library under one name, rw::coro. The desktop's library has <coroutine>; the browser build's
// (emscripten's libc++ of clang 14) still ships the same types as <experimental/coroutine>, which clang 14 uses for
// C++20 coroutines all the same.
#if __has_include(<coroutine>)
#include <coroutine>

namespace rw::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace rw::coro
#else
#include <experimental/coroutine>

namespace rw::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace rw::coro
#endif
