#pragma once
// The only place that includes the coroutine header, so a toolchain that ships just
// <experimental/coroutine> can still build the engine.
#if __has_include(<coroutine>)
#include <coroutine>
namespace tamrix::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace tamrix::coro
#else
#include <experimental/coroutine>
namespace tamrix::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace tamrix::coro
#endif
