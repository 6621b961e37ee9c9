#include "support/AllocationGuard.h"

#include <cerrno>
#include <cstddef>

namespace
{
[[gnu::tls_model ("initial-exec")]] thread_local long heapCalls = 0;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

// The sanitisers own the allocator, and report to hooks.
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*) (const volatile void*, std::size_t),
                                                          void (*) (const volatile void*));

[[maybe_unused]] static const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (
    [] (const volatile void*, std::size_t) { ++heapCalls; }, [] (const volatile void*) { ++heapCalls; });

#else

// These take the place of the C library's functions for the whole process, and call its allocator by its other names.
#pragma GCC visibility push(default)
extern "C" {
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void* __libc_memalign (std::size_t, std::size_t);
void __libc_free (void*);

void* malloc (std::size_t size) noexcept
{
    ++heapCalls;
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size) noexcept
{
    ++heapCalls;
    return __libc_calloc (count, size);
}

void* realloc (void* block, std::size_t size) noexcept
{
    ++heapCalls;
    return __libc_realloc (block, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
{
    ++heapCalls;
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** block, std::size_t alignment, std::size_t size) noexcept
{
    *block = aligned_alloc (alignment, size);
    return *block != nullptr ? 0 : ENOMEM;
}

void free (void* block) noexcept
{
    heapCalls += block != nullptr;
    __libc_free (block);
}
}
#pragma GCC visibility pop

#endif

namespace test
{

AllocationGuard::AllocationGuard() noexcept : countAtStart (heapCalls) {}

long AllocationGuard::getCount() const noexcept
{
    return heapCalls - countAtStart;
}

} // namespace test
