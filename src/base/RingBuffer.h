#pragma once

#include <atomic>
#include <memory>
#include <vector>

namespace cmn
{

/** Hands samples from one producing thread to one consuming thread. Neither side locks or allocates. */
class RingBuffer
{
public:
    explicit RingBuffer (int capacity);

    int getCapacity() const noexcept { return size - 1; }

    /** Either side. The other side's progress can only make its own count larger. */
    int getNumReadable() const noexcept;
    int getNumWritable() const noexcept { return getCapacity() - getNumReadable(); }

    /** Producer. Drops what does not fit and returns the number written. */
    int write (const float* source, int count) noexcept;

    /** Consumer. Returns the number read and leaves the rest of the destination alone. */
    int read (float* destination, int count) noexcept;

    /** Consumer. Copies without consuming, fills the rest of the destination with zeros and returns the number copied.
     */
    int peek (float* destination, int count) const noexcept;

    /** Consumer. Discards up to count samples and returns their number. */
    int skip (int count) noexcept;

    /** Consumer. Discards everything. */
    void reset() noexcept;

    /** A new buffer with the readable samples of this one. Only while no other thread uses this one. */
    std::unique_ptr<RingBuffer> copyWithCapacity (int newCapacity) const;

private:
    int wrap (int index) const noexcept { return index >= size ? index - size : index; }
    int copyReadable (float* destination, int count) const noexcept;

    const int size; // one slot always stays empty, which tells a full buffer from an empty one
    std::vector<float> buffer;
    std::atomic<int> writer { 0 }, reader { 0 };
};

} // namespace cmn
