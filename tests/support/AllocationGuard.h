#pragma once

namespace test
{

/** Counts what the calling thread allocates and frees while the guard lives, through malloc or new alike. */
class AllocationGuard
{
public:
    AllocationGuard() noexcept;

    /** Allocations and frees together. */
    long getCount() const noexcept;

private:
    long countAtStart;
};

/** How often the function allocates or frees on the calling thread. */
template <typename Function>
long countAllocations (Function&& function)
{
    const AllocationGuard guard;
    function();
    return guard.getCount();
}

} // namespace test
