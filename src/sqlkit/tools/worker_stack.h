// Runs work on a thread with the stack of a pool worker (fuzz inputs, depth tests), where recursion
// limits must hold too: a main thread's 8 MB would hide an overflow that a worker meets.

#pragma once

#include <pthread.h>

#include <cstddef>
#include <cstdlib>

namespace sqlkit::fuzzing {

inline constexpr std::size_t kWorkerStack = std::size_t{1} << 20;

template <class Fn>
void on_worker_stack(Fn fn) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kWorkerStack);
  pthread_t thread;
  auto trampoline = [](void* arg) -> void* {
    (*static_cast<Fn*>(arg))();
    return nullptr;
  };
  if (pthread_create(&thread, &attr, trampoline, &fn) != 0) std::abort();
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

}  // namespace sqlkit::fuzzing
